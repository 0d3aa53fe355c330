// Text in Windows code page 1252, the table the thermal printers are switched to before a ticket.
#include "base/cp1252.h"

#include <array>

namespace {

constexpr char replacement = '?';

// Bytes 0x80 to 0x9F, where the code page differs from Latin-1; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> high = {
    u'\u20AC', 0,         u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0,         u'\u017D', 0,
    0,         u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0,         u'\u017E', u'\u0178',
};

char byteFor(char32_t c)
{
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return ' ';
    if (c < 0x20 || c == 0x7F)
        return replacement;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] != 0 && high[i] == c)
            return char(0x80 + i);
    return replacement;
}

} // namespace

namespace Cp1252 {

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A character beyond the first plane (an emoji) is one replacement, not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        bytes.append(byteFor(c));
    }
    return bytes;
}

} // namespace Cp1252
