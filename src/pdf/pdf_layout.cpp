// Building blocks of the PDF documents: text, boxes, rows, columns, tables, rules and images.
#include "pdf/pdf_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Pdf {

namespace {

// Lengths closer than this are the same length: sums of reals must not push a row onto the next page.
constexpr qreal epsilon = 0.01;

// Text is measured at 72 dots per inch, the resolution the document is painted at, so that one device
// unit is one point and a face's size in points is its size on the page.
QPaintDevice *measureDevice()
{
    // A 1×1 image serves only as the paint device QTextLayout measures against; its pixels are
    // never drawn. The dots-per-metre setting is what gives it 72 dots per inch.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

bool isBounded(qreal length)
{
    // False for infinite lengths, so measure(unbounded) asks for a block's natural size with no
    // width limit.
    return std::isfinite(length);
}

void paintChild(const Node &child, PaintContext &context, const QRectF &rect, const QColor &fill)
{
    // Without a fill, the child inherits the parent's background unchanged.
    if (!fill.isValid()) {
        child->paint(context, rect);
        return;
    }
    // The fill is flattened over the parent's background first, so translucent colours inside the
    // child blend over what lies beneath them.
    PaintContext inner{context.painter, blend(fill, context.background)};
    child->paint(inner, rect);
}

} // namespace

qsizetype keptWithNext(const QList<Node> &blocks)
{
    // Starts at size(), meaning nothing moves. Walking back from the end, a keep-with-next block
    // moves the cut to itself, a gap is passed over, and any other block stops the walk.
    qsizetype cut = blocks.size();
    // For example, [paragraph, heading, gap] gives 1, [paragraph, gap] gives 2 (nothing to move),
    // and [heading] gives 0, which callers read as "nothing else stands here".
    for (qsizetype j = blocks.size() - 1; j >= 0; --j) {
        if (blocks[j]->keepsWithNext())
            cut = j;
        else if (blocks[j]->kind() != Block::Kind::Gap)
            break;
    }
    return cut;
}

namespace {

// Where a block of the given size stands in rect, by alignment.
QRectF placed(const QRectF &rect, const QSizeF &size, Qt::Alignment alignment)
{
    // Right is checked before centre, so a value with both flags aligns right. Example: rect x 0,
    // width 100, size width 40, centred gives x 30. A size wider than rect gives an offset to the
    // left of it.
    qreal x = rect.x();
    if (alignment & Qt::AlignRight)
        x = rect.right() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = rect.x() + (rect.width() - size.width()) / 2;
    qreal y = rect.y();
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - size.height();
    else if (alignment & Qt::AlignVCenter)
        y = rect.y() + (rect.height() - size.height()) / 2;
    return {QPointF(x, y), size};
}

} // namespace

QColor blend(const QColor &over, const QColor &under)
{
    const qreal a = over.alphaF();
    // An opaque colour is returned unchanged.
    if (a >= 1.0)
        return over;
    // The result is always opaque: the colour is flattened over the background, with white
    // standing in when there is none. Example: black at alpha 0.5 over white gives a 50 % grey.
    const QColor base = under.isValid() ? under.toRgb() : QColor(Qt::white);
    const QColor top = over.toRgb();
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)),
                            float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)));
}

std::optional<std::pair<Node, Node>> Block::split(qreal, qreal) const
{
    // Default for blocks that cannot break; a wrapper that does not override this keeps even a
    // table whole.
    return std::nullopt;
}

// ---- Text -----------------------------------------------------------------------------------------

class TextBlock final : public Block
{
public:
    explicit TextBlock(const QList<Span> &spans)
    {
        for (const Span &span : spans) {
            // Empty spans add no zero-length format range. A Text made only of empty spans has
            // empty _text, which measure and paint treat as nothing.
            if (span.text.isEmpty())
                continue;
            QString text = Fonts::withDrawableSpaces(span.style.face, span.text);
            // QTextLayout lays out one paragraph, so newlines become line separators that break
            // lines inside it.
            text.replace(u'\n', QChar::LineSeparator);
            QFont font = Fonts::font(span.style.face, span.style.size);
            if (span.style.letterSpacing != 0)
                font.setLetterSpacing(QFont::AbsoluteSpacing, span.style.letterSpacing);
            QTextLayout::FormatRange range;
            // Ranges are offsets into the joined text. For example, spans "Total " and "12" get
            // ranges 0–6 and 6–8, and each range's index also indexes _colours.
            range.start = int(_text.size());
            range.length = int(text.size());
            range.format.setFont(font);
            _formats.append(range);
            _colours.append(span.style.colour);
            _text += text;
        }
    }

    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;

    QSizeF measure(qreal maxWidth) const override
    {
        if (_text.isEmpty())
            return {};
        return laidAt(maxWidth).size;
    }

    void paint(PaintContext &context, const QRectF &rect) const override
    {
        if (_text.isEmpty())
            return;
        // Painting at the width it was measured at reuses the same cached layout, so painted lines
        // match the measured height.
        const Laid &laid = laidAt(rect.width());
        qreal dy = 0;
        if (alignment & Qt::AlignBottom)
            dy = rect.height() - laid.size.height();
        else if (alignment & Qt::AlignVCenter)
            dy = (rect.height() - laid.size.height()) / 2;
        QPainter &painter = context.painter;
        for (int i = 0; i < laid.layout->lineCount(); ++i) {
            const QTextLine line = laid.layout->lineAt(i);
            qreal dx = 0;
            if (alignment & Qt::AlignRight)
                dx = rect.width() - line.naturalTextWidth();
            else if (alignment & Qt::AlignHCenter)
                dx = (rect.width() - line.naturalTextWidth()) / 2;
            const QPointF origin(rect.x() + dx, rect.y() + dy);
            // Each span is drawn in its own colour from the glyphs shaped while measuring: nothing is
            // shaped twice, and translucent colours become the solid colour over the current fill.
            for (int s = 0; s < _formats.size(); ++s) {
                // The part of span s that lies on this line; a span with no text on the line is
                // skipped.
                const int from = std::max(_formats[s].start, line.textStart());
                const int to =
                    std::min(_formats[s].start + _formats[s].length, line.textStart() + line.textLength());
                if (from >= to)
                    continue;
                painter.setPen(blend(_colours[s], context.background));
                const QList<QGlyphRun> runs =
                    _formats.size() == 1 ? line.glyphRuns() : line.glyphRuns(from, to - from);
                for (const QGlyphRun &run : runs)
                    painter.drawGlyphRun(origin, run);
            }
        }
    }

private:
    struct Laid
    {
        // The layout, its size, and the width it was laid out at (-1 before the first layout).
        std::unique_ptr<QTextLayout> layout;
        QSizeF size;
        qreal width = -1;
    };

    const Laid &laidAt(qreal width) const
    {
        // The natural, unwrapped layout is built once and answers every width it fits within
        // epsilon, every unbounded width, and every request for a block that does not wrap.
        if (!_natural.layout)
            layOut(_natural, unbounded);
        if (!wrap || !isBounded(width) || _natural.size.width() <= width + epsilon)
            return _natural;
        // One folded layout is cached, for the last width asked for, and rebuilt when the width
        // moves by more than 0.001. Example: natural width 120 at width 100 lays out and caches a
        // layout folded at 100.
        if (!_folded.layout || std::abs(_folded.width - width) > epsilon / 10)
            layOut(_folded, width);
        return _folded;
    }

    void layOut(Laid &laid, qreal width) const
    {
        const bool folding = wrap && isBounded(width);
        // Callers reach this only with non-empty text, so _formats has a first range whose font
        // serves as the layout's default.
        laid.layout = std::make_unique<QTextLayout>(_text, _formats.first().format.font(), measureDevice());
        laid.layout->setFormats(_formats);
        laid.layout->setCacheEnabled(true);
        QTextOption option;
        // Breaks at word boundaries, but a word wider than the line is cut anywhere rather than
        // overflowing.
        option.setWrapMode(folding ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        // Design metrics keep the fractional advances of the unhinted font, so measured widths
        // match what the PDF draws.
        option.setUseDesignMetrics(true);
        laid.layout->setTextOption(option);
        laid.layout->beginLayout();
        qreal y = 0;
        qreal widest = 0;
        for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
            if (folding)
                line.setLineWidth(width);
            else
                line.setLineWidth(1e7);
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        laid.layout->endLayout();
        // The width is the widest line, not the width asked for, so a short text measures narrower
        // than its column.
        laid.size = QSizeF(widest, y);
        laid.width = width;
    }

    QString _text;
    QList<QTextLayout::FormatRange> _formats;
    QList<QColor> _colours;
    mutable Laid _natural;
    mutable Laid _folded;
};

Text::Text(const QString &text, const Style &style)
    : _block(std::make_shared<TextBlock>(QList<Span>{Span{text, style}}))
{}

Text::Text(const QList<Span> &spans)
    : _block(std::make_shared<TextBlock>(spans))
{}

Text &Text::align(Qt::Alignment alignment)
{
    // Setters change the shared block: nodes already taken from this Text through operator Node
    // see the change too.
    _block->alignment = alignment;
    return *this;
}

Text &Text::noWrap()
{
    _block->wrap = false;
    return *this;
}

Text::operator Node() const
{
    // Returns the shared block itself, so several nodes made from one Text are the same block.
    return _block;
}

// ---- Box ------------------------------------------------------------------------------------------

class BoxBlock final : public Block
{
public:
    Node child;
    QMarginsF padding;
    QColor fill;
    qreal borderWidth = 0;
    QColor borderColour;
    // A combination of the side flags; anything other than AllSides draws separate straight lines
    // in paintBorder.
    int borderSides = AllSides;
    qreal radii[4] = {0, 0, 0, 0}; // top left, top right, bottom right, bottom left
    std::optional<qreal> fixedWidth;
    std::optional<qreal> fixedHeight;
    // Empty means the child gets the whole inside; set, the child gets its measured size placed
    // inside.
    std::optional<Qt::Alignment> childAlignment;

    QSizeF measure(qreal maxWidth) const override
    {
        // A fixed width bounds the child to that width minus padding; otherwise the box hugs its
        // content. Example: maxWidth 200, padding 10 on each side and a text 50 wide give 70.
        const qreal outer = fixedWidth ? *fixedWidth : maxWidth;
        const qreal inner = std::max<qreal>(0, outer - padding.left() - padding.right());
        const QSizeF content = child ? child->measure(inner) : QSizeF();
        return {fixedWidth ? *fixedWidth : content.width() + padding.left() + padding.right(),
                fixedHeight ? *fixedHeight : content.height() + padding.top() + padding.bottom()};
    }

    void paint(PaintContext &context, const QRectF &given) const override
    {
        // A fixed size overrides what the parent gives, starting at the given top-left corner.
        const QRectF rect(given.topLeft(), QSizeF(fixedWidth ? *fixedWidth : given.width(),
                                                  fixedHeight ? *fixedHeight : given.height()));
        QPainter &painter = context.painter;
        // The same solid fill becomes the child's background, so the child's translucent colours
        // blend over it.
        const QColor solidFill = fill.isValid() ? blend(fill, context.background) : QColor();
        if (solidFill.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(solidFill);
            painter.drawPath(outline(rect));
            painter.setBrush(Qt::NoBrush);
        }
        if (borderWidth > 0)
            paintBorder(context, rect);
        if (!child)
            return;
        const QRectF inside = rect.marginsRemoved(padding);
        if (!childAlignment) {
            paintChild(child, context, inside, solidFill);
            return;
        }
        // The child is measured at the inside width, then placed by alignment within the inside.
        const QSizeF size = child->measure(inside.width());
        paintChild(child, context, placed(inside, size, *childAlignment), solidFill);
    }

private:
    QPainterPath outline(const QRectF &r) const
    {
        QPainterPath path;
        if (radii[0] <= 0 && radii[1] <= 0 && radii[2] <= 0 && radii[3] <= 0) {
            path.addRect(r);
            return path;
        }
        // Each radius is capped at half the shorter side. Example: a 20×10 box with radius 8 gets
        // corners of radius 5.
        const qreal limit = std::min(r.width(), r.height()) / 2;
        const qreal tl = std::min(radii[0], limit), tr = std::min(radii[1], limit);
        const qreal br = std::min(radii[2], limit), bl = std::min(radii[3], limit);
        // The path starts after the top-left corner and runs clockwise; a corner with radius 0
        // stays square.
        path.moveTo(r.left() + tl, r.top());
        path.lineTo(r.right() - tr, r.top());
        if (tr > 0)
            path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
        path.lineTo(r.right(), r.bottom() - br);
        if (br > 0)
            path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
        path.lineTo(r.left() + bl, r.bottom());
        if (bl > 0)
            path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
        path.lineTo(r.left(), r.top() + tl);
        if (tl > 0)
            path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
        path.closeSubpath();
        return path;
    }

    void paintBorder(PaintContext &context, const QRectF &rect) const
    {
        QPainter &painter = context.painter;
        QPen pen(blend(borderColour, context.background), borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setBrush(Qt::NoBrush);
        // The stroke stays inside the box: its outer edge is the box's edge.
        const qreal half = borderWidth / 2;
        // The stroke is inset by half its width. Example: a 2-point border is drawn 1 point inside
        // each edge.
        const QRectF line = rect.adjusted(half, half, -half, -half);
        if (borderSides == AllSides) {
            painter.setPen(pen);
            // With all sides set, the border follows the same rounded outline as the fill.
            painter.drawPath(outline(line));
            return;
        }
        // Separate sides are straight lines, which ignore the radii; square caps extend each line
        // by half the width so adjacent sides meet at the corners.
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        if (borderSides & Top)
            painter.drawLine(line.topLeft(), line.topRight());
        if (borderSides & Right)
            painter.drawLine(line.topRight(), line.bottomRight());
        if (borderSides & Bottom)
            painter.drawLine(line.bottomLeft(), line.bottomRight());
        if (borderSides & Left)
            painter.drawLine(line.topLeft(), line.bottomLeft());
    }
};

Box::Box(Node child)
    : _block(std::make_shared<BoxBlock>())
{
    _block->child = std::move(child);
}

Box &Box::padding(const QMarginsF &margins)
{
    _block->padding = margins;
    return *this;
}

Box &Box::fill(const QColor &colour)
{
    _block->fill = colour;
    return *this;
}

Box &Box::border(qreal width, const QColor &colour, int sides)
{
    _block->borderWidth = width;
    _block->borderColour = colour;
    _block->borderSides = sides;
    return *this;
}

Box &Box::radius(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    _block->radii[0] = topLeft;
    _block->radii[1] = topRight;
    _block->radii[2] = bottomRight;
    _block->radii[3] = bottomLeft;
    return *this;
}

Box &Box::width(qreal points)
{
    _block->fixedWidth = points;
    return *this;
}

Box &Box::height(qreal points)
{
    _block->fixedHeight = points;
    return *this;
}

Box &Box::alignChild(Qt::Alignment alignment)
{
    _block->childAlignment = alignment;
    return *this;
}

Box::operator Node() const
{
    return _block;
}

// ---- Row and column -------------------------------------------------------------------------------

class FlexBlock final : public Block
{
public:
    explicit FlexBlock(Qt::Orientation orientation, Cross cross)
        : orientation(orientation)
        , cross(cross)
    {}

    Qt::Orientation orientation;
    Cross cross;
    Main main = Main::Start;
    QList<Node> children;

    // Measure and paint share the cached arrangement, so children are measured once per width.
    QSizeF measure(qreal maxWidth) const override
    {
        const Arrangement &a = arrange(maxWidth);
        return a.size;
    }

    void paint(PaintContext &context, const QRectF &rect) const override
    {
        if (orientation == Qt::Horizontal)
            paintRow(context, rect);
        else
            paintColumn(context, rect);
    }

    // Only columns split; a row's children stand side by side and move together.
    std::optional<std::pair<Node, Node>> split(qreal width, qreal height) const override
    {
        if (orientation == Qt::Horizontal)
            return std::nullopt;
        const Arrangement &a = arrange(width);
        qreal y = 0;
        // Children are stacked until one does not fit. Example: heights 30, 40 and 50 in 80
        // points: 30 and 70 fit, 120 does not, so child 2 is the one to split.
        for (int i = 0; i < children.size(); ++i) {
            const qreal h = a.sizes[i].height();
            if (y + h <= height + epsilon) {
                y += h;
                continue;
            }
            // A child that splits itself leaves its head at the end of the first piece and its
            // tail at the start of the second.
            if (auto parts = children[i]->split(width, height - y)) {
                auto head = copyWith(children.mid(0, i));
                auto tail = copyWith(children.mid(i));
                head->children.append(parts->first);
                tail->children[0] = parts->second;
                return std::pair<Node, Node>(head, tail);
            }
            // Nothing of this child stays here: the headings standing just before it go over with it.
            const qsizetype cut = keptWithNext(children.mid(0, i));
            if (cut == 0)
                return std::nullopt;
            return std::pair<Node, Node>(copyWith(children.mid(0, cut)), copyWith(children.mid(cut)));
        }
        // Every child fits, so there is nothing to split.
        return std::nullopt;
    }

private:
    struct Arrangement
    {
        qreal width = -1;
        QList<QSizeF> sizes; // each child's share: width along a row, height down a column
        QSizeF size;
        qreal flexTotal = 0;
    };

    std::shared_ptr<FlexBlock> copyWith(const QList<Node> &subset) const
    {
        // Copies carry orientation, cross and main but start with an empty arrangement cache.
        auto copy = std::make_shared<FlexBlock>(orientation, cross);
        copy->main = main;
        copy->children = subset;
        return copy;
    }

    const Arrangement &arrange(qreal width) const
    {
        // The cache holds for the last exact width and the same child count; adding a child
        // invalidates it.
        if (_arranged.width == width && _arranged.sizes.size() == children.size())
            return _arranged;
        _arranged = orientation == Qt::Horizontal ? arrangeRow(width) : arrangeColumn(width);
        _arranged.width = width;
        return _arranged;
    }

    Arrangement arrangeRow(qreal width) const
    {
        Arrangement a;
        a.sizes.resize(children.size());
        qreal used = 0;
        for (int i = 0; i < children.size(); ++i) {
            const Node &child = children[i];
            if (child->flex() > 0) {
                a.flexTotal += child->flex();
                continue;
            }
            // Fixed children are placed first at their natural width. A child that would overflow
            // a bounded width gets what is left, down to 0, and is measured again at that width,
            // so it wraps.
            QSizeF size = child->measure(unbounded);
            if (isBounded(width) && used + size.width() > width + epsilon) {
                const qreal room = std::max<qreal>(0, width - used);
                size = QSizeF(room, child->measure(room).height());
            }
            a.sizes[i] = size;
            used += size.width();
        }
        // Flex children share what the fixed ones leave. Example: width 300, fixed children 100
        // and 50, flex shares 1 and 2: 150 is free, giving 50 and 100.
        const qreal free = isBounded(width) ? std::max<qreal>(0, width - used) : 0;
        for (int i = 0; i < children.size(); ++i) {
            const Node &child = children[i];
            if (child->flex() <= 0)
                continue;
            const qreal share =
                isBounded(width) ? free * child->flex() / a.flexTotal : child->measure(unbounded).width();
            a.sizes[i] = QSizeF(share, child->measure(share).height());
            used += share;
        }
        qreal tallest = 0;
        for (const QSizeF &size : a.sizes)
            tallest = std::max(tallest, size.height());
        // A bounded row with any flex child fills the whole width; otherwise it is as wide as its
        // children's total. Its height is the tallest child's.
        a.size = QSizeF(a.flexTotal > 0 && isBounded(width) ? width : used, tallest);
        return a;
    }

    Arrangement arrangeColumn(qreal width) const
    {
        Arrangement a;
        qreal widest = 0;
        qreal total = 0;
        for (const Node &child : children) {
            // Every child is measured at the full width; heights stack, and flex shares are kept
            // for paintColumn to hand out extra height.
            const QSizeF size = child->measure(width);
            a.sizes.append(size);
            a.flexTotal += child->flex();
            widest = std::max(widest, size.width());
            total += size.height();
        }
        a.size = QSizeF(widest, total);
        return a;
    }

    // Offset of the first child and extra space after each, from the free length along the axis.
    std::pair<qreal, qreal> spread(qreal free, int count) const
    {
        // Example with free 60 and 3 children: Centre starts at 30, End at 60, SpaceBetween puts
        // 30 between each, and SpaceEvenly puts 15 before the first and after each.
        if (free <= 0 || count == 0)
            return {0, 0};
        switch (main) {
        case Main::Start:
            return {0, 0};
        case Main::Centre:
            return {free / 2, 0};
        case Main::End:
            return {free, 0};
        case Main::SpaceBetween:
            return count > 1 ? std::pair<qreal, qreal>(0, free / (count - 1)) : std::pair<qreal, qreal>(0, 0);
        case Main::SpaceEvenly:
            return {free / (count + 1), free / (count + 1)};
        }
        return {0, 0};
    }

    void paintRow(PaintContext &context, const QRectF &rect) const
    {
        const Arrangement &a = arrange(rect.width());
        // Flex children already fill a row's width, so there is nothing to spread.
        const qreal free = a.flexTotal > 0 ? 0 : rect.width() - a.size.width();
        auto [x, between] = spread(free, int(children.size()));
        x += rect.x();
        for (int i = 0; i < children.size(); ++i) {
            const QSizeF size = a.sizes[i];
            qreal y = rect.y();
            qreal h = size.height();
            switch (cross) {
            case Cross::Stretch:
                // Stretch gives each child the row's full height, so boxes in a row draw their
                // fills to the same height.
                h = rect.height();
                break;
            case Cross::Start:
                break;
            case Cross::Centre:
                y += (rect.height() - h) / 2;
                break;
            case Cross::End:
                y += rect.height() - h;
                break;
            }
            children[i]->paint(context, QRectF(x, y, size.width(), h));
            x += size.width() + between;
        }
    }

    void paintColumn(PaintContext &context, const QRectF &rect) const
    {
        const Arrangement &a = arrange(rect.width());
        const qreal free = std::max<qreal>(0, rect.height() - a.size.height());
        // Extra height goes to flex children in proportion to their share, and spacing by main is
        // then skipped. Example: 40 extra points with shares 1 and 3 adds 10 and 30.
        const bool flexing = a.flexTotal > 0 && free > 0;
        auto [y, between] = flexing ? std::pair<qreal, qreal>(0, 0) : spread(free, int(children.size()));
        y += rect.y();
        for (int i = 0; i < children.size(); ++i) {
            const Node &child = children[i];
            qreal h = a.sizes[i].height();
            if (flexing && child->flex() > 0)
                h += free * child->flex() / a.flexTotal;
            qreal x = rect.x();
            qreal w = rect.width();
            if (cross != Cross::Stretch) {
                // Unstretched children keep their measured width, capped at the column's width,
                // and are placed by cross.
                w = std::min(w, a.sizes[i].width());
                if (cross == Cross::Centre)
                    x += (rect.width() - w) / 2;
                else if (cross == Cross::End)
                    x += rect.width() - w;
            }
            child->paint(context, QRectF(x, y, w, h));
            y += h + between;
        }
    }

    mutable Arrangement _arranged;
};

Flex::Flex(Qt::Orientation orientation, Cross cross, std::initializer_list<Node> children)
    : _block(std::make_shared<FlexBlock>(orientation, cross))
{
    for (const Node &child : children)
        add(child);
}

Flex &Flex::add(Node child)
{
    // Null children are skipped, so optional parts can be passed as empty nodes.
    if (child)
        _block->children.append(std::move(child));
    return *this;
}

Flex &Flex::cross(Cross alignment)
{
    _block->cross = alignment;
    return *this;
}

Flex &Flex::main(Main alignment)
{
    _block->main = alignment;
    return *this;
}

Flex::operator Node() const
{
    return _block;
}

// ---- Table ----------------------------------------------------------------------------------------

class TableBlock final : public Block
{
public:
    struct TableRow
    {
        QList<Node> cells;
        QColor fill;
    };

    QList<ColumnWidth> columns;
    TableLines lines;
    std::optional<TableRow> header;
    // Set by split on the tail piece when the header is not repeated.
    bool headerShown = true; // false on a continuation that does not repeat the header
    QList<TableRow> rows;
    bool repeatHeader = false;
    Qt::Alignment cellAlignment = Qt::AlignTop;

    QSizeF measure(qreal maxWidth) const override
    {
        const Grid &g = grid(maxWidth);
        qreal height = 0;
        for (qreal h : g.heights)
            height += h;
        qreal width = 0;
        for (qreal w : g.widths)
            width += w;
        // Width is the sum of the column widths, which can exceed maxWidth when fixed columns
        // alone are wider.
        return {width, height};
    }

    std::optional<std::pair<Node, Node>> split(qreal width, qreal height) const override
    {
        const Grid &g = grid(width);
        // The shown header is counted first on every piece that shows it.
        const int first = hasHeaderRow() ? 1 : 0;
        qreal y = first ? g.heights[0] : 0;
        int fitting = 0;
        // Whole rows are added while they fit. Example: height 100, header 20, rows 30 each: 80
        // fits and 110 does not, so 2 rows stay.
        while (fitting < rows.size() && y + g.heights[first + fitting] <= height + epsilon)
            y += g.heights[first + fitting++];
        // No split when no row fits (the table moves on) or when every row fits.
        if (fitting == 0 || fitting == rows.size())
            return std::nullopt;
        auto head = std::make_shared<TableBlock>(*this);
        head->rows = rows.mid(0, fitting);
        // Each piece is a copy with its own rows, so its grid cache is reset (width -1) and
        // rebuilt on first use.
        head->_grid = {};
        auto tail = std::make_shared<TableBlock>(*this);
        tail->rows = rows.mid(fitting);
        tail->headerShown = repeatHeader;
        tail->_grid = {};
        return std::pair<Node, Node>(head, tail);
    }

    void paint(PaintContext &context, const QRectF &rect) const override
    {
        const Grid &g = grid(rect.width());
        QPainter &painter = context.painter;
        qreal y = rect.y();
        // The grid's heights cover the shown header and the rows; rowAt maps each index to its
        // row.
        for (int r = 0; r < g.heights.size(); ++r) {
            const TableRow &row = rowAt(r);
            const qreal h = g.heights[r];
            const QColor fill = row.fill.isValid() ? blend(row.fill, context.background) : QColor();
            if (fill.isValid())
                painter.fillRect(QRectF(rect.x(), y, rect.width(), h), fill);
            qreal x = rect.x();
            for (int c = 0; c < columns.size(); ++c) {
                const qreal w = g.widths[c];
                // A missing or null cell leaves its space empty; cells beyond the column count are
                // never painted.
                if (c < row.cells.size() && row.cells[c]) {
                    QRectF cellRect(x, y, w, h);
                    // A cell that is not top-aligned keeps the column's width but only its own
                    // height, placed within the row's height.
                    if (!(cellAlignment & Qt::AlignTop))
                        cellRect =
                            placed(cellRect, QSizeF(w, row.cells[c]->measure(w).height()), cellAlignment);
                    paintChild(row.cells[c], context, cellRect, fill);
                }
                x += w;
            }
            y += h;
        }
        // Lines are drawn after every row, so row fills never cover them.
        paintLines(context, QRectF(rect.topLeft(), measure(rect.width())), g);
    }

private:
    struct Grid
    {
        qreal width = -1;
        QList<qreal> widths;
        QList<qreal> heights; // the shown header first, then the rows
    };

    bool hasHeaderRow() const { return header && headerShown; }
    const TableRow &rowAt(int index) const
    {
        if (hasHeaderRow())
            return index == 0 ? *header : rows[index - 1];
        return rows[index];
    }

    const Grid &grid(qreal width) const
    {
        // The cache is keyed on the exact width; split resets it on each copy.
        if (_grid.width == width)
            return _grid;
        Grid g;
        g.width = width;
        const int count = int(rows.size()) + (hasHeaderRow() ? 1 : 0);
        qreal fixedTotal = 0, flexTotal = 0;
        for (const ColumnWidth &column : columns) {
            fixedTotal += column.fixed;
            flexTotal += column.flex;
        }
        // Flex columns share the width left after the fixed total. Example: width 500 with columns
        // fixed 78, flex 1 and fixed 92 gives the flex column 330.
        const qreal free = isBounded(width) ? std::max<qreal>(0, width - fixedTotal) : 0;
        for (int c = 0; c < columns.size(); ++c) {
            const ColumnWidth &column = columns[c];
            if (column.flex <= 0) {
                g.widths.append(column.fixed);
            } else if (isBounded(width)) {
                g.widths.append(free * column.flex / flexTotal);
            } else {
                qreal widest = 0; // no width to share: the column is as wide as its widest cell
                for (int r = 0; r < count; ++r)
                    if (c < rowAt(r).cells.size() && rowAt(r).cells[c])
                        widest = std::max(widest, rowAt(r).cells[c]->measure(unbounded).width());
                g.widths.append(widest);
            }
        }
        // Each row is as tall as its tallest cell, measured at that cell's column width.
        for (int r = 0; r < count; ++r) {
            const TableRow &row = rowAt(r);
            qreal tallest = 0;
            for (int c = 0; c < columns.size() && c < row.cells.size(); ++c)
                if (row.cells[c])
                    tallest = std::max(tallest, row.cells[c]->measure(g.widths[c]).height());
            g.heights.append(tallest);
        }
        _grid = std::move(g);
        return _grid;
    }

    void paintLines(PaintContext &context, const QRectF &rect, const Grid &g) const
    {
        if (lines.width <= 0 || g.heights.isEmpty())
            return;
        QPainter &painter = context.painter;
        QPen pen(blend(lines.colour, context.background), lines.width);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        if (lines.betweenRows) {
            qreal y = rect.y();
            // A line goes under each row except the last, including the one under a shown header.
            for (int r = 0; r + 1 < g.heights.size(); ++r) {
                y += g.heights[r];
                painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
            }
        }
        if (lines.betweenColumns) {
            qreal x = rect.x();
            for (int c = 0; c + 1 < g.widths.size(); ++c) {
                x += g.widths[c];
                painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
            }
        }
        // The outline uses side flags, so a table can have, say, only top and bottom rules.
        if (lines.outline & Top)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (lines.outline & Bottom)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (lines.outline & Left)
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (lines.outline & Right)
            painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    mutable Grid _grid;
};

Table::Table(const QList<ColumnWidth> &columns)
    : _block(std::make_shared<TableBlock>())
{
    _block->columns = columns;
}

Table &Table::lines(const TableLines &lines)
{
    _block->lines = lines;
    return *this;
}

Table &Table::header(const QList<Node> &cells, const QColor &fill)
{
    _block->header = TableBlock::TableRow{cells, fill};
    return *this;
}

Table &Table::row(const QList<Node> &cells, const QColor &fill)
{
    _block->rows.append(TableBlock::TableRow{cells, fill});
    return *this;
}

Table &Table::repeatHeader(bool repeat)
{
    _block->repeatHeader = repeat;
    return *this;
}

Table &Table::cellAlignment(Qt::Alignment vertical)
{
    _block->cellAlignment = vertical & Qt::AlignVertical_Mask;
    return *this;
}

Table::operator Node() const
{
    return _block;
}

// ---- Rule -----------------------------------------------------------------------------------------

class RuleBlock final : public Block
{
public:
    qreal thickness = 1;
    QColor colour;
    bool vertical = false;
    qreal dash = 0;
    qreal gap = 0;
    std::optional<qreal> length;
    // The space taken across the line; when larger than the thickness, the line is centred in it,
    // leaving room on both sides.
    std::optional<qreal> room;

    QSizeF measure(qreal maxWidth) const override
    {
        const qreal across = room ? *room : thickness;
        if (vertical)
            return {across, length ? *length : 0};
        // A horizontal rule without a length fills a bounded width; when unbounded it measures 0
        // wide, so it never widens a row's natural size.
        return {length ? *length : (isBounded(maxWidth) ? maxWidth : 0), across};
    }

    void paint(PaintContext &context, const QRectF &rect) const override
    {
        QPainter &painter = context.painter;
        const QColor solid = blend(colour, context.background);
        const QPointF centre = rect.center();
        const qreal along = length ? *length : (vertical ? rect.height() : rect.width());
        const QPointF from = vertical ? QPointF(centre.x(), rect.top()) : QPointF(rect.left(), centre.y());
        const QPointF to = vertical ? from + QPointF(0, along) : from + QPointF(along, 0);
        if (dash <= 0) {
            // A filled band rather than a stroke: exact ends and thickness whatever the viewer.
            const QRectF band = vertical ? QRectF(from.x() - thickness / 2, from.y(), thickness, along)
                                         : QRectF(from.x(), from.y() - thickness / 2, along, thickness);
            painter.fillRect(band, solid);
            return;
        }
        QPen pen(solid, thickness);
        pen.setCapStyle(Qt::FlatCap);
        // Qt counts dash patterns in pen widths, hence the division. Example: thickness 0.5, dash
        // 2, gap 1 gives the pattern 4, 2.
        pen.setDashPattern({dash / thickness, gap / thickness});
        painter.setPen(pen);
        painter.drawLine(from, to);
    }
};

Rule::Rule(qreal thickness, const QColor &colour)
    : _block(std::make_shared<RuleBlock>())
{
    _block->thickness = thickness;
    _block->colour = colour;
}

Rule &Rule::vertical()
{
    _block->vertical = true;
    return *this;
}

Rule &Rule::dashed(qreal dash, qreal gap)
{
    _block->dash = dash;
    _block->gap = gap;
    return *this;
}

Rule &Rule::length(qreal points)
{
    _block->length = points;
    return *this;
}

Rule &Rule::room(qreal points)
{
    _block->room = points;
    return *this;
}

Rule::operator Node() const
{
    return _block;
}

// ---- Image ----------------------------------------------------------------------------------------

class ImageBlock final : public Block
{
public:
    QImage image;
    QSizeF box;

    // An image always takes its whole box, whatever width is offered.
    QSizeF measure(qreal) const override { return box; }

    void paint(PaintContext &context, const QRectF &rect) const override
    {
        // A null or empty image draws nothing but keeps its box's space.
        if (image.isNull() || image.width() == 0 || image.height() == 0)
            return;
        // Scaled to fit inside the box with its aspect kept, then centred. Example: 200×100 in a
        // 100×100 box scales by 0.5 to 100×50, 25 points down.
        const qreal scale = std::min(box.width() / image.width(), box.height() / image.height());
        const QSizeF size(image.width() * scale, image.height() * scale);
        const QRectF frame(rect.topLeft(), box);
        context.painter.drawImage(placed(frame, size, Qt::AlignCenter), image);
    }
};

Image::Image(const QImage &image, const QSizeF &box)
    : _block(std::make_shared<ImageBlock>())
{
    _block->image = image;
    _block->box = box;
}

// Unreadable bytes give a null image, which isNull reports so callers can leave it out.
Image::Image(const QByteArray &bytes, const QSizeF &box)
    : Image(QImage::fromData(bytes), box)
{}

bool Image::isNull() const
{
    return _block->image.isNull();
}

Image::operator Node() const
{
    return _block;
}

// ---- Spacing, placement and page flow ---------------------------------------------------------------

namespace {

class SpaceBlock final : public Block
{
public:
    explicit SpaceBlock(QSizeF size)
        : _size(size)
    {}
    QSizeF measure(qreal) const override { return _size; }
    void paint(PaintContext &, const QRectF &) const override {}
    // The Gap kind lets Document drop it at the top of a later page and lets keptWithNext step
    // over it.
    Kind kind() const override { return Kind::Gap; }

private:
    QSizeF _size;
};

// Wraps a child and passes everything to it; subclasses change one trait.
class WrapperBlock : public Block
{
public:
    explicit WrapperBlock(Node child)
        : child(std::move(child))
    {}
    QSizeF measure(qreal maxWidth) const override { return child->measure(maxWidth); }
    void paint(PaintContext &context, const QRectF &rect) const override { child->paint(context, rect); }

    Node child;
};

class ExpandedBlock final : public WrapperBlock
{
public:
    ExpandedBlock(Node child, qreal share)
        : WrapperBlock(std::move(child))
        , _share(share)
    {}
    // The share a row or column uses when handing out free space.
    qreal flex() const override { return _share; }

private:
    qreal _share;
};

class AlignedBlock final : public WrapperBlock
{
public:
    AlignedBlock(Node child, Qt::Alignment alignment)
        : WrapperBlock(std::move(child))
        , _alignment(alignment)
    {}
    QSizeF measure(qreal maxWidth) const override
    {
        const QSizeF size = child->measure(maxWidth);
        // Claims the full bounded width so the child has room to move. Example: a 280-wide box
        // aligned right in 515 points is painted from x 235.
        return {isBounded(maxWidth) ? maxWidth : size.width(), size.height()};
    }
    void paint(PaintContext &context, const QRectF &rect) const override
    {
        child->paint(context, placed(rect, child->measure(rect.width()), _alignment));
    }

private:
    Qt::Alignment _alignment;
};

class KeepWithNextBlock final : public WrapperBlock
{
public:
    using WrapperBlock::WrapperBlock;
    // Read by keptWithNext, which moves this block to the next page along with the block it stands
    // before.
    bool keepsWithNext() const override { return true; }
};

class PageBreakBlock final : public Block
{
public:
    QSizeF measure(qreal) const override { return {}; }
    void paint(PaintContext &, const QRectF &) const override {}
    // Takes no space; Document opens a new page on it unless the current one is still empty.
    Kind kind() const override { return Kind::PageBreak; }
};

class FullPageBlock final : public WrapperBlock
{
public:
    using WrapperBlock::WrapperBlock;
    // Document places this block alone on a page, with the whole body height.
    Kind kind() const override { return Kind::FullPage; }
};

} // namespace

Node gap(qreal height)
{
    // A vertical space for columns and bodies; hgap is its horizontal counterpart for rows.
    return std::make_shared<SpaceBlock>(QSizeF(0, height));
}

Node hgap(qreal width)
{
    return std::make_shared<SpaceBlock>(QSizeF(width, 0));
}

Node expanded(Node child, qreal flex)
{
    return std::make_shared<ExpandedBlock>(std::move(child), flex);
}

Node aligned(Node child, Qt::Alignment alignment)
{
    return std::make_shared<AlignedBlock>(std::move(child), alignment);
}

Node keepWithNext(Node child)
{
    return std::make_shared<KeepWithNextBlock>(std::move(child));
}

Node pageBreak()
{
    return std::make_shared<PageBreakBlock>();
}

Node fullPage(Node child)
{
    return std::make_shared<FullPageBlock>(std::move(child));
}

Node cell(const QString &text, const Style &style, Qt::Alignment alignment, const QMarginsF &padding)
{
    // The padded box hugs the text's width, but a table paints it in the whole cell, so the text's
    // alignment applies across the cell's width.
    return Box(Text(text, style).align(alignment)).padding(padding);
}

} // namespace Pdf
