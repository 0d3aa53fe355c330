// A moment in a form.
#include "widgets/date_heure_field.h"

#include "widgets/app_theme.h"
#include "widgets/choix_date.h"
#include "widgets/material_icons.h"

#include <QAction>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

DateHeureField::DateHeureField(const QString &label, QWidget *parent)
    : QLineEdit(parent)
    , _label(label)
{
    setReadOnly(true);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // The action starts with an empty icon; AppTheme::follow sets it with the muted text colour.
    QAction *calendrier = addAction(QIcon(), QLineEdit::TrailingPosition);
    calendrier->setToolTip(u"Choisir : "_s + label);
    // The tool buttons that show the action on the line edit get the same name, so screen readers
    // can announce them.
    for (QObject *bouton : calendrier->associatedObjects())
        if (auto *widget = qobject_cast<QWidget *>(bouton))
            widget->setAccessibleName(u"Choisir : "_s + label);
    AppTheme::follow(calendrier, [calendrier] {
        calendrier->setIcon(MaterialIcons::icon(MaterialIcons::calendarToday, &AppTheme::mutedText));
    });
    // After the click has ended: the pickers' own event loops must not run inside its handler.
    connect(calendrier, &QAction::triggered, this,
            [this] { QTimer::singleShot(0, this, &DateHeureField::pick); });
}

void DateHeureField::setMoment(const QDateTime &moment)
{
    _moment = moment;
    // The two spaces between date and time are part of the shown format, and the month is written
    // in French.
    setText(QLocale(QLocale::French, QLocale::France).toString(moment, u"d MMM yyyy  HH:mm"_s));
}

void DateHeureField::setRange(const QDate &earliest, const QDate &latest)
{
    _earliest = earliest;
    _latest = latest;
}

void DateHeureField::mouseReleaseEvent(QMouseEvent *event)
{
    // The release goes to QLineEdit first; pick is then deferred until the release has been
    // handled.
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QTimer::singleShot(0, this, &DateHeureField::pick);
}

void DateHeureField::keyPressEvent(QKeyEvent *event)
{
    // Space, Return, Enter and F4 are swallowed and open the pickers; any other key goes to
    // QLineEdit, whose read-only state keeps it from editing.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_F4) {
        QTimer::singleShot(0, this, &DateHeureField::pick);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateHeureField::pick()
{
    // The calendar opens on the present moment's date.
    const std::optional<QDate> jour = ChoixDate::demander(this, _label, _earliest, _latest, _moment.date());
    if (!jour)
        return;
    const std::optional<QTime> heure = ChoixDate::demanderHeure(this, _label, _moment.time());
    // Cancelling the time after choosing a day drops the day too: the moment changes only when
    // both pickers answer.
    if (!heure)
        return;
    setMoment(QDateTime(*jour, *heure));
    // picked follows setMoment here only, so setMoment called by code never emits.
    Q_EMIT picked(_moment);
}
