// The floor plan as a list model over the store: each zone's heading followed by its tables, zones in
// the floor plan's order. It holds no table: its rows name tables of the store and it resets whenever
// the store changes.
#pragma once

#include <QAbstractListModel>

struct TableRestaurant;
class RestaurantStore;

class TablesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TablesModel(const RestaurantStore &store, QObject *parent = nullptr);

    bool estEntete(const QModelIndex &index) const;
    // The zone code of a heading or of a table's row.
    QString zone(const QModelIndex &index) const;
    // The table of a table's row.
    const TableRestaurant &table(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // "Salle principale", "Terrasse", "Bar", "Espace VIP", "Jardin"; another code with its first letter
    // upper-cased.
    static QString zoneLabel(const QString &zone);
    static char16_t zoneIcone(const QString &zone);
    // The five known zones in their fixed order, then the others by plain comparison of their codes.
    static QStringList zonesOrdonnees(const QList<TableRestaurant> &tables);

private:
    struct Ligne
    {
        QString zone;
        int table = -1; // its index in the store's tables; -1 for the zone's heading
    };

    void _relire();

    const RestaurantStore &_store;
    QList<Ligne> _lignes;
};
