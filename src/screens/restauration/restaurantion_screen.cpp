// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#include "screens/restauration/restaurantion_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

RestaurantionScreen::RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey,
                                         QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Plan de salle"_s, Glyphe::tableRestaurant},
                       {u"Commandes"_s, Glyphe::receiptLong},
                       {u"Carte"_s, Glyphe::dinnerDining},
                       {u"Historique"_s, Glyphe::history},
                   },
                   parent)
{
    setObjectName(u"restaurantionScreen"_s);
}
