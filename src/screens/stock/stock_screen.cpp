// Module 10: stock, supplies, suppliers, movements and inventories of the store room.
#include "screens/stock/stock_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

StockScreen::StockScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Stock"_s, Glyphe::inventory2},
                       {u"Approvisionnements"_s, Glyphe::localShipping},
                       {u"Fournisseurs"_s, Glyphe::people},
                       {u"Mouvements"_s, Glyphe::swapHoriz},
                       {u"Inventaires"_s, Glyphe::checklist},
                   },
                   parent)
{
    setObjectName(u"stockScreen"_s);
}
