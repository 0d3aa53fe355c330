// The installed printers through Qt Print Support.
#include "documents/qt_system_printers.h"

#include "pdf/pdf_printing.h"

#include <QPrinter>
#include <QPrinterInfo>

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
    const QPrinterInfo info = QPrinterInfo::printerInfo(imprimante.identifiant);
    if (info.isNull())
        return QStringLiteral("imprimante indisponible");
    QPrinter printer(info, QPrinter::HighResolution);
    // The whole roll width: the ticket page brings its own margins.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF());
    if (PdfPrinting::preparer(printer, pdf, QStringLiteral("Ticket")) == 0)
        return QStringLiteral("Document PDF illisible");
    return PdfPrinting::imprimer(printer, pdf);
}
