// The cash-desk service against the fake server: the open period, the closing and the history.
#include "services/caisse_service.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Checks the two headers every service request must carry: a JSON content type and the bearer
// token of the signed-in session, so a test that inspects a recorded request covers the
// authentication too.
void verifierEntetes(const RecordedRequest &r)
{
    QCOMPARE(r.header("Content-Type"), "application/json");
    QCOMPARE(r.header("Authorization"), "Bearer " + SignedInSession::token);
}
} // namespace

// Each slot builds its own SignedInSession, so fake-server routes, recorded requests and counts
// never carry over from one test to the next.
class CaisseServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reply gives only sys_especes among the totals, yet sysTotal comes to 3000, so absent
    // totals must read as zero rather than spoil the period.
    void openPeriodOfADepartment()
    {
        SignedInSession s;
        s.server.on(u"get_caisse_arret.php"_s,
                    FakeReply::json(jsonText("{'status':'success','data':{'depuis':'2025-03-04 22:15:00',"
                                             "'nb_transactions':1,'sys_especes':3000,'transactions':[{'id':1,"
                                             "'montant':3000,'mode_reglement':'especes'}]}}")));
        CaisseService service(s.auth);
        const auto periode = QCoro::waitFor(service.getCaisseArret(u"restaurant"_s));

        // value(0) yields a default RecordedRequest when nothing was sent, so a missing request
        // fails the comparisons below instead of crashing on an out-of-range index.
        const RecordedRequest r = s.server.requests().value(0);
        QCOMPARE(r.method, "GET");
        QCOMPARE(r.path, u"/api/get_caisse_arret.php"_s);
        // The department code travels as the only query item, "service"; the whole query string is
        // compared, so no other item may be added.
        QCOMPARE(r.query.toString(), u"service=restaurant"_s);
        verifierEntetes(r);
        // The period is optional and must hold a value before sysTotal and transactions are read.
        QVERIFY(periode);
        QCOMPARE(periode->sysTotal(), 3000.0);
        QCOMPARE(periode->transactions.size(), 1);
    }

    // Each row must give no period at all: an HTTP error even with a success body, an error
    // status, data that is not an object, and wrongly typed fields (sys_carte or nb_transactions
    // as text, a transaction that is an array). One bad field rejects the whole period; it does
    // not read as zero.
    void openPeriodGivesNothingOnFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("HTTP 500") << 500 << jsonText("{'status':'success','data':{}}");
        QTest::newRow("status error") << 200 << jsonText("{'status':'error','message':'Service inconnu'}");
        QTest::newRow("data not an object") << 200 << jsonText("{'status':'success','data':[]}");
        QTest::newRow("sys_carte as text")
            << 200 << jsonText("{'status':'success','data':{'sys_carte':'1500'}}");
        QTest::newRow("nb_transactions as text")
            << 200 << jsonText("{'status':'success','data':{'nb_transactions':'3'}}");
        QTest::newRow("bad transaction")
            << 200 << jsonText("{'status':'success','data':{'transactions':[[]]}}");
    }
    void openPeriodGivesNothingOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"get_caisse_arret.php"_s, FakeReply::json(body, status));
        CaisseService service(s.auth);
        // The department name plays no part here; only the reply decides.
        QCOMPARE(QCoro::waitFor(service.getCaisseArret(u"piscine"_s)).has_value(), false);
    }

    // No route is set for the script, because only the outgoing query is checked. A code holding
    // "&" and "=" must be encoded inside a single value, so decoding gives back exactly one
    // "service" item equal to the whole text, not a second "service=jeux".
    void departmentCodeCannotChangeTheQuery()
    {
        SignedInSession s;
        CaisseService service(s.auth);
        QCoro::waitFor(service.getCaisseArret(u"bar&service=jeux"_s));
        const RecordedRequest r = s.server.requests().value(0);
        QCOMPARE(r.query.allQueryItemValues(u"service"_s, QUrl::FullyDecoded),
                 QStringList{u"bar&service=jeux"_s});
    }

    // Without an explicit limit, getHistoriqueArrets asks for 30; an explicit one, such as 1000,
    // is sent as given after the department.
    void historyAsksForTheLimit_data()
    {
        QTest::addColumn<std::optional<int>>("limit");
        QTest::addColumn<QString>("query");
        QTest::newRow("default") << std::optional<int>() << u"service=restaurant&limit=30"_s;
        QTest::newRow("1000") << std::optional<int>(1000) << u"service=restaurant&limit=1000"_s;
    }
    void historyAsksForTheLimit()
    {
        QFETCH(std::optional<int>, limit);
        QFETCH(QString, query);
        SignedInSession s;
        // The second element has only an id and is still accepted, so missing amounts are allowed
        // in the history while wrongly typed ones, in the failure rows below, are not.
        s.server.on(u"get_historique_arrets.php"_s,
                    FakeReply::success(
                        QJsonDocument::fromJson(jsonText("[{'id':2,'sys_especes':100},{'id':1}]")).array()));
        CaisseService service(s.auth);
        const QList<ArretHistorique> arrets =
            QCoro::waitFor(limit ? service.getHistoriqueArrets(u"restaurant"_s, *limit)
                                 : service.getHistoriqueArrets(u"restaurant"_s));

        const RecordedRequest r = s.server.requests().value(0);
        QCOMPARE(r.path, u"/api/get_historique_arrets.php"_s);
        QCOMPARE(r.query.toString(), query);
        verifierEntetes(r);
        QCOMPARE(arrets.size(), 2);
        // Elements keep the server's order: the first one is id 2, with sys_especes 100.
        QCOMPARE(arrets[0].sysEspeces, 100.0);
    }

    // Any failure gives an empty list, never a partial one: a single bad element (the bare number
    // 2, or the text id '2') empties the whole history, and so does an HTTP error or a body that
    // is not JSON.
    void historyIsEmptyOnFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("HTTP 500") << 500 << jsonText("{'status':'success','data':[]}");
        QTest::newRow("data an object") << 200 << jsonText("{'status':'success','data':{}}");
        QTest::newRow("one element not an object")
            << 200 << jsonText("{'status':'success','data':[{'id':1},2]}");
        QTest::newRow("one element with a text id")
            << 200 << jsonText("{'status':'success','data':[{'id':1},{'id':'2'}]}");
        QTest::newRow("not JSON") << 200 << QByteArray("Fatal error");
    }
    void historyIsEmptyOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"get_historique_arrets.php"_s, FakeReply::json(body, status));
        CaisseService service(s.auth);
        QVERIFY(QCoro::waitFor(service.getHistoriqueArrets(u"jeux"_s)).isEmpty());
    }

    // The body is compared byte for byte, so the key order and the number format are fixed: the
    // integer 45000 goes out as 45000.0, 0 as 0.0, 12500.5 unchanged, and the notes keep their
    // accents.
    void closingSendsTheCountedAmounts()
    {
        SignedInSession s;
        s.server.on(
            u"fermer_caisse_arret.php"_s,
            FakeReply::json(jsonText("{'status':'success','message':'Caisse fermée','data':{'id':12}}")));
        CaisseService service(s.auth);
        const Api::Resultat r = QCoro::waitFor(
            service.fermerCaisseArret(u"restaurant"_s, 45000, 12500.5, 0, u"Écart: 1 pièce"_s));

        const RecordedRequest req = s.server.requests().value(0);
        QCOMPARE(req.method, "POST");
        QCOMPARE(req.path, u"/api/fermer_caisse_arret.php"_s);
        verifierEntetes(req);
        QCOMPARE(req.body, jsonText("{'service':'restaurant','cnt_especes':45000.0,'cnt_mobile':12500.5,"
                                    "'cnt_carte':0.0,'notes':'Écart: 1 pièce'}"));
        QCOMPARE(r.success, true);
        QCOMPARE(r.message, u"Caisse fermée"_s);
        // The reply's data object is handed back whole as the result's data.
        QCOMPARE(r.data, QJsonValue(QJsonObject{{u"id"_s, 12}}));
    }

    // Success follows the body's "status" only: 409 with "error" fails, 500 with "success"
    // succeeds, and a non-JSON body at 200 fails with the network-error text. A reply without a
    // message gives nullopt, not an empty string.
    void closingIsJudgedByStatusAlone_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("refused with a message")
            << 409 << jsonText("{'status':'error','message':'Aucune transaction'}") << false
            << std::optional(u"Aucune transaction"_s);
        QTest::newRow("refused without message")
            << 409 << jsonText("{'status':'error'}") << false << std::optional<QString>();
        QTest::newRow("success on an error status")
            << 500 << jsonText("{'status':'success'}") << true << std::optional<QString>();
        QTest::newRow("not JSON") << 200 << QByteArray("<b>Fatal error</b>") << false
                                  << std::optional(u"Erreur réseau : Réponse invalide du serveur"_s);
    }
    void closingIsJudgedByStatusAlone()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(std::optional<QString>, message);
        SignedInSession s;
        s.server.on(u"fermer_caisse_arret.php"_s, FakeReply::json(body, status));
        CaisseService service(s.auth);
        const Api::Resultat r = QCoro::waitFor(service.fermerCaisseArret(u"jeux"_s, 0, 0, 0, u""_s));
        QCOMPARE(r.success, success);
        QCOMPARE(r.message, message);
    }

    // Every script times out; each call gives its failure value (no period, success false, empty
    // list), and timeOutOf then shows that all three requests were given 15 seconds.
    void everyOperationWaitsFifteenSeconds()
    {
        SignedInSession s;
        for (const QString &script :
             {u"get_caisse_arret.php"_s, u"fermer_caisse_arret.php"_s, u"get_historique_arrets.php"_s})
            s.server.on(script, FakeReply::timeOut());
        CaisseService service(s.auth);
        QVERIFY(!QCoro::waitFor(service.getCaisseArret(u"pressing"_s)));
        QCOMPARE(QCoro::waitFor(service.fermerCaisseArret(u"pressing"_s, 1, 1, 1, u""_s)).success, false);
        QVERIFY(QCoro::waitFor(service.getHistoriqueArrets(u"pressing"_s)).isEmpty());
        for (const QString &script :
             {u"get_caisse_arret.php"_s, u"fermer_caisse_arret.php"_s, u"get_historique_arrets.php"_s})
            QCOMPARE(s.timeOutOf(script), 15s);
    }

    // A timed-out closing is reported as a failure whose message starts with the network-error
    // prefix and which carries no data; QVERIFY2 prints the actual message when the prefix is
    // missing.
    void closingThatTimesOutIsANetworkError()
    {
        SignedInSession s;
        s.server.on(u"fermer_caisse_arret.php"_s, FakeReply::timeOut());
        CaisseService service(s.auth);
        const Api::Resultat r = QCoro::waitFor(service.fermerCaisseArret(u"pressing"_s, 1, 1, 1, u""_s));
        QCOMPARE(r.success, false);
        QVERIFY2(r.message.value_or(QString()).startsWith(u"Erreur réseau : "_s),
                 qPrintable(r.message.value_or(u"-"_s)));
        QCOMPARE(r.data, std::nullopt);
    }

    // The evening's period looks like the morning's (as many sales, the same totals) and is counted alike:
    // it is another closing all the same. The morning's, whose reply was lost, is found recorded and said
    // so, with the period read again; the evening's goes on the next attempt. A department never closed
    // before (no start) is told apart the same way.
    void theEveningsClosingIsNotTheMorningsEvenWithTheSameCounts_data()
    {
        // dejaFermee decides whether the open period has a "depuis" start from the previous
        // night's closing.
        QTest::addColumn<bool>("dejaFermee");
        QTest::newRow("closed the night before") << true;
        QTest::newRow("never closed") << false;
    }
    void theEveningsClosingIsNotTheMorningsEvenWithTheSameCounts()
    {
        QFETCH(bool, dejaFermee);
        // The clock is fixed at noon, so the evening attempt below can be placed six hours later.
        TestClock horloge(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        SignedInSession s;
        MoneyHotel serveur(s.server);
        // The period is seeded with zero totals and no transactions, so the sales below alone make
        // it up.
        serveur.periode = QJsonObject{{u"nb_transactions"_s, 0}, {u"sys_especes"_s, 0},
                                      {u"sys_mobile"_s, 0},      {u"sys_carte"_s, 0},
                                      {u"sys_transfert"_s, 0},   {u"transactions"_s, QJsonArray{}}};
        if (dejaFermee)
            serveur.periode.insert(u"depuis"_s, u"2026-12-13 22:00:00"_s);
        // Three sales: 6000 + 3500 = 9500 in cash and 2000 in mobile money, which match the counts
        // passed to relirePuisFermer (9500, 2000, 0).
        const auto ventes = [&] {
            serveur.vendre(u"restaurant"_s, 6000, u"especes"_s);
            serveur.vendre(u"restaurant"_s, 3500, u"especes"_s);
            serveur.vendre(u"restaurant"_s, 2000, u"mobile_money"_s);
        };
        ventes();
        // The closing request is cut, so the morning attempt never gets its reply.
        serveur.panne(u"fermer_caisse_arret.php"_s, MoneyHotel::Panne::Coupee);
        serveur.relectureEnPanne(u"fermer_caisse_arret.php"_s, 1, u"get_historique_arrets.php"_s, 1);
        CaisseService caisse(s.auth);
        const auto fermer = [&] {
            return QCoro::waitFor(caisse.relirePuisFermer(u"restaurant"_s, 9500, 2000, 0, u""_s));
        };
        // Morning: with the reply lost, the outcome can only be unknown.
        const CaisseService::TentativeArret matin = fermer();
        QVERIFY(matin.issue && matin.issue->unknown());

        // Six hours later the same three sales come in, so the evening period has the same count
        // and the same totals as the morning's.
        horloge.advance(6 * 3600);
        ventes();
        const CaisseService::TentativeArret soir = fermer();
        // The evening attempt is not sent: it reports the earlier closing as recorded and its own
        // as not done. The message repeats the counted cash as 9 500 FCFA, with a narrow no-break
        // space between thousands and a no-break space before the currency.
        QVERIFY(soir.issue && soir.issue->notDone() && soir.issue->earlierRecorded);
        QVERIFY(soir.issue->message.contains(u"compté à 9\u202F500\u00A0FCFA en espèces"_s));
        // Only the morning closing is on the server. The period is read again: three transactions,
        // and a start even in the never-closed row, since the morning closing gave it one.
        QCOMPARE(serveur.arrets.size(), 1);
        QVERIFY(soir.periode && soir.periode->nbTransactions == 3 && soir.periode->depuis);

        // The next attempt does send the evening closing: it is done, a second closing is stored,
        // and the closing script has been called twice in all.
        const CaisseService::TentativeArret encore = fermer();
        QVERIFY(encore.issue && encore.issue->done());
        QCOMPARE(serveur.arrets.size(), 2);
        QCOMPARE(s.server.count(u"fermer_caisse_arret.php"_s), 2);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; QCoro::waitFor still runs an event
// loop while each request completes.
QTEST_GUILESS_MAIN(CaisseServiceTest)
#include "caisse_service_test.moc"
