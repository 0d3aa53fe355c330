// Pictures of screens for a look by eye: saved only when BIVORA_SHOTS names a folder.
#include "support/screenshots.h"

#include "widgets/app_theme.h"

#include <QDir>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace Screenshots {

QString folder()
{
    const QString path = qEnvironmentVariable("BIVORA_SHOTS");
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

void inBothThemes(const std::function<void(bool dark)> &shoot)
{
    for (const bool dark : {false, true}) {
        AppTheme::apply(dark);
        shoot(dark);
    }
    AppTheme::apply(false);
}

bool save(QWidget *widget, const QString &name)
{
    return widget->grab().save(folder() + u'/' + name + u".png"_s);
}

} // namespace Screenshots
