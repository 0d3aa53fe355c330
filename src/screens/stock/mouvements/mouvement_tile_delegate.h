// One row of the movements journal: the type's icon on its tint, the product and the reason, and at the
// right the signed quantity in the type's colour over the date. All rows are as high as one another, so
// that the journal lays out hundreds of thousands of them at once.
#pragma once

#include "models/stock.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

class MouvementTileDelegate : public CardDelegate
{
    Q_OBJECT

public:
    explicit MouvementTileDelegate(const RecordTableModel<StockMouvement> &model, QObject *parent = nullptr);

    // The icon of a type: plus, minus, warning, inventory, or the sliders of an adjustment or any other.
    static char16_t icone(const QString &type);
    // "+" for an entry, "-" for every other movement, then the quantity and the unit: "+24 bouteille".
    static QString quantiteTexte(const StockMouvement &mouvement);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    const RecordTableModel<StockMouvement> &_model;
};
