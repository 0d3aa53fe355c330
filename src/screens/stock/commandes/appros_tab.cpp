// The purchase orders to suppliers.
#include "screens/stock/commandes/appros_tab.h"

#include "base/formatters.h"
#include "documents/bon_commande_pdf.h"
#include "screens/stock/commandes/appro_card_delegate.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
// Builds the model's single column: the card's title, its status label and its subtitle, each
// worded by ApproCardDelegate and joined by commas.
QList<RecordTableModel<StockAppro>::Column> approsColonnes()
{
    return {{u"Commande"_s, [](const StockAppro &a) {
                 return u"%1, %2, %3"_s.arg(ApproCardDelegate::titre(a),
                                            ApproCardDelegate::statutLabel(a.statut),
                                            ApproCardDelegate::sousTitre(a));
             }}};
}

} // namespace

ApprosTab::ApprosTab(QWidget *parent)
    : QWidget(parent)
    , _modele(new RecordTableModel<StockAppro>(approsColonnes(), this))
    , _pile(new QStackedWidget)
    , _liste(new CardListView)
{
    setObjectName(u"approsTab"_s);
    // The delegate is handed a lookup into _ouvertes, so it draws each card open or closed from
    // the set this tab keeps, and never holds that state itself.
    auto *delegue = new ApproCardDelegate(
        *_modele, [this](int id) { return estOuverte(id); }, _liste);
    _liste->setObjectName(u"listeAppros"_s);
    _liste->setAccessibleName(u"Commandes"_s);
    _liste->setModel(_modele);
    _liste->setItemDelegate(delegue);
    // A click on a card and the view's own activation of a row both toggle that order's card by
    // its id, not by its row.
    connect(delegue, &ApproCardDelegate::carteCliquee, this,
            [this](const QModelIndex &index) { basculer(_modele->record(index).id); });
    connect(_liste, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { basculer(_modele->record(index).id); });
    connect(delegue, &CardDelegate::buttonClicked, this,
            [this](const QModelIndex &index, const QString &bouton) {
                const StockAppro &a = _modele->record(index);
                // The button's name picks the signal; any other name does nothing. Only the order
                // is forwarded, and the stock screen acts on it.
                if (bouton == ApproCardDelegate::boutonImprimer)
                    Q_EMIT imprimer(a);
                else if (bouton == ApproCardDelegate::boutonReceptionner)
                    Q_EMIT receptionner(a);
            });

    // Two buttons emit nouvelle: this one, which sits inside the empty state, and the toolbar's
    // "Nouvelle commande" below.
    auto *creer = AppTheme::filledButton(MaterialIcons::add, u"Créer une commande"_s, u"creerCommande"_s);
    connect(creer, &QPushButton::clicked, this, &ApprosTab::nouvelle);
    auto *vide = new StateView;
    vide->setEmptyState(MaterialIcons::localShipping, u"Aucun approvisionnement"_s, creer);
    vide->emptyLabel()->setObjectName(u"aucunAppro"_s);
    vide->showEmpty();
    // Page 0 is the list and page 1 the empty state; setAppros switches between them.
    _pile->addWidget(_liste);
    _pile->addWidget(vide);

    auto *nouvelle =
        AppTheme::filledButton(MaterialIcons::add, u"Nouvelle commande"_s, u"nouvelleCommande"_s);
    connect(nouvelle, &QPushButton::clicked, this, &ApprosTab::nouvelle);
    auto *outils = new QHBoxLayout;
    outils->addStretch(1);
    outils->addWidget(nouvelle);

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->addLayout(outils);
    contenu->addWidget(_pile, 1);
    // The tab opens on the empty state until setAppros brings at least one row.
    _pile->setCurrentIndex(1);
}

ApprosTab::~ApprosTab() = default;

void ApprosTab::setAppros(QList<StockAppro> appros)
{
    // The records are replaced through StockChamps::garderPlace, which is handed the list and the
    // change to make.
    StockChamps::garderPlace(_liste, [&] { _modele->setRecords(std::move(appros)); });
    // With zero rows the empty state shows, so the list is never left blank.
    _pile->setCurrentIndex(_modele->rowCount() > 0 ? 0 : 1);
}

const QList<StockAppro> &ApprosTab::appros() const
{
    return _modele->records();
}

void ApprosTab::basculer(int id)
{
    // QSet::remove returns true only when the id was present, so one call both closes an open card
    // and, failing that, opens it: id 7 open is removed, and a second call inserts it again.
    if (!_ouvertes.remove(id))
        _ouvertes.insert(id);
    // The card's height changes with it.
    _liste->doItemsLayout();
    _liste->viewport()->update();
}

void ApprosTab::reinitialiser()
{
    // Every card is closed, the heights are laid out again, and the list goes back to its top.
    _ouvertes.clear();
    _liste->doItemsLayout();
    _liste->scrollToTop();
}

QString ApprosTab::nomFichier(const StockAppro &appro)
{
    // With an empty supplier name the file is just the order's number followed by ".pdf".
    QString nom = BonCommandePdf::numero(appro.id);
    if (!appro.fournisseurNom.isEmpty()) {
        QString fournisseur = appro.fournisseurNom;
        // Only the copy is changed in place; the order's own name stays as it is.
        for (QChar &c : fournisseur)
            if (c.isSpace() || u"/\\:*?\"<>|"_s.contains(c))
                c = u'_';
        nom += u'_' + fournisseur;
    }
    return nom + u".pdf"_s;
}
