// The first administrator's form: validation, names put in form, the exact request and each outcome.
#include "screens/bienvenue/creer_admin_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/page_stack.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

namespace {
// Exercises the first-administrator form inside a two-page stack whose root is a blank widget,
// with AuthService pointed at a fake server. Fields are found by object name and either filled
// with setText or typed into with key clicks and focus moves. The create button triggers
// validation and then the request. Tests read the per-field errors, the single recorded request,
// the button's busy state and the MessageBar shown over the stack. A success pops the screen back
// to the root, a failure keeps it with its contents, and the outcome test checks the session is
// never signed in. TimeScale and delayed replies reach the timeout and closed-before-reply paths.
struct Fixture
{
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
    PageStack stack;
    CreerAdminScreen *screen;

    // The default is 1100 by 760. The screenshot test passes a wide and a narrow size.
    explicit Fixture(QSize size = {1100, 760})
    {
        prefs.set(u"server_url"_s, server.url());
        auth.chargerSession();
        stack.push(new QWidget);
        // The 3 given here comes back as hotel_id in the request body that sendsExactlyTheBody
        // checks byte for byte.
        screen = new CreerAdminScreen(auth, 3, u"Hôtel du Lac"_s);
        stack.push(screen);
        stack.resize(size);
        stack.show();
    }

    // Object names are nom, prenom, login, motDePasse and confirmation. They are plain ASCII
    // literals, so a Latin-1 view is enough to match them.
    TextField *field(const char *name) const
    {
        return screen->findChild<TextField *>(QLatin1StringView(name));
    }
    BusyButton *button() const { return screen->findChild<BusyButton *>(u"creerAdminButton"_s); }

    // Sets the five fields in form order, the same order validation_data lists its entries in.
    void fill(const QString &nom, const QString &prenom, const QString &login, const QString &mdp,
              const QString &confirmation)
    {
        field("nom")->setText(nom);
        field("prenom")->setText(prenom);
        field("login")->setText(login);
        field("motDePasse")->setText(mdp);
        field("confirmation")->setText(confirmation);
    }
    // Passes every check: a three-letter login and a matching six-character password.
    void fillValid() { fill(u"DIALLO"_s, u"Awa"_s, u"awa"_s, u"secret1"_s, u"secret1"_s); }
    // Collects errors in form order, so the result compares directly against the expected column.
    // An empty string means that field has no error.
    QStringList errors() const
    {
        QStringList list;
        for (const char *name : {"nom", "prenom", "login", "motDePasse", "confirmation"})
            list << field(name)->error();
        return list;
    }
};
} // namespace

class CreerAdminScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validation_data()
    {
        QTest::addColumn<QStringList>("entries"); // nom, prénom, login, mot de passe, confirmation
        QTest::addColumn<QStringList>("errors");
        const QString requis = u"Requis"_s;
        // Prénom is the one optional field, so all-empty gives "Requis" everywhere except the
        // second slot.
        QTest::newRow("all empty") << QStringList{{}, {}, {}, {}, {}}
                                   << QStringList{requis, {}, requis, requis, requis};
        // " ab " is trimmed to two characters before the length check, so it hits the
        // three-character minimum rather than passing on its spaces.
        QTest::newRow("login of two letters") << QStringList{u"A"_s, {}, u" ab "_s, u"secret"_s, u"secret"_s}
                                              << QStringList{{}, {}, u"3 caractères minimum"_s, {}, {}};
        // A login of spaces trims to empty, so it is reported as required, not as too short.
        QTest::newRow("login of spaces") << QStringList{u"A"_s, {}, u"   "_s, u"secret"_s, u"secret"_s}
                                         << QStringList{{}, {}, requis, {}, {}};
        // Five characters fail the six-character minimum. The confirmation matches, so it gets no
        // error of its own.
        QTest::newRow("password of five") << QStringList{u"A"_s, {}, u"abc"_s, u"12345"_s, u"12345"_s}
                                          << QStringList{{}, {}, {}, u"Minimum 6 caractères"_s, {}};
        // The confirmation is compared untrimmed: "123456 " differs from "123456" by its trailing
        // space alone.
        QTest::newRow("confirmation with a trailing space")
            << QStringList{u"A"_s, {}, u"abc"_s, u"123456"_s, u"123456 "_s}
            << QStringList{{}, {}, {}, {}, u"Les mots de passe ne correspondent pas"_s};
    }

    void validation()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, errors);
        Fixture f;
        f.fill(entries[0], entries[1], entries[2], entries[3], entries[4]);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QCOMPARE(f.errors(), errors);
        // Gives any request that slipped through time to reach the fake server before asserting
        // none did.
        QTest::qWait(30);
        QVERIFY(f.server.requests().isEmpty());
    }

    void namesAreNormalisedWhenLeft()
    {
        Fixture f;
        f.stack.activateWindow();
        // Focus changes only produce focus events in an active window, and the tidying runs when a
        // field is left.
        QVERIFY(QTest::qWaitForWindowActive(&f.stack));
        f.field("nom")->lineEdit()->setFocus();
        QTest::keyClicks(f.field("nom")->lineEdit(), u"  diallo  "_s);
        f.field("prenom")->lineEdit()->setFocus();
        // Leaving nom trims it and upper-cases it: "  diallo  " becomes "DIALLO".
        QCOMPARE(f.field("nom")->text(), u"DIALLO"_s);
        QTest::keyClicks(f.field("prenom")->lineEdit(), u"  awa   mARIE "_s);
        f.field("login")->lineEdit()->setFocus();
        // Prénom is trimmed, inner runs of spaces collapse to one, and each word is capitalised: "
        // awa   mARIE " becomes "Awa Marie".
        QCOMPARE(f.field("prenom")->text(), u"Awa Marie"_s);

        // A name of spaces only becomes empty, and then is required.
        f.field("nom")->setText(u"   "_s);
        // Focus has to enter and then leave the field for the tidying to run on text set directly.
        f.field("nom")->lineEdit()->setFocus();
        f.field("login")->lineEdit()->setFocus();
        QCOMPARE(f.field("nom")->text(), QString());
    }

    void sendsExactlyTheBody()
    {
        Fixture f;
        f.server.on(u"creer_admin.php"_s, FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}));
        // The login "  awa  " goes out trimmed as "awa". The password " secret" keeps its leading
        // space. The empty prénom is sent as "".
        f.fill(u"DIALLO"_s, {}, u"  awa  "_s, u" secret"_s, u" secret"_s);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_COMPARE(f.server.requests().size(), 1);
        const RecordedRequest sent = f.server.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        // The request goes to the setup path as a POST with a JSON body.
        QCOMPARE(sent.path, u"/api/setup/creer_admin.php"_s);
        QCOMPARE(sent.body, QByteArray("{\"hotel_id\":3,\"nom\":\"DIALLO\",\"prenom\":\"\",\"login\":\"awa\","
                                       "\"mot_de_passe\":\" secret\"}"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        // No Authorization header is sent, since no one is signed in yet.
        QVERIFY(sent.header("Authorization").isEmpty());
    }

    void outcome_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("success");
        QTest::newRow("created, server's message")
            << FakeReply::json(
                   QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"Administrateur créé"_s}})
            << u"Administrateur créé"_s << true;
        QTest::newRow("created, no message") << FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}})
                                             << u"Compte créé avec succès"_s << true;
        // A success body wins over an HTTP 500 status.
        QTest::newRow("created, HTTP 500") << FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}, 500)
                                           << u"Compte créé avec succès"_s << true;
        QTest::newRow("refused") << FakeReply::error(u"Un administrateur existe déjà"_s)
                                 << u"Un administrateur existe déjà"_s << false;
        QTest::newRow("refused, no message")
            << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}}) << u"Erreur inconnue"_s << false;
        // An HTML page gets a server-error message. A body that is not JSON gets its own
        // "unreadable" text.
        QTest::newRow("HTML page") << FakeReply::html(404) << u"Erreur serveur. Vérifiez Apache."_s << false;
        QTest::newRow("not JSON") << FakeReply::json(QByteArray("oops")) << u"Réponse du serveur illisible"_s
                                  << false;
    }

    void outcome()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        QFETCH(bool, success);
        Fixture f;
        f.server.on(u"creer_admin.php"_s, reply);
        f.fillValid();
        QTest::mouseClick(f.button(), Qt::LeftButton);
        // Checked straight after the click, before the reply: the button is disabled and shows its
        // busy label.
        QVERIFY(!f.button()->isEnabled());
        QCOMPARE(f.button()->text(), u"Création en cours…"_s);
        QTRY_VERIFY(MessageBar::current(&f.stack));
        MessageBar *bar = MessageBar::current(&f.stack);
        QCOMPARE(bar->text(), shown);
        // The bar's colour follows the outcome: the success colour for created accounts, the
        // failure colour otherwise.
        QCOMPARE(bar->background(), MessageBar::colorOf(success ? MessageBar::Success : MessageBar::Failure));
        if (success) {
            // A created account pops the form back to the root page.
            QTRY_COMPARE(f.stack.count(), 1);
        } else {
            // The form keeps its contents and can be sent again.
            QCOMPARE(f.stack.count(), 2);
            QCOMPARE(f.field("login")->text(), u"awa"_s);
            QVERIFY(f.button()->isEnabled());
        }
        // Creating the administrator never signs anyone in, whatever the outcome.
        QVERIFY(!f.auth.isConnecte());
    }

    void deadServer()
    {
        // With time scaled down, the screen gives up before the one-second reply arrives and
        // reports the server unreachable.
        TimeScale fast(0.01);
        Fixture f;
        FakeReply silent = FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}});
        silent.delay = 1s;
        f.server.on(u"creer_admin.php"_s, silent);
        f.fillValid();
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current(&f.stack));
        QCOMPARE(MessageBar::current(&f.stack)->text(), u"Impossible de joindre le serveur"_s);
        QVERIFY(f.button()->isEnabled());
        QCOMPARE(f.stack.count(), 2);
    }

    void eyeShowsBothPasswords()
    {
        Fixture f;
        QAbstractButton *eye = f.screen->findChild<QAbstractButton *>(u"afficherMotsDePasse"_s);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(f.field("motDePasse")->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.field("confirmation")->lineEdit()->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(f.field("motDePasse")->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(f.field("confirmation")->lineEdit()->echoMode(), QLineEdit::Password);
    }

    void closedBeforeTheReplyShowsNothing()
    {
        Fixture f;
        FakeReply slow = FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}});
        slow.delay = 200ms;
        f.server.on(u"creer_admin.php"_s, slow);
        f.fillValid();
        QTest::mouseClick(f.button(), Qt::LeftButton);
        // The screen is popped while the 200 ms reply is pending. Waiting 400 ms lets the reply
        // land, and no message may appear for the closed form.
        f.stack.pop();
        QTest::qWait(400);
        QVERIFY(!MessageBar::current(&f.stack));
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            // Widths of 800 or more are named wide, so 1200 is wide and 640 narrow.
            for (const QSize size : {QSize(1200, 800), QSize(640, 900)}) {
                Fixture f(size);
                f.server.on(u"creer_admin.php"_s, FakeReply::error(u"Un administrateur existe déjà"_s));
                // "aw" is too short and the passwords differ, so the first shot shows field errors
                // and nothing is sent.
                f.fill(u"DIALLO"_s, u"Awa"_s, u"aw"_s, u"secret1"_s, u"secret2"_s);
                QTest::mouseClick(f.button(), Qt::LeftButton);
                QTest::qWait(50);
                // Only %1 and %2 are filled here. %3 is left for the "invalid" and "refused"
                // suffixes added at each save.
                const QString name = u"admin-%1-%2-%3"_s.arg(size.width() >= 800 ? u"wide" : u"narrow",
                                                             dark ? u"dark" : u"light");
                QVERIFY(Screenshots::save(&f.stack, name.arg(u"invalid")));
                f.fillValid();
                // The second press passes validation and reaches the refusing reply, giving the
                // refused-message shot.
                QTest::mouseClick(f.button(), Qt::LeftButton);
                QTRY_VERIFY(MessageBar::current(&f.stack));
                QVERIFY(Screenshots::save(&f.stack, name.arg(u"refused")));
            }
        });
    }
};

QTEST_MAIN(CreerAdminScreenTest)
#include "creer_admin_screen_test.moc"
