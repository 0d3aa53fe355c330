// A new order without a table, opened by the service view when the hotel's tables are not numbered: an
// optional zone or label stands for the table, and an outside client's name goes with the order.
#pragma once

#include "screens/restauration/nouvelle_commande/origine_dialog.h"

class NouvelleCommandeSansTableDialog : public OrigineDialog
{
    Q_OBJECT

public:
    NouvelleCommandeSansTableDialog(ServeursLus serveurs, ChargeurChambres chargeurChambres,
                                    QWidget *parent = nullptr);

    QString libelle() const;
    // The outside client's name, or the room guest's full name.
    QString clientNom() const;

Q_SIGNALS:
    void ouvrir(const QString &serveur, const QString &libelle, const QString &clientNom,
                const std::optional<ChambreOccupee> &chambre);

private:
    TextField *_libelle;
};
