// Printing a finished PDF document on a system printer: the pages rendered onto a QPrinter, chosen
// through the print dialog or named directly.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QPrinterInfo;

namespace PdfImpression {

// Names the print job and proposes the paper of the document's first page (A4, A5, a ticket width), so
// that the print dialog opens on it. Returns the document's page count (0 when it cannot be read).
int preparer(QPrinter &printer, const QByteArray &pdf, const QString &nomTravail);

// Renders the pages the printer asks for (all, or its page range) onto it, each scaled to fit the
// printable area and centred. Nothing on success, else the French reason.
std::optional<QString> imprimer(QPrinter &printer, const QByteArray &pdf);

// The printers installed in the system, in its order, by their display name (their identifier when
// they have none).
QStringList imprimantes();

// The installed printer of that name (exactly), or nothing.
std::optional<QPrinterInfo> imprimante(const QString &nom);

// Prints on the named printer without any dialog. Nothing on success; "Imprimante "<nom>" introuvable"
// when no printer has that name; else the reason the job failed.
std::optional<QString> imprimerSur(const QString &nom, const QByteArray &pdf, const QString &nomTravail);

} // namespace PdfImpression
