// Module 10: stock, supplies, suppliers, movements and inventories of the store room.
#include "screens/stock/stock_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

StockScreen::StockScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Stock"_s, MaterialIcons::inventory2},
                       {u"Approvisionnements"_s, MaterialIcons::localShipping},
                       {u"Fournisseurs"_s, MaterialIcons::people},
                       {u"Mouvements"_s, MaterialIcons::swapHoriz},
                       {u"Inventaires"_s, MaterialIcons::checklist},
                   },
                   parent)
{
    setObjectName(u"stockScreen"_s);
}
