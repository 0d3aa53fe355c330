// Module 3: room status, cleaning tasks and lost property.
#include "screens/housekeeping/housekeeping_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

HousekeepingScreen::HousekeepingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Chambres"_s, Glyphe::hotel},
                       {u"Tâches"_s, Glyphe::cleaningServices},
                       {u"Objets trouvés"_s, Glyphe::inventory2},
                   },
                   parent)
{
    setObjectName(u"housekeepingScreen"_s);
}
