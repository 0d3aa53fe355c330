// The one way the client talks to the hotel's server: addresses, headers, time-outs, reply envelope,
// and the kinds of operation every service is made of, each with its failure value.
#include "services/api_client.h"

#include "base/clock.h"
#include "base/signal_latch.h"
#include "services/auth_service.h"

#include <QCoroSignal>
#include <QHstsPolicy>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace Api {

namespace {
const QString invalidReply = u"Réponse invalide du serveur"_s;
constexpr qint64 maxBodyReserve = qint64(256) * 1024 * 1024; // room set aside for a body at most

enum class Charset
{
    Utf8,
    Latin1,
    Ascii
};

Charset charsetOf(const QByteArray &contentType)
{
    QByteArray named;
    const QList<QByteArray> parts = contentType.split(';');
    for (const QByteArray &part : parts) {
        const QByteArray p = part.trimmed().toLower();
        if (p.startsWith("charset="))
            named = p.mid(8).trimmed().replace('"', "");
    }
    if (named.isEmpty())
        return parts.value(0).trimmed().toLower() == "application/json" ? Charset::Utf8 : Charset::Latin1;
    if (named == "utf-8" || named == "utf8")
        return Charset::Utf8;
    if (named == "us-ascii" || named == "ascii")
        return Charset::Ascii;
    return Charset::Latin1; // Latin-1 by name, and every charset we do not know
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

// The body as UTF-8 bytes for the JSON reader; nothing when it is not valid in its charset. UTF-8 and
// ASCII bodies are only checked, never copied: list replies can be large.
std::optional<QByteArray> utf8Body(const QByteArray &body, const QByteArray &contentType)
{
    switch (charsetOf(contentType)) {
    case Charset::Utf8:
        return QUtf8StringView(body).isValidUtf8() ? std::optional(body) : std::nullopt;
    case Charset::Ascii:
        return isAscii(body) ? std::optional(body) : std::nullopt;
    case Charset::Latin1:
        break;
    }
    return isAscii(body) ? body : QString::fromLatin1(body).toUtf8();
}

QString describe(QNetworkReply::NetworkError error, const QString &qtText)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return u"Connexion refusée par le serveur"_s;
    case QNetworkReply::HostNotFoundError:
        return u"Serveur introuvable"_s;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // see OneShotBody
        return u"Connexion interrompue par le serveur"_s;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return u"Délai d'attente dépassé"_s;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return u"Adresse du serveur invalide"_s;
    default:
        return u"Serveur injoignable (%1)"_s.arg(qtText);
    }
}

// Failures of the exchange itself: the connection broke, timed out or was cancelled, a redirect went
// wrong or the body could not be read. Every other error beside an HTTP status is Qt naming that
// status, and it does not do so by range: 400 and 418 come as ProtocolInvalidOperationError, 407 as a
// proxy error. Such a reply arrived and is judged by its status.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
           (error >= QNetworkReply::ProxyConnectionRefusedError &&
            error <= QNetworkReply::UnknownProxyError &&
            error != QNetworkReply::ProxyAuthenticationRequiredError) ||
           error == QNetworkReply::ProtocolFailure || error == QNetworkReply::ContentReSendError;
}

// Failures that come before any connection to the server was made: nothing of the request left the
// machine. Told only of a write sent once on a connection of its own (post): a request that Qt may send
// again could be refused on a second connection after going out on the first. Every other failure
// without a reply may follow a request the server read: a connection closed under a write before the
// server read it ends exactly as one closed after (ContentReSendError, see OneShotBody).
bool failedBeforeConnecting(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError: // an address Qt cannot speak to: no connection is tried
        return true;
    default:
        return false;
    }
}

// A write's body that can be read once only. When a connection closes before any reply, Qt's network
// layer sends the same request again by itself, on a new connection, after rewinding the body: for a
// payment that means a second payment, which the server may well record. This body refuses to rewind,
// so the resend ends as a failure (ContentReSendError) and the outcome is left to the caller, who reads
// the server's record back (see write_once.h) instead of writing twice.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes)
        : _bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return _bytes.size() - _read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return _read >= _bytes.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(_bytes.size()) - _read);
        if (n <= 0)
            return _read >= _bytes.size() ? -1 : 0;
        std::memcpy(data, _bytes.constData() + _read, size_t(n));
        _read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _bytes;
    qint64 _read = 0;
};

QNetworkRequest makeRequest(const QUrl &url, const Headers &headers, bool multipart = false)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers) {
        if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        request.setRawHeader(name, value);
    }
    // One connection per request: nothing survives from one request to the next. Qt keeps a connection
    // open all the same when the server's reply does not say "close" (a server or a proxy that keeps
    // connections alive): reads may then go out on a kept one; writes never do (see post).
    request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

// Posts a write through a network access manager of its own, with the session manager's settings, gone
// with the write's reply. Its connection is opened for this write alone: a kept-alive connection of the
// session's manager may be closing under the next request as it goes out (the server closing an idle
// connection, or answering with keep-alive and closing at once), and Qt would then send the write again
// on a new connection, which the one-shot body refuses: the write would end without ever leaving the
// machine. A child of the session's manager, so that the session ends it with its other requests, and
// whoever looks for the replies still out under the session's manager finds this one there too.
template <typename Body>
QNetworkReply *postAlone(QNetworkAccessManager &session, const QNetworkRequest &request, Body *body)
{
    auto *own = new QNetworkAccessManager(&session);
    own->setProxy(session.proxy());
    own->setRedirectPolicy(session.redirectPolicy());
    own->setTransferTimeout(session.transferTimeout());
    own->setStrictTransportSecurityEnabled(session.isStrictTransportSecurityEnabled());
    own->addStrictTransportSecurityHosts(session.strictTransportSecurityHosts());
    // The session's cookies go with the write and what it sets is kept for the reads; the jar stays the
    // session's (a manager given a jar takes it as its child).
    QNetworkCookieJar *jar = session.cookieJar();
    own->setCookieJar(jar);
    jar->setParent(&session);
    QNetworkReply *reply = own->post(request, body);
    QObject::connect(reply, &QObject::destroyed, own, &QObject::deleteLater);
    return reply;
}

// Writes leave in the order they were made: each goes out once the one made before it has left (its
// request written, or failed, or given up). On the session's shared connections they left in that order,
// and a caller that sends two writes one after the other may rely on the server receiving them so; on
// connections of their own, each with its own network thread, nothing else would keep that order.
class WriteTurn
{
public:
    WriteTurn()
        : _mine(std::make_shared<SignalLatch>())
        , _before(std::exchange(last(), _mine).lock())
    {}
    ~WriteTurn() { _mine->release(); } // at the latest when the write has ended, or was given up
    WriteTurn(const WriteTurn &) = delete;
    WriteTurn &operator=(const WriteTurn &) = delete;

    bool isMine() const { return !_before || _before->isReleased(); }
    // The write before this one has left, or, as a guard only, a minute has passed.
    SignalLatch::Wait previousLeft() const { return _before->wait(std::chrono::minutes(1)); }
    // This write has left once its request is written (or it has ended).
    void leaving(QNetworkReply *reply) const { _mine->watch(reply, &QNetworkReply::requestSent); }

private:
    // The latest write's, for as long as that write or one waiting on it lives.
    static std::weak_ptr<SignalLatch> &last()
    {
        static std::weak_ptr<SignalLatch> latch;
        return latch;
    }

    std::shared_ptr<SignalLatch> _mine;
    std::shared_ptr<SignalLatch> _before; // kept alive while this write waits on it
};

// Waits for the reply, at most the time-out for the whole exchange (not only between two packets):
// then the wait is abandoned and the request aborted. sentOnce: a write that Qt cannot send again,
// made on a connection of its own, whose failure before any connection tells that nothing was sent.
QCoro::Task<HttpReply> finish(QNetworkReply *raw, std::chrono::milliseconds timeout, bool sentOnce = false)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        raw, [](QNetworkReply *r) { r->deleteLater(); });
    auto expired = std::make_shared<bool>(false);
    // The body is moved into one array as it arrives, sized once from the announced length: the network
    // layer's blocks are then given back as they come and used again, instead of all being held until
    // the end and copied once more into an array that grows as it goes (a large list reply touched
    // about twice its size of fresh memory).
    auto body = std::make_shared<QByteArray>();
    // A redirect followed means the first request reached a server: what fails after it tells nothing of
    // what was sent.
    auto redirected = std::make_shared<bool>(false);
    if (!reply->isFinished()) {
        QObject::connect(raw, &QNetworkReply::redirected, raw, [redirected] { *redirected = true; });
        QObject::connect(raw, &QIODevice::readyRead, raw, [raw, body] {
            if (body->isEmpty()) {
                // Only a hint: a body longer than announced still grows, a wild announcement is capped.
                const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
                body->reserve(qsizetype(std::clamp<qint64>(announced, 0, maxBodyReserve)));
            }
            const qsizetype had = body->size();
            const qint64 n = raw->bytesAvailable();
            body->resize(had + n);
            const qint64 got = raw->read(body->data() + had, n);
            body->resize(had + std::max<qint64>(got, 0));
        });
        // Owned by the reply, so that it goes with it; abort() resumes this coroutine from inside it.
        auto *deadline = new QTimer(raw);
        deadline->setObjectName(u"delaiReponse"_s); // found by the tests that end a wait at once
        deadline->setSingleShot(true);
        QObject::connect(deadline, &QTimer::timeout, raw, [raw, expired] {
            *expired = true;
            raw->abort();
        });
        deadline->start(Clock::scaled(timeout));
        co_await qCoro(reply.get(), &QNetworkReply::finished);
        deadline->stop();
    }

    HttpReply out;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (*expired) {
        out.timedOut = true;
        out.error = describe(QNetworkReply::TimeoutError, {});
    } else if (status.isValid() && !isTransportFailure(reply->error())) {
        out.reached = true;
        out.status = status.toInt();
        body->append(reply->readAll());
        out.body = std::move(*body);
        out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    } else {
        out.error = describe(reply->error(), reply->errorString());
        out.nothingSent = sentOnce && !*redirected && failedBeforeConnecting(reply->error());
    }
    co_return out;
}

HttpReply noNetwork()
{
    HttpReply out;
    out.error = u"Session fermée"_s;
    out.nothingSent = true;
    return out;
}
} // namespace

QUrl Endpoint::url(const QString &script, const QUrlQuery &query) const
{
    QUrl u(base + u'/' + script);
    if (!query.isEmpty())
        u.setQuery(query);
    return u;
}

namespace {
// Set by WatchScope while a screen starts its reads; the one thread of the application reads it.
std::shared_ptr<ReadWatch> currentWatch;
} // namespace

WatchScope::WatchScope(std::shared_ptr<ReadWatch> watch)
    : _previous(std::exchange(currentWatch, std::move(watch)))
{}

WatchScope::~WatchScope()
{
    currentWatch = std::move(_previous);
}

void noteUnusableReply(const std::shared_ptr<ReadWatch> &watch, const HttpReply &reply)
{
    if (!watch || watch->failed)
        return;
    QString error = reply.failureText();
    if (error.isEmpty())
        error = reply.message().value_or(reply.status == 200 ? u"Réponse illisible"_s
                                                             : u"HTTP %1"_s.arg(reply.status));
    *watch = ReadWatch{true, error};
}

Endpoint endpoint(AuthService &auth)
{
    const std::optional<int> hotel = auth.hotelId();
    return Endpoint{&auth.network(), auth.serverUrl() + u"/api"_s, auth.headers(), currentWatch,
                    hotel ? QString::number(*hotel) : QString()};
}

Endpoint publicEndpoint(AuthService &auth)
{
    return Endpoint{
        &auth.network(), auth.serverUrl() + u"/api"_s, {{"Content-Type", "application/json"}}, nullptr};
}

void addQueryItem(QUrlQuery &query, const QString &key, const QString &value)
{
    // QUrlQuery leaves "+" as it is (read as a blank by the server) and decodes "%41" in a value;
    // encoding the value first keeps it exactly as given.
    query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                       QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items)
{
    QUrlQuery q;
    for (const auto &[key, value] : items)
        addQueryItem(q, key, value);
    return q;
}

std::optional<QString> HttpReply::text() const
{
    const auto utf8 = utf8Body(body, contentType);
    return utf8 ? std::optional(QString::fromUtf8(*utf8)) : std::nullopt;
}

const std::optional<QJsonObject> &HttpReply::object() const
{
    if (!_object) {
        _object.emplace();
        // Qt's JSON reader refuses bytes that are not UTF-8 itself: a UTF-8 body goes to it unchecked.
        const auto utf8 =
            charsetOf(contentType) == Charset::Utf8 ? std::optional(body) : utf8Body(body, contentType);
        if (utf8) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(*utf8, &error);
            if (error.error == QJsonParseError::NoError && doc.isObject())
                *_object = doc.object();
        }
    }
    return *_object;
}

bool HttpReply::isHtml() const
{
    return body.trimmed().startsWith('<');
}

bool HttpReply::statusIsSuccess() const
{
    const auto &o = object();
    return o && o->value(u"status") == "success"_L1;
}

bool HttpReply::isSuccess() const
{
    return reached && status == 200 && statusIsSuccess();
}

std::optional<QString> HttpReply::message() const
{
    const auto &o = object();
    if (!o)
        return std::nullopt;
    const QJsonValue m = o->value(u"message");
    return m.isString() ? std::optional(m.toString()) : std::nullopt;
}

std::optional<QJsonObject> HttpReply::readable(SuccessTest test) const
{
    if (!reached)
        return std::nullopt;
    switch (test) {
    case SuccessTest::Standard:
        return isSuccess() ? object() : std::nullopt;
    case SuccessTest::AnyHttp200:
        return status == 200 ? object() : std::nullopt;
    case SuccessTest::StatusAlone:
        break;
    }
    return object();
}

bool HttpReply::succeeds(SuccessTest test) const
{
    const auto o = readable(test);
    return o && o->value(u"status") == "success"_L1;
}

QString HttpReply::failureText() const
{
    if (!reached)
        return error;
    return object() ? QString() : invalidReply;
}

QCoro::Task<HttpReply> get(Endpoint endpoint, QString script, QUrlQuery query,
                           std::chrono::milliseconds timeout)
{
    if (!endpoint.network)
        co_return noNetwork();
    const QNetworkRequest request = makeRequest(endpoint.url(script, query), endpoint.headers);
    co_return co_await finish(endpoint.network->get(request), timeout);
}

QCoro::Task<HttpReply> getAddress(QPointer<QNetworkAccessManager> network, QUrl address,
                                  std::chrono::milliseconds timeout)
{
    if (!network)
        co_return noNetwork();
    co_return co_await finish(network->get(makeRequest(address, {})), timeout);
}

QCoro::Task<HttpReply> post(Endpoint endpoint, QString script, QByteArray jsonBody,
                            std::chrono::milliseconds timeout)
{
    if (!endpoint.network)
        co_return noNetwork();
    const WriteTurn turn;
    if (!turn.isMine())
        co_await turn.previousLeft();
    if (!endpoint.network) // the session closed meanwhile
        co_return noNetwork();
    QNetworkRequest request = makeRequest(endpoint.url(script), endpoint.headers);
    // Sent straight from the one-shot body, unbuffered, so that Qt cannot rewind it to send it again.
    request.setHeader(QNetworkRequest::ContentLengthHeader, jsonBody.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *once = new OneShotBody(std::move(jsonBody));
    QNetworkReply *reply = postAlone(*endpoint.network, request, once);
    once->setParent(reply);
    turn.leaving(reply);
    co_return co_await finish(reply, timeout, true);
}

QCoro::Task<HttpReply> upload(Endpoint endpoint, QString script, QHttpMultiPart *multiPart,
                              std::chrono::milliseconds timeout)
{
    const WriteTurn turn;
    if (endpoint.network && !turn.isMine())
        co_await turn.previousLeft();
    if (!endpoint.network) {
        delete multiPart;
        co_return noNetwork();
    }
    const QNetworkRequest request = makeRequest(endpoint.url(script), endpoint.headers, true);
    // Qt may send a multipart body again after a broken connection (it rewinds): nothing is told of what
    // was sent, but the connection is its own all the same.
    QNetworkReply *reply = postAlone(*endpoint.network, request, multiPart);
    multiPart->setParent(reply);
    turn.leaving(reply);
    co_return co_await finish(reply, timeout);
}

std::optional<QJsonArray> listData(const HttpReply &reply)
{
    const auto o = reply.readable(SuccessTest::Standard);
    if (!o)
        return std::nullopt;
    const QJsonValue data = o->value(u"data");
    return data.isArray() ? std::optional(data.toArray()) : std::nullopt;
}

std::optional<QJsonObject> objectData(const HttpReply &reply)
{
    const auto o = reply.readable(SuccessTest::Standard);
    if (!o)
        return std::nullopt;
    const QJsonValue data = o->value(u"data");
    return data.isObject() ? std::optional(data.toObject()) : std::nullopt;
}

QCoro::Task<QJsonArray> readRows(Endpoint endpoint, QString script, QUrlQuery query,
                                 std::chrono::milliseconds timeout)
{
    const auto watch = endpoint.watch;
    const HttpReply reply = co_await get(std::move(endpoint), std::move(script), std::move(query), timeout);
    const auto rows = listData(reply);
    if (!rows)
        noteUnusableReply(watch, reply);
    co_return rows.value_or(QJsonArray());
}

QCoro::Task<bool> command(Endpoint endpoint, QString script, QByteArray jsonBody,
                          std::chrono::milliseconds timeout, SuccessTest test)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    co_return reply.succeeds(test);
}

QCoro::Task<std::optional<int>> create(Endpoint endpoint, QString script, QByteArray jsonBody,
                                       std::chrono::milliseconds timeout)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    if (!reply.isSuccess())
        co_return std::nullopt;
    co_return JsonFields::wholeOrNothing(*reply.object(), "id"_L1);
}

QCoro::Task<std::optional<double>> number(Endpoint endpoint, QString script, QByteArray jsonBody, QString key,
                                          std::chrono::milliseconds timeout)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    if (!reply.isSuccess())
        co_return std::nullopt;
    const QByteArray latin1 = key.toLatin1();
    co_return JsonFields::decimalOrNothing(*reply.object(), QLatin1StringView(latin1));
}

Resultat resultOf(const HttpReply &reply, SuccessTest test, const QString &failureMessage)
{
    const auto o = reply.readable(test == SuccessTest::StatusAlone ? test : SuccessTest::AnyHttp200);
    if (!o)
        return Resultat::echec(failureMessage);
    Resultat out;
    out.success = o->value(u"status") == "success"_L1;
    out.message = reply.message();
    if (const QJsonValue id = o->value(u"id"); !id.isUndefined())
        out.id = id;
    if (const QJsonValue data = o->value(u"data"); !data.isUndefined())
        out.data = data;
    return out;
}

QCoro::Task<Resultat> result(Endpoint endpoint, QString script, QByteArray jsonBody, SuccessTest test,
                             QString failureMessage, std::chrono::milliseconds timeout)
{
    const auto watch = endpoint.watch;
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    // A command that got no reply at all may still have been carried out: a caller that watches can
    // tell that from a refusal and check before sending it again.
    if (!reply.reached)
        noteUnusableReply(watch, reply);
    co_return resultOf(reply, test, failureMessage);
}

TexteEtId texteOf(const HttpReply &reply)
{
    const auto &o = reply.object();
    if (!reply.reached || !o)
        return {reply.failureText(), std::nullopt};
    if (reply.isSuccess())
        return {std::nullopt, JsonFields::wholeOrNothing(*o, "id"_L1)};
    const QJsonValue message = o->value(u"message");
    if (JsonFields::isAbsent(message))
        return {u"Erreur HTTP %1"_s.arg(reply.status), std::nullopt};
    if (!message.isString())
        return {invalidReply, std::nullopt};
    return {message.toString(), std::nullopt};
}

QCoro::Task<std::optional<QString>> textCommand(Endpoint endpoint, QString script, QByteArray jsonBody,
                                                std::chrono::milliseconds timeout)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    co_return texteOf(reply).erreur;
}

QCoro::Task<TexteEtId> textCommandWithId(Endpoint endpoint, QString script, QByteArray jsonBody,
                                         std::chrono::milliseconds timeout)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    co_return texteOf(reply);
}

ResultatPaiement paiementOf(const HttpReply &reply)
{
    const auto o = reply.readable(SuccessTest::AnyHttp200);
    return o ? ResultatPaiement::fromJson(*o) : ResultatPaiement::echec();
}

QCoro::Task<ResultatPaiement> payment(Endpoint endpoint, QString script, QByteArray jsonBody,
                                      std::chrono::milliseconds timeout)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    co_return paiementOf(reply);
}

ServerError::ServerError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QCoro::Task<HttpReply> postOrThrow(Endpoint endpoint, QString script, QByteArray jsonBody,
                                   std::chrono::milliseconds timeout)
{
    HttpReply reply = co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    if (!reply.reached)
        throw ServerError(reply.error);
    co_return reply;
}

QCoro::Task<bool> commandOrThrow(Endpoint endpoint, QString script, QByteArray jsonBody,
                                 std::chrono::milliseconds timeout)
{
    const HttpReply reply =
        co_await postOrThrow(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    if (reply.isSuccess())
        co_return true;
    const auto &o = reply.object();
    const QJsonValue message = o ? o->value(u"message") : QJsonValue(QJsonValue::Undefined);
    if (message.isString())
        throw ServerError(message.toString());
    if (!JsonFields::isAbsent(message))
        throw ServerError(u"Erreur réseau : le message du serveur n'est pas un texte"_s);
    throw ServerError(u"Erreur HTTP %1"_s.arg(reply.status));
}

} // namespace Api
