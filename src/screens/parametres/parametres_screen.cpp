// Module 9: the hotel's settings, catalogues, users and the workstation's ticket printer.
#include "screens/parametres/parametres_screen.h"

using namespace Qt::StringLiterals;

ParametresScreen::ParametresScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Parametres, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"parametresScreen"_s);
}
