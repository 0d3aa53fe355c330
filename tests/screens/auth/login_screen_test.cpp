// The sign-in screen against the fake server: validation, staff and owner sign-in, refusals, layouts.
#include "app/bivora_app.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"
#include "screens/auth/login_screen.h"
#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "screens/bienvenue/creer_admin_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
QJsonObject ownerReply(const QJsonArray &hotels)
{
    return {{QStringLiteral("status"), QStringLiteral("promoteur")},
            {QStringLiteral("promoteur_id"), 7},
            {QStringLiteral("nom"), QStringLiteral("Kouassi Holding")},
            {QStringLiteral("hotels"), hotels}};
}

QJsonObject hotel(int id, const QString &nom)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("nom_hotel"), nom}};
}

QJsonObject staffReply()
{
    return {{QStringLiteral("status"), QStringLiteral("success")},
            {QStringLiteral("role"), QStringLiteral("receptionniste")},
            {QStringLiteral("token"), QStringLiteral("t0k")},
            {QStringLiteral("hotel_id"), 3},
            {QStringLiteral("nom"), QStringLiteral("Diallo")}};
}

// A session on the fake server and the root view showing the sign-in screen.
struct Fixture
{
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
    std::unique_ptr<BivoraApp> app;
    LoginScreen *screen;

    explicit Fixture(QSize size = {1100, 720}, bool dark = false, std::optional<int> hotelId = {})
    {
        prefs.set(QStringLiteral("server_url"), server.url());
        if (hotelId) {
            prefs.set(QStringLiteral("hotel_id"), *hotelId);
            prefs.set(QStringLiteral("hotel_nom"), QStringLiteral("Hôtel du Lac"));
        }
        auth.chargerSession();
        app = std::make_unique<BivoraApp>(auth, dark);
        screen = qobject_cast<LoginScreen *>(app->ecranRacine());
        app->resize(size);
        app->show();
    }

    PageStack &stack() const { return app->pages(); }
    TextField *field(const char *name) const
    {
        return screen->findChild<TextField *>(QLatin1StringView(name));
    }
    BusyButton *button() const { return screen->findChild<BusyButton *>(QStringLiteral("loginButton")); }
    ErrorBox *errorBox() const { return screen->findChild<ErrorBox *>(QStringLiteral("loginError")); }

    void signIn(const QString &login, const QString &password)
    {
        field("identifiant")->setText(login);
        field("motDePasse")->setText(password);
        QTest::mouseClick(button(), Qt::LeftButton);
    }
};

// The sign-in screen alone in a window of any width.
struct Alone
{
    TempPreferences prefs;
    AuthService auth;
    LoginScreen screen{auth};

    explicit Alone(QSize size)
    {
        screen.resize(size);
        screen.show();
    }
    TextField *field(const char *name) const
    {
        return screen.findChild<TextField *>(QLatin1StringView(name));
    }
};
} // namespace

class LoginScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyFieldsAreRequiredAndNothingIsSent()
    {
        Fixture f;
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QCOMPARE(f.field("identifiant")->error(), QStringLiteral("Requis"));
        QCOMPARE(f.field("motDePasse")->error(), QStringLiteral("Requis"));
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(f.button()->isEnabled());
    }

    void staffSignInReachesTheMainWindow()
    {
        Fixture f;
        f.server.on(QStringLiteral("login.php"), FakeReply::json(staffReply()));
        QSignalSpy changed(&f.auth, &AuthService::changed);
        // The login is trimmed, the password is sent exactly as typed.
        f.signIn(QStringLiteral("  awa "), QStringLiteral(" pw "));
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(f.auth.isConnecte());
        QTRY_VERIFY(qobject_cast<DashboardScreen *>(f.app->ecranRacine()));
        QCOMPARE(f.auth.role(), QStringLiteral("receptionniste"));
        const auto sent = f.server.requestsTo(QStringLiteral("login.php"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value(u"login").toString(), QStringLiteral("awa"));
        QCOMPARE(sent.first().json().value(u"mot_de_passe").toString(), QStringLiteral(" pw "));
    }

    void refusalShowsTheServerText_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server's message")
            << FakeReply::error(QStringLiteral("Compte désactivé")) << QStringLiteral("Compte désactivé");
        QTest::newRow("no message") << FakeReply::json(
                                           QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}})
                                    << QStringLiteral("Identifiants incorrects");
        QTest::newRow("unreadable reply")
            << FakeReply::html(500) << QStringLiteral("Impossible de joindre le serveur");
    }

    void refusalShowsTheServerText()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        Fixture f;
        f.server.on(QStringLiteral("login.php"), reply);
        f.signIn(QStringLiteral("awa"), QStringLiteral("faux"));
        QTRY_COMPARE(f.errorBox()->message(), shown);
        QVERIFY(f.errorBox()->isVisible());
        QVERIFY(f.button()->isEnabled());
        QVERIFY(!f.auth.isConnecte());

        // The next attempt clears the message as soon as it starts.
        FakeReply slow = reply;
        slow.delay = 300ms;
        f.server.on(QStringLiteral("login.php"), slow);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QVERIFY(!f.errorBox()->isVisible());
        QTRY_COMPARE(f.errorBox()->message(), shown);
    }

    void deadServerGivesBackTheButton()
    {
        TimeScale fast(0.01);
        Fixture f;
        FakeReply silent = FakeReply::error(QStringLiteral("trop tard"));
        silent.delay = 2s;
        f.server.on(QStringLiteral("promoteur_login.php"), silent);
        f.server.on(QStringLiteral("login.php"), silent);
        f.signIn(QStringLiteral("awa"), QStringLiteral("pw"));
        // While the request runs the button cannot be pressed again.
        QVERIFY(!f.button()->isEnabled());
        QVERIFY(f.button()->isBusy());
        QCOMPARE(f.button()->text(), QStringLiteral("Connexion…"));
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_COMPARE(f.errorBox()->message(), QStringLiteral("Impossible de joindre le serveur"));
        QVERIFY(f.button()->isEnabled());
        QCOMPARE(f.button()->text(), QStringLiteral("Se connecter"));
        QCOMPARE(f.server.count(QStringLiteral("login.php")), 1);
    }

    void ownerChoosesAHotel()
    {
        Fixture f;
        f.server.on(QStringLiteral("promoteur_login.php"),
                    FakeReply::json(ownerReply({hotel(4, QStringLiteral("Hôtel du Lac")),
                                                hotel(9, QStringLiteral("Résidence Plateau"))})));
        f.server.on(
            QStringLiteral("promoteur_select_hotel.php"),
            FakeReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                        {QStringLiteral("token"), QStringLiteral("owner-token")},
                                        {QStringLiteral("hotel_id"), 9},
                                        {QStringLiteral("hotel_nom"), QStringLiteral("Résidence Plateau")},
                                        {QStringLiteral("nom"), QStringLiteral("Kouassi Holding")}}));
        f.signIn(QStringLiteral("kouassi"), QStringLiteral("secret"));

        PromoteurHotelSelectionScreen *choice = nullptr;
        QTRY_VERIFY((choice = qobject_cast<PromoteurHotelSelectionScreen *>(f.stack().currentWidget())));
        QVERIFY(!f.auth.isConnecte());
        QCOMPARE(choice->findChild<QLabel *>(QStringLiteral("nombreHotels"))->text(),
                 QStringLiteral("2 hôtels disponibles"));
        auto *enter = choice->findChild<BusyButton *>(QStringLiteral("accederHotel"));
        QVERIFY(!enter->isEnabled());
        const auto cards = choice->findChildren<QAbstractButton *>(QStringLiteral("hotelCard"));
        QCOMPARE(cards.size(), 2);
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QVERIFY(enter->isEnabled());
        QTest::mouseClick(enter, Qt::LeftButton);

        QTRY_COMPARE(f.stack().count(), 1);
        QVERIFY(f.auth.isConnecte());
        QVERIFY(qobject_cast<DashboardScreen *>(f.app->ecranRacine()));
        const QJsonObject sent =
            f.server.requestsTo(QStringLiteral("promoteur_select_hotel.php")).first().json();
        QCOMPARE(sent.value(u"promoteur_id").toInt(), 7);
        QCOMPARE(sent.value(u"hotel_id").toInt(), 9);
        QCOMPARE(sent.value(u"login").toString(), QStringLiteral("kouassi"));
        QCOMPARE(sent.value(u"mot_de_passe").toString(), QStringLiteral("secret"));
        QCOMPARE(f.prefs.value(QStringLiteral("user_role")).toString(), QStringLiteral("promoteur"));
        QCOMPARE(f.prefs.value(QStringLiteral("auth_token")).toString(), QStringLiteral("owner-token"));
        QCOMPARE(f.prefs.value(QStringLiteral("permissions")).toString(),
                 QStringLiteral("[0,1,2,3,4,5,6,7,8,9,10,11]"));
        QCOMPARE(f.prefs.value(QStringLiteral("promoteur_id")).toInt(), 7);
        QCOMPARE(f.prefs.value(QStringLiteral("hotel_id")).toInt(), 9);
        QCOMPARE(f.prefs.value(QStringLiteral("hotel_nom")).toString(), QStringLiteral("Résidence Plateau"));
    }

    void ownerGoingBackFindsTheFormAsLeft()
    {
        Fixture f;
        f.server.on(QStringLiteral("promoteur_login.php"),
                    FakeReply::json(ownerReply({hotel(4, QStringLiteral("Hôtel du Lac"))})));
        f.signIn(QStringLiteral("kouassi"), QStringLiteral("secret"));
        PromoteurHotelSelectionScreen *choice = nullptr;
        QTRY_VERIFY((choice = qobject_cast<PromoteurHotelSelectionScreen *>(f.stack().currentWidget())));
        QTest::mouseClick(choice->findChild<QAbstractButton *>(QStringLiteral("retour")), Qt::LeftButton);
        QTRY_COMPARE(f.stack().count(), 1);
        QCOMPARE(f.app->ecranRacine(), f.screen);
        QVERIFY(f.screen->isVisible());
        QVERIFY(f.button()->isEnabled());
        QVERIFY(!f.errorBox()->isVisible());
        QCOMPARE(f.field("identifiant")->text(), QStringLiteral("kouassi"));
        QVERIFY(!f.auth.isConnecte());
    }

    void unusableOwnerReplyIsRefused()
    {
        Fixture f;
        QJsonObject reply = ownerReply({});
        reply.insert(QStringLiteral("hotels"), QStringLiteral("aucun"));
        f.server.on(QStringLiteral("promoteur_login.php"), FakeReply::json(reply));
        f.signIn(QStringLiteral("kouassi"), QStringLiteral("secret"));
        QTRY_COMPARE(f.errorBox()->message(), QStringLiteral("Impossible de joindre le serveur"));
        QCOMPARE(f.stack().count(), 1);
    }

    void resizingAcross800KeepsWhatWasTyped()
    {
        Alone f({700, 640});
        QVERIFY(!f.screen.isWide());
        QTest::keyClicks(f.field("identifiant")->lineEdit(), QStringLiteral("awa"));
        QTest::keyClicks(f.field("motDePasse")->lineEdit(), QStringLiteral("s3cret"));
        f.screen.resize(800, 640);
        QVERIFY(f.screen.isWide());
        QCOMPARE(f.field("identifiant")->text(), QStringLiteral("awa"));
        QCOMPARE(f.field("motDePasse")->text(), QStringLiteral("s3cret"));
        f.screen.resize(799, 640);
        QVERIFY(!f.screen.isWide());
        QCOMPARE(f.field("identifiant")->text(), QStringLiteral("awa"));
        QCOMPARE(f.field("motDePasse")->text(), QStringLiteral("s3cret"));
        // Stacked: the brand panel above the form; two columns: beside it, on 2 parts of 5.
        auto *panel = f.screen.findChild<QWidget *>(QStringLiteral("brandPanel"));
        const auto at = [&](QWidget *w) { return w->mapTo(&f.screen, QPoint(0, 0)); };
        QTRY_VERIFY(at(panel).y() + panel->height() <= at(f.field("identifiant")).y());
        f.screen.resize(1000, 640);
        QTRY_VERIFY(at(panel).x() + panel->width() <= at(f.field("identifiant")).x());
        QCOMPARE(panel->width(), 400);
    }

    void loginOfSpacesIsSentEmpty()
    {
        Fixture f;
        f.server.on(QStringLiteral("login.php"), FakeReply::error(QStringLiteral("Identifiants incorrects")));
        f.signIn(QStringLiteral("   "), QStringLiteral("pw"));
        QTRY_COMPARE(f.server.count(QStringLiteral("login.php")), 1);
        QCOMPARE(f.server.requestsTo(QStringLiteral("login.php")).first().json().value(u"login").toString(),
                 QString());
    }

    void firstAdministratorFormForTheWorkstationsHotel()
    {
        {
            Fixture f;
            QVERIFY(!f.screen->findChild<QWidget *>(QStringLiteral("creerAdminLink"))->isVisible());
        }
        Fixture f({1100, 720}, false, 3);
        auto *link = f.screen->findChild<QAbstractButton *>(QStringLiteral("creerAdminLink"));
        QVERIFY(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton);
        auto *form = qobject_cast<CreerAdminScreen *>(f.stack().currentWidget());
        QVERIFY(form);
        QVERIFY(
            form->findChild<QLabel *>(QStringLiteral("introduction"))->text().contains(u"« Hôtel du Lac »"));
        QTest::mouseClick(form->findChild<QAbstractButton *>(QStringLiteral("retourConnexion")),
                          Qt::LeftButton);
        QTRY_COMPARE(f.stack().count(), 1);
    }

    void passwordEyeShowsThePassword()
    {
        Fixture f;
        QLineEdit *password = f.field("motDePasse")->lineEdit();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(f.screen->findChild<QAbstractButton *>(QStringLiteral("afficherMotDePasse")),
                          Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
    }

    // Pictures of the screen in both themes and both layouts, for a look by eye.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            for (const QSize size : {QSize(1200, 760), QSize(640, 900)}) {
                Alone f(size);
                FakeServer server;
                f.prefs.set(QStringLiteral("server_url"), server.url());
                f.prefs.set(QStringLiteral("hotel_id"), 1);
                f.auth.chargerSession();
                server.on(QStringLiteral("login.php"),
                          FakeReply::error(QStringLiteral("Identifiants incorrects")));
                const QString name =
                    QStringLiteral("login-%1-%2-%3")
                        .arg(size.width() >= 800 ? u"wide" : u"narrow", dark ? u"dark" : u"light");
                QTest::qWait(30);
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"empty")));
                f.field("identifiant")->setText(QStringLiteral("awa"));
                auto *button = f.screen.findChild<BusyButton *>(QStringLiteral("loginButton"));
                QTest::mouseClick(button, Qt::LeftButton);
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"required")));
                f.field("motDePasse")->setText(QStringLiteral("faux"));
                QTest::mouseClick(button, Qt::LeftButton);
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"busy")));
                auto *error = f.screen.findChild<ErrorBox *>(QStringLiteral("loginError"));
                QTRY_VERIFY(error->isVisible());
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"refused")));
            }
        });
    }
};

QTEST_MAIN(LoginScreenTest)
#include "login_screen_test.moc"
