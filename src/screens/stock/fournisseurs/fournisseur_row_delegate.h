// A supplier in the suppliers' list: the initial in a circle, the name, and under it what the hotel owes
// and the packaging still out, or the telephone when there is neither; the chosen supplier on a tint.
#pragma once

#include "models/stock.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

#include <functional>

class FournisseurRowDelegate : public CardDelegate
{
    Q_OBJECT

public:
    FournisseurRowDelegate(const RecordTableModel<Fournisseur> &model, std::function<bool(int id)> choisi,
                           QObject *parent = nullptr);

    // The line under the name: the amount owed (red) and " emb." after the units out, joined by "  •  ";
    // the telephone when both are 0; nothing for a balance below 0 with nothing out.
    static QString detail(const Fournisseur &fournisseur);
    // The first letter of the name in capitals; "?" for a supplier without a name.
    static QString initiale(const QString &nom);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    QColor borderColor(const QModelIndex &index) const override;
    QColor fillColor(const QModelIndex &index) const override;

private:
    const RecordTableModel<Fournisseur> &_model;
    std::function<bool(int)> _choisi;
};
