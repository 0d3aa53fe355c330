// The store room's current stock.
#include "screens/stock/produits/stock_actuel_tab.h"

#include "base/formatters.h"
#include "screens/stock/produits/produit_card_delegate.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/elided_label.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/state_view.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The first chip, "Tout", has an empty code, which _passe reads as no category filter; then there
// is one chip per category, all in navy.
QList<FilterChips::Chip> chipsCategories()
{
    const QColor navy = AppTheme::current().navy;
    QList<FilterChips::Chip> chips{{QString(), u"Tout"_s, navy}};
    for (const StockCategorie &c : StockProduit::categories())
        chips.append({c.code, c.filtre, navy});
    return chips;
}

// What a screen reader says of a card.
QList<RecordTableModel<StockProduit>::Column> colonnesProduits()
{
    // The single column reads as name, category, then stock with its unit, and ends with ", en
    // alerte" when the product is short.
    return {{u"Produit"_s, [](const StockProduit &p) {
                 QString texte = u"%1, %2, stock %3 %4"_s.arg(p.nom, p.categorieLabel(),
                                                              Formatters::quantite(p.stockActuel), p.unite);
                 if (p.enAlerte())
                     texte += u", en alerte"_s;
                 return texte;
             }}};
}

QString alertesTexte(int n)
{
    // 1 gives "1 alerte" and 2 gives "2 alertes"; 0 gives "0 alerte", but the chip is hidden then.
    return QString::number(n) + u" alerte"_s + (n >= 2 ? u"s"_s : QString());
}
} // namespace

StockActuelTab::StockActuelTab(QWidget *parent)
    : QWidget(parent)
    , _modele(new RecordTableModel<StockProduit>(colonnesProduits(), this))
    , _filtre(new RecordFilterProxy(this))
    , _pile(new QStackedWidget)
    , _liste(new CardListView)
{
    setObjectName(u"stockActuelTab"_s);
    // The search looks into the name and the reference only.
    _modele->setSearchText([](const StockProduit &p) { return p.nom + u'\n' + p.reference; });
    _filtre->setSourceModel(_modele);
    // The predicate adds the category and alert filters on top of the proxy's own search.
    _filtre->setPredicate([this](int row) { return _passe(_modele->record(row)); });

    auto *delegue = new ProduitCardDelegate(*_modele, _liste);
    _liste->setObjectName(u"listeProduits"_s);
    _liste->setAccessibleName(u"Produits"_s);
    _liste->setModel(_filtre);
    _liste->setItemDelegate(delegue);
    _liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens 40 px in from the card's right edge, at its vertical centre.
    connect(delegue, &CardDelegate::buttonClicked, this, [this](const QModelIndex &index) {
        const QRect carte = _liste->visualRect(index);
        ouvrirMenu(_modele->record(index),
                   _liste->viewport()->mapToGlobal(QPoint(carte.right() - 40, carte.center().y())));
    });
    connect(delegue, &ProduitCardDelegate::carteCliquee, this,
            [this](const QModelIndex &index) { Q_EMIT modifier(_modele->record(index)); });
    // A right click outside any card opens nothing.
    connect(_liste, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = _liste->indexAt(pos);
        if (index.isValid())
            ouvrirMenu(_modele->record(index), _liste->viewport()->mapToGlobal(pos));
    });

    auto *vide = new StateView;
    vide->setEmptyState(MaterialIcons::inventory2, u"Aucun produit"_s);
    vide->emptyLabel()->setObjectName(u"aucunProduit"_s);
    vide->showEmpty();
    // Page 0 is the list and page 1 the empty view; _majPile relies on this order.
    _pile->addWidget(_liste);
    _pile->addWidget(vide);

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->addWidget(_creerOutils());
    contenu->addWidget(_creerResume());
    contenu->addWidget(AppTheme::divider(Qt::Horizontal, this));
    contenu->addWidget(_pile, 1);

    // The figures come first because _majChiffres sets the alert chip's text and visibility; the
    // list is then filtered.
    _majChiffres();
    _filtrer();
}

StockActuelTab::~StockActuelTab() = default;

QWidget *StockActuelTab::_creerOutils()
{
    auto *outils = new QWidget(this);
    auto *recherche = new SearchField(u"Rechercher un produit…"_s, u"Rechercher un produit"_s, outils);
    recherche->setObjectName(u"rechercheProduit"_s);
    recherche->drive(_filtre);
    // Each change of the search also switches between the list and the empty view.
    connect(recherche, &QLineEdit::textChanged, this, &StockActuelTab::_majPile);
    _recherche = recherche;

    // The chip's text is set by _majChiffres.
    _chipAlertes = new FilterChip(QString(), AppTheme::negative(), outils);
    _chipAlertes->setObjectName(u"chipAlertes"_s);
    // The flag is recorded before refiltering, because the predicate reads it.
    connect(_chipAlertes, &FilterChip::toggled, this, [this](bool seules) {
        _alertesSeules = seules;
        _filtrer();
    });

    auto *nouveau =
        AppTheme::filledButton(MaterialIcons::add, u"Nouveau produit"_s, u"nouveauProduit"_s, outils);
    connect(nouveau, &QPushButton::clicked, this, &StockActuelTab::nouveau);

    _categories = new FilterChips(chipsCategories(), outils, FilterChips::Layout::Wrap);
    _categories->setObjectName(u"filtresCategorie"_s);
    connect(_categories, &FilterChips::chosen, this, &StockActuelTab::_choisirCategorie);

    auto *ligne = new QHBoxLayout;
    ligne->setSpacing(8);
    ligne->addWidget(_recherche, 1);
    ligne->addWidget(_chipAlertes);
    ligne->addWidget(nouveau);
    auto *colonne = new QVBoxLayout(outils);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    colonne->addLayout(ligne);
    colonne->addWidget(_categories);
    return outils;
}

QWidget *StockActuelTab::_creerResume()
{
    auto *resume = new QWidget(this);
    _nombre = new QLabel(resume);
    _nombre->setObjectName(u"nombreProduits"_s);
    AppTheme::setTextStyle(_nombre, AppTheme::TextStyle::Strong);
    _enAlerte = new QLabel(resume);
    _enAlerte->setObjectName(u"nombreEnAlerte"_s);
    AppTheme::setTextStyle(_enAlerte, AppTheme::TextStyle::Strong);
    AppTheme::setInk(_enAlerte, AppTheme::negative());
    _valeur = new ElidedLabel(resume);
    _valeur->setObjectName(u"valeurStock"_s);
    _valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AppTheme::setTextStyle(_valeur, AppTheme::TextStyle::Label);

    auto *ligne = new QHBoxLayout(resume);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(16);
    ligne->addWidget(_nombre);
    ligne->addWidget(_enAlerte);
    ligne->addWidget(_valeur, 1);
    return resume;
}

void StockActuelTab::setProduits(QList<StockProduit> produits)
{
    // Records, figures and page are all replaced inside StockChamps::garderPlace, called on the
    // list.
    StockChamps::garderPlace(_liste, [&] {
        _modele->setRecords(std::move(produits)); // filtered again by the proxy
        // The figures come after the records, since they count them.
        _majChiffres();
        _majPile();
    });
}

const QList<StockProduit> &StockActuelTab::produits() const
{
    return _modele->records();
}

QList<StockProduit> StockActuelTab::produitsAffiches() const
{
    // Only the records that pass the current search and filters.
    return visibleRecords(*_modele, *_filtre);
}

void StockActuelTab::reinitialiser()
{
    _categorie.clear();
    _categories->setCurrent(QString());
    _alertesSeules = false;
    {
        // The signal is blocked so unchecking the chip does not refilter here; a single _filtrer
        // below covers both the chip and the category.
        const QSignalBlocker bloque(_chipAlertes);
        _chipAlertes->setChecked(false);
    }
    _recherche->clear();
    _filtrer();
    // After the reset the list starts again at its top.
    _liste->scrollToTop();
}

QMenu *StockActuelTab::ouvrirMenu(const StockProduit &produit, const QPoint &pos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"menuProduit"_s);
    // The menu deletes itself once closed, so the returned pointer is valid only while it is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const AppTheme &theme = AppTheme::current();
    // Each action holds its own copy of the product, so a click still carries it after the records
    // change.
    menu->addAction(MaterialIcons::icon(MaterialIcons::edit, theme.text), u"Modifier"_s, this,
                    [this, produit] { Q_EMIT modifier(produit); });
    menu->addAction(MaterialIcons::icon(MaterialIcons::warningAmber, AppTheme::pending()),
                    u"Retrait défectueux"_s, this, [this, produit] { Q_EMIT defectueux(produit); });
    menu->addSeparator();
    menu->addAction(MaterialIcons::icon(MaterialIcons::deleteOutline, AppTheme::negative()), u"Supprimer"_s,
                    this, [this, produit] { Q_EMIT supprimer(produit); });
    menu->popup(pos);
    return menu;
}

void StockActuelTab::_choisirCategorie(const QString &code)
{
    // StockChamps::basculer gives the new category from the current one and the chip pressed, and
    // the chips are then set to match.
    _categorie = StockChamps::basculer(_categorie, code);
    _categories->setCurrent(_categorie);
    _filtrer();
}

bool StockActuelTab::_passe(const StockProduit &p) const
{
    // An empty category lets every product pass; with the alert filter on, only products in alert
    // pass.
    if (!_categorie.isEmpty() && p.categorie != _categorie)
        return false;
    return !_alertesSeules || p.enAlerte();
}

void StockActuelTab::_filtrer()
{
    _filtre->refilter();
    _majPile();
}

void StockActuelTab::_majPile()
{
    // The empty view is shown when no row is left after the search and the filters.
    _pile->setCurrentIndex(_filtre->rowCount() > 0 ? 0 : 1);
}

// The figures count every product, whatever the filters.
void StockActuelTab::_majChiffres()
{
    // All records are counted, not only those shown.
    const QList<StockProduit> &tous = produits();
    const int alertes =
        int(std::count_if(tous.cbegin(), tous.cend(), [](const StockProduit &p) { return p.enAlerte(); }));
    double valeur = 0;
    for (const StockProduit &p : tous)
        valeur += p.stockActuel * p.prixAchatMoyen;

    _nombre->setText(QString::number(tous.size()) + u" produits"_s);
    _enAlerte->setText(QString::number(alertes) + u" en alerte"_s);
    // The alert count and the chip are hidden when no product is in alert.
    _enAlerte->setVisible(alertes >= 1);
    _valeur->setText(u"Valeur stock : "_s + Formatters::montant(valeur));
    _chipAlertes->setText(alertesTexte(alertes));
    _chipAlertes->setAccessibleName(_chipAlertes->text());
    _chipAlertes->setVisible(alertes >= 1);
    // With no product left in alert, the chip goes, and so does the filter it held.
    if (alertes == 0 && _alertesSeules) {
        _alertesSeules = false;
        // The signal is blocked so the chip's toggled handler does not run, and the proxy is
        // refiltered here directly; the caller then updates the page.
        const QSignalBlocker bloque(_chipAlertes);
        _chipAlertes->setChecked(false);
        _filtre->refilter();
    }
}
