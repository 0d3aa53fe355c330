// The restaurant service against the fake server: the shared aggregate, orders and their lines,
// closing by payment or to a room, and the history.
#include "services/facturation_service.h"
#include "services/restaurant_service.h"
#include "support/json_text.h"
#include "support/outcome.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// This one reply feeds four reads: tables, commandes, menu and tables_numerotees. Order 12 has one
// line of 2 × 1500, so its total() is 3000.
const char *aggregat = "{'status': 'success', 'data': {"
                       "'tables': [{'id': 1, 'numero': '1', 'statut': 'occupee', 'commande_id': 12}],"
                       "'commandes': [{'id': 12, 'table_numero': '1', 'lignes': [{'id': 3, 'quantite': 2,"
                       " 'prix_unitaire': 1500}]}],"
                       "'menu': [{'id': 4, 'nom': 'Riz gras', 'prix_vente': 2500}],"
                       "'tables_numerotees': false}}";

// Each of these ends once the reply came, with true, a line id, or a payment result.
using Operation = std::function<QCoro::Task<bool>(RestaurantService &)>;
} // namespace

// Registering Operation as a metatype lets it be a QTest data column, as in flagCommands and
// longerTimeOuts.
Q_DECLARE_METATYPE(Operation)

class RestaurantServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // All four reads are started before any is awaited, yet the server sees one GET: they share a
    // single fetch of get_restauration.php instead of asking once each.
    void aggregateReadsShareOneFetch()
    {
        SignedInSession s;
        s.server.on(u"get_restauration.php"_s, FakeReply::json(jsonText(aggregat)));
        RestaurantService service(s.auth);
        auto tables = service.getTables();
        auto commandes = service.getCommandes();
        auto menu = service.getMenu();
        auto numerotees = service.getTablesNumerotees();

        // The tasks already exist, so awaiting them in turn does not start new requests.
        const QList<TableRestaurant> t = QCoro::waitFor(std::move(tables));
        const QList<Commande> c = QCoro::waitFor(std::move(commandes));
        const QList<Article> m = QCoro::waitFor(std::move(menu));
        QCOMPARE(QCoro::waitFor(std::move(numerotees)), false);
        // One request in total proves the sharing; four reads over one reply would otherwise count
        // four.
        QCOMPARE(s.server.count(u"get_restauration.php"_s), 1);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("GET"));
        QVERIFY(s.everyRequestSigned());
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].commandeId, 12);
        QCOMPARE(c.size(), 1);
        // 2 × 1500 from the aggregate's only line.
        QCOMPARE(c[0].total(), 3000.0);
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].nom, u"Riz gras"_s);
    }

    // The shared aggregate is reused only for a short window of the test clock.
    void sharedDataLastsTheWindowOnly()
    {
        TestClock horloge;
        SignedInSession s;
        s.server.on(u"get_restauration.php"_s, FakeReply::json(jsonText(aggregat)));
        RestaurantService service(s.auth);
        // The first read fetches and fills the shared data.
        QCoro::waitFor(service.getMenu());
        QCOMPARE(QCoro::waitFor(service.getTables()).size(), 1);
        // Within the same instant, getTables reuses that fetch.
        QCOMPARE(s.server.count(u"get_restauration.php"_s), 1);
        // Once the test clock moves past the window, the next read asks the server again.
        horloge.advance(1);
        QCOMPARE(QCoro::waitFor(service.getTables()).size(), 1);
        // The count reaching 2 shows the data expired instead of being kept for the service's
        // lifetime.
        QCOMPARE(s.server.count(u"get_restauration.php"_s), 2);
    }

    // Each row breaks exactly one part of the aggregate with a wrong type or a missing key, such
    // as numero 5 instead of text, or transfert_chambre 1 instead of a boolean. Only the read of
    // that part raises; the other three still succeed from the same single fetch.
    void malformedAggregateFailsOnlyItsRead_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("broken");
        QTest::newRow("table number as a number")
            << QByteArray("{'tables': [{'id': 1, 'numero': 5}], 'commandes': [], 'menu': []}") << u"tables"_s;
        QTest::newRow("order transfer flag as a number")
            << QByteArray("{'tables': [], 'commandes': [{'id': 1, 'transfert_chambre': 1}], 'menu': []}")
            << u"commandes"_s;
        QTest::newRow("line notes as a number")
            << QByteArray(
                   "{'tables': [], 'commandes': [{'id': 1, 'lignes': [{'id': 2, 'notes': 1}]}], 'menu': []}")
            << u"commandes"_s;
        QTest::newRow("menu missing") << QByteArray("{'tables': [], 'commandes': []}") << u"menu"_s;
        QTest::newRow("article without id")
            << QByteArray("{'tables': [], 'commandes': [], 'menu': [{'nom': 'Thé'}]}") << u"menu"_s;
        QTest::newRow("menu an object")
            << QByteArray("{'tables': [], 'commandes': [], 'menu': {}}") << u"menu"_s;
        // tables_numerotees given as the text '1' is a type error, not a true value.
        QTest::newRow("numbering as a text")
            << QByteArray("{'tables': [], 'commandes': [], 'menu': [], 'tables_numerotees': '1'}")
            << u"tables_numerotees"_s;
    }

    void malformedAggregateFailsOnlyItsRead()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, broken);
        SignedInSession s;
        // The broken data is wrapped in a success envelope, so parsing the parts is all that can
        // fail.
        s.server.on(u"get_restauration.php"_s,
                    FakeReply::json("{\"status\":\"success\",\"data\":" + jsonText(data.constData()) + "}"));
        RestaurantService service(s.auth);
        auto tables = service.getTables();
        auto commandes = service.getCommandes();
        auto menu = service.getMenu();
        auto numerotees = service.getTablesNumerotees();
        // awaitOutcome records whether the task raised, so one failing read does not abort the
        // checks on the others.
        QCOMPARE(awaitOutcome(std::move(tables)).raised(), broken == u"tables");
        QCOMPARE(awaitOutcome(std::move(commandes)).raised(), broken == u"commandes");
        QCOMPARE(awaitOutcome(std::move(menu)).raised(), broken == u"menu");
        const Outcome<bool> flag = awaitOutcome(std::move(numerotees));
        QCOMPARE(flag.raised(), broken == u"tables_numerotees");
        // In every other row tables_numerotees is absent, and an absent flag reads as true.
        if (!flag.raised())
            QCOMPARE(flag.value, true);
        // Even with one part failing, the four reads still made a single request.
        QCOMPARE(s.server.count(u"get_restauration.php"_s), 1);
    }

    // When the whole reply fails, none of the four reads raises. Each gets a default instead:
    // empty tables, orders and menu, and true for numbering.
    void failedAggregateGivesDefaults_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("unreachable script") << FakeReply::html(404);
        QTest::newRow("status error") << FakeReply::error(u"Base indisponible"_s);
        // A success whose data is an array instead of an object counts as a failed reply.
        QTest::newRow("data a list") << FakeReply::success(QJsonArray());
        // A success body on HTTP 500 is still a failure, because the HTTP status wins.
        QTest::newRow("success on HTTP 500")
            << FakeReply::json(jsonText("{'status': 'success', 'data': {}}"), 500);
    }

    void failedAggregateGivesDefaults()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"get_restauration.php"_s, reply);
        RestaurantService service(s.auth);
        auto tables = service.getTables();
        auto commandes = service.getCommandes();
        auto menu = service.getMenu();
        auto numerotees = service.getTablesNumerotees();
        QVERIFY(QCoro::waitFor(std::move(tables)).isEmpty());
        QVERIFY(QCoro::waitFor(std::move(commandes)).isEmpty());
        QVERIFY(QCoro::waitFor(std::move(menu)).isEmpty());
        // The default numbering is true, the same value an absent flag gives in the malformed
        // rows.
        QCOMPARE(QCoro::waitFor(std::move(numerotees)), true);
        QCOMPARE(s.server.count(u"get_restauration.php"_s), 1);
    }

    // Only an explicit number 0 or the text '1' in actif drops a waiter: Ali and Issa go. A
    // missing or null actif keeps one, as with Fanta and 42, and a numeric name becomes text.
    void waiterNamesKeepActiveOnes()
    {
        SignedInSession s;
        s.server.on(u"get_serveurs_restaurant.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': [{'nom': 'Awa', 'actif': 1},"
                                             " {'nom': 'Ali', 'actif': 0}, {'nom': 'Issa', 'actif': '1'},"
                                             " {'nom': 'Fanta'}, {'nom': 42, 'actif': null}]}")));
        RestaurantService service(s.auth);
        // The order follows the server's rows among those kept.
        QCOMPARE(QCoro::waitFor(service.getServeursNoms()), (QStringList{u"Awa"_s, u"Fanta"_s, u"42"_s}));
        QVERIFY(s.everyRequestSigned());
    }

    // A waiters' list that could not be read gives no names, and says it failed: it is no restaurant
    // without waiters. One without waiters reads as such.
    void waiterNamesTellAFailedRead_data()
    {
        // The echec column says whether the checked read must report a failure, as opposed to an
        // honestly empty list.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("echec");
        QTest::newRow("no waiter") << FakeReply::success(QJsonArray()) << false;
        QTest::newRow("refused") << FakeReply::error(u"Session expirée"_s) << true;
        QTest::newRow("server down") << FakeReply::html(500) << true;
        // One row that is a bare string, not an object, fails the whole read, even next to a valid
        // Awa row.
        QTest::newRow("a row that is no waiter")
            << FakeReply::success(QJsonArray{QJsonObject{{u"nom"_s, u"Awa"_s}}, u"Ali"_s}) << true;
        // A reply that never comes is a failure too, not an empty staff.
        QTest::newRow("no reply") << FakeReply::timeOut() << true;
    }
    void waiterNamesTellAFailedRead()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, echec);
        SignedInSession s;
        s.server.on(u"get_serveurs_restaurant.php"_s, reply);
        RestaurantService service(s.auth);
        // checkedReadOrError wraps the plain read and records whether it failed; its value may be
        // absent, hence the value_or below.
        const Api::Checked<QStringList> lus = QCoro::waitFor(
            Api::checkedReadOrError<QStringList>([&service] { return service.getServeursNoms(); }));
        QCOMPARE(lus.failed(), echec);
        // Failed or not, no names come through in any of these rows.
        QVERIFY(lus.value.value_or(QStringList()).isEmpty());
        // The plain read keeps its empty list for the callers that rely on it.
        QVERIFY(QCoro::waitFor(service.getServeursNoms()).isEmpty());
    }

    // Occupied rooms are all or nothing. A full row reads, and nomComplet() with no first name
    // gives just "Zanga".
    void occupiedRoomsAllOrNothing()
    {
        SignedInSession s;
        s.server.on(u"get_chambres_occupees.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': [{'reservation_id': 8,"
                                             " 'chambre_numero': '104', 'client_nom': 'Zanga'}]}")));
        RestaurantService service(s.auth);
        const QList<ChambreOccupee> rooms = QCoro::waitFor(service.getChambresOccupees());
        QCOMPARE(rooms.size(), 1);
        QCOMPARE(rooms[0].nomComplet(), u"Zanga"_s);

        // Each row lacks a field that the other has, so the whole list comes back empty, not a
        // partial list.
        s.server.on(u"get_chambres_occupees.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': [{'reservation_id': 8},"
                                             " {'chambre_numero': '105'}]}")));
        QVERIFY(QCoro::waitFor(service.getChambresOccupees()).isEmpty());
    }

    // The body always has table_libelle, serveur_nom and an empty lignes. table_id is sent only
    // when given. client_nom is sent only when non-empty, or else from the room.
    void openingAnOrder_data()
    {
        QTest::addColumn<std::optional<int>>("tableId");
        QTest::addColumn<std::optional<ChambreOccupee>>("chambre");
        QTest::addColumn<QString>("clientNom");
        QTest::addColumn<QString>("tableLibelle");
        QTest::addColumn<QByteArray>("body");
        const std::optional<ChambreOccupee> sansChambre;
        QTest::newRow("nothing but the waiter")
            << std::optional<int>() << sansChambre << QString() << QString()
            << QByteArray("{'table_libelle':'','serveur_nom':'Awa','lignes':[]}");
        QTest::newRow("table and outside client")
            << std::optional<int>(3) << sansChambre << u"Ali"_s << QString()
            << QByteArray(
                   "{'table_id':3,'table_libelle':'','serveur_nom':'Awa','lignes':[],'client_nom':'Ali'}");
        // With a room, the body takes reservation_id, chambre_numero and client_nom from the guest
        // ("Zanga" + "Ami"). The clientNom argument "ignoré" is left out.
        QTest::newRow("label and room guest")
            << std::optional<int>() << std::optional(ChambreOccupee{8, u"104"_s, u"Zanga"_s, u"Ami"_s})
            << u"ignoré"_s << u"Comptoir"_s
            << QByteArray("{'table_libelle':'Comptoir','serveur_nom':'Awa','lignes':[],'reservation_id':8,"
                          "'client_nom':'Zanga Ami','chambre_numero':'104'}");
    }

    void openingAnOrder()
    {
        QFETCH(std::optional<int>, tableId);
        QFETCH(std::optional<ChambreOccupee>, chambre);
        QFETCH(QString, clientNom);
        QFETCH(QString, tableLibelle);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"save_commande_restaurant.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'id': '57'}")));
        RestaurantService service(s.auth);
        // The reply gives the id as the text '57', and it reads as the integer 57.
        QCOMPARE(QCoro::waitFor(service.ouvrirCommande(tableId, u"Awa"_s, chambre, clientNom, tableLibelle)),
                 57);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("POST"));
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());
    }

    // A new line or order yields an id only on success with a whole-number id. A missing or
    // non-numeric id, a refusal or an HTTP 500 gives nullopt, even when the 500 body holds id 91.
    void creatingCommandsGiveIdOrNothing_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<std::optional<int>>("id");
        QTest::newRow("id") << FakeReply::json(jsonText("{'status': 'success', 'id': 91}"))
                            << std::optional(91);
        QTest::newRow("success without id")
            << FakeReply::json(jsonText("{'status': 'success'}")) << std::optional<int>();
        QTest::newRow("id not whole")
            << FakeReply::json(jsonText("{'status': 'success', 'id': 'x'}")) << std::optional<int>();
        QTest::newRow("refused") << FakeReply::error(u"Commande fermée"_s) << std::optional<int>();
        QTest::newRow("HTTP 500") << FakeReply::json(jsonText("{'status': 'success', 'id': 91}"), 500)
                                  << std::optional<int>();
    }

    void creatingCommandsGiveIdOrNothing()
    {
        QFETCH(FakeReply, reply);
        QFETCH(std::optional<int>, id);
        SignedInSession s;
        // The same reply is registered for both scripts, so both calls must give the same expected
        // id.
        s.server.on(u"ajouter_ligne_commande.php"_s, reply);
        s.server.on(u"save_commande_restaurant.php"_s, reply);
        RestaurantService service(s.auth);
        // Only commande_id, article_id and quantite are sent, so the line's placeholder id -1 and
        // its statut stay out of the body.
        const CommandeLigne ligne{.id = -1, .articleId = 4, .quantite = 2, .statut = u"en_attente"_s};
        QCOMPARE(QCoro::waitFor(service.ajouterLigne(12, ligne)), id);
        QCOMPARE(s.server.requests().at(0).body, jsonText("{'commande_id':12,'article_id':4,'quantite':2}"));
        // ouvrirCommande is called with just table, waiter and room here.
        QCOMPARE(QCoro::waitFor(service.ouvrirCommande(std::nullopt, u"Awa"_s, std::nullopt)), id);
    }

    // Each operation posts its own body to its own script and returns true only on a success
    // reply.
    void flagCommands_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("take one back")
            << Operation([](RestaurantService &r) { return r.modifierLigne(12, 3, u"diminuer"_s); })
            << u"modifier_ligne_commande.php"_s
            << QByteArray("{'commande_id':12,'ligne_id':3,'action':'diminuer'}");
        QTest::newRow("send to the kitchen")
            << Operation([](RestaurantService &r) { return r.validerLignes(12); })
            << u"valider_lignes_commande.php"_s << QByteArray("{'commande_id':12}");
        QTest::newRow("served") << Operation([](RestaurantService &r) { return r.marquerServi(12, 3); })
                                << u"marquer_servi.php"_s << QByteArray("{'commande_id':12,'ligne_id':3}");
        QTest::newRow("cancel") << Operation([](RestaurantService &r) { return r.annulerCommande(12); })
                                << u"annuler_commande_restaurant.php"_s << QByteArray("{'commande_id':12}");
        // An emptied client name is sent as an empty string, not as null or a missing key.
        QTest::newRow("client name emptied")
            << Operation([](RestaurantService &r) { return r.mettreAJourClient(12, QString()); })
            << u"update_commande_client.php"_s << QByteArray("{'commande_id':12,'client_nom':''}");
    }

    void flagCommands()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, script);
        QFETCH(QByteArray, body);
        SignedInSession s;
        RestaurantService service(s.auth);
        // The reply is registered after the service is built; that is enough because it is only
        // read when the operation runs.
        s.server.on(script, FakeReply::json(jsonText("{'status': 'success'}")));
        QCOMPARE(QCoro::waitFor(operation(service)), true);
        QCOMPARE(s.server.requests().at(0).script, script);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("POST"));
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());

        // A 403 carrying an error, a plain refusal and an HTML 500 page all end as false.
        s.server.on(script, FakeReply::error(u"Ligne déjà envoyée"_s, 403));
        QCOMPARE(QCoro::waitFor(operation(service)), false);
        s.server.on(script, FakeReply::error(u"Refus"_s));
        QCOMPARE(QCoro::waitFor(operation(service)), false);
        s.server.on(script, FakeReply::html(500));
        QCOMPARE(QCoro::waitFor(operation(service)), false);
    }

    // With a room, transfert_chambre is true, the room number is sent and mode_reglement becomes
    // 'chambre' in place of the 'carte' argument. Without one, transfert_chambre is false,
    // chambre_numero is null and 'carte' is kept.
    void closingSendsRoomOrMode_data()
    {
        QTest::addColumn<std::optional<QString>>("chambre");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("to a room, whatever the mode")
            << std::optional(u"104"_s)
            << QByteArray("{'commande_id':12,'transfert_chambre':true,'chambre_numero':'104','mode_reglement'"
                          ":'chambre'}");
        QTest::newRow("paid on the spot") << std::optional<QString>()
                                          << QByteArray("{'commande_id':12,'transfert_chambre':false,'"
                                                        "chambre_numero':null,'mode_reglement':'carte'}");
    }

    void closingSendsRoomOrMode()
    {
        QFETCH(std::optional<QString>, chambre);
        QFETCH(QByteArray, body);
        SignedInSession s;
        // The amounts arrive mixed: montant_ttc is the text '11800' and is_rni is the number 1.
        s.server.on(u"cloturer_commande_restaurant.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'montant_ht': 10000, 'tva_montant': 1800,"
                                             " 'montant_ttc': '11800', 'taux_tva': 18, 'is_rni': 1}")));
        RestaurantService service(s.auth);
        const ResultatPaiement r = QCoro::waitFor(service.cloturerCommande(12, chambre, u"carte"_s));
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());
        QVERIFY(r.success);
        // The text '11800' is read as the double 11800.0.
        QCOMPARE(r.montantTtc, 11800.0);
        QCOMPARE(r.tauxTva, 18.0);
        // is_rni given as 1 reads as true.
        QVERIFY(r.isRni);
    }

    // A refusal on HTTP 200 still carries its amounts, here 5900. An HTTP 500 or an HTML page
    // gives the empty result with 0, whatever the body says.
    void closingOutcomes_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<double>("montantTtc");
        QTest::newRow("refused on HTTP 200 keeps the amounts")
            << FakeReply::json(jsonText("{'status': 'error', 'message': 'Déjà payée', 'montant_ttc': 5900}"))
            << false << 5900.0;
        QTest::newRow("HTTP 500 is the failed result")
            << FakeReply::json(jsonText("{'status': 'success', 'montant_ttc': 5900}"), 500) << false << 0.0;
        QTest::newRow("HTML page") << FakeReply::html(200) << false << 0.0;
    }

    void closingOutcomes()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"cloturer_commande_restaurant.php"_s, reply);
        RestaurantService service(s.auth);
        const ResultatPaiement r = QCoro::waitFor(service.cloturerCommande(12, std::nullopt, u"especes"_s));
        QTEST(r.success, "success");
        QTEST(r.montantTtc, "montantTtc");
    }

    // A bill closed onto a room reaches the stay's folio once: closed and posted only while the stay holds
    // the room, and a posting whose reply was lost or never came is decided on the folio read back (its own
    // line: the one carrying its reference, since this server gives them; another order's line of the
    // same fields is no evidence), never on an absence read before the server could have finished.
    void roomPostingOnce_data()
    {
        // chambres answers the occupied-rooms read and poste the folio transfer. ligneRecue says
        // whether that transfer leaves its line on the folio. envois is how many closes and
        // transfers must be sent.
        QTest::addColumn<FakeReply>("chambres");
        QTest::addColumn<FakeReply>("poste");
        QTest::addColumn<bool>("ligneRecue");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("envois");
        QTest::addColumn<bool>("autreLigne"); // another order's line of the same fields, with its reference
        using K = Api::WriteOutcome::Kind;
        const FakeReply stay8 = FakeReply::json(jsonText("{'status':'success','data':[{'reservation_id':8,'"
                                                         "chambre_numero':'104','client_nom':'Zanga'}]}"));
        const FakeReply ok = FakeReply::json(jsonText("{'status':'success'}"));
        QTest::newRow("answered") << stay8 << ok << true << int(K::Done) << 1 << false;
        QTest::newRow("refused") << stay8 << FakeReply::error(u"Folio clos"_s) << false << int(K::NotDone)
                                 << 1 << false;
        // The reply is dropped, but the line carrying restaurant:57 is on the folio read back, so
        // the outcome is Done.
        QTest::newRow("lost after the line was recorded")
            << stay8 << FakeReply::drop() << true << int(K::Done) << 1 << false;
        // Nothing is on the folio and the reply is lost, so the outcome stays Unknown, not
        // NotDone.
        QTest::newRow("lost before, read back at once")
            << stay8 << FakeReply::drop() << false << int(K::Unknown) << 1 << false;
        QTest::newRow("lost before, another order's line of the same fields meanwhile")
            << stay8 << FakeReply::drop() << false << int(K::Unknown) << 1 << true;
        QTest::newRow("never answered, line recorded")
            << stay8 << FakeReply::timeOut() << true << int(K::Done) << 1 << false;
        // An explicit HTTP 500 with no line recorded is a definite NotDone.
        QTest::newRow("answered 500, nothing recorded")
            << stay8 << FakeReply::html(500) << false << int(K::NotDone) << 1 << false;
        // The stay is read before the close too: nothing is closed, nothing kept.
        QTest::newRow("room changed hands")
            << FakeReply::json(jsonText("{'status':'success','data':[{'reservation_id':9,'chambre_numero':'"
                                        "104','client_nom':'Ouedraogo'}]}"))
            << ok << false << int(K::NotDone) << 0 << false;
        // If the rooms cannot be read, the stay cannot be confirmed, and again nothing is sent.
        QTest::newRow("rooms unreadable")
            << FakeReply::html(500) << ok << false << int(K::NotDone) << 0 << false;
    }
    // The fake scripts share state. Closing sets cloturee, which turns order 57 in the history
    // from ouverte to payee by room. The transfer appends to lignes, and the folio read returns
    // whatever lignes holds at that moment.
    void roomPostingOnce()
    {
        QFETCH(FakeReply, chambres);
        QFETCH(FakeReply, poste);
        QFETCH(bool, ligneRecue);
        TestClock horloge;
        SignedInSession s;
        QJsonArray lignes;
        bool cloturee = false;
        // Before the close, order 57 reads as open; after it, as paid with mode chambre.
        s.server.on(u"get_historique_restaurant.php"_s, [&](const RecordedRequest &) {
            QJsonObject c{{u"id"_s, 57}, {u"statut"_s, cloturee ? u"payee"_s : u"ouverte"_s}};
            if (cloturee)
                c.insert(u"mode_reglement"_s, u"chambre"_s);
            return FakeReply::success(QJsonObject{{u"commandes"_s, QJsonArray{c}}});
        });
        // This handler is the only place cloturee changes, so the history only shows the close
        // once it has been posted.
        s.server.on(u"cloturer_commande_restaurant.php"_s, [&](const RecordedRequest &) {
            cloturee = true;
            return FakeReply::json(jsonText("{'status':'success'}"));
        });
        s.server.on(u"get_chambres_occupees.php"_s, chambres);
        // lignes is captured by reference, so a read made after the transfer sees the lines it
        // appended.
        s.server.on(u"get_folio_reservation.php"_s, [&](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"id"_s, 3}, {u"lignes"_s, lignes}, {u"paiements"_s, QJsonArray()}});
        });
        QFETCH(bool, autreLigne);
        s.server.on(u"transferer_vers_folio.php"_s, [&](const RecordedRequest &r) {
            const QJsonObject corps = r.json();
            if (ligneRecue)
                lignes.append(QJsonObject{{u"id"_s, 70},
                                          {u"type"_s, corps[u"type"_s]},
                                          {u"description"_s, corps[u"description"_s]},
                                          {u"montant"_s, corps[u"prix_unitaire"_s]},
                                          {u"source_ref"_s, corps[u"source_ref"_s]}});
            if (autreLigne)
                lignes.append(QJsonObject{{u"id"_s, 71},
                                          {u"type"_s, corps[u"type"_s]},
                                          {u"description"_s, corps[u"description"_s]},
                                          {u"montant"_s, corps[u"prix_unitaire"_s]},
                                          {u"source_ref"_s, u"restaurant:58"_s}});
            return poste;
        });
        RestaurantService service(s.auth);
        // The room given here, reservation 8 in room 104, matches the stay8 reply, so the room
        // check passes in every row but the last two.
        const Api::WriteOutcome issue =
            QCoro::waitFor(service.cloturer({.commandeId = 57,
                                             .ouverture = horloge.now().date(),
                                             .mode = u"chambre"_s,
                                             .table = u"Table 3"_s,
                                             .montant = 12500,
                                             .facture = 12500,
                                             .description = u"Restaurant — Table 3"_s,
                                             .chambre = ChambreOccupee{.reservationId = 8,
                                                                       .chambreNumero = u"104"_s,
                                                                       .clientNom = u"Zanga"_s,
                                                                       .clientPrenom = {}}}));
        // The kind is compared as an int because the data column holds it that way.
        QTEST(int(issue.kind), "kind");
        QFETCH(int, envois);
        // The close and the transfer are counted apart; both must equal envois, so neither goes
        // out without the other.
        QCOMPARE(s.server.count(u"cloturer_commande_restaurant.php"_s), envois);
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), envois);
        // When sent, the transfer names room 104, type restaurant and the reference
        // "restaurant:57" built from commande id 57.
        if (s.server.count(u"transferer_vers_folio.php"_s)) {
            const QJsonObject corps = s.server.requestsTo(u"transferer_vers_folio.php"_s).at(0).json();
            QCOMPARE(corps[u"chambre_numero"_s].toString(), u"104"_s);
            QCOMPARE(corps[u"source_ref"_s].toString(), u"restaurant:57"_s);
            QCOMPARE(corps[u"type"_s].toString(), u"restaurant"_s);
        }
        // Whatever is not done after the close is kept by the session; done, or nothing closed, nothing is.
        QCOMPARE(s.auth.runs().run(RestaurantService::cleRun(57)).has_value(), envois && !issue.done());
    }

    // The history is a GET with date_debut and date_fin. total_chambre given as the text '2500'
    // reads as 2500.0.
    void historyOfARange()
    {
        SignedInSession s;
        s.server.on(u"get_historique_restaurant.php"_s,
                    FakeReply::json(jsonText(
                        "{'status': 'success', 'data': {'commandes': [{'id': 1,"
                        " 'statut': 'payee'}], 'total_sur_place': 5000, 'total_chambre': '2500'}}")));
        RestaurantService service(s.auth);
        const auto h = QCoro::waitFor(service.getHistorique(QDate(2025, 3, 5), QDate(2025, 3, 11)));
        QVERIFY(h);
        QCOMPARE(h->commandes.size(), 1);
        QCOMPARE(h->totalChambre, 2500.0);
        const RecordedRequest &r = s.server.requests().at(0);
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.query.toString(), u"date_debut=2025-03-05&date_fin=2025-03-11"_s);
        QVERIFY(s.everyRequestSigned());

        // Without a commandes list the whole history is nullopt, even though a total is present.
        s.server.on(u"get_historique_restaurant.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': {'total_sur_place': 5000}}")));
        QCOMPARE(QCoro::waitFor(service.getHistorique(QDate(2025, 3, 5), QDate(2025, 3, 11))), std::nullopt);
        // One order without an id also makes the whole history nullopt.
        s.server.on(
            u"get_historique_restaurant.php"_s,
            FakeReply::json(jsonText("{'status': 'success', 'data': {'commandes': [{'statut': 'payee'}]}}")));
        QCOMPARE(QCoro::waitFor(service.getHistorique(QDate(2025, 3, 5), QDate(2025, 3, 11))), std::nullopt);
    }

    // Each script has its own time limit: 8 s to send to the kitchen, 15 s for the history and 5 s
    // to close. A reply that never comes makes each operation return false.
    void longerTimeOuts_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("timeoutSeconds");
        QTest::newRow("kitchen, 8 s") << Operation([](RestaurantService &r) { return r.validerLignes(1); })
                                      << u"valider_lignes_commande.php"_s << 8;
        // The history read is turned into a bool by whether a value came back.
        QTest::newRow("history, 15 s") << Operation([](RestaurantService &r) -> QCoro::Task<bool> {
            co_return (co_await r.getHistorique(QDate(2025, 1, 1), QDate(2025, 1, 2))).has_value();
        }) << u"get_historique_restaurant.php"_s
                                       << 15;
        // The close is turned into a bool by its success field.
        QTest::newRow("closing, 5 s") << Operation([](RestaurantService &r) -> QCoro::Task<bool> {
            co_return (co_await r.cloturerCommande(1, std::nullopt, u"especes"_s)).success;
        }) << u"cloturer_commande_restaurant.php"_s
                                      << 5;
    }

    void longerTimeOuts()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, script);
        QFETCH(int, timeoutSeconds);
        SignedInSession s;
        RestaurantService service(s.auth);
        s.server.on(script, FakeReply::timeOut());
        QCOMPARE(QCoro::waitFor(operation(service)), false);
        // timeOutOf gives the limit this script's request was made with, in seconds.
        QCOMPARE(s.timeOutOf(script), std::chrono::seconds(timeoutSeconds));
    }
};

// Only an event loop is needed for QCoro::waitFor, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(RestaurantServiceTest)
#include "restaurant_service_test.moc"
