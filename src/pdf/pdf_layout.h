// Building blocks of the PDF documents: text, boxes, rows, columns, tables, rules and images, measured
// and painted in points. A document assembles them into a tree and hands it to Pdf::Document.
#pragma once

#include "pdf/pdf_fonts.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

class QPainter;

namespace Pdf {

// Look of a run of text. A colour with an alpha below 255 is painted as the solid colour it gives over
// the fill it stands on (Qt's PDF engine would otherwise turn the page into a bitmap).
struct Style
{
    Face face = Face::NunitoRegular;
    qreal size = 9;
    QColor colour = Qt::black;
    qreal letterSpacing = 0;
};

// One run of a line with mixed faces.
struct Span
{
    QString text;
    Style style;
};

// Sides of a box's border or of a table's outline.
enum Side
{
    NoSide = 0,
    Top = 1,
    Right = 2,
    Bottom = 4,
    Left = 8,
    AllSides = 15
};

// How a row or column places its children across its axis, and how it spends free length along it.
enum class Cross
{
    Start,
    Centre,
    End,
    Stretch
};
enum class Main
{
    Start,
    Centre,
    End,
    SpaceBetween,
    SpaceEvenly
};

inline constexpr qreal unbounded = std::numeric_limits<qreal>::infinity();

// The colour `over` gives when laid on the solid colour `under` (its alpha taken as opacity).
QColor blend(const QColor &over, const QColor &under);

// What a block is painted with: the painter, and the solid colour under it (white paper by default).
struct PaintContext
{
    QPainter &painter;
    QColor background = Qt::white;
};

class Block;
using Node = std::shared_ptr<const Block>;

// A laid-out element. Blocks are immutable once built; they remember their last measure.
class Block
{
public:
    enum class Kind
    {
        Plain,
        Gap,
        PageBreak,
        FullPage
    };

    virtual ~Block() = default;
    // The size the block takes when it may be at most maxWidth wide (maxWidth may be `unbounded`).
    virtual QSizeF measure(qreal maxWidth) const = 0;
    // Paints the block in rect, which is as wide as the block was given and at least as tall as it measured.
    virtual void paint(PaintContext &context, const QRectF &rect) const = 0;
    // The part that fits in height and the rest, when the block can break there (tables between rows,
    // columns between children); nothing when it cannot.
    virtual std::optional<std::pair<Node, Node>> split(qreal width, qreal height) const;
    // Share of the free length taken in a row or column (expanded()); 0 for a block of its own size.
    virtual qreal flex() const { return 0; }
    virtual Kind kind() const { return Kind::Plain; }
    // A heading that must not end a page: where the flow breaks right after it, it goes over with
    // what follows.
    virtual bool keepsWithNext() const { return false; }
};

// Text in one or more spans, wrapped at word boundaries unless noWrap() is set.
class Text
{
public:
    Text(const QString &text, const Style &style);
    explicit Text(const QList<Span> &spans);
    // Horizontal (left, centre, right) and vertical (top, centre, bottom) place of the lines in the block.
    Text &align(Qt::Alignment alignment);
    // One line per paragraph, never folded: the block is as wide as its text.
    Text &noWrap();
    operator Node() const;

private:
    std::shared_ptr<class TextBlock> _block;
};

// A box around an optional child: inner margin, fill, border, rounded corners, fixed width or height.
// Without a fixed size it takes its child's size plus the margin, and the child fills its inside.
class Box
{
public:
    explicit Box(Node child = {});
    Box &padding(qreal all) { return padding(QMarginsF(all, all, all, all)); }
    Box &padding(qreal horizontal, qreal vertical)
    {
        return padding(QMarginsF(horizontal, vertical, horizontal, vertical));
    }
    Box &padding(const QMarginsF &margins);
    Box &fill(const QColor &colour);
    Box &border(qreal width, const QColor &colour, int sides = AllSides);
    Box &radius(qreal all) { return radius(all, all, all, all); }
    Box &radius(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);
    Box &width(qreal points);
    Box &height(qreal points);
    Box &size(qreal width, qreal height) { return this->width(width).height(height); }
    // Places the child at its own size inside the box instead of stretching it over the inside.
    Box &alignChild(Qt::Alignment alignment);
    operator Node() const;

private:
    std::shared_ptr<class BoxBlock> _block;
};

// Children in a line, shared by rows and columns. Null children are skipped, so that optional parts
// can be written in place.
class Flex
{
public:
    Flex &add(Node child);
    // How children stand across the line, and how free length along it is spent.
    Flex &cross(Cross alignment);
    Flex &main(Main alignment);
    operator Node() const;

protected:
    Flex(Qt::Orientation orientation, Cross cross, std::initializer_list<Node> children);

private:
    std::shared_ptr<class FlexBlock> _block;
};

// Children side by side, top-aligned. Expanded children (expanded()) share the width the others leave.
class Row : public Flex
{
public:
    Row(std::initializer_list<Node> children = {})
        : Flex(Qt::Horizontal, Cross::Start, children)
    {}
};

// Children one under the other, each stretched over the column's width unless cross() says otherwise.
// Given more height than it needs (a fixed-height box, a full page), expanded children share it, or
// main() spreads the children.
class Column : public Flex
{
public:
    Column(std::initializer_list<Node> children = {})
        : Flex(Qt::Vertical, Cross::Stretch, children)
    {}
};

// Width of a table column: fixed in points, or a share of what the fixed columns leave.
struct ColumnWidth
{
    qreal fixed = 0;
    qreal flex = 0;
};
inline ColumnWidth fixed(qreal points)
{
    return {points, 0};
}
inline ColumnWidth flex(qreal share = 1)
{
    return {0, share};
}

// Lines of a table, drawn over the cell edges: its outline (any sides) and the lines between rows and
// between columns.
struct TableLines
{
    qreal width = 0;
    QColor colour = Qt::black;
    int outline = AllSides;
    bool betweenRows = true;
    bool betweenColumns = true;

    static TableLines grid(qreal width, const QColor &colour) { return {width, colour}; }
};

// A table that breaks between rows when it flows over pages.
class Table
{
public:
    explicit Table(const QList<ColumnWidth> &columns);
    Table &lines(const TableLines &lines);
    // The header row; repeated at the top of each continuation when repeatHeader() is set.
    Table &header(const QList<Node> &cells, const QColor &fill = QColor());
    Table &row(const QList<Node> &cells, const QColor &fill = QColor());
    Table &repeatHeader(bool repeat = true);
    // Vertical place of each cell in its row (top by default: every cell gets the row's full height).
    Table &cellAlignment(Qt::Alignment vertical);
    operator Node() const;

private:
    std::shared_ptr<class TableBlock> _block;
};

// A line: horizontal across the width it is given, or vertical down the height it is given.
class Rule
{
public:
    Rule(qreal thickness, const QColor &colour);
    Rule &vertical();
    Rule &dashed(qreal dash, qreal gap);
    // Fixed length instead of filling the width (or height).
    Rule &length(qreal points);
    // Room taken across the line (the line is centred in it); the thickness by default.
    Rule &room(qreal points);
    operator Node() const;

private:
    std::shared_ptr<class RuleBlock> _block;
};

// A picture scaled to fit a box, keeping its proportions, centred in it.
class Image
{
public:
    Image(const QImage &image, const QSizeF &box);
    // Bytes that do not decode as a picture give a null image that paints nothing.
    Image(const QByteArray &bytes, const QSizeF &box);
    bool isNull() const;
    operator Node() const;

private:
    std::shared_ptr<class ImageBlock> _block;
};

// Empty space: gap down a column, hgap along a row.
Node gap(qreal height);
Node hgap(qreal width);
// A child of a row or column that takes a share of the free length.
Node expanded(Node child, qreal flex = 1);
// A child at its own size, placed in the width (and height) it is given.
Node aligned(Node child, Qt::Alignment alignment);
// A block that never ends a page: a break after it takes it to the next page too (a heading and its
// table, a title and its block).
Node keepWithNext(Node child);
// Ends the current page of the flow.
Node pageBreak();
// A block that takes a whole page of its own: the full height between the header and the footer.
Node fullPage(Node child);

// Where a run of blocks that ends a page may be cut so that no heading ends it: the index of the first
// of the trailing headings (gaps between them included), or the size when the run ends otherwise.
qsizetype keptWithNext(const QList<Node> &blocks);

// A table cell: text with an inner margin.
Node cell(const QString &text, const Style &style, Qt::Alignment alignment = Qt::AlignLeft,
          const QMarginsF &padding = {});

} // namespace Pdf
