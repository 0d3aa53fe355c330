// Module 2: reservations, clients and stays.
#pragma once

#include "screens/shared/widgets/module_screen.h"

class HebergementsScreen : public ModuleScreen
{
    Q_OBJECT

public:
    HebergementsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
