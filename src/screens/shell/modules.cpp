// The application's modules: their fixed numbers, and the one table that the main window, the menu bar, the
// side drawer, the users' rights and the module screens all read.
#include "screens/shell/modules.h"

#include "screens/caisse/arrets/service_arret_tab.h"
#include "screens/caisse/caisse_arrets_screen.h"
#include "screens/caisse/creances/creances_tab.h"
#include "screens/hebergements/clients/clients_screen.h"
#include "screens/hebergements/hebergements_screen.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "screens/hebergements/sejours/sejours_tab.h"
#include "screens/housekeeping/housekeeping_screen.h"
#include "screens/loisirs/loisirst_screen.h"
#include "screens/parametres/parametres_screen.h"
#include "screens/planning/planning_screen.h"
#include "screens/pressing/pressing_screen.h"
#include "screens/restauration/restaurantion_screen.h"
#include "screens/statistiques/statistiques_screen.h"
#include "screens/stock/stock_screen.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;
namespace Icon = MaterialIcons;

namespace {

// Turns each screen type's constructor into the one creator signature held in a table row's last
// field, so every row can name its screen as &creer<Type>. The tab index and the page key reach
// that constructor unchanged. Nothing is bounded here: ModuleScreen::borner clamps the tab later,
// so asking for 7 on a three-tab module lands on 2. The screen is created without a parent, and
// the caller takes it.
template <typename Ecran> ModuleScreen *creer(AuthService &auth, int ongletInitial, const QString &pageKey)
{
    return new Ecran(auth, ongletInitial, pageKey);
}

// A tab whose page is made from the session alone.
template <typename Page> QWidget *page(AuthService &auth)
{
    // Gives a tab row its page maker, a callable taking the session. ModuleScreen wraps it in a
    // LazyPage with WhenHidden::Discard. So the page is built only when its tab is shown, and it
    // may be built again after being hidden. Each call makes a new page.
    return new Page(auth);
}

// A department's cash desk, in its colour.
std::function<QWidget *(AuthService &)> caisse(const QString &departement, char16_t icone)
{
    // Captures the department key and the icon by value, because the lambda outlives this call and
    // is kept in the static table. Each time the tab's page is built, it makes a new
    // ServiceArretTab. It looks up the department's colour at that moment.
    return [departement, icone](AuthService &auth) -> QWidget * {
        return new ServiceArretTab(auth, departement, icone, AppTheme::departmentColor(departement));
    };
}

} // namespace

namespace Modules {

// Each row gives the module, header title, menu, drawer entry, right and icon, then its tabs. A
// tab row without a fourth field has no page maker, so ModuleScreen shows an empty page titled
// after the tab until the module calls setPageOnglet. A tab row with only two fields, such as
// "Hist. Piscine", also gives no menu entry. The InfosTableauDeBord row carries only a right name
// and an icon: it has no titles, no tabs and a nullptr creator, so code that builds screens from
// the table must check for it.
const QList<ModuleInfo> &table()
{
    // Module, header title, menu, drawer entry, right, icon; then the screen's tabs (title, icon, menu
    // entry).
    static const QList<ModuleInfo> modules{
        {Module::Planning,
         u"Planning"_s,
         u"Planning"_s,
         u"Planning"_s,
         u"Planning"_s,
         Icon::calendarToday,
         {{u"Planning"_s, Icon::calendarToday, u"Planning"_s},
          {u"Arrivées"_s, Icon::login, u"Arrivées"_s},
          {u"Départs"_s, Icon::logout, u"Départs"_s}},
         &creer<PlanningScreen>},
        {Module::Hebergements,
         u"Hébergements"_s,
         u"Hébergements"_s,
         u"Hébergements"_s,
         u"Réservations & Hébergement"_s,
         Icon::hotel,
         {{u"Réservations"_s, Icon::bookOnline, u"Réservations"_s, page<ReservationsScreen>},
          {u"Clients"_s, Icon::people, u"Clients"_s, page<ClientsScreen>},
          {u"Séjours"_s, Icon::assignmentInd, u"Séjours"_s, page<SejoursTab>}},
         &creer<HebergementsScreen>},
        {Module::Housekeeping,
         u"Housekeeping"_s,
         u"Housekeeping"_s,
         u"Housekeeping"_s,
         u"Housekeeping"_s,
         Icon::cleaningServices,
         {{u"Chambres"_s, Icon::hotel, u"Chambres"_s},
          {u"Tâches"_s, Icon::cleaningServices, u"Tâches"_s},
          {u"Objets trouvés"_s, Icon::inventory2, u"Objets trouvés"_s}},
         &creer<HousekeepingScreen>},
        {Module::Restauration,
         u"Restauration & Bar"_s,
         u"Restauration"_s,
         u"Restauration"_s,
         u"Restauration & Bar"_s,
         Icon::restaurant,
         {{u"Plan de salle"_s, Icon::tableRestaurant, u"Plan de salle"_s},
          {u"Commandes"_s, Icon::receiptLong, u"Commandes"_s},
          {u"Carte"_s, Icon::dinnerDining, u"Carte"_s},
          {u"Historique"_s, Icon::history, u"Historique"_s}},
         &creer<RestaurantionScreen>},
        {Module::Loisirs,
         u"Piscine & Loisirs"_s,
         u"Autres services"_s,
         u"Piscine & Loisirs"_s,
         u"Piscine & Loisirs"_s,
         Icon::pool,
         {{u"Piscine"_s, Icon::pool, u"Piscine"_s},
          {u"Salle de jeux"_s, Icon::sportsEsports, u"Jeux"_s},
          {u"Hist. Piscine"_s, Icon::history},
          {u"Hist. Jeux"_s, Icon::history}},
         &creer<LoisirstScreen>},
        {Module::Pressing,
         u"Pressing"_s,
         u"Autres services"_s,
         u"Pressing"_s,
         u"Pressing / Buanderie"_s,
         Icon::localLaundryService,
         {{u"Commandes"_s, Icon::localLaundryService, u"Pressing"_s},
          {u"Tarifs"_s, Icon::receiptLong},
          {u"Historique"_s, Icon::history}},
         &creer<PressingScreen>},
        {Module::Stock,
         u"Stock & Boissons"_s,
         u"Stock"_s,
         u"Stock"_s,
         u"Stock & Boissons"_s,
         Icon::inventory2,
         {{u"Stock"_s, Icon::inventory2, u"Stock"_s},
          {u"Approvisionnements"_s, Icon::localShipping, u"Approvisionnements"_s},
          {u"Fournisseurs"_s, Icon::people, u"Fournisseurs"_s},
          {u"Mouvements"_s, Icon::swapHoriz, u"Mouvements"_s},
          {u"Inventaires"_s, Icon::checklist}},
         &creer<StockScreen>},
        {Module::Caisse,
         u"Arrêts de caisse"_s,
         u"Caisse"_s,
         u"Arrêts de caisse"_s,
         u"Arrêts de caisse"_s,
         Icon::pointOfSale,
         {{u"Hébergement"_s, Icon::hotel, u"Hébergement"_s, caisse(u"hebergement"_s, Icon::hotel)},
          {u"Restaurant"_s, Icon::restaurant, u"Restauration"_s, caisse(u"restaurant"_s, Icon::restaurant)},
          {u"Pressing"_s, Icon::localLaundryService, u"Pressing"_s,
           caisse(u"pressing"_s, Icon::localLaundryService)},
          {u"Piscine"_s, Icon::pool, u"Piscine"_s, caisse(u"piscine"_s, Icon::pool)},
          {u"Jeux"_s, Icon::sportsEsports, u"Jeux"_s, caisse(u"jeux"_s, Icon::sportsEsports)},
          {u"Salles conf."_s, Icon::meetingRoom, u"Salles de conf."_s,
           caisse(u"salle_conference"_s, Icon::meetingRoom)},
          {u"Créances"_s, Icon::accountBalanceWallet, u"Créances"_s, page<CreancesTab>}},
         &creer<CaisseArretsScreen>},
        {Module::Statistiques,
         u"Statistiques & Rapports"_s,
         u"Statistiques"_s,
         u"Statistiques"_s,
         u"Statistiques"_s,
         Icon::barChart,
         {{u"KPIs"_s, Icon::insights, u"KPIs"_s},
          {u"Revenus"_s, Icon::barChart, u"Revenus"_s},
          {u"Rapports"_s, Icon::description, u"Rapports"_s},
          {u"Taxes"_s, Icon::receiptLong, u"Taxes"_s}},
         &creer<StatistiquesScreen>},
        {Module::Parametres,
         u"Paramètres"_s,
         u"Paramètres"_s,
         u"Paramètres"_s,
         u"Paramètres"_s,
         Icon::settings,
         {{u"Hôtel"_s, Icon::hotel, u"Hôtel"_s},
          {u"Hébergement"_s, Icon::bed, u"Hébergement"_s},
          {u"Restauration"_s, Icon::restaurant, u"Restauration"_s},
          {u"Housekeeping"_s, Icon::cleaningServices, u"Housekeeping"_s},
          {u"Jeux"_s, Icon::sportsEsports, u"Jeux"_s},
          {u"Piscine"_s, Icon::pool, u"Piscine"_s},
          {u"Utilisateurs"_s, Icon::people, u"Utilisateurs"_s},
          {u"Impression"_s, Icon::print, u"Impression"_s}},
         &creer<ParametresScreen>},
        {Module::InfosTableauDeBord, {}, {}, {}, u"Infos tableau de bord"_s, Icon::dashboard, {}, nullptr},
    };
    // The static list is built once, on the first call. It lives until the program ends, so the
    // pointers that info returns into it stay valid.
    return modules;
}

// Finds a module's row by its number with a linear scan over the short table.
const ModuleInfo *info(int numero)
{
    // The first row whose number matches wins, so a repeated number would hide the later rows.
    for (const ModuleInfo &row : table())
        if (row.numero() == numero)
            return &row;
    // Any number missing from the table gives nullptr. ModuleScreen then builds a screen with no
    // tabs, and borner puts it on tab 0.
    return nullptr;
}

} // namespace Modules
