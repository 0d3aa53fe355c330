// The demo hotel's fixture files, read once and moved in time so that the hotel looks current.
#include "support/demo_fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// The folder is the preprocessor symbol BIVORA_DEMO_FIXTURES read as UTF-8, so the working
// directory of the run plays no part.
QString DemoFixtures::defaultFolder()
{
    return QString::fromUtf8(BIVORA_DEMO_FIXTURES);
}

DemoFixtures::DemoFixtures(QDate today, const QString &folder)
    : _folder(folder)
{
    const QDir dir(folder);
    // Only plain files ending in ".json" are read, in name order; without manifest.json nothing is
    // read at all and isLoaded() stays false.
    const QStringList names = dir.entryList({u"*.json"_s}, QDir::Files, QDir::Name);
    if (!names.contains(u"manifest.json"_s)) {
        _error = u"Pas de manifest.json dans %1"_s.arg(dir.absolutePath());
        return;
    }
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QJsonParseError parseError;
        // A file that cannot be opened gives a null document just as bad JSON does; either one
        // stops the load with _error set, leaving the files read before it in _files.
        const QJsonDocument doc = file.open(QIODevice::ReadOnly)
                                      ? QJsonDocument::fromJson(file.readAll(), &parseError)
                                      : QJsonDocument();
        if (doc.isNull()) {
            _error = u"%1 : %2"_s.arg(file.fileName(), parseError.errorString());
            return;
        }
        // The key drops ".json" (five characters), so "caisse.json" is kept as "caisse", the name
        // value(), object() and array() expect.
        _files.insert(name.chopped(5), doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    }
    const QDate reference =
        QDate::fromString(object(u"manifest"_s).value(u"reference_day").toString(), Qt::ISODate);
    if (!reference.isValid()) {
        _error = u"manifest.json : « reference_day » n'est pas une date"_s;
        return;
    }
    // For a reference day of 2025-06-16 and today 2025-06-20 the shift is 4; a today earlier than
    // the reference gives a negative shift and moves dates back.
    _shift = int(reference.daysTo(today));
    for (auto it = _files.begin(); it != _files.end(); ++it)
        *it = shifted(*it, _shift);
}

QJsonValue DemoFixtures::shifted(const QJsonValue &value, int days)
{
    // A zero shift returns the value untouched, without walking it.
    if (days == 0)
        return value;
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(shifted(element, days));
        return out;
    }
    if (value.isObject()) {
        // Birth dates stay: guests do not grow younger because the demo runs later.
        static const QStringList kept{u"date_naissance"_s, u"client_date_naissance"_s};
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            if (!kept.contains(it.key()))
                *it = shifted(*it, days);
        return out;
    }
    if (!value.isString())
        return value;
    // A date alone, or a date and a time ("2025-06-16 14:00:00", "2025-06-16T14:00:00").
    static const QRegularExpression datePrefix(u"^(\\d{4}-\\d{2}-\\d{2})(?:$|[ T]\\d{2}:\\d{2})"_s);
    const QString text = value.toString();
    const QRegularExpressionMatch match = datePrefix.match(text);
    const QDate date = match.hasMatch() ? QDate::fromString(match.captured(1), Qt::ISODate) : QDate();
    if (!date.isValid())
        return value;
    // The ten date characters are replaced and the rest kept: "2025-06-16 14:00:00" shifted by 4
    // gives "2025-06-20 14:00:00". A text that matches the pattern but is no real date, such as
    // "2025-13-40", is returned as it is.
    return date.addDays(days).toString(Qt::ISODate) + text.mid(10);
}
