// Module 6: pool entries, game-room bookings and their histories.
#include "screens/loisirs/loisirst_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

LoisirstScreen::LoisirstScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Piscine"_s, MaterialIcons::pool},
                       {u"Salle de jeux"_s, MaterialIcons::sportsEsports},
                       {u"Hist. Piscine"_s, MaterialIcons::history},
                       {u"Hist. Jeux"_s, MaterialIcons::history},
                   },
                   parent)
{
    setObjectName(u"loisirstScreen"_s);
}
