// The card of one closing on a narrow window: a band with its date, transaction count and agent, the
// period it covers, one line per counted mode with its gap, and the system total.
#pragma once

#include "models/caisse.h"
#include "widgets/card_delegate.h"
#include "widgets/record_table_model.h"

class ArretCardDelegate : public CardDelegate
{
    Q_OBJECT

public:
    ArretCardDelegate(const RecordTableModel<ArretHistorique> &model, QColor couleur,
                      QObject *parent = nullptr);

    int cardHeight(const QModelIndex &index, int width) const override;
    void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    // One counted mode: a bar in the mode's colour, its label over its system and counted amounts, and
    // its gap as a badge at the right.
    void _ligneMode(QPainter *painter, const QRect &rect, const QString &libelle, const QColor &couleur,
                    double sys, double cnt, double ecart) const;

    const RecordTableModel<ArretHistorique> &_model;
    QColor _couleur;
};
