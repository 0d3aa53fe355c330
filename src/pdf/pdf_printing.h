// Printing a finished PDF document on the printer the user chose in the print dialog: the pages
// rendered onto a QPrinter.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QPrinter;

namespace PdfPrinting {

// Names the print job and proposes the paper of the document's first page (A4, A5, a ticket width), so
// that the print dialog opens on it. Returns the document's page count (0 when it cannot be read).
int preparer(QPrinter &printer, const QByteArray &pdf, const QString &nomTravail);

// Renders the pages the printer asks for (all, or its page range) onto it, each scaled to fit the
// printable area and centred. Nothing on success, else the French reason.
std::optional<QString> imprimer(QPrinter &printer, const QByteArray &pdf);

} // namespace PdfPrinting
