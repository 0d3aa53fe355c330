// Module 9: the hotel's settings, catalogues, users and the workstation's ticket printer.
#pragma once

#include "screens/shared/widgets/module_screen.h"

class ParametresScreen : public ModuleScreen
{
    Q_OBJECT

public:
    ParametresScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
