// The tolerant field readers every record uses to read a JSON row, one function per reading rule.
#pragma once

#include "base/literals.h"

#include <QCborMap>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// Raised by a reader when a row cannot make its record; the service catches it and hands back the
// failure value of its operation.
class RecordError : public std::runtime_error
{
public:
    explicit RecordError(const QString &what)
        : std::runtime_error(what.toStdString())
    {}
};

namespace JsonFields {

// While it lives, the readers of this thread find the fields of row through one view of its storage made
// here, rather than through one made for each field they read: a list's reader sets one around each row.
class RowScope
{
public:
    explicit RowScope(const QJsonObject &row);
    ~RowScope();
    RowScope(const RowScope &) = delete;
    RowScope &operator=(const RowScope &) = delete;

    // The view of row when a scope of this thread holds it, else null.
    static const QCborMap *viewOf(const QJsonObject &row);

private:
    const QJsonObject &_row;
    const QCborMap _view;
    RowScope *_outer; // the scope of the row being read around this one, if any
};

// The text form of any JSON value: 12 -> "12", 12.5 -> "12.5", true -> "true", "abc" -> "abc".
// Qt's reader does not keep 12.0 apart from 12 (it stores both as the integer 12), so a whole
// decimal reads as "12": 12.0 passes where a whole number is required, deliberately.
QString textOf(const QJsonValue &value);
bool isAbsent(const QJsonValue &value);
std::optional<qint64> parseWhole(QStringView text);
// Finite decimals only: "NaN" and "Infinity" are not amounts.
std::optional<double> parseDecimal(QStringView text);
// YYYY-MM-DD, YYYY-MM-DD HH:MM:SS or YYYY-MM-DDTHH:MM:SS, with optional fraction and zone.
std::optional<QDateTime> parseDate(const QString &text);

// Whole numbers read from the value's text form.
int strictWhole(const QJsonObject &row, QLatin1StringView key);
// Absent or null gives fallback; any other value is read as strict whole.
int strictWholeOr(const QJsonObject &row, QLatin1StringView key, int fallback);
int whole(const QJsonObject &row, QLatin1StringView key, int fallback = 0);
std::optional<int> wholeOrNothing(const QJsonObject &row, QLatin1StringView key);
// The value must be a JSON number, truncated.
int jsonNumber(const QJsonObject &row, QLatin1StringView key, int fallback = 0);
std::optional<int> jsonNumberOrNothing(const QJsonObject &row, QLatin1StringView key);
// The value must be a JSON number, kept as a decimal.
double jsonDecimal(const QJsonObject &row, QLatin1StringView key, double fallback = 0.0);

double decimal(const QJsonObject &row, QLatin1StringView key, double fallback = 0.0);
std::optional<double> decimalOrNothing(const QJsonObject &row, QLatin1StringView key);

// The value must be a JSON string.
QString text(const QJsonObject &row, QLatin1StringView key, const QString &fallback = {});
std::optional<QString> textOrNothing(const QJsonObject &row, QLatin1StringView key);
std::optional<QString> textOrNothingEmptyAsNothing(const QJsonObject &row, QLatin1StringView key);
// Any JSON value, turned into its text.
QString textForm(const QJsonObject &row, QLatin1StringView key, const QString &fallback = {});
std::optional<QString> textFormOrNothing(const QJsonObject &row, QLatin1StringView key);

// True when the value is the JSON string expected ("status" equal to "success").
bool textEquals(const QJsonObject &row, QLatin1StringView key, QLatin1StringView expected);

QDateTime strictDate(const QJsonObject &row, QLatin1StringView key);
// As strictDate, but the value must be a JSON string.
QDateTime strictTextDate(const QJsonObject &row, QLatin1StringView key);
// Absent or null gives nothing; any other value is read as strict date.
std::optional<QDateTime> strictDateOrNothing(const QJsonObject &row, QLatin1StringView key);
// The value must be a JSON string unless byTextForm is set; "now" is Clock::now().
QDateTime dateOrNow(const QJsonObject &row, QLatin1StringView key, bool byTextForm = false);
std::optional<QDateTime> dateOrNothing(const QJsonObject &row, QLatin1StringView key,
                                       bool byTextForm = false);

// Flags.
bool flagText1(const QJsonObject &row, QLatin1StringView key);   // text form "1"
bool flag1OrTrue(const QJsonObject &row, QLatin1StringView key); // number 1 or JSON true
bool flagNumber1(const QJsonObject &row, QLatin1StringView key); // number 1 only
bool flagUnless0(const QJsonObject &row, QLatin1StringView key); // false only for text form "0"
bool jsonTrue(const QJsonObject &row, QLatin1StringView key);    // JSON true only

// Lists of module numbers: each element's text form read as a whole number; elements that do not
// read as one, or lie below 0, are dropped.
QList<int> moduleNumbers(const QJsonArray &elements);

// Nested values that a record requires.
QJsonObject object(const QJsonObject &row, QLatin1StringView key);
QJsonArray array(const QJsonObject &row, QLatin1StringView key);

// A nested list of records: absent or null gives an empty list; otherwise a JSON array whose every
// element is an object that reads into its record, or the row fails.
template <typename Record> QList<Record> records(const QJsonObject &row, QLatin1StringView key)
{
    const auto found = row.constFind(key);
    if (found == row.constEnd() || found->isNull())
        return {};
    if (!found->isArray())
        throw RecordError(u"champ %1 : pas une liste"_s.arg(key));
    const QJsonArray items = found->toArray();
    QList<Record> out;
    out.reserve(items.size());
    for (const auto item : items) { // a reference into the list, not a copy of each element
        if (!item.isObject())
            throw RecordError(u"champ %1 : élément invalide"_s.arg(key));
        const QJsonObject element = item.toObject();
        const RowScope scope(element);
        out.append(Record::fromJson(element));
    }
    return out;
}

// A nested list of records that must be there: absence or null fails the row as well.
template <typename Record> QList<Record> requiredRecords(const QJsonObject &row, QLatin1StringView key)
{
    array(row, key);
    return records<Record>(row, key);
}

} // namespace JsonFields
