// The planning's toolbar: move the window of days, choose its length, start a new reservation.
#include "screens/planning/chart/planning_controls.h"

#include "widgets/app_theme.h"
#include "widgets/chart_colors.h"
#include "widgets/elided_label.h"
#include "widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {
constexpr std::array<QStringView, 12> nomsMois = {u"Janvier",   u"Février", u"Mars",     u"Avril",
                                                  u"Mai",       u"Juin",    u"Juillet",  u"Août",
                                                  u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
// There is one button per length, in this order. _colorerVues fills the button whose length equals
// the window's and leaves none filled when the length is not listed.
constexpr std::array vues = {7, 14, 21, 28};
// Below this width the "Nouvelle" button keeps its icon alone.
constexpr int largeurCompacte = 420;

// month() runs from 1 to 12, so the index runs from 0 to 11.
QString mois(QDate date)
{
    return nomsMois.at(date.month() - 1).toString();
}
} // namespace

PlanningControls::PlanningControls(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"planningControls"_s);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(12, 8, 12, 8);
    ligne->setSpacing(6);
    ligne->addWidget(_navBtn(MaterialIcons::chevronLeft, u"Période précédente"_s, u"precedent"_s));
    _periode = new ElidedLabel(this);
    _periode->setObjectName(u"periodeLabel"_s);
    _periode->setAlignment(Qt::AlignCenter);
    _periode->setMinimumWidth(40);
    AppTheme::setTextStyle(_periode, AppTheme::TextStyle::Strong);
    ligne->addWidget(_periode, 1);
    ligne->addWidget(_navBtn(MaterialIcons::chevronRight, u"Période suivante"_s, u"suivant"_s));

    auto *auj = new QPushButton(u"Auj."_s, this);
    auj->setObjectName(u"aujourdhui"_s);
    auj->setAccessibleName(u"Revenir à la semaine en cours"_s);
    AppTheme::setButtonKind(auj, AppTheme::ButtonKind::Outlined);
    // Each callback is tested before the call, because it may be left empty.
    connect(auj, &QPushButton::clicked, this, [this] {
        if (onAujourdhui)
            onAujourdhui();
    });
    ligne->addWidget(auj);

    for (int jours : vues) {
        auto *vue = new QPushButton(QString::number(jours) + u'j', this);
        vue->setObjectName(u"vue"_s + QString::number(jours));
        vue->setAccessibleName(u"Afficher "_s + QString::number(jours) + u" jours"_s);
        // The length is stored on the button so that _colorerVues can compare it with _nbJours.
        vue->setProperty("jours", jours);
        connect(vue, &QPushButton::clicked, this, [this, jours] {
            if (onVueChange)
                onVueChange(jours);
        });
        _vues.append(vue);
        ligne->addWidget(vue);
    }

    _nouvelle = new QPushButton(u"Nouvelle"_s, this);
    _nouvelle->setObjectName(u"nouvelle"_s);
    _nouvelle->setAccessibleName(u"Nouvelle réservation"_s);
    AppTheme::setButtonKind(_nouvelle, AppTheme::ButtonKind::Filled);
    _nouvelle->setIcon(MaterialIcons::icon(MaterialIcons::add, &AppTheme::onPrimary));
    connect(_nouvelle, &QPushButton::clicked, this, [this] {
        if (onNouvelle)
            onNouvelle();
    });
    ligne->addWidget(_nouvelle);
    // _colorerVues runs again on each theme change, because the accent of the unchosen buttons
    // comes from the current theme.
    AppTheme::follow(this, [this] { _colorerVues(); });
}

QToolButton *PlanningControls::_navBtn(char16_t glyphe, const QString &nom, const QString &objet)
{
    auto *bouton = new QToolButton(this);
    bouton->setObjectName(objet);
    bouton->setAccessibleName(nom);
    bouton->setToolTip(nom);
    bouton->setFixedSize(36, 36);
    bouton->setIcon(MaterialIcons::icon(glyphe, &AppTheme::text));
    connect(bouton, &QToolButton::clicked, this, [this, objet] {
        // The object name picks the callback at click time, so callbacks assigned after
        // construction are still reached. Any name other than "precedent" goes to onSuivant.
        const auto &action = objet == u"precedent" ? onPrecedent : onSuivant;
        if (action)
            action();
    });
    return bouton;
}

void PlanningControls::setFenetre(const QDateTime &debut, int nbJours)
{
    _periode->setText(periodeLabel(debut, nbJours));
    // _nbJours must be stored before _colorerVues runs, because that method reads it to choose the
    // filled button.
    _nbJours = nbJours;
    _colorerVues();
}

void PlanningControls::_colorerVues()
{
    // The chosen view is filled navy with white text; the others keep the theme's outline, which stays
    // readable on the dark theme's ground where navy would not.
    for (QPushButton *vue : _vues) {
        const bool choisie = vue->property("jours").toInt() == _nbJours;
        AppTheme::setButtonKind(vue, choisie ? AppTheme::ButtonKind::Filled : AppTheme::ButtonKind::Outlined);
        AppTheme::setAccent(vue, choisie ? ChartColors::navy() : AppTheme::current().accentText);
    }
}

QString PlanningControls::periodeLabel(const QDateTime &debut, int nbJours)
{
    const QDate premier = debut.date();
    // The last day is nbJours - 1 days after the first. For example, 28 days from 20 February end
    // on 19 March, giving "Février – Mars" followed by the year of the last day. A window that
    // crosses the new year shows only the later year.
    const QDate dernier = premier.addDays(nbJours - 1);
    if (premier.month() == dernier.month())
        return mois(premier) + u' ' + QString::number(premier.year());
    return mois(premier) + u" – "_s + mois(dernier) + u' ' + QString::number(dernier.year());
}

void PlanningControls::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An empty text leaves only the icon.
    _nouvelle->setText(width() < largeurCompacte ? QString() : u"Nouvelle"_s);
}
