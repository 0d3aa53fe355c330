// Every control of every screen can be named by a screen reader: a field by its label, an icon button by
// its action, in French.
#include "app/bivora_app.h"
#include "screens/aide/manuel_screen.h"
#include "screens/auth/login_screen.h"
#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "screens/bienvenue/creer_admin_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/dashboard_screen.h"
#include "screens/shell/modules.h"
#include "screens/shell/password_change_dialog.h"
#include "services/auth_service.h"
#include "support/accessibility.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"
#include "widgets/bottom_sheet.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A signed-in session (or none) on the fake server.
struct Session
{
    // The role defaults to admin. An empty role stores no token and no role, so the session stays
    // signed out, which is what the sign-in screen rows want.
    explicit Session(const QString &role = u"admin"_s)
    {
        prefs.set(u"server_url"_s, server.url());
        prefs.set(u"hotel_id"_s, 1);
        prefs.set(u"hotel_nom"_s, u"Hôtel du Lac"_s);
        if (!role.isEmpty()) {
            prefs.set(u"auth_token"_s, u"jeton"_s);
            prefs.set(u"user_role"_s, role);
        }
        // chargerSession runs after every preference is set, so the AuthService sees the hotel,
        // server address and any token.
        auth.chargerSession();
    }

    // Members are built in order: the preferences and fake server exist before the AuthService
    // that reads them.
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
};

// Builds a screen in the session, shows it at its size and returns the widget to walk (owned by the
// caller; the screen may be shown inside it).
using Ecran = std::function<QWidget *(Session &)>;

// Builds the main window at the given width and 800 high, shown, on the given module number. The
// caller owns it.
QWidget *dashboard(Session &session, int largeur, int module)
{
    auto *ecran = new DashboardScreen(session.auth, {});
    ecran->resize(largeur, 800);
    ecran->show();
    ecran->naviguerVers(module);
    return ecran;
}

} // namespace

// Registers the factory type so it can be a QTest data column.
Q_DECLARE_METATYPE(Ecran)

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<Ecran>("ecran");
        // Returns one factory per window size. The size is captured by value because the factory
        // runs later, in the test function.
        const auto connexion = [](QSize taille) {
            return [taille](Session &session) -> QWidget * {
                auto *ecran = new LoginScreen(session.auth);
                ecran->resize(taille);
                return ecran;
            };
        };
        QTest::newRow("sign-in, wide") << QString() << Ecran(connexion({1100, 720}));
        QTest::newRow("sign-in, narrow") << QString() << Ecran(connexion({640, 900}));
        QTest::newRow("owner's hotel choice") << QString() << Ecran([](Session &session) -> QWidget * {
            return new PromoteurHotelSelectionScreen(
                session.auth, 7, u"Kouassi Holding"_s,
                {QJsonObject{{u"id"_s, 1}, {u"nom_hotel"_s, u"Hôtel du Lac"_s}},
                 QJsonObject{{u"id"_s, 2}, {u"nom_hotel"_s, u"Hôtel de la Plage"_s}}},
                u"kouassi"_s, u"secret"_s);
        });
        QTest::newRow("first administrator") << QString() << Ecran([](Session &session) -> QWidget * {
            return new CreerAdminScreen(session.auth, 1, u"Hôtel du Lac"_s);
        });
        // One row per module listed by Modules::table(), each at 1200 wide.
        for (const ModuleInfo &info : Modules::table())
            QTest::addRow("main window, menu bar, module %d", info.numero())
                << u"admin"_s << Ecran([module = info.numero()](Session &session) {
                       return dashboard(session, 1200, module);
                   });
        // At 600 wide the window shows its compact header, and ouvrirMenu opens the drawer so its
        // controls are in the tree being walked.
        QTest::newRow("main window, header and drawer") << u"admin"_s << Ecran([](Session &session) {
            auto *ecran = static_cast<DashboardScreen *>(dashboard(session, 600, 1));
            ecran->ouvrirMenu();
            return ecran;
        });
        // A receptionist opening the stock module gets the restricted page, whose controls must be
        // named as well.
        QTest::newRow("restricted page")
            << u"receptionniste"_s
            << Ecran([](Session &session) { return dashboard(session, 1200, int(Module::Stock)); });
        QTest::newRow("help sheet") << u"admin"_s << Ecran([](Session &session) {
            auto *ecran = dashboard(session, 600, 1);
            ecran->findChild<AppSidebar *>()->showAideContact();
            return ecran;
        });
        QTest::newRow("user manual") << u"admin"_s
                                     << Ecran([](Session &) -> QWidget * { return new ManuelScreen; });
        QTest::newRow("password change")
            << u"admin"_s
            << Ecran([](Session &session) -> QWidget * { return new PasswordChangeDialog(session.auth); });
    }

    void everyControlHasAName()
    {
        QFETCH(QString, role);
        QFETCH(Ecran, ecran);
        Session session(role);
        // The Session is declared first, so the root widget is destroyed before the session and
        // AuthService it was built on.
        std::unique_ptr<QWidget> racine(ecran(session));
        racine->show();
        QVERIFY(QTest::qWaitForWindowExposed(racine.get()));
        QTest::qWait(300); // drawers and sheets slide in
        // Walks every control under the root. The failure message lists the unnamed ones.
        const QStringList sansNom = controlsWithoutName(racine.get());
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
