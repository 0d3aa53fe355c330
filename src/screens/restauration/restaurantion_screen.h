// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#pragma once

#include "screens/shell/module_screen.h"

class LoadedTabs;
class QStackedWidget;
class RestaurantActions;
class RestaurantStore;

// The screen owns the restaurant's data (RestaurantStore) and its order actions (RestaurantActions), and
// loads once when created. The first three tabs show what that load read: they show its state together
// (loading, failed with "Réessayer", their views), and each view is made anew when its tab comes up, so
// its filters start again from their defaults. The history reads its own orders, but while a load runs in
// view it too shows only the loading indicator, and is made anew once the load has ended.
class RestaurantionScreen : public ModuleScreen
{
    Q_OBJECT

public:
    RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);

    RestaurantStore &store() const { return *_store; }

private:
    void _charger(bool silent);
    // The closes and postings the session still runs or owes, above every tab.
    QWidget *_creerReports();
    QWidget *_creerCarte();
    void _actualiserOnglets();
    void _ouvrirDetailCommande(int commandeId);

    RestaurantStore *_store;
    RestaurantActions *_actions;
    LoadedTabs *_onglets;
    // The history's page: the loading indicator while the screen loads in view, else the history.
    QStackedWidget *_historique;
    bool _chargementVisible = false;
};
