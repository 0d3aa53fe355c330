// Hotel rooms as the reservation, planning and housekeeping reads deliver them, and the rooms occupied
// now that other departments can charge.
#pragma once

#include "base/literals.h"

#include <QJsonObject>
#include <QString>

#include <optional>

struct Chambre
{
    int id = 0;
    int hotelId = 0;
    QString numero;
    int etage = 0;
    QString type = u"standard"_s;
    QString statut = u"libre"_s;
    // The night's price; nothing when the server gave none or none that reads, which is not a free room.
    std::optional<double> tarifBase;
    int capacite = 1;

    static Chambre fromJson(const QJsonObject &row);
    // The same room with another status (the housekeeping grid changes it locally).
    Chambre avecStatut(const QString &nouveauStatut) const;
    // A room type as the grids and pickers show it in short: "Sup.", "VIP", "Suite", else "Std".
    static QString typeCourt(const QString &type);
    // A room type written out for a heading or a line of text: "Standard", "Supérieure", "VIP", "Suite";
    // any other type (a conference room's) as received.
    static QString typeLong(const QString &type);
};

// A room occupied now, with its reservation and guest ("get_chambres_occupees.php").
struct ChambreOccupee
{
    int reservationId = 0;
    QString chambreNumero;
    QString clientNom;
    QString clientPrenom;

    static ChambreOccupee fromJson(const QJsonObject &row);
    QString nomComplet() const;
};
