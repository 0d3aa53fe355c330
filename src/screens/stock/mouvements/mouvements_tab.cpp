// The journal of the store room's movements.
#include "screens/stock/mouvements/mouvements_tab.h"

#include "base/formatters.h"
#include "screens/stock/mouvements/mouvement_tile_delegate.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_search_model.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"
#include "widgets/search_field.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
// The empty code means every type. Each chip uses the same navy colour.
QList<FilterChips::Chip> chipsTypes()
{
    const QColor navy = AppTheme::current().navy;
    return {{QString(), u"Tout"_s, navy},
            {u"entree"_s, u"Entrées"_s, navy},
            {u"sortie"_s, u"Sorties"_s, navy},
            {u"defectueux"_s, u"Défectueux"_s, navy},
            {u"inventaire"_s, u"Inventaires"_s, navy},
            {u"ajustement"_s, u"Ajustements"_s, navy}};
}

// What a screen reader says of a row.
QList<RecordTableModel<StockMouvement>::Column> colonnesMouvements()
{
    // A single column whose text joins the product, signed quantity, reason and date, in that
    // order.
    return {{u"Mouvement"_s, [](const StockMouvement &m) {
                 return u"%1, %2, %3, %4"_s.arg(m.produitNom, MouvementTileDelegate::quantiteTexte(m),
                                                m.motif, Formatters::dateHeureTexte(m.createdAt));
             }}};
}
} // namespace

namespace Stock {

// _pile and _liste start without a parent. They get one when added to the layout and to the stack.
MouvementsTab::MouvementsTab(QWidget *parent)
    : QWidget(parent)
    , _modele(new RecordTableModel<StockMouvement>(colonnesMouvements(), this))
    , _filtre(new RecordSearchModel(this))
    , _pile(new QStackedWidget)
    , _liste(new CardListView)
{
    setObjectName(u"mouvementsTab"_s);
    // The search looks into the product's name and the reason only.
    _modele->setSearchText([](const StockMouvement &m) { return m.produitNom + u'\n' + m.motif; });
    _filtre->setSourceModel(_modele);
    // An empty _type accepts every row. Otherwise only rows of exactly that type pass, before the
    // search applies.
    _filtre->setPredicate([this](int row) { return _type.isEmpty() || _modele->record(row).type == _type; });

    _liste->setObjectName(u"listeMouvements"_s);
    _liste->setAccessibleName(u"Mouvements"_s);
    // Every row is as high as the first: the journal lays out without measuring each one.
    _liste->setUniformItemSizes(true);
    // A journal to read: nothing in it is chosen.
    _liste->setSelectionMode(QAbstractItemView::NoSelection);
    _liste->setModel(_filtre);
    _liste->setItemDelegate(new MouvementTileDelegate(*_modele, _liste));
    auto *vide = new StateView;
    vide->setEmptyState(MaterialIcons::swapHoriz, u"Aucun mouvement"_s);
    vide->emptyLabel()->setObjectName(u"aucunMouvement"_s);
    // The empty view always shows its empty state. The stack chooses between it and the list.
    vide->showEmpty();
    _pile->addWidget(_liste);
    _pile->addWidget(vide);

    _recherche =
        new SearchField(u"Rechercher par produit ou motif…"_s, u"Rechercher par produit ou motif"_s, this);
    _recherche->setObjectName(u"rechercheMouvement"_s);
    // The journal's own search model, not the kit's proxy: it drives it itself.
    connect(_recherche, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _filtre->setSearch(texte);
        _majPile();
    });
    _types = new FilterChips(chipsTypes(), this);
    _types->setObjectName(u"filtresType"_s);
    connect(_types, &FilterChips::chosen, this, &MouvementsTab::_choisirType);

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->addWidget(_recherche);
    contenu->addWidget(new ScrollingRow(_types, u"Filtres par type"_s, this));
    contenu->addWidget(AppTheme::divider(Qt::Horizontal, this));
    contenu->addWidget(_pile, 1);
    // Run at once, so the empty view shows before any movement arrives.
    _filtrer();
}

MouvementsTab::~MouvementsTab() = default;

// A hidden tab only keeps the latest list. The model is rebuilt when the tab is shown, and a list
// that arrives later replaces one still waiting.
void MouvementsTab::setMouvements(QList<StockMouvement> mouvements)
{
    _enAttente = std::move(mouvements);
    if (isVisible())
        _remplir();
}

void MouvementsTab::showEvent(QShowEvent *event)
{
    // Pending movements are filled in before the base show event, so the tab appears with them.
    _remplir();
    QWidget::showEvent(event);
}

void MouvementsTab::_remplir() const
{
    if (!_enAttente)
        return;
    // The list is taken out and the pending slot is reset before filling, so a call made while
    // filling finds nothing pending.
    QList<StockMouvement> mouvements = std::move(*_enAttente);
    _enAttente.reset();
    // The refill and the switch between list and empty view run inside StockChamps::garderPlace on
    // the list.
    StockChamps::garderPlace(_liste, [&] {
        _modele->setRecords(std::move(mouvements)); // filtered again by the search model
        _majPile();
    });
}

const QList<StockMouvement> &MouvementsTab::mouvements() const
{
    // Pending movements are filled in first, so callers get the latest list even when the tab was
    // never shown.
    _remplir();
    return _modele->records();
}

QList<StockMouvement> MouvementsTab::mouvementsAffiches() const
{
    _remplir();
    // The rows that pass the type and the search, taken through visibleRecords with the model and
    // its filter.
    return visibleRecords(*_modele, *_filtre);
}

void MouvementsTab::reinitialiser()
{
    _type.clear();
    _types->setCurrent(QString());
    // Clearing the search emits textChanged, which refilters as well. _filtrer then applies the
    // cleared type.
    _recherche->clear();
    _filtrer();
    _liste->scrollToTop();
}

void MouvementsTab::_choisirType(const QString &code)
{
    // StockChamps::basculer decides the new type from the current one and the chip chosen. The
    // chips then show that result.
    _type = StockChamps::basculer(_type, code);
    _types->setCurrent(_type);
    _filtrer();
}

void MouvementsTab::_filtrer()
{
    _filtre->refilter();
    _majPile();
}

void MouvementsTab::_majPile() const
{
    // Index 0 is the list and index 1 the empty view, in the order they were added to the stack.
    _pile->setCurrentIndex(_filtre->rowCount() > 0 ? 0 : 1);
}

} // namespace Stock
