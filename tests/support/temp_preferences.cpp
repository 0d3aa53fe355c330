// Points the preferences store at a fresh temporary folder for the life of a test.
#include "support/temp_preferences.h"

#include "base/preferences.h"

TempPreferences::TempPreferences()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
}

TempPreferences::~TempPreferences() = default;

void TempPreferences::set(const QString &key, const QVariant &value)
{
    auto store = Preferences::open();
    store->setValue(key, value);
    Preferences::sync(*store);
}

QVariant TempPreferences::value(const QString &key) const
{
    return Preferences::open()->value(key);
}

bool TempPreferences::contains(const QString &key) const
{
    return Preferences::open()->contains(key);
}

QString TempPreferences::fileName() const
{
    return Preferences::open()->fileName();
}
