// The one way the client talks to the hotel's server: addresses, headers, time-outs, reply envelope,
// and the kinds of operation every service is made of, each with its failure value.
#pragma once

#include "base/json_fields.h"
#include "base/literals.h"
#include "models/resultat_paiement.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

class AuthService;
class QHttpMultiPart;
class QNetworkAccessManager;

namespace Api {

using namespace std::chrono_literals;
using Headers = QList<std::pair<QByteArray, QByteArray>>;

inline constexpr std::chrono::milliseconds defaultTimeout = 5s;

// Whether the reads a screen started got usable replies. Reads keep handing their failure values (an
// empty list, nothing) to the services' callers, who rely on them; a screen that must tell "nothing
// there" from "the server did not answer" watches the reads it starts, while it starts them:
//     const auto watch = std::make_shared<Api::ReadWatch>();
//     QCoro::Task<QList<Creance>> task = [&] { Api::WatchScope scope(watch); return service.getCreances();
//     }(); const QList<Creance> creances = co_await task; // then watch->failed tells an empty list from a
//     failure
struct ReadWatch
{
    bool failed = false;
    QString error; // what went wrong with the first failed read, in French
};

// Every endpoint made while a scope lives carries its watch (scopes nest; the innermost wins).
class WatchScope
{
public:
    explicit WatchScope(std::shared_ptr<ReadWatch> watch);
    ~WatchScope();
    WatchScope(const WatchScope &) = delete;
    WatchScope &operator=(const WatchScope &) = delete;

private:
    std::shared_ptr<ReadWatch> _previous;
};

// Starts the reads of start() under watch: a screen that shows several parts from one load tells
// which part failed.
//     auto salles = Api::underWatch(wSalles, [&] { return parametres.getSallesConference(); });
template <typename Start> auto underWatch(std::shared_ptr<ReadWatch> watch, Start start)
{
    WatchScope scope(std::move(watch));
    return start();
}

// Everything a request needs, copied from the session when the operation starts, so that no
// coroutine reads the session or its service object after its first suspension.
struct Endpoint
{
    QPointer<QNetworkAccessManager> network;
    QString base; // server address followed by "/api", exactly as stored
    Headers headers;
    std::shared_ptr<ReadWatch> watch; // the screen's watch over this read, if any
    // The session's hotel when the endpoint was made, empty when none: an owner's hotels share a server,
    // and what one hotel's writes left unknown is never judged on another's records.
    QString hotel{};

    QUrl url(const QString &script, const QUrlQuery &query = {}) const;
};

// The session's headers ("Content-Type" and "Authorization").
Endpoint endpoint(AuthService &auth);
// Only "Content-Type": sign-in, the owner's choice of hotel, the first administrator.
Endpoint publicEndpoint(AuthService &auth);

// A query whose values are percent-encoded: numbers, dates and codes read as before, while a value
// holding "&", "#", "+" or "%" can no longer change the request.
QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items);
void addQueryItem(QUrlQuery &query, const QString &key, const QString &value);

// How an operation judges a reply.
enum class SuccessTest
{
    Standard,    // HTTP 200 and "status" equal to "success"
    StatusAlone, // "status" equal to "success", whatever the HTTP status
    AnyHttp200,  // every HTTP 200 reply holding a JSON object is read; its "status" says success
};

// What came back from one request.
struct HttpReply
{
    bool reached = false;  // an HTTP reply arrived in full (whatever its status)
    bool timedOut = false; // the operation's time-out expired first
    int status = 0;        // HTTP status, 0 when nothing arrived
    QByteArray body;
    QByteArray contentType;
    QString error; // French description of the failure when nothing usable arrived
    // A write of which no byte left the machine: the connection was refused, the server's address not
    // found, the session closed. Set only where that is certain (a write sent once, on a connection of its
    // own); a failure after the connection was made leaves it false, since the server may have read the
    // request before the connection broke, even before any reply.
    bool nothingSent = false;

    // The body decoded by the reply's charset: UTF-8 for JSON without charset, the named charset
    // (UTF-8, Latin-1, ASCII), Latin-1 otherwise; nothing when the bytes are not valid in it.
    std::optional<QString> text() const;
    // The decoded body as a JSON object, or nothing (read once, then kept).
    const std::optional<QJsonObject> &object() const;
    // The body begins, after white space, with "<": an HTML error page.
    bool isHtml() const;
    // HTTP 200 and "status" equal to "success".
    bool isSuccess() const;
    // "status" equal to "success", whatever the HTTP status.
    bool statusIsSuccess() const;
    // The reply's "message" when it is a text.
    std::optional<QString> message() const;

    // The reply's object when the test lets it be read at all: only a success for Standard, any
    // status for StatusAlone, HTTP 200 for AnyHttp200. Nothing when there is no JSON object.
    std::optional<QJsonObject> readable(SuccessTest test) const;
    bool succeeds(SuccessTest test) const;
    // What went wrong before any reply could be judged: the request's own failure (no connection,
    // time-out) or an unreadable body. Empty when the reply holds a JSON object.
    QString failureText() const;

private:
    mutable std::optional<std::optional<QJsonObject>> _object;
};

QCoro::Task<HttpReply> get(Endpoint endpoint, QString script, QUrlQuery query = {},
                           std::chrono::milliseconds timeout = defaultTimeout);
// A POST goes once, on a connection opened for it alone, after the POSTs made before it have left: the
// transport never sends it again, and it tells when nothing was sent (HttpReply::nothingSent).
QCoro::Task<HttpReply> post(Endpoint endpoint, QString script, QByteArray jsonBody,
                            std::chrono::milliseconds timeout = defaultTimeout);
// Multipart POST: the endpoint's "Authorization" header only, the multipart content type of its own; on a
// connection of its own too.
QCoro::Task<HttpReply> upload(Endpoint endpoint, QString script, QHttpMultiPart *multiPart,
                              std::chrono::milliseconds timeout = defaultTimeout);

// GET of a full address with none of the session's headers (a picture the configuration points to).
QCoro::Task<HttpReply> getAddress(QPointer<QNetworkAccessManager> network, QUrl address,
                                  std::chrono::milliseconds timeout = defaultTimeout);

// A task already done, for an operation that answers without asking the server.
template <typename T> QCoro::Task<T> done(T value)
{
    co_return value;
}

// Marks a read's watch (if any) failed, with the reply's message or what went wrong with it.
void noteUnusableReply(const std::shared_ptr<ReadWatch> &watch, const HttpReply &reply);

// Standard success test, then "data" of the right JSON type; nothing on any failure.
std::optional<QJsonArray> listData(const HttpReply &reply);
std::optional<QJsonObject> objectData(const HttpReply &reply);

// All rows at once: one row that fails its record, or is not an object, empties the whole list.
template <typename Record> QList<Record> readAll(const QJsonArray &rows)
{
    QList<Record> records;
    records.reserve(rows.size());
    try {
        for (const auto row : rows) { // a reference into the list, not a copy of each row
            if (!row.isObject())
                return {};
            const QJsonObject object = row.toObject();
            const JsonFields::RowScope scope(object);
            records.append(Record::fromJson(object));
        }
    } catch (const std::exception &) {
        return {};
    }
    return records;
}

// Row by row: a row that fails is dropped, the others remain.
template <typename Record> QList<Record> readEach(const QJsonArray &rows)
{
    QList<Record> records;
    records.reserve(rows.size());
    for (const auto row : rows) { // a reference into the list, not a copy of each row
        if (!row.isObject())
            continue;
        try {
            const QJsonObject object = row.toObject();
            const JsonFields::RowScope scope(object);
            records.append(Record::fromJson(object));
        } catch (const std::exception &) {
        }
    }
    return records;
}

// Rows read without a guard: a row that fails raises RecordError (aggregate reads).
template <typename Record> QList<Record> readStrict(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isArray())
        throw RecordError(u"%1 : pas une liste"_s.arg(what));
    const QJsonArray rows = value.toArray();
    QList<Record> records;
    records.reserve(rows.size());
    for (const auto row : rows) { // a reference into the list, not a copy of each row
        if (!row.isObject())
            throw RecordError(u"%1 : ligne invalide"_s.arg(what));
        const QJsonObject object = row.toObject();
        const JsonFields::RowScope scope(object);
        records.append(Record::fromJson(object));
    }
    return records;
}

// ---- List read: the rows of "data"; an empty list on any failure. ----

// All rows at once.
template <typename Record>
QCoro::Task<QList<Record>> readList(Endpoint endpoint, QString script, QUrlQuery query = {},
                                    std::chrono::milliseconds timeout = defaultTimeout)
{
    const auto watch = endpoint.watch;
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto rows = listData(reply);
    if (!rows) {
        noteUnusableReply(watch, reply);
        co_return QList<Record>{};
    }
    QList<Record> records = readAll<Record>(*rows);
    if (records.isEmpty() && !rows->isEmpty())
        noteUnusableReply(watch, reply);
    co_return records;
}

// Row by row.
template <typename Record>
QCoro::Task<QList<Record>> readListEach(Endpoint endpoint, QString script, QUrlQuery query = {},
                                        std::chrono::milliseconds timeout = defaultTimeout)
{
    const auto watch = endpoint.watch;
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto rows = listData(reply);
    if (!rows)
        noteUnusableReply(watch, reply);
    co_return rows ? readEach<Record>(*rows) : QList<Record>{};
}

// Raw rows: "data" as it came, each element typed only where the caller reads it.
QCoro::Task<QJsonArray> readRows(Endpoint endpoint, QString script, QUrlQuery query = {},
                                 std::chrono::milliseconds timeout = defaultTimeout);

// ---- Single read: the record read from "data", or nothing on any failure. ----
template <typename Record>
QCoro::Task<std::optional<Record>> readOne(Endpoint endpoint, QString script, QUrlQuery query = {},
                                           std::chrono::milliseconds timeout = defaultTimeout)
{
    const auto watch = endpoint.watch;
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto data = objectData(reply);
    if (data) {
        try {
            co_return Record::fromJson(*data);
        } catch (const std::exception &) {
        }
    }
    noteUnusableReply(watch, reply);
    co_return std::nullopt;
}

// Single read of a record that reads the whole reply (it takes "data" from it itself).
template <typename Record>
QCoro::Task<std::optional<Record>> readOneFromReply(Endpoint endpoint, QString script, QUrlQuery query = {},
                                                    std::chrono::milliseconds timeout = defaultTimeout)
{
    const auto watch = endpoint.watch;
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto whole = reply.readable(SuccessTest::Standard);
    if (whole) {
        try {
            co_return Record::fromJson(*whole);
        } catch (const std::exception &) {
        }
    }
    noteUnusableReply(watch, reply);
    co_return std::nullopt;
}

// ---- Flag command: true on success, false on any failure. ----
QCoro::Task<bool> command(Endpoint endpoint, QString script, QByteArray jsonBody,
                          std::chrono::milliseconds timeout = defaultTimeout,
                          SuccessTest test = SuccessTest::Standard);

// ---- Creating command: the reply's "id" (whole or nothing) on success, nothing on failure. ----
QCoro::Task<std::optional<int>> create(Endpoint endpoint, QString script, QByteArray jsonBody,
                                       std::chrono::milliseconds timeout = defaultTimeout);
// Number command: one key of the reply read as decimal or nothing on the standard success.
QCoro::Task<std::optional<double>> number(Endpoint endpoint, QString script, QByteArray jsonBody, QString key,
                                          std::chrono::milliseconds timeout = defaultTimeout);

// ---- Result command: a success flag and the server's message, or a fixed message on failure. ----
struct Resultat
{
    bool success = false;
    std::optional<QString> message;
    std::optional<QJsonValue> id;   // the reply's "id" as it came, for the commands that hand it on
    std::optional<QJsonValue> data; // the reply's "data" as it came (JSON null included)

    static Resultat echec(const QString &message) { return {false, message, std::nullopt, std::nullopt}; }
};

// Reads a reply as a result: with AnyHttp200 (or Standard, which is the same for a result) an HTTP
// 200 reply holding a JSON object; with StatusAlone any reply holding one. Its "status" gives the
// flag, its "message" (when a text), "id" and "data" are handed on. Any other reply gives
// echec(failureMessage). A request that got no reply (time-out, no connection) also marks the
// endpoint's watch failed.
Resultat resultOf(const HttpReply &reply, SuccessTest test, const QString &failureMessage);
QCoro::Task<Resultat> result(Endpoint endpoint, QString script, QByteArray jsonBody, SuccessTest test,
                             QString failureMessage, std::chrono::milliseconds timeout = defaultTimeout);

// ---- Text command: nothing on success, else a text for the user. ----
struct TexteEtId
{
    std::optional<QString> erreur;
    std::optional<int> id; // the reply's "id" read as whole, on success only
};

// The reply is read whatever its HTTP status; HTTP 200 with "status" "success" is a success;
// otherwise the server's "message", else "Erreur HTTP " and the status. A request without reply, a
// body that is not a JSON object or a "message" that is not a text give the failure's description.
TexteEtId texteOf(const HttpReply &reply);
QCoro::Task<std::optional<QString>> textCommand(Endpoint endpoint, QString script, QByteArray jsonBody,
                                                std::chrono::milliseconds timeout = defaultTimeout);
QCoro::Task<TexteEtId> textCommandWithId(Endpoint endpoint, QString script, QByteArray jsonBody,
                                         std::chrono::milliseconds timeout = defaultTimeout);

// ---- Payment command: the ResultatPaiement read from any HTTP 200 reply holding a JSON object,
// ResultatPaiement::echec() otherwise. ----
ResultatPaiement paiementOf(const HttpReply &reply);
QCoro::Task<ResultatPaiement> payment(Endpoint endpoint, QString script, QByteArray jsonBody,
                                      std::chrono::milliseconds timeout = defaultTimeout);

// ---- Throwing command: a value, or ServerError carrying a message for the user. ----
class ServerError : public std::runtime_error
{
public:
    explicit ServerError(const QString &message);
    QString message() const { return QString::fromStdString(what()); }
};

// The reply, or ServerError carrying the request's own failure (no connection, time-out).
QCoro::Task<HttpReply> postOrThrow(Endpoint endpoint, QString script, QByteArray jsonBody,
                                   std::chrono::milliseconds timeout = defaultTimeout);
// True on the standard success. Otherwise raises ServerError with the reply's "message", else
// "Erreur HTTP " followed by the status; a request without reply raises its own failure, and a
// "message" that is not a text raises "Erreur réseau : " with a description.
QCoro::Task<bool> commandOrThrow(Endpoint endpoint, QString script, QByteArray jsonBody,
                                 std::chrono::milliseconds timeout = defaultTimeout);

} // namespace Api
