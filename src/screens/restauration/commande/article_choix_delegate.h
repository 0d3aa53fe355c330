// An article of the picker: its category's icon in its colour, its name and description, its price,
// and the quantity chosen between its minus and plus buttons; highlighted once chosen.
#pragma once

#include "widgets/card_delegate.h"

class ArticlesChoixModel;

class ArticleChoixDelegate : public CardDelegate
{
    Q_OBJECT

public:
    ArticleChoixDelegate(const ArticlesChoixModel &modele, QObject *parent = nullptr);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;
    QColor fillColor(const QModelIndex &index) const override;

private:
    const ArticlesChoixModel &_modele;
};
