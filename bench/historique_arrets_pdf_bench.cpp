// The closing history document over 1,000 closings, beside the same strings painted on a bare QPdfWriter.
#include "documents/historique_arrets_pdf.h"
#include "pdf/pdf_fonts.h"
#include "pdf_timing.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace {

// One closing per day, so the list runs for about 2.7 years from the first date.
constexpr int closingCount = 1000;

// Builds the closings one day apart from 2024-01-01 21:30. The first cash figure climbs by 250 and
// wraps every 40 entries. For i = 41 it is 150250. The later cash argument is that figure minus
// 500 × (41 % 3), which gives 149250, with −1000 passed further on. Every fifth closing (i % 5 ==
// 0) has no agent name.
QList<ArretHistorique> closings()
{
    QList<ArretHistorique> list;
    list.reserve(closingCount);
    const QDateTime first(QDate(2024, 1, 1), QTime(21, 30));
    for (int i = 0; i < closingCount; ++i) {
        const QDateTime at = first.addDays(i);
        const double cash = 150000 + 250 * (i % 40);
        list.append(ArretHistorique(at.addDays(-1), at, cash, 42000, 87500, 230000, cash - 500 * (i % 3),
                                    42000, 87500, -500.0 * (i % 3), 0, 0, 12 + i % 30,
                                    i % 5 ? std::optional(u"Agent %1"_s.arg(i % 7)) : std::nullopt, at));
    }
    return list;
}

// The same strings at fixed places on landscape pages, with the same grid lines, and no layout at all.
QByteArray bare(const QList<ArretHistorique> &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF());
    const QFont regular = Pdf::Fonts::font(Pdf::Face::RobotoRegular, 7);
    const QFont bold = Pdf::Fonts::font(Pdf::Face::RobotoBold, 13);
    QPainter painter(&writer);
    // These are the widths of the 14 columns. Starting at x = 24 they sum to 794, so the last
    // column ends at 818, where the row line stops.
    const qreal widths[] = {56, 84, 22, 56, 56, 56, 56, 56, 56, 56, 56, 56, 62, 66};
    const qreal rowHeight = 24;
    qreal y = 24;
    painter.setFont(bold);
    painter.drawText(QPointF(24, y + 13), u"Historique des arrêts de caisse — Restaurant"_s);
    y += 50;
    painter.setFont(regular);
    painter.setPen(QPen(Qt::gray, 0.5));
    for (const ArretHistorique &a : list) {
        // A landscape A4 page at 72 dpi is 595 points high, and the bottom margin of 24 is kept
        // clear. The first page starts at y = 74 after the title and fits 20 rows. Each later page
        // starts at y = 24 and fits 22.
        if (y + rowHeight > 595 - 24) {
            writer.newPage();
            y = 24;
        }
        // The cell strings come from the same ligne function the document uses. This keeps the
        // comparison about layout and not about formatting. The row must have no more cells than
        // there are widths.
        const QStringList texts = HistoriqueArretsPdf::ligne(a);
        qreal x = 24;
        painter.drawLine(QPointF(24, y), QPointF(818, y));
        for (int c = 0; c < texts.size(); ++c) {
            painter.drawLine(QPointF(x, y), QPointF(x, y + rowHeight));
            painter.drawText(QRectF(x + 3, y + 3, widths[c] - 6, rowHeight - 6),
                             c < 2 || c == 13 ? Qt::AlignLeft : Qt::AlignRight, texts[c]);
            x += widths[c];
        }
        y += rowHeight;
    }
    painter.end();
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    // Forcing the offscreen platform lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The fonts are loaded before either path is timed.
    Pdf::Fonts::require({Pdf::Face::RobotoRegular, Pdf::Face::RobotoBold});
    const QList<ArretHistorique> list = closings();
    // A fixed "now" makes every run produce the same document.
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 45));
    const auto withLayout = [&] {
        return HistoriqueArretsPdf::generer(u"restaurant"_s, list, std::nullopt, std::nullopt, now);
    };
    const auto painted = [&] { return bare(list); };
    const QByteArray what = "closing history, " + QByteArray::number(closingCount) + " closings";
    compareWithBarePainting(what.constData(), 5, "document", withLayout, painted);
    return 0;
}
