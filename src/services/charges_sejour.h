// The charges to a room that the session still holds for a stay, and their take-up.
//
// A restaurant bill, a laundry order, a pool exit or a game session charged to a room is a run of the
// session (session_runs.h) until its line is on the folio. While such a run is in flight, owed or unknown,
// the stay's folio does not show the charge: a folio closed then loses it (the later posting is refused on
// a closed folio). So whoever closes a stay's folio first asks which charges the session holds for that
// stay, names them, and offers to settle each through its own module, exactly as the module's runs bar
// does: a check ("Vérifier") for an unknown outcome, the missing step ("Réessayer le report") for one owed.
//
// A run is for a stay when its data names the stay's reservation ("reservation_id") and a room to charge
// ("chambre"): the keys every department's charge to a room keeps. Its line is on the folio once its
// posting step ("report") is done; what may follow (a laundry order marked billed) no longer moves the
// folio's money.
#pragma once

#include "services/session_runs.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class AuthService;

namespace ChargesSejour {

// The modules whose runs charge a room.
const QStringList &modules();

// Whether run is a charge for the stay of reservationId that its folio does not hold yet.
bool pourSejour(const SessionRuns::Run &run, int reservationId);
// The charges the session holds for that stay, module by module, oldest first.
QList<SessionRuns::Run> retenues(const SessionRuns &runs, int reservationId);

// What the charge is, as its folio line will read ("Restaurant — Table 3"), and its amount on the folio.
QString description(const SessionRuns::Run &run);
double montant(const SessionRuns::Run &run);
// Its line for the desk: what it is, its amount, and where it stands.
QString texte(const SessionRuns::Run &run);

// Takes the charge up through its module's own take-up: a check reads the server back and sends nothing;
// an attempt sends the step still owed once the records show it missing.
QCoro::Task<Api::WriteOutcome> reprendre(AuthService &auth, SessionRuns::Run run, SessionRuns::Mode mode);

} // namespace ChargesSejour
