// The installed printers through Qt Print Support.
#include "documents/qt_system_printers.h"

#include "pdf/pdf_printing.h"

#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

// The description is the display name, falling back to the system name when empty. The system name
// is the identifier imprimer looks the printer up by.
QList<ImprimanteSysteme> QtSystemPrinters::imprimantes() const
{
    QList<ImprimanteSysteme> liste;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        const QString nom = info.description().isEmpty() ? info.printerName() : info.description();
        liste.append({nom, info.printerName()});
    }
    return liste;
}

std::optional<QString> QtSystemPrinters::imprimer(const ImprimanteSysteme &imprimante,
                                                  const QByteArray &pdf) const
{
    // The printer may be gone since it was listed; a null info gives a message instead of
    // printing.
    const QPrinterInfo info = QPrinterInfo::printerInfo(imprimante.identifiant);
    if (info.isNull())
        return u"imprimante indisponible"_s;
    QPrinter printer(info, QPrinter::HighResolution);
    // The whole roll width: the ticket page brings its own margins.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF());
    // preparer returning 0 is reported as an unreadable PDF, and nothing is sent.
    if (PdfPrinting::preparer(printer, pdf, u"Ticket"_s) == 0)
        return u"Document PDF illisible"_s;
    // Otherwise the result is whatever PdfPrinting::imprimer reports.
    return PdfPrinting::imprimer(printer, pdf);
}
