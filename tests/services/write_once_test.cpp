// A write sent once: each way a reply can go wrong, the read-back that decides, the check that sends
// nothing, and an attempt found again by a dialog opened anew.
#include "services/write_once.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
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
        Echouee,     // not recorded, and the reply is a PHP error page
        Retenue,     // recorded, the reply waits until the test releases it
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
        if (e != Ecriture::Refusee && e != Ecriture::CoupeeAvant && e != Ecriture::Echouee)
            entrees.append(QJsonObject{{u"id"_s, ++dernierId}, {u"montant"_s, r.json().value(u"montant")}});
        switch (e) {
        case Ecriture::Repondue:
            return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"id"_s, dernierId}});
        case Ecriture::Refusee:
            return FakeReply::error(u"Montant refusé"_s);
        case Ecriture::Tardive:
            return FakeReply::timeOut();
        case Ecriture::Retenue:
            return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}).heldUntilReleased();
        case Ecriture::CoupeeApres:
        case Ecriture::CoupeeAvant:
            return FakeReply::drop();
        case Ecriture::Illisible:
        case Ecriture::Echouee:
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
            [endpoint] { return Api::write(endpoint, u"ecrire.php"_s, R"({"montant":5000})"); },
            identite(5000));
    }

    // A write of montant under the key "versement", told from the others by its body and the entries the
    // desk was shown (vues): an entry of that amount that was not there before.
    Api::WriteOnce versement(double montant, int vues = 0) const
    {
        const Api::Endpoint endpoint = Api::endpoint(s.auth);
        Api::Evidence::Read<QJsonArray> lire = [endpoint] {
            return Api::checkedRead<QJsonArray>(
                endpoint, [](Api::Endpoint e) { return Api::readRows(std::move(e), u"lire.php"_s); });
        };
        const auto trouvee = [montant](const QJsonArray &avant, const QJsonArray &maintenant) {
            for (const QJsonValue &e : maintenant)
                if (!avant.contains(e) && e[u"montant"_s].toDouble() == montant)
                    return true;
            return false;
        };
        const QByteArray corps = QJsonDocument(QJsonObject{{u"montant"_s, montant}}).toJson();
        return Api::WriteOnce(
            Api::writeKey(endpoint, u"versement"_s), Api::Evidence::newSince<QJsonArray>(lire, trouvee),
            [endpoint, corps] { return Api::write(endpoint, u"ecrire.php"_s, corps); },
            identite(montant, vues));
    }

    static Api::WriteIdentity identite(double montant, int vues = 0)
    {
        return {QJsonDocument(QJsonObject{{u"montant"_s, montant}}).toJson(),
                u"le versement de %1"_s.arg(montant), Api::PlannedOn::shown(QByteArray::number(vues))};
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
        QTest::newRow("dropped before recording: absent, but too soon to tell")
            << int(E::CoupeeAvant) << toutes << Kind::Unknown << 0 << Api::WriteText::tooSoon << true;
        QTest::newRow("error page before recording: the script has ended, evidently absent")
            << int(E::Echouee) << toutes << Kind::NotDone << 0 << Api::WriteText::absent << true;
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
        TestClock horloge;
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
    // the earlier one before it sends anything. An absence proves "not recorded" only once the server could
    // have finished the earlier write; read back sooner, the outcome stays unknown and nothing is sent.
    void reopenedDialogChecksTheEarlierAttempt_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("secondes"); // between the lost reply and the new attempt
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("envois");
        QTest::newRow("recorded: done, nothing more is sent") << true << 0 << Kind::Done << QString() << 1;
        QTest::newRow("absent too soon: still unknown, nothing sent")
            << false << 0 << Kind::Unknown << Api::WriteText::tooSoon << 1;
        QTest::newRow("absent once the server could have finished: sent again, once")
            << false << 10 << Kind::Done << QString() << 2;
    }
    void reopenedDialogChecksTheEarlierAttempt()
    {
        QFETCH(bool, recorded);
        QFETCH(int, secondes);
        TestClock horloge;
        SignedInSession s;
        Registre r(s);
        r.ecritures = {recorded ? Registre::Ecriture::CoupeeApres : Registre::Ecriture::CoupeeAvant};
        r.lectures = {true, false}; // the read-back of the first attempt fails
        QVERIFY(QCoro::waitFor(r.ecriture().run()).unknown());

        horloge.advance(secondes);
        const Api::WriteOutcome o = QCoro::waitFor(r.ecriture().run());
        QTEST(o.kind, "kind");
        QTEST(o.message, "message");
        QTEST(r.envois(), "envois");
        QCOMPARE(r.entrees.size(), o.done() ? 1 : 0);
        QCOMPARE(Api::WriteOnce::pending(r.ecriture().key()), !o.done());
    }

    // "Vérifier" after an unknown outcome reads the server and sends nothing, whatever it finds; an absence
    // says "not recorded" only once the server could have finished.
    void checkSendsNothing_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QList<bool>>("lectures");
        QTest::addColumn<int>("secondes"); // between the lost reply and the check
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("recorded") << true << QList<bool>{true, false} << 0 << Kind::Done << QString();
        QTest::newRow("not recorded, checked too soon")
            << false << QList<bool>{true, false} << 0 << Kind::Unknown << Api::WriteText::tooSoon;
        QTest::newRow("not recorded, checked later")
            << false << QList<bool>{true, false} << 10 << Kind::NotDone << Api::WriteText::absent;
        QTest::newRow("still unreadable")
            << true << QList<bool>{true, false, false} << 10 << Kind::Unknown << Api::WriteText::unknown;
    }
    void checkSendsNothing()
    {
        QFETCH(bool, recorded);
        QFETCH(QList<bool>, lectures);
        QFETCH(int, secondes);
        TestClock horloge;
        SignedInSession s;
        Registre r(s);
        r.ecritures = {recorded ? Registre::Ecriture::CoupeeApres : Registre::Ecriture::CoupeeAvant};
        r.lectures = lectures;
        const Api::WriteOnce w = r.ecriture();
        QVERIFY(QCoro::waitFor(w.run()).unknown());
        horloge.advance(secondes);
        const Api::WriteOutcome o = QCoro::waitFor(Api::WriteOnce::check(w.key(), Registre::identite(5000)));
        QTEST(o.kind, "kind");
        QTEST(o.message, "message");
        QCOMPARE(r.envois(), 1);
        QCOMPARE(Api::WriteOnce::pending(w.key()), !o.done());
        // Seen absent once the server could have finished, it is kept for the next attempt to look at
        // again, but no screen has to wait on it any more.
        QCOMPARE(Api::WriteOnce::unsettled(w.key()), o.unknown());
    }

    // Absent a moment after a lost reply, the entry may still land (a script slower than the time-out):
    // the next attempt looks again, and finds it.
    void slowScriptFoundBeforeSendingAgain()
    {
        TestClock horloge;
        SignedInSession s;
        Registre r(s);
        r.ecritures = {Registre::Ecriture::CoupeeAvant};
        const Api::WriteOnce w = r.ecriture();
        QCOMPARE(QCoro::waitFor(w.run()).message, Api::WriteText::tooSoon);
        r.entrees.append(QJsonObject{{u"id"_s, 99}, {u"montant"_s, 5000}}); // the slow script ends
        QVERIFY(QCoro::waitFor(w.run()).done());
        QCOMPARE(r.envois(), 1);
    }

    // Two presses, or a dialog opened anew while the first attempt is on its way: the second joins it,
    // sends nothing and learns the same outcome.
    void aSecondAttemptWhileOneIsOutJoinsIt()
    {
        SignedInSession s;
        Registre r(s);
        r.ecritures = {Registre::Ecriture::Retenue};
        auto premier = r.ecriture().run();
        QTRY_COMPARE(s.server.heldCount(u"ecrire.php"_s), 1);
        QVERIFY(Api::WriteOnce::out(r.ecriture().key()));
        auto second = r.ecriture().run();
        s.server.release(u"ecrire.php"_s);
        QVERIFY(QCoro::waitFor(std::move(premier)).done());
        QVERIFY(QCoro::waitFor(std::move(second)).done());
        QCOMPARE(r.envois(), 1);
        QCOMPARE(r.entrees.size(), 1);
        QVERIFY(!Api::WriteOnce::out(r.ecriture().key()));
    }

    // An earlier attempt left unknown under the key answers for a later attempt only when it was the same
    // write. For another one it is checked first, sending nothing meanwhile: found, the caller is told what
    // the server recorded and that its own write was not sent (the money it plans on has moved), and the
    // next press sends it; absent once the server could have finished, the new write goes; still unknown,
    // nothing goes. Alike through run() (the next press) and check() (the dialog's "Vérifier").
    void earlierAttemptStandsOnlyForTheSameWrite_data()
    {
        QTest::addColumn<bool>("recorded");    // whether the server recorded the first attempt
        QTest::addColumn<bool>("readable");    // whether the read-back of the later attempt answers
        QTest::addColumn<int>("secondes");     // time gone since the first attempt gave up
        QTest::addColumn<double>("ensuite");   // the later write's amount
        QTest::addColumn<bool>("parVerifier"); // the later attempt is a check, not a press
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<int>("envois"); // writes that reached the server in all
        const QString earlierMessage = Api::WriteText::earlierMadeOf(u"le versement de 5000"_s);
        for (const bool verifier : {false, true}) {
            const QByteArray via = verifier ? " (Vérifier)" : "";
            QTest::newRow("found, same write: done, not sent again" + via)
                << true << true << 0 << 5000.0 << verifier << Kind::Done << false << 1;
            QTest::newRow("found, another amount: told, nothing sent" + via)
                << true << true << 0 << 8000.0 << verifier << Kind::NotDone << true << 1;
            QTest::newRow("unreadable, another amount: unknown, nothing sent" + via)
                << true << false << 60 << 8000.0 << verifier << Kind::Unknown << false << 1;
        }
        QTest::newRow("absent once settled, another amount: it goes")
            << false << true << 60 << 8000.0 << false << Kind::Done << false << 2;
        QTest::newRow("absent too soon, another amount: unknown, nothing sent")
            << false << true << 0 << 8000.0 << false << Kind::Unknown << false << 1;
    }
    void earlierAttemptStandsOnlyForTheSameWrite()
    {
        QFETCH(bool, recorded);
        QFETCH(bool, readable);
        QFETCH(int, secondes);
        QFETCH(double, ensuite);
        QFETCH(bool, parVerifier);
        QFETCH(bool, earlier);
        TestClock horloge;
        SignedInSession s;
        Registre r(s);
        r.ecritures = {recorded ? Registre::Ecriture::CoupeeApres : Registre::Ecriture::CoupeeAvant};
        r.lectures = {true, false}; // the read-back of the first attempt fails
        QVERIFY(QCoro::waitFor(r.versement(5000).run()).unknown());
        horloge.advance(secondes);
        if (!readable)
            r.lectures = {false};

        const QString cle = r.versement(ensuite).key();
        const Api::WriteOutcome o =
            QCoro::waitFor(parVerifier ? Api::WriteOnce::check(cle, Registre::identite(ensuite))
                                       : r.versement(ensuite).run());
        QTEST(o.kind, "kind");
        QCOMPARE(o.earlierRecorded, earlier);
        if (earlier)
            QCOMPARE(o.message, Api::WriteText::earlierMadeOf(u"le versement de 5000"_s));
        QTEST(r.envois(), "envois");
        QCOMPARE(Api::WriteOnce::pending(cle), o.unknown());
        if (!earlier)
            return;
        // Settled, the earlier attempt lets the next press send this one.
        QVERIFY(QCoro::waitFor(r.versement(ensuite).run()).done());
        QCOMPARE(r.envois(), 2);
        QCOMPARE(r.entrees.size(), 2);
    }

    // A read the desk makes after an attempt left unknown settles it (a list refreshed, the record a dialog
    // opens on): recorded, it is forgotten and the next write, planned on the record as that read showed
    // it, is another write even with equal fields, and goes; absent once the server could have finished,
    // the desk is told once. With no read between, the same fields on the same state are the same write
    // retried (done, not sent again), and planned on another state they are told what the server recorded.
    // While the earlier one stays unknown, no write on the record goes, the earlier one named.
    void aReadThatShowsTheEarlierAttemptSettlesIt_data()
    {
        QTest::addColumn<bool>("recorded");    // whether the server recorded the first attempt
        QTest::addColumn<bool>("readable");    // whether the reads after the first attempt answer
        QTest::addColumn<int>("secondes");     // time gone since the first attempt gave up
        QTest::addColumn<bool>("readBetween"); // the desk read the records before the next write
        QTest::addColumn<double>("ensuite");   // the next write's amount
        QTest::addColumn<int>("vues");         // the entries the desk was shown when it planned it
        QTest::addColumn<int>("settled");      // -1 nothing settled by the read, 0 not recorded, 1 recorded
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("envois"); // writes that reached the server in all
        const QString earlier = Api::WriteText::earlierMadeOf(u"le versement de 5000"_s);
        QTest::newRow("recorded, seen; the same amount on the state shown: another write, sent")
            << true << true << 0 << true << 5000.0 << 1 << 1 << Kind::Done << QString() << 2;
        QTest::newRow("recorded, seen; another amount: sent")
            << true << true << 0 << true << 8000.0 << 1 << 1 << Kind::Done << QString() << 2;
        QTest::newRow("recorded, no read; the same amount on the same state: a retry, not sent")
            << true << true << 0 << false << 5000.0 << 0 << -1 << Kind::Done << QString() << 1;
        QTest::newRow("recorded, no read; the same amount on another state: told, not sent")
            << true << true << 0 << false << 5000.0 << 1 << -1 << Kind::NotDone << earlier << 1;
        QTest::newRow("absent once settled, seen; the same write goes")
            << false << true << 60 << true << 5000.0 << 0 << 0 << Kind::Done << QString() << 2;
        QTest::newRow("absent too soon: nothing settled, another amount held")
            << false << true << 0 << true << 8000.0 << 0 << -1 << Kind::Unknown
            << Api::WriteText::heldBy(u"le versement de 5000"_s) << 1;
        QTest::newRow("unreadable: nothing settled, another amount held, the earlier named")
            << true << false << 60 << true << 8000.0 << 0 << -1 << Kind::Unknown
            << Api::WriteText::heldBy(u"le versement de 5000"_s) << 1;
        QTest::newRow("unreadable: the same amount on another state held too")
            << true << false << 60 << true << 5000.0 << 1 << -1 << Kind::Unknown
            << Api::WriteText::heldBy(u"le versement de 5000"_s) << 1;
    }
    void aReadThatShowsTheEarlierAttemptSettlesIt()
    {
        QFETCH(bool, recorded);
        QFETCH(bool, readable);
        QFETCH(int, secondes);
        QFETCH(bool, readBetween);
        QFETCH(double, ensuite);
        QFETCH(int, vues);
        QFETCH(int, settled);
        TestClock horloge;
        SignedInSession s;
        Registre r(s);
        r.ecritures = {recorded ? Registre::Ecriture::CoupeeApres : Registre::Ecriture::CoupeeAvant};
        r.lectures = {true, false}; // the read-back of the first attempt fails
        const QString cle = r.versement(5000).key();
        QVERIFY(QCoro::waitFor(r.versement(5000).run()).unknown());
        horloge.advance(secondes);
        if (!readable)
            r.lectures = {false, false};

        if (readBetween) {
            const std::optional<Api::Settlement> lu = QCoro::waitFor(Api::WriteOnce::settle(cle));
            QCOMPARE(lu ? int(lu->recorded) : -1, settled);
            if (lu)
                QCOMPARE(lu->message, recorded ? Api::WriteText::settledRecorded(u"le versement de 5000"_s)
                                               : Api::WriteText::settledAbsent(u"le versement de 5000"_s));
            // Told once: a second read settles nothing more.
            if (lu && !lu->recorded)
                QVERIFY(!QCoro::waitFor(Api::WriteOnce::settle(cle)));
        }
        const Api::WriteOutcome o = QCoro::waitFor(r.versement(ensuite, vues).run());
        QTEST(o.kind, "kind");
        QTEST(o.message, "message");
        QTEST(r.envois(), "envois");
        QCOMPARE(r.entrees.size(), r.envois() - (recorded ? 0 : 1));
    }

    // A dialog still showing "Vérifier" while a read settled its attempt: its check learns that its write
    // was made (or, for another write, what was), never that nothing is pending, which would let it send.
    void aCheckAfterAReadSettledTheAttemptSaysWhatWasMade()
    {
        TestClock horloge;
        SignedInSession s;
        Registre r(s);
        r.ecritures = {Registre::Ecriture::CoupeeApres};
        r.lectures = {true, false};
        const QString cle = r.versement(5000).key();
        QVERIFY(QCoro::waitFor(r.versement(5000).run()).unknown());
        QVERIFY(QCoro::waitFor(Api::WriteOnce::settle(cle))->recorded);

        QVERIFY(QCoro::waitFor(Api::WriteOnce::check(cle, Registre::identite(5000))).done());
        const Api::WriteOutcome autre = QCoro::waitFor(Api::WriteOnce::check(cle, Registre::identite(8000)));
        QVERIFY(autre.notDone() && autre.earlierRecorded);
        QCOMPARE(r.envois(), 1);
        // The next attempt under the key is a write of its own: it goes.
        QVERIFY(QCoro::waitFor(r.versement(8000, 1).run()).done());
        QCOMPARE(r.envois(), 2);
        QCOMPARE(QCoro::waitFor(Api::WriteOnce::check(cle, Registre::identite(5000))).message, QString());
    }

    // A dialog made anew with another amount while the first attempt is on its way waits for it, sends
    // nothing meanwhile, and is never told the first one's success as its own.
    void anotherWriteWhileOneIsOutIsNotTakenForIt_data()
    {
        QTest::addColumn<bool>("firstRecorded");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<int>("envois");
        QTest::newRow("the first made: told, not sent") << true << Kind::NotDone << true << 1;
        QTest::newRow("the first refused: this one goes") << false << Kind::Done << false << 2;
    }
    void anotherWriteWhileOneIsOutIsNotTakenForIt()
    {
        QFETCH(bool, firstRecorded);
        SignedInSession s;
        Registre r(s);
        s.server.on(u"ecrire.php"_s, [&r, firstRecorded](const RecordedRequest &req) {
            if (req.json().value(u"montant").toDouble() == 5000 && !firstRecorded)
                return FakeReply::error(u"Montant refusé"_s).heldUntilReleased();
            return r.ecrire(req).heldUntilReleased();
        });
        auto premier = r.versement(5000).run();
        QTRY_COMPARE(s.server.heldCount(u"ecrire.php"_s), 1);
        auto second = r.versement(8000).run();
        QCOMPARE(s.server.count(u"ecrire.php"_s), 1);
        s.server.release(u"ecrire.php"_s);
        QCOMPARE(QCoro::waitFor(std::move(premier)).done(), firstRecorded);
        if (!firstRecorded)
            QTRY_COMPARE(s.server.heldCount(u"ecrire.php"_s), 1);
        s.server.release(u"ecrire.php"_s);
        const Api::WriteOutcome o = QCoro::waitFor(std::move(second));
        QTEST(o.kind, "kind");
        QTEST(o.earlierRecorded, "earlier");
        QTEST(r.envois(), "envois");
    }

    void keysOfTwoServersDiffer()
    {
        SignedInSession a, b;
        QVERIFY(Api::writeKey(Api::endpoint(a.auth), u"arret:bar"_s) !=
                Api::writeKey(Api::endpoint(b.auth), u"arret:bar"_s));
    }

    // An owner's hotels share one server: what one hotel's till left unknown is not the other's.
    void keysOfTwoHotelsOnOneServerDiffer()
    {
        Api::Endpoint hotelA{nullptr, u"http://127.0.0.1:8080/api"_s, {}, nullptr, u"1"_s};
        Api::Endpoint hotelB = hotelA;
        hotelB.hotel = u"2"_s;
        QVERIFY(Api::writeKey(hotelA, u"arret:bar"_s) != Api::writeKey(hotelB, u"arret:bar"_s));
    }
};

QTEST_GUILESS_MAIN(WriteOnceTest)
#include "write_once_test.moc"
