// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#include "screens/restauration/restaurantion_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

RestaurantionScreen::RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey,
                                         QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Plan de salle"_s, MaterialIcons::tableRestaurant},
                       {u"Commandes"_s, MaterialIcons::receiptLong},
                       {u"Carte"_s, MaterialIcons::dinnerDining},
                       {u"Historique"_s, MaterialIcons::history},
                   },
                   parent)
{
    setObjectName(u"restaurantionScreen"_s);
}
