// The tolerant field readers every record uses to read a JSON row, one function per reading rule.
#include "base/json_fields.h"

#include "base/clock.h"

#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QJsonDocument>
#include <QLocale>
#include <QTimeZone>

#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace JsonFields {

namespace {
[[noreturn]] void fail(QLatin1StringView key, const char *why)
{
    throw RecordError(u"champ %1 : %2"_s.arg(key, QLatin1StringView(why)));
}

// Reads the fixed-width digits of a date text, one field after another.
struct DateScanner
{
    QStringView text;
    qsizetype at = 0;

    bool atEnd() const { return at >= text.size(); }
    QChar peek() const { return atEnd() ? QChar() : text[at]; }
    void skip() { ++at; }
    bool eat(QChar c)
    {
        if (peek() != c)
            return false;
        ++at;
        return true;
    }
    bool number(int width, int &out)
    {
        if (text.size() - at < width)
            return false;
        out = 0;
        for (int i = 0; i < width; ++i) {
            const QChar c = text[at + i];
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c.unicode() - u'0');
        }
        at += width;
        return true;
    }
};

// A local date-time. Making one asks the C library for the zone's offset, which on some systems
// reads the zone file again each time; list replies repeat the same few dates and hours, so the
// answers are kept (a bounded set, for this thread).
QDateTime localDateTime(QDate date, QTime time)
{
    thread_local QHash<qint64, QDateTime> known;
    const qint64 key = date.toJulianDay() * 86'400'000 + time.msecsSinceStartOfDay();
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    if (known.size() >= 4096)
        known.clear();
    const QDateTime made(date, time);
    known.insert(key, made);
    return made;
}

// Records hold whole numbers as int: a value beyond it is not a whole number for them.
std::optional<int> toInt(std::optional<qint64> n)
{
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

// Where a key was found last in a row. The rows of a list share their shape, so the next row most often
// holds the key at the same place: checking that one place for the key costs a third of a search among
// the row's keys (which Qt compares character by character, decoding each). The hint is only ever a
// guess, checked before it is used.
struct KeyHint
{
    const char *text = nullptr;
    QByteArray copy; // the key's text: the same address may come back later with another text
    QCborValue key;
    qsizetype index = -1;
};

// The hints of a thread, found by the key's address. A list's reader asks for a dozen keys in turn, and
// the keys of one record are literals that lie next to one another: each set holds four of them, so that a
// few keys falling in one set never push each other out row after row (each would then be searched for).
KeyHint &hintFor(QLatin1StringView key)
{
    constexpr std::size_t ways = 4;
    constexpr int setBits = 6;
    struct Set
    {
        std::array<KeyHint, ways> hints;
        std::size_t next = 0; // the one a new key replaces
    };
    thread_local std::array<Set, std::size_t(1) << setBits> sets;
    // The address spread over the sets by a multiplication, so that neighbouring literals part.
    const auto address = quint64(quintptr(key.data()));
    Set &set = sets[std::size_t((address * 0x9E3779B97F4A7C15ULL) >> (64 - setBits))];
    for (KeyHint &hint : set.hints)
        if (hint.text == key.data() && QLatin1StringView(hint.copy) == key)
            return hint;
    KeyHint &hint = set.hints[set.next];
    set.next = (set.next + 1) % ways;
    hint = KeyHint{key.data(), QByteArray(key.data(), key.size()), QCborValue(key), -1};
    return hint;
}

thread_local RowScope *innermostScope = nullptr;

// The row's entry under key, or its end.
QJsonObject::const_iterator find(const QJsonObject &row, QLatin1StringView key)
{
    KeyHint &hint = hintFor(key);
    if (hint.index >= 0 && hint.index < row.size()) {
        // The same storage seen as a CBOR map, whose keys can be compared with a ready-made one: the view
        // of the row's scope when it has one, else one made for this field.
        const QCborMap *view = RowScope::viewOf(row);
        const QCborMap own = view ? QCborMap() : QCborMap::fromJsonObject(row);
        if (((view ? *view : own).constBegin() + hint.index).key() == hint.key)
            return row.constBegin() + hint.index;
    }
    const auto it = row.constFind(key);
    if (it != row.constEnd())
        hint.index = it - row.constBegin();
    return it;
}

// A row's field read where it lies: a reference into the row, so that no QJsonValue (and its hold on the
// row's storage) is made and dropped for each field of each row of a long list.
class Field
{
public:
    Field(const QJsonObject &row, QLatin1StringView key)
        : _it(find(row, key))
        , _type(_it != row.constEnd() ? _it->type() : QJsonValue::Undefined)
    {}

    QJsonValue::Type type() const { return _type; }
    bool isAbsent() const { return _type == QJsonValue::Null || _type == QJsonValue::Undefined; }
    bool isDouble() const { return _type == QJsonValue::Double; }
    bool isString() const { return _type == QJsonValue::String; }
    bool isBool() const { return _type == QJsonValue::Bool; }
    bool isArray() const { return _type == QJsonValue::Array; }
    bool isObject() const { return _type == QJsonValue::Object; }
    double toDouble() const { return _it->toDouble(); }
    bool toBool() const { return _it->toBool(); }
    QString toString() const { return _it->toString(); }
    QJsonArray toArray() const { return _it->toArray(); }
    QJsonObject toObject() const { return _it->toObject(); }

private:
    QJsonObject::const_iterator _it;
    QJsonValue::Type _type;
};

// The text form of a value, a QJsonValue or a field read in place.
template <typename Value> QString textFormOf(const Value &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return u"null"_s;
}

QString textOf(const Field &f)
{
    return textFormOf(f);
}

// Whole number from the value's text form, without writing that text: a JSON number is whole when
// it has no fractional part, a JSON string when it reads as one; nothing else is.
std::optional<int> wholeOf(const Field &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(d);
    }
    return v.isString() ? toInt(parseWhole(v.toString())) : std::nullopt;
}

} // namespace

RowScope::RowScope(const QJsonObject &row)
    : _row(row)
    , _view(QCborMap::fromJsonObject(row))
    , _outer(innermostScope)
{
    innermostScope = this;
}

RowScope::~RowScope()
{
    innermostScope = _outer;
}

const QCborMap *RowScope::viewOf(const QJsonObject &row)
{
    // Only the innermost scope: a reader of the outer row inside a nested one makes its own view.
    return innermostScope && &innermostScope->_row == &row ? &innermostScope->_view : nullptr;
}

bool isAbsent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

QString textOf(const QJsonValue &value)
{
    return textFormOf(value);
}

// List replies read a few numbers per row from texts ("12", "15000.00"): plain forms are read here
// directly, the rest by Qt.
std::optional<qint64> parseWhole(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative || text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 18) {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        return ok ? std::optional(v) : std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

std::optional<double> parseDecimal(QStringView text)
{
    text = text.trimmed();
    // [+-]digits[.digits] with at most 15 digits: the digits make an exact whole number and one
    // division by an exact power of ten rounds correctly. Longer texts are only counted here (their
    // digits would overflow the whole number) and read by Qt below.
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype at = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    qint64 mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false, plain = true;
    for (; at < text.size() && plain; ++at) {
        const QChar c = text[at];
        if (c >= u'0' && c <= u'9') {
            if (++digits <= 15) {
                mantissa = mantissa * 10 + (c.unicode() - u'0');
                decimals += point ? 1 : 0;
            }
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            plain = false;
        }
    }
    if (plain && digits > 0 && digits <= 15) {
        const double value = double(mantissa) / powersOfTen[decimals];
        return text.startsWith(u'-') ? -value : value;
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
}

std::optional<QDateTime> parseDate(const QString &raw)
{
    DateScanner scan{QStringView(raw).trimmed()};
    int year = 0, month = 0, day = 0;
    if (!scan.number(4, year) || !scan.eat(u'-') || !scan.number(2, month) || !scan.eat(u'-') ||
        !scan.number(2, day))
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (scan.atEnd())
        return localDateTime(date, QTime(0, 0));

    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!(scan.eat(u'T') || scan.eat(u' ')) || !scan.number(2, hour) || !scan.eat(u':') ||
        !scan.number(2, minute))
        return std::nullopt;
    if (scan.eat(u':')) {
        if (!scan.number(2, second))
            return std::nullopt;
        if (scan.eat(u'.') || scan.eat(u',')) {
            // Milliseconds are kept; further digits (microseconds) are read and dropped.
            int digits = 0;
            while (!scan.atEnd() && scan.peek().isDigit()) {
                if (digits < 3)
                    msec = msec * 10 + scan.peek().digitValue();
                scan.skip();
                ++digits;
            }
            if (digits == 0)
                return std::nullopt;
            for (; digits < 3; ++digits)
                msec *= 10;
        }
    }
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    if (scan.atEnd())
        return localDateTime(date, time);

    int offsetSeconds = 0;
    if (!scan.eat(u'Z') && !scan.eat(u'z')) {
        const QChar sign = scan.peek();
        int offsetHours = 0, offsetMinutes = 0;
        if ((sign != u'+' && sign != u'-') || (scan.skip(), !scan.number(2, offsetHours)))
            return std::nullopt;
        scan.eat(u':');
        if (!scan.atEnd() && !scan.number(2, offsetMinutes))
            return std::nullopt;
        offsetSeconds = (sign == u'-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    }
    if (!scan.atEnd())
        return std::nullopt;
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toLocalTime();
}

int strictWhole(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        fail(key, "absent");
    const auto n = wholeOf(v);
    if (!n)
        fail(key, "pas un nombre entier");
    return *n;
}

int strictWholeOr(const QJsonObject &row, QLatin1StringView key, int fallback)
{
    return Field(row, key).isAbsent() ? fallback : strictWhole(row, key);
}

int whole(const QJsonObject &row, QLatin1StringView key, int fallback)
{
    return wholeOrNothing(row, key).value_or(fallback);
}

std::optional<int> wholeOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        return std::nullopt;
    return wholeOf(v);
}

int jsonNumber(const QJsonObject &row, QLatin1StringView key, int fallback)
{
    return jsonNumberOrNothing(row, key).value_or(fallback);
}

std::optional<int> jsonNumberOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        return std::nullopt;
    const double d = v.isDouble() ? std::trunc(v.toDouble()) : std::nan("");
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(key, "pas un nombre");
    return int(d);
}

double jsonDecimal(const QJsonObject &row, QLatin1StringView key, double fallback)
{
    const Field v(row, key);
    if (v.isAbsent())
        return fallback;
    if (!v.isDouble())
        fail(key, "pas un nombre");
    return v.toDouble();
}

double decimal(const QJsonObject &row, QLatin1StringView key, double fallback)
{
    return decimalOrNothing(row, key).value_or(fallback);
}

std::optional<double> decimalOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        return std::nullopt;
    if (v.isDouble())
        return v.toDouble();
    if (v.isString())
        return parseDecimal(v.toString());
    return std::nullopt; // true, a list or an object have no decimal text form
}

QString text(const QJsonObject &row, QLatin1StringView key, const QString &fallback)
{
    return textOrNothing(row, key).value_or(fallback);
}

std::optional<QString> textOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        return std::nullopt;
    if (!v.isString())
        fail(key, "pas un texte");
    return v.toString();
}

std::optional<QString> textOrNothingEmptyAsNothing(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent() || (v.isString() && v.toString().isEmpty()))
        return std::nullopt;
    if (!v.isString())
        fail(key, "pas un texte");
    return v.toString();
}

QString textForm(const QJsonObject &row, QLatin1StringView key, const QString &fallback)
{
    return textFormOrNothing(row, key).value_or(fallback);
}

std::optional<QString> textFormOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        return std::nullopt;
    return textOf(v);
}

bool textEquals(const QJsonObject &row, QLatin1StringView key, QLatin1StringView expected)
{
    const Field v(row, key);
    return v.isString() && v.toString() == expected;
}

QDateTime strictDate(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (v.isAbsent())
        fail(key, "absent");
    const auto d = parseDate(textOf(v));
    if (!d)
        fail(key, "pas une date");
    return *d;
}

QDateTime strictTextDate(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (!v.isAbsent() && !v.isString())
        fail(key, "pas un texte");
    return strictDate(row, key);
}

std::optional<QDateTime> strictDateOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    if (Field(row, key).isAbsent())
        return std::nullopt;
    return strictDate(row, key);
}

QDateTime dateOrNow(const QJsonObject &row, QLatin1StringView key, bool byTextForm)
{
    if (auto d = dateOrNothing(row, key, byTextForm))
        return *d;
    return Clock::now();
}

std::optional<QDateTime> dateOrNothing(const QJsonObject &row, QLatin1StringView key, bool byTextForm)
{
    const Field v(row, key);
    if (v.isAbsent())
        return std::nullopt;
    if (!byTextForm && !v.isString())
        fail(key, "pas un texte");
    return parseDate(textOf(v));
}

bool flagText1(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    return !v.isAbsent() && !v.isBool() && textOf(v) == u"1";
}

bool flag1OrTrue(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    return (v.isDouble() && v.toDouble() == 1.0) || (v.isBool() && v.toBool());
}

bool flagNumber1(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    return v.isDouble() && v.toDouble() == 1.0;
}

bool flagUnless0(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    return v.isAbsent() || textOf(v) != u"0";
}

bool jsonTrue(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    return v.isBool() && v.toBool();
}

QList<int> moduleNumbers(const QJsonArray &elements)
{
    QList<int> modules;
    for (const QJsonValue &element : elements) {
        const auto n = toInt(parseWhole(textOf(element)));
        if (n && *n >= 0)
            modules.append(*n);
    }
    return modules;
}

QJsonObject object(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (!v.isObject())
        fail(key, "pas un objet");
    return v.toObject();
}

QJsonArray array(const QJsonObject &row, QLatin1StringView key)
{
    const Field v(row, key);
    if (!v.isArray())
        fail(key, "pas une liste");
    return v.toArray();
}

} // namespace JsonFields
