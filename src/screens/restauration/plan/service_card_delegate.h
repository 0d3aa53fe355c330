// A card of the service view: an open order without a table, with its waiter, its client, its articles,
// its age, its amount and how many of its lines are served.
#pragma once

#include "widgets/card_delegate.h"

class CommandesModel;

class ServiceCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    ServiceCardDelegate(const CommandesModel &modele, QObject *parent = nullptr);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    const CommandesModel &_modele;
};
