// The floor plan's body: the zones one under the other, each a heading over its tables' cards, which
// flow left to right and wrap. The number of columns follows the width: 4 above 520, 3 above 340, else 2,
// with a margin of 16 around and 10 between the cards.
#pragma once

#include <QListView>

class RestaurantStore;
class TablesModel;

class PlanTablesView : public QListView
{
    Q_OBJECT

public:
    static constexpr int marge = 16;
    static constexpr int ecart = 10;

    PlanTablesView(const RestaurantStore &store, QWidget *parent = nullptr);

    TablesModel *modele() const { return _modele; }

    // For a body largeur wide.
    static int colonnes(qreal largeur);
    static qreal largeurCarte(qreal largeur);
    // The width the cards are laid in, the scroll bar's room left out.
    qreal largeurCorps() const;

Q_SIGNALS:
    void tableChoisie(int tableId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TablesModel *_modele;
};
