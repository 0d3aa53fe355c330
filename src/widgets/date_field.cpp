// A date in a form.
#include "widgets/date_field.h"

#include "base/clock.h"
#include "widgets/choix_date.h"
#include "widgets/material_icons.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

DateField::DateField(const QString &label, const QDate &earliest, const QDate &latest, QWidget *parent)
    : TextField(label, parent)
    , _earliest(earliest)
    , _latest(latest)
{
    // Read-only, so the date changes only through the calendar or setDate.
    lineEdit()->setReadOnly(true);
    lineEdit()->setAccessibleName(label);
    lineEdit()->installEventFilter(this);
    // Nothing is typed here: the whole box is a button.
    lineEdit()->setCursor(Qt::PointingHandCursor);
    lineEdit()->parentWidget()->setCursor(Qt::PointingHandCursor);
    QToolButton *calendrier = addTrailingButton(MaterialIcons::calendarToday, u"Choisir : "_s + label);
    connect(calendrier, &QToolButton::clicked, this, &DateField::pick);
}

void DateField::setDate(std::optional<QDate> date)
{
    _date = date;
    setText(date ? date->toString(u"dd/MM/yyyy"_s) : QString());
    // Any message the field showed is cleared along with the new date.
    setError({});
}

bool DateField::eventFilter(QObject *watched, QEvent *event)
{
    // After the click has ended: the calendar's own event loop must not run inside the field's handler.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &DateField::pick);
    // The event still reaches TextField, so its own handling of the line edit is kept.
    return TextField::eventFilter(watched, event);
}

void DateField::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release that ends over the field opens the calendar; a press dragged off
    // it does not.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        QTimer::singleShot(0, this, &DateField::pick);
    TextField::mouseReleaseEvent(event);
}

void DateField::pick()
{
    // The calendar gets the bounds and starts on the field's date, or on Clock's today when empty;
    // an empty result means the user closed it without a choice.
    const auto date =
        ChoixDate::demander(this, label(), _earliest, _latest, _date.value_or(Clock::now().date()));
    if (!date)
        return;
    setDate(*date);
    // picked is emitted only here, after setDate, so a date set by code never emits it.
    Q_EMIT picked(*date);
}
