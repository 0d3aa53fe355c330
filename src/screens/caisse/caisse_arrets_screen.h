// Module 11: the cash desk of each department, then the receivables.
#pragma once

#include "screens/shell/module_screen.h"

class CaisseArretsScreen : public ModuleScreen
{
    Q_OBJECT

public:
    CaisseArretsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
