// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#include "screens/restauration/restaurantion_screen.h"

using namespace Qt::StringLiterals;

RestaurantionScreen::RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey,
                                         QWidget *parent)
    : ModuleScreen(auth, Module::Restauration, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"restaurantionScreen"_s);
}
