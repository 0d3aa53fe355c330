// Module 5: floor plan or service view, orders, menu and history of the restaurant and bar.
#include "screens/restauration/restaurantion_screen.h"

#include "screens/restauration/commande/commande_detail.h"
#include "screens/restauration/commande/reports_chambre_bar.h"
#include "screens/parametres/restaurant/articles_sub_tab.h"
#include "screens/restauration/commandes/commandes_tab.h"
#include "screens/restauration/plan/plan_salle.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "screens/shared/widgets/module_tab_bar.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
enum Onglet
{
    Plan = 0,
    Commandes = 1,
    Carte = 2,
    Historique = 3,
};

} // namespace

RestaurantionScreen::RestaurantionScreen(AuthService &auth, int ongletInitial, QString pageKey,
                                         QWidget *parent)
    : ModuleScreen(auth, Module::Restauration, ongletInitial, std::move(pageKey), parent)
    , _store(new RestaurantStore(this))
    , _actions(new RestaurantActions(auth, *_store, this))
    , _page(new TabPage(this))
{
    setObjectName(u"restaurantionScreen"_s);
    _page->setObjectName(u"pageRestaurant"_s);
    for (int index : {Plan, Commandes, Carte}) {
        auto *hote = new QWidget;
        auto *layout = new QVBoxLayout(hote);
        layout->setContentsMargins(0, 0, 0, 0);
        _hotes.append(hote);
        setPageOnglet(index, hote);
    }
    // Charges owed to rooms stand above every tab until their posting is confirmed.
    if (auto *colonne = qobject_cast<QVBoxLayout *>(layout()))
        colonne->insertWidget(1, new ReportsChambreBar(*_actions, this));
    _page->setLoader([this](bool silent) { _charger(silent); });
    addAction(_page->refreshAction());

    connect(this, &ModuleScreen::ongletChange, this, &RestaurantionScreen::_montrerOnglet);
    connect(_store, &RestaurantStore::changed, this, &RestaurantionScreen::_actualiserOnglets);
    connect(_page, &TabPage::stateChanged, this, &RestaurantionScreen::_actualiserOnglets);
    connect(_actions, &RestaurantActions::detailDemande, this, &RestaurantionScreen::_ouvrirDetailCommande);
    _montrerOnglet(ongletCourant());
    _actualiserOnglets();
    _charger(false);
}

void RestaurantionScreen::_charger(bool silent)
{
    _page->load<bool>([this] { return _actions->charger(); }, [](bool) { return true; }, silent);
}

void RestaurantionScreen::_montrerOnglet(int index)
{
    if (index < 0 || index >= _hotes.size())
        return;
    _hotes[index]->layout()->addWidget(_page);
    _page->show();
    _page->setContent(_creerVue(index));
}

QWidget *RestaurantionScreen::_creerVue(int index)
{
    switch (index) {
    case Plan:
        return new PlanSalle(*_actions);
    case Commandes:
        return new CommandesTab(*_actions);
    default:
        return _creerCarte();
    }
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
    const bool numerotees = _store->tablesNumerotees();
    barreOnglets()->changerOnglet(Plan, numerotees ? u"Plan de salle"_s : u"Service"_s,
                                  numerotees ? MaterialIcons::tableRestaurant : MaterialIcons::roomService);
    // The open orders, counted once the restaurant is loaded and while no visible load runs.
    const bool charge = _store->charge() && _page->state() != TabPage::State::Loading;
    barreOnglets()->setBadge(Commandes, charge ? _store->nbCommandesActives() : 0,
                             Commande{.statut = u"ouverte"_s}.statutColor());
}

void RestaurantionScreen::_ouvrirDetailCommande(int commandeId)
{
    if (_store->commande(commandeId))
        CommandeDetail::ouvrir(this, *_actions, commandeId);
}
