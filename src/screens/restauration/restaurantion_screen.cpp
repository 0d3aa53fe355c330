// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#include "screens/restauration/restaurantion_screen.h"

#include "screens/parametres/restaurant/articles_sub_tab.h"
#include "screens/restauration/commande/commande_detail.h"
#include "screens/restauration/commandes/commandes_tab.h"
#include "screens/restauration/historique/historique_restaurant_tab.h"
#include "screens/restauration/plan/plan_salle.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "screens/shell/module_tab_bar.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/loaded_tabs.h"
#include "widgets/material_icons.h"
#include "widgets/runs_bar.h"
#include "widgets/state_view.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {
enum Onglet
{
    Plan = 0,
    Commandes = 1,
};

} // namespace

RestaurantionScreen::RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey,
                                         QWidget *parent)
    : ModuleScreen(auth, Module::Restauration, ongletInitial, std::move(pageKey), parent)
    , _store(new RestaurantStore(this))
    , _actions(new RestaurantActions(auth, *_store, this))
    , _onglets(new LoadedTabs(
          {[this] { return new PlanSalle(*_actions); }, [this] { return new CommandesTab(*_actions); },
           [this] { return _creerCarte(); }},
          [this](bool silent) { _charger(silent); }, this))
    , _historique(new QStackedWidget(this))
{
    setObjectName(u"restaurantionScreen"_s);
    for (int onglet = 0; onglet < _onglets->count(); ++onglet) {
        _onglets->page(onglet)->setObjectName(u"pageRestaurant"_s);
        setPageOnglet(onglet, _onglets->page(onglet));
    }
    // The history loads by itself, and starts afresh on the last 7 days each time it is opened; while the
    // restaurant's data load in view, it waits behind their indicator, as every other tab does.
    _historique->setObjectName(u"pageHistorique"_s);
    auto *attente = new StateView(_historique);
    attente->setObjectName(u"attenteHistorique"_s);
    attente->showLoading();
    _historique->addWidget(attente);
    _historique->addWidget(new LazyPage([this] { return new HistoriqueRestaurantTab(this->auth()); },
                                        LazyPage::WhenHidden::Discard));
    setPageOnglet(3, _historique);
    // Charges owed to rooms stand above every tab until their posting is confirmed.
    if (auto *colonne = qobject_cast<QVBoxLayout *>(layout()))
        colonne->insertWidget(1, _creerReports());

    connect(_store, &RestaurantStore::changed, this, &RestaurantionScreen::_actualiserOnglets);
    connect(_actions, &RestaurantActions::detailDemande, this, &RestaurantionScreen::_ouvrirDetailCommande);
    _actualiserOnglets();
    _charger(false);
}

void RestaurantionScreen::_charger(bool silent)
{
    const int ticket = _onglets->start(silent);
    if (!silent) {
        _chargementVisible = true;
        _actualiserOnglets();
    }
    Async::when(this, _actions->charger(), [this, ticket, silent](RestaurantActions::Chargement chargement) {
        if (!_onglets->isLatest(ticket))
            return;
        _chargementVisible = false;
        if (chargement.erreur)
            _onglets->showFailure(*chargement.erreur, silent);
        else
            _onglets->showContent();
        _actualiserOnglets();
    });
}

QWidget *RestaurantionScreen::_creerReports()
{
    auto *bar = new RunsBar(_actions->runs(), RestaurantService::module, _actions->reponsesRuns(), this);
    bar->setObjectName(u"reportsChambre"_s);
    return bar;
}

QWidget *RestaurantionScreen::_creerCarte()
{
    RestaurantActions &actions = *_actions;
    auto *carte = new ArticlesSubTab({
        .categories = {u"plat"_s, u"entree"_s, u"dessert"_s, u"snack"_s},
        .categorieDefaut = u"plat"_s,
        .couleur = AppTheme::light().navy,
        .texteVide = u"Aucun article dans la carte"_s,
        .texteVideAide = u"Ajoutez des plats, entrées et desserts"_s,
        .produitsStock = {},
        .onSave = [&actions](Article article) { return actions.sauvegarderArticle(std::move(article)); },
        .onDelete = [&actions](int id) { return actions.supprimerArticle(id); },
    });
    // The catalogue shows the restaurant's own menu and hands its changes back, so that the order
    // sheet's picker sees an article deleted or switched at once.
    carte->setArticles(_store->menu());
    connect(carte, &ArticlesSubTab::articlesModifies, _store, &RestaurantStore::remplacerMenu);
    connect(_store, &RestaurantStore::changed, carte, [this, carte] {
        if (carte->articles() != _store->menu())
            carte->setArticles(_store->menu());
    });
    return carte;
}

void RestaurantionScreen::_actualiserOnglets()
{
    _historique->setCurrentIndex(_chargementVisible ? 0 : 1);
    const bool numerotees = _store->tablesNumerotees();
    barreOnglets()->changerOnglet(Plan, numerotees ? u"Plan de salle"_s : u"Service"_s,
                                  numerotees ? MaterialIcons::tableRestaurant : MaterialIcons::roomService);
    // The open orders, counted once the restaurant is loaded and while no visible load runs.
    const bool charge = _store->charge() && !_chargementVisible;
    barreOnglets()->setBadge(Commandes, charge ? _store->nbCommandesActives() : 0,
                             Commande::statutColor(u"ouverte"_s));
}

void RestaurantionScreen::_ouvrirDetailCommande(int commandeId)
{
    if (_store->commande(commandeId))
        CommandeDetail::ouvrir(this, *_actions, commandeId);
}
