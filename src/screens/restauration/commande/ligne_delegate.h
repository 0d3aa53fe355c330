// The tiles of the order sheet's two columns: a pending line with its decrease button while the order is
// open; a bill line with its return button (drinks of an open order) or a lock.
#pragma once

#include "widgets/card_delegate.h"

class LignesModel;

class LigneDelegate : public CardDelegate
{
    Q_OBJECT

public:
    LigneDelegate(const LignesModel &modele, QObject *parent = nullptr);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;

private:
    const LignesModel &_modele;
};
