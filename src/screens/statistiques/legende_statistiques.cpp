// The glossary of the statistics tabs.
#include "screens/statistiques/legende_statistiques.h"

#include "widgets/app_theme.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Built once on the first call and shared by every panel; the grid rows follow this order.
const QList<LegendeStatistiques::Entree> &LegendeStatistiques::entrees()
{
    static const QList<Entree> liste{
        {u"KPI"_s, u"Key Performance Indicator — indicateur clé de performance"_s},
        {u"ADR"_s, u"Average Daily Rate — revenu moyen par chambre occupée"_s},
        {u"RevPAR"_s, u"Revenue Per Available Room — revenu par chambre disponible"_s},
        {u"Taux d'occ."_s, u"Pourcentage de chambres occupées sur le total disponible"_s},
        {u"CA"_s, u"Chiffre d'affaires — total des revenus générés"_s},
        {u"HK"_s, u"Housekeeping — service d'entretien des chambres"_s},
        {u"FCFA"_s, u"Franc CFA — devise utilisée pour tous les montants"_s},
        {u"Salle conf."_s, u"Salle de Conférence — revenus des locations de salle"_s},
    };
    return liste;
}

// Builds only the heading and an empty, hidden body; the body's grid is made by basculer the first
// time the panel opens.
LegendeStatistiques::LegendeStatistiques(QWidget *parent)
    : QFrame(parent)
    , _entete(new QPushButton)
    , _fleche(new IconLabel(MaterialIcons::expandMore, &AppTheme::mutedText, 20))
    , _corps(new QWidget)
{
    setObjectName(u"legendeStatistiques"_s);
    AppTheme::makeCard(this);

    // The heading is one flat button, so that a click anywhere on it folds or opens the panel.
    _entete->setObjectName(u"legendeEntete"_s);
    _entete->setAccessibleName(u"Glossaire & abréviations"_s);
    _entete->setCursor(Qt::PointingHandCursor);
    AppTheme::setButtonKind(_entete, AppTheme::ButtonKind::Text);
    auto *ligne = new QHBoxLayout(_entete);
    ligne->setContentsMargins(12, 8, 12, 8);
    ligne->addWidget(new IconLabel(MaterialIcons::infoOutline, &AppTheme::mutedText, 18));
    auto *titre = new QLabel(u"Glossaire & abréviations"_s);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Strong);
    // The label lets mouse events through, so a click on the title reaches the button beneath it.
    titre->setAttribute(Qt::WA_TransparentForMouseEvents);
    ligne->addWidget(titre, 1);
    ligne->addWidget(_fleche);
    _entete->setMinimumHeight(40);
    // This connection is made before the divider's at the end of the constructor, so basculer runs
    // first when the heading is clicked.
    connect(_entete, &QAbstractButton::clicked, this, &LegendeStatistiques::basculer);

    _corps->hide();

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(_entete);
    auto *trait = AppTheme::divider(Qt::Horizontal);
    trait->setObjectName(u"legendeTrait"_s);
    // The divider under the heading shows only while the panel is open.
    trait->hide();
    colonne->addWidget(trait);
    colonne->addWidget(_corps);
    // Qt calls slots in the order they were connected, so _ouvert already holds the new state
    // here; connected before basculer, the divider would show while folded and hide while open.
    connect(_entete, &QAbstractButton::clicked, trait, [this, trait] { trait->setVisible(_ouvert); });
}

// Gives _corps its layout, so it must run once only: basculer calls it only while _corps has no
// layout yet.
void LegendeStatistiques::_remplir()
{
    auto *grille = new QGridLayout(_corps);
    grille->setContentsMargins(12, 8, 12, 12);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(6);
    // The terms' column is at least 90 px wide, so the definitions start level; the second column
    // takes the spare width and wraps.
    grille->setColumnMinimumWidth(0, 90);
    grille->setColumnStretch(1, 1);
    int rang = 0;
    for (const Entree &e : entrees()) {
        auto *terme = new QLabel(e.terme);
        terme->setObjectName(u"terme"_s);
        AppTheme::setTextStyle(terme, AppTheme::TextStyle::SmallStrong);
        // The terms keep the lodging's navy, made readable on the dark ground.
        AppTheme::setInk(terme, [] { return AppTheme::statistiqueColor(u"adr"); });
        auto *definition = new QLabel(e.definition);
        definition->setObjectName(u"definition"_s);
        definition->setWordWrap(true);
        AppTheme::setTextStyle(definition, AppTheme::TextStyle::Small);
        AppTheme::setInk(definition, &AppTheme::mutedText);
        // Both cells align to the top, so a term stays beside the first line of a definition that
        // wraps.
        grille->addWidget(terme, rang, 0, Qt::AlignTop);
        grille->addWidget(definition, rang, 1, Qt::AlignTop);
        ++rang;
    }
}

void LegendeStatistiques::basculer()
{
    // Most tabs are read without the glossary: its entries are made when it first opens.
    if (!_corps->layout())
        _remplir();
    // Flips the state, then shows or hides the body and turns the arrow up when open, down when
    // folded.
    _ouvert = !_ouvert;
    _corps->setVisible(_ouvert);
    _fleche->setGlyph(_ouvert ? MaterialIcons::expandLess : MaterialIcons::expandMore);
}
