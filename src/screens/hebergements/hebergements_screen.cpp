// Module 2: reservations, clients and stays.
#include "screens/hebergements/hebergements_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

HebergementsScreen::HebergementsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Réservations"_s, Glyphe::bookOnline},
                       {u"Clients"_s, Glyphe::people},
                       {u"Séjours"_s, Glyphe::assignmentInd},
                   },
                   parent)
{
    setObjectName(u"hebergementsScreen"_s);
}
