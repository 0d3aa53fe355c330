// The housekeeping service against the fake server: the task list's filter and status, the reads,
// the commands and the last guest of a room.
#include "services/housekeeping_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace HousekeepingServiceTests {
namespace {
// Each ends once the reply came, with the command's flag.
using Commande = std::function<QCoro::Task<bool>(HousekeepingService &)>;

// Builds a success reply whose data is the given row array. The array is spliced in as text after
// jsonText, so a row that is not valid for the service still reaches it exactly as written.
FakeReply rows(const QByteArray &data)
{
    return FakeReply::json("{\"status\":\"success\",\"data\":" + jsonText(data.constData()) + "}");
}
} // namespace

// Tests HousekeepingService against the fake server. Each slot builds its own SignedInSession, so
// requests().at(0) is always the first call made by that slot.
class HousekeepingServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per case: whether the task list keeps it, and the status it shows.
    void taskFilterAndStatus_data()
    {
        // A single room row in single-quoted form. The slot wraps it in a one-element array before
        // serving it.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("statut"); // empty: the row is left out

        // Only a verified task is mapped, to terminee, and it is kept only when it has notes.
        // Other task statuses sent by the server, such as en_cours or a_faire, pass through
        // whatever the room's status is.
        QTest::newRow("verified task is done, kept for its notes")
            << QByteArray(
                   "{'id': 1, 'statut': 'sale', 'tache_id': 5, 'tache_statut': 'verifiee', 'notes': 'Vitre'}")
            << u"terminee"_s;
        QTest::newRow("verified task without notes left out")
            << QByteArray("{'id': 1, 'statut': 'sale', 'tache_id': 5, 'tache_statut': 'verifiee'}")
            << QString();
        QTest::newRow("task in progress whatever the room")
            << QByteArray("{'id': 1, 'statut': 'occupee', 'tache_id': 5, 'tache_statut': 'en_cours'}")
            << u"en_cours"_s;
        QTest::newRow("server's own task status kept")
            << QByteArray("{'id': 1, 'statut': 'libre', 'tache_id': 5, 'tache_statut': 'a_faire'}")
            << u"a_faire"_s;
        // With no task, the room's status decides. en_nettoyage becomes en_cours and sale becomes
        // a_faire. libre shows terminee only with non-empty notes. occupee, or no status at all,
        // drops the row.
        QTest::newRow("no task, room being cleaned")
            << QByteArray("{'id': 1, 'statut': 'en_nettoyage'}") << u"en_cours"_s;
        QTest::newRow("no task, dirty room") << QByteArray("{'id': 1, 'statut': 'sale'}") << u"a_faire"_s;
        QTest::newRow("no task, free room without notes")
            << QByteArray("{'id': 1, 'statut': 'libre'}") << QString();
        QTest::newRow("no task, free room with empty notes")
            << QByteArray("{'id': 1, 'statut': 'libre', 'notes': ''}") << QString();
        QTest::newRow("no task, free room with notes")
            << QByteArray("{'id': 1, 'statut': 'libre', 'notes': 'Serviette oubliée'}") << u"terminee"_s;
        QTest::newRow("no task, occupied room") << QByteArray("{'id': 1, 'statut': 'occupee'}") << QString();
        QTest::newRow("no task, no status") << QByteArray("{'id': 1}") << QString();
        // A null tache_id counts as no task, so the occupied room is dropped as in the row above.
        QTest::newRow("task id null, occupied room")
            << QByteArray("{'id': 1, 'statut': 'occupee', 'tache_id': null}") << QString();
        // A waiting task takes its status from the room. en_nettoyage gives en_cours, libre with
        // notes gives terminee, and occupee gives a_faire. Unlike the task-less occupied room,
        // this row is kept.
        QTest::newRow("waiting task, room being cleaned")
            << QByteArray("{'id': 1, 'statut': 'en_nettoyage', 'tache_id': 5, 'tache_statut': 'en_attente'}")
            << u"en_cours"_s;
        QTest::newRow("waiting task, free room with notes")
            << QByteArray(
                   "{'id': 1, 'statut': 'libre', 'tache_id': 5, 'tache_statut': 'en_attente', 'notes': 'x'}")
            << u"terminee"_s;
        QTest::newRow("waiting task, occupied room")
            << QByteArray("{'id': 1, 'statut': 'occupee', 'tache_id': 5, 'tache_statut': 'en_attente'}")
            << u"a_faire"_s;
        // A task on a room whose status is missing or not text still shows a_faire. A task status
        // that is not text fails the whole list instead, as the next test shows.
        QTest::newRow("task on a room without status")
            << QByteArray("{'id': 1, 'tache_id': 5}") << u"a_faire"_s;
        QTest::newRow("room status as a number")
            << QByteArray("{'id': 1, 'statut': 1, 'tache_id': 5}") << u"a_faire"_s;
    }

    // An empty expected status means the list must come back empty. Otherwise its single entry
    // must carry that status.
    void taskFilterAndStatus()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, statut);
        SignedInSession s;
        s.server.on(u"get_taches_nettoyage.php"_s, rows("[" + row + "]"));
        HousekeepingService service(s.auth);
        const QList<TacheNettoyage> taches = QCoro::waitFor(service.getTaches());
        QCOMPARE(taches.size(), statut.isEmpty() ? 0 : 1);
        if (!statut.isEmpty())
            QCOMPARE(taches[0].tacheStatut, statut);
        QVERIFY(s.everyRequestSigned());
    }

    // Each case pairs a valid first row with one unreadable row.
    void oneFailingRowEmptiesTheTasks_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("task status a number") << QByteArray("{'id': 2, 'statut': 'sale', 'tache_statut': 3}");
        QTest::newRow("row not an object") << QByteArray("7");
        QTest::newRow("room without id") << QByteArray("{'statut': 'sale'}");
    }

    // The unreadable row empties the whole list, valid first row included, rather than dropping
    // only itself.
    void oneFailingRowEmptiesTheTasks()
    {
        QFETCH(QByteArray, bad);
        SignedInSession s;
        s.server.on(u"get_taches_nettoyage.php"_s, rows("[{'id': 1, 'statut': 'sale'}, " + bad + "]"));
        HousekeepingService service(s.auth);
        QVERIFY(QCoro::waitFor(service.getTaches()).isEmpty());
    }

    // Room 9 is occupied with no task, so it is dropped and the conference room becomes index 1.
    // The rest keep the server's order, not the order of their ids.
    void tasksKeepServerOrder()
    {
        SignedInSession s;
        s.server.on(u"get_taches_nettoyage.php"_s,
                    rows("[{'id': 3, 'numero': '103', 'statut': 'sale'}, {'id': 9, 'statut': 'occupee'},"
                         " {'id': 1, 'numero': 'Salle Baobab', 'statut': 'en_nettoyage', 'is_salle': 1}]"));
        HousekeepingService service(s.auth);
        const QList<TacheNettoyage> taches = QCoro::waitFor(service.getTaches());
        QCOMPARE(taches.size(), 2);
        QCOMPARE(taches[0].numero, u"103"_s);
        QVERIFY(taches[1].isSalle);
    }

    // All three reads are started before the first is awaited. The count of three requests
    // confirms each one reached the server.
    void listReads()
    {
        SignedInSession s;
        s.server.on(u"get_chambres.php"_s,
                    rows("[{'id': 1, 'hotel_id': 7, 'numero': '101', 'statut': 'sale'}]"));
        s.server.on(u"get_agents_hk.php"_s, rows("[{'id': 2, 'nom': 'Sawadogo', 'prenom': 'Awa'}]"));
        s.server.on(u"get_objets_trouves.php"_s, rows("[{'id': 5, 'description': 'Montre'}, {'id': 'x'}]"));
        HousekeepingService service(s.auth);
        auto chambres = service.getChambres();
        auto agents = service.getAgents();
        auto objets = service.getObjets();
        // QList::value(0) returns a default-constructed item on an empty list, so a failed read
        // fails this compare instead of reading out of range.
        QCOMPARE(QCoro::waitFor(std::move(chambres)).value(0).statut, u"sale"_s);
        // nomComplet puts the first name before the surname, so prenom Awa and nom Sawadogo give
        // Awa Sawadogo.
        QCOMPARE(QCoro::waitFor(std::move(agents)).value(0).nomComplet(), u"Awa Sawadogo"_s);
        // The object with id 'x' cannot be read, and that empties the list even though object 5 is
        // valid.
        QVERIFY(QCoro::waitFor(std::move(objets)).isEmpty()); // one failing row empties the list
        QCOMPARE(s.server.requests().size(), 3);
        QVERIFY(s.everyRequestSigned());
    }

    void commands_data()
    {
        QTest::addColumn<Commande>("commande");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("body");
        // Each row pairs a command with the script it must post to and its expected body, written
        // in single quotes.
        QTest::newRow("room status") << Commande([](HousekeepingService &h) {
            return h.changerStatut(12, u"en_nettoyage"_s);
        }) << u"changer_statut_chambre.php"_s
                                     << QByteArray("{'chambre_id':12,'statut':'en_nettoyage'}");
        QTest::newRow("conference room status")
            << Commande([](HousekeepingService &h) { return h.changerStatutSalle(2, u"disponible"_s); })
            << u"changer_statut_salle.php"_s << QByteArray("{'salle_id':2,'statut':'disponible'}");
        // The agent name is given with a leading blank, and the expected body keeps that blank:
        // the name is sent untrimmed.
        QTest::newRow("assign")
            << Commande([](HousekeepingService &h) { return h.assignerTache(40, 2, u" Sawadogo"_s, 12); })
            << u"assigner_tache.php"_s
            << QByteArray("{'tache_id':40,'agent_id':2,'agent_nom':' Sawadogo','chambre_id':12}");
        QTest::newRow("finish") << Commande([](HousekeepingService &h) { return h.terminerTache(40); })
                                << u"terminer_tache.php"_s << QByteArray("{'tache_id':40}");
        QTest::newRow("object returned")
            << Commande([](HousekeepingService &h) { return h.changerStatutObjet(5, u"rendu"_s); })
            << u"changer_statut_objet.php"_s << QByteArray("{'id':5,'statut':'rendu'}");
        QTest::newRow("object found")
            << Commande([](HousekeepingService &h) {
                   // ajouterObjet sends the caller's JsonBody as built. The expected key order
                   // follows the order of the add calls.
                   return h.ajouterObjet(JsonBody()
                                             .add(u"chambre_numero", u"104"_s)
                                             .add(u"description", u"Montre"_s)
                                             .add(u"nom_client", u"Zanga"_s)
                                             .add(u"contact", u"70 00 00 00"_s));
               })
            << u"save_objet_trouve.php"_s
            << QByteArray("{'chambre_numero':'104','description':'Montre','nom_client':'Zanga',"
                          "'contact':'70 00 00 00'}");
    }

    // The same service and command run three times. First a success reply gives true. Then an
    // error status gives false, and a success body under HTTP 500 also gives false, so the flag
    // needs both checks to pass. Each later on() call replaces the script's reply.
    void commands()
    {
        QFETCH(Commande, commande);
        QFETCH(QString, script);
        QFETCH(QByteArray, body);
        SignedInSession s;
        HousekeepingService service(s.auth);
        s.server.on(script, FakeReply::json(jsonText("{'status': 'success'}")));
        QCOMPARE(QCoro::waitFor(commande(service)), true);
        QCOMPARE(s.server.requests().at(0).script, script);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("POST"));
        // The expectation goes through jsonText, the same as the served replies, so the bodies are
        // compared byte for byte, key order included.
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());

        s.server.on(script, FakeReply::error(u"Refus"_s));
        QCOMPARE(QCoro::waitFor(commande(service)), false);
        s.server.on(script, FakeReply::json(jsonText("{'status': 'success'}"), 500));
        QCOMPARE(QCoro::waitFor(commande(service)), false);
    }

    void lastGuestOfARoom_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("telephone");
        QTest::newRow("full") << QByteArray(
                                     "{'status': 'success', 'data': {'nom': 'Zanga', 'telephone': '70',"
                                     " 'email': 'z@x.bf'}}")
                              << true << u"Zanga"_s << u"70"_s;
        QTest::newRow("name only") << QByteArray("{'status': 'success', 'data': {'nom': 'Zanga'}}") << true
                                   << u"Zanga"_s << QString();
        QTest::newRow("no guest yet")
            << QByteArray("{'status': 'success', 'data': null}") << false << QString() << QString();
        // A phone number sent as a number makes the whole guest absent, not just the phone field.
        QTest::newRow("phone as a number") << QByteArray("{'status': 'success', 'data': {'nom': 'Zanga',"
                                                         " 'telephone': 70}}")
                                           << false << QString() << QString();
        // A refused read gives no guest, the same result as a room with no guest yet.
        QTest::newRow("refused") << QByteArray("{'status': 'error'}") << false << QString() << QString();
    }

    void lastGuestOfARoom()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, found);
        SignedInSession s;
        s.server.on(u"get_dernier_client_chambre.php"_s, FakeReply::json(jsonText(reply.constData())));
        HousekeepingService service(s.auth);
        const auto client = QCoro::waitFor(service.getDernierClientChambre(u"104"_s));
        QCOMPARE(client.has_value(), found);
        if (client) {
            QTEST(client->nom, "nom");
            QTEST(client->telephone, "telephone");
        }
        // The guest lookup is a GET, while every command above is a POST.
        QCOMPARE(s.server.requests().at(0).method, QByteArray("GET"));
        QVERIFY(s.everyRequestSigned());
    }

    // No reply is registered for the script and the result is ignored. Only the outgoing query is
    // checked.
    void roomNumberReachesTheServerIntact()
    {
        SignedInSession s;
        HousekeepingService service(s.auth);
        const QString numero = u"Suite A&B +1 #2"_s;
        QCoro::waitFor(service.getDernierClientChambre(numero));
        const RecordedRequest &r = s.server.requests().at(0);
        // Exactly one query item means the & did not split the number into a second parameter and
        // the # did not cut it short. Decoding the value gives back the original text.
        QCOMPARE(r.query.queryItems(QUrl::FullyEncoded).size(), 1);
        QCOMPARE(r.query.queryItemValue(u"chambre_numero"_s, QUrl::FullyDecoded), numero);
        // "+" reads as a blank on the server unless it is encoded.
        QVERIFY(r.target.contains("%2B1"));
    }
};

} // namespace HousekeepingServiceTests

QTEST_GUILESS_MAIN(HousekeepingServiceTests::HousekeepingServiceTest)
#include "housekeeping_service_test.moc"
