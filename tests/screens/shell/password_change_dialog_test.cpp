// The password change dialog: its rules, the script by account, the outcome in the opener's message bar.
#include "screens/shell/password_change_dialog.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

namespace {
// A signed-in session (staff, or owner) and a main window that opens the dialog.
struct Fixture
{
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
    QWidget window;
    // Held in a QPointer so that tests can poll for it turning null once the dialog is destroyed,
    // which is how they detect that it closed.
    QPointer<PasswordChangeDialog> dialog;

    // The order matters: the preferences are written first, the session is loaded from them, and
    // only then is the dialog opened on that session. Owners get role "promoteur" with id 7, which
    // later appears in the owner's request body; staff get role "caissier" with no id.
    explicit Fixture(bool owner = false)
    {
        prefs.set(u"server_url"_s, server.url());
        // The token reaches the request as the header "Bearer t0k", which scriptByAccount checks.
        prefs.set(u"auth_token"_s, u"t0k"_s);
        prefs.set(u"user_role"_s, owner ? u"promoteur"_s : u"caissier"_s);
        if (owner)
            prefs.set(u"promoteur_id"_s, 7);
        auth.chargerSession();
        window.resize(1000, 700);
        // The window is shown so that the dialog has a visible opener; MessageBar::current looks
        // up the outcome bar on this window.
        window.show();
        dialog = PasswordChangeDialog::showDialogChangerMdp(&window, auth);
    }

    TextField *field(const char *name) const
    {
        // findChild returns null when no child has this name, and callers dereference the result
        // without checking.
        return dialog->findChild<TextField *>(QLatin1StringView(name));
    }
    BusyButton *modifier() const { return dialog->findChild<BusyButton *>(u"modifier"_s); }
    void fill(const QString &ancien, const QString &nouveau, const QString &confirmation)
    {
        field("ancien")->setText(ancien);
        field("nouveau")->setText(nouveau);
        field("confirmation")->setText(confirmation);
    }
    QStringList errors() const
    {
        // The errors are listed in field order (old, new, confirmation), matching each data row's
        // expected list; an empty string means that field shows no error.
        return {field("ancien")->error(), field("nouveau")->error(), field("confirmation")->error()};
    }
};
} // namespace

class PasswordChangeDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the old, new and confirmation entries. The old password only has to be
    // non-empty ("a" passes). The new one needs at least 6 characters, so "12345" fails. The
    // confirmation must match exactly: a different case or a trailing space counts as a mismatch.
    void rules_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("errors");
        const QString requis = u"Requis"_s;
        QTest::newRow("all empty") << QStringList{{}, {}, {}} << QStringList{requis, requis, requis};
        QTest::newRow("five characters")
            << QStringList{u"a"_s, u"12345"_s, u"12345"_s} << QStringList{{}, u"Minimum 6 caractères"_s, {}};
        QTest::newRow("case differs") << QStringList{u"a"_s, u"Secret"_s, u"secret"_s}
                                      << QStringList{{}, {}, u"Les mots de passe ne correspondent pas"_s};
        QTest::newRow("trailing space") << QStringList{u"a"_s, u"secret"_s, u"secret "_s}
                                        << QStringList{{}, {}, u"Les mots de passe ne correspondent pas"_s};
    }

    void rules()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, errors);
        Fixture f;
        f.fill(entries[0], entries[1], entries[2]);
        // An invalid form must keep the dialog open and show the errors without sending anything.
        QTest::mouseClick(f.modifier(), Qt::LeftButton);
        QCOMPARE(f.errors(), errors);
        QVERIFY(f.dialog->isVisible());
        // The 30 ms wait gives a wrongly sent request time to reach the fake server before the
        // test asserts that none arrived.
        QTest::qWait(30);
        QVERIFY(f.server.requests().isEmpty());
    }

    // Each role posts to its own script with different JSON keys, and only the owner's body
    // carries promoteur_id.
    void scriptByAccount_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("staff")
            << false << u"changer_mot_de_passe.php"_s
            << QByteArray("{\"ancien_mot_de_passe\":\"vieux\",\"nouveau_mot_de_passe\":\"secret1\"}");
        QTest::newRow("owner")
            << true << u"changer_mdp_promoteur.php"_s
            << QByteArray("{\"promoteur_id\":7,\"ancien_mdp\":\"vieux\",\"nouveau_mdp\":\"secret1\"}");
    }

    void scriptByAccount()
    {
        QFETCH(bool, owner);
        QFETCH(QString, script);
        QFETCH(QByteArray, body);
        Fixture f(owner);
        // The reply is registered before the click so that the first request finds it.
        f.server.on(script, FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}));
        f.fill(u"vieux"_s, u"secret1"_s, u"secret1"_s);
        QTest::mouseClick(f.modifier(), Qt::LeftButton);
        // These checks run right after the click, before any reply, and assert that both Modify
        // and Cancel are disabled while the request is pending.
        QVERIFY(!f.modifier()->isEnabled());
        QVERIFY(!f.dialog->findChild<QAbstractButton *>(u"annuler"_s)->isEnabled());
        // QTRY_VERIFY polls the event loop until the reply has been handled and the bar exists.
        QTRY_VERIFY(MessageBar::current(&f.window));
        QCOMPARE(f.server.requests().size(), 1);
        QCOMPARE(f.server.requests().first().script, script);
        QCOMPARE(f.server.requests().first().body, body);
        QCOMPARE(f.server.requests().first().header("Authorization"), QByteArray("Bearer t0k"));
        QCOMPARE(MessageBar::current(&f.window)->text(), u"Mot de passe modifié"_s);
        QCOMPARE(MessageBar::current(&f.window)->background(), MessageBar::colorOf(MessageBar::Success));
        QTRY_VERIFY(!f.dialog);
        // Changing the password leaves the session signed in.
        QVERIFY(f.auth.isConnecte());
    }

    // The server's own message replaces the default success text. A refusal without a message
    // falls back to "Erreur inconnue", and an HTML 500 reply is reported as an unreachable server.
    void outcome_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("success");
        QTest::newRow("success with the server's message")
            << FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"C'est fait"_s}})
            << u"C'est fait"_s << true;
        QTest::newRow("refused") << FakeReply::error(u"Ancien mot de passe incorrect"_s)
                                 << u"Ancien mot de passe incorrect"_s << false;
        QTest::newRow("refused without message")
            << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}}) << u"Erreur inconnue"_s << false;
        QTest::newRow("unreachable") << FakeReply::html(500) << u"Impossible de joindre le serveur"_s
                                     << false;
    }

    void outcome()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        QFETCH(bool, success);
        Fixture f;
        f.server.on(u"changer_mot_de_passe.php"_s, reply);
        f.fill(u"vieux"_s, u"secret1"_s, u"secret1"_s);
        QTest::mouseClick(f.modifier(), Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current(&f.window));
        QCOMPARE(MessageBar::current(&f.window)->text(), shown);
        QCOMPARE(MessageBar::current(&f.window)->background(),
                 MessageBar::colorOf(success ? MessageBar::Success : MessageBar::Failure));
        // Closed whatever the outcome.
        QTRY_VERIFY(!f.dialog);
    }

    // Exactly two "afficher" buttons exist. Clicking the second one reveals both new-password
    // fields while the old one stays masked. Clicking the first one afterwards puts both new
    // fields back to Password.
    void eyeShowsTheNewPasswordsOnly()
    {
        Fixture f;
        const auto eyes = f.dialog->findChildren<QAbstractButton *>(u"afficher"_s);
        QCOMPARE(eyes.size(), 2);
        QTest::mouseClick(eyes.at(1), Qt::LeftButton);
        QCOMPARE(f.field("nouveau")->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.field("confirmation")->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.field("ancien")->lineEdit()->echoMode(), QLineEdit::Password);
        QTest::mouseClick(eyes.at(0), Qt::LeftButton);
        QCOMPARE(f.field("nouveau")->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(f.field("confirmation")->lineEdit()->echoMode(), QLineEdit::Password);
    }

    // Escape is pressed right after the click, while the 200 ms reply is still pending. The
    // request still reaches the server once, yet no message appears on the opener.
    void dismissedWhileRunningShowsNothing()
    {
        Fixture f;
        FakeReply slow = FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}});
        slow.delay = 200ms;
        f.server.on(u"changer_mot_de_passe.php"_s, slow);
        f.fill(u"vieux"_s, u"secret1"_s, u"secret1"_s);
        QTest::mouseClick(f.modifier(), Qt::LeftButton);
        QTest::keyClick(f.dialog, Qt::Key_Escape);
        QTRY_VERIFY(!f.dialog);
        QTRY_COMPARE(f.server.requests().size(), 1);
        // 400 ms is twice the reply's delay, so the reply has surely arrived by the time the
        // absence of a bar is checked.
        QTest::qWait(400);
        QVERIFY(!MessageBar::current(&f.window));
    }

    void screenshots()
    {
        // Screenshots are taken only when a folder is configured; otherwise the test is skipped.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            Fixture f;
            // "12345" against "1234" triggers both the minimum-length error and the mismatch
            // error, so the shot shows them together.
            f.fill(u"vieux"_s, u"12345"_s, u"1234"_s);
            QTest::mouseClick(f.modifier(), Qt::LeftButton);
            // A fresh Fixture is built for each theme, and the file name is chosen by the dark
            // flag that inBothThemes passes in.
            QVERIFY(Screenshots::save(f.dialog, dark ? u"password-dark"_s : u"password-light"_s));
        });
    }
};

QTEST_MAIN(PasswordChangeDialogTest)
#include "password_change_dialog_test.moc"
