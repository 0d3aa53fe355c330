// Points the preferences store at a fresh temporary folder for the life of a test.
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class TempPreferences
{
public:
    TempPreferences();
    ~TempPreferences();

    // Writes values into the store before the code under test opens it.
    void set(const QString &key, const QVariant &value);
    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    QString fileName() const;

private:
    QTemporaryDir _dir;
};
