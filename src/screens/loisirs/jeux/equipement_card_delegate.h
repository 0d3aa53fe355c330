// A game of the game room as a card: its icon, its name and its hourly price, tinted in its type's colour
// while it is free, plain and muted while it is in use, with a dot that says which; greyed while its
// booking is on its way to the server.
#pragma once

#include "models/loisirs.h"

#include <QSet>
#include <QStyledItemDelegate>

template <typename Record> class RecordTableModel;

class EquipementCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    EquipementCardDelegate(const RecordTableModel<EquipementLoisir> &model, const QSet<int> &enCours,
                           QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const RecordTableModel<EquipementLoisir> &_model;
    const QSet<int> &_enCours;
};
