// An ESC/POS stream read back for a test: its printed lines with the style each was printed in, and
// the rows and rules as the printer lays them out.
#pragma once

#include "base/literals.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

// One printed line with the style it was printed in. Feeds and the cut stand as lines of their own:
// "<feed n>", "<cut>".
struct Printed
{
    QString text;
    bool bold = false;
    int align = 0; // 0 left, 1 centre, 2 right
    int height = 1;
    int width = 1;
};

inline QList<Printed> printed(const QByteArray &bytes)
{
    QStringDecoder cp1252("windows-1252");
    QList<Printed> lines;
    Printed style;
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == 0x1B && bytes[i + 1] == '@') {
            style = Printed();
            ++i;
        } else if (c == 0x1B) {
            const char command = bytes[i + 1];
            const int n = uchar(bytes[i + 2]);
            if (command == 'a')
                style.align = n;
            else if (command == 'E')
                style.bold = n != 0;
            else if (command == 'd')
                lines.append({u"<feed %1>"_s.arg(n)});
            i += 2;
        } else if (c == 0x1D) {
            const char command = bytes[i + 1];
            const int n = uchar(bytes[i + 2]);
            if (command == '!') {
                style.width = (n >> 4) + 1;
                style.height = (n & 0x0F) + 1;
            } else if (command == 'V') {
                lines.append({u"<cut>"_s});
            }
            i += 2;
        } else if (c == '\n') {
            Printed line = style;
            line.text = cp1252.decode(text);
            lines.append(line);
            text.clear();
        } else {
            text.append(c);
        }
    }
    return lines;
}

inline QStringList texts(const QList<Printed> &lines)
{
    QStringList list;
    for (const Printed &line : lines)
        list << line.text;
    return list;
}

inline const Printed *find(const QList<Printed> &lines, const QString &start)
{
    for (const Printed &line : lines)
        if (line.text.startsWith(start))
            return &line;
    return nullptr;
}

// A row of two columns as the printer shows it: the left text, blanks, the right text at the edge.
inline QString row(const QString &left, const QString &right, int width)
{
    return left + QString(width - left.size() - right.size(), u' ') + right;
}

inline QString rule(int width)
{
    return QString(width, u'-');
}
