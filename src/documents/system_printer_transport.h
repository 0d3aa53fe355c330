// Tickets, as a PDF page, to a printer installed in the operating system, chosen by its exact name.
#pragma once

#include "services/system_printers.h"
#include "services/ticket_transport.h"

#include <memory>

class SystemPrinterTransport : public TicketTransport
{
public:
    // By default the printers of Qt Print Support.
    explicit SystemPrinterTransport(std::shared_ptr<const SystemPrinters> printers = {});

    QCoro::Task<std::optional<QString>> envoyer(QByteArray pdf, TicketPrinterConfig config) override;

    const SystemPrinters &printers() const { return *_printers; }

private:
    std::shared_ptr<const SystemPrinters> _printers;
};
