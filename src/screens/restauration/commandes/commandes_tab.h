// The "Commandes" tab: the restaurant's orders, the open ones or all of them, with how many are open
// and what they amount to; a card opens its order sheet.
#pragma once

#include <QWidget>

class CardListView;
class CommandesModel;
class FilterChips;
class KpiFigure;
class RestaurantActions;
class TabPage;

class CommandesTab : public QWidget
{
    Q_OBJECT

public:
    explicit CommandesTab(RestaurantActions &actions, QWidget *parent = nullptr);

private:
    void _actualiser();

    RestaurantActions &_actions;
    CommandesModel *_modele;
    KpiFigure *_enCours;
    KpiFigure *_totalActif;
    FilterChips *_filtre;
    TabPage *_page;
    CardListView *_liste;
};
