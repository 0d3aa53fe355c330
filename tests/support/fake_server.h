// A scripted stand-in for the hotel's server, listening on 127.0.0.1 on an ephemeral port.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <functional>

class QTcpServer;
class QTcpSocket;

// One scripted reply.
struct FakeReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    std::chrono::milliseconds delay{0}; // longer than the request's time-out to simulate a dead script
    bool dropped = false;               // the connection is closed, after the delay, with no reply at all
    bool unanswered = false;            // nothing is sent and the connection stays open (see timeOut())
    bool held = false;                  // sent when the test calls FakeServer::release()
    bool keptAlive = false;             // the connection stays open, until the next request comes on it
    QByteArray location{};              // the "Location" header of a redirect

    static FakeReply json(const QByteArray &body, int status = 200);
    static FakeReply json(const QJsonObject &body, int status = 200);
    // {"status":"success","data":data}
    static FakeReply success(const QJsonValue &data);
    static FakeReply error(const QString &message, int status = 200);
    static FakeReply html(int status = 404);
    // An empty reply that sends the client to location.
    static FakeReply redirect(const QByteArray &location, int status = 302);
    // No reply: the connection closes under the request (a script that died, a link that broke).
    static FakeReply drop(std::chrono::milliseconds after = {});
    // No reply ever: the script hangs. Under a SignedInSession the client's wait for it ends at once, as
    // when its time-out runs out, so that a "no reply in time" case runs the same on a loaded machine
    // (a reply merely delayed past a shortened time-out races the machine's load).
    static FakeReply timeOut();

    // The same reply, kept until the test calls FakeServer::release(): a reply that must come after
    // something the test does, whatever the machine's speed.
    FakeReply heldUntilReleased() const
    {
        FakeReply copy = *this;
        copy.held = true;
        return copy;
    }

    // The same reply, its head leaving the connection open; the server closes it, unread, when the
    // client's next request comes on it: a server closing an idle connection just as the client sends on it.
    FakeReply keptAliveThenClosed() const
    {
        FakeReply copy = *this;
        copy.keptAlive = true;
        return copy;
    }

    // The same reply, sent after delay.
    FakeReply delayedBy(std::chrono::milliseconds delay) const
    {
        FakeReply copy = *this;
        copy.delay = delay;
        return copy;
    }
};
// Declared once here, for the data tables of every test that compiles in a batch with others.
Q_DECLARE_METATYPE(FakeReply)

// One request as the server received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray target; // the request target exactly as sent: "/api/get_x.php?a=1"
    QString path;      // "/api/login.php"
    QString script;    // "login.php"
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers; // in the order received, names as sent
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    QJsonObject json() const;
};

class FakeServer : public QObject
{
    Q_OBJECT

public:
    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    // "http://127.0.0.1:<port>": the server_url a test session points at.
    QString url() const;

    // Every request to script (the file name under /api, e.g. "login.php") gets reply; replies queued
    // with enqueue() are served first, in order. An unscripted script answers an HTML 404 page.
    void on(const QString &script, const FakeReply &reply);
    void enqueue(const QString &script, const FakeReply &reply);
    // Every request to script gets what responder makes of it (after the queued replies, in place of a
    // fixed one): replies that depend on the query or the body, whatever order requests arrive in.
    void on(const QString &script, std::function<FakeReply(const RecordedRequest &)> responder);
    // Every request to a script that nothing above answers gets what responder makes of it, in place
    // of the HTML 404 page.
    void otherwise(std::function<FakeReply(const RecordedRequest &)> responder)
    {
        _otherwise = std::move(responder);
    }
    // What answers script now, queued replies aside (its responder, its fixed reply, or otherwise()):
    // a stand-in may wrap it, to record a write and then lose its reply.
    std::function<FakeReply(const RecordedRequest &)> responderOf(const QString &script) const;

    const QList<RecordedRequest> &requests() const { return _requests; }
    QList<RecordedRequest> requestsTo(const QString &script) const;
    int count(const QString &script) const { return int(requestsTo(script).size()); }
    void clearRequests() { _requests.clear(); }
    // The next connections accepted are closed at once, before any byte of their request is read.
    void closeBeforeReading(int connections = 1) { _toCloseUnread += connections; }

    // Sends the replies held for script (heldUntilReleased()), in the order their requests came; gives
    // how many were sent.
    int release(const QString &script);
    int heldCount(const QString &script) const { return int(_held.value(script).size()); }

Q_SIGNALS:
    void requestReceived(const RecordedRequest &request);
    // A request was given timeOut(): nothing will answer it.
    void leftUnanswered(const RecordedRequest &request);

private:
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const RecordedRequest &request);

    QTcpServer *_server;
    QHash<QString, FakeReply> _replies;
    QHash<QString, QList<FakeReply>> _queued;
    QHash<QString, std::function<FakeReply(const RecordedRequest &)>> _responders;
    std::function<FakeReply(const RecordedRequest &)> _otherwise;
    QList<RecordedRequest> _requests;
    QHash<QTcpSocket *, QByteArray> _buffers;
    QHash<QString, QList<std::function<void()>>> _held;
    int _toCloseUnread = 0;
    QSet<QTcpSocket *> _closedOnNextRequest;
};
