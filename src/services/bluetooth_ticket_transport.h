// Tickets to a paired Bluetooth printer: connect, write every byte, disconnect.
#pragma once

#include "services/bluetooth_link.h"
#include "services/ticket_transport.h"

#include <functional>
#include <memory>

class BluetoothTicketTransport : public TicketTransport
{
public:
    using LinkFactory = std::function<std::unique_ptr<BluetoothLink>()>;

    static constexpr std::chrono::milliseconds delaiConnexion{10000};
    static constexpr std::chrono::milliseconds delaiEcriture{10000};

    // Each print opens a link of its own; by default one on Qt Bluetooth.
    explicit BluetoothTicketTransport(LinkFactory links = {});

    QCoro::Task<std::optional<QString>> envoyer(QByteArray ticket, TicketPrinterConfig config) override;

private:
    LinkFactory _links;
};
