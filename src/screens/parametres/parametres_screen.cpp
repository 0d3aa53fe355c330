// Module 9: the hotel's settings, catalogues, users and the workstation's ticket printer.
#include "screens/parametres/parametres_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

ParametresScreen::ParametresScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Hôtel"_s, Glyphe::hotel},
                       {u"Hébergement"_s, Glyphe::bed},
                       {u"Restauration"_s, Glyphe::restaurant},
                       {u"Housekeeping"_s, Glyphe::cleaningServices},
                       {u"Jeux"_s, Glyphe::sportsEsports},
                       {u"Piscine"_s, Glyphe::pool},
                       {u"Utilisateurs"_s, Glyphe::people},
                       {u"Impression"_s, Glyphe::print},
                   },
                   parent)
{
    setObjectName(u"parametresScreen"_s);
}
