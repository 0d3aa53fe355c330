// Room reservations for the reservation list and cards, the new-reservation wizard, check-in and
// check-out, and the planning's cancellation and edit.
#pragma once

#include "base/json_body.h"
#include "models/chambre.h"
#include "models/reservation.h"
#include "services/api_client.h"
#include "services/creation_once.h"
#include "services/write_once.h"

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
    // The wizard's booking made once (creation_once.h): it carries a deposit. A refusal is the server's
    // verdict (its "message", else "Erreur"); a reply that never came, a 5xx or a 200 that does not read is
    // decided on the reservations read back, by a booking that was not listed before the first attempt,
    // of this guest, room, dates and amount (NouvelleReservation::correspondA). The attempt is kept under
    // the guest (cleReservation), not the room or the dates: while one is unknown, the same guest's next
    // booking, whatever its room or dates, typed or picked from the register, checks it first and sends
    // nothing; found, it stands only for the same booking (guest, room, dates, amount and deposit) planned
    // on the same bookings of the guest as the desk was shown them (montrees: the list under the wizard, or
    // the guest's bookings read again since); another is told what the server recorded and is not sent.
    // The same booking planned on a list that shows the earlier one is another booking, and goes.
    QCoro::Task<Api::Creation> creerReservationUneFois(NouvelleReservation reservation,
                                                       QList<Reservation> montrees = {});
    QString cleReservation(const NouvelleReservation &reservation) const;
    // The keys of every guest's booking begin with it: a list of reservations read again settles those left
    // unknown (TabPage::settlesWritesUnder).
    QString prefixeReservations() const;
    // A booking of this guest has an outcome still unknown, not yet seen absent (this wizard's, or one
    // closed since): the wizard offers only to check it.
    bool reservationEnAttente(const NouvelleReservation &reservation) const;
    // Checks the booking left unknown for the guest, for this one planned on montrees, sending nothing:
    // another booking of the guest found recorded (another room or dates, or planned on other bookings) is
    // said so, never done.
    QCoro::Task<Api::Creation> verifierReservation(NouvelleReservation reservation,
                                                   QList<Reservation> montrees = {});
    // The bookings of the guest as the server lists them now (NouvelleReservation::duClient); nothing when
    // the read failed.
    QCoro::Task<std::optional<QList<Reservation>>> lireReservationsDuClient(NouvelleReservation reservation);
    // "id" and the session's "hotel_id" first, then the changes in their order (a change of "id" or
    // "hotel_id" replaces the first value).
    QCoro::Task<Api::Resultat> modifierReservation(int id, JsonBody changements);

    // Shared with the planning: the reservations of a query, keeping those that have a room.
    static QCoro::Task<QList<Reservation>> lireReservations(Api::Endpoint endpoint, QUrlQuery query);

private:
    AuthService &_auth;
};
