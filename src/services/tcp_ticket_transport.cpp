// Raw TCP to a network ticket printer (port 9100 on most models).
#include "services/tcp_ticket_transport.h"

#include "base/clock.h"
#include "base/signal_latch.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

// Wraps a failure reason with the configured address and port, so a bad port on 9100 reads
// "Connexion WiFi impossible (<adresse>:9100) : port invalide".
QString echec(const TicketPrinterConfig &config, const QString &raison)
{
    return u"Connexion WiFi impossible (%1:%2) : %3"_s.arg(config.adresseIp, QString::number(config.port),
                                                           raison);
}

} // namespace

QCoro::Task<std::optional<QString>> TcpTicketTransport::envoyer(QByteArray ticket, TicketPrinterConfig config)
{
    // An empty address gets its own message, without the address:port wrapper, since there is
    // nothing to name.
    if (config.adresseIp.isEmpty())
        co_return u"Adresse IP non configurée"_s;
    // Checked before the quint16 cast below, which would otherwise wrap an out-of-range port to
    // another one.
    if (config.port < 1 || config.port > 65535)
        co_return echec(config, u"port invalide"_s);

    QTcpSocket socket;
    SignalLatch latch;
    bool failed = false;
    // Connected before the latch watches the same signal, so the flag is already set when the wait
    // ends on an error.
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &latch, [&failed] { failed = true; });
    latch.watch(&socket, &QAbstractSocket::errorOccurred);
    latch.watch(&socket, &QAbstractSocket::disconnected);

    latch.watch(&socket, &QAbstractSocket::connected);
    socket.connectToHost(config.adresseIp, quint16(config.port));
    // A false result means the time-out expired with no connect, error or disconnect.
    const bool settled = co_await latch.wait(Clock::scaled(delaiConnexion));
    if (failed || socket.state() != QAbstractSocket::ConnectedState) {
        // The socket's own error text is used when a signal ended the wait; only a true time-out
        // gets the time-out text.
        const QString raison = failed || settled ? socket.errorString() : u"délai de connexion dépassé"_s;
        socket.abort();
        co_return echec(config, raison);
    }

    // Success only once the printer has taken every byte: a peer that goes away part-way through, or
    // stops reading, is a failure.
    latch.watch(&socket, &QIODevice::bytesWritten);
    socket.write(ticket);
    // Each pass waits up to delaiEcriture for the next bytesWritten; an error or disconnect also
    // ends the wait and then ends the loop.
    while (!failed && socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() > 0) {
        latch.rearm();
        if (!co_await latch.wait(Clock::scaled(delaiEcriture))) {
            socket.abort();
            co_return echec(config, u"délai d'envoi dépassé"_s);
        }
    }
    // The loop also stops when the peer drops or errors part-way through, which still counts as a
    // failure.
    if (failed || socket.state() != QAbstractSocket::ConnectedState) {
        const QString raison = socket.errorString();
        socket.abort();
        co_return echec(config, raison);
    }
    // At this point every byte has been handed over, so a graceful close is enough.
    socket.disconnectFromHost();
    co_return std::nullopt;
}
