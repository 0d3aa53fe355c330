// The entry-date filter of the stays list.
#include "screens/hebergements/sejours/filtre_date.h"

#include "base/clock.h"
#include "widgets/app_theme.h"
#include "widgets/date_chip.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {
// Below this width in pixels, resizeEvent moves the start and end chips off the preset line onto a
// second line of their own.
constexpr int largeurEtroiteFiltre = 420;

// Presets are built from this date, and presetActif also checks the current end against it. A
// range set by a preset therefore stops showing as chosen once the clock passes into the next day.
QDate aujourdhui()
{
    return Clock::now().date();
}
} // namespace

FiltreDate::FiltreDate(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"filtreDate"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    _ligne1 = new QHBoxLayout;
    _ligne2 = new QHBoxLayout;
    colonne->addLayout(_ligne1);
    colonne->addLayout(_ligne2);

    const QColor navy = AppTheme::current().navy;
    auto chip = [&](const QString &texte, const QString &nom, const QString &accessible) {
        auto *bouton = new QPushButton(texte, this);
        bouton->setObjectName(nom);
        bouton->setAccessibleName(accessible);
        _ligne1->addWidget(bouton);
        return bouton;
    };
    // Each entry gives a preset's number of days, its chip text and its screen-reader name; 90
    // days is the one labelled "3 mois".
    for (const auto &[jours, texte, accessible] : {std::tuple{7, u"7 j"_s, u"Les 7 derniers jours"_s},
                                                   std::tuple{30, u"30 j"_s, u"Les 30 derniers jours"_s},
                                                   std::tuple{90, u"3 mois"_s, u"Les 3 derniers mois"_s}}) {
        // The count is copied into a plain int, which the click lambda captures by value, so each
        // chip calls choisirPreset with its own number of days.
        const int n = jours;
        auto *bouton = chip(texte, u"preset"_s + QString::number(n), accessible);
        _presets.append({n, bouton});
        connect(bouton, &QPushButton::clicked, this, [this, n] { choisirPreset(n); });
    }
    _tout = chip(u"Tout"_s, u"tout"_s, u"Toutes les dates"_s);
    // Clearing both bounds is what presetActif reports as 0, so "Tout" shows as chosen afterwards.
    connect(_tout, &QPushButton::clicked, this, [this] { setDates(std::nullopt, std::nullopt); });
    _ligne1->addStretch(1);

    _dates = new QWidget(this);
    auto *ligneDates = new QHBoxLayout(_dates);
    ligneDates->setContentsMargins(0, 0, 0, 0);
    _chipDebut = new DateChip(u"Début"_s, _dates);
    _chipDebut->setObjectName(u"debut"_s);
    _chipFin = new DateChip(u"Fin"_s, _dates);
    _chipFin->setObjectName(u"fin"_s);
    for (DateChip *c : {_chipDebut, _chipFin}) {
        c->setRange(QDate(2020, 1, 1), QDate(2099, 1, 1));
        c->setColor(navy);
        c->button()->setAccessibleName(u"Date d'entrée : "_s + (c == _chipDebut ? u"début"_s : u"fin"_s));
    }
    auto *fleche = new QLabel(u"→"_s, _dates);
    ligneDates->addWidget(_chipDebut);
    ligneDates->addWidget(fleche);
    ligneDates->addWidget(_chipFin);
    _ligne1->addWidget(_dates);
    // Clearing a chip gives no date, and then only that bound is dropped while the other is kept.
    // A picked date goes through choisirDebut or choisirFin, which may also move the opposite
    // bound.
    connect(_chipDebut, &DateChip::dateChanged, this, [this](std::optional<QDate> d) {
        if (d)
            choisirDebut(*d);
        else
            setDates(std::nullopt, _fin);
    });
    connect(_chipFin, &DateChip::dateChanged, this, [this](std::optional<QDate> d) {
        if (d)
            choisirFin(*d);
        else
            setDates(_debut, std::nullopt);
    });
    // The chips' colours are read from the current theme, so they are marked again whenever the
    // theme changes.
    AppTheme::follow(this, [this] { _rafraichir(); });
}

// Bounds are stored as given, without reordering; only choisirDebut and choisirFin keep the start
// no later than the end. changed is emitted on every call, even when neither bound differs.
void FiltreDate::setDates(std::optional<QDate> debut, std::optional<QDate> fin)
{
    _debut = debut;
    _fin = fin;
    _rafraichir();
    Q_EMIT changed(_debut, _fin);
}

void FiltreDate::choisirPreset(int jours)
{
    const QDate fin = aujourdhui();
    // Both ends are inclusive: with 7 days and today as day 10, the start is day 10 − 6 = day 4,
    // and days 4 to 10 make seven days.
    setDates(fin.addDays(-(jours - 1)), fin);
}

void FiltreDate::choisirDebut(const QDate &date)
{
    // If the end is day 5 and the start picked is day 8, the end also becomes day 8, giving a
    // one-day range.
    setDates(date, _fin && *_fin < date ? std::optional<QDate>(date) : _fin);
}

void FiltreDate::choisirFin(const QDate &date)
{
    setDates(_debut && *_debut > date ? std::optional<QDate>(date) : _debut, date);
}

std::optional<int> FiltreDate::presetActif() const
{
    if (!_debut && !_fin)
        return 0;
    // A range counts as a preset only when both bounds are set and the end is today; any other
    // range is the user's own.
    if (!_debut || !_fin || *_fin != aujourdhui())
        return std::nullopt;
    // The + 1 counts both bounds: a start 6 days before today gives 6 + 1 = 7, which matches the
    // 7-day preset.
    const qint64 jours = _debut->daysTo(*_fin) + 1;
    for (const auto &[n, bouton] : _presets)
        if (jours == n)
            return n;
    return std::nullopt;
}

void FiltreDate::_rafraichir()
{
    const std::optional<int> actif = presetActif();
    // The chosen period is filled navy; the others take the theme's accent, which stays readable on the
    // dark theme's ground where navy would not.
    auto marquer = [](QPushButton *bouton, bool choisi) {
        bouton->setAccessibleDescription(choisi ? u"Choisi"_s : QString());
        AppTheme::setButtonKind(bouton,
                                choisi ? AppTheme::ButtonKind::Filled : AppTheme::ButtonKind::Outlined);
        AppTheme::setAccent(bouton, choisi ? AppTheme::current().navy : AppTheme::current().accentText);
    };
    for (const auto &[n, bouton] : std::as_const(_presets))
        marquer(bouton, actif == n);
    marquer(_tout, actif == 0);
    // Setting the chips' dates would otherwise emit dateChanged, which would call back into
    // setDates and emit changed a second time.
    const QSignalBlocker b1(_chipDebut);
    const QSignalBlocker b2(_chipFin);
    _chipDebut->setDate(_debut);
    _chipFin->setDate(_fin);
}

void FiltreDate::resizeEvent(QResizeEvent *event)
{
    // Narrow, the two dates go on a line of their own, at the right.
    const bool etroit = event->size().width() < largeurEtroiteFiltre;
    QBoxLayout *voulue = etroit ? _ligne2 : _ligne1;
    // Resize events repeat, so the chips move only when they are not already in the line this
    // width calls for.
    if (voulue->indexOf(_dates) < 0) {
        (etroit ? _ligne1 : _ligne2)->removeWidget(_dates);
        // Narrow, a stretch is added to the second line before the chips, which pushes them to the
        // right. Wide, the chips have already been taken out, so every item left on the second
        // line is deleted; this keeps stretches from piling up over repeated switches.
        if (etroit)
            _ligne2->addStretch(1);
        else
            while (QLayoutItem *item = _ligne2->takeAt(0))
                delete item;
        voulue->addWidget(_dates);
    }
    QWidget::resizeEvent(event);
}
