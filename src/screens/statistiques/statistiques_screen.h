// Module 8: indicators, revenue, reports and taxes of a period.
#pragma once

#include "screens/shell/module_screen.h"

class StatistiquesScreen : public ModuleScreen
{
    Q_OBJECT

public:
    StatistiquesScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
