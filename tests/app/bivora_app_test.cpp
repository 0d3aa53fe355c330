// Start-up and the root view: the first screen follows the saved session and theme, and the root view
// follows every later change of the session.
#include "app/bivora_app.h"
#include "widgets/app_theme.h"
#include "widgets/page_stack.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The store of a workstation whose last user left the session open.
void saveSession(TempPreferences &prefs)
{
    prefs.set(u"auth_token"_s, u"saved"_s);
    prefs.set(u"user_role"_s, u"admin"_s);
}

QString shown(const BivoraApp &app)
{
    return app.ecranRacine() ? app.ecranRacine()->objectName() : QString();
}

// Runs start-up as main does, once the workstation options are saved.
struct Startup
{
    AuthService auth;
    std::unique_ptr<BivoraApp> app;

    Startup()
    {
        auth.chargerSession();
        app = std::make_unique<BivoraApp>(auth, BivoraApp::themeSombreEnregistre());
        app->resize(1024, 700);
        app->show();
    }
};
} // namespace

class BivoraAppTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyStoreShowsSignIn()
    {
        TempPreferences prefs;
        Startup startup;
        QCOMPARE(startup.app->windowTitle(), u"BIVORA"_s);
        QCOMPARE(shown(*startup.app), u"loginScreen"_s);
        QVERIFY(startup.app->ecranRacine()->isVisible());
        QVERIFY(!startup.app->isDark());
    }

    // The saved session is taken as it is: no sign-in is sent again, and whatever the main window asks of
    // the server goes with the saved token.
    void savedSessionShowsMainWindowWithoutSignIn()
    {
        TempPreferences prefs;
        FakeServer server;
        prefs.set(u"server_url"_s, server.url());
        saveSession(prefs);
        Startup startup;
        QVERIFY(QTest::qWaitForWindowExposed(startup.app.get()));
        QCOMPARE(shown(*startup.app), u"dashboardScreen"_s);
        QTest::qWait(50);
        for (const RecordedRequest &request : server.requests()) {
            QVERIFY2(!request.script.contains(u"login"_s) && !request.script.contains(u"select_hotel"_s),
                     qPrintable(request.script));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer saved"));
        }
    }

    void savedDarkThemeGivesDarkFirstFrame()
    {
        TempPreferences prefs;
        prefs.set(u"theme_mode"_s, true);
        // The main window: the sign-in page is white in both themes.
        saveSession(prefs);
        Startup startup;
        QVERIFY(startup.app->isDark());
        QVERIFY(AppTheme::current().darkMode);
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppTheme::dark().background);
        QCOMPARE(startup.app->palette().color(QPalette::Window), AppTheme::dark().background);
        QCOMPARE(startup.app->ecranRacine()->palette().color(QPalette::WindowText), AppTheme::dark().text);
    }

    void toggleThemeSavesAtOnce()
    {
        TempPreferences prefs;
        prefs.set(u"theme_mode"_s, true);
        saveSession(prefs);
        Startup startup;
        startup.app->toggleTheme();
        QVERIFY(!startup.app->isDark());
        QCOMPARE(prefs.value(u"theme_mode"_s).toBool(), false);
        QVERIFY(prefs.contains(u"theme_mode"_s));
        QCOMPARE(QApplication::palette().color(QPalette::Window), AppTheme::light().background);
        QVERIFY(!BivoraApp::themeSombreEnregistre()); // the next start is light
        // The theme is the workstation's: it outlives a sign-out.
        startup.auth.deconnecter();
        QVERIFY(!startup.app->isDark());
    }

    // Signing out shows the sign-in screen at once, and pages pushed above go; signing in again
    // opens a fresh main window.
    void followsTheSession()
    {
        TempPreferences prefs;
        FakeServer server;
        prefs.set(u"server_url"_s, server.url());
        saveSession(prefs);
        server.on(u"login.php"_s, FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                                              {u"role"_s, u"admin"_s},
                                                              {u"token"_s, u"t0k"_s},
                                                              {u"hotel_id"_s, 1}}));
        Startup startup;
        QPointer<QWidget> firstDashboard = startup.app->ecranRacine();
        auto *page = new QWidget;
        startup.app->pages().push(page);
        QPointer<QWidget> pushed = page;

        startup.auth.deconnecter();
        QCOMPARE(shown(*startup.app), u"loginScreen"_s);
        QCOMPARE(startup.app->pages().count(), 1);
        QVERIFY(!firstDashboard->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(firstDashboard.isNull());
        QVERIFY(pushed.isNull());

        const QVariantMap result = QCoro::waitFor(startup.auth.connecter(u"awa"_s, u"pw"_s));
        QCOMPARE(result.value(u"success"_s), true);
        QCOMPARE(shown(*startup.app), u"dashboardScreen"_s);
        QVERIFY(startup.app->ecranRacine()->isVisible());
    }

    void frenchEverywhere()
    {
        TempPreferences prefs;
        Startup startup;
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().territory(), QLocale::France);
        // Qt's own dialogs and pickers speak French too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Annuler"_s);
    }
};

QTEST_MAIN(BivoraAppTest)
#include "bivora_app_test.moc"
