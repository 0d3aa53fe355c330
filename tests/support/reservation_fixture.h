// A checked-in room reservation as the check-out tests need it: reservation 42, room 12, client 5, one night.
#pragma once

#include "base/literals.h"
#include "models/reservation.h"

inline Reservation reservationEnCours(double caution = 0, const QString &modeCaution = {})
{
    Reservation r;
    r.id = 42;
    r.chambreId = 3;
    r.chambreNumero = u"12"_s;
    r.clientId = 5;
    r.clientNom = u"KABORE"_s;
    r.clientPrenom = u"Awa"_s;
    r.dateArrivee = QDateTime(QDate(2026, 6, 10), QTime(12, 0));
    r.dateDepart = QDateTime(QDate(2026, 6, 11), QTime(12, 0));
    r.statut = u"checked_in"_s;
    r.cautionMontant = caution;
    r.cautionMode = modeCaution;
    return r;
}
