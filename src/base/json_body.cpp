// Request bodies written key by key, in the order the server scripts document them.
#include "base/json_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

JsonBody &JsonBody::add(QStringView key, const QString &value)
{
    return addRaw(key, string(value));
}

JsonBody &JsonBody::add(QStringView key, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return addRaw(key, "null");
    case QJsonValue::Bool:
        return add(key, value.toBool());
    case QJsonValue::Double: {
        // Qt keeps no difference between 12 and 12.0 in a QJsonValue: a whole value goes as a whole
        // number; callers that need 12.0 add a double.
        const double d = value.toDouble();
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return addRaw(key, QByteArray::number(qint64(d)));
        return add(key, d);
    }
    case QJsonValue::String:
        return add(key, value.toString());
    case QJsonValue::Array:
        return addRaw(key, QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return addRaw(key, QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return *this;
}

JsonBody &JsonBody::add(QStringView key, const std::optional<int> &value)
{
    return value ? add(key, *value) : add(key, nullptr);
}

JsonBody &JsonBody::add(QStringView key, const std::optional<double> &value)
{
    return value ? add(key, *value) : add(key, nullptr);
}

JsonBody &JsonBody::add(QStringView key, const std::optional<QString> &value)
{
    return value ? add(key, *value) : add(key, nullptr);
}

JsonBody &JsonBody::add(QStringView key, double value)
{
    if (!std::isfinite(value))
        _faithful = false;
    return addRaw(key, decimal(value));
}

JsonBody &JsonBody::add(QStringView key, const JsonBody &nested)
{
    _faithful = _faithful && nested._faithful;
    return addRaw(key, nested.toJson());
}

JsonBody &JsonBody::addRaw(QStringView key, const QByteArray &json)
{
    for (auto &[k, v] : _entries) {
        if (k == key) {
            v = json;
            return *this;
        }
    }
    _entries.append({key.toString(), json});
    return *this;
}

JsonBody &JsonBody::merge(const JsonBody &other)
{
    for (const auto &[k, v] : other._entries)
        addRaw(k, v);
    _faithful = _faithful && other._faithful;
    return *this;
}

bool JsonBody::contains(QStringView key) const
{
    return std::any_of(_entries.cbegin(), _entries.cend(), [key](const auto &e) { return e.first == key; });
}

QStringList JsonBody::keys() const
{
    QStringList out;
    out.reserve(_entries.size());
    for (const auto &e : _entries)
        out.append(e.first);
    return out;
}

QByteArray JsonBody::toJson() const
{
    QByteArray out = "{";
    for (const auto &[k, v] : _entries) {
        if (out.size() > 1)
            out += ',';
        out += string(k);
        out += ':';
        out += v;
    }
    return out + '}';
}

QByteArray JsonBody::decimal(double value)
{
    if (!std::isfinite(value))
        return "null"; // JSON has no NaN nor infinity
    // Shortest digits that read back as the same double, in plain notation: the 'g' form switches to
    // an exponent from 100000 on ("1e+05"), which the scripts do not read as an amount.
    QByteArray text = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains('.'))
        text += ".0";
    return text;
}

QByteArray JsonBody::string(QStringView text)
{
    // Escaping at byte level is safe: every byte of a multi-byte UTF-8 sequence is above 0x7F.
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (uchar(c) < 0x20)
                out += "\\u" + QByteArray::number(uchar(c), 16).rightJustified(4, '0');
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

QString JsonBody::date(QDate date)
{
    return date.toString(Qt::ISODate);
}

QString JsonBody::dateTime(const QDateTime &dateTime)
{
    return dateTime.toString(u"yyyy-MM-ddTHH:mm:ss.zzz");
}

QByteArray JsonBody::array(std::initializer_list<QByteArray> items)
{
    return array(QList<QByteArray>(items));
}

QByteArray JsonBody::array(const QList<QByteArray> &items)
{
    return '[' + items.join(',') + ']';
}
