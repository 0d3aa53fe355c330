// The room check-out's run on the server: the receivable left on credit, the deposit and the payment
// recorded on the folio, the folio closed, the stay saved and the reservation set to "checked_out".
//
// Which steps are done comes from the server, read when the dialog opens and again before each attempt
// (the folio's payments and state, the stay, the receivables of the reservation), never from the dialog's
// memory: a check-out closed after a failed step and opened again continues it. The money steps are sent
// through Api::WriteOnce (see write_once.h). The run has the shape of every money run (money_run.h).
//
// A money step whose outcome is left unknown belongs to the folio (Api::UnknownSteps, unknown_steps.h):
// until a read made after its settle time decides it, the run sends nothing on that folio, whatever mode
// or amount is typed, in a dialog opened again or after a restart; only verifier settles it.
//
// A charge the session still holds for the stay (a restaurant bill, a laundry order, a pool exit or a game
// session charged to the room, in flight, owed or unknown: ChargesSejour, charges_sejour.h) is not on the
// folio yet: while one is held and the folio is open, the run sends nothing, so that the guest neither pays
// without it nor leaves a folio closed under it. reglerCharge settles it first, through its module.
#pragma once

#include "documents/checkout_montants.h"
#include "models/config_hotel.h"
#include "models/creance.h"
#include "models/folio.h"
#include "models/reservation.h"
#include "models/sejour.h"
#include "services/money_run.h"
#include "services/session_runs.h"
#include "services/unknown_steps.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class AuthService;

class CheckoutSejourService
{
public:
    // What the server holds for the stay.
    struct Dossier
    {
        std::optional<Folio> folio;   // none: the check-in made no folio
        std::optional<Sejour> sejour; // none: no stay recorded for the reservation
        ConfigHotel config;
        QList<Creance> creances; // the receivables already left on credit for this reservation
        // A money step of an earlier attempt on this folio whose outcome is still unknown.
        std::optional<Api::UnknownStep> enSuspens;
        QDateTime luLe; // when the reads began: an absence tells only on reads begun after a settle time
    };

    // What the desk typed.
    struct Saisie
    {
        QString mode = u"especes"_s; // a check-out payment mode, "credit" included
        double recu = 0.0;           // received, or paid in part on credit
        std::optional<QString> reference;
        QString identite;
        QString adminLogin;
        QString adminMotPasse;
        std::optional<Sejour> sejour; // the stay as edited; none when the reservation has no client
    };

    CheckoutSejourService(AuthService &auth, Reservation reservation);

    // Reads the folio, the stay, the hotel's configuration and the reservation's receivables together;
    // nothing when one of them could not be read (a stay must never leave on a folio that failed to load).
    QCoro::Task<std::optional<Dossier>> charger() const;
    static CheckoutMontants montants(const Dossier &dossier, const Reservation &reservation);
    // Reads again, then runs what is left for this input, each step once, and stops at the first that is
    // not done. The records it gives are those read after a step that is not done. With a step of the
    // folio still unknown it sends nothing: it settles that step as verifier does and stops there.
    QCoro::Task<Api::RunOutcome<Dossier>> executer(Saisie saisie) const;
    // Reads again and settles the step of the folio left unknown, sending nothing: done when the server
    // holds it (its amount is then in the figures), not done when it shows it absent once it could have
    // finished (the desk may choose anew), unknown when it is too soon to tell or the read failed. Not
    // done with an empty message when no step is held.
    QCoro::Task<Api::RunOutcome<Dossier>> verifier() const;

    // The charges the session holds for this stay that its folio does not show yet (ChargesSejour).
    QList<SessionRuns::Run> chargesRetenues() const;
    // Takes up the charge held under cle for this stay through its module (a check sends nothing), then
    // reads the stay again: the figures then count what was posted. Not done with an empty message when
    // the session holds no such charge for the stay.
    QCoro::Task<Api::RunOutcome<Dossier>> reglerCharge(QString cle, SessionRuns::Mode mode) const;
    // Why a check-out is not run while charges are held for the stay.
    static inline const QString chargesAvant =
        u"Des charges de ce séjour ne sont pas encore sur le folio : vérifiez-les ou réessayez leur report "
        u"avant le check-out. Rien n'a été envoyé."_s;

    // The record a folio's unknown steps are kept for.
    static QString enregistrement(int folioId);

private:
    static QCoro::Task<std::optional<Dossier>> _charger(AuthService &auth, int reservationId);
    static QCoro::Task<Api::RunOutcome<Dossier>> _verifier(AuthService &auth, int reservationId);
    static QCoro::Task<Api::RunOutcome<Dossier>>
    _reglerCharge(AuthService &auth, int reservationId, SessionRuns::Run charge, SessionRuns::Mode mode);
    static Api::WriteOutcome _regler(AuthService &auth, Dossier &dossier);
    static QCoro::Task<Api::RunOutcome<Dossier>> _executer(AuthService &auth, Reservation reservation,
                                                           Saisie saisie);
    static QList<Api::Step> _etapes(AuthService &auth, const Reservation &reservation, const Dossier &dossier,
                                    const Saisie &saisie);

    AuthService &_auth;
    Reservation _reservation;
};
