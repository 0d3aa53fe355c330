// The restaurant's orders as a list model over the store: the open ones or all of them, in the store's
// order. It holds no order itself: each row names an order of the store, and the model resets whenever
// the store changes, so the cards always show the order as the handlers left it.
#pragma once

#include <QAbstractListModel>

struct Commande;
class RestaurantStore;

class CommandesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    CommandesModel(const RestaurantStore &store, bool ouvertesSeulement, QObject *parent = nullptr);

    void setOuvertesSeulement(bool ouvertesSeulement);
    bool ouvertesSeulement() const { return _ouvertesSeulement; }

    // The order of a row of this model.
    const Commande &commande(const QModelIndex &index) const;
    int commandeId(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Whole minutes since the order was opened.
    static qint64 minutes(const Commande &commande);
    // "59min", "1h00", "2h05": the time since the order was opened.
    static QString age(const Commande &commande);
    // "1/3 servis": lines served of the order's lines.
    static int lignesServies(const Commande &commande);

private:
    void _relire();

    const RestaurantStore &_store;
    bool _ouvertesSeulement;
    QList<int> _ids;
};
