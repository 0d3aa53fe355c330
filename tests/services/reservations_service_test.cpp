// The reservations and planning services against the fake server.
#include "services/planning_service.h"
#include "services/reservations_service.h"
#include "support/json_text.h"
#include "support/record_ids.h"
#include "support/signed_in_session.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Rows 1 and 4 read with a room; 2 has none; 3 lacks its hotel id; 5 is not an object.
const char *mixedRows = "[{'id':1,'hotel_id':7,'chambre_id':3,'date_arrivee':'2024-03-10'},"
                        "{'id':2,'hotel_id':7,'date_arrivee':'2024-03-10'},"
                        "{'id':3,'chambre_id':3,'date_arrivee':'2024-03-10'},"
                        "{'id':4,'hotel_id':7,'chambre_id':'5','date_arrivee':'2024-03-11'},"
                        "7]";
} // namespace

class ReservationsServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows 1 and 4 come back from both services. Row 4 gives its room as the text '5' and still
    // counts. Row 2 has no room, row 3 has no hotel id and the bare 7 is not an object, so those
    // three are dropped one by one while the list itself survives.
    void reservationListsKeepRowsThatReadWithARoom()
    {
        SignedInSession s(7);
        // One reply serves both services because both read get_reservations.php; only the query
        // string they build differs.
        s.server.on(u"get_reservations.php"_s, FakeReply::success(jsonArray(mixedRows)));
        // ReservationsService sends only the session's hotel, here 7, which the target check on
        // requests().at(0) confirms.
        QCOMPARE(idsOf(QCoro::waitFor(ReservationsService(s.auth).getReservations())), QList<int>({1, 4}));
        // PlanningService adds the range as debut and fin in ISO form: 1 and 31 March 2024 become
        // debut=2024-03-01&fin=2024-03-31.
        QCOMPARE(idsOf(QCoro::waitFor(
                     PlanningService(s.auth).getReservations(QDate(2024, 3, 1), QDate(2024, 3, 31)))),
                 QList<int>({1, 4}));
        // Index 0 is the ReservationsService call and index 1 the PlanningService one, in the
        // order they were awaited above.
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_reservations.php?hotel_id=7"));
        QCOMPARE(s.server.requests().at(1).target,
                 QByteArray("/api/get_reservations.php?hotel_id=7&debut=2024-03-01&fin=2024-03-31"));
    }

    // Room lists are checked row by row but kept or dropped as a whole. A missing numero is
    // accepted, yet a numero sent as the number 102 empties the entire chambres_disponibles list,
    // including its valid-looking first row.
    void roomListsAreAllOrNothing()
    {
        SignedInSession s(7);
        s.server.on(
            u"get_chambres.php"_s,
            FakeReply::success(jsonArray("[{'id':1,'hotel_id':7,'numero':'101'},{'id':2,'hotel_id':7}]")));
        s.server.on(
            u"chambres_disponibles.php"_s,
            FakeReply::success(jsonArray("[{'id':1,'hotel_id':7},{'id':2,'hotel_id':7,'numero':102}]")));
        // Both rows are kept although row 2 has no numero.
        QCOMPARE(QCoro::waitFor(PlanningService(s.auth).getChambres()).size(), 2);
        // The second row's numeric numero makes this read empty instead of a one-row list.
        QVERIFY(QCoro::waitFor(ReservationsService(s.auth).getChambresDisponibles(QDate(2024, 3, 10),
                                                                                  QDate(2024, 3, 13)))
                    .isEmpty());
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_chambres.php?hotel_id=7"));
        // The stay's dates go out as arrivee and depart, in ISO form like the planning range.
        QCOMPARE(s.server.requests().at(1).target,
                 QByteArray("/api/chambres_disponibles.php?hotel_id=7&arrivee=2024-03-10&depart=2024-03-13"));
    }

    // Without a hotel the server could not tell whose reservations to give: nothing is asked.
    void noHotelNoRead()
    {
        // Built without a hotel id, unlike the other slots that pass 7.
        SignedInSession s;
        QVERIFY(QCoro::waitFor(ReservationsService(s.auth).getReservations()).isEmpty());
        QVERIFY(QCoro::waitFor(PlanningService(s.auth).getChambres()).isEmpty());
        // An empty request log shows that both empty results come from the service itself, not
        // from a server reply.
        QVERIFY(s.server.requests().isEmpty());
    }

    void changerStatut()
    {
        SignedInSession s(7);
        // FakeReply::json with no status argument is the plain-success case that the later
        // registration turns into a 500.
        s.server.on(u"changer_statut_reservation.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        QVERIFY(QCoro::waitFor(ReservationsService(s.auth).changerStatut(5, u"checked_in"_s)));
        // The write is a POST with a JSON body, so the target carries no query string and no hotel
        // id.
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/changer_statut_reservation.php"));
        QCOMPARE(s.server.requests().at(0).body, QByteArray("{\"id\":5,\"statut\":\"checked_in\"}"));
        // Registering the script again replaces its reply: the same success body now comes with
        // HTTP 500, and an HTTP error outweighs the body.
        s.server.on(u"changer_statut_reservation.php"_s,
                    FakeReply::json(jsonObject("{'status':'success'}"), 500));
        QVERIFY(!QCoro::waitFor(ReservationsService(s.auth).changerStatut(5, u"checked_in"_s)));
    }

    // Cancelling is a status change to "annulee" on the same script. Success needs HTTP 200 and
    // status 'success' together.
    void annulerReservation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::newRow("done") << 200 << jsonText("{'status':'success','message':'ok'}") << true;
        // A refusal on HTTP 200 fails, and its 'Non' is dropped as well.
        QTest::newRow("refused") << 200 << jsonText("{'status':'error','message':'Non'}") << false;
        QTest::newRow("error status") << 500 << jsonText("{'status':'success'}") << false;
    }
    void annulerReservation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s(7);
        s.server.on(u"changer_statut_reservation.php"_s, FakeReply::json(body, status));
        // Id 5 with statut annulee is the body changerStatut would send for that status.
        const Api::Resultat r = QCoro::waitFor(ReservationsService(s.auth).annulerReservation(5));
        QTEST(r.success, "success");
        QCOMPARE(r.message, std::nullopt);
        QCOMPARE(s.server.requests().at(0).body, QByteArray("{\"id\":5,\"statut\":\"annulee\"}"));
    }

    // Unlike cancelling, creating passes the server's message through. A refusal without a message
    // gives none, and an HTTP error or a non-JSON page gives the fixed text "Erreur serveur".
    void creerReservation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("created") << 200 << jsonText("{'status':'success','message':'Réservation créée'}")
                                 << true << std::optional(u"Réservation créée"_s);
        QTest::newRow("refused with message")
            << 200 << jsonText("{'status':'error','message':'Chambre prise'}") << false
            << std::optional(u"Chambre prise"_s);
        QTest::newRow("refused without message")
            << 200 << jsonText("{'status':'error'}") << false << std::optional<QString>();
        QTest::newRow("error status")
            << 500 << jsonText("{'status':'success'}") << false << std::optional(u"Erreur serveur"_s);
        // An HTML page on HTTP 200 counts as a server error, not as a refusal.
        QTest::newRow("HTML page") << 200 << QByteArray("<html>oops</html>") << false
                                   << std::optional(u"Erreur serveur"_s);
    }
    void creerReservation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s(7);
        s.server.on(u"save_reservation.php"_s, FakeReply::json(body, status));
        // The service forwards these fields unchanged: the request body equals donnees.toJson()
        // byte for byte.
        const JsonBody donnees = JsonBody()
                                     .add(u"client_id", 9)
                                     .add(u"hotel_id", 7)
                                     .add(u"chambre_id", 3)
                                     .add(u"date_arrivee", u"2024-03-10"_s)
                                     .add(u"date_depart", u"2024-03-13"_s)
                                     .add(u"nb_personnes", 2)
                                     .add(u"source", u"direct"_s)
                                     .add(u"montant_total", 45000.0)
                                     .add(u"notes", u""_s)
                                     .add(u"caution_montant", 15000.0)
                                     .add(u"caution_mode", u"especes"_s);
        const Api::Resultat r = QCoro::waitFor(ReservationsService(s.auth).creerReservation(donnees));
        QTEST(r.success, "success");
        QTEST(r.message, "message");
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/save_reservation.php"));
        QCOMPARE(s.server.requests().at(0).body, donnees.toJson());
        // A whole-valued double such as 45000.0 keeps its ".0" in the JSON text, and another field
        // follows it.
        QVERIFY(donnees.toJson().contains("\"montant_total\":45000.0,"));
    }

    // modifierReservation writes id and hotel_id first, then the changes.
    void modifierReservationBody_data()
    {
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("overrideId");
        QTest::newRow("changes after id and hotel")
            << QByteArray("{\"id\":12,\"hotel_id\":7,\"nb_personnes\":3}") << false;
        // An "id" among the changes overwrites the first id in its place instead of adding a
        // second key, so 13 stands where 12 was.
        QTest::newRow("an id in the changes replaces the first")
            << QByteArray("{\"id\":13,\"hotel_id\":7,\"nb_personnes\":3}") << true;
    }
    void modifierReservationBody()
    {
        QFETCH(QByteArray, expected);
        QFETCH(bool, overrideId);
        SignedInSession s(7);
        s.server.on(u"modifier_reservation.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        JsonBody changes;
        changes.add(u"nb_personnes", 3);
        if (overrideId)
            changes.add(u"id", 13);
        // The reservation id passed here is 12; in the override row the changes' 13 ends up in the
        // body.
        QVERIFY(QCoro::waitFor(ReservationsService(s.auth).modifierReservation(12, changes)).success);
        QCOMPARE(s.server.requests().at(0).body, expected);
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/modifier_reservation.php"));
    }
};

// QCoro::waitFor needs an event loop but no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(ReservationsServiceTest)
#include "reservations_service_test.moc"
