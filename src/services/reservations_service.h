// Room reservations for the reservation list and cards, the new-reservation wizard, check-in and
// check-out, and the planning's cancellation and edit.
#pragma once

#include "models/chambre.h"
#include "models/reservation.h"
#include "services/api_client.h"
#include "services/write_once.h"
#include "base/json_body.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>

class AuthService;

class ReservationsService
{
public:
    explicit ReservationsService(AuthService &auth)
        : _auth(auth)
    {}

    // The hotel's reservations that have a room; a row that does not read is dropped.
    QCoro::Task<QList<Reservation>> getReservations();
    // The rooms free from arrivee to depart.
    QCoro::Task<QList<Chambre>> getChambresDisponibles(QDate arrivee, QDate depart);
    QCoro::Task<bool> changerStatut(int id, QString statut);
    // The same, telling a refusal from a reply that never came (a status set twice does no harm).
    QCoro::Task<Api::WriteOutcome> changerStatutIssue(int id, QString statut);
    // Only "success" is set: HTTP 200 and "status" "success".
    QCoro::Task<Api::Resultat> annulerReservation(int id);
    // The wizard's body, sent as it is.
    QCoro::Task<Api::Resultat> creerReservation(JsonBody donnees);
    // "id" and the session's "hotel_id" first, then the changes in their order (a change of "id" or
    // "hotel_id" replaces the first value).
    QCoro::Task<Api::Resultat> modifierReservation(int id, JsonBody changements);

    // Shared with the planning: the reservations of a query, keeping those that have a room.
    static QCoro::Task<QList<Reservation>> lireReservations(Api::Endpoint endpoint, QUrlQuery query);

private:
    AuthService &_auth;
};
