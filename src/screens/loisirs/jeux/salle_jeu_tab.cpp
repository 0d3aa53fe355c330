// The "Salle de jeux" tab.
#include "screens/loisirs/jeux/salle_jeu_tab.h"

#include "base/formatters.h"
#include "screens/loisirs/jeux/equipement_card_delegate.h"
#include "screens/loisirs/jeux/page_accueil.h"
#include "widgets/app_theme.h"
#include "widgets/card_grid_view.h"
#include "widgets/record_table_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The side margin of the game grid, also given to the sessions row and the header so that their
// edges line up with the cards.
constexpr int margeJeux = 16;

// What a card says of its game, for a screen reader as the card shows it.
QString etatJeu(const EquipementLoisir &e, const QSet<int> &enregistrement)
{
    // A booking whose outcome is not known yet is told before availability, so that game says it
    // is being recorded whatever its free flag says.
    if (enregistrement.contains(e.id))
        return EnCours::enregistrement;
    return e.disponible ? u"libre"_s : u"en cours d'utilisation"_s;
}

CardGridView::Rule regleJeux()
{
    // For a width of 500 with four columns the height is lround(500 / 2.5) = 200; with two
    // columns, lround(500 / 2.8) = 179.
    return CardGridView::Rule{
        .columns = &SalleJeuTab::colonnes,
        .height = [](int largeur,
                     int colonnes) { return int(std::lround(largeur / (colonnes == 4 ? 2.5 : 2.8))); },
        .gap = 12,
        .margin = margeJeux,
    };
}
} // namespace

SalleJeuTab::SalleJeuTab(QWidget *parent)
    : QWidget(parent)
    , _modele(new RecordTableModel<EquipementLoisir>({{u"Jeu"_s,
                                                       [this](const EquipementLoisir &e) {
                                                           // The only column's text: name, hourly price and
                                                           // state. It reads _enregistrement when asked, so
                                                           // after setDonnees it follows the new states.
                                                           return u"%1, %2 de l'heure, %3"_s.arg(
                                                               e.nom, Formatters::montant(e.tarifHeure),
                                                               etatJeu(e, _enregistrement));
                                                       }}},
                                                     this))
    , _grille(new CardGridView(regleJeux()))
    , _sessions(new EnCoursListe(u"Sessions en cours"_s, u"Terminer"_s, u"terminer"_s,
                                 u"Aucune session en cours."_s))
    , _pages(new QStackedLayout(this))
{
    setObjectName(u"salleJeuTab"_s);
    _grille->setObjectName(u"grilleJeux"_s);
    _grille->setAccessibleName(u"Jeux de la salle"_s);
    _grille->setModel(_modele);
    _grille->setFitToContent(true);
    // The delegate draws each card from the model and the two sets given here.
    _grille->setItemDelegate(new EquipementCardDelegate(*_modele, _enVoi, _enregistrement, _grille));
    connect(_grille, &CardGridView::choisi, this, [this](const QModelIndex &index) {
        const EquipementLoisir &e = _modele->record(index);
        // A game whose booking is on its way from this screen emits nothing, so it cannot be
        // booked a second time meanwhile.
        if (!_enVoi.contains(e.id))
            Q_EMIT reserver(e);
    });

    auto *page = new QWidget;
    AppTheme::setGround(page, AppTheme::Ground::Page);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 12, 0, 12);
    _sessions->setObjectName(u"sessionsEnCours"_s);
    _sessions->setHauteurMax(3);
    connect(_sessions, &EnCoursListe::action, this, &SalleJeuTab::terminer);
    auto *sessions = new QHBoxLayout;
    sessions->setContentsMargins(margeJeux, 0, margeJeux, 8);
    sessions->addWidget(_sessions);
    colonne->addLayout(sessions);
    auto *entete = new QHBoxLayout;
    entete->setContentsMargins(margeJeux, 0, margeJeux, 0);
    auto *titre = new QLabel(u"Jeux de la salle"_s, page);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::TitleMedium);
    auto *aide = new QLabel(u"Appuyez sur une carte pour réserver"_s, page);
    AppTheme::setTextStyle(aide, AppTheme::TextStyle::Caption);
    entete->addWidget(titre);
    entete->addStretch(1);
    entete->addWidget(aide);
    colonne->addLayout(entete);
    colonne->addWidget(_grille);
    colonne->addStretch(1);
    // The page scrolls vertically only; widgetResizable makes it take the area's width.
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(page);

    // Index 0 is the scrolled games page and index 1 the welcome page; setDonnees and pageAccueil
    // depend on this order.
    _pages->addWidget(defilement);
    _pages->addWidget(new PageAccueil(this));
}

SalleJeuTab::~SalleJeuTab() = default;

int SalleJeuTab::colonnes(int largeurGrille)
{
    // For example, 420 gives 4 columns and 419 gives 2.
    return largeurGrille >= 420 ? 4 : 2;
}

void SalleJeuTab::setDonnees(const QList<EquipementLoisir> &equipements, const QSet<int> &enVoi,
                             const QSet<int> &enregistrement)
{
    // The sets are stored before the records, so the new list is drawn and read out with the new
    // states.
    _enVoi = enVoi;
    _enregistrement = enregistrement;
    _modele->setRecords(equipements);
    // An empty list shows the welcome page; any game shows the grid.
    _pages->setCurrentIndex(equipements.isEmpty() ? 1 : 0);
    // The viewport is repainted even when the records are unchanged, because only the sets may
    // have changed.
    _grille->viewport()->update();
}

void SalleJeuTab::setSessions(QList<EnCours> sessions)
{
    _sessions->setCartes(std::move(sessions));
}

bool SalleJeuTab::pageAccueil() const
{
    // True only while the welcome page, shown for an empty game list, is current.
    return _pages->currentIndex() == 1;
}
