// The laundry service against the fake server: the shared aggregate, deposits, status changes, deliveries
// and billings to a room decided on the order as the server holds it, and the history.
#include "services/facturation_service.h"
#include "services/pressing_service.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/outcome.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The stay billed, reservation 3, holds room 203.
void occuperLaChambre203(SignedInSession &s)
{
    // Registered with on(), so every read of the occupied rooms gets this one reply. The billing
    // tests that call it pass a ChambreOccupee with reservation 3 and room 203, matching this
    // entry, so the stay they bill is listed as occupied.
    s.server.on(
        u"get_chambres_occupees.php"_s,
        FakeReply::json(jsonText("{'status':'success','data':[{'reservation_id':3,'chambre_numero':'203',"
                                 "'client_nom':'NDIAYE','client_prenom':'Bérénice'}]}")));
}
} // namespace

// Each private slot is a QtTest function, and a slot named X_data fills the table that X reads row
// by row through QFETCH and QTEST. Every test builds its own SignedInSession, whose fake server
// answers by script name and records each request, so no state leaks between tests.
class PressingServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tariffs and orders both come out of one get_pressing.php reply: the catalogue feeds
    // getTarifs and the commandes feed getCommandes.
    void aggregateReadsShareOneFetch()
    {
        SignedInSession s;
        s.server.on(u"get_pressing.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': {"
                                             "'catalogue': [{'nom': 'Chemise', 'tarif_pressing': 1000}],"
                                             "'commandes': [{'id': 4, 'articles': [{'id': 1, 'quantite': 2,"
                                             " 'tarif_unitaire': 1000}]}]}}")));
        // Both tasks are started before either is awaited, so the second read has to share the
        // first one's fetch instead of issuing its own; the count of 1 below checks this.
        PressingService service(s.auth);
        auto tarifs = service.getTarifs();
        auto commandes = service.getCommandes();
        const QList<TarifPressing> t = QCoro::waitFor(std::move(tarifs));
        const QList<CommandePressing> c = QCoro::waitFor(std::move(commandes));
        QCOMPARE(s.server.count(u"get_pressing.php"_s), 1);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("GET"));
        QVERIFY(s.everyRequestSigned());
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].tarifPressing, 1000.0);
        QCOMPARE(c.size(), 1);
        // An order's total sums quantity times unit tariff over its lines: 2 × 1000 = 2000.
        QCOMPARE(c[0].total(), 2000.0);
    }

    // Each row breaks one half of the aggregate and says which read must raise, so a fault in one
    // half fails only the read that depends on it.
    void malformedAggregateFailsOnlyItsRead_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("tarifsRaise");
        QTest::addColumn<bool>("commandesRaise");
        // An article line with no id breaks the orders only; the empty catalogue is still valid,
        // so tariffs read fine.
        QTest::newRow("line without id")
            << QByteArray("{'catalogue': [], 'commandes': [{'id': 1, 'articles': [{}]}]}") << false << true;
        // With the commandes key absent, getCommandes raises while getTarifs still succeeds on the
        // empty catalogue.
        QTest::newRow("orders missing") << QByteArray("{'catalogue': []}") << false << true;
        // A tariff name given as a number breaks the catalogue only; the empty order list still
        // reads.
        QTest::newRow("tariff name a number")
            << QByteArray("{'catalogue': [{'nom': 3}], 'commandes': []}") << true << false;
        QTest::newRow("catalogue a text")
            << QByteArray("{'catalogue': 'x', 'commandes': []}") << true << false;
    }

    // Both reads share one fetch even here, so the test shows that a parse failure stays with its
    // own read and does not poison the shared reply for the other.
    void malformedAggregateFailsOnlyItsRead()
    {
        QFETCH(QByteArray, data);
        SignedInSession s;
        // The row's data becomes the "data" member of a success envelope, so only the payload is
        // malformed and the status itself is fine.
        s.server.on(u"get_pressing.php"_s,
                    FakeReply::json("{\"status\":\"success\",\"data\":" + jsonText(data.constData()) + "}"));
        PressingService service(s.auth);
        auto tarifs = service.getTarifs();
        auto commandes = service.getCommandes();
        // awaitOutcome captures whether the task raised, where a plain waitFor would throw out of
        // the test.
        QTEST(awaitOutcome(std::move(tarifs)).raised(), "tarifsRaise");
        QTEST(awaitOutcome(std::move(commandes)).raised(), "commandesRaise");
        QCOMPARE(s.server.count(u"get_pressing.php"_s), 1);
    }

    // A failed request, unlike a malformed payload, makes both reads return empty lists instead of
    // raising. It is still fetched only once.
    void failedAggregateGivesEmptyLists()
    {
        SignedInSession s;
        s.server.on(u"get_pressing.php"_s, FakeReply::error(u"x"_s, 500));
        PressingService service(s.auth);
        auto tarifs = service.getTarifs();
        auto commandes = service.getCommandes();
        QVERIFY(QCoro::waitFor(std::move(tarifs)).isEmpty());
        QVERIFY(QCoro::waitFor(std::move(commandes)).isEmpty());
        QCOMPARE(s.server.count(u"get_pressing.php"_s), 1);
    }

    // The two rows differ only in whether the order has a reservation and a room, which decides
    // the keys that reach the body.
    void depositSendsTheOrder_data()
    {
        QTest::addColumn<std::optional<int>>("reservationId");
        QTest::addColumn<QString>("chambre");
        QTest::addColumn<QByteArray>("body");
        // The expected body carries reservation_id only when it is set. The order's id, deposit
        // date and status are absent, so they are not sent, and each article keeps its name,
        // category, quantity and unit tariff.
        QTest::newRow("room guest")
            << std::optional(18) << u"104"_s
            << QByteArray("{'reservation_id':18,'client_nom':'Zanga Ami','chambre_numero':'104',"
                          "'type_service':'lavage','articles':[{'nom':'Chemise','categorie':"
                          "'homme','quantite':3,'tarif_unitaire':500.0},{'nom':'Drap',"
                          "'categorie':'linge','quantite':1,'tarif_unitaire':1250.5}]}");
        // For an outside client there is no reservation_id key at all, and a null room goes out as
        // an empty chambre_numero string, not as null.
        QTest::newRow("outside client")
            << std::optional<int>() << QString()
            << QByteArray("{'client_nom':'Zanga Ami','chambre_numero':'',"
                          "'type_service':'lavage','articles':[{'nom':'Chemise',"
                          "'categorie':'homme','quantite':3,'tarif_unitaire':500.0},"
                          "{'nom':'Drap','categorie':'linge','quantite':1,"
                          "'tarif_unitaire':1250.5}]}");
    }

    // creerCommande posts the order and returns the id the server gives in its reply's "id"
    // member: 31 here. When that member is missing, it returns nullopt.
    void depositSendsTheOrder()
    {
        QFETCH(std::optional<int>, reservationId);
        QFETCH(QString, chambre);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"save_commande_pressing.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'id': 31}")));
        PressingService service(s.auth);
        // Only the fields in the expected body are sent; the id, deposit date and status set here
        // never appear in it.
        const CommandePressing commande{
            .id = 1741170000000,
            .reservationId = reservationId,
            .clientNom = u"Zanga Ami"_s,
            .chambreNumero = chambre,
            .dateDepot = QDateTime::currentDateTime(),
            .statut = u"depose"_s,
            .typeService = u"lavage"_s,
            .articles = {{u"Chemise"_s, u"homme"_s, 3, 500.0}, {u"Drap"_s, u"linge"_s, 1, 1250.5}},
        };
        QCOMPARE(QCoro::waitFor(service.creerCommande(commande)), 31);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("POST"));
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());

        // on() replaces the earlier reply. A success that lacks an id yields nullopt, not an
        // exception, so the second waitFor does not throw.
        s.server.on(u"save_commande_pressing.php"_s, FakeReply::json(jsonText("{'status': 'success'}")));
        QCOMPARE(QCoro::waitFor(service.creerCommande(commande)), std::nullopt);
    }

    // mode_reglement goes out only when the new status is livre and a mode is given. Every other
    // combination drops it.
    void statusChangeSendsModeOnlyAtDelivery_data()
    {
        QTest::addColumn<QString>("statut");
        QTest::addColumn<std::optional<QString>>("mode");
        QTest::addColumn<QByteArray>("body");
        // Delivered with no mode: the body has only the id and the status.
        QTest::newRow("delivered without mode")
            << u"livre"_s << std::optional<QString>() << QByteArray("{'id':4,'statut':'livre'}");
        // A mode given for a status other than livre is dropped from the body.
        QTest::newRow("ready with a mode")
            << u"pret"_s << std::optional(u"carte"_s) << QByteArray("{'id':4,'statut':'pret'}");
        // Only a delivery with a mode sends mode_reglement.
        QTest::newRow("delivered by card")
            << u"livre"_s << std::optional(u"carte"_s)
            << QByteArray("{'id':4,'statut':'livre','mode_reglement':'carte'}");
    }

    void statusChangeSendsModeOnlyAtDelivery()
    {
        QFETCH(QString, statut);
        QFETCH(std::optional<QString>, mode);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"changer_statut_pressing.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'montant_ttc': 4000}")));
        PressingService service(s.auth);
        // changerStatut returns a ResultatPaiement read from the reply: success from the status,
        // and montant_ttc 4000 as 4000.0.
        const ResultatPaiement r = QCoro::waitFor(service.changerStatut(4, statut, mode));
        QVERIFY(r.success);
        QCOMPARE(r.montantTtc, 4000.0);
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());
    }

    // Each row gives the server's reply and the result it must produce. montantHt shows whether
    // the amounts were still read.
    void statusChangeOutcomes_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<double>("montantHt");
        // A refusal with HTTP 200 still carries its amounts, which are read even when they come as
        // a string: '3390' gives 3390.0.
        QTest::newRow("refused on HTTP 200 keeps the amounts")
            << FakeReply::json(jsonText("{'status': 'error', 'montant_ht': '3390'}")) << false << 3390.0;
        // On HTTP 500 the body is ignored even though it says success. success is false and the
        // amounts stay at 0.
        QTest::newRow("HTTP 500") << FakeReply::json(jsonText("{'status': 'success', 'montant_ht': 3390}"),
                                                     500)
                                  << false << 0.0;
        // A body that is not JSON gives the same failed result, with zero amounts.
        QTest::newRow("not JSON") << FakeReply::json("ok") << false << 0.0;
    }

    // Plain waitFor is used, so changerStatut has to report each of these failures inside its
    // result; if it raised, the test would throw.
    void statusChangeOutcomes()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"changer_statut_pressing.php"_s, reply);
        PressingService service(s.auth);
        const ResultatPaiement r = QCoro::waitFor(service.changerStatut(4, u"livre"_s, u"especes"_s));
        QTEST(r.success, "success");
        QTEST(r.montantHt, "montantHt");
    }

    // The delivery's reply is lost: the order as the server then lists it decides. Only an order delivered
    // with the payment sent is this delivery; one delivered with another was delivered elsewhere; one still
    // to deliver is not delivered once the server could have finished (read back at once, it may still be
    // recording it), and nothing is then owed; anything else is no evidence. Nothing is sent again.
    void deliveryWithALostReply_data()
    {
        // mode is the payment sent with the delivery and relue is the order list read back after
        // the lost reply. kind is the outcome expected right after, and plusTard is the outcome
        // expected two minutes later.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<FakeReply>("relue");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("plusTard"); // what a check two minutes later finds, when it differs
        // Wraps one order object into a get_pressing success reply with an empty catalogue, the
        // shape the service reads back.
        const auto liste = [](const char *commande) {
            return FakeReply::json(jsonText(
                QByteArray("{'status':'success','data':{'catalogue':[],'commandes':[") + commande + "]}}"));
        };
        using K = Api::WriteOutcome::Kind;
        // Delivered with the same payment that was sent: this delivery took effect, now and later
        // alike.
        QTest::newRow("delivered and paid")
            << u"carte"_s << liste("{'id':4,'statut':'livre','mode_reglement':'carte'}") << int(K::Done)
            << int(K::Done);
        // Delivered with cash while card was sent: another desk delivered it. The message checked
        // below names that cash payment.
        QTest::newRow("delivered with another payment, at another desk")
            << u"carte"_s << liste("{'id':4,'statut':'livre','mode_reglement':'especes'}") << int(K::NotDone)
            << int(K::NotDone);
        // Still ready when read back at once is no proof yet, so it is Unknown. Two minutes later
        // the server could have finished, and it becomes NotDone.
        QTest::newRow("still ready") << u"carte"_s << liste("{'id':4,'statut':'pret'}") << int(K::Unknown)
                                     << int(K::NotDone);
        // Delivered but with no payment shown, so nothing ties it to this run, either now or
        // later.
        QTest::newRow("delivered without the payment")
            << u"carte"_s << liste("{'id':4,'statut':'livre'}") << int(K::Unknown) << int(K::Unknown);
        // In room mode the order was already on the folio before (avant is 1). Delivered with
        // facturee_chambre 1 counts as done even though no payment is listed.
        QTest::newRow("delivered on the room folio, no payment to show")
            << u"chambre"_s << liste("{'id':4,'statut':'livre','facturee_chambre':1}") << int(K::Done)
            << int(K::Done);
        // Order 4 no longer in the list, so there is nothing to judge by and the outcome stays
        // Unknown.
        QTest::newRow("order no longer listed")
            << u"carte"_s << liste("{'id':5,'statut':'pret'}") << int(K::Unknown) << int(K::Unknown);
        // An unreadable list proves nothing either way.
        QTest::newRow("list unreadable")
            << u"carte"_s << FakeReply::html(500) << int(K::Unknown) << int(K::Unknown);
    }
    void deliveryWithALostReply()
    {
        QFETCH(QString, mode);
        QFETCH(FakeReply, relue);
        // The clock this test advances below by 120, the two minutes after which a check may treat
        // an unseen delivery as not done.
        TestClock horloge;
        SignedInSession s;
        // Room-mode deliveries start from an order already billed to the room (facturee_chambre
        // 1). The other modes start from one that is not.
        const QByteArray avant = mode == u"chambre" ? "1" : "0";
        // This queued reply serves the read made before the delivery and shows order 4 still
        // ready. The later read-back gets relue.
        s.server.enqueue(u"get_pressing.php"_s,
                         FakeReply::json(jsonText("{'status':'success','data':{'catalogue':[],'commandes':["
                                                  "{'id':4,'statut':'pret','facturee_chambre':" +
                                                  avant + "}]}}")));
        s.server.on(u"get_pressing.php"_s, relue);
        // The status change reaches the server but its reply is dropped, so the outcome has to
        // come from the read-back.
        s.server.on(u"changer_statut_pressing.php"_s, FakeReply::drop());
        PressingService service(s.auth);
        const Api::WriteOutcome issue = QCoro::waitFor(service.livrer({.id = 4, .mode = mode}));
        QTEST(int(issue.kind), "kind");
        // The delivery is sent exactly once, and its body carries the mode even though the reply
        // never came.
        QCOMPARE(s.server.requestsTo(u"changer_statut_pressing.php"_s).size(), 1);
        QCOMPARE(s.server.requestsTo(u"changer_statut_pressing.php"_s).at(0).body,
                 jsonText("{'id':4,'statut':'livre','mode_reglement':'" + mode.toUtf8() + "'}"));
        // NotDone arises only in the row delivered elsewhere. The message names the payment the
        // server recorded (cash), not the one sent here.
        if (issue.notDone())
            QCOMPARE(issue.message, u"Commande déjà livrée (Espèces)"_s);
        // Kept only while its outcome is unknown. A second delivery in any mode sends nothing: the kept
        // run, or the order as the server lists it, stops it.
        QCOMPARE(s.auth.runs().run(PressingService::cleRun(4)).has_value(), issue.unknown());
        QVERIFY(QCoro::waitFor(service.livrer({.id = 4, .mode = u"especes"_s})).notDone());
        if (issue.unknown()) {
            // Moves the clock past the two-minute wait. reprendre in Check mode then decides the
            // kept run from a fresh read and sends nothing, as the final count of 1 confirms.
            horloge.advance(120);
            QTEST(int(QCoro::waitFor(service.reprendre(4, SessionRuns::Mode::Check)).kind), "plusTard");
        }
        QCOMPARE(s.server.requestsTo(u"changer_statut_pressing.php"_s).size(), 1);
    }

    // What the server already holds of the order, settled at another desk from a list loaded before, is
    // said and nothing is sent: no delivery, no payment, no folio line, no mark.
    void aSettlementHeldByTheServerIsNotMadeAgain_data()
    {
        // commande is the order as the server holds it when this desk acts on a list it loaded
        // earlier.
        QTest::addColumn<QByteArray>("commande");
        QTest::addColumn<QString>("mode"); // the delivery's, empty for a billing to room 203
        QTest::addColumn<QString>("message");
        // Already delivered with cash, and delivered again by card: refused, with the recorded
        // payment named.
        QTest::newRow("delivered, then delivered")
            << QByteArray("{'id':4,'statut':'livre','mode_reglement':'especes','chambre_numero':'203'}")
            << u"carte"_s << u"Commande déjà livrée (Espèces)"_s;
        // Delivered with mobile money, then billed to a room: the message names the payment mode.
        QTest::newRow("delivered, then billed")
            << QByteArray("{'id':4,'statut':'livre','mode_reglement':'mobile_money'}") << QString()
            << u"Commande déjà livrée (Mobile Money)"_s;
        // Already on room 203's folio, then billed again: the message names that room.
        QTest::newRow("billed, then billed")
            << QByteArray("{'id':4,'statut':'pret','facturee_chambre':1,'chambre_numero':'203'}") << QString()
            << u"Commande déjà facturée sur la chambre 203"_s;
        // A room billing blocks a later cash delivery too, with the same room message.
        QTest::newRow("billed, then paid in cash")
            << QByteArray("{'id':4,'statut':'pret','facturee_chambre':1,'chambre_numero':'203'}")
            << u"especes"_s << u"Commande déjà facturée sur la chambre 203"_s;
    }
    void aSettlementHeldByTheServerIsNotMadeAgain()
    {
        QFETCH(QByteArray, commande);
        QFETCH(QString, mode);
        SignedInSession s;
        s.server.on(u"get_pressing.php"_s,
                    FakeReply::json(jsonText("{'status':'success','data':{'catalogue':[],'commandes':[" +
                                             commande + "]}}")));
        PressingService service(s.auth);
        // An empty mode picks a billing of 4500 to room 203. Any other mode picks a delivery with
        // that payment.
        const Api::WriteOutcome issue = QCoro::waitFor(
            mode.isEmpty() ? service.facturerChambre({.id = 4,
                                                      .chambre = {3, u"203"_s, u"NDIAYE"_s, u"Awa"_s},
                                                      .description = u"Pressing"_s,
                                                      .montant = 4500})
                           : service.livrer({.id = 4, .mode = mode}));
        QVERIFY(issue.notDone());
        QTEST(issue.message, "message");
        // regleeAilleurs recognises this NotDone as a settlement already held by the server, so a
        // caller can tell it apart from other refusals.
        QVERIFY(PressingService::regleeAilleurs(issue));
        // Only order-list reads went out: no status change, folio posting or mark.
        for (const RecordedRequest &r : s.server.requests())
            QCOMPARE(r.script, u"get_pressing.php"_s);
        // With the outcome known there is nothing pending, so no run is kept for order 4.
        QVERIFY(!s.auth.runs().run(PressingService::cleRun(4)));
    }

    // Billing to a room: the folio line first, the order marked ({"id":…}) only once the folio holds it;
    // a posting whose reply was lost or never came is decided on the folio read back (a new line of this
    // type, description and amount), never on an absence read before the server could have finished.
    void roomBillingPostsThenMarks_data()
    {
        // poste is the posting's reply and ligneRecue says whether the fake folio records the
        // line. marquee says whether exactly one mark must follow.
        QTest::addColumn<FakeReply>("poste");
        QTest::addColumn<bool>("ligneRecue");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("marquee");
        using K = Api::WriteOutcome::Kind;
        // A posting answered with success marks the order once.
        QTest::newRow("answered") << FakeReply::json(jsonText("{'status':'success'}")) << true << int(K::Done)
                                  << true;
        // A refused posting is not done, and no mark goes out.
        QTest::newRow("refused") << FakeReply::error(u"Chambre libre"_s) << false << int(K::NotDone) << false;
        // The reply is lost but the line was recorded: the folio read back shows it, so the
        // billing is done and the order marked.
        QTest::newRow("lost after the line was recorded")
            << FakeReply::drop() << true << int(K::Done) << true;
        // The reply is lost and no line is recorded, but the read-back comes too soon to prove
        // absence. The outcome is Unknown and no mark goes out.
        QTest::newRow("lost before, read back at once")
            << FakeReply::drop() << false << int(K::Unknown) << false;
        // A posting that never answers is judged like a lost one: the recorded line makes it done.
        QTest::newRow("never answered, line recorded")
            << FakeReply::timeOut() << true << int(K::Done) << true;
    }
    void roomBillingPostsThenMarks()
    {
        QFETCH(FakeReply, poste);
        QFETCH(bool, ligneRecue);
        TestClock horloge;
        SignedInSession s;
        // The fake server's state. The handlers capture it by reference, so each read reflects the
        // postings and marks made so far in the test.
        QJsonArray lignes;
        int marques = 0;
        // The folio is rebuilt on each request from the current lines, so a read after a posting
        // sees whatever that posting recorded.
        s.server.on(u"get_folio_reservation.php"_s, [&](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"id"_s, 8}, {u"lignes"_s, lignes}, {u"paiements"_s, QJsonArray()}});
        });
        // A recorded line copies the posting's type, description and prix_unitaire (as montant),
        // the three values the read-back is matched on.
        s.server.on(u"transferer_vers_folio.php"_s, [&](const RecordedRequest &r) {
            const QJsonObject corps = r.json();
            if (ligneRecue)
                lignes.append(QJsonObject{{u"id"_s, 500},
                                          {u"type"_s, corps[u"type"_s]},
                                          {u"description"_s, corps[u"description"_s]},
                                          {u"montant"_s, corps[u"prix_unitaire"_s]}});
            // The line is recorded before the row's reply is returned, so a dropped or timed-out
            // reply can still leave the line on the folio.
            return poste;
        });
        // The order list shows facturee_chambre equal to the number of marks received so far.
        s.server.on(u"get_pressing.php"_s, [&](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"commandes"_s, QJsonArray{QJsonObject{{u"id"_s, 12},
                                                                    {u"statut"_s, u"pret"_s},
                                                                    {u"facturee_chambre"_s, marques}}}}});
        });
        s.server.on(u"facturer_pressing.php"_s, [&](const RecordedRequest &) {
            ++marques;
            return FakeReply::json(jsonText("{'status':'success'}"));
        });
        occuperLaChambre203(s);
        PressingService service(s.auth);
        const Api::WriteOutcome issue = QCoro::waitFor(
            service.facturerChambre({.id = 12,
                                     .chambre = ChambreOccupee{3, u"203"_s, u"NDIAYE"_s, u"Bérénice"_s},
                                     .description = u"Pressing — NDIAYE Bérénice (Lavage)"_s,
                                     .montant = 4500}));
        QTEST(int(issue.kind), "kind");
        // Checks the mark count, not just success: exactly one mark when the billing is done, and
        // none otherwise.
        QTEST(marques == 1, "marquee");
        // Whatever the outcome, the posting is sent exactly once, never again blindly.
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), 1);
        const QJsonObject corps = s.server.requestsTo(u"transferer_vers_folio.php"_s).at(0).json();
        // The posting's source_ref is "pressing:" followed by the order id (12 here), and its type
        // is blanchisserie.
        QCOMPARE(corps[u"source_ref"_s].toString(), u"pressing:12"_s);
        QCOMPARE(corps[u"type"_s].toString(), u"blanchisserie"_s);
        // The mark's body is only the order id.
        if (marques)
            QCOMPARE(s.server.requestsTo(u"facturer_pressing.php"_s).at(0).body, QByteArray("{\"id\":12}"));
        QVERIFY(s.everyRequestSigned());
        // A posting evidently not made leaves nothing owed; an unknown one is kept to be checked.
        QCOMPARE(s.auth.runs().run(PressingService::cleRun(12)).has_value(), issue.unknown());
    }

    // Another desk bills the order while this posting is out: its mark is not taken as this run's own,
    // none is sent, and the user is told that the line posted here is in double. The server holds both
    // lines and one mark; nothing is kept to retry.
    void aBillingOverlappedByAnotherDeskIsNotTakenAsOurs()
    {
        TestClock horloge;
        SignedInSession s;
        // MoneyHotel answers the hotel's scripts on s.server from its own folio and order state,
        // which the test edits directly below.
        MoneyHotel hotel(s.server);
        hotel.commandesPressing = {QJsonObject{{u"id"_s, 12},
                                               {u"statut"_s, u"pret"_s},
                                               {u"chambre_numero"_s, u"12"_s},
                                               {u"facturee_chambre"_s, 0}}};
        // Retenue holds the posting at the server until release(), which leaves room to act as
        // another desk meanwhile.
        hotel.panne(u"transferer_vers_folio.php"_s, MoneyHotel::Panne::Retenue);
        PressingService service(s.auth);
        QCoro::Task<Api::WriteOutcome> facturation =
            service.facturerChambre({.id = 12,
                                     .chambre = ChambreOccupee{42, u"12"_s, u"KABORE"_s, u"Awa"_s},
                                     .description = u"Pressing — KABORE Awa (Lavage)"_s,
                                     .montant = 4500});
        // Waits until the posting is actually held, so the other desk's changes below land while
        // it is still out.
        QTRY_COMPARE(s.server.heldCount(u"transferer_vers_folio.php"_s), 1);
        // The other desk's line has the same type, description and amount as this posting, so on
        // the folio alone it looks like this run's own line.
        QJsonArray lignes = hotel.folio[u"lignes"_s].toArray();
        lignes.append(QJsonObject{{u"id"_s, 900},
                                  {u"type"_s, u"blanchisserie"_s},
                                  {u"description"_s, u"Pressing — KABORE Awa (Lavage)"_s},
                                  {u"montant"_s, 4500}});
        hotel.folio[u"lignes"_s] = lignes;
        // The other desk has also marked order 12 as billed.
        hotel.commandesPressing[0] = QJsonObject{{u"id"_s, 12},
                                                 {u"statut"_s, u"pret"_s},
                                                 {u"chambre_numero"_s, u"12"_s},
                                                 {u"facturee_chambre"_s, 1}};
        // Lets this posting through. Its line joins the other desk's.
        s.server.release(u"transferer_vers_folio.php"_s);
        const Api::WriteOutcome issue = QCoro::waitFor(std::move(facturation));
        // Even though its own line went through, the billing is NotDone, because the mark found is
        // not this run's.
        QVERIFY(issue.notDone());
        QCOMPARE(issue.message,
                 u"Commande déjà facturée sur la chambre 12 à un autre poste : la ligne portée sur "
                 u"le folio chambre 12 est en double, faites-la retirer à la réception."_s);
        // No mark is sent over the one the other desk made.
        QCOMPARE(s.server.count(u"facturer_pressing.php"_s), 0);
        // The folio ends with two blanchisserie lines: the other desk's and the one posted here.
        QCOMPARE(hotel.lignesFolio(u"blanchisserie"_s).size(), 2);
        QVERIFY(!s.auth.runs().run(PressingService::cleRun(12)));
    }

    // Two orders of one guest, alike to the franc (the same folio line, and this server keeps no posting
    // reference). The first posting's outcome unknown: the second waits and sends nothing, since its line
    // would be taken for the first one's; the first is then decided on the folio alone, found on its own
    // line or not there. The first posting refused, or not sent since the room's stay could not be read
    // before it: the second goes, and the first billed again reaches the server. In the end each order is
    // billed once and the folio holds one line for each.
    void twoEqualBillingsOfOneGuestEachOnItsOwnLine_data()
    {
        QTest::addColumn<QString>("premiere"); // what becomes of the first posting
        QTest::addColumn<int>("envois");       // postings that reached the server in the end
        // Lost before: the first posting, then order 13's, then the first billed again, for 3.
        // Recorded late: the first, then 13's, with the first taken up by only marking, for 2.
        // Refused: 3 as in the lost case. Not sent: only 13's and the rebilled first, for 2.
        QTest::newRow("first lost before it was recorded") << u"lost before"_s << 3;
        QTest::newRow("first recorded after the read-back") << u"recorded late"_s << 2;
        QTest::newRow("first refused") << u"refused"_s << 3;
        QTest::newRow("first not sent, the stay unreadable") << u"not sent"_s << 2;
    }
    void twoEqualBillingsOfOneGuestEachOnItsOwnLine()
    {
        QFETCH(QString, premiere);
        QFETCH(int, envois);
        TestClock horloge;
        SignedInSession s;
        MoneyHotel hotel(s.server);
        // Both orders belong to one guest in room 12 and are unbilled, so their postings are
        // identical.
        const auto commandeDeKabore = [](int id) {
            return QJsonObject{{u"id"_s, id},
                               {u"statut"_s, u"pret"_s},
                               {u"client_nom"_s, u"KABORE Awa"_s},
                               {u"chambre_numero"_s, u"12"_s},
                               {u"facturee_chambre"_s, 0}};
        };
        hotel.commandesPressing = {commandeDeKabore(12), commandeDeKabore(13)};
        // Each call builds a new service, so only the session (s.auth and its runs) carries state
        // from one billing to the next. Every call bills the same room, description and amount.
        const auto facturer = [&s](qint64 id) {
            PressingService service(s.auth);
            return QCoro::waitFor(
                service.facturerChambre({.id = id,
                                         .chambre = ChambreOccupee{42, u"12"_s, u"KABORE"_s, u"Awa"_s},
                                         .description = u"Pressing — KABORE Awa (Lavage)"_s,
                                         .montant = 4500,
                                         .client = u"KABORE Awa"_s}));
        };
        // Reads the mark straight from the hotel's order state, not through the service.
        const auto marquee = [&hotel](int id) {
            return hotel.commandePressing(id)[u"facturee_chambre"_s].toInt() == 1;
        };
        // Only a lost or slow posting leaves the first outcome unknown. A refused or unsent one is
        // plainly not done.
        const bool inconnue = premiere == u"lost before" || premiere == u"recorded late";
        // One failed occupied-rooms read means the first posting is never sent. The other cases
        // send it and make it fail in the chosen way.
        if (premiere == u"not sent")
            hotel.lecturesEnPanne(u"get_chambres_occupees.php"_s, 1);
        else
            hotel.panne(u"transferer_vers_folio.php"_s,
                        premiere == u"lost before"     ? MoneyHotel::Panne::CoupeeAvant
                        : premiere == u"recorded late" ? MoneyHotel::Panne::Lente
                                                       : MoneyHotel::Panne::Refusee);
        const Api::WriteOutcome premier = facturer(12);
        QVERIFY(inconnue ? premier.unknown() : premier.notDone());
        if (!inconnue) {
            // Nothing of it on the folio: the other order goes, and the first billed again goes too.
            QVERIFY(!s.auth.runs().run(PressingService::cleRun(12)));
            // With the first not on the folio, order 13 posts freely. After it the folio holds one
            // line, which is 13's.
            QVERIFY(facturer(13).done());
            QCOMPARE(hotel.lignesFolio(u"blanchisserie"_s).size(), 1);
            QVERIFY(facturer(12).done());
        } else {
            // Order 13 would post a line identical to the unknown first one and be mistaken for
            // it, so it is refused before sending.
            const Api::WriteOutcome seconde = facturer(13);
            QVERIFY(seconde.notDone());
            // French amounts group digits with a narrow space: read plain here.
            QCOMPARE(
                QString(seconde.message).replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' '),
                u"un report identique (4 500 FCFA, « Pressing — KABORE Awa (Lavage) ») sur le folio de ce "
                u"séjour n'est pas encore confirmé : vérifiez-le d'abord. Rien n'a été envoyé."_s);
            // Only the first posting reached the server; order 13 sent nothing.
            QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), 1);
            QVERIFY(!s.auth.runs().run(PressingService::cleRun(13)));

            // The first checked once the server could have finished: its own line, or nothing.
            const bool premiereFaite = premiere == u"recorded late";
            // The slow posting now records its line, after the first read-back had already missed
            // it.
            hotel.finirLesEcrituresLentes();
            // Past the two-minute wait, a Check may trust an absence on the folio.
            horloge.advance(120);
            PressingService service(s.auth);
            QCoro::waitFor(service.reprendre(12, SessionRuns::Mode::Check));
            // The check finds the first's own line when it was recorded late, and nothing when it
            // was lost before.
            QCOMPARE(hotel.lignesFolio(u"blanchisserie"_s).size(), premiereFaite ? 1 : 0);
            // Neither order is marked yet: a check only decides the outcome and sends nothing.
            QVERIFY(!marquee(12) && !marquee(13));
            // The first's line is on the folio, so taking the run up only marks the order, with no
            // second posting.
            if (premiereFaite)
                QVERIFY(QCoro::waitFor(service.reprendre(12, SessionRuns::Mode::Attempt)).done());
            else
                QVERIFY(facturer(12).done());
            QVERIFY(facturer(13).done());
        }
        // Both end marked, with one line each and no run left in the session.
        QVERIFY(marquee(12) && marquee(13));
        QCOMPARE(hotel.lignesFolio(u"blanchisserie"_s).size(), 2);
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), envois);
        QVERIFY(s.auth.runs().all().isEmpty());
    }

    // The mark's reply lost: the order list read back decides, and the mark is never sent again blindly
    // (this server refuses a second one); a billing taken up once its line is on the folio only marks.
    void aLostMarkIsReadBackNotSentAgain_data()
    {
        // marqueRecue says whether the lost mark was recorded, and marquesEnvoyees is the total
        // number of marks sent.
        QTest::addColumn<bool>("marqueRecue");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("marquesEnvoyees");
        using K = Api::WriteOutcome::Kind;
        // The mark recorded despite the lost reply: the list read back shows it, so the billing is
        // done with one mark.
        QTest::newRow("recorded") << true << int(K::Done) << 1;
        // Not recorded: later taken up, it sends a second mark, for 2 in all, still with a single
        // posting.
        QTest::newRow("not recorded, taken up later") << false << int(K::Done) << 2;
    }
    void aLostMarkIsReadBackNotSentAgain()
    {
        QFETCH(bool, marqueRecue);
        TestClock horloge;
        SignedInSession s;
        QJsonArray lignes;
        // The order's mark on the fake server. The list shows it, and a mark sent after it is
        // refused.
        bool marquee = false;
        s.server.on(u"get_folio_reservation.php"_s, [&](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"id"_s, 8}, {u"lignes"_s, lignes}, {u"paiements"_s, QJsonArray()}});
        });
        // Each posting is recorded and answered with success, so only the mark's reply can be
        // lost.
        s.server.on(u"transferer_vers_folio.php"_s, [&](const RecordedRequest &r) {
            lignes.append(QJsonObject{{u"id"_s, 500},
                                      {u"type"_s, r.json()[u"type"_s]},
                                      {u"description"_s, r.json()[u"description"_s]},
                                      {u"montant"_s, r.json()[u"prix_unitaire"_s]}});
            return FakeReply::json(jsonText("{'status':'success'}"));
        });
        s.server.on(u"get_pressing.php"_s, [&](const RecordedRequest &) {
            return FakeReply::success(QJsonObject{
                {u"commandes"_s,
                 QJsonArray{QJsonObject{
                     {u"id"_s, 12}, {u"statut"_s, u"pret"_s}, {u"facturee_chambre"_s, marquee ? 1 : 0}}}}});
        });
        // The first mark's reply is dropped and it is recorded only when marqueRecue. Any later
        // mark is recorded and answered, unless one already exists. count already includes this
        // request, so 1 means the first.
        s.server.on(u"facturer_pressing.php"_s, [&](const RecordedRequest &) {
            if (marquee)
                return FakeReply::error(u"Déjà facturée"_s);
            const bool premiere = s.server.count(u"facturer_pressing.php"_s) == 1;
            marquee = !premiere || marqueRecue;
            return premiere ? FakeReply::drop() : FakeReply::json(jsonText("{'status':'success'}"));
        });
        occuperLaChambre203(s);
        PressingService service(s.auth);
        const Api::WriteOutcome premier = QCoro::waitFor(
            service.facturerChambre({.id = 12,
                                     .chambre = ChambreOccupee{3, u"203"_s, u"NDIAYE"_s, u"Bérénice"_s},
                                     .description = u"Pressing"_s,
                                     .montant = 4500}));
        QCOMPARE(premier.done(), marqueRecue);
        if (!marqueRecue) {
            // Read back at once, the list shows no mark: too soon to tell, nothing is sent.
            QVERIFY(premier.unknown());
            // Taking the run up at once is still too soon to judge, so it stays Unknown and sends
            // no mark.
            QVERIFY(QCoro::waitFor(service.reprendre(12, SessionRuns::Mode::Attempt)).unknown());
            QCOMPARE(s.server.count(u"facturer_pressing.php"_s), 1);
            horloge.advance(120);
            // After two minutes the missing mark is evidence: the check gives NotDone and sends
            // nothing.
            QVERIFY(QCoro::waitFor(service.reprendre(12, SessionRuns::Mode::Check)).notDone());
            QCOMPARE(s.server.count(u"facturer_pressing.php"_s), 1);
            // Now the run is attempted: the line is already on the folio, so only the mark goes
            // out, and it succeeds.
            QVERIFY(QCoro::waitFor(service.reprendre(12, SessionRuns::Mode::Attempt)).done());
        }
        QTEST(int(s.server.count(u"facturer_pressing.php"_s)), "marquesEnvoyees");
        // In both rows there is a single posting and a single folio line, and no run is left for
        // order 12.
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), 1);
        QCOMPARE(lignes.size(), 1);
        QVERIFY(!s.auth.runs().run(PressingService::cleRun(12)));
    }

    void occupiedRooms()
    {
        SignedInSession s;
        s.server.on(u"get_chambres_occupees.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': [{'reservation_id': 8,"
                                             " 'chambre_numero': '104'}]}")));
        PressingService service(s.auth);
        // One occupied-room entry in the reply gives one room in the list.
        QCOMPARE(QCoro::waitFor(service.getChambresOccupees()).size(), 1);
        QVERIFY(s.everyRequestSigned());
    }

    // getHistorique sends the range as date_debut and date_fin in ISO form, and reads the orders
    // and the on-site total.
    void historyOfARange()
    {
        SignedInSession s;
        s.server.on(u"get_historique_pressing.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': {'commandes': [{'id': 1}],"
                                             " 'total_sur_place': 6000}}")));
        PressingService service(s.auth);
        const auto h = QCoro::waitFor(service.getHistorique(QDate(2025, 3, 5), QDate(2025, 3, 12)));
        QVERIFY(h);
        QCOMPARE(h->totalSurPlace, 6000.0);
        QCOMPARE(s.server.requests().at(0).query.toString(), u"date_debut=2025-03-05&date_fin=2025-03-12"_s);
        QVERIFY(s.everyRequestSigned());

        // Another reply for the same range, whose article is malformed, makes getHistorique return
        // nullopt instead of raising.
        s.server.on(u"get_historique_pressing.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': {'commandes': [{'id': 1,"
                                             " 'articles': [{'nom': 'Drap'}]}]}}")));
        QCOMPARE(QCoro::waitFor(service.getHistorique(QDate(2025, 3, 5), QDate(2025, 3, 12))), std::nullopt);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, whose event loop the waitFor calls
// rely on.
QTEST_GUILESS_MAIN(PressingServiceTest)
#include "pressing_service_test.moc"
