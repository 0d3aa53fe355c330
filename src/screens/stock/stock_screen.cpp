// Module 10: stock, supplies, suppliers, movements and inventories of the store room.
#include "screens/stock/stock_screen.h"

using namespace Qt::StringLiterals;

StockScreen::StockScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Stock, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"stockScreen"_s);
}
