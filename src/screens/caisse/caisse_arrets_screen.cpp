// Module 11: the cash desk of each department, then the receivables; their pages are the module table's.
#include "screens/caisse/caisse_arrets_screen.h"

using namespace Qt::StringLiterals;

CaisseArretsScreen::CaisseArretsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Caisse, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"caisseArretsScreen"_s);
}
