// ESC/POS command stream of a thermal ticket: styles, alignment, lines, rows on a 12-unit grid, feeds
// and the paper cut, with text in code page 1252.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace EscPos {

enum class Align
{
    Left,
    Centre,
    Right
};

struct Style
{
    Align align = Align::Left;
    bool bold = false;
    int width = 1;  // character width multiplier, 1 to 8
    int height = 1; // character height multiplier, 1 to 8
};

// One column of a row: its share of the line in twelfths.
struct Column
{
    QString text;
    int units = 12;
    Align align = Align::Left;
};

} // namespace EscPos

class EscPosBuilder
{
public:
    using Align = EscPos::Align;
    using Style = EscPos::Style;
    using Column = EscPos::Column;

    // lineWidth: characters on a full line at normal size (32 on 58 mm paper, 48 on 80 mm).
    explicit EscPosBuilder(int lineWidth);

    int lineWidth() const { return _lineWidth; }

    // ESC @: the printer back to its power-on state.
    EscPosBuilder &reset();
    // ESC t 16: the Windows-1252 character table.
    EscPosBuilder &codeTable1252();
    // The text and a line feed; a text longer than the line (at this character width) is folded between
    // words, each piece on its own line.
    EscPosBuilder &line(const QString &text, const Style &style = {});
    // Columns side by side, each text padded to its share of the line and continued on the next lines
    // when longer, breaking between words where it can. A column followed by another keeps its last
    // character blank, so that neighbouring texts never touch. The units must add up to 12.
    EscPosBuilder &row(const QList<Column> &columns, const Style &style = {});
    // A full line of one character.
    EscPosBuilder &rule(char character = '-');
    // ESC d n: feeds n lines.
    EscPosBuilder &feed(int lines);
    // GS V 0: full paper cut.
    EscPosBuilder &cut();

    const QByteArray &bytes() const { return _bytes; }

    // Characters of the line from the start of unit `from` to the start of unit `to` (0 to 12).
    int columnWidth(int from, int to) const;

private:
    void apply(const Style &style);

    int _lineWidth;
    QByteArray _bytes;
    Style _current;
};
