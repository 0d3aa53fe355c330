// Request bodies written key by key, in the order the server scripts document them.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>

// QJsonObject sorts its keys and writes 15000.0 as 15000; the scripts' bodies are written with this
// instead: keys stay in insertion order, decimals keep at least one decimal digit.
class JsonBody
{
public:
    JsonBody &add(QStringView key, const QString &value);
    JsonBody &add(QStringView key, const char *value) { return add(key, QString::fromUtf8(value)); }
    JsonBody &add(QStringView key, int value) { return addRaw(key, QByteArray::number(value)); }
    JsonBody &add(QStringView key, qint64 value) { return addRaw(key, QByteArray::number(value)); }
    JsonBody &add(QStringView key, double value) { return addRaw(key, decimal(value)); }
    JsonBody &add(QStringView key, bool value) { return addRaw(key, value ? "true" : "false"); }
    JsonBody &add(QStringView key, std::nullptr_t) { return addRaw(key, "null"); }
    JsonBody &add(QStringView key, const JsonBody &nested) { return addRaw(key, nested.toJson()); }
    // A JSON value written as Qt writes it (arrays of records, values passed through unchanged).
    JsonBody &add(QStringView key, const QJsonValue &value);
    // Optional values: JSON null when absent.
    JsonBody &add(QStringView key, const std::optional<int> &value);
    JsonBody &add(QStringView key, const std::optional<double> &value);
    JsonBody &add(QStringView key, const std::optional<QString> &value);
    // Inserts an already encoded JSON value.
    JsonBody &addRaw(QStringView key, const QByteArray &json);

    bool isEmpty() const { return _json.isEmpty(); }
    QByteArray toJson() const;

    // Shortest decimal text with at least one decimal digit: 15000 -> "15000.0", 0.1 -> "0.1".
    static QByteArray decimal(double value);
    static QByteArray string(QStringView text);
    // "YYYY-MM-DD".
    static QString date(QDate date);
    // Local date-time without zone: "YYYY-MM-DDTHH:MM:SS.mmm".
    static QString dateTime(const QDateTime &dateTime);

    // A JSON array of already encoded values.
    static QByteArray array(std::initializer_list<QByteArray> items);

private:
    QByteArray _json;
};
