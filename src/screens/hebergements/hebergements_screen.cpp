// Module 2: reservations, clients and stays.
#include "screens/hebergements/hebergements_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

HebergementsScreen::HebergementsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Réservations"_s, MaterialIcons::bookOnline},
                       {u"Clients"_s, MaterialIcons::people},
                       {u"Séjours"_s, MaterialIcons::assignmentInd},
                   },
                   parent)
{
    setObjectName(u"hebergementsScreen"_s);
}
