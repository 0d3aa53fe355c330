// The stays service against the fake server, the walk-in check-in above all.
#include "services/sejours_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Turns each way a walk-in check-in can end into one text the data rows can compare: no error
// gives "(succès)", an error gives its own message, and a CorpsInvalide thrown before sending
// gives "raised". The service is taken by value.
QCoro::Task<QString> walkIn(SejoursService service, JsonBody body)
{
    try {
        const auto error = co_await service.walkInCheckin(std::move(body));
        co_return error.value_or(u"(succès)"_s);
    } catch (const CorpsInvalide &) {
        co_return u"raised"_s;
    }
}

// walkInOutcome checks the sent bytes against these fields in this order, with montant_total as a
// double. Adding, reordering or retyping a field changes the expected body there.
const JsonBody walkInBody = JsonBody()
                                .add(u"client_id", 9)
                                .add(u"chambre_id", 3)
                                .add(u"chambre_numero", u"104"_s)
                                .add(u"date_arrivee", u"2024-03-10"_s)
                                .add(u"montant_total", 15000.0);
} // namespace

class SejoursServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an HTTP status and a raw reply body with the text walkIn should yield.
    // Several bodies wrap the JSON in server noise to show where the reply is looked for.
    void walkInOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("success") << 200 << jsonText("{'status':'success'}") << u"(succès)"_s;
        QTest::newRow("error without message")
            << 200 << jsonText("{'status':'error'}") << u"Erreur serveur"_s;
        QTest::newRow("error with message")
            << 200 << jsonText("{'status':'error','message':'Chambre occupée'}") << u"Chambre occupée"_s;
        // A 404 whose body says success still yields "HTTP 404", so the status is judged before
        // the body.
        QTest::newRow("HTTP 404") << 404 << jsonText("{'status':'success'}") << u"HTTP 404"_s;
        // The warning text holds its own braces, "{x}", yet the outcome is success. The reply is
        // the JSON object after the noise, not the first brace found.
        QTest::newRow("PHP warnings before the reply")
            << 200
            << QByteArray("<br />\n<b>Warning</b>: Undefined index {x} in checkin.php<br "
                          "/>\n{\"status\":\"success\"}")
            << u"(succès)"_s;
        QTest::newRow("notice before a refusal")
            << 200 << QByteArray("Notice: x\n{\"status\":\"error\",\"message\":\"Client inconnu\"}")
            << u"Client inconnu"_s;
        // Trailing noise after a complete object is ignored, so parsing stops at the end of the
        // reply object.
        QTest::newRow("noise after the reply")
            << 200 << QByteArray("{\"status\":\"success\"}\n<!-- 12 ms -->") << u"(succès)"_s;
        // An empty body on 200 is neither success nor a server error; it gives the invalid-reply
        // text.
        QTest::newRow("empty body") << 200 << QByteArray() << u"Réponse invalide du serveur"_s;
        // The word alone is not a success: the reply's own status decides.
        QTest::newRow("HTML page naming success")
            << 200 << QByteArray("<html><body>Fatal error: \"success\" expected</body></html>")
            << u"Réponse invalide du serveur"_s;
        // An error status with a message that is an object, not a string, makes the whole reply
        // invalid. The "success" nested inside it is never read as a status.
        QTest::newRow("message not a text")
            << 200 << jsonText("{'status':'error','message':{'detail':'success'}}")
            << u"Réponse invalide du serveur"_s;
        // A 500 reports the HTTP code even though the body names success, as in the 404 row.
        QTest::newRow("HTML page with error status")
            << 500 << QByteArray("<html>\"success\"</html>") << u"HTTP 500"_s;
    }
    void walkInOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Each row gets a fresh session, so requests().at(0) is always this row's walk-in.
        SignedInSession s;
        s.server.on(u"walk_in_checkin.php"_s, FakeReply::json(body, status));
        QTEST(QCoro::waitFor(walkIn(SejoursService(s.auth), walkInBody)), "expected");
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/walk_in_checkin.php"));
        // The body is compact JSON with keys in insertion order, and 15000.0 keeps its decimal
        // point.
        QCOMPARE(s.server.requests().at(0).body,
                 QByteArray("{\"client_id\":9,\"chambre_id\":3,\"chambre_numero\":\"104\",\"date_arrivee\":"
                            "\"2024-03-10\","
                            "\"montant_total\":15000.0}"));
    }

    // The walk-in waits 30 seconds, six times the usual 5.
    void walkInWaitsThirtySeconds()
    {
        SignedInSession s;
        // The request never gets a reply, so the outcome is the timeout text. timeOutOf then
        // reports the wait the request was sent with.
        s.server.on(u"walk_in_checkin.php"_s, FakeReply::timeOut());
        QCOMPARE(QCoro::waitFor(walkIn(SejoursService(s.auth), walkInBody)), u"Délai d'attente dépassé"_s);
        QCOMPARE(s.timeOutOf(u"walk_in_checkin.php"_s), 30s);
    }

    void walkInWithoutConnection()
    {
        SignedInSession s;
        // The session is reloaded after the URL changes so the service uses the new address; the
        // expected outcome is the refused-connection text.
        s.prefs.set(u"server_url"_s, u"http://127.0.0.1:1"_s);
        s.auth.chargerSession();
        QCOMPARE(QCoro::waitFor(walkIn(SejoursService(s.auth), walkInBody)),
                 u"Connexion refusée par le serveur"_s);
    }

    void walkInWithAnAmountJsonCannotHoldRaises()
    {
        SignedInSession s;
        JsonBody body = walkInBody;
        // NaN has no JSON form, so walkInCheckin throws CorpsInvalide before sending, and the
        // server must record no request.
        body.add(u"montant_total", std::nan(""));
        QCOMPARE(QCoro::waitFor(walkIn(SejoursService(s.auth), body)), u"raised"_s);
        QVERIFY(s.server.requests().isEmpty());
    }

    void stayOfAReservation_data()
    {
        QTest::addColumn<QByteArray>("rows");
        // 0 stands for no stay found, since the real ids here are 3 and 4.
        QTest::addColumn<int>("expectedId"); // 0: nothing
        // Both rows match reservation 12; the first in server order, id 3, is returned.
        QTest::newRow("first of two") << jsonText("[{'id':3,'hotel_id':7,'client_id':9,'reservation_id':12},"
                                                  "{'id':4,'hotel_id':7,'client_id':9,'reservation_id':12}]")
                                      << 3;
        QTest::newRow("none") << jsonText("[{'id':3,'hotel_id':7,'client_id':9}]") << 0;
        // The second row lacks the required fields, which discards the whole list, so even the
        // matching first row is lost.
        QTest::newRow("a bad row empties the list")
            << jsonText("[{'id':3,'hotel_id':7,'client_id':9,'reservation_id':12},{'id':4}]") << 0;
    }
    void stayOfAReservation()
    {
        QFETCH(QByteArray, rows);
        SignedInSession s;
        s.server.on(u"get_sejours.php"_s, FakeReply::success(QJsonDocument::fromJson(rows).array()));
        const auto sejour = QCoro::waitFor(SejoursService(s.auth).getSejourByReservationId(12));
        QTEST(sejour ? sejour->id : 0, "expectedId");
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_sejours.php"));
    }

    void saveAndDelete()
    {
        SignedInSession s;
        // Save answers success and delete answers error, so the two calls must return true and
        // then false.
        s.server.on(u"save_sejour.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        s.server.on(u"delete_sejour.php"_s, FakeReply::json(jsonObject("{'status':'error'}")));
        Sejour sejour;
        sejour.clientId = 9;
        sejour.dateEntree = u"2024-03-10"_s;
        SejoursService service(s.auth);
        QVERIFY(QCoro::waitFor(service.saveSejour(sejour)));
        QVERIFY(!QCoro::waitFor(service.deleteSejour(3)));
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/save_sejour.php"));
        // The save body must match Sejour::toJson exactly, so the test follows any change to that
        // serialisation.
        QCOMPARE(s.server.requests().at(0).body, sejour.toJson().toJson());
        QCOMPARE(s.server.requests().at(1).target, QByteArray("/api/delete_sejour.php"));
        // Delete sends only the id as a compact object.
        QCOMPARE(s.server.requests().at(1).body, QByteArray("{\"id\":3}"));
    }

    void freeRoomsAreRawRows()
    {
        SignedInSession s;
        // A stalled request yields an empty array rather than an error, and it is sent with a
        // 10-second wait.
        s.server.on(u"chambres_disponibles.php"_s, FakeReply::timeOut());
        QVERIFY(
            QCoro::waitFor(SejoursService(s.auth).getChambresDisponibles(u"2024-03-10"_s, u""_s)).isEmpty());
        QCOMPARE(s.timeOutOf(u"chambres_disponibles.php"_s), 10s);
        // Cleared so that at(0) below is the second call's request.
        s.server.clearRequests();
        s.server.on(u"chambres_disponibles.php"_s,
                    FakeReply::success(jsonArray("[{'id':1,'numero':101},'pas une chambre']")));
        const QJsonArray rows =
            QCoro::waitFor(SejoursService(s.auth).getChambresDisponibles(u"2024-03-10"_s, u""_s));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value(u"numero").toInt(), 101);
        QCOMPARE(s.server.requests().at(0).target,
                 QByteArray("/api/chambres_disponibles.php?arrivee=2024-03-10&depart="));
    }

    void clientsForTheWalkInForm()
    {
        SignedInSession s;
        s.server.on(u"get_clients.php"_s, FakeReply::success(jsonArray("[{'id':1,'nom':'ZANGA'}]")));
        // QList::value(0) gives a default client on an empty list, so a missing row fails the
        // comparison instead of crashing.
        QCOMPARE(QCoro::waitFor(SejoursService(s.auth).getClients()).value(0).nom, u"ZANGA"_s);
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_clients.php"));
    }
};

QTEST_GUILESS_MAIN(SejoursServiceTest)
#include "sejours_service_test.moc"
