// Module 7: laundry orders, tariffs and history.
#pragma once

#include "screens/shell/module_screen.h"

class PressingScreen : public ModuleScreen
{
    Q_OBJECT

public:
    PressingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
