// Module 7: laundry orders, tariffs and history.
#include "screens/pressing/pressing_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

PressingScreen::PressingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Commandes"_s, Glyphe::localLaundryService},
                       {u"Tarifs"_s, Glyphe::receiptLong},
                       {u"Historique"_s, Glyphe::history},
                   },
                   parent)
{
    setObjectName(u"pressingScreen"_s);
}
