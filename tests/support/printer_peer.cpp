// A network ticket printer on 127.0.0.1 that keeps what it receives, or misbehaves on purpose.
#include "support/printer_peer.h"

PrinterPeer::PrinterPeer(Behaviour behaviour)
    : _behaviour(behaviour)
{
    // Listening without a port lets the system pick a free one, which port() reports.
    _server.listen(QHostAddress::LocalHost);
    connect(&_server, &QTcpServer::newConnection, this, &PrinterPeer::accept);
}

void PrinterPeer::accept()
{
    // Several connections may be waiting when newConnection fires, so this drains them all.
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        ++_connections;
        socket->setParent(this);
        if (_behaviour == NeverRead) {
            // The socket buffers at most one byte and nothing ever reads it, so the client's
            // writes back up.
            socket->setReadBufferSize(1);
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            _received += socket->readAll();
            if (_behaviour == CloseMidStream && !_received.isEmpty())
                socket->abort();
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Keeps bytes that arrived with the close and were never signalled by readyRead.
            if (socket->isOpen())
                _received += socket->readAll();
            _clientClosed = true;
        });
    }
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    // Closing right away leaves a port that was just free, with no listener on it.
    server.close();
    return port;
}
