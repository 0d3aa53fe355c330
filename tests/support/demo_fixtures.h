// The demo hotel's fixture files, read once and moved in time so that the hotel looks current.
#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class DemoFixtures
{
public:
    // The fixture folder of the source tree (tests/fixtures/demo_hotel).
    static QString defaultFolder();

    // Reads every "*.json" of folder and moves each date it holds by the days from the files'
    // reference day to today.
    explicit DemoFixtures(QDate today, const QString &folder = defaultFolder());

    // False, with a message, when a file is missing or is not JSON.
    bool isLoaded() const { return _error.isEmpty(); }
    const QString &error() const { return _error; }
    const QString &folder() const { return _folder; }

    // The content of "<name>.json", dates moved; null when there is no such file.
    QJsonValue value(const QString &name) const { return _files.value(name); }
    QJsonObject object(const QString &name) const { return value(name).toObject(); }
    QJsonArray array(const QString &name) const { return value(name).toArray(); }
    // One list held by the object of "<name>.json".
    QJsonArray array(const QString &name, const QString &key) const
    {
        return object(name).value(key).toArray();
    }
    void replace(const QString &name, const QJsonValue &content) { _files.insert(name, content); }

    // Days added to every date of the files.
    int shift() const { return _shift; }

    // A text that starts with a date (YYYY-MM-DD, alone or followed by a time) moved by days;
    // any other value as it is, lists and objects walked through (birth dates left as they are).
    static QJsonValue shifted(const QJsonValue &value, int days);

private:
    QString _folder;
    QString _error;
    int _shift = 0;
    QHash<QString, QJsonValue> _files;
};
