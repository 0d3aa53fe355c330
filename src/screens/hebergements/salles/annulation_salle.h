// The cancellation of a conference booking waits for its check-out: a receivable or an end of the booking
// whose outcome is unknown (kept for the booking, CheckoutSalleService::enregistrement) may be on the
// server, and nothing else is sent on the booking until a read decides it. From its card as from the
// planning, the desk is then told which step waits, and offered its check, which sends nothing.
#pragma once

#include "models/salle_conference.h"

#include <functional>
#include <optional>

class AuthService;
class QWidget;

namespace AnnulationSalle {

// The step of the booking's check-out whose outcome is unknown, as the desk reads it ("Fin de la
// réservation", "Créance de 60 000 FCFA"); nothing when none waits.
std::optional<QString> etapeEnSuspens(AuthService &auth, int reservationId);

// True when a step waits: parent asks the desk to check it ("Vérifier"), and the check, when asked, says
// its outcome on parent and gives verifiee the booking as the server then holds it (when it could be
// read). False when nothing waits: the cancellation may be asked and sent.
bool retenue(QWidget *parent, AuthService &auth, const ReservationSalle &reservation,
             std::function<void(const ReservationSalle &)> verifiee);

} // namespace AnnulationSalle
