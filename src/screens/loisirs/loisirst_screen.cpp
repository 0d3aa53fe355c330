// Module 6: pool entries, game-room bookings and their histories.
#include "screens/loisirs/loisirst_screen.h"

using namespace Qt::StringLiterals;

LoisirstScreen::LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Loisirs, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"loisirstScreen"_s);
}
