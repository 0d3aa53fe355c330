// A new order on a free table of the floor plan, opened by a tap on the table.
#pragma once

#include "models/restaurant.h"
#include "screens/restauration/nouvelle_commande/origine_dialog.h"

class NouvelleCommandeDialog : public OrigineDialog
{
    Q_OBJECT

public:
    NouvelleCommandeDialog(const TableRestaurant &table, ServeursLus serveurs,
                           ChargeurChambres chargeurChambres, QWidget *parent = nullptr);

    // The two table dialogs' own word for a zone: "Terrasse", "Bar", any other "Salle".
    static QString motZone(const QString &zone);

Q_SIGNALS:
    // The waiter's name and the room for an internal order.
    void ouvrir(const QString &serveur, const std::optional<ChambreOccupee> &chambre);
};
