// A date filter chip.
#include "widgets/date_chip.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

DateChip::DateChip(const QString &label, QWidget *parent)
    : QWidget(parent)
    , _label(label)
    , _color(AppTheme::current().primary)
    , _button(new QToolButton(this))
    , _clear(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_button);
    row->addWidget(_clear);
    _button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _button->setAutoRaise(false);
    _clear->setAutoRaise(true);
    _clear->setAccessibleName(u"Effacer la date « %1 »"_s.arg(label));
    _clear->setToolTip(u"Effacer"_s);
    connect(_button, &QToolButton::clicked, this, &DateChip::pick);
    // Clearing goes through setDate, so dateChanged(nullopt) is emitted only when a date was set.
    connect(_clear, &QToolButton::clicked, this, [this] { setDate(std::nullopt); });
    // This builds the unset look (bare label, no clear mark) before any date arrives.
    refresh();
}

void DateChip::setColor(const QColor &color)
{
    _color = color;
    refresh();
}

void DateChip::setRange(const QDate &earliest, const QDate &latest)
{
    _earliest = earliest;
    // There is no refresh here: the bounds matter only when pick opens the calendar, and an
    // invalid QDate leaves that side unbounded.
    _latest = latest;
}

void DateChip::setClearable(bool clearable)
{
    _clearable = clearable;
    refresh();
}

void DateChip::setPattern(const QString &pattern)
{
    _pattern = pattern;
    refresh();
}

void DateChip::setDate(std::optional<QDate> date)
{
    // An unchanged date, nullopt included, neither repaints nor emits.
    if (date == _date)
        return;
    _date = date;
    refresh();
    Q_EMIT dateChanged(_date);
}

void DateChip::pick()
{
    // The menu lives on the stack and exec runs a local event loop; the lambdas capture menu and
    // picked by reference, which holds because exec returns before either goes.
    QMenu menu(this);
    auto *calendar = new QCalendarWidget(&menu);
    calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar->setGridVisible(false);
    if (_earliest.isValid())
        calendar->setMinimumDate(_earliest);
    if (_latest.isValid())
        calendar->setMaximumDate(_latest);
    // The calendar starts on the chip's date, or on today when the chip is unset.
    calendar->setSelectedDate(_date.value_or(QDate::currentDate()));
    auto *action = new QWidgetAction(&menu);
    action->setDefaultWidget(calendar);
    menu.addAction(action);
    std::optional<QDate> picked;
    // Both activated (double-click, Return) and a single click take the date and close the menu;
    // closing it any other way leaves picked empty, so the date stays as it was.
    connect(calendar, &QCalendarWidget::activated, &menu, [&](const QDate &d) {
        picked = d;
        menu.close();
    });
    connect(calendar, &QCalendarWidget::clicked, &menu, [&](const QDate &d) {
        picked = d;
        menu.close();
    });
    calendar->setFocus();
    menu.exec(_button->mapToGlobal(QPoint(0, _button->height())));
    if (picked)
        setDate(*picked);
}

void DateChip::refresh()
{
    const AppTheme &theme = AppTheme::current();
    const bool set = _date.has_value();
    // Without a label the date alone is written with the chip's pattern in French; with one, it is
    // the label, " : " and Formatters::dateNum's form of the date.
    if (_label.isEmpty())
        _button->setText(set ? QLocale(QLocale::French, QLocale::France).toString(*_date, _pattern)
                             : QString());
    else
        _button->setText(set ? _label + u" : "_s + Formatters::dateNum(*_date) : _label);
    _button->setIcon(MaterialIcons::icon(MaterialIcons::calendarToday, set ? _color : theme.mutedText));
    _button->setAccessibleName(_button->text());
    QPalette palette = _button->palette();
    // A set chip takes its colour on the text, the icon and a 0.12 tint of the ground; an unset
    // one uses the theme's text, muted text and fill.
    palette.setColor(QPalette::ButtonText, set ? _color : theme.text);
    palette.setColor(QPalette::Button, set ? AppTheme::tint(_color, 0.12) : theme.fill);
    _button->setPalette(palette);
    _clear->setIcon(MaterialIcons::icon(MaterialIcons::close, _color));
    // The clear mark shows only while a date is set and the chip is clearable.
    _clear->setVisible(set && _clearable);
}
