// The main window: module numbers and page keys, the 60-second reload rule, access, both layouts.
#include "app/bivora_app.h"
#include "screens/aide/manuel_screen.h"
#include "screens/shell/acces_restreint_page.h"
#include "screens/shell/app_header.h"
#include "screens/shell/app_menu_bar.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/dashboard_screen.h"
#include "screens/shell/module_screen.h"
#include "screens/shell/password_change_dialog.h"
#include "screens/shell/user_menu.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/app_theme.h"
#include "widgets/bottom_sheet.h"
#include "widgets/message_bar.h"
#include "widgets/page_stack.h"

#include <QAction>
#include <QCoro/QCoroTask>
#include <QCursor>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DashboardScreenTests {
namespace {

// The requests of an action, apart from the reads of the module screen shown behind it.
qsizetype requestsBeyondReads(const FakeServer &server)
{
    // The list is copied once so that both iterators come from the same container. A request
    // counts unless its script name starts with "get_". For example, a "login.php" call counts and
    // a "get_…" read does not, so a result of 0 means the action sent nothing to the server beyond
    // the module screen's reads.
    const QList<RecordedRequest> requests = server.requests();
    return std::count_if(requests.cbegin(), requests.cend(),
                         [](const RecordedRequest &r) { return !r.script.startsWith(u"get_"); });
}

// A signed-in session restored from the workstation's store, pointed at the fake server.
struct Session
{
    // The permissions string is written to the store as given, so "[7]" grants module 7 alone.
    // Passing std::nullopt as the hotel leaves both hotel keys unset. An empty name still sets
    // hotel_id, and the hotel chip test depends on that difference.
    explicit Session(const QString &role, const QString &permissions = u"[]"_s,
                     const std::optional<QString> &hotel = u"Hôtel du Lac"_s)
    {
        // The server URL comes from the fake server, so every request the session makes is
        // recorded there and can be checked with requests().
        prefs.set(u"server_url"_s, server.url());
        prefs.set(u"auth_token"_s, u"jeton"_s);
        prefs.set(u"user_role"_s, role);
        prefs.set(u"user_nom"_s, u"Koné"_s);
        prefs.set(u"permissions"_s, permissions);
        // Only a present optional writes the hotel keys. An engaged but empty QString still stores
        // hotel_id 1 and an empty hotel_nom.
        if (hotel) {
            prefs.set(u"hotel_id"_s, 1);
            prefs.set(u"hotel_nom"_s, *hotel);
        }
        // The session is loaded only after every key is written, so chargerSession sees the role,
        // permissions and hotel set above.
        auth.chargerSession();
    }

    // The members are built in declaration order, so prefs and server exist before the constructor
    // body uses server.url(). They are destroyed after auth, so the service never outlives its
    // store or server.
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
};

// This returns null when the page on screen is not a ModuleScreen, for example the restricted page
// or the empty page. The tests that dereference it first make sure a module screen is shown.
ModuleScreen *ecran(const DashboardScreen &dashboard)
{
    return qobject_cast<ModuleScreen *>(dashboard.page());
}

// Chooses an entry of the menu bar as a user would: its menu, then the entry.
void choisir(DashboardScreen &dashboard, const QString &menu, const QString &entree)
{
    // Every caller resizes the dashboard to 1200 wide and shows it first, because the menu bar
    // exists only in the wide layout. At 600 there is no AppMenuBar.
    chooseMenuEntry(&dashboard, menu, entree);
}

void processDeletes()
{
    // Flushing deferred deletes lets a screen or layout part that was dropped with a deferred
    // delete actually go away. A QPointer to it then reads null, and findChildren no longer sees
    // the old parts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs each private slot as a test function. A slot ending in _data supplies the rows for
// the slot of the same name, and each row is read back with QFETCH.
class DashboardScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This runs after every test function, including failed ones. It puts the theme back to light,
    // since some tests apply the dark theme.
    void cleanup() { AppTheme::apply(false); }

    // At sign-in the dashboard builds its first screen itself. That screen is module 1 on tab 0,
    // and its key carries the number 1.
    void opensOnPlanningAfterSignIn()
    {
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        QCOMPARE(dashboard.moduleActif(), 1);
        QVERIFY(ecran(dashboard));
        QCOMPARE(dashboard.page()->objectName(), u"planningScreen"_s);
        QCOMPARE(ecran(dashboard)->pageKey(), u"nav_1_1"_s);
        QCOMPARE(ecran(dashboard)->ongletCourant(), 0);
    }

    // These rows mark the reload rule's boundary. A second choice of the module on screen after 30
    // s or exactly 60 s reuses its screen, while one after 61 s builds a new screen whose key
    // number goes from 1 to 2.
    void sameModuleAgainSwitchesTabOrReloads_data()
    {
        QTest::addColumn<int>("secondes");
        QTest::addColumn<bool>("nouvelEcran");
        QTest::addColumn<QString>("cle");
        QTest::newRow("30 s: same screen") << 30 << false << u"nav_11_1"_s;
        QTest::newRow("60 whole seconds: same screen") << 60 << false << u"nav_11_1"_s;
        QTest::newRow("61 s: created anew") << 61 << true << u"nav_11_2"_s;
    }

    void sameModuleAgainSwitchesTabOrReloads()
    {
        QFETCH(int, secondes);
        QFETCH(bool, nouvelEcran);
        QFETCH(QString, cle);
        // The controlled clock lets clock.advance() stand in for waiting, so the 60-second rule is
        // tested without real delays.
        TestClock clock;
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();

        choisir(dashboard, u"Caisse"_s, u"Hébergement"_s);
        // A QPointer is used so that the test can later see whether this first screen was deleted.
        QPointer<QWidget> premier = dashboard.page();
        QCOMPARE(ecran(dashboard)->pageKey(), u"nav_11_1"_s);
        QCOMPARE(ecran(dashboard)->ongletCourant(), 0);
        // Requests are cleared so that only those sent after the second choice are counted.
        session.server.clearRequests();

        clock.advance(secondes);
        QTest::qWait(1); // a fraction of a second more counts for nothing
        choisir(dashboard, u"Caisse"_s, u"Jeux"_s);
        // The page is either the same object or a new one, depending on the row.
        QCOMPARE(dashboard.page() != premier.data(), nouvelEcran);
        QCOMPARE(ecran(dashboard)->pageKey(), cle);
        // Jeux is tab 4 of the Caisse screen, so the tab moves to 4 whether the screen is kept or
        // built anew.
        QCOMPARE(ecran(dashboard)->ongletCourant(), 4);
        // Only a kept screen must send nothing, since it just changes tab. A new screen is
        // expected to send its own reads.
        if (!nouvelEcran)
            QCOMPARE(session.server.requests().size(), 0);
        processDeletes();
        // The first screen is gone only once deferred deletes have run, and only in the row that
        // replaced it.
        QCOMPARE(premier.isNull(), nouvelEcran);
    }

    // Each choice measures the elapsed time from the previous choice, not from the first one.
    // Planning is chosen at 0 s, Arrivées at 50 s and Départs at 100 s, and each gap of 50 s stays
    // within 60, so the screen and key nav_1_2 are kept. The next gap of 61 s builds nav_1_3.
    void eachChoiceRestartsTheCount()
    {
        TestClock clock;
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        choisir(dashboard, u"Planning"_s, u"Planning"_s); // shown at sign-in but never chosen: new
        QCOMPARE(ecran(dashboard)->pageKey(), u"nav_1_2"_s);
        clock.advance(50);
        choisir(dashboard, u"Planning"_s, u"Arrivées"_s);
        clock.advance(50);
        choisir(dashboard, u"Planning"_s, u"Départs"_s);
        QCOMPARE(ecran(dashboard)->pageKey(), u"nav_1_2"_s);
        QCOMPARE(ecran(dashboard)->ongletCourant(), 2);
        // A gap of 61 s is over the limit, so choosing Planning again builds the third screen of
        // this module.
        clock.advance(61);
        choisir(dashboard, u"Planning"_s, u"Planning"_s);
        QCOMPARE(ecran(dashboard)->pageKey(), u"nav_1_3"_s);
    }

    // A tab chosen by hand on the band stays through the same menu entry chosen again and through a
    // change of the session; only a request for another tab moves the screen.
    void handChosenTabStaysUntilAnotherTabIsAsked()
    {
        TestClock clock;
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        choisir(dashboard, u"Caisse"_s, u"Hébergement"_s);
        QPointer<ModuleScreen> caisse = ecran(dashboard);
        // Setting the index on the screen's own tab bar stands for a tab clicked by the user, not
        // one asked for through the dashboard.
        caisse->findChild<QTabBar *>()->setCurrentIndex(3);
        clock.advance(10);
        // The entry asks for tab 0, but within 60 s the screen is kept and so is the tab chosen by
        // hand.
        choisir(dashboard, u"Caisse"_s, u"Hébergement"_s);
        QCOMPARE(ecran(dashboard), caisse.data());
        QCOMPARE(caisse->ongletCourant(), 3);
        // Emitting changed() directly stands for a session update without changing any stored
        // value.
        Q_EMIT session.auth.changed();
        QCOMPARE(caisse->ongletCourant(), 3);
        clock.advance(10);
        // Jeux asks for tab 4, which overrides the tab chosen by hand.
        choisir(dashboard, u"Caisse"_s, u"Jeux"_s);
        QCOMPARE(caisse->ongletCourant(), 4);
    }

    // Showing another module in between rules out reuse even within 60 s: the module 2 screen is
    // rebuilt. Unlike a reload of the module on screen, the rebuilt screen keeps the key number 1.
    void anotherModuleInBetweenGivesANewScreenUnderTheSameKey()
    {
        TestClock clock;
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        // Calling naviguerVers without a tab opens the module's first tab. The later call (2, 1)
        // asks for tab 1.
        dashboard.naviguerVers(2);
        QPointer<QWidget> hebergements = dashboard.page();
        clock.advance(10);
        dashboard.naviguerVers(3);
        clock.advance(10);
        dashboard.naviguerVers(2, 1);
        QVERIFY(dashboard.page() != hebergements.data());
        QCOMPARE(ecran(dashboard)->pageKey(), u"nav_2_1"_s);
        QCOMPARE(ecran(dashboard)->ongletCourant(), 1);
    }

    // Each menu entry maps to a module number, a tab index and the object name of the screen it
    // shows. The module numbers do not follow the menu order: Caisse is 11 and sits before
    // Statistiques, which is 8.
    void menuTargets_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entree");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("ecran");
        // The targets are kept as plain UTF-16 literals and turned into QStrings only when the
        // rows are added.
        const struct
        {
            const char16_t *menu;
            const char16_t *entree;
            int module;
            int onglet;
            const char16_t *ecran;
        } cibles[] = {
            {u"Planning", u"Planning", 1, 0, u"planningScreen"},
            {u"Planning", u"Arrivées", 1, 1, u"planningScreen"},
            {u"Planning", u"Départs", 1, 2, u"planningScreen"},
            {u"Hébergements", u"Réservations", 2, 0, u"hebergementsScreen"},
            {u"Hébergements", u"Clients", 2, 1, u"hebergementsScreen"},
            {u"Hébergements", u"Séjours", 2, 2, u"hebergementsScreen"},
            {u"Housekeeping", u"Chambres", 3, 0, u"housekeepingScreen"},
            {u"Housekeeping", u"Tâches", 3, 1, u"housekeepingScreen"},
            {u"Housekeeping", u"Objets trouvés", 3, 2, u"housekeepingScreen"},
            {u"Restauration", u"Plan de salle", 5, 0, u"restaurantionScreen"},
            {u"Restauration", u"Commandes", 5, 1, u"restaurantionScreen"},
            {u"Restauration", u"Carte", 5, 2, u"restaurantionScreen"},
            {u"Restauration", u"Historique", 5, 3, u"restaurantionScreen"},
            {u"Autres services", u"Piscine", 6, 0, u"loisirstScreen"},
            {u"Autres services", u"Jeux", 6, 1, u"loisirstScreen"},
            {u"Autres services", u"Pressing", 7, 0, u"pressingScreen"},
            {u"Stock", u"Stock", 10, 0, u"stockScreen"},
            {u"Stock", u"Approvisionnements", 10, 1, u"stockScreen"},
            {u"Stock", u"Fournisseurs", 10, 2, u"stockScreen"},
            {u"Stock", u"Mouvements", 10, 3, u"stockScreen"},
            {u"Caisse", u"Hébergement", 11, 0, u"caisseArretsScreen"},
            {u"Caisse", u"Restauration", 11, 1, u"caisseArretsScreen"},
            {u"Caisse", u"Pressing", 11, 2, u"caisseArretsScreen"},
            {u"Caisse", u"Piscine", 11, 3, u"caisseArretsScreen"},
            {u"Caisse", u"Jeux", 11, 4, u"caisseArretsScreen"},
            {u"Caisse", u"Salles de conf.", 11, 5, u"caisseArretsScreen"},
            {u"Caisse", u"Créances", 11, 6, u"caisseArretsScreen"},
            {u"Statistiques", u"KPIs", 8, 0, u"statistiquesScreen"},
            {u"Statistiques", u"Revenus", 8, 1, u"statistiquesScreen"},
            {u"Statistiques", u"Rapports", 8, 2, u"statistiquesScreen"},
            {u"Statistiques", u"Taxes", 8, 3, u"statistiquesScreen"},
            {u"Paramètres", u"Hôtel", 9, 0, u"parametresScreen"},
            {u"Paramètres", u"Hébergement", 9, 1, u"parametresScreen"},
            {u"Paramètres", u"Restauration", 9, 2, u"parametresScreen"},
            {u"Paramètres", u"Housekeeping", 9, 3, u"parametresScreen"},
            {u"Paramètres", u"Jeux", 9, 4, u"parametresScreen"},
            {u"Paramètres", u"Piscine", 9, 5, u"parametresScreen"},
            {u"Paramètres", u"Utilisateurs", 9, 6, u"parametresScreen"},
            {u"Paramètres", u"Impression", 9, 7, u"parametresScreen"},
        };
        // Each row is named "menu > entry", so a failure names the menu entry that was chosen.
        for (const auto &c : cibles)
            QTest::addRow("%s > %s", qPrintable(QString::fromUtf16(c.menu)),
                          qPrintable(QString::fromUtf16(c.entree)))
                << QString::fromUtf16(c.menu) << QString::fromUtf16(c.entree) << c.module << c.onglet
                << QString::fromUtf16(c.ecran);
    }

    // One choice is checked three ways: the module and the tab the dashboard asked for, the screen
    // that appeared, and the tab that screen actually shows.
    void menuTargets()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entree);
        QFETCH(int, module);
        QFETCH(int, onglet);
        QFETCH(QString, ecran);
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        choisir(dashboard, menu, entree);
        QCOMPARE(dashboard.moduleActif(), module);
        QCOMPARE(dashboard.ongletDemande(), onglet);
        QCOMPARE(dashboard.page()->objectName(), ecran);
        QCOMPARE(DashboardScreenTests::ecran(dashboard)->ongletCourant(), onglet);
        // The menu of the module on screen is the underlined one.
        auto *barre = dashboard.findChild<AppMenuBar *>();
        // menuActif() returns a menu index, and its title must be the menu the entry was chosen
        // from.
        QCOMPARE(barre->menu(barre->menuActif())->title(), menu);
    }

    // The Caisse screen has tabs 0 to 6. A request for tab 9 is clamped to the last tab, 6, and a
    // request for -2 is clamped to 0.
    void tabIsBoundedToTheScreensTabs()
    {
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.naviguerVers(11, 9);
        QCOMPARE(ecran(dashboard)->ongletCourant(), 6);
        dashboard.naviguerVers(11, -2);
        QCOMPARE(ecran(dashboard)->ongletCourant(), 0);
    }

    // A receptionist with no extra permissions may not open Stock (module 10). The message names
    // the role, and the button on the restricted page leads back to Planning.
    void receptionistChoosingStockSeesTheRestrictedPage()
    {
        Session session(u"receptionniste"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        choisir(dashboard, u"Stock"_s, u"Stock"_s);
        auto *page = qobject_cast<AccesRestreintPage *>(dashboard.page());
        QVERIFY(page);
        // The line break inside the message is part of the expected text.
        QCOMPARE(page->message(), u"Votre rôle (Réceptionniste) ne permet pas\nd'accéder à cette section."_s);
        QTest::mouseClick(page->findChild<QPushButton *>(u"retourPlanning"_s), Qt::LeftButton);
        QCOMPARE(dashboard.moduleActif(), 1);
        QCOMPARE(dashboard.page()->objectName(), u"planningScreen"_s);
    }

    // A pressing user with only module 7 granted may not open Planning. The sign-in screen is
    // therefore already the restricted page, and its back button leads to module 1, which is the
    // same restricted page again.
    void userWithoutPlanningStaysOnTheRestrictedPage()
    {
        Session session(u"pressing"_s, u"[7]"_s);
        DashboardScreen dashboard(session.auth, {});
        QVERIFY(qobject_cast<AccesRestreintPage *>(dashboard.page()));
        QTest::mouseClick(dashboard.page()->findChild<QPushButton *>(u"retourPlanning"_s), Qt::LeftButton);
        QCOMPARE(dashboard.moduleActif(), 1);
        QVERIFY(qobject_cast<AccesRestreintPage *>(dashboard.page()));

        // In the drawer, the module on screen is marked as chosen and still locked.
        dashboard.resize(600, 800);
        dashboard.show();
        QWidget *planning = dashboard.findChild<QWidget *>(u"navItem_1"_s);
        QVERIFY(planning->property("selectionne").toBool());
        QVERIFY(planning->property("verrouille").toBool());
    }

    // Modules 0, 4 and 12 have no screen. When access is allowed the page is the empty one,
    // otherwise the restricted one. Module 0 is allowed for a housekeeping user with no
    // permissions. Module 4 is allowed for an owner who lists it but not for an administrator with
    // none. Module 12 is allowed for a director only when it is granted.
    void modulesWithoutScreen_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("restreint");
        QTest::newRow("0 is always allowed") << u"housekeeping"_s << u"[]"_s << 0 << false;
        QTest::newRow("4 for an owner") << u"promoteur"_s << u"[0,1,2,3,4,5,6,7,8,9,10,11]"_s << 4 << false;
        QTest::newRow("4 for an administrator") << u"admin"_s << u"[]"_s << 4 << true;
        QTest::newRow("12 when granted") << u"directeur"_s << u"[1,12]"_s << 12 << false;
        QTest::newRow("12 by default") << u"directeur"_s << u"[]"_s << 12 << true;
    }

    void modulesWithoutScreen()
    {
        QFETCH(QString, role);
        QFETCH(QString, permissions);
        QFETCH(int, module);
        QFETCH(bool, restreint);
        Session session(role, permissions);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(600, 800);
        dashboard.show();
        dashboard.naviguerVers(module);
        QCOMPARE(dashboard.page()->objectName(), restreint ? u"accesRestreint"_s : u"pageVide"_s);
        // For these modules the narrow header shows no title.
        QCOMPARE(dashboard.findChild<AppHeader *>()->titre(), QString());
    }

    // At 600 wide there is no menu bar, and the header titles the module on screen.
    void narrowDrawerLocksWhatTheRoleExcludes()
    {
        Session session(u"receptionniste"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(600, 800);
        dashboard.show();
        QVERIFY(!dashboard.findChild<AppMenuBar *>());
        auto *header = dashboard.findChild<AppHeader *>();
        QVERIFY(header);
        QCOMPARE(header->titre(), u"Planning"_s);

        // The header's menu button opens the drawer.
        QTest::mouseClick(header->findChild<QToolButton *>(u"headerMenuButton"_s), Qt::LeftButton);
        QVERIFY(dashboard.isMenuOuvert());
        QWidget *stock = dashboard.findChild<QWidget *>(u"navItem_10"_s);
        // A module the role excludes is marked locked, and its tooltip names the role.
        QVERIFY(stock->property("verrouille").toBool());
        QCOMPARE(stock->toolTip(), u"Accès restreint — Réceptionniste"_s);
        // The test waits until the item is visible before clicking it, since the drawer may still
        // be opening.
        QTRY_VERIFY(stock->isVisible());
        // Clicking a locked item changes nothing: the drawer stays open and Planning stays the
        // module.
        QTest::mouseClick(stock, Qt::LeftButton);
        QVERIFY(dashboard.isMenuOuvert());
        QCOMPARE(dashboard.moduleActif(), 1);

        QWidget *planning = dashboard.findChild<QWidget *>(u"navItem_1"_s);
        QVERIFY(planning->property("selectionne").toBool());
        QVERIFY(!planning->property("verrouille").toBool());
        QWidget *hebergements = dashboard.findChild<QWidget *>(u"navItem_2"_s);
        QVERIFY(!hebergements->property("verrouille").toBool());
        QCOMPARE(hebergements->toolTip(), QString());
        // Clicking an allowed item closes the drawer and opens that module on tab 0. The header
        // title and the item marked as chosen follow.
        QTest::mouseClick(hebergements, Qt::LeftButton);
        QVERIFY(!dashboard.isMenuOuvert());
        QCOMPARE(dashboard.moduleActif(), 2);
        QCOMPARE(dashboard.ongletDemande(), 0);
        QCOMPARE(header->titre(), u"Hébergements"_s);
        QVERIFY(dashboard.findChild<QWidget *>(u"navItem_2"_s)->property("selectionne").toBool());

        // The drawer is reopened so that Escape pressed on it can be shown to close it.
        dashboard.ouvrirMenu();
        QTest::keyClick(dashboard.findChild<QWidget *>(u"drawer"_s), Qt::Key_Escape);
        QVERIFY(!dashboard.isMenuOuvert());
    }

    // The dashboard is created with new and pushed onto a PageStack. The test itself never deletes
    // it.
    void helpSheetLeadsToTheManual()
    {
        Session session(u"admin"_s);
        PageStack pages;
        auto *dashboard = new DashboardScreen(session.auth, {});
        pages.push(dashboard);
        pages.resize(600, 800);
        pages.show();
        dashboard->ouvrirMenu();
        QWidget *aide = dashboard->findChild<QWidget *>(u"aideContactAction"_s);
        QTRY_VERIFY(aide->isVisible());
        QTest::mouseClick(aide, Qt::LeftButton);
        // The help sheet is found under the stack rather than the dashboard, and it is looked for
        // there.
        auto *sheet = pages.findChild<BottomSheet *>();
        QVERIFY(sheet);
        QWidget *carte = sheet->findChild<QWidget *>(u"manuelCard"_s);
        QTRY_VERIFY(carte->isVisible());
        // The manual card pushes the manual screen onto the stack and the sheet goes away. After
        // the manual is popped, the dashboard returns with its drawer still open.
        QTest::mouseClick(carte, Qt::LeftButton);
        QVERIFY(qobject_cast<ManuelScreen *>(pages.currentWidget()));
        QTRY_VERIFY(!pages.findChild<BottomSheet *>());
        pages.pop();
        QCOMPARE(pages.currentWidget(), dashboard);
        QVERIFY(dashboard->isMenuOuvert());
    }

    // The dark theme is applied before the dashboard is built, and cleanup() restores light. The
    // update button answers with a message bar in the success colour 0xFF27AE60, and no request
    // beyond reads reaches the server.
    void updateButtonSaysTheVersionIsCurrent()
    {
        Session session(u"admin"_s);
        AppTheme::apply(true);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(600, 800);
        dashboard.show();
        // The sidebar opens the help sheet directly, without going through the drawer.
        dashboard.findChild<AppSidebar *>()->showAideContact();
        auto *sheet = dashboard.findChild<BottomSheet *>();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"majButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!dashboard.findChild<BottomSheet *>());
        // MessageBar::current returns the bar shown over the dashboard. It is checked for null
        // before it is used.
        MessageBar *barre = MessageBar::current(&dashboard);
        QVERIFY(barre);
        QCOMPARE(barre->text(), u"Vous êtes sur la dernière version ✓"_s);
        QCOMPARE(barre->background(), QColor(0xFF27AE60));
        QCOMPARE(requestsBeyondReads(session.server), 0);
    }

    // The password entry is reached through its action in the user menu, triggered without opening
    // the menu.
    void passwordEntryOpensTheDialog()
    {
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        dashboard.findChild<UserMenu *>()->menu()->findChild<QAction *>(u"changer_mdp"_s)->trigger();
        auto *dialogue = dashboard.findChild<PasswordChangeDialog *>();
        QVERIFY(dialogue);
        QTRY_VERIFY(dialogue->isVisible());
        // Cancelling the dialog leaves the user signed in.
        dialogue->reject();
        QVERIFY(session.auth.isConnecte());
    }

    // The layout switches between 699 and 700 pixels: 699 is narrow and 700 is wide. Crossing it
    // both ways keeps the same page and tab 6.
    void crossingTheWidthKeepsThePage()
    {
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        dashboard.naviguerVers(9, 6);
        QPointer<QWidget> page = dashboard.page();
        QVERIFY(dashboard.isLarge());
        dashboard.resize(699, 800);
        dashboard.show();
        QVERIFY(!dashboard.isLarge());
        dashboard.resize(700, 800);
        dashboard.show();
        QVERIFY(dashboard.isLarge());
        // After deferred deletes run, exactly one menu bar and no header remain, so the parts of
        // the earlier layouts are gone.
        processDeletes();
        QCOMPARE(dashboard.page(), page.data());
        QCOMPARE(ecran(dashboard)->ongletCourant(), 6);
        QCOMPARE(dashboard.findChildren<AppMenuBar *>().size(), 1);
        QVERIFY(!dashboard.findChild<AppHeader *>());
    }

    // Menu indices follow the bar's order: Planning 0, Hébergements 1, Housekeeping 2,
    // Restauration 3, Autres services 4, Stock 5, Caisse 6, Statistiques 7, Paramètres 8. The pool
    // (6) and the laundry (7) share menu 4. Modules 0 and 12 belong to no menu and give -1.
    void menuBarMarksTheMenuOfTheModule_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("menu");
        QTest::newRow("pool") << 6 << 4;
        QTest::newRow("laundry") << 7 << 4;
        QTest::newRow("cash desk") << 11 << 6;
        QTest::newRow("module 0") << 0 << -1;
        QTest::newRow("module 12") << 12 << -1;
    }

    void menuBarMarksTheMenuOfTheModule()
    {
        QFETCH(int, module);
        QFETCH(int, menu);
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        dashboard.naviguerVers(module);
        QCOMPARE(dashboard.findChild<AppMenuBar *>()->menuActif(), menu);
    }

    // Whether the chip is shown depends on whether the session has a hotel, not on its name. An
    // empty name still shows the chip.
    void hotelChipFollowsTheSession_data()
    {
        QTest::addColumn<std::optional<QString>>("hotel");
        QTest::addColumn<bool>("visible");
        QTest::newRow("no hotel") << std::optional<QString>() << false;
        QTest::newRow("empty name") << std::optional<QString>(QString()) << true;
        QTest::newRow("named") << std::optional<QString>(u"Hôtel du Lac"_s) << true;
    }

    void hotelChipFollowsTheSession()
    {
        QFETCH(std::optional<QString>, hotel);
        QFETCH(bool, visible);
        Session session(u"admin"_s, u"[]"_s, hotel);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        // isVisibleTo is measured against the dashboard, so the result does not depend on how the
        // window itself is shown.
        QCOMPARE(dashboard.findChild<QWidget *>(u"hotelChip"_s)->isVisibleTo(&dashboard), visible);
    }

    // Opening menu 6 while menu 0 is open closes menu 0.
    void openingAMenuClosesTheOther()
    {
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        auto *barre = dashboard.findChild<AppMenuBar *>();
        barre->ouvrirMenu(0);
        QTRY_VERIFY(barre->menu(0)->isVisible());
        barre->ouvrirMenu(6);
        QTRY_VERIFY(barre->menu(6)->isVisible());
        QVERIFY(!barre->menu(0)->isVisible());
        // The last menu is hidden so that no popup stays open into the next test.
        barre->menu(6)->hide();
    }

    // While a drop-down is open it receives the clicks on the bar: its own label keeps it open, another
    // label opens that menu at once (left to the drop-down, the click closed it and reached no label).
    // The clicks go through the window, as the display's do, so that the open drop-down receives them.
    void clickingALabelWhileAMenuIsOpen()
    {
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(1200, 800);
        dashboard.show();
        // The window must be exposed before clicks sent to the QWindow are delivered.
        QVERIFY(QTest::qWaitForWindowExposed(&dashboard));
        auto *barre = dashboard.findChild<AppMenuBar *>();
        QWindow *fenetre = dashboard.windowHandle();
        // For the top-level dashboard, coordinates mapped to it are also window coordinates. The
        // lambda gives the centre of the label at a given menu position.
        const auto centre = [&dashboard, barre](int position) {
            QWidget *label = barre->findChild<QWidget *>(u"menuLabel_%1"_s.arg(position));
            return label->mapTo(&dashboard, label->rect().center());
        };
        QTest::mouseClick(fenetre, Qt::LeftButton, {}, centre(0));
        QTRY_VERIFY(barre->menu(0)->isVisible());

        // A close followed by a reopen would leave isVisible true, so the spy on aboutToHide
        // catches any close at all.
        QSignalSpy fermetures(barre->menu(0), &QMenu::aboutToHide);
        QTest::mouseClick(fenetre, Qt::LeftButton, {}, centre(0));
        // The short wait lets any queued close of the drop-down take effect before it is checked.
        QTest::qWait(50);
        QVERIFY(barre->menu(0)->isVisible());
        QCOMPARE(fermetures.size(), 0);

        // The press alone opens menu 3 and closes menu 0. The release that follows must not close
        // menu 3.
        QTest::mousePress(fenetre, Qt::LeftButton, {}, centre(3));
        QVERIFY(barre->menu(3)->isVisible());
        QVERIFY(!barre->menu(0)->isVisible());
        QTest::mouseRelease(fenetre, Qt::LeftButton, {}, centre(3));
        QTest::qWait(50);
        QVERIFY(barre->menu(3)->isVisible());
        barre->menu(3)->hide();
    }

    // The hotel chip has room for the whole name; the menu labels scroll sideways before it gives any up.
    void hotelChipShowsTheWholeName_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::newRow("1366") << 1366;
        QTest::newRow("1000") << 1000;
    }
    // At both widths the chip keeps the whole name.
    void hotelChipShowsTheWholeName()
    {
        QFETCH(int, largeur);
        const QString nom = u"Hôtel du Lac Kivu"_s;
        Session session(u"admin"_s, u"[]"_s, nom);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(largeur, 800);
        dashboard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dashboard));
        QWidget *chip = dashboard.findChild<QWidget *>(u"hotelChip"_s);
        // The icon and the margins take 38 pixels; the rest is the name's.
        const QFontMetrics metrics(AppTheme::font(AppTheme::TextStyle::NavigationChip));
        // elidedText returns the text unchanged when it fits, so equality means the width left for
        // the name is enough for all of it.
        QCOMPARE(metrics.elidedText(nom, Qt::ElideRight, chip->width() - 38), nom);
    }

    // A window too narrow for the nine labels lists the menus it cannot show whole behind a button, so that
    // the mouse reaches every menu; the button leaves once the labels fit.
    void hiddenMenusAreListedBehindAButton_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<bool>("bouton");
        QTest::newRow("1600") << 1600 << false;
        QTest::newRow("900") << 900 << true;
        QTest::newRow("700") << 700 << true;
    }
    // Each window first opens at 700 and is then resized. The 1600 row therefore also shows the
    // button leaving once the labels fit.
    void hiddenMenusAreListedBehindAButton()
    {
        QFETCH(int, largeur);
        QFETCH(bool, bouton);
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(700, 800);
        dashboard.show();
        dashboard.resize(largeur, 800);
        QVERIFY(QTest::qWaitForWindowExposed(&dashboard));
        auto *barre = dashboard.findChild<AppMenuBar *>();
        auto *plus = barre->findChild<QToolButton *>(u"menusMasques"_s);
        QTRY_COMPARE(plus->isVisibleTo(&dashboard), bouton);
        const QList<int> masques = barre->menusMasques();
        QCOMPARE(masques.isEmpty(), !bouton);
        if (!bouton)
            return;
        // The hidden menus are taken from the end of the bar, so the last hidden index is the last
        // menu.
        QCOMPARE(masques.last(), barre->nombreMenus() - 1);
        plus->click();
        auto *liste = barre->findChild<QMenu *>(u"menuMasques"_s);
        QTRY_VERIFY(liste->isVisible());
        QStringList titres;
        for (const QAction *action : liste->actions())
            titres.append(action->text());
        QStringList attendus;
        for (int position : masques)
            attendus.append(barre->menu(position)->title());
        // The list offers the hidden menus by title, in the bar's order.
        QCOMPARE(titres, attendus);
        liste->hide();
    }

    // A window with room for the tabs and the refresh button but not for the spacer that centres the tabs
    // gives the spacer's room to the tabs, so that every tab shows whole without scrolling; a wider one
    // keeps the tabs centred.
    void tabBandShowsEveryTab_data()
    {
        // The margin is the room added to the tab bar's preferred width: 64 pixels is tight and
        // 140 is roomy. Only the roomy row keeps the spacer that centres the tabs.
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("marge");
        QTest::addColumn<bool>("centre");
        QTest::newRow("statistics, tight") << 8 << 64 << false;
        QTest::newRow("laundry, tight") << 7 << 64 << false;
        QTest::newRow("housekeeping, tight") << 3 << 64 << false;
        QTest::newRow("statistics, roomy") << 8 << 140 << true;
    }
    // The dashboard starts narrow at 600 and is then sized around this module's tab bar.
    void tabBandShowsEveryTab()
    {
        QFETCH(int, module);
        QFETCH(int, marge);
        QFETCH(bool, centre);
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(600, 800);
        dashboard.show();
        dashboard.naviguerVers(module);
        QVERIFY(QTest::qWaitForWindowExposed(&dashboard));
        auto *barre = ecran(dashboard)->findChild<QTabBar *>(u"moduleTabBar"_s);
        dashboard.resize(barre->sizeHint().width() + marge, 800);
        // This confirms the window really took the requested width, so the row tests the intended
        // margin.
        QCOMPARE(dashboard.width(), barre->sizeHint().width() + marge);
        QTRY_COMPARE(ecran(dashboard)->findChild<QWidget *>(u"equilibreOnglets"_s)->isVisibleTo(&dashboard),
                     centre);
        // A tab counts as whole when its rectangle lies fully inside the bar's rectangle.
        const auto entiers = [barre] {
            for (int i = 0; i < barre->count(); ++i)
                if (!barre->rect().contains(barre->tabRect(i)))
                    return false;
            return true;
        };
        QTRY_VERIFY(entiers());
    }

    // Each layout has its own theme button. Its tooltip names the theme it would switch to.
    void themeButtonsCallTheSwitch_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<QString>("infobulle");
        QTest::newRow("menu bar, light") << 1200 << false << u"Mode sombre"_s;
        QTest::newRow("menu bar, dark") << 1200 << true << u"Mode clair"_s;
        QTest::newRow("header, light") << 600 << false << u"Mode sombre"_s;
        QTest::newRow("header, dark") << 600 << true << u"Mode clair"_s;
    }

    // The theme is set to the opposite before the dashboard is built and to the row's theme after
    // it is shown. The tooltip must therefore follow a theme change made while the dashboard is on
    // screen.
    void themeButtonsCallTheSwitch()
    {
        QFETCH(int, largeur);
        QFETCH(bool, sombre);
        QFETCH(QString, infobulle);
        Session session(u"admin"_s);
        int bascules = 0;
        AppTheme::apply(!sombre);
        // The second constructor argument is the callback the theme button calls. Counting its
        // calls shows that a click reaches it exactly once.
        DashboardScreen dashboard(session.auth, [&bascules] { ++bascules; });
        dashboard.resize(largeur, 800);
        dashboard.show();
        AppTheme::apply(sombre);
        auto *bouton = dashboard.findChild<QToolButton *>(u"themeButton"_s);
        QCOMPARE(bouton->toolTip(), infobulle);
        QTest::mouseClick(bouton, Qt::LeftButton);
        QCOMPARE(bascules, 1);
        // The notifications button does not call the switch and does not change the module.
        QTest::mouseClick(dashboard.findChild<QToolButton *>(u"notificationsButton"_s), Qt::LeftButton);
        QCOMPARE(bascules, 1);
        QCOMPARE(dashboard.moduleActif(), 1);
    }

    void signOutFromTheUserMenu_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::newRow("menu bar") << 1200;
        QTest::newRow("header") << 600;
    }

    // The user menu holds exactly two entries apart from separators, in both layouts.
    void signOutFromTheUserMenu()
    {
        QFETCH(int, largeur);
        Session session(u"admin"_s);
        DashboardScreen dashboard(session.auth, {});
        dashboard.resize(largeur, 800);
        dashboard.show();
        auto *menu = dashboard.findChild<UserMenu *>()->menu();
        QStringList textes;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                textes << action->text();
        QCOMPARE(textes, (QStringList{u"Changer mot de passe"_s, u"Déconnexion"_s}));
        // Signing out is checked with polling. Afterwards the session is signed out, the stored
        // token is removed, and no request beyond reads was sent.
        menu->findChild<QAction *>(u"deconnexion"_s)->trigger();
        QTRY_VERIFY(!session.auth.isConnecte());
        QVERIFY(!session.prefs.contains(u"auth_token"_s));
        QCOMPARE(requestsBeyondReads(session.server), 0);
    }

    // Pictures of the main window for a look by eye (BIVORA_SHOTS=folder).
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        Session session(u"receptionniste"_s, u"[1,2,6,11]"_s, u"Hôtel du Lac Kivu"_s);
        Screenshots::inBothThemes([&session](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            BivoraApp app(session.auth, dark);
            app.resize(1280, 800);
            app.show();
            // Moving the cursor far outside the window keeps hover highlights out of the pictures.
            QCursor::setPos(5000, 5000);
            auto *dashboard = qobject_cast<DashboardScreen *>(app.ecranRacine());
            // Caisse on its Jeux tab gives the wide view.
            dashboard->naviguerVers(11, 4);
            QTest::qWait(300);
            Screenshots::save(&app, u"nav-wide-"_s + theme);
            auto *barre = app.findChild<AppMenuBar *>();
            barre->ouvrirMenu(6);
            QTest::qWait(200);
            Screenshots::save(barre->menu(6), u"nav-menu-"_s + theme);
            barre->menu(6)->hide();
            // As a receptionist without module 10, Stock shows the restricted page.
            dashboard->naviguerVers(10);
            Screenshots::save(&app, u"nav-restricted-"_s + theme);
            dashboard->naviguerVers(2, 1);
            // Module 2 on tab 1 is shown at 600 wide for the narrow view, and then the drawer, the
            // help sheet and the manual follow.
            app.resize(600, 800);
            QTest::qWait(300);
            Screenshots::save(&app, u"nav-narrow-"_s + theme);
            dashboard->ouvrirMenu();
            QTest::qWait(400);
            Screenshots::save(&app, u"nav-drawer-"_s + theme);
            app.findChild<AppSidebar *>()->showAideContact();
            QTest::qWait(400);
            Screenshots::save(&app, u"nav-help-"_s + theme);
            QTest::mouseClick(app.findChild<QWidget *>(u"manuelCard"_s), Qt::LeftButton);
            app.resize(900, 800);
            QTest::qWait(400);
            Screenshots::save(&app, u"nav-manual-"_s + theme);
        });
    }

    // The fake login reply lets the service sign in again without a real server.
    void signingInAgainOpensAFreshWindowOnPlanning()
    {
        Session session(u"admin"_s);
        session.server.on(u"login.php"_s, FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                                                      {u"role"_s, u"admin"_s},
                                                                      {u"token"_s, u"nouveau"_s},
                                                                      {u"hotel_id"_s, 1}}));
        BivoraApp app(session.auth, false);
        app.resize(1200, 800);
        app.show();
        auto *dashboard = qobject_cast<DashboardScreen *>(app.ecranRacine());
        QVERIFY(dashboard);
        // The dashboard is moved away from its start to Caisse, tab 3, before signing out.
        dashboard->naviguerVers(11, 3);

        // Signing out takes the app back to the login screen.
        dashboard->findChild<UserMenu *>()->menu()->findChild<QAction *>(u"deconnexion"_s)->trigger();
        QTRY_COMPARE(app.ecranRacine()->objectName(), u"loginScreen"_s);

        // waitFor blocks until the sign-in coroutine finishes and returns its result object.
        QVERIFY(QCoro::waitFor(session.auth.connecter(u"awa"_s, u"secret"_s)).value(u"success"_s).toBool());
        auto *nouveau = qobject_cast<DashboardScreen *>(app.ecranRacine());
        QVERIFY(nouveau);
        // The new dashboard starts on Planning, tab 0, with key number 1, whatever the previous
        // window last showed.
        QCOMPARE(nouveau->moduleActif(), 1);
        QCOMPARE(ecran(*nouveau)->pageKey(), u"nav_1_1"_s);
        QCOMPARE(nouveau->page()->objectName(), u"planningScreen"_s);
    }
};

} // namespace DashboardScreenTests

// QTEST_MAIN builds the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(DashboardScreenTests::DashboardScreenTest)
#include "dashboard_screen_test.moc"
