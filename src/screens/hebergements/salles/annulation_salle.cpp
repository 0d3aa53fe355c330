// The cancellation of a conference booking waits for its check-out.
#include "screens/hebergements/salles/annulation_salle.h"

#include "documents/checkout_salle_service.h"
#include "services/auth_service.h"
#include "services/unknown_steps.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/confirmation.h"
#include "widgets/message_bar.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace AnnulationSalle {

std::optional<QString> etapeEnSuspens(AuthService &auth, int reservationId)
{
    const std::optional<Api::UnknownStep> etape =
        Api::UnknownSteps::of(Api::endpoint(auth), CheckoutSalleService::enregistrement(reservationId));
    if (!etape)
        return std::nullopt;
    return etape->label.isEmpty() ? u"Check-out"_s : etape->label;
}

namespace {
// What the check of the step found, said on parent: green when the booking was ended, orange when the step
// is settled otherwise (the cancellation may then be asked), red while it stays unknown; the step is named.
void direVerification(QWidget *parent, const QString &etape, const Api::WriteOutcome &o)
{
    QString message = o.message;
    // Nothing was pending any more (checked at another desk meanwhile).
    if (message.isEmpty())
        message = u"Le check-out de cette réservation n'attend plus rien : elle peut être annulée."_s;
    else if (o.unknown() && !message.startsWith(etape))
        message = etape + u" : "_s + message;
    MessageBar::show(parent, message,
                     o.done()      ? MessageBar::Success
                     : o.unknown() ? MessageBar::Failure
                                   : MessageBar::Warning);
}
} // namespace

bool retenue(QWidget *parent, AuthService &auth, const ReservationSalle &reservation,
             std::function<void(const ReservationSalle &)> verifiee)
{
    const std::optional<QString> etape = etapeEnSuspens(auth, reservation.id);
    if (!etape)
        return false;
    const int id = reservation.id;
    const auto verifier = [parent = QPointer<QWidget>(parent), &auth, id, etape = *etape,
                           verifiee = std::move(verifiee)] {
        Async::when(parent.data(), CheckoutSalleService(auth, id).verifier(),
                    [parent, etape, verifiee](Api::RunOutcome<CheckoutSalleService::Dossier> issue) {
                        direVerification(parent, etape, issue.outcome);
                        if (issue.records)
                            verifiee(issue.records->reservation);
                    });
    };
    Confirmation::demander(
        parent, u"Annulation en attente"_s,
        u"La réservation de \"%1\" ne peut pas être annulée : une étape de son check-out est restée sans "
        u"réponse (%2). Vérifiez-la d'abord : rien ne sera envoyé."_s.arg(reservation.clientNom, *etape),
        u"Fermer"_s, u"Vérifier"_s, AppTheme::pending(), verifier);
    return true;
}

} // namespace AnnulationSalle
