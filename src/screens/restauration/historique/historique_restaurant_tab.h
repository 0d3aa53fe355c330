// The restaurant's "Historique" tab: the orders of a range of days with the money taken on the spot and
// charged to rooms, and the amount cancelled beside them; each order unfolds to its lines.
#pragma once

#include "models/restaurant.h"
#include "services/restaurant_service.h"
#include "widgets/historique_tab.h"

class HistoriqueRestaurantTab : public HistoriqueTab
{
    Q_OBJECT

public:
    explicit HistoriqueRestaurantTab(AuthService &auth, QWidget *parent = nullptr);

    static HistoriqueContenu contenu(const HistoriqueRestaurant &historique);
    static HistoriqueCarte carte(const Commande &commande);

private:
    RestaurantService _service;
};
