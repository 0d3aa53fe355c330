// The service view.
#include "screens/restauration/plan/vue_sans_table.h"

#include "base/formatters.h"
#include "screens/restauration/commandes_model.h"
#include "screens/restauration/nouvelle_commande/nouvelle_commande_sans_table_dialog.h"
#include "screens/restauration/plan/service_card_delegate.h"
#include "screens/restauration/plan/stat_chip.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/card_delegate.h"
#include "widgets/item_activation.h"
#include "widgets/material_icons.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

VueSansTable::VueSansTable(RestaurantActions &actions, QWidget *parent)
    : QWidget(parent)
    , _actions(actions)
    , _modele(new CommandesModel(actions.store(), true, this))
    , _enCours(new StatChip(u"En cours"_s, Commande::statutColor(u"ouverte"_s), this))
    , _totalActif(new StatChip(u"Total actif"_s, AppTheme::light().navy, this))
    , _page(new TabPage(this))
    , _liste(new CardListView)
{
    setObjectName(u"vueSansTable"_s);
    _enCours->setObjectName(u"enCours"_s);
    _totalActif->setObjectName(u"totalActif"_s);

    // The bar's button and the empty state's button both start the same new-order dialog.
    auto *commande = AppTheme::filledButton(MaterialIcons::add, u"Commande"_s, u"commandeService"_s, this);
    connect(commande, &QPushButton::clicked, this, &VueSansTable::_nouvelleCommande);
    auto *barre = new QHBoxLayout;
    barre->setContentsMargins(16, 10, 16, 10);
    barre->setSpacing(20);
    barre->addWidget(_enCours);
    barre->addWidget(_totalActif);
    barre->addStretch(1);
    barre->addWidget(commande);

    _liste->setObjectName(u"listeService"_s);
    _liste->setAccessibleName(u"Commandes en cours"_s);
    _liste->setModel(_modele);
    // The delegate is parented to the list and reads the same model.
    _liste->setItemDelegate(new ServiceCardDelegate(*_modele, _liste));
    _liste->setSpacing(1);
    // Activating a card opens the detail of that card's order, by the order's id.
    const auto ouvrir = [this](const QModelIndex &index) {
        _actions.ouvrirDetail(_modele->commandeId(index));
    };
    ItemActivation::follow(_liste, this, ouvrir);
    _page->setContent(_liste);
    auto *vide =
        AppTheme::filledButton(MaterialIcons::add, u"Nouvelle commande"_s, u"nouvelleCommandeVide"_s, this);
    connect(vide, &QPushButton::clicked, this, &VueSansTable::_nouvelleCommande);
    // The empty state carries its own button, so an order can be opened when the list shows
    // nothing.
    _page->setEmptyState(MaterialIcons::roomService, u"Aucune commande en cours"_s, vide);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addLayout(barre);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, this));
    colonne->addWidget(_page, 1);

    // The counters and the page state are recomputed on each store change, and once here for the
    // first state.
    connect(&actions.store(), &RestaurantStore::changed, this, &VueSansTable::_actualiser);
    _actualiser();
}

void VueSansTable::_actualiser()
{
    double total = 0;
    // The total sums each row's order total. For example, two orders of 3500 and 1500 show "En
    // cours" 2 and a total of 5000, as formatted by Formatters::montant.
    for (int row = 0; row < _modele->rowCount(); ++row)
        total += _modele->commande(_modele->index(row)).total();
    _enCours->setValeur(QString::number(_modele->rowCount()));
    _totalActif->setValeur(Formatters::montant(total));
    // With no row, the page shows the empty state instead of the list.
    _page->setState(_modele->rowCount() > 0 ? TabPage::State::Content : TabPage::State::Empty);
}

void VueSansTable::_nouvelleCommande()
{
    RestaurantActions &actions = _actions;
    // The rooms callback is read whenever the dialog asks for it, through the actions held by
    // reference.
    auto *dialogue = new NouvelleCommandeSansTableDialog(
        actions.serveursLus(), [&actions] { return actions.chambresOccupees(); }, this);
    connect(dialogue, &NouvelleCommandeSansTableDialog::ouvrir, this,
            [this, dialogue](const QString &serveur, const QString &libelle, const QString &client,
                             const std::optional<ChambreOccupee> &chambre) {
                // The dialog closes first. The order then opens in the background, tied to this
                // view through Async::run.
                dialogue->close();
                Async::run(this, _actions.nouvelleCommandeSansTable(serveur, libelle, client, chambre));
            });
    dialogue->open();
}
