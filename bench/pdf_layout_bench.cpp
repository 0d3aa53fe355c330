// A 300-line table document through the layout layer, beside the same strings painted on a bare QPdfWriter.
#include "pdf/pdf_document.h"
#include "pdf_timing.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace {

// Number of table rows. 300 rows at 30 per page make 10 pages in the bare version.
constexpr int lineCount = 300;
const QColor dark(0x1A2332);

// Gives the five cell strings of row i, with U+202F as the thousands separator. For i = 41 they
// are "Chambre 101 - séjour du client n° 41", quantity 3, and "45 000 FCFA" (15 × 3).
QStringList lineCells(int i)
{
    return {u"Nuitée"_s, u"Chambre %1 - séjour du client n° %2"_s.arg(100 + i % 40).arg(i),
            QString::number(1 + i % 3), u"15\u202F000 FCFA"_s, u"%1\u202F000 FCFA"_s.arg(15 * (1 + i % 3))};
}

QByteArray withLayout()
{
    using namespace Pdf;
    // A4 with 40-point side margins and 36-point top and bottom margins. The footer callback
    // receives each page's number and the total page count, so the page count is known when
    // footers are made.
    Document document(PageFormat::a4(), QMarginsF(40, 36, 40, 36));
    document.setTitle(u"Banc d'essai"_s);
    document.setFooter([](const PageContext &page) -> Node {
        return Text(u"Page %1 / %2"_s.arg(page.number).arg(page.count), {Face::NunitoItalic, 9, dark})
            .align(Qt::AlignHCenter);
    });
    const Style body{Face::NunitoRegular, 9, dark};
    const QMarginsF padding(8, 6, 8, 6);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                        Qt::AlignRight};
    // Four fixed columns and one flex column that takes the width they leave.
    Table table({fixed(78), flex(), fixed(32), fixed(88), fixed(92)});
    table.lines(TableLines::grid(0.5, dark));
    for (int i = 0; i < lineCount; ++i) {
        const QStringList texts = lineCells(i);
        QList<Node> cells;
        for (int c = 0; c < texts.size(); ++c)
            cells.append(cell(texts[c], body, alignments[c], padding));
        table.row(cells);
    }
    document.add(table);
    return document.toPdf();
}

// The same strings at fixed places, with the same grid lines and page numbers, and no layout at all.
QByteArray bare()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QFont font = Pdf::Fonts::font(Pdf::Face::NunitoRegular, 9);
    QPainter painter(&writer);
    painter.setFont(font);
    // These are the left edges of the five columns. The row rule runs from 40 to 555, that is 595
    // minus the 40-point right margin.
    const qreal xs[] = {40, 118, 441, 473, 561, 653};
    const qreal rowHeight = 24.3;
    // 842 − 72 − 20 leaves 750 points, and int(750 / 24.3) gives 30 rows per page.
    const int perPage = int((842 - 72 - 20) / rowHeight);
    qreal y = 36;
    int page = 1;
    for (int i = 0; i < lineCount; ++i) {
        if (i > 0 && i % perPage == 0) {
            // The page label is painted on the finished page just before the writer moves to the
            // next one.
            painter.drawText(QPointF(280, 820), u"Page %1"_s.arg(page++));
            writer.newPage();
            y = 36;
        }
        const QStringList texts = lineCells(i);
        painter.setPen(QPen(dark, 0.5));
        painter.drawLine(QPointF(40, y), QPointF(555, y));
        for (int c = 0; c < texts.size(); ++c) {
            painter.drawLine(QPointF(xs[c], y), QPointF(xs[c], y + rowHeight));
            // Text is placed at a fixed baseline 16 points below the row's top, 8 points inside
            // the column, with no measuring.
            painter.drawText(QPointF(xs[c] + 8, y + 16), texts[c]);
        }
        y += rowHeight;
    }
    painter.end();
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Pdf::Fonts::require({Pdf::Face::NunitoRegular, Pdf::Face::NunitoItalic});
    const QByteArray what = QByteArray::number(lineCount) + "-line table";
    // Each path is timed as the best of 7 runs.
    compareWithBarePainting(what.constData(), 7, "layout layer", withLayout, bare);
    return 0;
}
