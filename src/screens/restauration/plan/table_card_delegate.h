// The floor plan's cells: a zone's heading across the whole width, and a table's card in the status
// colour with its capacity, its status and, when an order is open on it, its amount, articles and age.
#pragma once

#include <QStyledItemDelegate>

class PlanTablesView;
class RestaurantStore;
class TablesModel;

class TableCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TableCardDelegate(const RestaurantStore &store, const TablesModel &modele, PlanTablesView *vue);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The lines of a table's card under its status badge: its order's amount and "3 art. · 12min", or
    // the hint of a free table; none otherwise.
    QStringList lignesCommande(const QModelIndex &index) const;

private:
    void _peindreEntete(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void _peindreCarte(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    const RestaurantStore &_store;
    const TablesModel &_modele;
    PlanTablesView *_vue;
};
