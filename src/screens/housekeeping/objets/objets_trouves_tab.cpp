// The "Objets trouvés" tab of housekeeping.
#include "screens/housekeeping/objets/objets_trouves_tab.h"

#include "screens/housekeeping/objets/objet_card_delegate.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Filter code that keeps every item; it is not one of the item statuses.
const QString tousLesObjets = u"tous"_s;

// Gives "Tous" first, then one chip per status in statuts() order, all in the primary colour.
QList<FilterChips::Chip> pucesObjets()
{
    const QColor navy = AppTheme::current().primary;
    QList<FilterChips::Chip> liste{{tousLesObjets, u"Tous"_s, navy}};
    for (const StatutObjet &s : ObjetCardDelegate::statuts())
        liste.append({s.code, s.filtre, navy});
    return liste;
}
} // namespace

ObjetsTrouvesTab::ObjetsTrouvesTab(QWidget *parent)
    : QWidget(parent)
    , _filtre(tousLesObjets)
    , _modele(new RecordTableModel<ObjetTrouve>({{u"Objet"_s,
                                                  [](const ObjetTrouve &o) {
                                                      // The model's single column describes an item as its
                                                      // description, its room and the card label of its
                                                      // status.
                                                      return u"%1, chambre %2, %3"_s.arg(
                                                          o.description, o.chambreNumero,
                                                          ObjetCardDelegate::statut(o.statut).carte);
                                                  }}},
                                                this))
    , _proxy(new RecordFilterProxy(this))
    , _liste(new CardListView)
    , _page(new TabPage(this))
{
    setObjectName(u"objetsTrouvesTab"_s);
    _proxy->setSourceModel(_modele);
    // Keeps a row when the filter is "tous" or equals its status exactly. Because the predicate
    // reads _filtre, refilter() must run after each change of the filter.
    _proxy->setPredicate(
        [this](int ligne) { return _filtre == tousLesObjets || _modele->record(ligne).statut == _filtre; });

    // Parented to the list view, so it lives as long as the view does.
    auto *delegue = new ObjetCardDelegate(*_modele, _liste);
    _liste->setObjectName(u"listeObjets"_s);
    _liste->setAccessibleName(u"Objets trouvés"_s);
    _liste->setModel(_proxy);
    _liste->setItemDelegate(delegue);
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index) { ouvrirMenuStatut(_modele->record(index), QCursor::pos()); });

    // The list or, when the filter keeps nothing, the storage box and "Aucun objet trouvé".
    _page->setContent(_liste);
    _page->setEmptyState(MaterialIcons::inventory2, u"Aucun objet trouvé"_s);

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->setSpacing(8);
    // Must run before setDonnees, because setFiltre and _majCompteurs use _filtres, which it
    // creates.
    contenu->addWidget(_creerEntete());
    contenu->addWidget(_page, 1);
    // Starts with no items, so every count reads zero and the page shows its empty state.
    setDonnees({});
}

ObjetsTrouvesTab::~ObjetsTrouvesTab() = default;

QWidget *ObjetsTrouvesTab::_creerEntete()
{
    auto *entete = new QWidget(this);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(0, 0, 0, 0);
    _filtres = new FilterChips(pucesObjets(), entete);
    _filtres->setObjectName(u"filtresObjets"_s);
    // Each chip reads its label and its count: "En attente (2)".
    _filtres->setCountLook(FilterChip::CountLook::InLabel);
    // A chosen chip calls setFiltre, which marks it current and refilters.
    connect(_filtres, &FilterChips::chosen, this, &ObjetsTrouvesTab::setFiltre);
    auto *ajouter = new QPushButton(MaterialIcons::icon(MaterialIcons::add, AppTheme::current().onPrimary),
                                    u"Ajouter"_s, entete);
    ajouter->setObjectName(u"ajouterObjet"_s);
    ajouter->setAccessibleName(u"Ajouter un objet trouvé"_s);
    AppTheme::setButtonKind(ajouter, AppTheme::ButtonKind::Filled);
    // The tab only emits ouvrirFormulaireObjet; it opens no form itself.
    connect(ajouter, &QPushButton::clicked, this, &ObjetsTrouvesTab::ouvrirFormulaireObjet);
    ligne->addWidget(new ScrollingRow(_filtres, u"Filtres par statut"_s, entete), 1);
    ligne->addWidget(ajouter);
    return entete;
}

void ObjetsTrouvesTab::setDonnees(const QList<ObjetTrouve> &objets)
{
    // Counts are taken over all records, not only the filtered ones. The current filter is then
    // applied again, so the list and the empty state match the new data.
    _modele->setRecords(objets);
    _majCompteurs();
    setFiltre(_filtre);
}

void ObjetsTrouvesTab::setFiltre(const QString &code)
{
    _filtre = code;
    _filtres->setCurrent(code);
    _proxy->refilter();
    // The empty state shows whenever the filter keeps no row, even when items of other statuses
    // exist.
    _page->setState(_proxy->rowCount() > 0 ? TabPage::State::Content : TabPage::State::Empty);
}

QList<ObjetTrouve> ObjetsTrouvesTab::objetsAffiches() const
{
    return visibleRecords(*_modele, *_proxy);
}

void ObjetsTrouvesTab::_majCompteurs()
{
    const QList<ObjetTrouve> &objets = _modele->records();
    // Example: items en_attente, en_attente and rendu give Tous 3, En attente 2, Rendus 1 and En
    // stock 0. An item with any other status counts only in Tous.
    _filtres->setCount(tousLesObjets, int(objets.size()));
    for (const StatutObjet &s : ObjetCardDelegate::statuts())
        _filtres->setCount(s.code,
                           int(std::count_if(objets.cbegin(), objets.cend(),
                                             [&s](const ObjetTrouve &o) { return o.statut == s.code; })));
}

QMenu *ObjetsTrouvesTab::ouvrirMenuStatut(const ObjetTrouve &objet, const QPoint &position)
{
    // WA_DeleteOnClose frees the menu once it closes, so the pointer returned is good only while
    // the menu is open.
    auto *menu = new QMenu(this);
    menu->setObjectName(u"menuStatutObjet"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Only the two statuses an item can move to are offered; "en_attente" is never one of them.
    const QList<std::pair<QString, QString>> entrees{{u"rendu"_s, u"Rendu au client"_s},
                                                     {u"stocke"_s, u"Mettre en stock"_s}};
    for (const auto &[statut, texte] : entrees) {
        QAction *action = menu->addAction(MaterialIcons::icon(ObjetCardDelegate::statut(statut).icone,
                                                              ObjetCardDelegate::statut(statut).couleur),
                                          texte);
        connect(action, &QAction::triggered, this,
                [this, id = objet.id, statut] { Q_EMIT changerStatutObjet(id, statut); });
    }
    menu->popup(position);
    return menu;
}
