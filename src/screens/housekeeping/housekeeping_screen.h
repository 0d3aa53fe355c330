// Module 3: room status, cleaning tasks and lost property.
#pragma once

#include "screens/shell/module_screen.h"

class HousekeepingScreen : public ModuleScreen
{
    Q_OBJECT

public:
    HousekeepingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
