// Pictures of screens for a look by eye: saved only when BIVORA_SHOTS names a folder.
#include "support/screenshots.h"

#include "widgets/app_theme.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QProcess>
#include <QTest>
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
    // What eases from one look to another (a chip just chosen) is shown as it ends.
    for (QAbstractAnimation *a : widget->window()->findChildren<QAbstractAnimation *>())
        if (a->state() == QAbstractAnimation::Running)
            a->setCurrentTime(a->totalDuration());
    if (!widget->grab().save(folder() + u'/' + name + u".png"_s))
        return false;
    if (qEnvironmentVariableIsEmpty("BIVORA_SHOTS_SCREEN"))
        return true;
    QWidget *fenetre = widget->window();
    fenetre->raise();
    fenetre->activateWindow();
    if (!QTest::qWaitForWindowExposed(fenetre))
        return false;
    QTest::qWait(200); // the server draws what the last events asked for
    return QProcess::execute(u"import"_s,
                             {u"-window"_s, u"root"_s, folder() + u'/' + name + u"_ecran.png"_s}) == 0;
}

} // namespace Screenshots
