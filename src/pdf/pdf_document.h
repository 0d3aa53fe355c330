// A PDF document laid out from blocks: exact page formats, margins, a body that flows over pages with a
// header and a footer on every page, and the numbers "Page n / N" known when the footer is drawn.
//
//     using namespace Pdf;
//     Fonts::require({Face::NunitoRegular, Face::NunitoBold}); // throws FontError: no document
//     Document doc(PageFormat::a4(), QMarginsF(40, 36, 40, 36));
//     doc.setTitle(u"Facture 000042 - Jean Dupont"_s);
//     doc.setFooter([](const PageContext &p) -> Node {
//         return Text(u"Page %1 / %2"_s.arg(p.number).arg(p.count), {Face::NunitoRegular, 7, grey})
//             .align(Qt::AlignHCenter);
//     });
//     Table table({fixed(78), flex(), fixed(92)});
//     table.lines(TableLines::grid(0.5, dark)).header({cell(u"Type"_s, bold), ...}, greyLt);
//     doc.add(gap(8)).add(table).add(aligned(Box(totals).width(280), Qt::AlignRight));
//     return doc.toPdf();
#pragma once

#include "pdf/pdf_layout.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace Pdf {

// A page size in points, kept exact (Qt's own page sizes are whole points).
struct PageFormat
{
    QSizeF size;

    static PageFormat a4() { return {QSizeF(595.28, 841.89)}; }
    static PageFormat a5() { return {QSizeF(419.53, 595.28)}; }
    // A thermal ticket page: the paper's width in millimetres (58 or 80), a height in points.
    static PageFormat ticket(qreal widthMm, qreal heightPt)
    {
        return {QSizeF(widthMm / 25.4 * 72, heightPt)};
    }
    PageFormat landscape() const { return {size.transposed()}; }
};

// What a page's header or footer may show about its page.
struct PageContext
{
    int number = 1; // from 1
    int count = 1;  // 0 while the pages are being counted: a part's height must not depend on it
};

using PagePart = std::function<Node(const PageContext &)>;

class Document
{
public:
    Document(const PageFormat &format, const QMarginsF &margins);

    void setTitle(const QString &title) { _title = title; }
    void setAuthor(const QString &author) { _author = author; }
    // Drawn at the top (header) and the bottom (footer) of the margins' inside on every page.
    void setHeader(PagePart header) { _header = std::move(header); }
    void setFooter(PagePart footer) { _footer = std::move(footer); }

    // Appends a block to the body. Blocks flow down the pages in order; a block that does not fit in
    // what is left of a page breaks there if it can (tables between rows) or moves to the next page.
    // Gaps that would open a page are dropped.
    Document &add(Node block);

    // Lays the document out and writes it. Pages are laid out first, so that every footer knows the
    // page count.
    QByteArray toPdf() const;

    // The number of pages the body takes (lays the document out).
    int pageCount() const;

private:
    struct Placed
    {
        Node block;
        qreal y; // from the top of the body area
        qreal height;
    };
    struct Page
    {
        QList<Placed> blocks;
        qreal bodyTop = 0; // the header's height
    };

    QList<Page> paginate() const;
    qreal partHeight(const PagePart &part, const PageContext &page) const;
    QRectF contentRect() const;

    PageFormat _format;
    QMarginsF _margins;
    QString _title;
    QString _author;
    PagePart _header;
    PagePart _footer;
    QList<Node> _body;
};

} // namespace Pdf
