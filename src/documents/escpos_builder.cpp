// ESC/POS command stream of a thermal ticket: styles, alignment, lines, rows on a 12-unit grid, feeds
// and the paper cut, with text in code page 1252.
#include "documents/escpos_builder.h"

#include "base/cp1252.h"

#include <algorithm>
#include <numeric>

namespace {

// Byte values of the ESC/POS prefixes and the line feed; each command below is one of these
// prefixes followed by a letter and usually one parameter byte.
constexpr char esc = 0x1B;
constexpr char gs = 0x1D;
constexpr char lf = 0x0A;
constexpr char windows1252Table = 16;

// The parameter byte of ESC a: 0 for left, 1 for centre, 2 for right. The return after the switch
// is reached only by a value outside the enum.
char alignCode(EscPosBuilder::Align align)
{
    switch (align) {
    case EscPosBuilder::Align::Left:
        return 0;
    case EscPosBuilder::Align::Centre:
        return 1;
    case EscPosBuilder::Align::Right:
        return 2;
    }
    return 0;
}

// GS ! takes one byte: the width multiplier minus one in the high four bits and the height minus
// one in the low four, each first clamped to 1–8. For example, width 2 and height 3 give (1 << 4)
// | 2 = 0x12.
char sizeCode(int width, int height)
{
    return char(((std::clamp(width, 1, 8) - 1) << 4) | (std::clamp(height, 1, 8) - 1));
}

// Pieces of at most `width` bytes, broken after the last space that fits when there is one.
QList<QByteArray> wrap(QByteArray text, int width)
{
    QList<QByteArray> pieces;
    width = std::max(width, 1);
    while (text.size() > width) {
        // lastIndexOf searches backwards from index `width`, so a space just after a full piece
        // also counts. With width 5, "abcde fgh" is cut at 5 into "abcde" and "fgh", and the space
        // is dropped.
        qsizetype cut = text.lastIndexOf(' ', width);
        // A space at index 0 would give an empty piece, so in that case, as with no space at all,
        // the text is cut hard at `width` bytes.
        const bool atSpace = cut > 0;
        if (!atSpace)
            cut = width;
        pieces.append(text.left(cut));
        text = text.mid(atSpace ? cut + 1 : cut);
        // Blanks left at the head of the remainder are removed, so a continuation line never
        // starts with spaces.
        while (text.startsWith(' '))
            text.remove(0, 1);
    }
    // An empty text still yields one empty piece, so line() and row() always emit at least one
    // line feed.
    if (!text.isEmpty() || pieces.isEmpty())
        pieces.append(text);
    return pieces;
}

} // namespace

EscPosBuilder::EscPosBuilder(int lineWidth)
    : _lineWidth(lineWidth)
{}

EscPosBuilder &EscPosBuilder::reset()
{
    _bytes.append(esc).append('@');
    // ESC @ brings back the printer's defaults, so the remembered style must match them. Otherwise
    // apply() would skip commands it believes are already in force.
    _current = Style();
    return *this;
}

EscPosBuilder &EscPosBuilder::codeTable1252()
{
    _bytes.append(esc).append('t').append(windows1252Table);
    return *this;
}

// Only the settings that differ from the last ones sent are emitted, and then the new style is
// recorded. The stream therefore relies on every style change passing through here.
void EscPosBuilder::apply(const Style &style)
{
    if (style.align != _current.align)
        _bytes.append(esc).append('a').append(alignCode(style.align));
    if (style.bold != _current.bold)
        _bytes.append(esc).append('E').append(char(style.bold ? 1 : 0));
    // Width and height share the single GS ! byte, so a change to either one resends both.
    if (style.width != _current.width || style.height != _current.height)
        _bytes.append(gs).append('!').append(sizeCode(style.width, style.height));
    _current = style;
}

EscPosBuilder &EscPosBuilder::line(const QString &text, const Style &style)
{
    apply(style);
    // The printer would fold a long line wherever the paper ends, inside a word: fold it between
    // words first, on the characters a line holds at this width.
    for (const QByteArray &piece : wrap(Cp1252::encode(text), _lineWidth / std::clamp(style.width, 1, 8)))
        _bytes.append(piece).append(lf);
    return *this;
}

int EscPosBuilder::columnWidth(int from, int to) const
{
    // Each boundary is rounded to the nearest character, so neighbouring columns share it and the
    // widths always add up to the line. On a 32-character line, units 0–5 give (160+6)/12 = 13
    // characters and units 5–12 give 32 − 13 = 19.
    const auto boundary = [this](int units) { return (_lineWidth * units + 6) / 12; };
    return boundary(to) - boundary(from);
}

EscPosBuilder &EscPosBuilder::row(const QList<Column> &columns, const Style &style)
{
    Q_ASSERT(std::accumulate(columns.begin(), columns.end(), 0,
                             [](int sum, const Column &c) { return sum + c.units; }) == 12);
    struct Laid
    {
        QList<QByteArray> pieces;
        int room;    // characters the text may take
        int spacing; // blanks after it, before the next column
        Align align;
    };
    QList<Laid> laid;
    int start = 0;
    qsizetype lines = 1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column &column = columns[i];
        const int width = columnWidth(start, start + column.units);
        start += column.units;
        const bool last = i + 1 == columns.size();
        // Every column but the last gives its final character to the blank separator, so its text
        // wraps one character earlier.
        const int room = last ? width : width - 1;
        laid.append({wrap(Cp1252::encode(column.text), room), room, width - room, column.align});
        // The row takes as many printed lines as its most-wrapped column.
        lines = std::max(lines, laid.last().pieces.size());
    }
    Style rowStyle = style;
    // The row is sent with left alignment because its padding already places each text; the
    // requested bold and size are kept.
    rowStyle.align = Align::Left;
    apply(rowStyle);
    for (qsizetype l = 0; l < lines; ++l) {
        QByteArray text;
        for (const Laid &column : laid) {
            // A column that has run out of pieces prints blanks on the lines that other columns
            // still fill.
            const QByteArray piece = l < column.pieces.size() ? column.pieces[l] : QByteArray();
            const QByteArray padding(column.room - piece.size(), ' ');
            // Only Right puts the padding before the text; any other alignment, Centre included,
            // leaves the text at the column's left edge.
            text += column.align == Align::Right ? padding + piece : piece + padding;
            text += QByteArray(column.spacing, ' ');
        }
        // Padding and spacing from the last columns leave trailing blanks, which are trimmed
        // before the line feed.
        while (text.endsWith(' '))
            text.chop(1);
        _bytes.append(text).append(lf);
    }
    return *this;
}

EscPosBuilder &EscPosBuilder::rule(char character)
{
    // The default style is restored so that the rule is exactly lineWidth characters at normal
    // size; a wider character would make it overflow.
    apply({});
    _bytes.append(QByteArray(_lineWidth, character)).append(lf);
    return *this;
}

EscPosBuilder &EscPosBuilder::feed(int lines)
{
    // The count is a single parameter byte, hence the clamp to 0–255.
    _bytes.append(esc).append('d').append(char(std::clamp(lines, 0, 255)));
    return *this;
}

EscPosBuilder &EscPosBuilder::cut()
{
    _bytes.append(gs).append('V').append(char(0));
    return *this;
}
