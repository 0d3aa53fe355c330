// The installed printers through Qt Print Support.
#include "services/qt_system_printers.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {
// Ticket printers print at 203 dpi; above 300 a page picture only grows, it gets no sharper on paper.
constexpr int highestRenderDpi = 300;
} // namespace

QList<ImprimanteSysteme> QtSystemPrinters::imprimantes() const
{
    QList<ImprimanteSysteme> liste;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        // The description is the name shown; printerName is kept as the identifier that
        // printerInfo looks the printer up by below.
        const QString nom = info.description().isEmpty() ? info.printerName() : info.description();
        liste.append({nom, info.printerName()});
    }
    return liste;
}

std::optional<QString> QtSystemPrinters::imprimer(const ImprimanteSysteme &imprimante,
                                                  const QByteArray &pdf) const
{
    // QBuffer needs a modifiable QByteArray to point to, hence the copy of the const argument.
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // A PDF that fails to load, or has no page, is refused before any printer is opened.
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return QStringLiteral("ticket illisible");

    const QPrinterInfo info = QPrinterInfo::printerInfo(imprimante.identifiant);
    if (info.isNull())
        return QStringLiteral("imprimante indisponible");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Ticket"));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF());
    // The paper is the PDF's first page in points, exact match, full page with no margins, so the
    // ticket keeps its own size.
    printer.setPageSize(
        QPageSize(document.pagePointSize(0), QPageSize::Point, QString(), QPageSize::ExactMatch));

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("impossible de démarrer l'impression");
    // Rendering is capped at 300 dpi: a page 226.8 pt wide rendered at 203 dpi is 226.8 × 203 / 72
    // ≈ 639 px wide, and a 600 dpi printer still gets 300 dpi images.
    const int dpi = std::min(printer.resolution(), highestRenderDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        // Every page after the first starts with newPage.
        if (page > 0 && !printer.newPage())
            return QStringLiteral("impossible de passer à la page suivante");
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels = (points * dpi / 72.0).toSize();
        const QImage image = document.render(page, pixels);
        if (image.isNull())
            return QStringLiteral("ticket illisible");
        // The image is stretched over the whole paper in device pixels, so the painter scales the
        // capped render up to the printer's own resolution.
        painter.drawImage(printer.paperRect(QPrinter::DevicePixel), image);
    }
    // Any failure of end is reported as an unfinished print.
    if (!painter.end())
        return QStringLiteral("l'impression n'a pas abouti");
    return std::nullopt;
}
