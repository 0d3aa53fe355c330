// A card of the orders list: the table or the label, the waiter and the status, the lines served with
// the order's age and a progress bar, the amount and the articles.
#pragma once

#include "widgets/card_delegate.h"

class CommandesModel;

class CommandeCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    CommandeCardDelegate(const CommandesModel &modele, QObject *parent = nullptr);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;

private:
    const CommandesModel &_modele;
};
