// The service view, in place of the floor plan when the hotel's tables are not numbered: the open
// orders as cards, with their count and running total, and orders opened without a table.
#pragma once

#include <QWidget>

class CardListView;
class CommandesModel;
class RestaurantActions;
class StatChip;
class TabPage;

class VueSansTable : public QWidget
{
    Q_OBJECT

public:
    explicit VueSansTable(RestaurantActions &actions, QWidget *parent = nullptr);

private:
    void _actualiser();
    void _nouvelleCommande();

    RestaurantActions &_actions;
    CommandesModel *_modele;
    StatChip *_enCours;
    StatChip *_totalActif;
    TabPage *_page;
    CardListView *_liste;
};
