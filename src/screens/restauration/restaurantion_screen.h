// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#pragma once

#include "screens/shell/module_screen.h"

class RestaurantionScreen : public ModuleScreen
{
    Q_OBJECT

public:
    RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
