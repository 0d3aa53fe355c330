// A PDF document laid out from blocks, written with QPdfWriter at 72 dots per inch (one unit, one point).
#include "pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace Pdf {

namespace {

constexpr qreal pageFitEpsilon = 0.01;

QByteArray pdfNumber(qreal value)
{
    return QByteArray::number(value, 'f', 6);
}

// Qt 6.4 writes every page box in whole points (A4 becomes 595 × 842) and has no author field. Both are
// set right in the written bytes, token for token of the same length so that the cross-reference table
// keeps its offsets: the box gets its exact size, and the creator field (which carries the author) is
// renamed /Author.
void finalise(QByteArray &bytes, const QSizeF &written, const QSizeF &exact, bool hasAuthor)
{
    const QByteArray roundBox =
        "/MediaBox [0 0 " + pdfNumber(written.width()) + ' ' + pdfNumber(written.height()) + ']';
    const QByteArray exactBox =
        "/MediaBox [0 0 " + pdfNumber(exact.width()) + ' ' + pdfNumber(exact.height()) + ']';
    if (roundBox.size() == exactBox.size())
        bytes.replace(roundBox, exactBox);
    if (hasAuthor) {
        const QByteArray creator = "\n/Creator (";
        const QByteArray author = "\n/Author  (";
        const qsizetype at = bytes.indexOf(creator);
        if (at >= 0)
            bytes.replace(at, creator.size(), author);
    }
}

QPageLayout pageLayoutFor(const QSizeF &size)
{
    // Qt names a page by its portrait shape and turns it with the orientation.
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

Document::Document(const PageFormat &format, const QMarginsF &margins)
    : _format(format)
    , _margins(margins)
{}

Document &Document::add(Node block)
{
    if (block)
        _body.append(std::move(block));
    return *this;
}

QRectF Document::contentRect() const
{
    return QRectF(QPointF(0, 0), _format.size).marginsRemoved(_margins);
}

qreal Document::partHeight(const PagePart &part, const PageContext &page) const
{
    if (!part)
        return 0;
    const Node block = part(page);
    return block ? block->measure(contentRect().width()).height() : 0;
}

QList<Document::Page> Document::paginate() const
{
    const QRectF content = contentRect();
    const qreal width = content.width();
    QList<Page> pages;
    qreal bodyHeight = 0;
    qreal y = 0;
    bool full = false;
    auto openPage = [&] {
        pages.append(Page());
        const PageContext page{int(pages.size()), 0};
        pages.last().bodyTop = partHeight(_header, page);
        bodyHeight = content.height() - pages.last().bodyTop - partHeight(_footer, page);
        y = 0;
        full = false;
    };
    openPage();

    QList<Node> queue = _body;
    std::reverse(queue.begin(), queue.end()); // taken from the back
    while (!queue.isEmpty()) {
        Node block = queue.takeLast();
        const bool pageEmpty = pages.last().blocks.isEmpty();
        switch (block->kind()) {
        case Block::Kind::PageBreak:
            if (!pageEmpty || full)
                openPage();
            continue;
        case Block::Kind::Gap:
            if (pageEmpty && pages.size() > 1)
                continue;
            break;
        case Block::Kind::FullPage:
            if (!pageEmpty || full)
                openPage();
            pages.last().blocks.append({block, 0, bodyHeight});
            full = true;
            continue;
        case Block::Kind::Plain:
            break;
        }
        if (full)
            openPage();
        const qreal height = block->measure(width).height();
        if (y + height <= bodyHeight + pageFitEpsilon) {
            pages.last().blocks.append({block, y, height});
            y += height;
            continue;
        }
        if (auto parts = block->split(width, bodyHeight - y)) {
            const qreal headHeight = parts->first->measure(width).height();
            pages.last().blocks.append({parts->first, y, headHeight});
            queue.append(parts->second);
            openPage();
            continue;
        }
        if (pages.last().blocks.isEmpty()) {
            // Taller than a whole page and unbreakable: it stands alone, cut at the page's foot.
            pages.last().blocks.append({block, y, height});
            openPage();
            continue;
        }
        queue.append(block);
        // The headings that would end this page go over with the block they stand before, unless
        // nothing else stands on it.
        QList<Node> placed;
        for (const Placed &p : std::as_const(pages.last().blocks))
            placed.append(p.block);
        const qsizetype cut = keptWithNext(placed);
        if (cut > 0) {
            for (qsizetype j = placed.size() - 1; j >= cut; --j)
                queue.append(placed[j]);
            pages.last().blocks.resize(cut);
        }
        openPage();
    }
    if (pages.size() > 1 && pages.last().blocks.isEmpty())
        pages.removeLast();
    return pages;
}

int Document::pageCount() const
{
    return int(paginate().size());
}

QByteArray Document::toPdf() const
{
    const QList<Page> pages = paginate();
    const QRectF content = contentRect();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSizeF written;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(pageLayoutFor(_format.size));
        writer.setTitle(_title);
        writer.setCreator(_author);
        written = writer.pageLayout().fullRectPoints().size();

        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt flips the page on its whole-point height; the exact page is that much shorter (or taller).
        painter.translate(0, written.height() - _format.size.height());
        PaintContext context{painter};
        const int count = int(pages.size());
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                writer.newPage();
            const PageContext page{i + 1, count};
            const qreal top = content.top() + pages[i].bodyTop;
            if (const Node header = _header ? _header(page) : Node())
                header->paint(context,
                              QRectF(content.left(), content.top(), content.width(), pages[i].bodyTop));
            if (const Node footer = _footer ? _footer(page) : Node()) {
                const qreal h = footer->measure(content.width()).height();
                footer->paint(context, QRectF(content.left(), content.bottom() - h, content.width(), h));
            }
            for (const Placed &placed : pages[i].blocks)
                placed.block->paint(context,
                                    QRectF(content.left(), top + placed.y, content.width(), placed.height));
        }
    }
    finalise(bytes, written, _format.size, !_author.isEmpty());
    return bytes;
}

} // namespace Pdf
