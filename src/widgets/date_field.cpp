// A read-only date field of the stay forms.
#include "screens/hebergements/widgets/champ_date.h"

#include "base/clock.h"
#include "widgets/choix_date.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

ChampDate::ChampDate(const QString &label, const QDate &premier, const QDate &dernier, QWidget *parent)
    : TextField(label, parent)
    , _premier(premier)
    , _dernier(dernier)
{
    lineEdit()->setReadOnly(true);
    lineEdit()->setAccessibleName(label);
    lineEdit()->installEventFilter(this);
    QToolButton *calendrier = addTrailingButton(MaterialIcons::calendarToday, u"Choisir : "_s + label);
    calendrier->setAccessibleName(u"Choisir : "_s + label);
    connect(calendrier, &QToolButton::clicked, this, &ChampDate::_pick);
}

void ChampDate::setDate(std::optional<QDate> date)
{
    _date = date;
    setText(date ? date->toString(u"dd/MM/yyyy"_s) : QString());
    setError({});
}

bool ChampDate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &ChampDate::_pick);
    return TextField::eventFilter(watched, event);
}

void ChampDate::_pick()
{
    const auto date =
        ChoixDate::demander(this, label(), _premier, _dernier, _date.value_or(Clock::now().date()));
    if (!date)
        return;
    setDate(*date);
    Q_EMIT choisie(*date);
}
