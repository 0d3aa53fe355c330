// A read-only date field of the stay forms.
#include "screens/hebergements/widgets/champ_date.h"

#include "base/clock.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

// _premier and _dernier bound the calendar's range; the text is read-only, so the date changes
// only through the picker or setDate.
ChampDate::ChampDate(const QString &label, const QDate &premier, const QDate &dernier, QWidget *parent)
    : TextField(label, parent)
    , _premier(premier)
    , _dernier(dernier)
{
    lineEdit()->setReadOnly(true);
    lineEdit()->setAccessibleName(label);
    // The filter makes a click on the text open the picker, like the calendar button.
    lineEdit()->installEventFilter(this);
    QToolButton *calendrier = addTrailingButton(MaterialIcons::calendarToday, u"Choisir : "_s + label);
    calendrier->setAccessibleName(u"Choisir : "_s + label);
    connect(calendrier, &QToolButton::clicked, this, &ChampDate::_pick);
}

// The date is shown as dd/MM/yyyy, for example 30 March 2026 as "30/03/2026"; an empty optional
// empties the text. Any error is cleared, and choisie is not emitted here.
void ChampDate::setDate(std::optional<QDate> date)
{
    _date = date;
    setText(date ? date->toString(u"dd/MM/yyyy"_s) : QString());
    setError({});
}

bool ChampDate::eventFilter(QObject *watched, QEvent *event)
{
    // The picker opens on the next turn of the event loop, not inside the filter, so the release
    // is first handled in full; the event still goes on to the base filter.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &ChampDate::_pick);
    return TextField::eventFilter(watched, event);
}

void ChampDate::_pick()
{
    QDialog choix(this);
    choix.setWindowTitle(label());
    auto *colonne = new QVBoxLayout(&choix);
    auto *calendrier = new QCalendarWidget(&choix);
    calendrier->setAccessibleName(label());
    calendrier->setLocale(QLocale(QLocale::French, QLocale::France));
    calendrier->setDateRange(_premier, _dernier);
    // With no date set, the calendar starts on today as Clock gives it.
    calendrier->setSelectedDate(_date.value_or(Clock::now().date()));
    colonne->addWidget(calendrier);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choix);
    boutons->button(QDialogButtonBox::Ok)->setText(u"Choisir"_s);
    boutons->button(QDialogButtonBox::Cancel)->setText(u"Annuler"_s);
    connect(boutons, &QDialogButtonBox::accepted, &choix, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, &choix, &QDialog::reject);
    // Activating a day, by double-click or Enter, chooses it at once, as "Choisir" does.
    connect(calendrier, &QCalendarWidget::activated, &choix, &QDialog::accept);
    colonne->addWidget(boutons);
    // On "Annuler" the date and text stay as they were, and nothing is emitted.
    if (choix.exec() != QDialog::Accepted)
        return;
    setDate(calendrier->selectedDate());
    Q_EMIT choisie(calendrier->selectedDate());
}
