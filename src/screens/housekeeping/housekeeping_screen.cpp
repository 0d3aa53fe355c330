// Module 3: room status, cleaning tasks and lost property.
#include "screens/housekeeping/housekeeping_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

HousekeepingScreen::HousekeepingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Chambres"_s, MaterialIcons::hotel},
                       {u"Tâches"_s, MaterialIcons::cleaningServices},
                       {u"Objets trouvés"_s, MaterialIcons::inventory2},
                   },
                   parent)
{
    setObjectName(u"housekeepingScreen"_s);
}
