// A way of handing a finished ticket to the workstation's printer.
#pragma once

#include "models/ticket_printer_config.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class TicketTransport
{
public:
    virtual ~TicketTransport() = default;

    // Nothing once the printer has taken every byte of the ticket (ESC/POS commands, or a PDF document
    // for a system printer), else the French text that tells the user why not.
    virtual QCoro::Task<std::optional<QString>> envoyer(QByteArray ticket, TicketPrinterConfig config) = 0;
};
