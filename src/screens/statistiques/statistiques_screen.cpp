// Module 8: indicators, revenue, reports and taxes of a period.
#include "screens/statistiques/statistiques_screen.h"

#include "screens/shared/widgets/shell_style.h"

using namespace Qt::StringLiterals;
using namespace ShellStyle;

StatistiquesScreen::StatistiquesScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, ongletInitial, std::move(pageKey),
                   {
                       {u"KPIs"_s, Glyphe::insights},
                       {u"Revenus"_s, Glyphe::barChart},
                       {u"Rapports"_s, Glyphe::description},
                       {u"Taxes"_s, Glyphe::receiptLong},
                   },
                   parent)
{
    setObjectName(u"statistiquesScreen"_s);
}
