// The laundry's "Historique" tab: the delivered orders of a range of days with the money taken on the
// spot and billed to rooms; each order unfolds to its lines.
#pragma once

#include "models/pressing.h"
#include "services/pressing_service.h"
#include "widgets/historique_tab.h"

class HistoriquePressingTab : public HistoriqueTab
{
    Q_OBJECT

public:
    explicit HistoriquePressingTab(AuthService &auth, QWidget *parent = nullptr);

    static HistoriqueCarte carte(const CommandePressing &commande);

private:
    PressingService _service;
};
