// A game of the game room as a card: its icon, its name and its hourly price, tinted in its type's colour
// while it is free, plain and muted while it is in use, with a dot that says which; greyed while its
// booking is on its way from this screen, and saying "en cours d'enregistrement…" until the outcome of a
// booking of it is known.
#pragma once

#include "models/loisirs.h"

#include <QSet>
#include <QStyledItemDelegate>

template <typename Record> class RecordTableModel;

class EquipementCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // enVoi, enregistrement: the games whose booking is on its way, or of unknown outcome (held by the
    // view).
    EquipementCardDelegate(const RecordTableModel<EquipementLoisir> &model, const QSet<int> &enVoi,
                           const QSet<int> &enregistrement, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const RecordTableModel<EquipementLoisir> &_model;
    const QSet<int> &_enVoi;
    const QSet<int> &_enregistrement;
};
