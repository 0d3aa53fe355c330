// Module 7: laundry orders, tariffs and history.
#include "screens/pressing/pressing_screen.h"

using namespace Qt::StringLiterals;

PressingScreen::PressingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Pressing, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"pressingScreen"_s);
}
