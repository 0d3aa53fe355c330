// A conference booking's check-out on the server: the receivable left on credit, then the end of the
// booking with its settlement figures, never the other way round (an end made before a refused
// authorisation would leave a booking ended on credit with nothing owed).
//
// Which steps are done comes from the server, read when the dialog opens and again before each attempt
// (the booking's status, the receivables of the booking). The money steps are sent through
// Api::WriteOnce (see write_once.h). The run has the shape of every money run (money_run.h).
#pragma once

#include "documents/checkout_montants.h"
#include "models/config_hotel.h"
#include "models/creance.h"
#include "models/salle_conference.h"
#include "services/money_run.h"

#include <QCoro/QCoroTask>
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
    // Reads again, then runs what is left, each step once; a booking already ended is done.
    QCoro::Task<Api::RunOutcome<Dossier>> executer(Saisie saisie) const;

private:
    static QCoro::Task<std::optional<Dossier>> _charger(AuthService &auth, int reservationId);
    static QCoro::Task<Api::RunOutcome<Dossier>> _executer(AuthService &auth, int reservationId,
                                                           Saisie saisie);

    AuthService &_auth;
    int _reservationId;
};
