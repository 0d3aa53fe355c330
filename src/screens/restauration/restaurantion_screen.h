// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#pragma once

#include "screens/shell/module_screen.h"

class RestaurantActions;
class RestaurantStore;
class TabPage;

// The screen owns the restaurant's data (RestaurantStore) and its order actions (RestaurantActions),
// loads once when created, and shows the current tab's view. The first three tabs need the data: one
// page with the loading, failed and content states holds their view, and moves to whichever of them is
// shown; each view is made anew when its tab comes up, so its filters start again from their defaults.
class RestaurantionScreen : public ModuleScreen
{
    Q_OBJECT

public:
    RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);

    RestaurantStore &store() const { return *_store; }

private:
    void _charger(bool silent);
    void _montrerOnglet(int index);
    QWidget *_creerVue(int index);
    QWidget *_creerCarte();
    void _actualiserOnglets();
    void _ouvrirDetailCommande(int commandeId);

    RestaurantStore *_store;
    RestaurantActions *_actions;
    TabPage *_page;
    QList<QWidget *> _hotes;
};
