// The history of a department's cash closings.
#include "screens/caisse/arrets/historique_arret_view.h"

#include "base/clock.h"
#include "documents/historique_arrets_pdf.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_output.h"
#include "screens/caisse/arrets/arret_card_delegate.h"
#include "screens/caisse/arrets/arret_table_delegate.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/date_chip.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_output_actions.h"
#include "widgets/record_table_model.h"
#include "widgets/tab_page.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The earliest day the date filters offer.
const QDate premierJour(2020, 1, 1);

// Makes a tool button with its glyph in the accent ink and the text beside it, and gives it the
// same text as its accessible name; the parent may be null, as for the agent chip, which then gets
// its parent from the layout that takes it.
QToolButton *boutonOutil(char16_t glyph, const QString &texte, const QString &nom, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setIcon(MaterialIcons::icon(glyph, &AppTheme::accentText));
    bouton->setText(texte);
    bouton->setAccessibleName(texte);
    bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return bouton;
}
} // namespace

// The PDF output starts as the system's own and is replaced only through setPdfOutput; the filter
// proxy sits between the model and both bodies, so the table and the cards always show the same
// rows.
HistoriqueArretView::HistoriqueArretView(AuthService &auth, QString service, QColor couleur, QWidget *parent)
    : QWidget(parent)
    , _caisse(auth)
    , _service(std::move(service))
    , _couleur(std::move(couleur))
    , _sortie(&PdfOutput::systeme())
    , _modele(new RecordTableModel<ArretHistorique>(ArretTableDelegate::colonnes(), this))
    , _filtre(new RecordFilterProxy(this))
    , _page(new TabPage(this))
{
    setObjectName(u"historiqueArretView"_s);
    _filtre->setSourceModel(_modele);
    // The predicate reads the date chips and the chosen agent, which exist only once _creerContenu
    // has run on the next line, so nothing may refilter before then.
    _filtre->setPredicate([this](int row) { return _passe(_modele->record(row)); });

    _page->setContent(_creerContenu());
    auto *actualiser =
        new QPushButton(MaterialIcons::icon(MaterialIcons::refresh, _couleur), u"Actualiser"_s);
    actualiser->setObjectName(u"actualiserVide"_s);
    actualiser->setAccessibleName(u"Actualiser"_s);
    AppTheme::setButtonKind(actualiser, AppTheme::ButtonKind::Outlined);
    AppTheme::setAccent(actualiser, _couleur);
    connect(actualiser, &QPushButton::clicked, _page, [this] { _page->reload(); });
    _page->setEmptyState(MaterialIcons::history, u"Aucun arrêt enregistré"_s, actualiser);
    // The page's flag is ignored: a reload from the page runs the same read as the one at
    // construction.
    _page->setLoader([this](bool) { _charger(); });
    // A closing of this till whose reply was lost is settled by the history read again: the desk is told
    // once, and the next closing is planned on the period as it then stands.
    _page->settlesWritesUnder([this] { return QStringList{_caisse.cleArret(_service)}; });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_page);
    _charger();
}

HistoriqueArretView::~HistoriqueArretView() = default;

// The first count is only recorded, with no reload, since the constructor has already loaded.
// After that, only a different count reloads: 3 then 3 does nothing, while 3 then 4 empties the
// table, rebuilds the agent menu and reads the history again.
void HistoriqueArretView::setCompteurArrets(int compteur)
{
    const bool change = _compteur && *_compteur != compteur;
    _compteur = compteur;
    if (!change)
        return;
    _modele->setRecords({});
    _remplirAgents();
    _charger();
}

// Only the pointer is kept, so the output passed in must outlive this view.
void HistoriqueArretView::setPdfOutput(PdfOutput &sortie)
{
    _sortie = &sortie;
}

// Every record loaded, whatever the filters keep.
const QList<ArretHistorique> &HistoriqueArretView::arrets() const
{
    return _modele->records();
}

// Each distinct name once, leaving out closings with no agent, sorted by QString's operator<,
// which compares code units: capitals sort before lower case, so "Zoé" comes before "alain".
QStringList HistoriqueArretView::agents() const
{
    QStringList noms;
    for (const ArretHistorique &a : arrets())
        if (a.agentNom && !noms.contains(*a.agentNom))
            noms.append(*a.agentNom);
    std::sort(noms.begin(), noms.end());
    return noms;
}

// On success the records are replaced first, then the agent menu is rebuilt from them and the
// filters are applied; the returned flag tells the page whether the history holds any closing at
// all, before any filter.
void HistoriqueArretView::_charger()
{
    _page->load<QList<ArretHistorique>>([this] { return _caisse.getHistoriqueArrets(_service); },
                                        [this](QList<ArretHistorique> arrets) {
                                            _modele->setRecords(std::move(arrets));
                                            _remplirAgents();
                                            _filtresChanges();
                                            return _modele->rowCount() > 0;
                                        });
}

// A day chosen "Du" counts from its first moment, a day chosen "Au" up to its last second.
bool HistoriqueArretView::_passe(const ArretHistorique &arret) const
{
    // With "Du" set to the 5th, a closing made at 00:00:00 on the 5th passes. With "Au" set to the
    // 5th, one at 23:59:59 passes, but one at 23:59:59.500 is dropped, because the bound carries
    // no milliseconds.
    if (const auto du = _du->date(); du && arret.createdAt < QDateTime(*du, QTime(0, 0)))
        return false;
    if (const auto au = _au->date(); au && arret.createdAt > QDateTime(*au, QTime(23, 59, 59)))
        return false;
    // Once an agent is chosen, a closing with no agent name compares unequal and is left out.
    return !_agent || arret.agentNom == _agent;
}

// The rows the filter keeps, in the filter's order; this is the list printed and exported, so the
// document matches the screen.
QList<ArretHistorique> HistoriqueArretView::_historiqueFiltre() const
{
    QList<ArretHistorique> arrets;
    arrets.reserve(_filtre->rowCount());
    for (int row = 0; row < _filtre->rowCount(); ++row)
        arrets.append(_modele->record(_filtre->index(row, 0)));
    return arrets;
}

void HistoriqueArretView::_filtresChanges()
{
    _filtre->refilter();
    // Réinitialiser appears only while at least one filter is set.
    _reinitialiser->setVisible(_du->date() || _au->date() || _agent);
    _afficherCorps();
}

// An empty result shows the "no result" page and disables printing and export. Otherwise a view at
// least largeurTableau wide shows the table, and a narrower one the cards.
void HistoriqueArretView::_afficherCorps()
{
    const bool vide = _filtre->rowCount() == 0;
    _imprimerBouton->setEnabled(!vide);
    _exporterBouton->setEnabled(!vide);
    QWidget *corps = vide                        ? _aucunResultat
                     : width() >= largeurTableau ? static_cast<QWidget *>(_tableau)
                                                 : _cartes;
    _corps->setCurrentWidget(corps);
}

void HistoriqueArretView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The body is chosen again on every resize, so crossing largeurTableau swaps the table for the
    // cards, or the cards for the table, without a reload.
    _afficherCorps();
}

void HistoriqueArretView::_remplirAgents()
{
    // The menu is emptied and refilled after each load. Its actions sit in an exclusive group, so
    // only one entry stays checked, and the entry equal to the current agent starts checked.
    _agentMenu->clear();
    const QStringList noms = agents();
    auto *groupe = new QActionGroup(_agentMenu);
    const auto ajouter = [&](const QString &texte, std::optional<QString> agent) {
        QAction *action = _agentMenu->addAction(texte);
        action->setCheckable(true);
        action->setChecked(agent == _agent);
        groupe->addAction(action);
        connect(action, &QAction::triggered, this, [this, agent] { _choisirAgent(agent); });
    };
    ajouter(u"Tous les agents"_s, std::nullopt);
    for (const QString &nom : noms)
        ajouter(nom, nom);
    // Without any agent's name the chip has nothing to offer.
    _agentChip->setEnabled(!noms.isEmpty());
}

// The chip shows the chosen name, or "Agent" for all. The menu entry is checked by comparing its
// text with the name, or with "Tous les agents" when no agent is chosen.
void HistoriqueArretView::_choisirAgent(std::optional<QString> agent)
{
    _agent = std::move(agent);
    _agentChip->setText(_agent.value_or(u"Agent"_s));
    _agentChip->setAccessibleName(u"Agent : "_s + _agent.value_or(u"tous"_s));
    for (QAction *action : _agentMenu->actions())
        action->setChecked(action->text() == _agent.value_or(u"Tous les agents"_s));
    _filtresChanges();
}

// Only a font error is caught: it is shown in the message bar and nothing is returned, so printing
// and export then do nothing. The chosen dates go into the document as its bounds.
std::optional<QByteArray> HistoriqueArretView::_genererPdf(const QList<ArretHistorique> &arrets)
{
    try {
        return HistoriqueArretsPdf::generer(_service, arrets, _du->date(), _au->date(), Clock::now());
    } catch (const Pdf::FontError &erreur) {
        MessageBar::show(this, u"Document impossible à produire : "_s + erreur.message(),
                         MessageBar::Failure);
        return std::nullopt;
    }
}

// Print and export build the same document from the filtered rows and give it a file name made
// from the department and today's date.
void HistoriqueArretView::_imprimer()
{
    if (const auto pdf = _genererPdf(_historiqueFiltre()))
        PdfOutputActions::print(this, *_sortie, *pdf,
                                HistoriqueArretsPdf::nomFichier(_service, Clock::now().date()));
}

void HistoriqueArretView::_exporter()
{
    if (const auto pdf = _genererPdf(_historiqueFiltre()))
        PdfOutputActions::saveCopy(this, *_sortie, *pdf,
                                   HistoriqueArretsPdf::nomFichier(_service, Clock::now().date()));
}

QWidget *HistoriqueArretView::_creerContenu()
{
    auto *contenu = new QWidget;
    _imprimerBouton =
        new QPushButton(MaterialIcons::icon(MaterialIcons::print, _couleur), u"Imprimer"_s, contenu);
    _imprimerBouton->setObjectName(u"imprimer"_s);
    _imprimerBouton->setAccessibleName(u"Imprimer"_s);
    AppTheme::setButtonKind(_imprimerBouton, AppTheme::ButtonKind::Outlined);
    AppTheme::setAccent(_imprimerBouton, _couleur);
    connect(_imprimerBouton, &QPushButton::clicked, this, &HistoriqueArretView::_imprimer);
    _exporterBouton = AppTheme::filledButton(MaterialIcons::pictureAsPdf, u"Exporter PDF"_s, u"exporterPdf"_s,
                                             contenu, _couleur);
    connect(_exporterBouton, &QPushButton::clicked, this, &HistoriqueArretView::_exporter);

    // This page differs from the page's empty state: the history holds closings, but the filters
    // keep none of them.
    _aucunResultat = new QWidget;
    auto *icone = new IconLabel(MaterialIcons::history, &AppTheme::mutedText, 48, _aucunResultat);
    auto *texte = new QLabel(u"Aucun résultat pour ces filtres"_s, _aucunResultat);
    texte->setObjectName(u"aucunResultat"_s);
    texte->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(texte, AppTheme::TextStyle::BodyLarge);
    auto *colonneVide = new QVBoxLayout(_aucunResultat);
    colonneVide->addStretch(1);
    colonneVide->addWidget(icone, 0, Qt::AlignHCenter);
    colonneVide->addWidget(texte);
    colonneVide->addStretch(2);

    // The order of the stack does not matter, because _afficherCorps always picks a body by its
    // widget.
    _corps = new QStackedWidget(contenu);
    _corps->addWidget(_tableauHisto());
    _corps->addWidget(_cartesMobile());
    _corps->addWidget(_aucunResultat);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(_imprimerBouton);
    actions->addWidget(_exporterBouton);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(12, 8, 12, 0);
    colonne->addWidget(_creerBarreFiltres());
    colonne->addLayout(actions);
    colonne->addWidget(_corps, 1);
    return contenu;
}

QWidget *HistoriqueArretView::_creerBarreFiltres()
{
    auto *barre = new QWidget;
    _du = _chipDate(u"Du"_s, u"chipDu"_s);
    _au = _chipDate(u"Au"_s, u"chipAu"_s);
    _reinitialiser = boutonOutil(MaterialIcons::clear, u"Réinitialiser"_s, u"reinitialiser"_s, barre);
    // Resetting clears both dates, then the agent through _choisirAgent, which also resets the
    // chip's text and refilters.
    connect(_reinitialiser, &QToolButton::clicked, this, [this] {
        _du->setDate(std::nullopt);
        _au->setDate(std::nullopt);
        _choisirAgent(std::nullopt);
    });
    auto *actualiser = new QToolButton(barre);
    actualiser->setObjectName(u"actualiser"_s);
    // This button shares the page's refresh action, so it follows that action's enabled state.
    actualiser->setDefaultAction(_page->refreshAction());
    actualiser->setToolTip(u"Actualiser"_s);
    actualiser->setAccessibleName(u"Actualiser"_s);

    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);
    ligne->addWidget(_du);
    ligne->addWidget(_au);
    ligne->addWidget(_chipAgent());
    ligne->addWidget(_reinitialiser);
    ligne->addStretch(1);
    ligne->addWidget(actualiser);

    // One line that scrolls sideways when the view is too narrow for it.
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"barreFiltres"_s);
    defilement->setWidget(barre);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defilement->viewport()->setAutoFillBackground(false);
    barre->setAutoFillBackground(false);
    // The fixed height leaves room for the horizontal scroll bar below the chips, so the bar never
    // covers them when it appears.
    defilement->setFixedHeight(barre->sizeHint().height() +
                               defilement->horizontalScrollBar()->sizeHint().height());
    return defilement;
}

DateChip *HistoriqueArretView::_chipDate(const QString &label, const QString &nom)
{
    auto *chip = new DateChip(label);
    chip->setObjectName(nom);
    chip->setColor(_couleur);
    // A date can be chosen from premierJour up to tomorrow's date.
    chip->setRange(premierJour, Clock::now().addDays(1).date());
    connect(chip, &DateChip::dateChanged, this, &HistoriqueArretView::_filtresChanges);
    return chip;
}

QToolButton *HistoriqueArretView::_chipAgent()
{
    // The chip is created without a parent and is placed by the filter bar's layout. Its menu is
    // its child, so the menu goes with it, and InstantPopup opens the menu on a plain click.
    _agentChip = boutonOutil(MaterialIcons::person, u"Agent"_s, u"chipAgent"_s, nullptr);
    _agentMenu = new QMenu(_agentChip);
    _agentMenu->setObjectName(u"menuAgents"_s);
    _agentChip->setMenu(_agentMenu);
    _agentChip->setPopupMode(QToolButton::InstantPopup);
    _agentChip->setAccessibleName(u"Agent : tous"_s);
    return _agentChip;
}

// Each column is given the delegate's fixed width, and those widths are summed to cap the table's
// width. Rows keep the delegate's height, because the cells are painted on several lines while
// word wrap stays off.
QTableView *HistoriqueArretView::_tableauHisto()
{
    _tableau = new QTableView;
    _tableau->setObjectName(u"tableauHisto"_s);
    _tableau->setAccessibleName(u"Arrêts de caisse"_s);
    _tableau->setModel(_filtre);
    // The view's model is the filter, but the delegate is given the source model.
    _tableau->setItemDelegate(new ArretTableDelegate(*_modele, _couleur, _tableau));
    auto *entete = new ArretTableHeader(_couleur, _tableau);
    _tableau->setHorizontalHeader(entete);
    int largeur = 0;
    for (int colonne = 0; colonne < _modele->columnCount(); ++colonne) {
        entete->resizeSection(colonne, ArretTableDelegate::largeur(colonne));
        largeur += ArretTableDelegate::largeur(colonne);
    }
    _tableau->verticalHeader()->hide();
    _tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    _tableau->verticalHeader()->setDefaultSectionSize(ArretTableDelegate::hauteurLigne);
    _tableau->setShowGrid(false);
    _tableau->setWordWrap(false);
    _tableau->setSelectionBehavior(QAbstractItemView::SelectRows);
    _tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    _tableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _tableau->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _tableau->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // As wide as its columns and its border, and room for the vertical scroll bar.
    _tableau->setMaximumWidth(largeur + 2 * _tableau->frameWidth() +
                              _tableau->verticalScrollBar()->sizeHint().width());
    return _tableau;
}

// The cards read the same filter as the table, so switching between the two bodies keeps the same
// rows and order.
CardListView *HistoriqueArretView::_cartesMobile()
{
    _cartes = new CardListView;
    _cartes->setObjectName(u"cartesMobile"_s);
    _cartes->setAccessibleName(u"Arrêts de caisse"_s);
    _cartes->setModel(_filtre);
    _cartes->setItemDelegate(new ArretCardDelegate(*_modele, _couleur, _cartes));
    return _cartes;
}
