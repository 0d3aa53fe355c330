// Module 6: pool entries, game-room bookings and their histories.
#pragma once

#include "screens/shell/module_screen.h"

class LoisirstScreen : public ModuleScreen
{
    Q_OBJECT

public:
    LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
