// Module 8: indicators, revenue, reports and taxes of a period.
#include "screens/statistiques/statistiques_screen.h"

using namespace Qt::StringLiterals;

StatistiquesScreen::StatistiquesScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Statistiques, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"statistiquesScreen"_s);
}
