// The first tab of the restaurant: the floor plan or the service view.
#include "screens/restauration/plan/plan_salle.h"

#include "screens/restauration/nouvelle_commande/choisir_table_dialog.h"
#include "screens/restauration/nouvelle_commande/nouvelle_commande_dialog.h"
#include "screens/restauration/plan/plan_tables_view.h"
#include "screens/restauration/plan/stat_chip.h"
#include "screens/restauration/plan/vue_sans_table.h"
#include "screens/restauration/restaurant_actions.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/material_icons.h"
#include "widgets/scrolling_row.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

// The stacked widget's page order is fixed here: the floor plan at index 0, the service view at
// index 1. _actualiser picks between them by index, so swapping these two addWidget calls would
// swap the faces. The page listens to the store's changed signal and refreshes once right away, so
// counters, face and button are correct before the first change arrives.
PlanSalle::PlanSalle(RestaurantActions &actions, QWidget *parent)
    : QWidget(parent)
    , _actions(actions)
    , _faces(new QStackedWidget(this))
{
    setObjectName(u"planSalle"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_faces);
    _faces->addWidget(_creerPlan());
    _sansTable = new VueSansTable(actions, _faces);
    _faces->addWidget(_sansTable);
    connect(&actions.store(), &RestaurantStore::changed, this, &PlanSalle::_actualiser);
    _actualiser();
}

QWidget *PlanSalle::_creerPlan()
{
    auto *plan = new QWidget(_faces);
    _libres = new StatChip(u"Libres"_s, TableRestaurant::statutColor(u"libre"_s), plan);
    _libres->setObjectName(u"tablesLibres"_s);
    _occupees = new StatChip(u"Occupées"_s, TableRestaurant::statutColor(u"occupee"_s), plan);
    _occupees->setObjectName(u"tablesOccupees"_s);
    _reservees = new StatChip(u"Réservées"_s, TableRestaurant::statutColor(u"reservee"_s), plan);
    _reservees->setObjectName(u"tablesReservees"_s);
    _commande = AppTheme::filledButton(MaterialIcons::add, u"Commande"_s, u"nouvelleCommande"_s, plan);
    // The button opens a picker over the free tables, not a tapped table. It is disabled by
    // _actualiser whenever there is no free table.
    connect(_commande, &QPushButton::clicked, this, &PlanSalle::_ouvrirChoixTable);

    // The counters scroll sideways when the bar is too narrow for them.
    auto *compteurs = new QWidget(plan);
    auto *rangee = new QHBoxLayout(compteurs);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(20);
    for (StatChip *chip : {_libres, _occupees, _reservees})
        rangee->addWidget(chip);
    rangee->addStretch(1);
    auto *barre = new QHBoxLayout;
    barre->setContentsMargins(16, 10, 16, 10);
    barre->setSpacing(20);
    // Only the counters' row takes stretch 1, so the order button keeps its own width and the
    // ScrollingRow gets whatever is left.
    barre->addWidget(new ScrollingRow(compteurs, u"Tables"_s, plan), 1);
    barre->addWidget(_commande);

    _tables = new PlanTablesView(_actions.store(), plan);
    connect(_tables, &PlanTablesView::tableChoisie, this, &PlanSalle::_onTableTap);
    _corps = new TabPage(plan);
    _corps->setContent(_tables);
    auto *conseil = new QLabel(u"Ajoutez des tables dans les paramètres de l'hôtel"_s);
    conseil->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(conseil, AppTheme::TextStyle::BodyMedium);
    // The empty state is only shown when _actualiser finds the store has no table at all.
    _corps->setEmptyState(MaterialIcons::tableRestaurant, u"Aucune table configurée"_s, conseil);

    auto *colonne = new QVBoxLayout(plan);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addLayout(barre);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, plan));
    colonne->addWidget(_corps, 1);
    return plan;
}

// Every store change redoes the whole refresh from the store. For example, five tables with
// statuses libre, libre, occupee, reservee, occupee give "2", "2" and "1". A status other than
// these three is counted in no chip.
void PlanSalle::_actualiser()
{
    const RestaurantStore &store = _actions.store();
    _faces->setCurrentIndex(store.tablesNumerotees() ? 0 : 1);
    const QList<TableRestaurant> &tables = store.tables();
    const auto compter = [&tables](QStringView statut) {
        return QString::number(
            std::count_if(tables.cbegin(), tables.cend(),
                          [statut](const TableRestaurant &t) { return t.statut == statut; }));
    };
    _libres->setValeur(compter(u"libre"));
    _occupees->setValeur(compter(u"occupee"));
    _reservees->setValeur(compter(u"reservee"));
    // This is the same test _ouvrirChoixTable makes before opening its picker.
    _commande->setEnabled(!store.tablesLibres().isEmpty());
    _corps->setState(tables.isEmpty() ? TabPage::State::Empty : TabPage::State::Content);
}

// An unknown id does nothing, and so does a table whose order is being opened, so a second tap
// while the server answers opens nothing. Reserved tables, and occupied tables without a
// commandeId, also do nothing.
void PlanSalle::_onTableTap(int tableId)
{
    const RestaurantStore &store = _actions.store();
    const TableRestaurant *table = store.table(tableId);
    if (!table || store.enOuverture(tableId))
        return;
    // When the store does not hold the table's order, the tap still stops here rather than
    // offering a new order.
    if (table->statut == u"occupee" && table->commandeId) {
        if (store.commande(*table->commandeId))
            _actions.ouvrirDetail(*table->commandeId);
        return;
    }
    if (table->statut == u"libre")
        _ouvrirNouvelleCommande(*table);
}

// The room loader is a lambda rather than a list, so each call of it reads the occupied rooms
// afresh. The table is captured by value, so the order opens on the table as it was when the
// dialog opened.
void PlanSalle::_ouvrirNouvelleCommande(const TableRestaurant &table)
{
    RestaurantActions &actions = _actions;
    auto *dialogue = new NouvelleCommandeDialog(
        table, actions.serveursLus(), [&actions] { return actions.chambresOccupees(); }, this);
    connect(dialogue, &NouvelleCommandeDialog::ouvrir, this,
            [this, dialogue, table](const QString &serveur, const std::optional<ChambreOccupee> &chambre) {
                // The dialog is closed before the order request starts, and the request runs under
                // Async::run with this page as its context.
                dialogue->close();
                Async::run(this, _actions.nouvelleCommande(table, serveur, chambre));
            });
    // open() shows the dialog window-modal and returns at once; the work continues in the ouvrir
    // handler.
    dialogue->open();
}

// The free tables are read once at the click. If the list is empty, no picker opens.
void PlanSalle::_ouvrirChoixTable()
{
    const QList<TableRestaurant> libres = _actions.store().tablesLibres();
    if (libres.isEmpty())
        return;
    RestaurantActions &actions = _actions;
    auto *dialogue = new ChoisirTableDialog(
        libres, actions.serveursLus(), [&actions] { return actions.chambresOccupees(); }, this);
    connect(dialogue, &ChoisirTableDialog::ouvrir, this,
            [this, dialogue](const TableRestaurant &table, const QString &serveur,
                             const std::optional<ChambreOccupee> &chambre) {
                // The chosen table is copied before close(), so the request never reads through a
                // reference handed over by the dialog once it is closed.
                const TableRestaurant choisie = table;
                dialogue->close();
                Async::run(this, _actions.nouvelleCommande(choisie, serveur, chambre));
            });
    dialogue->open();
}
