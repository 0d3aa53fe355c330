// Module 1: the room planning chart, today's arrivals and today's departures.
#pragma once

#include "screens/shared/widgets/module_screen.h"

class PlanningScreen : public ModuleScreen
{
    Q_OBJECT

public:
    PlanningScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent = nullptr);
};
