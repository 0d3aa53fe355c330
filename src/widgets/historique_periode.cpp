// The period of a history tab and its bar.
#include "widgets/historique_periode.h"

#include "widgets/app_theme.h"
#include "widgets/date_chip.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::StringLiterals;

HistoriquePeriode HistoriquePeriode::initiale(QDate aujourdhui)
{
    HistoriquePeriode periode;
    // Six days back plus today gives seven days, both ends being included.
    periode.appliquerRaccourci(6, aujourdhui);
    return periode;
}

void HistoriquePeriode::appliquerRaccourci(int jours, QDate aujourdhui)
{
    fin = aujourdhui;
    // jours counts the days before today: 0 gives today alone, 29 gives thirty days.
    debut = aujourdhui.addDays(-jours);
}

void HistoriquePeriode::choisirDebut(QDate date)
{
    debut = date;
    // A start after the end pulls the end onto it, leaving a one-day range.
    if (debut > fin)
        fin = debut;
}

void HistoriquePeriode::choisirFin(QDate date)
{
    fin = date;
    // An end before the start pulls the start onto it, leaving a one-day range.
    if (fin < debut)
        debut = fin;
}

QList<HistoriquePeriodeBar::Raccourci> HistoriquePeriodeBar::raccourcisStandard()
{
    // Each count is one less than its label's days, since today is counted too.
    return {{0, u"Auj."_s}, {6, u"7 j"_s}, {29, u"30 j"_s}};
}

HistoriquePeriodeBar::HistoriquePeriodeBar(QList<Raccourci> raccourcis, QWidget *parent)
    : QWidget(parent)
    , _raccourcis(std::move(raccourcis))
    , _debut(new DateChip(QString(), this))
    , _fin(new DateChip(QString(), this))
{
    setObjectName(u"historiquePeriodeBar"_s);
    AppTheme::setGround(this, AppTheme::Ground::Band);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(12, 8, 12, 8);
    ligne->setSpacing(6);
    for (const Raccourci &r : std::as_const(_raccourcis)) {
        auto *bouton = new QToolButton(this);
        bouton->setObjectName(u"raccourci_%1"_s.arg(r.jours));
        bouton->setText(r.label);
        bouton->setCheckable(true);
        bouton->setAutoRaise(false);
        AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Period);
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setAccessibleName(u"Période : %1"_s.arg(r.label));
        // The count is copied so the lambda doesn't depend on the list's element.
        const int jours = r.jours;
        // A press never unchecks by itself: the highlight follows the range the tab hands back.
        connect(bouton, &QToolButton::clicked, this, [this, jours] {
            // The toggle Qt applied on click is undone at once from the held period; the tab's
            // setPeriode then checks the button if the new range is its shortcut's.
            _peindreRaccourcis();
            Q_EMIT raccourciChoisi(jours);
        });
        _boutons.append(bouton);
        ligne->addWidget(bouton);
    }
    ligne->addStretch(1);
    const QDate aujourdhui = QDate::currentDate();
    for (auto [chip, nom, lecteur] :
         {std::tuple{_debut, u"chipDebut"_s, u"Du"_s}, std::tuple{_fin, u"chipFin"_s, u"Au"_s}}) {
        chip->setObjectName(nom);
        chip->setClearable(false);
        chip->setPattern(u"d MMM"_s);
        chip->setColor(Qt::white);
        // Dates run from the first day to today; setPeriode sets the range again as today moves
        // on.
        chip->setRange(premierJour(), aujourdhui);
        AppTheme::setButtonKind(chip->button(), AppTheme::ButtonKind::Period);
        chip->button()->setAccessibleDescription(lecteur);
    }
    auto *fleche = new QLabel(u"→"_s, this);
    AppTheme::setTextStyle(fleche, AppTheme::TextStyle::NavigationChip);
    AppTheme::setInk(fleche, &AppTheme::onNavigationMuted);
    ligne->addWidget(_debut);
    ligne->addWidget(fleche);
    ligne->addWidget(_fin);
    connect(_debut, &DateChip::dateChanged, this, [this](std::optional<QDate> d) {
        // A date equal to the held one is not sent on, so a chip that reports its own date again
        // changes nothing.
        if (d && *d != _periode.debut)
            Q_EMIT debutChoisi(*d);
    });
    connect(_fin, &DateChip::dateChanged, this, [this](std::optional<QDate> d) {
        if (d && *d != _periode.fin)
            Q_EMIT finChoisi(*d);
    });
}

void HistoriquePeriodeBar::setPeriode(const HistoriquePeriode &periode, QDate aujourdhui)
{
    _periode = periode;
    _aujourdhui = aujourdhui;
    // Every change made here runs with the chip's signals blocked, so handing the bar a period
    // sends nothing back to the tab.
    for (DateChip *chip : {_debut, _fin}) {
        const QSignalBlocker bloque(chip);
        chip->setRange(premierJour(), aujourdhui);
    }
    {
        const QSignalBlocker bloque(_debut);
        _debut->setDate(periode.debut);
    }
    {
        const QSignalBlocker bloque(_fin);
        _fin->setDate(periode.fin);
    }
    _peindreRaccourcis();
}

void HistoriquePeriodeBar::_peindreRaccourcis()
{
    for (qsizetype i = 0; i < _boutons.size(); ++i)
        _boutons[i]->setChecked(_aujourdhui.isValid() &&
                                _periode.raccourciActif(_raccourcis[i].jours, _aujourdhui));
}
