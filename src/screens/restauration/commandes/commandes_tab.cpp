// The "Commandes" tab of the restaurant.
#include "screens/restauration/commandes/commandes_tab.h"

#include "base/formatters.h"
#include "screens/restauration/commandes/commande_card_delegate.h"
#include "screens/restauration/commandes_model.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/item_activation.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/page_frame.h"
#include "widgets/scrolling_row.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

// Builds the orders tab. A header holds the count and total of open orders in a sideways-scrolling
// row, with an Actives/Toutes filter beside it, above a card list over a CommandesModel that
// starts on open orders only. The filter only switches the model's mode. Every model reset and
// every theme change reruns _actualiser, which recounts the figures from the store and picks
// between the list and the empty state. Activating a card passes that order's id to
// RestaurantActions::ouvrirDetail, and the empty-state hint points to the floor plan when tables
// are numbered, otherwise to the service tab.
CommandesTab::CommandesTab(RestaurantActions &actions, QWidget *parent)
    : QWidget(parent)
    , _actions(actions)
    , _modele(new CommandesModel(actions.store(), true, this))
    , _enCours(new KpiFigure(u"En cours"_s, this))
    , _totalActif(new KpiFigure(u"Total actif"_s, this))
    , _page(new TabPage(this))
    , _liste(new CardListView)
{
    setObjectName(u"commandesTab"_s);
    _enCours->setObjectName(u"enCours"_s);
    _totalActif->setObjectName(u"totalActif"_s);
    // Both chips use the open-status colour.
    const QColor bleu = Commande::statutColor(u"ouverte"_s);
    _filtre = new FilterChips({{u"actives"_s, u"Actives"_s, bleu}, {u"toutes"_s, u"Toutes"_s, bleu}}, this);
    _filtre->setObjectName(u"filtre"_s);
    // "actives" is preselected to match the model, which is built with ouvertesSeulement set to
    // true.
    _filtre->setCurrent(u"actives"_s);
    // Any code other than "actives" shows every order.
    connect(_filtre, &FilterChips::chosen, this,
            [this](const QString &code) { _modele->setOuvertesSeulement(code == u"actives"); });

    // The two figures scroll sideways when the column is too narrow for them.
    auto *figures = new QWidget(this);
    auto *paire = new QHBoxLayout(figures);
    paire->setContentsMargins(0, 0, 0, 0);
    paire->setSpacing(24);
    paire->addWidget(_enCours);
    paire->addWidget(_totalActif);
    paire->addStretch(1);
    auto *entete = new QHBoxLayout;
    entete->addWidget(new ScrollingRow(figures, u"Commandes en cours"_s, this), 1);
    entete->addWidget(_filtre, 0, Qt::AlignVCenter);

    _liste->setObjectName(u"listeCommandes"_s);
    _liste->setAccessibleName(u"Commandes"_s);
    _liste->setModel(_modele);
    // The delegate is parented to the list and reads orders through the same model the list shows.
    _liste->setItemDelegate(new CommandeCardDelegate(*_modele, _liste));
    // commandeId reads through _ids.value, so a row out of range yields 0 rather than an
    // assertion.
    const auto ouvrir = [this](const QModelIndex &index) {
        _actions.ouvrirDetail(_modele->commandeId(index));
    };
    ItemActivation::follow(_liste, this, ouvrir);
    _page->setContent(_liste);
    auto *conseil = new QLabel(actions.store().tablesNumerotees()
                                   ? u"Ouvrez une table dans l'onglet « Plan de salle »"_s
                                   : u"Démarrez une commande depuis l'onglet « Service »"_s);
    conseil->setObjectName(u"conseilVide"_s);
    conseil->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(conseil, AppTheme::TextStyle::BodyMedium);
    _page->setEmptyState(MaterialIcons::receiptLong, u"Aucune commande active"_s, conseil);

    QVBoxLayout *contenu = PageFrame::column(this);
    contenu->addLayout(entete);
    contenu->addWidget(AppTheme::divider(Qt::Horizontal, this));
    contenu->addWidget(_page, 1);

    // The figures and the empty state are refreshed only here and on theme changes; the filter
    // reaches them through the reset that setOuvertesSeulement causes.
    connect(_modele, &QAbstractItemModel::modelReset, this, &CommandesTab::_actualiser);
    // The theme hook reruns the refresh because the figures' colours are taken from the current
    // theme.
    AppTheme::follow(this, [this] { _actualiser(); });
}

// Three open orders of 12.50, 8 and 20 give "3" and the formatted 40.50, whichever filter chip is
// chosen.
void CommandesTab::_actualiser()
{
    // The figures count the whole list, whatever the filter.
    int ouvertes = 0;
    double total = 0;
    for (const Commande &c : _actions.store().commandes())
        if (c.statut == u"ouverte") {
            ++ouvertes;
            total += c.total();
        }
    _enCours->setValue(QString::number(ouvertes), Commande::statutColor(u"ouverte"_s), true);
    _totalActif->setValue(Formatters::montant(total), AppTheme::readable(AppTheme::current().navy), true);
    // The empty state follows the model's rows, not the count: with "Toutes" chosen and no open
    // order, the list still shows while "En cours" reads 0.
    _page->setState(_modele->rowCount() > 0 ? TabPage::State::Content : TabPage::State::Empty);
}
