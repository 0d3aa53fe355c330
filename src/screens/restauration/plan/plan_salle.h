// The first tab of the restaurant: the floor plan, the tables by zone with counters of free, occupied
// and reserved tables, when the hotel numbers its tables; the service view otherwise. A tap on a free
// table opens a new order on it, one on an occupied table opens its order.
#pragma once

#include <QWidget>

struct TableRestaurant;
class PlanTablesView;
class QPushButton;
class QStackedWidget;
class RestaurantActions;
class StatChip;
class TabPage;
class VueSansTable;

class PlanSalle : public QWidget
{
    Q_OBJECT

public:
    explicit PlanSalle(RestaurantActions &actions, QWidget *parent = nullptr);

private:
    QWidget *_creerPlan();
    void _actualiser();
    void _onTableTap(int tableId);
    void _ouvrirNouvelleCommande(const TableRestaurant &table);
    void _ouvrirChoixTable();

    RestaurantActions &_actions;
    QStackedWidget *_faces;
    StatChip *_libres = nullptr;
    StatChip *_occupees = nullptr;
    StatChip *_reservees = nullptr;
    QPushButton *_commande = nullptr;
    TabPage *_corps = nullptr;
    PlanTablesView *_tables = nullptr;
    VueSansTable *_sansTable = nullptr;
};
