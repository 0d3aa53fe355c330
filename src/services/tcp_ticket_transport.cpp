// Raw TCP to a network ticket printer (port 9100 on most models).
#include "services/tcp_ticket_transport.h"

#include "base/clock.h"
#include "base/signal_latch.h"

#include <QTcpSocket>

namespace {

QString echec(const TicketPrinterConfig &config, const QString &raison)
{
    return QStringLiteral("Connexion WiFi impossible (%1:%2) : %3")
        .arg(config.adresseIp, QString::number(config.port), raison);
}

} // namespace

QCoro::Task<std::optional<QString>> TcpTicketTransport::envoyer(QByteArray ticket, TicketPrinterConfig config)
{
    if (config.adresseIp.isEmpty())
        co_return QStringLiteral("Adresse IP non configurée");
    if (config.port < 1 || config.port > 65535)
        co_return echec(config, QStringLiteral("port invalide"));

    QTcpSocket socket;
    SignalLatch latch;
    bool failed = false;
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &latch, [&failed] { failed = true; });
    latch.watch(&socket, &QAbstractSocket::errorOccurred);
    latch.watch(&socket, &QAbstractSocket::disconnected);

    latch.watch(&socket, &QAbstractSocket::connected);
    socket.connectToHost(config.adresseIp, quint16(config.port));
    const bool settled = co_await latch.wait(Clock::scaled(delaiConnexion));
    if (failed || socket.state() != QAbstractSocket::ConnectedState) {
        const QString raison =
            failed || settled ? socket.errorString() : QStringLiteral("délai de connexion dépassé");
        socket.abort();
        co_return echec(config, raison);
    }

    // Success only once the printer has taken every byte: a peer that goes away part-way through, or
    // stops reading, is a failure.
    latch.watch(&socket, &QIODevice::bytesWritten);
    socket.write(ticket);
    while (!failed && socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() > 0) {
        latch.rearm();
        if (!co_await latch.wait(Clock::scaled(delaiEcriture))) {
            socket.abort();
            co_return echec(config, QStringLiteral("délai d'envoi dépassé"));
        }
    }
    if (failed || socket.state() != QAbstractSocket::ConnectedState) {
        const QString raison = socket.errorString();
        socket.abort();
        co_return echec(config, raison);
    }
    socket.disconnectFromHost();
    co_return std::nullopt;
}
