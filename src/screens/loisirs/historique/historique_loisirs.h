// The pool and game-room histories of the leisure screen: each loads its own range through its own
// service and shows it on the history tab of the kit.
#pragma once

#include "models/loisirs.h"
#include "services/loisirst_service.h"
#include "widgets/historique_tab.h"

class HistoriquePiscineTab : public HistoriqueTab
{
    Q_OBJECT

public:
    explicit HistoriquePiscineTab(AuthService &auth, QWidget *parent = nullptr);

    // An entry's card; an entry still in the pool runs to maintenant.
    static HistoriqueCarte carte(const AccesPiscine &acces, const QDateTime &maintenant);

private:
    LoisirstService _service;
};

class HistoriqueJeuxTab : public HistoriqueTab
{
    Q_OBJECT

public:
    explicit HistoriqueJeuxTab(AuthService &auth, QWidget *parent = nullptr);

    static HistoriqueCarte carte(const ReservationLoisir &reservation);
    // The equipment's game from its name: "billard", "ping_pong", "baby_foot", "console", "karaoke" or
    // "autre".
    static QString typeFromNom(const QString &nom);

private:
    LoisirstService _service;
};
