// The sign-in screen against the fake server: validation, staff and owner sign-in, refusals, layouts.
#include "app/bivora_app.h"
#include "screens/auth/login_screen.h"
#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "screens/bienvenue/creer_admin_screen.h"
#include "screens/shell/dashboard_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

namespace {
// An owner's sign-in reply: owner id 7 and the hotels to choose from.
QJsonObject ownerReply(const QJsonArray &hotels)
{
    return {{u"status"_s, u"promoteur"_s},
            {u"promoteur_id"_s, 7},
            {u"nom"_s, u"Kouassi Holding"_s},
            {u"hotels"_s, hotels}};
}

QJsonObject hotel(int id, const QString &nom)
{
    return {{u"id"_s, id}, {u"nom_hotel"_s, nom}};
}

// A staff sign-in reply carrying a token, role and hotel id that the session should take on.
QJsonObject staffReply()
{
    return {{u"status"_s, u"success"_s},
            {u"role"_s, u"receptionniste"_s},
            {u"token"_s, u"t0k"_s},
            {u"hotel_id"_s, 3},
            {u"nom"_s, u"Diallo"_s}};
}

// A session on the fake server and the root view showing the sign-in screen.
struct Fixture
{
    // Members are built in declaration order. The preferences and server exist before the
    // AuthService, which exists before the app. Destruction runs in reverse.
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
    std::unique_ptr<BivoraApp> app;
    LoginScreen *screen;

    // A hotel id is stored only when given. firstAdministratorFormForTheWorkstationsHotel uses
    // that to show the first-administrator link.
    explicit Fixture(QSize size = {1100, 720}, bool dark = false, std::optional<int> hotelId = {})
    {
        prefs.set(u"server_url"_s, server.url());
        if (hotelId) {
            prefs.set(u"hotel_id"_s, *hotelId);
            prefs.set(u"hotel_nom"_s, u"Hôtel du Lac"_s);
        }
        // The session is loaded before BivoraApp is built, so the app starts from these
        // preferences.
        auth.chargerSession();
        app = std::make_unique<BivoraApp>(auth, dark);
        // With no token stored the root screen is expected to be the sign-in screen. qobject_cast
        // gives null otherwise.
        screen = qobject_cast<LoginScreen *>(app->ecranRacine());
        app->resize(size);
        app->show();
    }

    PageStack &stack() const { return app->pages(); }
    TextField *field(const char *name) const
    {
        return screen->findChild<TextField *>(QLatin1StringView(name));
    }
    BusyButton *button() const { return screen->findChild<BusyButton *>(u"loginButton"_s); }
    ErrorBox *errorBox() const { return screen->findChild<ErrorBox *>(u"loginError"_s); }

    // Sets both fields and clicks without waiting. Callers wait for the result with QTRY checks.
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
    // Declared after auth, so the screen is built on an existing AuthService. There is no fake
    // server: layout tests send nothing.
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
    // Runs after each test function, so a dark row does not leave the dark theme on for the next
    // test.
    void cleanup() { AppTheme::apply(false); }

    // The floating label of the field being typed in stands on the field's own fill (dark in the dark
    // theme): it takes the theme's accent, not the light theme's navy, which hardly shows there.
    void focusedLabelTakesTheAccent_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void focusedLabelTakesTheAccent()
    {
        QFETCH(bool, dark);
        Fixture f({1100, 720}, dark);
        QVERIFY(QTest::qWaitForWindowExposed(f.app.get()));
        f.app->activateWindow(); // without a window manager, nothing else makes the window active
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        TextField *champ = f.field("identifiant");
        champ->lineEdit()->setFocus();
        QTest::keyClicks(champ->lineEdit(), u"awa"_s);
        QTRY_VERIFY(champ->lineEdit()->hasFocus());
        // The label's upper half, above the outline: only its letters are drawn there.
        const QImage image = champ->grab().toImage();
        const QColor accent = AppTheme::current().primary;
        int enAccent = 0;
        // Counts pixels in the top rows (about 6 logical pixels, scaled by devicePixelRatio) of
        // the left half, where only the label's letters are drawn. A pixel counts when its summed
        // channel differences from the accent are under 24, for example 10 + 5 + 8 = 23.
        for (int y = 1; y < 6 * image.devicePixelRatio(); ++y)
            for (int x = 0; x < image.width() / 2; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                enAccent += std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green()) +
                                std::abs(pixel.blue() - accent.blue()) <
                            24;
            }
        QVERIFY2(enAccent > 3, qPrintable(u"%1 pixels in the accent"_s.arg(enAccent)));
    }

    void emptyFieldsAreRequiredAndNothingIsSent()
    {
        Fixture f;
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QCOMPARE(f.field("identifiant")->error(), u"Requis"_s);
        QCOMPARE(f.field("motDePasse")->error(), u"Requis"_s);
        // Gives a request time to reach the fake server, so its absence means nothing was sent.
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(f.button()->isEnabled());
    }

    void staffSignInReachesTheMainWindow()
    {
        Fixture f;
        f.server.on(u"login.php"_s, FakeReply::json(staffReply()));
        // The spy must see exactly one change, from the single successful sign-in.
        QSignalSpy changed(&f.auth, &AuthService::changed);
        // The login is trimmed, the password is sent exactly as typed.
        f.signIn(u"  awa "_s, u" pw "_s);
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(f.auth.isConnecte());
        QTRY_VERIFY(qobject_cast<DashboardScreen *>(f.app->ecranRacine()));
        QCOMPARE(f.auth.role(), u"receptionniste"_s);
        const auto sent = f.server.requestsTo(u"login.php"_s);
        QCOMPARE(sent.size(), 1);
        // The login "  awa " arrives trimmed as "awa", while the password " pw " keeps its spaces.
        QCOMPARE(sent.first().json().value(u"login").toString(), u"awa"_s);
        QCOMPARE(sent.first().json().value(u"mot_de_passe").toString(), u" pw "_s);
    }

    void refusalShowsTheServerText_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server's message") << FakeReply::error(u"Compte désactivé"_s) << u"Compte désactivé"_s;
        // Without a message in the refusal the screen falls back to its own text. A 500 with an
        // HTML body counts as an unreachable server.
        QTest::newRow("no message") << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}})
                                    << u"Identifiants incorrects"_s;
        QTest::newRow("unreadable reply") << FakeReply::html(500) << u"Impossible de joindre le serveur"_s;
    }

    void refusalShowsTheServerText()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        Fixture f;
        f.server.on(u"login.php"_s, reply);
        f.signIn(u"awa"_s, u"faux"_s);
        QTRY_COMPARE(f.errorBox()->message(), shown);
        QVERIFY(f.errorBox()->isVisible());
        QVERIFY(f.button()->isEnabled());
        QVERIFY(!f.auth.isConnecte());

        // The next attempt clears the message as soon as it starts.
        FakeReply slow = reply;
        slow.delay = 300ms;
        f.server.on(u"login.php"_s, slow);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        // Checked right after the click, before the delayed reply can arrive.
        QVERIFY(!f.errorBox()->isVisible());
        QTRY_COMPARE(f.errorBox()->message(), shown);
    }

    void deadServerGivesBackTheButton()
    {
        TimeScale fast(0.01);
        Fixture f;
        // Both sign-in endpoints get the same late reply, so whichever the screen calls stays
        // silent. The shown text is the unreachable message, not "trop tard", so the screen gives
        // up before the reply comes.
        FakeReply silent = FakeReply::error(u"trop tard"_s);
        silent.delay = 2s;
        f.server.on(u"promoteur_login.php"_s, silent);
        f.server.on(u"login.php"_s, silent);
        f.signIn(u"awa"_s, u"pw"_s);
        // While the request runs the button cannot be pressed again.
        QVERIFY(!f.button()->isEnabled());
        QVERIFY(f.button()->isBusy());
        QCOMPARE(f.button()->text(), u"Connexion…"_s);
        // A click on the busy button must send nothing. The count of one below proves it.
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_COMPARE(f.errorBox()->message(), u"Impossible de joindre le serveur"_s);
        QVERIFY(f.button()->isEnabled());
        QCOMPARE(f.button()->text(), u"Se connecter"_s);
        QCOMPARE(f.server.count(u"login.php"_s), 1);
    }

    void ownerChoosesAHotel()
    {
        Fixture f;
        // The owner sign-in lists hotels 4 and 9, and the selection endpoint answers with the
        // token and name for hotel 9.
        f.server.on(
            u"promoteur_login.php"_s,
            FakeReply::json(ownerReply({hotel(4, u"Hôtel du Lac"_s), hotel(9, u"Résidence Plateau"_s)})));
        f.server.on(u"promoteur_select_hotel.php"_s,
                    FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                                {u"token"_s, u"owner-token"_s},
                                                {u"hotel_id"_s, 9},
                                                {u"hotel_nom"_s, u"Résidence Plateau"_s},
                                                {u"nom"_s, u"Kouassi Holding"_s}}));
        f.signIn(u"kouassi"_s, u"secret"_s);

        PromoteurHotelSelectionScreen *choice = nullptr;
        // The assignment sits inside the QTRY check, so choice holds the screen once it is
        // current.
        QTRY_VERIFY((choice = qobject_cast<PromoteurHotelSelectionScreen *>(f.stack().currentWidget())));
        // An owner is not signed in until a hotel is chosen, and the enter button stays disabled
        // until a card is picked.
        QVERIFY(!f.auth.isConnecte());
        QCOMPARE(choice->findChild<QLabel *>(u"nombreHotels"_s)->text(), u"2 hôtels disponibles"_s);
        auto *enter = choice->findChild<BusyButton *>(u"accederHotel"_s);
        QVERIFY(!enter->isEnabled());
        const auto cards = choice->findChildren<QAbstractButton *>(u"hotelCard"_s);
        QCOMPARE(cards.size(), 2);
        // The second card is hotel 9, the one the selection reply describes.
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QVERIFY(enter->isEnabled());
        QTest::mouseClick(enter, Qt::LeftButton);

        QTRY_COMPARE(f.stack().count(), 1);
        QVERIFY(f.auth.isConnecte());
        QVERIFY(qobject_cast<DashboardScreen *>(f.app->ecranRacine()));
        // The selection request repeats the owner id and credentials together with the chosen
        // hotel id.
        const QJsonObject sent = f.server.requestsTo(u"promoteur_select_hotel.php"_s).first().json();
        QCOMPARE(sent.value(u"promoteur_id").toInt(), 7);
        QCOMPARE(sent.value(u"hotel_id").toInt(), 9);
        QCOMPARE(sent.value(u"login").toString(), u"kouassi"_s);
        QCOMPARE(sent.value(u"mot_de_passe").toString(), u"secret"_s);
        QCOMPARE(f.prefs.value(u"user_role"_s).toString(), u"promoteur"_s);
        QCOMPARE(f.prefs.value(u"auth_token"_s).toString(), u"owner-token"_s);
        // An owner gets permissions 0 to 11 stored with the session.
        QCOMPARE(f.prefs.value(u"permissions"_s).toString(), u"[0,1,2,3,4,5,6,7,8,9,10,11]"_s);
        QCOMPARE(f.prefs.value(u"promoteur_id"_s).toInt(), 7);
        QCOMPARE(f.prefs.value(u"hotel_id"_s).toInt(), 9);
        QCOMPARE(f.prefs.value(u"hotel_nom"_s).toString(), u"Résidence Plateau"_s);
    }

    void ownerGoingBackFindsTheFormAsLeft()
    {
        Fixture f;
        f.server.on(u"promoteur_login.php"_s, FakeReply::json(ownerReply({hotel(4, u"Hôtel du Lac"_s)})));
        f.signIn(u"kouassi"_s, u"secret"_s);
        PromoteurHotelSelectionScreen *choice = nullptr;
        QTRY_VERIFY((choice = qobject_cast<PromoteurHotelSelectionScreen *>(f.stack().currentWidget())));
        // Going back pops the choice screen. The form keeps the typed login, with the button
        // enabled and no error shown.
        QTest::mouseClick(choice->findChild<QAbstractButton *>(u"retour"_s), Qt::LeftButton);
        QTRY_COMPARE(f.stack().count(), 1);
        QCOMPARE(f.app->ecranRacine(), f.screen);
        QVERIFY(f.screen->isVisible());
        QVERIFY(f.button()->isEnabled());
        QVERIFY(!f.errorBox()->isVisible());
        QCOMPARE(f.field("identifiant")->text(), u"kouassi"_s);
        QVERIFY(!f.auth.isConnecte());
    }

    void unusableOwnerReplyIsRefused()
    {
        Fixture f;
        QJsonObject reply = ownerReply({});
        // hotels is a string instead of an array. The reply is refused with the unreachable
        // message, and no choice screen is pushed.
        reply.insert(u"hotels"_s, u"aucun"_s);
        f.server.on(u"promoteur_login.php"_s, FakeReply::json(reply));
        f.signIn(u"kouassi"_s, u"secret"_s);
        QTRY_COMPARE(f.errorBox()->message(), u"Impossible de joindre le serveur"_s);
        QCOMPARE(f.stack().count(), 1);
    }

    void resizingAcross800KeepsWhatWasTyped()
    {
        Alone f({700, 640});
        QVERIFY(!f.screen.isWide());
        QTest::keyClicks(f.field("identifiant")->lineEdit(), u"awa"_s);
        QTest::keyClicks(f.field("motDePasse")->lineEdit(), u"s3cret"_s);
        // 800 is the first wide width and 799 is narrow again. The typed text survives both
        // changes of layout.
        f.screen.resize(800, 640);
        QVERIFY(f.screen.isWide());
        QCOMPARE(f.field("identifiant")->text(), u"awa"_s);
        QCOMPARE(f.field("motDePasse")->text(), u"s3cret"_s);
        f.screen.resize(799, 640);
        QVERIFY(!f.screen.isWide());
        QCOMPARE(f.field("identifiant")->text(), u"awa"_s);
        QCOMPARE(f.field("motDePasse")->text(), u"s3cret"_s);
        // Stacked: the brand panel above the form; two columns: beside it, on 2 parts of 5.
        auto *panel = f.screen.findChild<QWidget *>(u"brandPanel"_s);
        const auto at = [&](QWidget *w) { return w->mapTo(&f.screen, QPoint(0, 0)); };
        // Narrow: the brand panel ends above the login field. At 1000 wide it sits to its left,
        // 1000 × 2 / 5 = 400 wide.
        QTRY_VERIFY(at(panel).y() + panel->height() <= at(f.field("identifiant")).y());
        f.screen.resize(1000, 640);
        QTRY_VERIFY(at(panel).x() + panel->width() <= at(f.field("identifiant")).x());
        QCOMPARE(panel->width(), 400);
    }

    void loginOfSpacesIsSentEmpty()
    {
        Fixture f;
        f.server.on(u"login.php"_s, FakeReply::error(u"Identifiants incorrects"_s));
        // A login of spaces passes the required check but is trimmed to an empty login before it
        // is sent.
        f.signIn(u"   "_s, u"pw"_s);
        QTRY_COMPARE(f.server.count(u"login.php"_s), 1);
        QCOMPARE(f.server.requestsTo(u"login.php"_s).first().json().value(u"login").toString(), QString());
    }

    void firstAdministratorFormForTheWorkstationsHotel()
    {
        {
            Fixture f;
            QVERIFY(!f.screen->findChild<QWidget *>(u"creerAdminLink"_s)->isVisible());
        }
        Fixture f({1100, 720}, false, 3);
        auto *link = f.screen->findChild<QAbstractButton *>(u"creerAdminLink"_s);
        QVERIFY(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton);
        auto *form = qobject_cast<CreerAdminScreen *>(f.stack().currentWidget());
        QVERIFY(form);
        // The form names the hotel stored for the workstation, and its back button returns to a
        // stack of one.
        QVERIFY(form->findChild<QLabel *>(u"introduction"_s)->text().contains(u"« Hôtel du Lac »"));
        QTest::mouseClick(form->findChild<QAbstractButton *>(u"retourConnexion"_s), Qt::LeftButton);
        QTRY_COMPARE(f.stack().count(), 1);
    }

    void passwordEyeShowsThePassword()
    {
        Fixture f;
        QLineEdit *password = f.field("motDePasse")->lineEdit();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::mouseClick(f.screen->findChild<QAbstractButton *>(u"afficherMotDePasse"_s), Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
    }

    // Pictures of the screen in both themes and both layouts, for a look by eye.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            // One size on each side of the 800 threshold gives a wide and a narrow shot.
            for (const QSize size : {QSize(1200, 760), QSize(640, 900)}) {
                Alone f(size);
                // Declared after f, so this server is destroyed before the screen that points at
                // it.
                FakeServer server;
                f.prefs.set(u"server_url"_s, server.url());
                f.prefs.set(u"hotel_id"_s, 1);
                f.auth.chargerSession();
                server.on(u"login.php"_s, FakeReply::error(u"Identifiants incorrects"_s));
                // arg with two strings fills %1 and %2 and leaves %3 for each state, for example
                // "login-wide-dark-empty".
                const QString name = u"login-%1-%2-%3"_s.arg(size.width() >= 800 ? u"wide" : u"narrow",
                                                             dark ? u"dark" : u"light");
                QTest::qWait(30);
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"empty")));
                f.field("identifiant")->setText(u"awa"_s);
                auto *button = f.screen.findChild<BusyButton *>(u"loginButton"_s);
                // With only the login filled, the click gives the required state. With the
                // password added, the next click is shot at once, while busy, before the refusal
                // is awaited.
                QTest::mouseClick(button, Qt::LeftButton);
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"required")));
                f.field("motDePasse")->setText(u"faux"_s);
                QTest::mouseClick(button, Qt::LeftButton);
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"busy")));
                auto *error = f.screen.findChild<ErrorBox *>(u"loginError"_s);
                QTRY_VERIFY(error->isVisible());
                QVERIFY(Screenshots::save(&f.screen, name.arg(u"refused")));
            }
        });
    }
};

QTEST_MAIN(LoginScreenTest)
#include "login_screen_test.moc"
