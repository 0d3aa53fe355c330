// A scripted stand-in for the hotel's server, listening on 127.0.0.1 on an ephemeral port.
#include "support/fake_server.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

// The body is sent exactly as given, with no JSON checking; the other makers below all build on
// this one or on the same four fields.
FakeReply FakeReply::json(const QByteArray &body, int status)
{
    return FakeReply{status, body, "application/json", {}};
}

FakeReply FakeReply::json(const QJsonObject &body, int status)
{
    return json(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

// Wraps any value as {"status":"success","data":value}, the envelope the services read.
FakeReply FakeReply::success(const QJsonValue &data)
{
    QJsonObject o{{u"status"_s, u"success"_s}};
    o.insert(u"data"_s, data);
    return json(o);
}

FakeReply FakeReply::error(const QString &message, int status)
{
    return json(QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}}, status);
}

// The title always says "Not Found" whatever the status: html(500) gives a page titled "500 Not
// Found".
FakeReply FakeReply::html(int status)
{
    return FakeReply{status,
                     "<!DOCTYPE html>\n<html><head><title>" + QByteArray::number(status) +
                         " Not Found</title></head><body><h1>Not Found</h1></body></html>\n",
                     "text/html; charset=iso-8859-1",
                     {}};
}

// No body; respond adds a Location header only when location is non-empty.
FakeReply FakeReply::redirect(const QByteArray &location, int status)
{
    FakeReply reply{status, {}, "text/html", {}};
    reply.location = location;
    return reply;
}

// After the delay, send writes nothing and closes the connection, so the client sees the
// connection end without any reply.
FakeReply FakeReply::drop(std::chrono::milliseconds after)
{
    FakeReply reply;
    reply.dropped = true;
    reply.delay = after;
    return reply;
}

// respond emits leftUnanswered and never writes or closes, so the client waits until its own
// timeout.
FakeReply FakeReply::timeOut()
{
    FakeReply reply;
    reply.unanswered = true;
    return reply;
}

// Header names are matched without regard to case; the first match wins, and an empty array means
// absent.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// A body that is not a JSON object yields an empty object.
QJsonObject RecordedRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

FakeServer::FakeServer(QObject *parent)
    : QObject(parent)
    , _server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port; url() reads back the one chosen.
    _server->listen(QHostAddress::LocalHost, 0);
    connect(_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = _server->nextPendingConnection()) {
            // Each pending count closes one incoming connection before any byte is read, to mimic
            // a refused request.
            if (_toCloseUnread > 0) {
                --_toCloseUnread;
                socket->close();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            // Forgetting the socket here keeps a later socket at the same address from inheriting
            // its buffer or its keep-alive mark.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                _buffers.remove(socket);
                _closedOnNextRequest.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

FakeServer::~FakeServer() = default;

QString FakeServer::url() const
{
    return u"http://127.0.0.1:%1"_s.arg(_server->serverPort());
}

// Setting a fixed reply drops any responder for the script, so the latest call decides.
void FakeServer::on(const QString &script, const FakeReply &reply)
{
    _responders.remove(script);
    _replies.insert(script, reply);
}

// Likewise a responder replaces a fixed reply for the same script.
void FakeServer::on(const QString &script, std::function<FakeReply(const RecordedRequest &)> responder)
{
    _replies.remove(script);
    _responders.insert(script, std::move(responder));
}

// Queued replies are used first, one per request, before the responder or the fixed reply; once
// the queue empties, those answer again.
void FakeServer::enqueue(const QString &script, const FakeReply &reply)
{
    _queued[script].append(reply);
}

// Follows respond's order except the queue: responder, fixed reply, fallback, else the 404 page.
std::function<FakeReply(const RecordedRequest &)> FakeServer::responderOf(const QString &script) const
{
    if (auto responder = _responders.constFind(script); responder != _responders.constEnd())
        return *responder;
    if (auto it = _replies.constFind(script); it != _replies.constEnd())
        return [reply = *it](const RecordedRequest &) { return reply; };
    if (_otherwise)
        return _otherwise;
    return [](const RecordedRequest &) { return FakeReply::html(404); };
}

// Requests come back in arrival order.
QList<RecordedRequest> FakeServer::requestsTo(const QString &script) const
{
    QList<RecordedRequest> out;
    for (const auto &r : _requests)
        if (r.script == script)
            out.append(r);
    return out;
}

void FakeServer::onReadyRead(QTcpSocket *socket)
{
    // A socket kept alive after its reply is aborted on its next request.
    if (_closedOnNextRequest.remove(socket)) {
        socket->abort();
        return;
    }
    // Bytes accumulate across readyRead calls until both the headers and the whole body have
    // arrived.
    QByteArray &buffer = _buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    // A request line such as "GET /api/rooms.php?id=3 HTTP/1.1" gives method "GET" and target
    // "/api/rooms.php?id=3".
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    request.target = target;
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or one in first place, are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // With headerEnd at 100 and Content-Length 20, the request is complete once the buffer holds
    // 124 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return; // body still arriving
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);

    const qsizetype q = target.indexOf('?');
    request.path = QString::fromUtf8(q < 0 ? target : target.left(q));
    if (q >= 0)
        request.query = QUrlQuery(QString::fromUtf8(target.mid(q + 1)));
    // The script is the last path segment: "/api/rooms.php" gives "rooms.php".
    request.script = request.path.section(u'/', -1);
    _requests.append(request);
    Q_EMIT requestReceived(request);
    respond(socket, request);
}

void FakeServer::respond(QTcpSocket *socket, const RecordedRequest &request)
{
    // Without a queued reply, responder, fixed reply or fallback, the request gets the 404 page.
    FakeReply reply = FakeReply::html(404);
    if (auto queued = _queued.find(request.script); queued != _queued.end() && !queued->isEmpty())
        reply = queued->takeFirst();
    else if (auto responder = _responders.constFind(request.script); responder != _responders.constEnd())
        reply = (*responder)(request);
    else if (auto it = _replies.constFind(request.script); it != _replies.constEnd())
        reply = *it;
    else if (_otherwise)
        reply = _otherwise(request);

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    // Only a kept-alive reply leaves out "Connection: close".
    head += reply.keptAlive ? "\r\n" : "Connection: close\r\n\r\n";

    // An unanswered reply goes out neither now nor later.
    if (reply.unanswered) {
        Q_EMIT leftUnanswered(request);
        return;
    }
    // send may run after a timer or a release, when the socket may already be gone.
    QPointer<QTcpSocket> guard(socket);
    // The body goes out as it is held, shared with the script: a large reply is not copied behind its
    // head for each request (the socket queues a large block without copying it either).
    auto send = [this, guard, head, body = reply.body, dropped = reply.dropped, keptAlive = reply.keptAlive] {
        if (!guard)
            return;
        if (!dropped) {
            guard->write(head);
            guard->write(body);
        }
        // A kept-alive socket stays open but is marked so its next request aborts it; every other
        // socket is closed after the reply.
        if (keptAlive && !dropped)
            _closedOnNextRequest.insert(guard);
        else
            guard->disconnectFromHost();
    };
    // Held replies wait for release(script); a positive delay defers the send by that much.
    if (reply.held)
        _held[request.script].append(send);
    else if (reply.delay.count() > 0)
        QTimer::singleShot(reply.delay, this, send);
    else
        send();
}

// Sends the held replies in the order they were held and returns their count; take empties the
// list, so a second call returns 0.
int FakeServer::release(const QString &script)
{
    const QList<std::function<void()>> replies = _held.take(script);
    for (const auto &send : replies)
        send();
    return int(replies.size());
}
