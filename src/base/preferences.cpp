// The workstation's local preferences store: one QSettings file under fixed names.
#include "base/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto othersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

void restrictToOwner(const QString &path)
{
    if (path.isEmpty())
        return;
    QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    if (!info.exists()) {
        // QSettings writes through a save file that keeps the permissions of the file it replaces:
        // creating it private first keeps every later write private too.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    if (QFile::permissions(path) & othersAccess)
        QFile::setPermissions(path, ownerOnly);
}
} // namespace

namespace Preferences {

std::unique_ptr<QSettings> open()
{
    auto store = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QString::fromLatin1(organisation),
                                             QString::fromLatin1(application));
    restrictToOwner(store->fileName());
    return store;
}

void sync(QSettings &store)
{
    store.sync();
    restrictToOwner(store.fileName());
}

} // namespace Preferences
