// Request bodies written key by key, in the order the server scripts document them.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// QJsonObject sorts its keys and writes 15000.0 as 15000; the scripts' bodies are written with this
// instead: an ordered map whose keys stay in insertion order and whose decimals keep at least one
// decimal digit. Adding a key that is already there replaces its value in place.
class JsonBody
{
public:
    JsonBody &add(QStringView key, const QString &value);
    JsonBody &add(QStringView key, const char *value) { return add(key, QString::fromUtf8(value)); }
    JsonBody &add(QStringView key, int value) { return addRaw(key, QByteArray::number(value)); }
    JsonBody &add(QStringView key, qint64 value) { return addRaw(key, QByteArray::number(value)); }
    JsonBody &add(QStringView key, double value);
    JsonBody &add(QStringView key, bool value) { return addRaw(key, value ? "true" : "false"); }
    JsonBody &add(QStringView key, std::nullptr_t) { return addRaw(key, "null"); }
    JsonBody &add(QStringView key, const JsonBody &nested);
    // A JSON value written as Qt writes it (arrays of records, values passed through unchanged).
    JsonBody &add(QStringView key, const QJsonValue &value);
    // Optional values: JSON null when absent.
    JsonBody &add(QStringView key, const std::optional<int> &value);
    JsonBody &add(QStringView key, const std::optional<double> &value);
    JsonBody &add(QStringView key, const std::optional<QString> &value);
    // Inserts an already encoded JSON value.
    JsonBody &addRaw(QStringView key, const QByteArray &json);
    // Every entry of other, in its order, each added as above.
    JsonBody &merge(const JsonBody &other);

    bool isEmpty() const { return _entries.isEmpty(); }
    bool contains(QStringView key) const;
    QStringList keys() const;
    // False once a number that JSON cannot hold (NaN, infinity) was added; it is written as null.
    bool isFaithful() const { return _faithful; }
    QByteArray toJson() const;

    // Shortest decimal text in plain digits with at least one decimal digit: 15000 -> "15000.0",
    // 1000000 -> "1000000.0", 0.1 -> "0.1", 0.0000001 -> "0.0000001"; never an exponent.
    static QByteArray decimal(double value);
    static QByteArray string(QStringView text);
    // "YYYY-MM-DD".
    static QString date(QDate date);
    // Local date-time without zone: "YYYY-MM-DDTHH:MM:SS.mmm".
    static QString dateTime(const QDateTime &dateTime);

    // A JSON array of already encoded values.
    static QByteArray array(std::initializer_list<QByteArray> items);
    static QByteArray array(const QList<QByteArray> &items);

private:
    QList<std::pair<QString, QByteArray>> _entries;
    bool _faithful = true;
};
