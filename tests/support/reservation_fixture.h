// A checked-in room reservation as the check-out tests need it: reservation 42, room 12, client 5, one night.
#pragma once

#include "models/reservation.h"

inline Reservation reservationEnCours(double caution = 0, const QString &modeCaution = {})
{
    Reservation r;
    r.id = 42;
    r.chambreId = 3;
    r.chambreNumero = QStringLiteral("12");
    r.clientId = 5;
    r.clientNom = QStringLiteral("KABORE");
    r.clientPrenom = QStringLiteral("Awa");
    r.dateArrivee = QDateTime(QDate(2026, 6, 10), QTime(12, 0));
    r.dateDepart = QDateTime(QDate(2026, 6, 11), QTime(12, 0));
    r.statut = QStringLiteral("checked_in");
    r.cautionMontant = caution;
    r.cautionMode = modeCaution;
    return r;
}
