// Module 3: room status, cleaning tasks and lost property.
#include "screens/housekeeping/housekeeping_screen.h"

using namespace Qt::StringLiterals;

HousekeepingScreen::HousekeepingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Housekeeping, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"housekeepingScreen"_s);
}
