// Module 1: the room planning chart, today's arrivals and today's departures.
#include "screens/planning/planning_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

PlanningScreen::PlanningScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Planning"_s, MaterialIcons::calendarToday},
                       {u"Arrivées"_s, MaterialIcons::login},
                       {u"Départs"_s, MaterialIcons::logout},
                   },
                   parent)
{
    setObjectName(u"planningScreen"_s);
}
