// The one way the client talks to the hotel's server: addresses, headers, time-outs, reply envelope.
#include "services/api_client.h"

#include "core/utils/clock.h"
#include "services/auth_service.h"

#include <QCoroSignal>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace Api {

namespace {
QByteArray charsetOf(const QByteArray &contentType)
{
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.toLower().startsWith("charset="))
            return p.mid(8).trimmed().toLower().replace('"', "");
    }
    return {};
}

QNetworkRequest makeRequest(const QUrl &url, const Headers &headers, std::chrono::milliseconds timeout,
                            bool multipart = false)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers) {
        if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        request.setRawHeader(name, value);
    }
    request.setTransferTimeout(int(Clock::scaled(timeout).count()));
    // One connection per request: nothing survives from one request to the next.
    request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

QCoro::Task<HttpReply> finish(QNetworkReply *raw)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) {
        r->deleteLater();
    });
    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    HttpReply out;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        out.reached = true;
        out.status = status.toInt();
        out.body = reply->readAll();
        out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    if (reply->error() != QNetworkReply::NoError && !out.reached)
        out.error = reply->errorString();
    co_return out;
}
} // namespace

QUrl Endpoint::url(const QString &script, const QUrlQuery &query) const
{
    QUrl u(base + u'/' + script);
    if (!query.isEmpty())
        u.setQuery(query);
    return u;
}

Endpoint endpoint(AuthService &auth)
{
    return Endpoint{&auth.network(), auth.serverUrl() + QStringLiteral("/api"), auth.headers()};
}

Endpoint publicEndpoint(AuthService &auth)
{
    return Endpoint{&auth.network(), auth.serverUrl() + QStringLiteral("/api"),
                    {{"Content-Type", "application/json"}}};
}

std::optional<QString> HttpReply::text() const
{
    QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty()) {
        const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
        charset = mime == "application/json" ? "utf-8" : "iso-8859-1";
    }
    std::optional<QStringConverter::Encoding> encoding;
    if (charset == "utf-8" || charset == "utf8")
        encoding = QStringConverter::Utf8;
    else if (charset == "iso-8859-1" || charset == "latin1" || charset == "latin-1" || charset == "l1")
        encoding = QStringConverter::Latin1;
    else if (charset == "us-ascii" || charset == "ascii") {
        for (const char c : body)
            if (uchar(c) > 0x7F)
                return std::nullopt;
        return QString::fromLatin1(body);
    } else
        encoding = QStringConverter::Latin1;
    QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
    QString decoded = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

std::optional<QJsonObject> HttpReply::object() const
{
    const auto decoded = text();
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(decoded->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

bool HttpReply::isHtml() const
{
    return body.trimmed().startsWith('<');
}

bool HttpReply::statusIsSuccess() const
{
    const auto o = object();
    return o && o->value(u"status") == QStringLiteral("success");
}

bool HttpReply::isSuccess() const
{
    return reached && status == 200 && statusIsSuccess();
}

std::optional<QString> HttpReply::message() const
{
    const auto o = object();
    if (!o)
        return std::nullopt;
    const QJsonValue m = o->value(u"message");
    return m.isString() ? std::optional(m.toString()) : std::nullopt;
}

QCoro::Task<HttpReply> get(Endpoint endpoint, QString script, QUrlQuery query,
                           std::chrono::milliseconds timeout)
{
    if (!endpoint.network)
        co_return HttpReply{};
    const QNetworkRequest request = makeRequest(endpoint.url(script, query), endpoint.headers, timeout);
    co_return co_await finish(endpoint.network->get(request));
}

QCoro::Task<HttpReply> post(Endpoint endpoint, QString script, QByteArray jsonBody,
                            std::chrono::milliseconds timeout)
{
    if (!endpoint.network)
        co_return HttpReply{};
    const QNetworkRequest request = makeRequest(endpoint.url(script), endpoint.headers, timeout);
    co_return co_await finish(endpoint.network->post(request, jsonBody));
}

QCoro::Task<HttpReply> upload(Endpoint endpoint, QString script, QHttpMultiPart *multiPart,
                              std::chrono::milliseconds timeout)
{
    if (!endpoint.network) {
        delete multiPart;
        co_return HttpReply{};
    }
    const QNetworkRequest request = makeRequest(endpoint.url(script), endpoint.headers, timeout, true);
    QNetworkReply *reply = endpoint.network->post(request, multiPart);
    multiPart->setParent(reply);
    co_return co_await finish(reply);
}

std::optional<QJsonArray> listData(const HttpReply &reply)
{
    if (!reply.reached || reply.status != 200)
        return std::nullopt;
    const auto o = reply.object();
    if (!o || o->value(u"status") != QStringLiteral("success") || !o->value(u"data").isArray())
        return std::nullopt;
    return o->value(u"data").toArray();
}

std::optional<QJsonObject> objectData(const HttpReply &reply)
{
    if (!reply.reached || reply.status != 200)
        return std::nullopt;
    const auto o = reply.object();
    if (!o || o->value(u"status") != QStringLiteral("success") || !o->value(u"data").isObject())
        return std::nullopt;
    return o->value(u"data").toObject();
}

QCoro::Task<bool> command(Endpoint endpoint, QString script, QByteArray jsonBody,
                          std::chrono::milliseconds timeout)
{
    const HttpReply reply = co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    co_return reply.isSuccess();
}

QCoro::Task<std::optional<int>> create(Endpoint endpoint, QString script, QByteArray jsonBody,
                                       std::chrono::milliseconds timeout)
{
    const HttpReply reply = co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    if (!reply.isSuccess())
        co_return std::nullopt;
    co_return JsonFields::wholeOrNothing(*reply.object(), QLatin1StringView("id"));
}

} // namespace Api
