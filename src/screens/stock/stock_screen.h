// Module 10: stock, supplies, suppliers, movements and inventories of the store room.
#pragma once

#include "screens/shell/module_screen.h"

class StockScreen : public ModuleScreen
{
    Q_OBJECT

public:
    StockScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
