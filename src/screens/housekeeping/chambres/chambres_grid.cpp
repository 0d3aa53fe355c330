// The "Chambres" tab of housekeeping.
#include "screens/housekeeping/chambres/chambres_grid.h"

#include "screens/housekeeping/chambres/changer_statut_dialog.h"
#include "screens/housekeeping/chambres/tuile_statut_delegate.h"
#include "screens/housekeeping/statuts_housekeeping.h"
#include "widgets/app_theme.h"
#include "widgets/card_grid_view.h"
#include "widgets/count_badge.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/notice_box.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {
// Sentinel filter code: the proxy predicate lets every room through while `_filtre` equals it, it
// is the filter a new grid starts with, and its chip is the one `_majCompteurs` gives the total
// count.
const QString toutesLesChambres = u"toutes"_s;

// Builds the chips: "Toutes" first, in the theme's primary colour, then one per room status in the
// order `StatutsHousekeeping::chambre()` gives them. Each chip is keyed by its status code, so the
// code that `chosen` sends is the one `setFiltre` compares against `Chambre::statut`.
QList<FilterChips::Chip> pucesStatutChambre()
{
    QList<FilterChips::Chip> liste{{toutesLesChambres, u"Toutes"_s, AppTheme::current().primary}};
    for (const StatutAffichage &s : StatutsHousekeeping::chambre())
        liste.append({s.code, s.filtre, s.couleur});
    return liste;
}

// Shared by the model's text column and the tile title, so both read the same; numero "12" gives
// "Ch. 12".
QString titreCarteChambre(const Chambre &c)
{
    return u"Ch. "_s + c.numero;
}
} // namespace

ChambresGrid::ChambresGrid(QWidget *parent)
    : QWidget(parent)
    , _filtre(toutesLesChambres)
    , _chambres(new RecordTableModel<Chambre>({{u"Chambre"_s,
                                                [](const Chambre &c) {
                                                    // The model's text for a room joins its title, short
                                                    // type and the status's card label, separated by
                                                    // commas.
                                                    return u"%1, %2, %3"_s.arg(
                                                        titreCarteChambre(c), typeLabel(c.type),
                                                        StatutsHousekeeping::chambre(c.statut).carte);
                                                }}},
                                              this))
    , _proxy(new RecordFilterProxy(this))
    , _salles(new RecordTableModel<SalleConference>(
          {{u"Salle"_s,
            [](const SalleConference &s) {
                // A hall's text is its code and name, then its status's card label.
                return u"%1 %2, %3"_s.arg(s.code, s.nom, StatutsHousekeeping::salle(s.statut).carte);
            }}},
          this))
    , _filtres(new FilterChips(pucesStatutChambre(), this))
    , _grilleChambres(new CardGridView(CardGridView::upToWidth(160, 0.82)))
    , _grilleSalles(new CardGridView(CardGridView::upToWidth(180, 1.0)))
    , _aucune(new QLabel(u"Aucune chambre"_s, this))
{
    setObjectName(u"chambresGrid"_s);
    _proxy->setSourceModel(_chambres);
    // The predicate receives a source row and reads `_filtre` each time it runs, so changing
    // `_filtre` has no effect on the grid until the proxy is refiltered, as `setFiltre` does.
    _proxy->setPredicate([this](int ligne) {
        return _filtre == toutesLesChambres || _chambres->record(ligne).statut == _filtre;
    });

    _filtres->setObjectName(u"filtresStatut"_s);
    for (const StatutAffichage &s : StatutsHousekeeping::chambre())
        _filtres->chip(s.code)->setDotted(true);
    connect(_filtres, &FilterChips::chosen, this, &ChambresGrid::setFiltre);

    _grilleChambres->setObjectName(u"grilleChambres"_s);
    _grilleChambres->setAccessibleName(u"Chambres"_s);
    _grilleChambres->setModel(_proxy);
    _grilleChambres->setFitToContent(true);
    // Room tiles take their band and colour from the status; the "DÉPART" badge shows when the
    // room's number is in the set last passed to `setDonnees`.
    _grilleChambres->setItemDelegate(new TuileStatutDelegate(
        [this](const QModelIndex &index) {
            const Chambre &c = _chambres->record(index);
            const StatutAffichage s = StatutsHousekeeping::chambre(c.statut);
            return TuileStatut{.bande = s.couleur,
                               .couleur = s.couleur,
                               .icone = s.icone,
                               .titre = titreCarteChambre(c),
                               .ligne = typeLabel(c.type),
                               .puce = s.carte,
                               .badge = _depart.contains(c.numero) ? u"DÉPART"_s : QString()};
        },
        _grilleChambres));
    // A tap on a room card opens its status dialog; the choice comes back through `changerStatut`.
    connect(_grilleChambres, &CardGridView::choisi, this,
            [this](const QModelIndex &index) { ouvrirStatutChambre(_chambres->record(index)); });

    _grilleSalles->setObjectName(u"grilleSalles"_s);
    _grilleSalles->setAccessibleName(u"Salles de conférence"_s);
    _grilleSalles->setModel(_salles);
    _grilleSalles->setFitToContent(true);
    _grilleSalles->setItemDelegate(new TuileStatutDelegate(
        [this](const QModelIndex &index) {
            const SalleConference &salle = _salles->record(index);
            const StatutAffichage s = StatutsHousekeeping::salle(salle.statut);
            // Halls always get a teal band whatever their status, with their capacity as a detail
            // line behind a people icon.
            return TuileStatut{.bande = AppTheme::teal(),
                               .couleur = s.couleur,
                               .icone = s.icone,
                               .titre = salle.code,
                               .ligne = salle.nom,
                               .detail = QString::number(salle.capacite),
                               .detailIcone = MaterialIcons::people,
                               .puce = s.carte};
        },
        _grilleSalles));
    connect(_grilleSalles, &CardGridView::choisi, this,
            [this](const QModelIndex &index) { ouvrirStatutSalle(_salles->record(index)); });

    // One scrolling page: the rooms, then the halls under their heading.
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 12);
    colonne->setSpacing(0);
    colonne->addWidget(_grilleChambres);
    // Must run before `_majContenu`, which uses the `_sectionSalles` and `_nombreSalles` pointers
    // this call sets.
    colonne->addWidget(_creerSectionSalles());
    colonne->addWidget(_grilleSalles);
    // The hall read failure sits inside the scrolling page, under the halls, and stays hidden
    // until `setEchecSalles` gets an error; its "Réessayer" button only emits `relireSalles`.
    _echecSalles = new NoticeBox(MaterialIcons::errorOutline, AppTheme::negative(), page);
    _echecSalles->setObjectName(u"echecSalles"_s);
    _echecSalles->setTitle(u"Impossible de charger les salles de conférence"_s);
    auto *reessayer = new QPushButton(u"Réessayer"_s, _echecSalles);
    reessayer->setObjectName(u"reessayerSalles"_s);
    connect(reessayer, &QPushButton::clicked, this, &ChambresGrid::relireSalles);
    _echecSalles->addTrailing(reessayer);
    _echecSalles->hide();
    auto *marges = new QHBoxLayout;
    marges->setContentsMargins(12, 14, 12, 0);
    marges->addWidget(_echecSalles);
    colonne->addLayout(marges);
    colonne->addStretch(1);
    // `setWidgetResizable` makes the page follow the viewport's width, and with the horizontal bar
    // off the card grids have to fit that width.
    auto *defilement = new QScrollArea(this);
    defilement->setObjectName(u"defilementChambres"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(page);
    AppTheme::setGround(page, AppTheme::Ground::Page);
    _defilement = defilement;

    _aucune->setObjectName(u"aucuneChambre"_s);
    _aucune->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(_aucune, AppTheme::TextStyle::EmptyState);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(4);
    auto *barre = new QHBoxLayout;
    barre->setContentsMargins(12, 0, 12, 0);
    // The chips sit above the scroll area, so the filter stays in view while the cards scroll.
    barre->addWidget(new ScrollingRow(_filtres, u"Filtres par statut"_s, this));
    layout->addLayout(barre);
    // Both take stretch 1, and `_majContenu` shows only one of the scroll area and "Aucune
    // chambre" at a time.
    layout->addWidget(_defilement, 1);
    layout->addWidget(_aucune, 1);
    // Every pointer `_majContenu` reads is set by now; with empty models and no failure it shows
    // "Aucune chambre".
    _majContenu();
}

ChambresGrid::~ChambresGrid() = default;

// Stores the heading and its badge in members, so `_majContenu` can hide both and update the
// count.
QWidget *ChambresGrid::_creerSectionSalles()
{
    _sectionSalles = new QWidget;
    auto *ligne = new QHBoxLayout(_sectionSalles);
    ligne->setContentsMargins(12, 14, 12, 0);
    auto *titre = new QLabel(u"Salles de conférence"_s, _sectionSalles);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Strong);
    AppTheme::setInk(titre, AppTheme::teal()); // the teal of conference rooms
    _nombreSalles = new CountBadge(AppTheme::teal(), _sectionSalles);
    _nombreSalles->setObjectName(u"nombreSalles"_s);
    ligne->addWidget(titre);
    ligne->addWidget(_nombreSalles);
    ligne->addStretch(1);
    return _sectionSalles;
}

void ChambresGrid::setDonnees(const QList<Chambre> &chambres, const QList<SalleConference> &salles,
                              const QSet<QString> &departAujourdhui)
{
    // `_depart` is set before the models are reset, so tiles repainted after the reset already
    // read the new set; `_filtre` is left as it was.
    _depart = departAujourdhui;
    _chambres->setRecords(chambres);
    _salles->setRecords(salles);
    // Counts first, then which parts are visible.
    _majCompteurs();
    _majContenu();
}

void ChambresGrid::setEchecSalles(const std::optional<QString> &erreur)
{
    // With no error the text is emptied and the notice hidden; `_majContenu` follows because a
    // visible notice counts as content and keeps the empty label away.
    _echecSalles->setText(erreur.value_or(QString()));
    _echecSalles->setVisible(erreur.has_value());
    _majContenu();
}

void ChambresGrid::setFiltre(const QString &code)
{
    // `_filtre` must be set before `refilter`, since the predicate reads it; `setCurrent` also
    // keeps the chips in step when the filter is set from outside.
    _filtre = code;
    _filtres->setCurrent(code);
    _proxy->refilter();
    // A filter can leave zero rooms, which may switch the empty label on.
    _majContenu();
}

QList<Chambre> ChambresGrid::chambresAffichees() const
{
    return visibleRecords(*_chambres, *_proxy);
}

// Counts run over all rooms, not the filtered ones, so the chip figures do not move when the
// filter changes. With 3 rooms, two of them "sale", "Toutes" shows 3 and "sale" shows 2; a room
// whose status is in no chip counts only in "Toutes".
void ChambresGrid::_majCompteurs()
{
    // Rooms only: the halls have statuses of their own.
    _filtres->setCount(toutesLesChambres, int(_chambres->records().size()));
    for (const StatutAffichage &s : StatutsHousekeeping::chambre())
        _filtres->setCount(s.code,
                           int(std::count_if(_chambres->records().cbegin(), _chambres->records().cend(),
                                             [&s](const Chambre &c) { return c.statut == s.code; })));
}

void ChambresGrid::_majContenu()
{
    const int nbSalles = _salles->rowCount();
    // Empty only when the filter keeps no room, there is no hall and no failure is shown. A filter
    // that keeps 0 rooms while 2 halls exist leaves the page visible, showing only the halls.
    const bool vide = _proxy->rowCount() == 0 && nbSalles == 0 && _echecSalles->isHidden();
    _aucune->setVisible(vide);
    _defilement->setVisible(!vide);
    // With no halls, both the heading and its grid disappear.
    _sectionSalles->setVisible(nbSalles > 0);
    _grilleSalles->setVisible(nbSalles > 0);
    _nombreSalles->setCount(nbSalles, u"%1 salle(s) de conférence"_s.arg(nbSalles));
}

ChangerStatutDialog *ChambresGrid::ouvrirStatutChambre(const Chambre &chambre)
{
    // Rooms get no title glyph (0) and the primary accent. `chambre` is captured by value, so the
    // signal carries the record as it was when the dialog opened.
    auto *dialog = new ChangerStatutDialog(u"Chambre %1 — %2"_s.arg(chambre.numero, typeLabel(chambre.type)),
                                           0, chambre.statut, StatutsHousekeeping::chambre(),
                                           AppTheme::current().primary, this);
    // `open()` does not block; the dialog deletes itself once closed, and the returned pointer is
    // only usable until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ChangerStatutDialog::confirme, this,
            [this, chambre](const QString &statut) { Q_EMIT changerStatut(chambre, statut); });
    dialog->open();
    return dialog;
}

ChangerStatutDialog *ChambresGrid::ouvrirStatutSalle(const SalleConference &salle)
{
    // The same dialog for a hall, with the meeting-room glyph, the halls' own statuses and the
    // teal accent.
    auto *dialog =
        new ChangerStatutDialog(u"%1 — %2"_s.arg(salle.code, salle.nom), MaterialIcons::meetingRoom,
                                salle.statut, StatutsHousekeeping::salle(), AppTheme::teal(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ChangerStatutDialog::confirme, this,
            [this, salle](const QString &statut) { Q_EMIT changerStatutSalle(salle, statut); });
    dialog->open();
    return dialog;
}
