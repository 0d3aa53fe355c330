// Raw TCP to a network ticket printer (port 9100 on most models).
#pragma once

#include "services/ticket_transport.h"

#include <chrono>

class TcpTicketTransport : public TicketTransport
{
public:
    // Upper bounds (scaled in tests) on reaching the printer and on each wait for it to take more bytes.
    static constexpr std::chrono::milliseconds delaiConnexion{5000};
    static constexpr std::chrono::milliseconds delaiEcriture{10000};

    QCoro::Task<std::optional<QString>> envoyer(QByteArray ticket, TicketPrinterConfig config) override;
};
