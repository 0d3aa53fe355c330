// Module 11: the cash desk of each department, then the receivables.
#include "screens/caisse/caisse_arrets_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

CaisseArretsScreen::CaisseArretsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Hébergement"_s, MaterialIcons::hotel},
                       {u"Restaurant"_s, MaterialIcons::restaurant},
                       {u"Pressing"_s, MaterialIcons::localLaundryService},
                       {u"Piscine"_s, MaterialIcons::pool},
                       {u"Jeux"_s, MaterialIcons::sportsEsports},
                       {u"Salles conf."_s, MaterialIcons::meetingRoom},
                       {u"Créances"_s, MaterialIcons::accountBalanceWallet},
                   },
                   parent)
{
    setObjectName(u"caisseArretsScreen"_s);
}
