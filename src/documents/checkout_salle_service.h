// A conference booking's check-out on the server: the receivable left on credit, then the end of the
// booking with its settlement figures, never the other way round (an end made before a refused
// authorisation would leave a booking ended on credit with nothing owed).
//
// Which steps are done comes from the server, read when the dialog opens and again before each attempt
// (the booking's status, the receivables of the booking). The money steps are sent through
// Api::WriteOnce (see write_once.h). The run has the shape of every money run (money_run.h).
//
// A money step left unknown belongs to the booking (Api::UnknownSteps, unknown_steps.h): until a read made
// after its settle time decides it, the run sends nothing for that booking, whatever is typed, in a dialog
// opened again or after a restart; only verifier settles it. A booking found ended that no step of ours
// ended was ended at another desk: the run records nothing, since what this desk took is not on it.
#pragma once

#include "documents/checkout_montants.h"
#include "models/config_hotel.h"
#include "models/creance.h"
#include "models/salle_conference.h"
#include "services/money_run.h"
#include "services/unknown_steps.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AuthService;
class JsonBody;

class CheckoutSalleService
{
public:
    // What the server holds for the booking.
    struct Dossier
    {
        ReservationSalle reservation;
        ConfigHotel config;
        QList<Creance> creances; // the receivables already left on credit for this booking
        // A money step of an earlier attempt on this booking whose outcome is still unknown.
        std::optional<Api::UnknownStep> enSuspens;
        QDateTime luLe; // when the reads began: an absence tells only on reads begun after a settle time

        // Ended on the server, and by no step of ours still unknown: at another desk.
        bool termineeAilleurs() const;
        // "Réservation déjà terminée", with what the server holds of its settlement.
        QString texteTerminee() const;
    };

    // What the desk typed.
    struct Saisie
    {
        QString mode = u"especes"_s;
        double paye = 0.0; // paid now, or paid in part on credit
        std::optional<QString> clientIdentite;
        QString adminLogin;
        QString adminMotPasse;
    };

    CheckoutSalleService(AuthService &auth, int reservationId);

    // Reads the booking, the hotel's configuration and the booking's receivables together; nothing when
    // one of them could not be read, or when the server no longer lists the booking.
    QCoro::Task<std::optional<Dossier>> charger() const;
    static CheckoutSalleMontants montants(const Dossier &dossier);
    // The end request's settlement fields, in their order: the invoice's figures, what the booking will
    // have been paid in all (the deposit included), and the client's identity.
    static JsonBody champsFin(const Dossier &dossier, const Saisie &saisie);
    // Reads again, then runs what is left, each step once. With a step of the booking still unknown it
    // sends nothing: it settles that step as verifier does and stops there. A booking ended at another
    // desk is not done: nothing is recorded and the outcome says so (Dossier::texteTerminee).
    QCoro::Task<Api::RunOutcome<Dossier>> executer(Saisie saisie) const;
    // Reads again and settles the step of the booking left unknown, sending nothing: done when it was the
    // end and the server shows it ended as we sent it (the check-out is over); not done when it was the
    // receivable and the server holds it (the figures count it), when the server shows it absent once it
    // could have finished (the desk may choose anew), or when the booking was ended at another desk;
    // unknown when it is too soon to tell or the read failed.
    QCoro::Task<Api::RunOutcome<Dossier>> verifier() const;

    // The record a booking's unknown steps are kept for.
    static QString enregistrement(int reservationId);

private:
    static QCoro::Task<std::optional<Dossier>> _charger(AuthService &auth, int reservationId);
    static QCoro::Task<Api::RunOutcome<Dossier>> _verifier(AuthService &auth, int reservationId);
    static Api::WriteOutcome _regler(AuthService &auth, Dossier &dossier);
    static QCoro::Task<Api::RunOutcome<Dossier>> _executer(AuthService &auth, int reservationId,
                                                           Saisie saisie);

    AuthService &_auth;
    int _reservationId;
};
