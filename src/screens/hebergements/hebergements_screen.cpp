// Module 2: reservations, clients and stays; their pages are the module table's.
#include "screens/hebergements/hebergements_screen.h"

using namespace Qt::StringLiterals;

HebergementsScreen::HebergementsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Hebergements, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"hebergementsScreen"_s);
}
