// Module 1: the room planning chart, today's arrivals and today's departures.
#include "screens/planning/planning_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

PlanningScreen::PlanningScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Planning"_s, Glyphe::calendarToday},
                       {u"Arrivées"_s, Glyphe::login},
                       {u"Départs"_s, Glyphe::logout},
                   },
                   parent)
{
    setObjectName(u"planningScreen"_s);
}
