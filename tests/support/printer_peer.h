// A network ticket printer on 127.0.0.1 (ephemeral port) that keeps what it receives, or misbehaves
// on purpose: it can close the connection after a few bytes, or stop reading.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class PrinterPeer : public QObject
{
    Q_OBJECT

public:
    enum Behaviour
    {
        ReadAll,        // reads everything until the client closes
        CloseMidStream, // drops the connection once it has some bytes
        NeverRead,      // accepts and then reads nothing
    };

    explicit PrinterPeer(Behaviour behaviour = ReadAll);

    quint16 port() const { return _server.serverPort(); }
    // Every byte received over all connections, in order.
    QByteArray received() const { return _received; }
    int connections() const { return _connections; }
    // True once a connection was accepted and the client closed it.
    bool clientClosed() const { return _clientClosed; }

private:
    void accept();

    Behaviour _behaviour;
    QTcpServer _server;
    QByteArray _received;
    int _connections = 0;
    bool _clientClosed = false;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort();
