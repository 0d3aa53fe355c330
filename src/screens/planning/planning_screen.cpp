// Module 1: the room planning chart, today's arrivals and today's departures.
#include "screens/planning/planning_screen.h"

using namespace Qt::StringLiterals;

PlanningScreen::PlanningScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Planning, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"planningScreen"_s);
}
