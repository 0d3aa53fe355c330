// Module 11: the cash desk of each department, then the receivables.
#include "screens/caisse/caisse_arrets_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

CaisseArretsScreen::CaisseArretsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Hébergement"_s, Glyphe::hotel},
                       {u"Restaurant"_s, Glyphe::restaurant},
                       {u"Pressing"_s, Glyphe::localLaundryService},
                       {u"Piscine"_s, Glyphe::pool},
                       {u"Jeux"_s, Glyphe::sportsEsports},
                       {u"Salles conf."_s, Glyphe::meetingRoom},
                       {u"Créances"_s, Glyphe::accountBalanceWallet},
                   },
                   parent)
{
    setObjectName(u"caisseArretsScreen"_s);
}
