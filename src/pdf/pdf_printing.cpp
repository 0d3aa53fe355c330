// Printing a finished PDF document on the printer chosen in the print dialog.
#include "pdf/pdf_printing.h"

#include "pdf/pdf_reader.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PdfPrinting {

namespace {

// Pages are rendered as pictures for the printer: 300 dots per inch is print quality and keeps an A4
// page near 35 MB while it is drawn.
constexpr int renderDpi = 300;

} // namespace

int preparer(QPrinter &printer, const QByteArray &pdf, const QString &nomTravail)
{
    printer.setDocName(nomTravail);
    PdfReader lecture(pdf);
    if (!lecture.lisible())
        return 0;
    const QSizeF page = lecture.document.pagePointSize(0);
    const bool paysage = page.width() > page.height();
    const QSizeF portrait = paysage ? page.transposed() : page;
    // A fuzzy match names the paper the printer knows (595.28 × 841.89 points is its A4).
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                                      paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      printer.pageLayout().margins(), printer.pageLayout().units()));
    return lecture.document.pageCount();
}

std::optional<QString> imprimer(QPrinter &printer, const QByteArray &pdf)
{
    PdfReader lecture(pdf);
    if (!lecture.lisible())
        return u"Document PDF illisible"_s;
    const int count = lecture.document.pageCount();
    int first = 0;
    int last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage(), count) - 1;
        last = printer.toPage() > 0 ? std::min(printer.toPage(), count) - 1 : last;
    }
    if (first > last)
        return u"Aucune page à imprimer"_s;

    // A printer that cannot make copies itself gets each copy as pages of its own.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return u"L'impression n'a pas pu démarrer"_s;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, printer.width(), printer.height());
    const qreal dpi = std::min(printer.resolution(), renderDpi);
    bool firstPage = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = first; i <= last; ++i) {
            if (!firstPage && !printer.newPage()) {
                painter.end();
                return u"L'imprimante a refusé une page"_s;
            }
            firstPage = false;
            const QSizeF points = lecture.document.pagePointSize(i);
            const QImage image = lecture.document.render(i, (points * dpi / 72).toSize());
            const qreal scale = std::min(area.width() / points.width(), area.height() / points.height());
            const QSizeF size = points * scale;
            const QRectF target(area.x() + (area.width() - size.width()) / 2,
                                area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
            painter.drawImage(target, image);
        }
    }
    if (!painter.end())
        return u"L'impression a échoué"_s;
    return std::nullopt;
}

} // namespace PdfPrinting
