// Module 8: indicators, revenue, reports and taxes of a period.
#include "screens/statistiques/statistiques_screen.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

StatistiquesScreen::StatistiquesScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"KPIs"_s, MaterialIcons::insights},
                       {u"Revenus"_s, MaterialIcons::barChart},
                       {u"Rapports"_s, MaterialIcons::description},
                       {u"Taxes"_s, MaterialIcons::receiptLong},
                   },
                   parent)
{
    setObjectName(u"statistiquesScreen"_s);
}
