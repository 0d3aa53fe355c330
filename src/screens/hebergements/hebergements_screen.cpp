// Module 2: reservations, clients and stays.
#include "screens/hebergements/hebergements_screen.h"

#include "screens/hebergements/clients/clients_screen.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "screens/hebergements/sejours/sejours_tab.h"
#include "widgets/tab_page.h"

using namespace Qt::StringLiterals;

HebergementsScreen::HebergementsScreen(AuthService &auth, int ongletInitial, QString pageKey, QWidget *parent)
    : ModuleScreen(auth, Module::Hebergements, ongletInitial, std::move(pageKey), parent)
{
    setObjectName(u"hebergementsScreen"_s);
    // Each tab is made when it comes on screen and thrown away when another is shown: coming back loads
    // it afresh, with its search and filters at their first values.
    setPageOnglet(0, new LazyPage([this] { return new ReservationsScreen(this->auth()); },
                                  LazyPage::WhenHidden::Discard));
    setPageOnglet(
        1, new LazyPage([this] { return new ClientsScreen(this->auth()); }, LazyPage::WhenHidden::Discard));
    setPageOnglet(
        2, new LazyPage([this] { return new SejoursTab(this->auth()); }, LazyPage::WhenHidden::Discard));
}
