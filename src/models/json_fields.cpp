// The tolerant field readers every record uses to read a JSON row, one function per reading rule.
#include "models/json_fields.h"

#include "core/utils/clock.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace JsonFields {

namespace {
// Builds the message "champ <key> : <why>" and throws RecordError; it never returns.
[[noreturn]] void fail(QLatin1StringView key, const char *why)
{
    throw RecordError(QStringLiteral("champ %1 : %2").arg(key, QLatin1StringView(why)));
}

// Records hold whole numbers as int: a value beyond it is not a whole number for them.
std::optional<int> toInt(std::optional<qint64> n)
{
    // For example, 3000000000 parses as qint64 but gives nothing here.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}
} // namespace

bool isAbsent(const QJsonValue &value)
{
    // A key missing from a QJsonObject reads as Undefined and JSON null reads as Null; both are
    // treated alike.
    return value.isNull() || value.isUndefined();
}

// Turns any JSON value into the text the parsing readers work on.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers below 9e15 print without a fraction, so 12.0 gives "12", while 2.5 gives
        // "2.5". The bound keeps the cast within the range where a double holds every whole number
        // exactly.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        // Arrays and objects become compact JSON text, which later fails any number or date
        // parsing.
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

std::optional<qint64> parseWhole(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    // Blanks around the text are trimmed, and text with a fraction, such as "12.5", is not whole.
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<double> parseDecimal(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // A value that converts but is not finite is rejected like unparseable text.
    return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
}

std::optional<QDateTime> parseDate(const QString &raw)
{
    QString text = raw.trimmed();
    // Text of ten characters is a date alone and starts at local midnight; anything shorter cannot
    // hold YYYY-MM-DD.
    if (text.size() < 10)
        return std::nullopt;
    if (text.size() == 10) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? std::optional(d.startOfDay()) : std::nullopt;
    }
    // The "YYYY-MM-DD HH:MM:SS" form becomes ISO by turning the blank into "T".
    if (text.at(10) == u' ')
        text[10] = u'T';
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        // More than three fractional digits (microseconds): keep the milliseconds.
        static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
        // For example, ".123456" becomes ".123" before the second try.
        text.replace(fraction, QStringLiteral("\\1"));
        dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    if (!dt.isValid())
        return std::nullopt;
    // A time with an offset or in UTC is converted to local time; a time with no zone is already
    // local.
    if (dt.timeSpec() != Qt::LocalTime)
        dt = dt.toLocalTime();
    return dt;
}

int strictWhole(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        fail(key, "absent");
    // The text "42" is accepted; 42.5 or a value beyond int raises RecordError.
    const auto n = toInt(parseWhole(textOf(v)));
    if (!n)
        fail(key, "pas un nombre entier");
    return *n;
}

int strictWholeOr(const QJsonObject &row, QLatin1StringView key, int fallback)
{
    // The fallback applies only to absent values; a present bad value still throws.
    return isAbsent(row.value(key)) ? fallback : strictWhole(row, key);
}

int whole(const QJsonObject &row, QLatin1StringView key, int fallback)
{
    return wholeOrNothing(row, key).value_or(fallback);
}

std::optional<int> wholeOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return std::nullopt;
    // A value that is not whole gives nothing here rather than throwing.
    return toInt(parseWhole(textOf(v)));
}

int jsonNumber(const QJsonObject &row, QLatin1StringView key, int fallback)
{
    return jsonNumberOrNothing(row, key).value_or(fallback);
}

std::optional<int> jsonNumberOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return std::nullopt;
    // Only JSON numbers pass, truncated, so 7.9 gives 7. A string or an out-of-range value throws;
    // NaN fails both comparisons, so non-numbers fail too.
    const double d = v.isDouble() ? std::trunc(v.toDouble()) : std::nan("");
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(key, "pas un nombre");
    return int(d);
}

double jsonDecimal(const QJsonObject &row, QLatin1StringView key, double fallback)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return fallback;
    // The text "12" raises RecordError here, whereas decimal accepts it.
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
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return std::nullopt;
    if (v.isDouble())
        return v.toDouble();
    // A string such as "12.5" is parsed; unparseable text gives nothing without throwing.
    return parseDecimal(textOf(v));
}

QString text(const QJsonObject &row, QLatin1StringView key, const QString &fallback)
{
    return textOrNothing(row, key).value_or(fallback);
}

std::optional<QString> textOrNothing(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return std::nullopt;
    // A number or a boolean raises RecordError; it is not converted.
    if (!v.isString())
        fail(key, "pas un texte");
    return v.toString();
}

std::optional<QString> textOrNothingEmptyAsNothing(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    // An empty string is treated as absent.
    if (isAbsent(v) || (v.isString() && v.toString().isEmpty()))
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
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return std::nullopt;
    // Any type is converted, so 57 gives "57" and true gives "true".
    return textOf(v);
}

bool textEquals(const QJsonObject &row, QLatin1StringView key, QLatin1StringView expected)
{
    const QJsonValue v = row.value(key);
    // A value that is not a string never matches, and nothing throws.
    return v.isString() && v.toString() == expected;
}

QDateTime strictDate(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        fail(key, "absent");
    const auto d = parseDate(textOf(v));
    if (!d)
        fail(key, "pas une date");
    return *d;
}

QDateTime strictTextDate(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    // The type is checked first, so the number 20240101 fails as not text rather than as not a
    // date.
    if (!isAbsent(v) && !v.isString())
        fail(key, "pas un texte");
    return strictDate(row, key);
}

QDateTime strictDateOr(const QJsonObject &row, QLatin1StringView key, const QDateTime &fallback)
{
    return isAbsent(row.value(key)) ? fallback : strictDate(row, key);
}

QDateTime dateOrNow(const QJsonObject &row, QLatin1StringView key, bool byTextForm)
{
    // A missing or unreadable date yields the Clock's current time.
    if (auto d = dateOrNothing(row, key, byTextForm))
        return *d;
    return Clock::now();
}

std::optional<QDateTime> dateOrNothing(const QJsonObject &row, QLatin1StringView key, bool byTextForm)
{
    const QJsonValue v = row.value(key);
    if (isAbsent(v))
        return std::nullopt;
    // Without byTextForm, only strings pass; with it, other types are turned into text first and
    // give nothing unless that text is a date.
    if (!byTextForm && !v.isString())
        fail(key, "pas un texte");
    return parseDate(textOf(v));
}

bool flagText1(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    // The number 1 or the text "1" gives true, and booleans never do. The text "1.0" is false,
    // while the number 1.0 is true.
    return !isAbsent(v) && !v.isBool() && textOf(v) == u"1";
}

bool flag1OrTrue(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    // Only the number 1 or JSON true count; the text "1" does not.
    return (v.isDouble() && v.toDouble() == 1.0) || (v.isBool() && v.toBool());
}

bool flagNumber1(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    return v.isDouble() && v.toDouble() == 1.0;
}

bool flagUnless0(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    // A missing value gives true; only the number 0 or the text "0" gives false.
    return isAbsent(v) || textOf(v) != u"0";
}

bool jsonTrue(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    return v.isBool() && v.toBool();
}

QList<int> moduleNumbers(const QJsonArray &elements)
{
    QList<int> modules;
    for (const QJsonValue &element : elements) {
        // Numbers and numeric text both count; negative and non-whole entries are skipped, and
        // order is kept. For example, [3, "5", -1, "x"] gives [3, 5].
        const auto n = toInt(parseWhole(textOf(element)));
        if (n && *n >= 0)
            modules.append(*n);
    }
    return modules;
}

QJsonObject object(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    // A missing key raises RecordError just like a value of another type.
    if (!v.isObject())
        fail(key, "pas un objet");
    return v.toObject();
}

QJsonArray array(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue v = row.value(key);
    if (!v.isArray())
        fail(key, "pas une liste");
    return v.toArray();
}

} // namespace JsonFields
