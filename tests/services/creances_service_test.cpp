// The receivables service against the fake server: the list's query and the two commands judged on
// their "status" alone.
#include "services/creances_service.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Each slot builds its own session; several build a fresh CreancesService for every call.
class CreancesServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An absent or empty status sends no query at all; any other is sent as statut,
    // percent-encoded, so "&" and "=" stay inside the value.
    void listQuery_data()
    {
        QTest::addColumn<std::optional<QString>>("statut");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no status") << std::optional<QString>() << QByteArray("/api/get_creances.php");
        QTest::newRow("empty status") << std::optional(u""_s) << QByteArray("/api/get_creances.php");
        QTest::newRow("partiel") << std::optional(u"partiel"_s)
                                 << QByteArray("/api/get_creances.php?statut=partiel");
        QTest::newRow("encoded") << std::optional(u"a&b=c"_s)
                                 << QByteArray("/api/get_creances.php?statut=a%26b%3Dc");
    }
    void listQuery()
    {
        QFETCH(std::optional<QString>, statut);
        SignedInSession s;
        // The first element has no reglements and the second an empty list; both are accepted.
        s.server.on(u"get_creances.php"_s,
                    FakeReply::success(jsonArray("[{'id':1},{'id':2,'reglements':[]}]")));
        QCOMPARE(QCoro::waitFor(CreancesService(s.auth).getCreances(statut)).size(), 2);
        // QTEST compares the target with the current row's "target" column.
        QTEST(s.server.requests().at(0).target, "target");
    }

    // A timeout gives an empty list and is given 8 seconds. The list is all or nothing: one
    // element with a text id empties it, even though the other element is valid.
    void listFailsWhole()
    {
        SignedInSession s;
        s.server.on(u"get_creances.php"_s, FakeReply::timeOut());
        QVERIFY(QCoro::waitFor(CreancesService(s.auth).getCreances()).isEmpty());
        QCOMPARE(s.timeOutOf(u"get_creances.php"_s), 8s);
        s.server.on(u"get_creances.php"_s, FakeReply::success(jsonArray("[{'id':1}]")));
        QCOMPARE(QCoro::waitFor(CreancesService(s.auth).getCreances()).size(), 1);
        s.server.on(u"get_creances.php"_s, FakeReply::success(jsonArray("[{'id':1},{'id':'2'}]")));
        QVERIFY(QCoro::waitFor(CreancesService(s.auth).getCreances()).isEmpty());
    }

    // Creation is judged on the body's "status": 403 with "error" fails and keeps the message, 500
    // with "success" succeeds with id 7, an error without message gives nullopt, and a non-JSON
    // body gives the bare "Erreur réseau".
    void enregistrerCreance_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<std::optional<QJsonValue>>("id");
        QTest::newRow("refused with 403")
            << 403 << jsonText("{'status':'error','message':'Administrateur refusé'}") << false
            << std::optional(u"Administrateur refusé"_s) << std::optional<QJsonValue>();
        QTest::newRow("created despite 500") << 500 << jsonText("{'status':'success','id':7}") << true
                                             << std::optional<QString>() << std::optional(QJsonValue(7));
        QTest::newRow("refused without message") << 200 << jsonText("{'status':'error'}") << false
                                                 << std::optional<QString>() << std::optional<QJsonValue>();
        QTest::newRow("not JSON") << 200 << QByteArray("<html></html>") << false
                                  << std::optional(u"Erreur réseau"_s) << std::optional<QJsonValue>();
    }
    void enregistrerCreance()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        SignedInSession s;
        s.server.on(u"enregistrer_creance.php"_s, FakeReply::json(reply, status));
        // Arguments map in order to the body keys below: service, reference_id 40, client_nom,
        // client_identite, montant_total 30000 (sent as 30000.0), admin_login, admin_mot_passe,
        // notes.
        const Api::Resultat r = QCoro::waitFor(CreancesService(s.auth).enregistrerCreance(
            u"hebergement"_s, 40, u"ZANGA Ami"_s, u"CNIB B123"_s, 30000, u"admin"_s, u"s3cret"_s,
            u"Checkout chambre 104"_s));
        QTEST(r.success, "success");
        QTEST(r.message, "message");
        QTEST(r.id, "id");
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/enregistrer_creance.php"));
        QCOMPARE(s.server.requests().at(0).body,
                 QByteArray(
                     "{\"service\":\"hebergement\",\"reference_id\":40,\"client_nom\":\"ZANGA Ami\","
                     "\"client_identite\":\"CNIB B123\",\"montant_total\":30000.0,\"admin_login\":\"admin\","
                     "\"admin_mot_passe\":\"s3cret\",\"notes\":\"Checkout chambre 104\"}"));
    }

    // A settlement is judged on its "status" whatever the HTTP status, and a refusal keeps the server's
    // message, 400 included (Qt reports that one as a protocol error).
    void reglerCreance_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("settled despite 500")
            << FakeReply::json(jsonObject("{'status':'success','id':3}"), 500) << true
            << std::optional<QString>();
        // A 400 reply carrying the server's message, which must survive into the result.
        QTest::newRow("refused with 400") << FakeReply::error(u"Montant supérieur au reste dû"_s, 400)
                                          << false << std::optional(u"Montant supérieur au reste dû"_s);
    }
    void reglerCreance()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"regler_creance.php"_s, reply);
        const Api::Resultat r = QCoro::waitFor(CreancesService(s.auth).reglerCreance(12, 2500, u"especes"_s));
        QTEST(r.success, "success");
        QTEST(r.message, "message");
        QCOMPARE(r.id, std::nullopt);
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/regler_creance.php"));
        QCOMPARE(s.server.requests().at(0).body,
                 QByteArray("{\"creance_id\":12,\"montant\":2500.0,\"mode_reglement\":\"especes\"}"));
    }

    // The server URL points at port 1 on the loopback address, where the connection is refused;
    // chargerSession reloads the session so the service uses that URL. Both commands then fail
    // with "Erreur réseau".
    void commandsWithoutConnection()
    {
        SignedInSession s;
        s.prefs.set(u"server_url"_s, u"http://127.0.0.1:1"_s);
        s.auth.chargerSession();
        CreancesService service(s.auth);
        const Api::Resultat regler = QCoro::waitFor(service.reglerCreance(12, 2500, u"especes"_s));
        QCOMPARE(regler.success, false);
        QCOMPARE(regler.message, std::optional(u"Erreur réseau"_s));
        const Api::Resultat creer = QCoro::waitFor(
            service.enregistrerCreance(u"salle_conference"_s, 4, u"X"_s, u""_s, 1, u"a"_s, u"b"_s, u""_s));
        QCOMPARE(creer.message, std::optional(u"Erreur réseau"_s));
    }

    // A settlement whose reply was lost is decided on a new instalment of its amount: another desk's
    // instalment made meanwhile raises the settled amount too, and is not it. A server that lists no
    // instalments shows only the settled amount: raised by exactly this amount, it is this one; unchanged,
    // it is not; raised by another amount, the records cannot tell and the outcome stays unknown.
    void aLostInstalmentIsDecidedOnItsOwnInstalment_data()
    {
        using Kind = Api::WriteOutcome::Kind;
        // listes: the server lists instalments; enregistre: our 20000 instalment was recorded;
        // autreGuichet: another desk's instalment made meanwhile, 0 for none; issue: the expected
        // outcome kind as an int.
        QTest::addColumn<bool>("listes");
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<double>("autreGuichet");
        QTest::addColumn<int>("issue");
        QTest::newRow("listed, ours") << true << true << 0.0 << int(Kind::Done);
        QTest::newRow("listed, ours and another desk's") << true << true << 25000.0 << int(Kind::Done);
        QTest::newRow("listed, another desk's only") << true << false << 25000.0 << int(Kind::NotDone);
        // Listed, a 40000 instalment from another desk covers our 20000, yet there is no 20000
        // instalment, so the settlement is not done.
        QTest::newRow("listed, another desk's larger one") << true << false << 40000.0 << int(Kind::NotDone);
        QTest::newRow("listed, nothing") << true << false << 0.0 << int(Kind::NotDone);
        // Unlisted, the settled amount goes from 20000 to 40000, exactly our 20000, so it is done.
        QTest::newRow("not listed, ours") << false << true << 0.0 << int(Kind::Done);
        // Unlisted, a rise of 25000, or of 45000 with ours and the other desk's, differs from
        // 20000 and cannot be told apart.
        QTest::newRow("not listed, another desk's only") << false << false << 25000.0 << int(Kind::Unknown);
        QTest::newRow("not listed, ours and another desk's")
            << false << true << 25000.0 << int(Kind::Unknown);
        QTest::newRow("not listed, nothing") << false << false << 0.0 << int(Kind::NotDone);
    }
    void aLostInstalmentIsDecidedOnItsOwnInstalment()
    {
        QFETCH(bool, listes);
        QFETCH(bool, enregistre);
        QFETCH(double, autreGuichet);
        QFETCH(int, issue);
        TestClock horloge;
        SignedInSession s;
        MoneyHotel serveur(s.server);
        // One receivable, id 5: 80000 due, 20000 already settled, status partial.
        serveur.creances = QJsonArray{QJsonObject{{u"id"_s, 5},
                                                  {u"service"_s, u"hebergement"_s},
                                                  {u"montant_total"_s, 80000},
                                                  {u"montant_regle"_s, 20000},
                                                  {u"statut"_s, u"partiel"_s}}};
        // verser raises montant_regle by the amount and, only when instalments are listed, appends
        // one instalment of that amount.
        const auto verser = [&](double montant) {
            QJsonObject c = serveur.creances.at(0).toObject();
            c.insert(u"montant_regle"_s, c[u"montant_regle"_s].toDouble() + montant);
            if (listes) {
                QJsonArray reglements = c[u"reglements"_s].toArray();
                reglements.append(QJsonObject{{u"montant"_s, montant}});
                c.insert(u"reglements"_s, reglements);
            }
            serveur.creances.replace(0, c);
        };
        // The handler applies the server-side effects, then drops the reply, so the client sees a
        // lost reply whatever happened on the server.
        s.server.on(u"regler_creance.php"_s, [&](const RecordedRequest &) {
            if (enregistre)
                verser(20000);
            if (autreGuichet > 0)
                verser(autreGuichet);
            return FakeReply::drop();
        });
        CreancesService service(s.auth);
        // The receivable as shown before the send: the baseline the settled amount and instalments
        // are compared against.
        const Creance montree = Creance::fromJson(serveur.creances.at(0).toObject());
        const Api::WriteOutcome envoi =
            QCoro::waitFor(service.reglerCreanceUneFois(montree, 20000, u"especes"_s));
        // The Done rows are settled by the first call alone; the others must first come out
        // unknown.
        if (issue == int(Api::WriteOutcome::Kind::Done)) {
            QVERIFY(envoi.done());
            return;
        }
        // Read back at once, an absence tells nothing yet; once the server could have finished, it does.
        QVERIFY(envoi.unknown());
        // After 120 seconds verifierReglement reads again and gives the final kind.
        horloge.advance(120);
        const Api::WriteOutcome verifie =
            QCoro::waitFor(service.verifierReglement(montree, 20000, u"especes"_s));
        QCOMPARE(int(verifie.kind), issue);
        // Checking never sends the settlement again: the script was called only once.
        QCOMPARE(s.server.count(u"regler_creance.php"_s), 1);
    }
};

QTEST_GUILESS_MAIN(CreancesServiceTest)
#include "creances_service_test.moc"
