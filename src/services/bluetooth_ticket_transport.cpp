// Tickets to a paired Bluetooth printer: connect, write every byte, disconnect.
#include "services/bluetooth_ticket_transport.h"

#include "base/clock.h"
#include "services/qt_bluetooth_link.h"

#include <exception>

using namespace Qt::StringLiterals;

// An empty factory, which is the default argument, is replaced by one that builds a
// QtBluetoothLink, so _links is always callable when envoyer runs.
BluetoothTicketTransport::BluetoothTicketTransport(LinkFactory links)
    : _links(links ? std::move(links) : LinkFactory([] { return std::make_unique<QtBluetoothLink>(); }))
{}

QCoro::Task<std::optional<QString>> BluetoothTicketTransport::envoyer(QByteArray ticket,
                                                                      TicketPrinterConfig config)
{
    // With no address configured, the message is returned before any link is built or any
    // connection is tried.
    if (config.btAdresse.isEmpty())
        co_return u"Aucun appareil Bluetooth sélectionné"_s;
    const auto erreur = [](const QString &texte) { return u"Erreur Bluetooth : "_s + texte; };
    try {
        // Each print gets a new link, and it is destroyed when the coroutine returns. When the
        // connection fails, deconnecter is never called.
        const std::unique_ptr<BluetoothLink> link = _links();
        if (!co_await link->connecter(config.btAdresse, Clock::scaled(delaiConnexion)))
            co_return u"Impossible de connecter \"%1\""_s.arg(config.btNom);
        const std::optional<QString> echec = co_await link->ecrire(ticket, Clock::scaled(delaiEcriture));
        // The link is disconnected even when the write failed, and the write's reason is reported
        // only after that.
        co_await link->deconnecter();
        if (echec)
            co_return erreur(*echec);
        co_return std::nullopt;
    } catch (const std::exception &e) {
        co_return erreur(QString::fromUtf8(e.what()));
    }
}
