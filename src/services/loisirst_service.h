// The pool's and game room's server operations: bookings, equipment, entries, settlements, histories.
#pragma once

#include "models/chambre.h"
#include "models/config_hotel.h"
#include "models/loisirs.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"
#include "services/api_client.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class AuthService;

class LoisirstService
{
public:
    explicit LoisirstService(AuthService &auth);

    // Bookings, equipment and pool entries come from one shared fetch. When it fails they give empty
    // lists; a malformed value raises RecordError for that read alone.
    QCoro::Task<QList<ReservationLoisir>> getReservations();
    QCoro::Task<QList<EquipementLoisir>> getEquipements();
    QCoro::Task<QList<AccesPiscine>> getAccesPiscine();

    // The pool's day rates; 0 for residents and 5000 for the others when they cannot be read.
    QCoro::Task<TarifPiscine> getTarifsPiscine();
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();

    // Nothing on success, else a text for the user.
    QCoro::Task<std::optional<QString>> creerReservation(ReservationLoisir reservation);
    // On success no error and the server's id of the entry (when it gave one); else the error text.
    QCoro::Task<Api::TexteEtId> enregistrerEntree(AccesPiscine acces);

    // The same, recorded once (see write_once.h): money taken at the counter. An entry is found in the
    // server's list as an entry of this visitor, kind and price that was not there before the attempt; a
    // booking as one of this game, client and slot. The server's reply ("id") comes with a done outcome
    // when it was the reply that said so.
    QCoro::Task<Api::WriteOutcome> enregistrerEntreeUneFois(AccesPiscine acces);
    QCoro::Task<Api::WriteOutcome> creerReservationUneFois(ReservationLoisir reservation);
    // The key each is kept under while its outcome is unknown: the same visitor, kind and price; the same
    // game, client and slot.
    static QString cleEntree(const AccesPiscine &acces);
    static QString cleReservation(const ReservationLoisir &reservation);
    // What the user is told of an entry or a booking not recorded: a refusal as "Erreur : " and the
    // server's reason; a reply that never came as what the client knows of it.
    static QString texteEchec(const Api::WriteOutcome &issue);

    // Settles a pool exit or the end of a game session; no mode when there is nothing to pay.
    QCoro::Task<ResultatPaiement> enregistrerSortie(qint64 accesId, std::optional<QString> mode = {});
    QCoro::Task<ResultatPaiement> terminerReservation(qint64 reservationId, std::optional<QString> mode = {});

    QCoro::Task<std::optional<HistoriqueJeux>> getHistoriqueJeux(QDate debut, QDate fin);
    QCoro::Task<std::optional<HistoriquePiscine>> getHistoriquePiscine(QDate debut, QDate fin);

private:
    AuthService &_auth;
    AggregateFetch _aggregate;
};
