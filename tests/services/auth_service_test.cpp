// Sign-in against the fake server: the owner attempt, then the staff sign-in.
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QTest>

class AuthServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staffSignInAfterOwnerAttempt()
    {
        TempPreferences prefs;
        FakeServer server;
        prefs.set(QStringLiteral("server_url"), server.url());
        server.on(QStringLiteral("login.php"),
                  FakeReply::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                              {QStringLiteral("role"), QStringLiteral("Serveur")},
                                              {QStringLiteral("token"), QStringLiteral("t0k")},
                                              {QStringLiteral("hotel_id"), 3},
                                              {QStringLiteral("nom"), QStringLiteral("Diallo")}}));
        AuthService auth;
        auth.chargerSession();
        const QVariantMap result = QCoro::waitFor(auth.connecter(QStringLiteral("awa"), QStringLiteral("pw")));
        QCOMPARE(result.value(QStringLiteral("success")).toBool(), true);
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests().at(0).script, QStringLiteral("promoteur_login.php"));
        QCOMPARE(server.requests().at(1).body,
                 QByteArray("{\"login\":\"awa\",\"mot_de_passe\":\"pw\",\"hotel_id\":null}"));
        QCOMPARE(auth.role(), QStringLiteral("restauration"));
        QCOMPARE(auth.hotelId(), 3);
        QCOMPARE(prefs.value(QStringLiteral("auth_token")).toString(), QStringLiteral("t0k"));
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                            | QFileDevice::WriteOther;
        QVERIFY(!(QFile::permissions(prefs.fileName()) & others));
    }

    void deadServerTimesOut()
    {
        TempPreferences prefs;
        TimeScale fast(0.01);
        FakeServer server;
        prefs.set(QStringLiteral("server_url"), server.url());
        FakeReply slow = FakeReply::error(QStringLiteral("x"));
        slow.delay = std::chrono::milliseconds(2000);
        server.on(QStringLiteral("promoteur_login.php"), slow);
        server.on(QStringLiteral("login.php"), slow);
        AuthService auth;
        auth.chargerSession();
        const QVariantMap result = QCoro::waitFor(auth.connecter(QStringLiteral("a"), QStringLiteral("b")));
        QCOMPARE(result.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Impossible de joindre le serveur"));
    }
};

QTEST_GUILESS_MAIN(AuthServiceTest)
#include "auth_service_test.moc"
