// A write sent once: each way a reply can go wrong, the read-back that decides, the check that sends
// nothing, and an attempt found again by a dialog opened anew.
#include "services/write_once.h"
#include "support/signed_in_session.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = Api::WriteOutcome::Kind;

Q_DECLARE_METATYPE(Api::WriteOutcome::Kind)

namespace {
// A server that keeps entries: "ecrire.php" adds one, "lire.php" lists them. Each write and each read
// can be made to go wrong, in turn.
struct Registre
{
    enum class Ecriture
    {
        Repondue,    // recorded, and the reply says so
        Refusee,     // not recorded, and the reply says why
        Tardive,     // recorded, the reply never comes within the time-out
        CoupeeApres, // recorded, then the connection closes without reply
        CoupeeAvant, // the connection closes before the script ran
        Illisible,   // recorded, and the reply is a PHP error page
    };

    explicit Registre(SignedInSession &s)
        : s(s)
    {
        s.server.on(u"ecrire.php"_s, [this](const RecordedRequest &r) { return ecrire(r); });
        s.server.on(u"lire.php"_s, [this](const RecordedRequest &) {
            if (!lectures.isEmpty() && !lectures.takeFirst())
                return FakeReply::html(500);
            return FakeReply::success(entrees);
        });
    }

    FakeReply ecrire(const RecordedRequest &r)
    {
        const Ecriture e = ecritures.isEmpty() ? Ecriture::Repondue : ecritures.takeFirst();
        if (e != Ecriture::Refusee && e != Ecriture::CoupeeAvant)
            entrees.append(QJsonObject{{u"id"_s, ++dernierId}, {u"montant"_s, r.json().value(u"montant")}});
        switch (e) {
        case Ecriture::Repondue:
            return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"id"_s, dernierId}});
        case Ecriture::Refusee:
            return FakeReply::error(u"Montant refusé"_s);
        case Ecriture::Tardive:
            return FakeReply::timeOut();
        case Ecriture::CoupeeApres:
        case Ecriture::CoupeeAvant:
            return FakeReply::drop();
        case Ecriture::Illisible:
            return FakeReply::html(500);
        }
        return {};
    }

    // The write of 5 000 under one key: an entry of that amount that was not there before.
    Api::WriteOnce ecriture(const QString &nom = u"entree"_s) const
    {
        const Api::Endpoint endpoint = Api::endpoint(s.auth);
        Api::Evidence::Read<QJsonArray> lire = [endpoint] {
            return Api::checkedRead<QJsonArray>(
                endpoint, [](Api::Endpoint e) { return Api::readRows(std::move(e), u"lire.php"_s); });
        };
        const auto trouvee = [](const QJsonArray &avant, const QJsonArray &maintenant) {
            for (const QJsonValue &e : maintenant)
                if (!avant.contains(e) && e[u"montant"_s].toDouble() == 5000)
                    return true;
            return false;
        };
        return Api::WriteOnce(
            Api::writeKey(endpoint, nom), Api::Evidence::newSince<QJsonArray>(lire, trouvee),
            [endpoint] { return Api::write(endpoint, u"ecrire.php"_s, R"({"montant":5000})"); });
    }

    int envois() const { return s.server.count(u"ecrire.php"_s); }

    SignedInSession &s;
    QJsonArray entrees;
    int dernierId = 0;
    QList<Ecriture> ecritures; // how the next writes go; answered when none is left
    QList<bool> lectures;      // whether the next reads answer; they do when none is left
};
} // namespace

class WriteOnceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replyJudged_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("success") << FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}) << Kind::Done
                                 << QString();
        QTest::newRow("refusal with its reason")
            << FakeReply::error(u"Autorisation refusée"_s) << Kind::NotDone << u"Autorisation refusée"_s;
        QTest::newRow("refusal with HTTP 403")
            << FakeReply::error(u"Accès interdit"_s, 403) << Kind::NotDone << u"Accès interdit"_s;
        QTest::newRow("refusal without reason") << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}})
                                                << Kind::NotDone << u"Refusé par le serveur"_s;
        QTest::newRow("script missing")
            << FakeReply::html(404) << Kind::NotDone << u"Refusé par le serveur (HTTP 404)"_s;
        QTest::newRow("PHP error page: may have been recorded")
            << FakeReply::html(500) << Kind::Unknown << u"Réponse invalide du serveur"_s;
        QTest::newRow("success body with HTTP 500")
            << FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}, 500) << Kind::Unknown
            << u"Erreur HTTP 500"_s;
        QTest::newRow("connection closed")
            << FakeReply::drop() << Kind::Unknown << u"Connexion interrompue par le serveur"_s;
        QTest::newRow("time-out") << FakeReply::timeOut() << Kind::Unknown << u"Délai d'attente dépassé"_s;
    }
    void replyJudged()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"ecrire.php"_s, reply);
        const Api::WriteOutcome o = QCoro::waitFor(Api::write(Api::endpoint(s.auth), u"ecrire.php"_s, "{}"));
        QTEST(o.kind, "kind");
        QTEST(o.message, "message");
        QCOMPARE(s.server.count(u"ecrire.php"_s), 1);
    }

    // One attempt, each way the write and the read-back can go: the server holds the entry exactly when
    // the client says done, and an attempt that cannot be decided is reported unknown.
    void oneAttempt_data()
    {
        QTest::addColumn<int>("ecriture");
        QTest::addColumn<QList<bool>>("lectures");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("entrees");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pending"); // the next attempt checks before it sends
        using E = Registre::Ecriture;
        const QList<bool> toutes;
        QTest::newRow("answered") << int(E::Repondue) << toutes << Kind::Done << 1 << QString() << false;
        QTest::newRow("refused") << int(E::Refusee) << toutes << Kind::NotDone << 0 << u"Montant refusé"_s
                                 << false;
        QTest::newRow("answered late, found on the server")
            << int(E::Tardive) << toutes << Kind::Done << 1 << QString() << false;
        QTest::newRow("dropped after recording, found")
            << int(E::CoupeeApres) << toutes << Kind::Done << 1 << QString() << false;
        QTest::newRow("dropped before recording, evidently absent")
            << int(E::CoupeeAvant) << toutes << Kind::NotDone << 0 << Api::WriteText::absent << true;
        QTest::newRow("error page after recording, found")
            << int(E::Illisible) << toutes << Kind::Done << 1 << QString() << false;
        QTest::newRow("dropped, and the read-back fails")
            << int(E::CoupeeApres) << QList<bool>{true, false} << Kind::Unknown << 1
            << Api::WriteText::unknown << true;
        QTest::newRow("the read before sending fails: nothing sent")
            << int(E::Repondue) << QList<bool>{false} << Kind::NotDone << 0 << Api::WriteText::notSent
            << false;
    }
    void oneAttempt()
    {
        QFETCH(int, ecriture);
        QFETCH(QList<bool>, lectures);
        SignedInSession s;
        Registre r(s);
        r.ecritures = {Registre::Ecriture(ecriture)};
        r.lectures = lectures;
        const Api::WriteOnce w = r.ecriture();
        const Api::WriteOutcome o = QCoro::waitFor(w.run());
        QTEST(o.kind, "kind");
        QTEST(int(r.entrees.size()), "entrees");
        QTEST(o.message, "message");
        QCOMPARE(r.envois(), lectures == QList<bool>{false} ? 0 : 1);
        QTEST(Api::WriteOnce::pending(w.key()), "pending");
    }

    // A dialog closed after an unknown outcome and opened again: the new attempt under the same key checks
    // the earlier one before it sends anything.
    void reopenedDialogChecksTheEarlierAttempt_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("envois");
        QTest::newRow("the earlier attempt was recorded: nothing more is sent") << true << 1;
        QTest::newRow("it was not: the new attempt is sent, once") << false << 2;
    }
    void reopenedDialogChecksTheEarlierAttempt()
    {
        QFETCH(bool, recorded);
        SignedInSession s;
        Registre r(s);
        r.ecritures = {recorded ? Registre::Ecriture::CoupeeApres : Registre::Ecriture::CoupeeAvant};
        r.lectures = {true, false}; // the read-back of the first attempt fails
        QVERIFY(QCoro::waitFor(r.ecriture().run()).unknown());

        const Api::WriteOutcome o = QCoro::waitFor(r.ecriture().run());
        QVERIFY(o.done());
        QTEST(r.envois(), "envois");
        QCOMPARE(r.entrees.size(), 1);
        QVERIFY(!Api::WriteOnce::pending(r.ecriture().key()));
    }

    // "Vérifier" after an unknown outcome reads the server and sends nothing, whatever it finds.
    void checkSendsNothing_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QList<bool>>("lectures");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("recorded") << true << QList<bool>{true, false} << Kind::Done;
        QTest::newRow("not recorded") << false << QList<bool>{true, false} << Kind::NotDone;
        QTest::newRow("still unreadable") << true << QList<bool>{true, false, false} << Kind::Unknown;
    }
    void checkSendsNothing()
    {
        QFETCH(bool, recorded);
        QFETCH(QList<bool>, lectures);
        SignedInSession s;
        Registre r(s);
        r.ecritures = {recorded ? Registre::Ecriture::CoupeeApres : Registre::Ecriture::CoupeeAvant};
        r.lectures = lectures;
        const Api::WriteOnce w = r.ecriture();
        QVERIFY(QCoro::waitFor(w.run()).unknown());
        const Api::WriteOutcome o = QCoro::waitFor(Api::WriteOnce::check(w.key()));
        QTEST(o.kind, "kind");
        QCOMPARE(r.envois(), 1);
        QCOMPARE(Api::WriteOnce::pending(w.key()), !o.done());
    }

    // Absent a moment after a lost reply, the entry may still land (a script slower than the time-out):
    // the next attempt looks again before it sends.
    void slowScriptFoundBeforeSendingAgain()
    {
        SignedInSession s;
        Registre r(s);
        r.ecritures = {Registre::Ecriture::CoupeeAvant};
        const Api::WriteOnce w = r.ecriture();
        QVERIFY(QCoro::waitFor(w.run()).notDone());
        r.entrees.append(QJsonObject{{u"id"_s, 99}, {u"montant"_s, 5000}}); // the slow script ends
        QVERIFY(QCoro::waitFor(w.run()).done());
        QCOMPARE(r.envois(), 1);
    }

    void keysOfTwoServersDiffer()
    {
        SignedInSession a, b;
        QVERIFY(Api::writeKey(Api::endpoint(a.auth), u"arret:bar"_s) !=
                Api::writeKey(Api::endpoint(b.auth), u"arret:bar"_s));
    }
};

QTEST_GUILESS_MAIN(WriteOnceTest)
#include "write_once_test.moc"
