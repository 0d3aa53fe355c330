// The planning chart's reads over a range of dates.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>

class AuthService;

class PlanningService
{
public:
    explicit PlanningService(AuthService &auth)
        : _auth(auth)
    {}

    // The hotel's reservations from debut to fin that have a room; a row that does not read is dropped.
    QCoro::Task<QList<Reservation>> getReservations(QDate debut, QDate fin);
    QCoro::Task<QList<Chambre>> getChambres();

private:
    AuthService &_auth;
};
