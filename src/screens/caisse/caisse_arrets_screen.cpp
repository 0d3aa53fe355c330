// Module 11: the cash desk of each department, then the receivables.
#include "screens/caisse/caisse_arrets_screen.h"

#include "screens/caisse/arrets/service_arret_tab.h"
#include "screens/caisse/creances/creances_tab.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/tab_page.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
struct Departement
{
    QStringView code;
    char16_t icone;
};
constexpr std::array departements{
    Departement{u"hebergement", MaterialIcons::hotel},
    Departement{u"restaurant", MaterialIcons::restaurant},
    Departement{u"pressing", MaterialIcons::localLaundryService},
    Departement{u"piscine", MaterialIcons::pool},
    Departement{u"jeux", MaterialIcons::sportsEsports},
    Departement{u"salle_conference", MaterialIcons::meetingRoom},
};
} // namespace

CaisseArretsScreen::CaisseArretsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Caisse, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"caisseArretsScreen"_s);
    // Each tab is made when it comes on screen and thrown away when another is shown: coming back loads
    // it afresh.
    for (int i = 0; i < int(departements.size()); ++i) {
        const Departement d = departements[std::size_t(i)];
        setPageOnglet(i, new LazyPage(
                             [this, d] {
                                 return new ServiceArretTab(this->auth(), d.code.toString(), d.icone,
                                                            AppTheme::departmentColor(d.code));
                             },
                             LazyPage::WhenHidden::Discard));
    }
    setPageOnglet(int(departements.size()), new LazyPage([this] { return new CreancesTab(this->auth()); },
                                                         LazyPage::WhenHidden::Discard));
}
