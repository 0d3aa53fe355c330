// The period of the statistics.
#include "screens/statistiques/periode_selector.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/choix_date.h"
#include "widgets/filter_chips.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// 90 gets its own label; any other count reads as days: 7 gives "7 j", 30 gives "30 j".
QString libellePreset(int jours)
{
    return jours == 90 ? u"3 mois"_s : u"%1 j"_s.arg(jours);
}

// The icon is set inside AppTheme::follow's callback, which reads the current theme's accentText
// each time it runs.
QToolButton *chipDate(const QString &nom)
{
    auto *chip = new QToolButton;
    chip->setObjectName(nom);
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setCursor(Qt::PointingHandCursor);
    AppTheme::setButtonKind(chip, AppTheme::ButtonKind::Outlined);
    AppTheme::follow(chip, [chip] {
        chip->setIcon(MaterialIcons::icon(MaterialIcons::calendarToday, AppTheme::current().accentText));
    });
    return chip;
}
} // namespace

// The period starts invalid: nothing is shown on the date chips and no preset is checked until
// setPeriode is called.
PeriodeSelector::PeriodeSelector(QWidget *parent)
    : QWidget(parent)
    , _chipDebut(chipDate(u"periodeDebut"_s))
    , _chipFin(chipDate(u"periodeFin"_s))
{
    setObjectName(u"periodeSelector"_s);
    auto *rangPresets = new QHBoxLayout;
    rangPresets->setSpacing(8);
    rangPresets->addStretch();
    // _presets is filled in the order of presets, so _presets.at(i) is the chip of presets.at(i);
    // preset() and _afficher rely on it.
    for (int jours : presets) {
        auto *chip = new FilterChip(libellePreset(jours), AppTheme::info());
        chip->setObjectName(u"preset%1"_s.arg(jours));
        // The chip shows whether the period is the preset's; a press always chooses it afresh.
        connect(chip, &QAbstractButton::clicked, this, [this, jours] {
            const QDate aujourdhui = Clock::now().date();
            // A period of jours days ending today, both days included: "7 j" gives today minus 6
            // days to today.
            Q_EMIT periodeChoisie(aujourdhui.addDays(-(jours - 1)), aujourdhui);
        });
        _presets.append(chip);
        rangPresets->addWidget(chip);
    }
    rangPresets->addStretch();

    auto *rangDates = new QHBoxLayout;
    rangDates->setSpacing(8);
    rangDates->addStretch();
    rangDates->addWidget(_chipDebut);
    rangDates->addWidget(new IconLabel(MaterialIcons::arrowForward, &AppTheme::mutedText, 18));
    rangDates->addWidget(_chipFin);
    rangDates->addStretch();
    connect(_chipDebut, &QToolButton::clicked, this, [this] { _pickDate(true); });
    connect(_chipFin, &QToolButton::clicked, this, [this] { _pickDate(false); });

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 8, 12, 8);
    colonne->setSpacing(6);
    colonne->addLayout(rangPresets);
    colonne->addLayout(rangDates);
}

FilterChip *PeriodeSelector::preset(int jours) const
{
    const qsizetype i = presets.indexOf(jours);
    // A count that is not a preset, such as 45, gives nullptr.
    return i < 0 ? nullptr : _presets.at(i);
}

// Only shows the period; it emits nothing.
void PeriodeSelector::setPeriode(QDate debut, QDate fin)
{
    _debut = debut;
    _fin = fin;
    _afficher();
}

void PeriodeSelector::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // _fin is invalid until the first setPeriode, so nothing is redrawn before a period exists.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && _fin.isValid())
        _afficher();
}

void PeriodeSelector::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (_fin.isValid())
        _afficher();
}

void PeriodeSelector::_afficher()
{
    // A preset is checked only when the period ends today and spans its number of days: six days
    // before today to today gives 7 days and checks "7 j"; the next day, the same period checks
    // none.
    const bool finAujourdhui = _fin == Clock::now().date();
    const qint64 jours = _debut.daysTo(_fin) + 1;
    for (qsizetype i = 0; i < _presets.size(); ++i)
        _presets[i]->setChecked(finAujourdhui && jours == presets.at(i));
    _chipDebut->setText(Formatters::dateCompact(_debut));
    _chipDebut->setAccessibleName(u"Début : "_s + Formatters::dateCompact(_debut));
    _chipFin->setText(Formatters::dateCompact(_fin));
    _chipFin->setAccessibleName(u"Fin : "_s + Formatters::dateCompact(_fin));
}

void PeriodeSelector::_pickDate(bool debut)
{
    // The calendar runs from 1 January 2020 to today and opens on the current start or end.
    const std::optional<QDate> choisie =
        ChoixDate::demander(this, debut ? u"Début de la période"_s : u"Fin de la période"_s,
                            QDate(2020, 1, 1), Clock::now().date(), debut ? _debut : _fin);
    // A cancelled calendar leaves the period as it is and emits nothing.
    if (!choisie)
        return;
    if (debut)
        choisirDebut(*choisie);
    else
        choisirFin(*choisie);
}

void PeriodeSelector::choisirDebut(QDate date)
{
    // If _fin is five days earlier than date, std::max makes the end date too, giving the one-day
    // period of date.
    Q_EMIT periodeChoisie(date, std::max(date, _fin));
}

void PeriodeSelector::choisirFin(QDate date)
{
    // A date before _debut becomes the start as well, giving its one-day period.
    Q_EMIT periodeChoisie(std::min(date, _debut), date);
}
