// Module 6: pool entries, game-room bookings and their histories.
#include "screens/loisirs/loisirst_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

LoisirstScreen::LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Piscine"_s, Glyphe::pool},
                       {u"Salle de jeux"_s, Glyphe::sportsEsports},
                       {u"Hist. Piscine"_s, Glyphe::history},
                       {u"Hist. Jeux"_s, Glyphe::history},
                   },
                   parent)
{
    setObjectName(u"loisirstScreen"_s);
}
