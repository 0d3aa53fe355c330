// Module 2: reservations, clients and stays.
#pragma once

#include "screens/shell/module_screen.h"

class HebergementsScreen : public ModuleScreen
{
    Q_OBJECT

public:
    HebergementsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
