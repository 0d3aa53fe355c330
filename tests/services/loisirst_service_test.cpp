// The leisure service against the fake server: the shared aggregate, new bookings and pool entries
// with their error texts, settlements and their run to a room, and the two histories.
#include "services/loisirst_service.h"
#include "support/json_text.h"
#include "support/outcome.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Fixed start time shared by the booking and pool-entry helpers; its date and hour come back in
// the request bodies as "2025-03-05T14:00:00.000", milliseconds included and no zone.
const QDateTime quatorzeHeures(QDate(2025, 3, 5), QTime(14, 0));

// Builds a booking whose only varying parts are the stay link and the room number. bookingBody
// shows that the id field is never sent, reservation_id is sent only when it is set, and
// chambre_numero is sent as null when it is absent.
ReservationLoisir reservation(std::optional<int> reservationId, std::optional<QString> chambre)
{
    // Same local id as acces() uses, so any code that keys on it sees one value for both kinds of
    // record.
    return ReservationLoisir{.id = 1741183200000,
                             .reservationId = reservationId,
                             .equipementId = 2,
                             .equipementNom = u"Billard 1"_s,
                             .clientNom = u"Zanga Ami"_s,
                             .chambreNumero = chambre,
                             .debut = quatorzeHeures,
                             .fin = quatorzeHeures.addSecs(2 * 3600),
                             .tarif = 6000.0,
                             .statut = u"confirme"_s};
}

// The leisure lists as the server holds them.
FakeReply listesLoisirs(const QJsonArray &acces, const QJsonArray &reservations = {})
{
    // Wraps the pool entries and bookings as the data of a success reply, always with an empty
    // equipment list. The tests pass one result to enqueue and another to on, so the list read
    // before a write can differ from the one read back after it.
    return FakeReply::success(QJsonObject{
        {u"acces_piscine"_s, acces}, {u"equipements"_s, QJsonArray{}}, {u"reservations"_s, reservations}});
}

// A present outside visitor at 2500 whose client name, type and price match what acces() builds
// with "externe". Only the id tells two of these rows apart, which is how the lost-reply tests
// separate an earlier visit from the new one.
QJsonObject entreeKabore(int id)
{
    return {{u"id"_s, id},
            {u"client_nom"_s, u"Kaboré"_s},
            {u"type_client"_s, u"externe"_s},
            {u"tarif"_s, 2500},
            {u"statut"_s, u"present"_s}};
}

// Server row 90 for equipment 2, on the same day and from 14:00 to 16:00 like reservation(). A
// booking from that helper therefore names the same game, client and slot. Its times use the
// space-separated server form rather than the ISO form that is sent.
const QJsonObject billardZanga{{u"id"_s, 90},
                               {u"equipement_id"_s, 2},
                               {u"client_nom"_s, u"Zanga Ami"_s},
                               {u"debut"_s, u"2025-03-05 14:00:00"_s},
                               {u"fin"_s, u"2025-03-05 16:00:00"_s},
                               {u"statut"_s, u"confirme"_s}};

// A write whose answer never arrives, used wherever a test needs the outcome to be decided by
// reading the lists back.
const FakeReply reponsePerdue = FakeReply::timeOut();

// Pool-entry counterpart of reservation(): fixed client name, entry time and price, with the stay
// link, room and visitor type chosen by each test.
AccesPiscine acces(std::optional<int> reservationId, std::optional<QString> chambre, QString type)
{
    return AccesPiscine{.id = 1741183200000,
                        .reservationId = reservationId,
                        .clientNom = u"Kaboré"_s,
                        .typeClient = type,
                        .heureEntree = quatorzeHeures,
                        .tarif = 2500.0,
                        .chambreNumero = chambre,
                        .statut = u"present"_s};
}
} // namespace

class LoisirstServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // All three getters draw on the single get_loisirs.php aggregate. Only one signed GET is
    // expected, and each list is read out of the part of the aggregate that belongs to it.
    void aggregateReadsShareOneFetch()
    {
        SignedInSession s;
        s.server.on(
            u"get_loisirs.php"_s,
            FakeReply::json(jsonText("{'status': 'success', 'data': {"
                                     "'reservations': [{'id': 1, 'equipement_id': 2}],"
                                     "'equipements': [{'id': 2, 'type': 'billard', 'disponible': '1'}],"
                                     "'acces_piscine': [{'id': 3, 'type': 'groupe'}]}}")));
        LoisirstService service(s.auth);
        // All three reads are started before the first is awaited; this overlap is the case in
        // which the single fetch is asserted.
        auto reservations = service.getReservations();
        auto equipements = service.getEquipements();
        auto entrees = service.getAccesPiscine();
        QCOMPARE(QCoro::waitFor(std::move(reservations)).size(), 1);
        const QList<EquipementLoisir> e = QCoro::waitFor(std::move(equipements));
        const QList<AccesPiscine> a = QCoro::waitFor(std::move(entrees));
        // A count of 1 shows that the reservations, equipment and pool lists were all served from
        // the same reply.
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 1);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("GET"));
        QVERIFY(s.everyRequestSigned());
        // Equipment availability arrives as the text '1' and must read as true.
        QVERIFY(e.value(0).disponible);
        // The server key 'type' lands in typeClient.
        QCOMPARE(a.value(0).typeClient, u"groupe"_s);
    }

    // Each row breaks exactly one of the three lists, and "broken" names the list that should
    // fail.
    void malformedAggregateFailsOnlyItsRead_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("broken");
        // A booking row without its id is enough to reject the whole reservations list.
        QTest::newRow("booking without id")
            << QByteArray(
                   "{'reservations': [{'statut': 'confirme'}], 'equipements': [], 'acces_piscine': []}")
            << u"reservations"_s;
        QTest::newRow("equipment name a number")
            << QByteArray("{'reservations': [], 'equipements': [{'id': 1, 'nom': 4}], 'acces_piscine': []}")
            << u"equipements"_s;
        // A missing acces_piscine key fails that read alone; the other two lists are still present
        // and valid.
        QTest::newRow("entries missing")
            << QByteArray("{'reservations': [], 'equipements': []}") << u"acces_piscine"_s;
        // A visitor type that is a number rather than a text rejects the pool list.
        QTest::newRow("visitor type a number")
            << QByteArray("{'reservations': [], 'equipements': [], 'acces_piscine': [{'id': 1, 'type': 1}]}")
            << u"acces_piscine"_s;
    }

    // A malformed part raises only in its own getter. The other two still succeed from the same
    // single fetch.
    void malformedAggregateFailsOnlyItsRead()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, broken);
        SignedInSession s;
        // The row's data text is spliced into a success envelope so that only the data part varies
        // between rows.
        s.server.on(u"get_loisirs.php"_s,
                    FakeReply::json("{\"status\":\"success\",\"data\":" + jsonText(data.constData()) + "}"));
        LoisirstService service(s.auth);
        auto reservations = service.getReservations();
        auto equipements = service.getEquipements();
        auto entrees = service.getAccesPiscine();
        // raised() is true only for the list the row broke; comparing with a bool checks the other
        // two in the same line.
        QCOMPARE(awaitOutcome(std::move(reservations)).raised(), broken == u"reservations");
        QCOMPARE(awaitOutcome(std::move(equipements)).raised(), broken == u"equipements");
        QCOMPARE(awaitOutcome(std::move(entrees)).raised(), broken == u"acces_piscine");
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 1);
    }

    // Unlike a malformed aggregate, an aggregate that cannot be fetched at all raises nothing:
    // each of the three reads gives an empty list, still after one fetch.
    void failedAggregateGivesEmptyLists()
    {
        SignedInSession s;
        LoisirstService service(s.auth); // the script is not scripted: an HTML 404 page
        auto reservations = service.getReservations();
        auto equipements = service.getEquipements();
        auto entrees = service.getAccesPiscine();
        QVERIFY(QCoro::waitFor(std::move(reservations)).isEmpty());
        QVERIFY(QCoro::waitFor(std::move(equipements)).isEmpty());
        QVERIFY(QCoro::waitFor(std::move(entrees)).isEmpty());
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 1);
    }

    // The first row shows that a tariff sent as the text '1000' reads as 1000. The failure rows
    // show the fallback values that are used when the tariffs cannot be read: 0 for residents and
    // 5000 for outside visitors and groups.
    void poolTariffs_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<double>("resident");
        QTest::addColumn<double>("externe");
        QTest::addColumn<double>("groupe");
        QTest::newRow("read") << FakeReply::success(
                                     jsonObject("{'tarif_resident': '1000', 'tarif_externe': 3000,"
                                                " 'tarif_groupe': 2500}"))
                              << 1000.0 << 3000.0 << 2500.0;
        QTest::newRow("script fails") << FakeReply::html(500) << 0.0 << 5000.0 << 5000.0;
        // A success whose data is an array rather than an object falls back the same way as a
        // failed script.
        QTest::newRow("data not an object") << FakeReply::success(QJsonArray()) << 0.0 << 5000.0 << 5000.0;
    }

    // Every case, fallback included, sends exactly one signed GET to get_tarifs_piscine.php.
    void poolTariffs()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"get_tarifs_piscine.php"_s, reply);
        LoisirstService service(s.auth);
        const TarifPiscine tarifs = QCoro::waitFor(service.getTarifsPiscine());
        QTEST(tarifs.tarifResident, "resident");
        QTEST(tarifs.tarifExterne, "externe");
        QTEST(tarifs.tarifGroupe, "groupe");
        QCOMPARE(s.server.requests().at(0).method, QByteArray("GET"));
        QVERIFY(s.everyRequestSigned());
    }

    // The expected bodies fix the key order, the ISO date-times with milliseconds and the price
    // written as 6000.0. reservation_id comes last and only when the booking is tied to a stay.
    // chambre_numero is kept as null when there is no room.
    void bookingBody_data()
    {
        QTest::addColumn<ReservationLoisir>("booking");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("room guest") << reservation(18, u"104"_s)
                                    << QByteArray(
                                           "{'equipement_id':2,'equipement_nom':'Billard 1','client_nom':"
                                           "'Zanga Ami','chambre_numero':'104','debut':"
                                           "'2025-03-05T14:00:00.000','fin':'2025-03-05T16:00:00.000',"
                                           "'tarif':6000.0,'reservation_id':18}");
        QTest::newRow("outside client")
            << reservation(std::nullopt, std::nullopt)
            << QByteArray("{'equipement_id':2,'equipement_nom':'Billard 1','client_nom':"
                          "'Zanga Ami','chambre_numero':null,'debut':"
                          "'2025-03-05T14:00:00.000','fin':'2025-03-05T16:00:00.000',"
                          "'tarif':6000.0}");
    }

    // The body is compared as exact text, so key order, null fields and number formatting all
    // count.
    void bookingBody()
    {
        QFETCH(ReservationLoisir, booking);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::json(jsonText("{'status': 'success'}")));
        LoisirstService service(s.auth);
        // creerReservation yields an optional error text; nullopt is success.
        QCOMPARE(QCoro::waitFor(service.creerReservation(booking)), std::nullopt);
        QCOMPARE(s.server.requests().at(0).method, QByteArray("POST"));
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());
    }

    // Error-text rules shared by bookings and pool entries. The server's message is used when
    // there is one. Without a message the text is "Erreur HTTP" followed by the status code, even
    // under 200. A success status under HTTP 500 still counts as a failure.
    void bookingErrorTexts_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<std::optional<QString>>("erreur");
        QTest::newRow("success") << FakeReply::json(jsonText("{'status': 'success'}"))
                                 << std::optional<QString>();
        QTest::newRow("409 with message") << FakeReply::error(u"Équipement déjà réservé"_s, 409)
                                          << std::optional(u"Équipement déjà réservé"_s);
        QTest::newRow("409 without message")
            << FakeReply::json(jsonText("{'status': 'error'}"), 409) << std::optional(u"Erreur HTTP 409"_s);
        // A status that is neither success nor error, and carries no message, is still a failure,
        // reported with the code 200.
        QTest::newRow("200 without success nor message")
            << FakeReply::json(jsonText("{'status': 'echec'}")) << std::optional(u"Erreur HTTP 200"_s);
        QTest::newRow("200 refused with message")
            << FakeReply::error(u"Créneau passé"_s) << std::optional(u"Créneau passé"_s);
        QTest::newRow("success on HTTP 500")
            << FakeReply::json(jsonText("{'status': 'success'}"), 500) << std::optional(u"Erreur HTTP 500"_s);
    }

    // The same reply is scripted for both scripts, so each row checks that booking and pool entry
    // produce the same text.
    void bookingErrorTexts()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"creer_reservation_loisir.php"_s, reply);
        s.server.on(u"enregistrer_entree_piscine.php"_s, reply);
        LoisirstService service(s.auth);
        // The booking call's result is the error text itself, while the entry call wraps it in the
        // erreur field of Api::TexteEtId.
        QTEST(QCoro::waitFor(service.creerReservation(reservation(std::nullopt, std::nullopt))), "erreur");
        QTEST(
            QCoro::waitFor(service.enregistrerEntree(acces(std::nullopt, std::nullopt, u"externe"_s))).erreur,
            "erreur");
    }

    // Replies from which no server message can be taken: an HTML page, a message that is not a
    // text, and no reply at all.
    void failuresWithoutAReplyStillGiveAText_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("HTML error page") << FakeReply::html(500);
        QTest::newRow("message not a text") << FakeReply::json(jsonText("{'status': 'error', 'message': 4}"));
        QTest::newRow("time-out") << FakeReply::timeOut();
    }

    // Both writes must still give a non-empty error text, and a failed entry carries no id.
    void failuresWithoutAReplyStillGiveAText()
    {
        QFETCH(FakeReply, reply);
        SignedInSession s;
        s.server.on(u"creer_reservation_loisir.php"_s, reply);
        s.server.on(u"enregistrer_entree_piscine.php"_s, reply);
        LoisirstService service(s.auth);
        const auto booking =
            QCoro::waitFor(service.creerReservation(reservation(std::nullopt, std::nullopt)));
        // The optional must be set, meaning a failure, and its text must not be empty.
        QVERIFY(booking && !booking->isEmpty());
        const Api::TexteEtId entree =
            QCoro::waitFor(service.enregistrerEntree(acces(std::nullopt, std::nullopt, u"externe"_s)));
        QVERIFY(entree.erreur && !entree.erreur->isEmpty());
        QCOMPARE(entree.id, std::nullopt);
    }

    // An id sent as the text '57' reads as 57. The body carries the visitor type under 'type' and
    // never the entry time or status. reservation_id is sent only for a resident tied to a stay.
    void poolEntry_data()
    {
        QTest::addColumn<AccesPiscine>("entree");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<int>>("id");
        QTest::newRow("resident, id as text")
            << acces(18, u"104"_s, u"resident"_s) << QByteArray("{'status': 'success', 'id': '57'}")
            << QByteArray("{'client_nom':'Kaboré','type':'resident','chambre_numero':'104','tarif':2500.0,"
                          "'reservation_id':18}")
            << std::optional(57);
        QTest::newRow("outside visitor, no id")
            << acces(std::nullopt, std::nullopt, u"externe"_s) << QByteArray("{'status': 'success'}")
            << QByteArray("{'client_nom':'Kaboré','type':'externe',"
                          "'chambre_numero':null,'tarif':2500.0}")
            << std::optional<int>();
    }

    // A success with or without an id leaves erreur empty; the id is whatever the reply held.
    void poolEntry()
    {
        QFETCH(AccesPiscine, entree);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"enregistrer_entree_piscine.php"_s, FakeReply::json(jsonText(reply.constData())));
        LoisirstService service(s.auth);
        const Api::TexteEtId r = QCoro::waitFor(service.enregistrerEntree(entree));
        QCOMPARE(r.erreur, std::nullopt);
        QTEST(r.id, "id");
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());
    }

    // The piscine flag picks the pool exit or the end of a game. The id goes out as acces_id or
    // reservation_id, and mode_reglement is left out entirely when no mode is given. qint64
    // carries the large local id to the body unchanged.
    void settlements_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<std::optional<QString>>("mode");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("pool exit in cash")
            << true << qint64(9) << std::optional(u"especes"_s) << u"enregistrer_sortie_piscine.php"_s
            << QByteArray("{'acces_id':9,'mode_reglement':'especes'}");
        QTest::newRow("pool exit kept with its local id")
            << true << qint64(1741183200000) << std::optional<QString>()
            << u"enregistrer_sortie_piscine.php"_s << QByteArray("{'acces_id':1741183200000}");
        QTest::newRow("game over, nothing to pay")
            << false << qint64(4) << std::optional<QString>() << u"terminer_reservation_loisir.php"_s
            << QByteArray("{'reservation_id':4}");
        QTest::newRow("game over to the room")
            << false << qint64(4) << std::optional(u"chambre"_s) << u"terminer_reservation_loisir.php"_s
            << QByteArray("{'reservation_id':4,'mode_reglement':'chambre'}");
    }

    // Three replies are checked in turn on the same service, re-scripting the same script each
    // time; on() replaces the earlier reply.
    void settlements()
    {
        QFETCH(bool, piscine);
        QFETCH(qint64, id);
        QFETCH(std::optional<QString>, mode);
        QFETCH(QString, script);
        QFETCH(QByteArray, body);
        SignedInSession s;
        LoisirstService service(s.auth);
        // Re-runs the same settlement after each re-scripting, so all three replies go through the
        // same call.
        const auto settle = [&] {
            return QCoro::waitFor(piscine ? service.enregistrerSortie(id, mode)
                                          : service.terminerReservation(id, mode));
        };
        s.server.on(script,
                    FakeReply::json(jsonText("{'status': 'success', 'montant_ttc': 2500, 'is_rni': true}")));
        ResultatPaiement r = settle();
        QVERIFY(r.success);
        // is_rni is read from the success reply.
        QVERIFY(r.isRni);
        QCOMPARE(s.server.requests().at(0).body, jsonText(body.constData()));
        QVERIFY(s.everyRequestSigned());

        // An error status still has its montant_ttc read: 2500.
        s.server.on(script, FakeReply::json(jsonText("{'status': 'error', 'montant_ttc': 2500}")));
        r = settle();
        QVERIFY(!r.success);
        QCOMPARE(r.montantTtc, 2500.0);
        // A success status under HTTP 500 is a failure, and its amount is not taken either, so
        // montantTtc stays 0.
        s.server.on(script, FakeReply::json(jsonText("{'status': 'success', 'montant_ttc': 2500}"), 500));
        r = settle();
        QVERIFY(!r.success);
        QCOMPARE(r.montantTtc, 0.0);
    }

    // Game history reads total_chambre out of its data. Both history calls send the same date
    // range.
    void histories()
    {
        SignedInSession s;
        s.server.on(u"get_historique_jeux.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': {'reservations': [{'id': 1}],"
                                             " 'total_chambre': 6000}}")));
        s.server.on(u"get_historique_piscine.php"_s,
                    FakeReply::json(jsonText("{'status': 'success', 'data': {'reservations': []}}")));
        LoisirstService service(s.auth);
        const auto jeux = QCoro::waitFor(service.getHistoriqueJeux(QDate(2025, 3, 5), QDate(2025, 3, 12)));
        QVERIFY(jeux);
        // 6000 read from the number in the data object.
        QCOMPARE(jeux->totalChambre, 6000.0);
        // The pool history needs its own rows, which this reply lacks.
        QCOMPARE(QCoro::waitFor(service.getHistoriquePiscine(QDate(2025, 3, 5), QDate(2025, 3, 12))),
                 std::nullopt);
        // Both history requests carry the range as date_debut and date_fin in yyyy-MM-dd form.
        for (const RecordedRequest &r : s.server.requests())
            QCOMPARE(r.query.toString(), u"date_debut=2025-03-05&date_fin=2025-03-12"_s);
        QVERIFY(s.everyRequestSigned());
    }

    // Each script is scripted to time out, so the wait each call chose can be read back with
    // timeOutOf.
    void longerTimeOuts()
    {
        // 10 s for a booking or an entry, 15 s for the histories, rather than the usual 5.
        SignedInSession s;
        for (const QString &script : {u"creer_reservation_loisir.php"_s, u"enregistrer_entree_piscine.php"_s,
                                      u"get_historique_piscine.php"_s})
            s.server.on(script, FakeReply::timeOut());
        LoisirstService service(s.auth);
        // A set optional here is the time-out's error text, meaning the booking failed.
        QVERIFY(QCoro::waitFor(service.creerReservation(reservation(std::nullopt, std::nullopt))));
        QVERIFY(
            QCoro::waitFor(service.enregistrerEntree(acces(std::nullopt, std::nullopt, u"groupe"_s))).erreur);
        // A history that times out gives nullopt.
        QVERIFY(!QCoro::waitFor(service.getHistoriquePiscine(QDate(2025, 3, 5), QDate(2025, 3, 5))));
        QCOMPARE(s.timeOutOf(u"creer_reservation_loisir.php"_s), 10s);
        QCOMPARE(s.timeOutOf(u"enregistrer_entree_piscine.php"_s), 10s);
        QCOMPARE(s.timeOutOf(u"get_historique_piscine.php"_s), 15s);
    }

    // Recorded once: the list is read before the entry is sent; the server's answer decides, its refusal
    // told as the leisure screens tell it.
    void entryOnceAnswered_data()
    {
        // A plain success keeps the reply. A refusal is worded "Erreur : " followed by the
        // server's reason, or by "Erreur HTTP 200" when none is given.
        QTest::addColumn<QByteArray>("reponse");
        QTest::addColumn<bool>("faite");
        QTest::addColumn<QString>("texte");
        QTest::newRow("recorded") << jsonText("{'status':'success','id':'57'}") << true << QString();
        QTest::newRow("refused") << jsonText("{'status':'error','message':'Piscine fermée'}") << false
                                 << u"Erreur : Piscine fermée"_s;
        QTest::newRow("refused without a reason")
            << jsonText("{'status':'error'}") << false << u"Erreur : Erreur HTTP 200"_s;
    }
    // The list is read once before the entry is sent. On a clear answer nothing more is read, and
    // the outcome carries either the reply object or the worded refusal.
    void entryOnceAnswered()
    {
        QFETCH(QByteArray, reponse);
        QFETCH(bool, faite);
        QFETCH(QString, texte);
        SignedInSession s;
        // Empty lists, so the entry is not found as already made and is sent.
        s.server.on(u"get_loisirs.php"_s, listesLoisirs({}));
        s.server.on(u"enregistrer_entree_piscine.php"_s, FakeReply::json(reponse));
        LoisirstService service(s.auth);
        const Api::WriteOutcome issue =
            QCoro::waitFor(service.enregistrerEntreeUneFois(acces({}, {}, u"externe"_s)));
        QCOMPARE(issue.done(), faite);
        if (faite)
            QCOMPARE(issue.reply->value(u"id").toString(), u"57"_s);
        else
            QCOMPARE(issue.message, texte);
        // A clear answer needs no reading back, so there is exactly one list read.
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 1);
        // The sent body matches enregistrerEntree's for an outside visitor with no stay.
        QCOMPARE(s.server.requestsTo(u"enregistrer_entree_piscine.php"_s).at(0).body,
                 jsonText("{'client_nom':'Kaboré','type':'externe','chambre_numero':null,'tarif':2500.0}"));
    }

    // The reply is lost: an entry of this visitor, kind and price that was not in the list before is
    // the one (done, never sent again); the one that was already there is another visit (absent, though
    // too soon to tell: a press once the server could have finished checks once more, then sends).
    void lostEntryReplyDecidedOnTheList_data()
    {
        // The list read back after the lost reply holds either a new matching entry (61) beside
        // the earlier visit (12), or the earlier visit alone.
        QTest::addColumn<QJsonArray>("apres");
        QTest::addColumn<bool>("faite");
        QTest::newRow("a new entry") << QJsonArray{entreeKabore(12), entreeKabore(61)} << true;
        QTest::newRow("only the earlier visit") << QJsonArray{entreeKabore(12)} << false;
    }
    // enqueue serves the first list read, taken before sending, which shows only entry 12. Every
    // later read falls through to the on() reply.
    void lostEntryReplyDecidedOnTheList()
    {
        QFETCH(QJsonArray, apres);
        QFETCH(bool, faite);
        TestClock horloge;
        SignedInSession s;
        // Queued before on(), so this list is consumed by the first read and the later ones get
        // "apres".
        s.server.enqueue(u"get_loisirs.php"_s, listesLoisirs({entreeKabore(12)}));
        s.server.on(u"get_loisirs.php"_s, listesLoisirs(apres));
        s.server.on(u"enregistrer_entree_piscine.php"_s, reponsePerdue);
        LoisirstService service(s.auth);
        const AccesPiscine entree = acces({}, {}, u"externe"_s);
        // The entry is sent once, its reply is lost, and the read-back decides the outcome.
        Api::WriteOutcome issue = QCoro::waitFor(service.enregistrerEntreeUneFois(entree));
        QCOMPARE(issue.done(), faite);
        if (faite)
            return;
        // With only the earlier visit seen, the outcome is not done and is reported as too soon to
        // tell.
        QCOMPARE(issue.message, Api::WriteText::tooSoon);
        QCOMPARE(issue.message, Api::WriteText::tooSoon);
        // Moving the test clock forward is what lets the next press go past the check and send
        // again.
        horloge.advance(120);
        // The second send gets an answer, with a numeric id this time.
        s.server.on(u"enregistrer_entree_piscine.php"_s,
                    FakeReply::json(jsonText("{'status':'success','id':62}")));
        // The press checks the list once more, still finds no new entry, and then sends.
        issue = QCoro::waitFor(service.enregistrerEntreeUneFois(entree));
        QVERIFY(issue.done());
        // Two sends in all: the lost one and the one after the clock moved.
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 2);
    }

    // Neither the reply nor the list can be had: unknown, and nothing is sent again until the list shows
    // the entry, which then counts as made.
    void unknownEntryIsNeverSentAgain()
    {
        // Only the first list read succeeds, and it is empty; every read after it gets a 503. The
        // lost send therefore can be neither confirmed nor ruled out.
        SignedInSession s;
        s.server.enqueue(u"get_loisirs.php"_s, listesLoisirs({}));
        s.server.on(u"get_loisirs.php"_s, FakeReply::html(503));
        s.server.on(u"enregistrer_entree_piscine.php"_s, reponsePerdue);
        LoisirstService service(s.auth);
        const AccesPiscine entree = acces({}, {}, u"externe"_s);
        // The first press sends, loses the reply and cannot read back, so the outcome is unknown.
        QVERIFY(QCoro::waitFor(service.enregistrerEntreeUneFois(entree)).unknown());
        // A second press is still unknown and does not send again, as the count below shows.
        QVERIFY(QCoro::waitFor(service.enregistrerEntreeUneFois(entree)).unknown());
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 1);
        // Once the list becomes readable and shows a matching entry that was not there before, the
        // next press counts it as made without sending.
        s.server.on(u"get_loisirs.php"_s, listesLoisirs({entreeKabore(61)}));
        QVERIFY(QCoro::waitFor(service.enregistrerEntreeUneFois(entree)).done());
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 1);
    }

    // A booking names itself by its game, client and slot: one the list holds already is not made again,
    // and a lost reply is decided on the list.
    void bookingOnce_data()
    {
        // "envois" is how many times the booking should be sent.
        QTest::addColumn<QJsonArray>("avant");
        QTest::addColumn<QJsonArray>("apres");
        QTest::addColumn<int>("envois");
        // Already in the list before sending, so nothing is sent and the booking counts as done.
        QTest::newRow("already booked") << QJsonArray{billardZanga} << QJsonArray{billardZanga} << 0;
        // Absent before, sent once with a lost reply, then found when the list is read back.
        QTest::newRow("lost reply, booked") << QJsonArray{} << QJsonArray{billardZanga} << 1;
    }
    // Both rows end done; only the number of sends differs.
    void bookingOnce()
    {
        QFETCH(QJsonArray, avant);
        QFETCH(QJsonArray, apres);
        QFETCH(int, envois);
        SignedInSession s;
        s.server.enqueue(u"get_loisirs.php"_s, listesLoisirs({}, avant));
        s.server.on(u"get_loisirs.php"_s, listesLoisirs({}, apres));
        s.server.on(u"creer_reservation_loisir.php"_s, reponsePerdue);
        LoisirstService service(s.auth);
        // reservation({}, {}) matches billardZanga on equipment 2, client name and the 14:00–16:00
        // slot, even though the server writes its times in another text form.
        QVERIFY(QCoro::waitFor(service.creerReservationUneFois(reservation({}, {}))).done());
        QCOMPARE(s.server.count(u"creer_reservation_loisir.php"_s), envois);
    }

    // A settlement charged to a room sends nothing, and posts nothing, when another desk settled it
    // first (said with its mode), when the stay has left the room or moved to another (said with who is in
    // the room now, as it is, not as a refusal of the server), or when either could not be read.
    void settlementThatIsNotSent_data()
    {
        QTest::addColumn<FakeReply>("liste");
        QTest::addColumn<FakeReply>("chambres");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dejaRegle");
        QTest::addColumn<bool>("sejourAbsent");
        // Entry 61 already exited and settled by card, as another desk would have left it.
        QJsonObject sortie = entreeKabore(61);
        sortie.insert(u"statut"_s, u"sorti"_s);
        sortie.insert(u"mode_reglement"_s, u"carte"_s);
        // Builds a get_chambres_occupees.php success reply out of the given rows.
        const auto occupees = [](const char *rows) { return FakeReply::success(jsonArray(rows)); };
        // Stay 109 still in room 203, which matches the reservation and room of the entry the test
        // settles.
        const FakeReply chambre203 = occupees(
            "[{'reservation_id':109,'chambre_numero':'203','client_nom':'KABORE','client_prenom':'Awa'}]");
        // Already settled elsewhere: dejaRegle is set and the existing mode is reported.
        QTest::newRow("settled at another desk")
            << listesLoisirs({sortie}) << chambre203 << u"Sortie déjà enregistrée"_s << true << false;
        // Another stay (140) is in room 203 and stay 109 is in no room. The message names the
        // entry's client and the room's current occupant, last name then first name.
        QTest::newRow("stay gone, another guest in the room")
            << listesLoisirs({entreeKabore(61)})
            << occupees(
                   "[{'reservation_id':140,'chambre_numero':'203','client_nom':'BA','client_prenom':'Ali'}]")
            << u"Sortie non enregistrée : Kaboré n'occupe plus aucune chambre ; la chambre 203 est occupée "
               u"par BA Ali. Rien n'a été envoyé ; choisissez un autre règlement."_s
            << false << true;
        // Stay 109 has moved to room 205. The message names the occupant as the room list gives it
        // and says that room 203 is free.
        QTest::newRow("stay moved to another room")
            << listesLoisirs({entreeKabore(61)})
            << occupees("[{'reservation_id':109,'chambre_numero':'205','client_nom':'KABORE','client_prenom':"
                        "'Awa'}]")
            << u"Sortie non enregistrée : KABORE Awa occupe maintenant la chambre 205 ; la chambre 203 est "
               u"libre. Rien n'a été envoyé ; choisissez un autre règlement."_s
            << false << true;
        // The occupied rooms cannot be read, so the stay cannot be checked, and the message asks
        // for a retry.
        QTest::newRow("rooms unreadable")
            << listesLoisirs({entreeKabore(61)}) << FakeReply::html(500)
            << u"Sortie non enregistrée : les chambres occupées n'ont pas pu être lues pour vérifier que "
               u"Kaboré occupe toujours la chambre 203. Rien n'a été envoyé ; réessayez."_s
            << false << true;
        // The list cannot be read: the generic not-sent text, with neither flag set.
        QTest::newRow("list unreadable")
            << FakeReply::html(500) << chambre203 << Api::WriteText::notSent << false << false;
    }
    // Settling entry 61 to room 203 is refused before anything is sent in every row. No exit and
    // no folio transfer is posted, and no report is made.
    void settlementThatIsNotSent()
    {
        QFETCH(FakeReply, liste);
        QFETCH(FakeReply, chambres);
        QFETCH(QString, message);
        QFETCH(bool, dejaRegle);
        QFETCH(bool, sejourAbsent);
        SignedInSession s;
        s.server.on(u"get_loisirs.php"_s, liste);
        s.server.on(u"get_chambres_occupees.php"_s, chambres);
        LoisirstService service(s.auth);
        // Resident tied to stay 109 in room 203, and given id 61 so the list rows above are this
        // entry.
        AccesPiscine entree = acces(109, u"203"_s, u"resident"_s);
        entree.id = 61;
        const LoisirstService::Reglement issue = QCoro::waitFor(service.reglerSortie(entree, u"chambre"_s));
        QVERIFY(!issue.reglement.done());
        QCOMPARE(issue.reglement.message, message);
        QCOMPARE(issue.dejaRegle, dejaRegle);
        QCOMPARE(issue.sejourAbsent, sejourAbsent);
        // For a stay that is gone, texteEchec returns the message as it stands, not worded as a
        // server refusal.
        if (sejourAbsent)
            QCOMPARE(LoisirstService::texteEchec(issue), message);
        if (dejaRegle)
            QCOMPARE(issue.modeExistant, std::optional<QString>(u"carte"_s));
        QVERIFY(!issue.report);
        QCOMPARE(s.server.count(u"enregistrer_sortie_piscine.php"_s), 0);
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), 0);
        // Nothing is kept: the entry is open for another settlement.
        QVERIFY(s.auth.runs().runs(LoisirstService::module).isEmpty());
    }

    // An exit charged to the room whose outcome is unknown (read back too soon to tell) is taken up in that
    // mode only: asked in cash it sends nothing and names the mode; in the room's, it finds the exit made
    // and posts the charge once.
    void unknownSettlementTakenUpInItsMode()
    {
        // The first two list reads show entry 61 still present: the read before sending and the
        // read back after the lost reply. Every later read shows it exited.
        SignedInSession s;
        QJsonObject sortie = entreeKabore(61);
        sortie.insert(u"statut"_s, u"sorti"_s);
        // The second queued list is the read-back after the lost exit, which is still too soon to
        // tell.
        s.server.enqueue(u"get_loisirs.php"_s, listesLoisirs({entreeKabore(61)}));
        s.server.enqueue(u"get_loisirs.php"_s, listesLoisirs({entreeKabore(61)}));
        s.server.on(u"get_loisirs.php"_s, listesLoisirs({sortie}));
        // Stay 109 is still in room 203, so the room check passes for the charge.
        s.server.on(
            u"get_chambres_occupees.php"_s,
            FakeReply::success(QJsonArray{jsonObject(
                "{'reservation_id':109,'chambre_numero':'203','client_nom':'KABORE','client_prenom':''}")}));
        s.server.on(u"enregistrer_sortie_piscine.php"_s, reponsePerdue);
        // Folio of the stay, with no lines or payments, read before the charge is transferred.
        s.server.on(u"get_folio_reservation.php"_s,
                    FakeReply::success(jsonObject("{'id':9,'lignes':[],'paiements':[]}")));
        s.server.on(u"transferer_vers_folio.php"_s, FakeReply::success(QJsonValue()));
        LoisirstService service(s.auth);
        AccesPiscine entree = acces(109, u"203"_s, u"resident"_s);
        entree.id = 61;
        // The first attempt in room mode sends the exit, loses the reply, and is left unknown.
        QVERIFY(QCoro::waitFor(service.reglerSortie(entree, u"chambre"_s)).reglement.unknown());

        // Asked in cash, it does not send. The mode it names is that of the earlier unknown
        // attempt, since the list row carries no mode_reglement.
        const LoisirstService::Reglement especes = QCoro::waitFor(service.reglerSortie(entree, u"especes"_s));
        QVERIFY(especes.reglement.notDone());
        QCOMPARE(especes.modeExistant, std::optional<QString>(u"chambre"_s));

        // In room mode again, the list now shows the exit made, so only the room charge is posted
        // and the exit is not resent.
        const LoisirstService::Reglement chambre = QCoro::waitFor(service.reglerSortie(entree, u"chambre"_s));
        QVERIFY(chambre.complet());
        QCOMPARE(s.server.count(u"enregistrer_sortie_piscine.php"_s), 1);
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), 1);
        // The charge is tied to the entry through "piscine:" followed by the entry id.
        QCOMPARE(s.server.requestsTo(u"transferer_vers_folio.php"_s).first().json()[u"source_ref"_s],
                 u"piscine:61"_s);
    }

    // The end of a session whose reply is lost: the booking read back "termine" is done, and not sent
    // again; read back still "confirme", a second attempt checks before it sends.
    void lostEndOfSessionDecidedOnTheList_data()
    {
        // statutApres is the booking status shown by the list read back after the lost reply.
        QTest::addColumn<QString>("statutApres");
        QTest::addColumn<bool>("faite");
        QTest::newRow("ended") << u"termine"_s << true;
        QTest::newRow("still running") << u"confirme"_s << false;
    }
    // The first list read shows booking 90 confirmed. Later reads show the status from the row. In
    // both rows the end is sent exactly once in this call.
    void lostEndOfSessionDecidedOnTheList()
    {
        QFETCH(QString, statutApres);
        QFETCH(bool, faite);
        SignedInSession s;
        QJsonObject apres = billardZanga;
        apres.insert(u"statut"_s, statutApres);
        s.server.enqueue(u"get_loisirs.php"_s, listesLoisirs({}, {billardZanga}));
        s.server.on(u"get_loisirs.php"_s, listesLoisirs({}, {apres}));
        s.server.on(u"terminer_reservation_loisir.php"_s, reponsePerdue);
        LoisirstService service(s.auth);
        ReservationLoisir r = reservation({}, {});
        // Id 90 makes this booking the server's row; it is also the reservation_id sent.
        r.id = 90;
        const LoisirstService::Reglement issue = QCoro::waitFor(service.terminerSession(r, u"especes"_s));
        QCOMPARE(issue.reglement.done(), faite);
        QCOMPARE(s.server.count(u"terminer_reservation_loisir.php"_s), 1);
        // The body carries the booking id and the chosen mode.
        QCOMPARE(s.server.requestsTo(u"terminer_reservation_loisir.php"_s).first().body,
                 jsonText("{'reservation_id':90,'mode_reglement':'especes'}"));
    }
};

// Runs the tests under a non-GUI Qt application.
QTEST_GUILESS_MAIN(LoisirstServiceTest)
#include "loisirst_service_test.moc"
