// Module 9: the hotel's settings, catalogues, users and the workstation's ticket printer.
#include "screens/parametres/parametres_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

ParametresScreen::ParametresScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Hôtel"_s, MaterialIcons::hotel},
                       {u"Hébergement"_s, MaterialIcons::bed},
                       {u"Restauration"_s, MaterialIcons::restaurant},
                       {u"Housekeeping"_s, MaterialIcons::cleaningServices},
                       {u"Jeux"_s, MaterialIcons::sportsEsports},
                       {u"Piscine"_s, MaterialIcons::pool},
                       {u"Utilisateurs"_s, MaterialIcons::people},
                       {u"Impression"_s, MaterialIcons::print},
                   },
                   parent)
{
    setObjectName(u"parametresScreen"_s);
}
