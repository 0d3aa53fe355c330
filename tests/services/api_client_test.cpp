// The request frame: every kind of operation against each kind of reply, the decoding of replies,
// headers and queries, and the shared aggregate fetch.
#include "base/json_body.h"
#include "models/chambre.h"
#include "services/aggregate_fetch.h"
#include "services/api_client.h"
#include "services/write_once.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QTest>

namespace {
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The replies every kind of operation is put through, in the order of the rows below.
enum Scenario
{
    Success200,
    Success500,
    Error200,
    HtmlPage,
    NoReply,
    Latin1Body,
    Error400, // Qt names 400 and 418 ProtocolInvalidOperationError, an error with a reply all the same
    Success418
};

FakeReply replyFor(int scenario, const QJsonObject &successBody)
{
    FakeReply reply = FakeReply::json(successBody);
    switch (Scenario(scenario)) {
    case Success200:
        break;
    case Success500:
        reply.status = 500;
        break;
    case Error200:
        reply = FakeReply::error(u"Refusé"_s);
        break;
    case HtmlPage:
        reply = FakeReply::html(200);
        break;
    case NoReply:
        reply = FakeReply::timeOut();
        break;
    case Latin1Body:
        reply.body = QString::fromUtf8(reply.body).toLatin1();
        reply.contentType = "application/json; charset=ISO-8859-1";
        break;
    case Error400:
        reply = FakeReply::error(u"Refusé"_s, 400);
        break;
    case Success418:
        reply.status = 418;
        break;
    }
    return reply;
}

// One row per scenario, with what the operation must give for it.
void addScenarioRows(const QStringList &expected)
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("expected");
    const char *names[] = {"HTTP 200 success", "HTTP 500 with a success body", "HTTP 200 error",
                           "HTML error page",  "no reply within the time-out", "Latin-1 body",
                           "HTTP 400 error",   "HTTP 418 with a success body"};
    Q_ASSERT(expected.size() == qsizetype(std::size(names)));
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i << expected.at(i);
}

const QJsonObject roomRow{
    {u"id"_s, 1}, {u"hotel_id"_s, 7}, {u"numero"_s, u"101"_s}, {u"type"_s, u"supérieure"_s}};

QJsonObject success(std::initializer_list<std::pair<QString, QJsonValue>> more = {})
{
    QJsonObject o{{u"status"_s, u"success"_s}};
    for (const auto &[k, v] : more)
        o.insert(k, v);
    return o;
}

QString describe(const QList<Chambre> &rooms)
{
    QStringList out;
    for (const Chambre &c : rooms)
        out << c.numero + u' ' + c.type;
    return out.join(u", ");
}

QString describe(const Api::Resultat &r)
{
    return (r.success ? u"true "_s : u"false "_s) + r.message.value_or(u"(rien)"_s);
}

QCoro::Task<QString> outcome(QCoro::Task<bool> task)
{
    try {
        co_return (co_await task) ? u"true"_s : u"false"_s;
    } catch (const Api::ServerError &e) {
        co_return u"raised: "_s + e.message();
    }
}

const QByteArray body = JsonBody().add(u"id", 3).toJson();

// How a write may fail to reach the server, in the rows of writeThatGetsNoReply.
enum class TransportFailure
{
    ClosedPort,         // nothing listens on the server's port
    SessionClosed,      // the session's manager is gone
    ClosedUnread,       // the server closes the connection before reading the request
    ClosedAfterReading, // the server reads the request, then closes the connection without reply
    NoReply,            // the server reads the request and never answers
    RedirectedAway,     // the server answers with a redirect to an address where nothing listens
};

// A write done the way Api::write judges it, and the way a service that reads its reply itself does
// (the walk-in: any reply without a verdict unknown, then settlingAfter).
struct WriteJudged
{
    Api::WriteOutcome standard;
    Api::WriteOutcome ownJudge;
};

QCoro::Task<WriteJudged> writeJudgedBothWays(Api::Endpoint endpoint, QString script, QByteArray body)
{
    const Api::HttpReply reply = co_await Api::post(std::move(endpoint), std::move(script), std::move(body));
    const auto timeout = Api::defaultTimeout;
    co_return WriteJudged{Api::settlingAfter(Api::judgeWrite(reply), reply, timeout),
                          Api::settlingAfter(Api::WriteOutcome::unanswered(reply.error), reply, timeout)};
}

// A run of reads and writes on one session, as a write sent once makes them: each write goes out as soon
// as the read before it is answered, and a read follows it. The outcomes of the writes, in order.
QCoro::Task<QList<Api::WriteOutcome>> readsAndWrites(Api::Endpoint endpoint, int writes)
{
    QList<Api::WriteOutcome> outcomes;
    for (int i = 0; i < writes; ++i) {
        co_await Api::readRows(endpoint, u"get_x.php"_s);
        const QByteArray body = JsonBody().add(u"n", i).toJson();
        QCoro::Task<Api::WriteOutcome> write = Api::write(endpoint, u"ecrire.php"_s, body);
        outcomes.append(co_await std::move(write));
        co_await Api::readRows(endpoint, u"get_x.php"_s);
    }
    co_return outcomes;
}
} // namespace

class ApiClientTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listRead_data()
    {
        addScenarioRows({u"101 supérieure"_s, {}, {}, {}, {}, u"101 supérieure"_s, {}, {}});
    }
    void listRead()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"get_x.php"_s, replyFor(scenario, success({{u"data"_s, QJsonArray{roomRow}}})));
        QCOMPARE(describe(QCoro::waitFor(Api::readList<Chambre>(Api::endpoint(s.auth), u"get_x.php"_s))),
                 expected);
    }

    void singleRead_data()
    {
        addScenarioRows({u"101 supérieure"_s, u"nothing"_s, u"nothing"_s, u"nothing"_s, u"nothing"_s,
                         u"101 supérieure"_s, u"nothing"_s, u"nothing"_s});
    }
    void singleRead()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"get_x.php"_s, replyFor(scenario, success({{u"data"_s, roomRow}})));
        const auto room = QCoro::waitFor(Api::readOne<Chambre>(Api::endpoint(s.auth), u"get_x.php"_s));
        QCOMPARE(room ? describe({*room}) : u"nothing"_s, expected);
    }

    void flagCommand_data()
    {
        addScenarioRows(
            {u"true"_s, u"false"_s, u"false"_s, u"false"_s, u"false"_s, u"true"_s, u"false"_s, u"false"_s});
    }
    void flagCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"message"_s, u"é"_s}})));
        QCOMPARE(QCoro::waitFor(outcome(Api::command(Api::endpoint(s.auth), u"x.php"_s, body))), expected);
    }

    // The receivables commands, the cash-desk closing and the logo upload judge "status" alone.
    void statusAloneCommand_data()
    {
        addScenarioRows(
            {u"true"_s, u"true"_s, u"false"_s, u"false"_s, u"false"_s, u"true"_s, u"false"_s, u"true"_s});
    }
    void statusAloneCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success()));
        auto task = Api::command(Api::endpoint(s.auth), u"x.php"_s, body, Api::defaultTimeout,
                                 Api::SuccessTest::StatusAlone);
        QCOMPARE(QCoro::waitFor(outcome(std::move(task))), expected);
    }

    void creatingCommand_data()
    {
        addScenarioRows({u"42"_s, u"nothing"_s, u"nothing"_s, u"nothing"_s, u"nothing"_s, u"42"_s,
                         u"nothing"_s, u"nothing"_s});
    }
    void creatingCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"id"_s, u"42"_s}, {u"message"_s, u"é"_s}})));
        const auto id = QCoro::waitFor(Api::create(Api::endpoint(s.auth), u"x.php"_s, body));
        QCOMPARE(id ? QString::number(*id) : u"nothing"_s, expected);
    }

    void resultCommand_data()
    {
        addScenarioRows({u"true Enregistré"_s, u"false Erreur serveur"_s, u"false Refusé"_s,
                         u"false Erreur serveur"_s, u"false Erreur serveur"_s, u"true Enregistré"_s,
                         u"false Erreur serveur"_s, u"false Erreur serveur"_s});
    }
    void resultCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"message"_s, u"Enregistré"_s}})));
        QCOMPARE(describe(QCoro::waitFor(Api::result(Api::endpoint(s.auth), u"x.php"_s, body,
                                                     Api::SuccessTest::AnyHttp200, u"Erreur serveur"_s))),
                 expected);
    }

    void statusAloneResult_data()
    {
        addScenarioRows({u"true Enregistré"_s, u"true Enregistré"_s, u"false Refusé"_s,
                         u"false Erreur réseau"_s, u"false Erreur réseau"_s, u"true Enregistré"_s,
                         u"false Refusé"_s, u"true Enregistré"_s});
    }
    void statusAloneResult()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"message"_s, u"Enregistré"_s}, {u"id"_s, 7}})));
        const Api::Resultat r = QCoro::waitFor(Api::result(
            Api::endpoint(s.auth), u"x.php"_s, body, Api::SuccessTest::StatusAlone, u"Erreur réseau"_s));
        QCOMPARE(describe(r), expected);
        QCOMPARE(r.id.has_value(), r.success);
    }

    void textCommand_data()
    {
        addScenarioRows({u"(rien)"_s, u"Erreur HTTP 500"_s, u"Refusé"_s, u"Réponse invalide du serveur"_s,
                         u"Délai d'attente dépassé"_s, u"(rien)"_s, u"Refusé"_s, u"Erreur HTTP 418"_s});
    }
    void textCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"id"_s, 57}, {u"nom"_s, u"é"_s}})));
        const Api::TexteEtId r =
            QCoro::waitFor(Api::textCommandWithId(Api::endpoint(s.auth), u"x.php"_s, body));
        QCOMPARE(r.erreur.value_or(u"(rien)"_s), expected);
        QCOMPARE(r.id, r.erreur ? std::nullopt : std::optional(57));
    }

    void paymentCommand_data()
    {
        addScenarioRows({u"true 11800 RNI"_s, u"false 0 -"_s, u"false 0 -"_s, u"false 0 -"_s, u"false 0 -"_s,
                         u"true 11800 RNI"_s, u"false 0 -"_s, u"false 0 -"_s});
    }
    void paymentCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"montant_ttc"_s, u"11800"_s},
                                                            {u"is_rni"_s, true},
                                                            {u"message"_s, u"Réglé"_s}})));
        const ResultatPaiement r = QCoro::waitFor(Api::payment(Api::endpoint(s.auth), u"x.php"_s, body));
        QCOMPARE(u"%1 %2 %3"_s.arg(r.success ? u"true"_s : u"false"_s)
                     .arg(r.montantTtc)
                     .arg(r.isRni ? u"RNI"_s : u"-"_s),
                 expected);
    }

    void throwingCommand_data()
    {
        addScenarioRows({u"true"_s, u"raised: Erreur HTTP 500"_s, u"raised: Refusé"_s,
                         u"raised: Erreur HTTP 200"_s, u"raised: Délai d'attente dépassé"_s, u"true"_s,
                         u"raised: Refusé"_s, u"raised: Erreur HTTP 418"_s});
    }
    void throwingCommand()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success({{u"nom"_s, u"é"_s}})));
        QCOMPARE(QCoro::waitFor(outcome(Api::commandOrThrow(Api::endpoint(s.auth), u"x.php"_s, body))),
                 expected);
    }

    void aggregateRead_data()
    {
        addScenarioRows({u"Hôtel"_s, u"nothing"_s, u"nothing"_s, u"nothing"_s, u"nothing"_s, u"Hôtel"_s,
                         u"nothing"_s, u"nothing"_s});
    }
    void aggregateRead()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"get_agg.php"_s,
                    replyFor(scenario, success({{u"data"_s, QJsonObject{{u"nom"_s, u"Hôtel"_s}}}})));
        AggregateFetch fetch(u"get_agg.php"_s);
        const auto data = QCoro::waitFor(fetch.data(Api::endpoint(s.auth)));
        QCOMPARE(data ? data->value(u"nom").toString() : u"nothing"_s, expected);
    }

    void requestCarriesSessionHeaders()
    {
        SignedInSession s(7);
        s.server.on(u"x.php"_s, FakeReply::json(success()));
        QCoro::waitFor(Api::readRows(Api::endpoint(s.auth), u"get_x.php"_s));
        QCoro::waitFor(Api::command(Api::endpoint(s.auth), u"x.php"_s, body));
        QCOMPARE(s.server.requests().size(), 2);
        for (const RecordedRequest &r : s.server.requests()) {
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(r.header("Authorization"), QByteArray("Bearer t0k"));
        }
        QCOMPARE(s.server.requests().at(0).method, QByteArray("GET"));
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_x.php"));
        QCOMPARE(s.server.requests().at(1).method, QByteArray("POST"));
        QCOMPARE(s.server.requests().at(1).body, QByteArray("{\"id\":3}"));
    }

    void queryValuesCannotChangeTheRequest()
    {
        SignedInSession s(7);
        const QString nom = u"Ané & Fils #2 +1 100%41"_s;
        QCoro::waitFor(Api::readRows(Api::endpoint(s.auth), u"get_x.php"_s,
                                     Api::query({{u"date"_s, u"2024-03-10"_s}, {u"nom"_s, nom}})));
        const RecordedRequest r = s.server.requests().value(0);
        QCOMPARE(
            r.target,
            QByteArray("/api/get_x.php?date=2024-03-10&nom=An%C3%A9%20%26%20Fils%20%232%20%2B1%20100%2541"));
        QCOMPARE(r.query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(r.query.queryItemValue(u"nom"_s, QUrl::FullyDecoded), nom);
    }

    void bodyDecodedByCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // the "nom" read, or "unreadable"
        const QByteArray utf8 = "{\"nom\":\"H\xc3\xb4tel\"}";
        const QByteArray latin1 = "{\"nom\":\"H\xf4tel\"}";
        QTest::newRow("JSON without charset is UTF-8")
            << QByteArray("application/json") << utf8 << u"Hôtel"_s;
        QTest::newRow("JSON without charset, Latin-1 bytes")
            << QByteArray("application/json") << latin1 << u"unreadable"_s;
        QTest::newRow("named UTF-8") << QByteArray("application/json; charset=UTF-8") << utf8 << u"Hôtel"_s;
        QTest::newRow("named Latin-1")
            << QByteArray("application/json; charset=\"ISO-8859-1\"") << latin1 << u"Hôtel"_s;
        QTest::newRow("named ASCII, 8-bit byte")
            << QByteArray("application/json; charset=us-ascii") << latin1 << u"unreadable"_s;
        QTest::newRow("unknown charset read as Latin-1")
            << QByteArray("application/json; charset=windows-1252") << latin1 << u"Hôtel"_s;
        QTest::newRow("other type without charset is Latin-1")
            << QByteArray("text/html") << latin1 << u"Hôtel"_s;
        QTest::newRow("JSON array is not an envelope")
            << QByteArray("application/json") << QByteArray("[1]") << u"unreadable"_s;
    }
    void bodyDecodedByCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        Api::HttpReply reply;
        reply.reached = true;
        reply.status = 200;
        reply.body = bytes;
        reply.contentType = contentType;
        const auto &o = reply.object();
        QCOMPARE(o ? o->value(u"nom").toString() : u"unreadable"_s, expected);
    }

    void noConnectionIsAFailureValue()
    {
        SignedInSession s(7);
        Api::Endpoint endpoint = Api::endpoint(s.auth);
        endpoint.base = u"http://127.0.0.1:1/api"_s;
        QCOMPARE(QCoro::waitFor(Api::readList<Chambre>(endpoint, u"get_x.php"_s)).size(), 0);
        QCOMPARE(QCoro::waitFor(outcome(Api::commandOrThrow(endpoint, u"x.php"_s, body))),
                 u"raised: Connexion refusée par le serveur"_s);
    }

    // A connection that closes under a write before any reply: Qt's network layer would send the same
    // POST again by itself, and a payment would reach the server twice. Every kind of write goes once and
    // ends as a failure without reply.
    void writeWhoseConnectionClosesIsNotSentAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("closeAfterMs");
        const char *kinds[] = {"flag command", "creating command", "result command",
                               "text command", "payment command",  "throwing command"};
        for (int k = 0; k < int(std::size(kinds)); ++k) {
            QTest::newRow(qPrintable(QString::fromLatin1(kinds[k]) + u", closed at once"_s)) << k << 0;
            QTest::newRow(qPrintable(QString::fromLatin1(kinds[k]) + u", closed after a pause"_s))
                << k << 100;
        }
    }
    void writeWhoseConnectionClosesIsNotSentAgain()
    {
        QFETCH(int, kind);
        QFETCH(int, closeAfterMs);
        SignedInSession s(7);
        s.server.on(u"payer_folio.php"_s, FakeReply::drop(std::chrono::milliseconds(closeAfterMs)));
        const Api::Endpoint e = Api::endpoint(s.auth);
        const QString script = u"payer_folio.php"_s;
        QString seen;
        switch (kind) {
        case 0:
            seen = QCoro::waitFor(Api::command(e, script, body)) ? u"done"_s : u"failed"_s;
            break;
        case 1:
            seen = QCoro::waitFor(Api::create(e, script, body)) ? u"done"_s : u"failed"_s;
            break;
        case 2:
            seen = describe(
                QCoro::waitFor(Api::result(e, script, body, Api::SuccessTest::Standard, u"Erreur réseau"_s)));
            break;
        case 3:
            seen = QCoro::waitFor(Api::textCommand(e, script, body)).value_or(u"done"_s);
            break;
        case 4:
            seen = QCoro::waitFor(Api::payment(e, script, body)).success ? u"done"_s : u"failed"_s;
            break;
        case 5:
            seen = QCoro::waitFor(outcome(Api::commandOrThrow(e, script, body)));
            break;
        }
        // A resend would have reached the server before the reply ended.
        QCOMPARE(s.server.count(script), 1);
        QVERIFY2(!seen.contains(u"done"_s) && !seen.startsWith(u"true"_s), qPrintable(seen));
    }

    // A write without reply is never sent again by the transport. It is not done, and may be sent again,
    // only when nothing of it left the machine (no connection could be made, the session is closed); any
    // failure after the connection was made leaves it unknown: a connection closed before the server read
    // the request ends exactly as one closed after it, and the client cannot tell them apart.
    void writeThatGetsNoReply_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("kind"); // Api::WriteOutcome::Kind
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("received"); // requests the server read: never more than one
        const int notDone = int(Api::WriteOutcome::Kind::NotDone),
                  unknown = int(Api::WriteOutcome::Kind::Unknown);
        QTest::newRow("connection refused")
            << int(TransportFailure::ClosedPort) << notDone
            << u"Connexion refusée par le serveur : rien n'a été envoyé. Réessayez."_s << 0;
        QTest::newRow("session closed") << int(TransportFailure::SessionClosed) << notDone
                                        << u"Session fermée : rien n'a été envoyé. Réessayez."_s << 0;
        QTest::newRow("closed before the request is read") << int(TransportFailure::ClosedUnread) << unknown
                                                           << u"Connexion interrompue par le serveur"_s << 0;
        QTest::newRow("closed after the request is read")
            << int(TransportFailure::ClosedAfterReading) << unknown
            << u"Connexion interrompue par le serveur"_s << 1;
        QTest::newRow("no reply in time")
            << int(TransportFailure::NoReply) << unknown << u"Délai d'attente dépassé"_s << 1;
        QTest::newRow("redirected, then refused")
            << int(TransportFailure::RedirectedAway) << unknown << u"Connexion refusée par le serveur"_s << 1;
    }
    void writeThatGetsNoReply()
    {
        QFETCH(int, failure);
        QFETCH(int, kind);
        QFETCH(QString, message);
        SignedInSession s(7);
        Api::Endpoint e = Api::endpoint(s.auth);
        switch (TransportFailure(failure)) {
        case TransportFailure::ClosedPort:
            e.base = u"http://127.0.0.1:1/api"_s;
            break;
        case TransportFailure::SessionClosed:
            e.network = nullptr;
            break;
        case TransportFailure::ClosedUnread:
            s.server.closeBeforeReading();
            break;
        case TransportFailure::ClosedAfterReading:
            s.server.on(u"payer_folio.php"_s, FakeReply::drop());
            break;
        case TransportFailure::NoReply:
            s.server.on(u"payer_folio.php"_s, FakeReply::timeOut());
            break;
        case TransportFailure::RedirectedAway:
            s.server.on(u"payer_folio.php"_s, FakeReply::redirect("http://127.0.0.1:1/api/payer_folio.php"));
            break;
        }
        const WriteJudged judged = QCoro::waitFor(writeJudgedBothWays(e, u"payer_folio.php"_s, body));
        for (const Api::WriteOutcome &o : {judged.standard, judged.ownJudge}) {
            QCOMPARE(int(o.kind), kind);
            QCOMPARE(o.message, message);
            // Unknown for want of a reply: the records tell only once the server could have finished.
            QCOMPARE(o.settledAfter.isValid(), o.unknown());
        }
        QTEST(s.server.count(u"payer_folio.php"_s), "received");
    }

    // A server that keeps its connections alive and closes them (an idle time-out, a proxy): Qt reuses a
    // kept connection for the next request, and one reused just as it closes is sent again on a new
    // connection, which a write refuses (it would be sent twice). A write has a connection of its own:
    // every one reaches the server, once.
    void everyWriteAmongReadsReachesTheServerOnce()
    {
        SignedInSession s(7);
        s.server.on(u"get_x.php"_s, FakeReply::success(QJsonArray{}).keptAliveThenClosed());
        s.server.on(u"ecrire.php"_s, FakeReply::json(success()));
        constexpr int writes = 20;
        const QList<Api::WriteOutcome> outcomes =
            QCoro::waitFor(readsAndWrites(Api::endpoint(s.auth), writes));
        QCOMPARE(outcomes.size(), writes);
        for (const Api::WriteOutcome &o : outcomes)
            QVERIFY2(o.done(), qPrintable(o.message));
        const QList<RecordedRequest> received = s.server.requestsTo(u"ecrire.php"_s);
        QCOMPARE(received.size(), writes);
        for (int i = 0; i < writes; ++i)
            QCOMPARE(received.at(i).json().value(u"n").toInt(-1), i);
    }

    // Writes made one after the other without waiting for their replies (a count saved on each line of an
    // inventory) reach the server in the order they were made, each on its own connection.
    void writesReachTheServerInTheOrderTheyWereMade()
    {
        SignedInSession s(7);
        s.server.on(u"ecrire.php"_s, FakeReply::json(success()));
        const Api::Endpoint e = Api::endpoint(s.auth);
        constexpr int writes = 12;
        std::vector<QCoro::Task<Api::WriteOutcome>> tasks;
        for (int i = 0; i < writes; ++i)
            tasks.push_back(Api::write(e, u"ecrire.php"_s, JsonBody().add(u"n", i).toJson()));
        for (auto &task : tasks)
            QVERIFY(QCoro::waitFor(std::move(task)).done());
        const QList<RecordedRequest> received = s.server.requestsTo(u"ecrire.php"_s);
        QCOMPARE(received.size(), writes);
        for (int i = 0; i < writes; ++i)
            QCOMPARE(received.at(i).json().value(u"n").toInt(-1), i);
    }

    void aggregateReadsShareOneFetch()
    {
        // The window ends when the clock passes it, never while the machine is merely slow: its timer is
        // stretched beyond the test's length.
        TestClock horloge;
        const TimeScale lent(1000);
        SignedInSession s(7);
        s.server.on(u"get_agg.php"_s, FakeReply::success(QJsonObject{{u"nom"_s, u"Hôtel"_s}}));
        AggregateFetch fetch(u"get_agg.php"_s);
        const Api::Endpoint endpoint = Api::endpoint(s.auth);

        auto a = fetch.data(endpoint), b = fetch.data(endpoint), c = fetch.data(endpoint),
             d = fetch.data(endpoint);
        for (auto *task : {&a, &b, &c, &d})
            QCOMPARE(QCoro::waitFor(std::move(*task)).value_or(QJsonObject()).value(u"nom").toString(),
                     u"Hôtel"_s);
        QCOMPARE(s.server.count(u"get_agg.php"_s), 1);

        QVERIFY(QCoro::waitFor(fetch.data(endpoint))); // within the window: still the same fetch
        QCOMPARE(s.server.count(u"get_agg.php"_s), 1);

        horloge.advance(1);
        QVERIFY(QCoro::waitFor(fetch.data(endpoint)));
        QCOMPARE(s.server.count(u"get_agg.php"_s), 2);

        AggregateFetch other(u"get_agg.php"_s); // another service object fetches on its own
        QVERIFY(QCoro::waitFor(other.data(endpoint)));
        QCOMPARE(s.server.count(u"get_agg.php"_s), 3);
    }

    // A screen learns whether its reads failed while the reads keep their failure values.
    void watchedReadTellsEmptyFromFailed_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("error");
        QTest::newRow("rows") << FakeReply::success(QJsonArray{roomRow}) << false << QString();
        QTest::newRow("no rows") << FakeReply::success(QJsonArray{}) << false << QString();
        QTest::newRow("refusal with message")
            << FakeReply::error(u"Base indisponible"_s) << true << u"Base indisponible"_s;
        QTest::newRow("HTTP 500 page") << FakeReply::html(500) << true << QString();
        QTest::newRow("HTTP 400 refusal")
            << FakeReply::error(u"Date invalide"_s, 400) << true << u"Date invalide"_s;
        QTest::newRow("data not a list") << FakeReply::success(QJsonObject{}) << true << QString();
        QTest::newRow("unreadable row") << FakeReply::success(QJsonArray{1}) << true << QString();
    }
    void watchedReadTellsEmptyFromFailed()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, failed);
        QFETCH(QString, error);
        SignedInSession s(7);
        s.server.on(u"get_x.php"_s, reply);
        const auto watch = std::make_shared<Api::ReadWatch>();
        auto task = [&] {
            Api::WatchScope scope(watch);
            return Api::readList<Chambre>(Api::endpoint(s.auth), u"get_x.php"_s);
        }();
        // A read started after the scope closed is not watched.
        s.server.on(u"get_y.php"_s, FakeReply::html(500));
        QVERIFY(QCoro::waitFor(Api::readList<Chambre>(Api::endpoint(s.auth), u"get_y.php"_s)).isEmpty());
        QCoro::waitFor(std::move(task));
        QCOMPARE(watch->failed, failed);
        QCOMPARE(watch->error.isEmpty(), !failed);
        if (!error.isEmpty())
            QCOMPARE(watch->error, error);
    }

    // A watched command that got no reply may have been carried out; an answer, even a refusal, says
    // what happened.
    void watchedResultCommandMarksOnlyMissingReplies_data()
    {
        addScenarioRows(
            {u"false"_s, u"false"_s, u"false"_s, u"false"_s, u"true"_s, u"false"_s, u"false"_s, u"false"_s});
    }
    void watchedResultCommandMarksOnlyMissingReplies()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SignedInSession s(7);
        s.server.on(u"x.php"_s, replyFor(scenario, success()));
        const auto watch = std::make_shared<Api::ReadWatch>();
        auto task = [&] {
            Api::WatchScope scope(watch);
            return Api::result(Api::endpoint(s.auth), u"x.php"_s, body, Api::SuccessTest::AnyHttp200,
                               u"Erreur serveur"_s);
        }();
        QCoro::waitFor(std::move(task));
        QCOMPARE(watch->failed ? u"true"_s : u"false"_s, expected);
    }

    void watchedAggregateReadersEachLearnTheFailure()
    {
        SignedInSession s(7);
        s.server.on(u"get_agg.php"_s, FakeReply::error(u"x"_s, 500));
        AggregateFetch fetch(u"get_agg.php"_s);
        const auto first = std::make_shared<Api::ReadWatch>(), second = std::make_shared<Api::ReadWatch>();
        auto a = [&] {
            Api::WatchScope scope(first);
            return fetch.data(Api::endpoint(s.auth));
        }();
        auto b = [&] {
            Api::WatchScope scope(second);
            return fetch.data(Api::endpoint(s.auth));
        }();
        QVERIFY(!QCoro::waitFor(std::move(a)));
        QVERIFY(!QCoro::waitFor(std::move(b)));
        QVERIFY(first->failed);
        QVERIFY(second->failed);
    }

    void failedAggregateFetchIsShared()
    {
        SignedInSession s(7);
        s.server.on(u"get_agg.php"_s, FakeReply::error(u"x"_s, 500));
        AggregateFetch fetch(u"get_agg.php"_s);
        auto a = fetch.data(Api::endpoint(s.auth)), b = fetch.data(Api::endpoint(s.auth));
        QVERIFY(!QCoro::waitFor(std::move(a)));
        QVERIFY(!QCoro::waitFor(std::move(b)));
        QCOMPARE(s.server.count(u"get_agg.php"_s), 1);
    }
};

QTEST_GUILESS_MAIN(ApiClientTest)
#include "api_client_test.moc"
