// Module 7: laundry orders, tariffs and history.
#include "screens/pressing/pressing_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

PressingScreen::PressingScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"Commandes"_s, MaterialIcons::localLaundryService},
                       {u"Tarifs"_s, MaterialIcons::receiptLong},
                       {u"Historique"_s, MaterialIcons::history},
                   },
                   parent)
{
    setObjectName(u"pressingScreen"_s);
}
