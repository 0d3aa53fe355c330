// The lines of one order as the order sheet lists them, read from the store at each change: the lines
// still on the kitchen ticket ("Bon de commande"), or the lines sent, merged by article and price
// ("Addition").
#pragma once

#include "models/restaurant.h"

#include <QAbstractListModel>

class RestaurantStore;

class LignesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class Colonne
    {
        Bon,
        Addition,
    };

    LignesModel(const RestaurantStore &store, int commandeId, Colonne colonne, QObject *parent = nullptr);

    Colonne colonne() const { return _colonne; }
    const CommandeLigne &ligne(const QModelIndex &index) const { return _lignes.at(index.row()); }
    // The order's status allows changes ("ouverte").
    bool modifiable() const { return _modifiable; }
    // A bill line can be taken back while the order is open, for drinks only.
    bool retournable(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "× 2  Poulet braisé".
    static QString libelle(const CommandeLigne &ligne);

private:
    void _relire();

    const RestaurantStore &_store;
    int _commandeId;
    Colonne _colonne;
    bool _modifiable = false;
    QList<CommandeLigne> _lignes;
};
