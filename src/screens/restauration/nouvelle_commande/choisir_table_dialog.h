// A new order on a table chosen among the free ones, opened by the floor plan's "Commande" button.
#pragma once

#include "models/restaurant.h"
#include "screens/restauration/nouvelle_commande/origine_dialog.h"

class QComboBox;

class ChoisirTableDialog : public OrigineDialog
{
    Q_OBJECT

public:
    // tablesLibres is never empty: the button that opens the dialog is disabled without a free table.
    ChoisirTableDialog(const QList<TableRestaurant> &tablesLibres, ServeursLus serveurs,
                       ChargeurChambres chargeurChambres, QWidget *parent = nullptr);

    const TableRestaurant &table() const;

Q_SIGNALS:
    void ouvrir(const TableRestaurant &table, const QString &serveur,
                const std::optional<ChambreOccupee> &chambre);

private:
    QList<TableRestaurant> _tables;
    QComboBox *_table;
};
