// The one way the client talks to the hotel's server: addresses, headers, time-outs, reply envelope.
#pragma once

#include "models/json_fields.h"

#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <optional>
#include <utility>

class AuthService;
class QHttpMultiPart;
class QNetworkAccessManager;

namespace Api {

using namespace std::chrono_literals;
using Headers = QList<std::pair<QByteArray, QByteArray>>;

inline constexpr std::chrono::milliseconds defaultTimeout = 5s;

// Everything a request needs, copied from the session when the operation starts, so that no
// coroutine reads the session or its service object after its first suspension.
struct Endpoint
{
    QPointer<QNetworkAccessManager> network;
    QString base; // server address followed by "/api"
    Headers headers;

    QUrl url(const QString &script, const QUrlQuery &query = {}) const;
};

// The session's headers ("Content-Type" and "Authorization").
Endpoint endpoint(AuthService &auth);
// Only "Content-Type": sign-in, the owner's choice of hotel, the first administrator.
Endpoint publicEndpoint(AuthService &auth);

// What came back from one request.
struct HttpReply
{
    bool reached = false;   // an HTTP reply arrived (whatever its status)
    int status = 0;         // HTTP status, 0 when nothing arrived
    QByteArray body;
    QByteArray contentType;
    QString error;          // the network error's text when nothing usable arrived

    // The body decoded by the reply's charset: UTF-8 for JSON without charset, the named charset
    // (UTF-8, Latin-1, ASCII), Latin-1 otherwise; nothing when the bytes are not valid in it.
    std::optional<QString> text() const;
    // The decoded body as a JSON object, or nothing.
    std::optional<QJsonObject> object() const;
    // The body begins, after white space, with "<": an HTML error page.
    bool isHtml() const;
    // HTTP 200 and "status" equal to "success".
    bool isSuccess() const;
    // "status" equal to "success", whatever the HTTP status.
    bool statusIsSuccess() const;
    // The reply's "message" when it is a text.
    std::optional<QString> message() const;
};

QCoro::Task<HttpReply> get(Endpoint endpoint, QString script, QUrlQuery query = {},
                           std::chrono::milliseconds timeout = defaultTimeout);
QCoro::Task<HttpReply> post(Endpoint endpoint, QString script, QByteArray jsonBody,
                            std::chrono::milliseconds timeout = defaultTimeout);
// Multipart POST: the endpoint's "Authorization" header only, the multipart content type of its own.
QCoro::Task<HttpReply> upload(Endpoint endpoint, QString script, QHttpMultiPart *multiPart,
                              std::chrono::milliseconds timeout = defaultTimeout);

// Standard success test, then "data" of the right JSON type; nothing on any failure.
std::optional<QJsonArray> listData(const HttpReply &reply);
std::optional<QJsonObject> objectData(const HttpReply &reply);

// All rows at once: one row that fails its record empties the whole list.
template <typename Record>
QList<Record> readAll(const QJsonArray &rows)
{
    QList<Record> records;
    records.reserve(rows.size());
    try {
        for (const QJsonValue &row : rows) {
            if (!row.isObject())
                return {};
            records.append(Record::fromJson(row.toObject()));
        }
    } catch (const std::exception &) {
        return {};
    }
    return records;
}

// Row by row: a row that fails is dropped, the others remain.
template <typename Record>
QList<Record> readEach(const QJsonArray &rows)
{
    QList<Record> records;
    records.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            continue;
        try {
            records.append(Record::fromJson(row.toObject()));
        } catch (const std::exception &) {
        }
    }
    return records;
}

// Rows read without a guard: a row that fails raises RecordError (aggregate reads).
template <typename Record>
QList<Record> readStrict(const QJsonValue &value, QLatin1StringView what)
{
    if (!value.isArray())
        throw RecordError(QStringLiteral("%1 : pas une liste").arg(what));
    const QJsonArray rows = value.toArray();
    QList<Record> records;
    records.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            throw RecordError(QStringLiteral("%1 : ligne invalide").arg(what));
        records.append(Record::fromJson(row.toObject()));
    }
    return records;
}

// The standard operation kinds.
template <typename Record>
QCoro::Task<QList<Record>> readList(Endpoint endpoint, QString script, QUrlQuery query = {},
                                    std::chrono::milliseconds timeout = defaultTimeout)
{
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto rows = listData(reply);
    co_return rows ? readAll<Record>(*rows) : QList<Record>{};
}

template <typename Record>
QCoro::Task<std::optional<Record>> readOne(Endpoint endpoint, QString script, QUrlQuery query = {},
                                           std::chrono::milliseconds timeout = defaultTimeout)
{
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto data = objectData(reply);
    if (!data)
        co_return std::nullopt;
    try {
        co_return Record::fromJson(*data);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// Flag command: true on the standard success.
QCoro::Task<bool> command(Endpoint endpoint, QString script, QByteArray jsonBody,
                          std::chrono::milliseconds timeout = defaultTimeout);
// Creating command: the reply's "id" (whole or nothing) on the standard success.
QCoro::Task<std::optional<int>> create(Endpoint endpoint, QString script, QByteArray jsonBody,
                                       std::chrono::milliseconds timeout = defaultTimeout);

} // namespace Api
