// The closing of a room check-out, step by step.
#include "screens/hebergements/checkout/checkout_cloture.h"

#include "services/creances_service.h"
#include "services/facturation_service.h"
#include "services/reservations_service.h"
#include "services/sejours_service.h"

using namespace Qt::StringLiterals;

// The state sits behind a shared_ptr so that a running task holds its own reference. It can then
// finish marking the steps it completes even if this object is destroyed first.
CheckoutCloture::CheckoutCloture(AuthService &auth)
    : _auth(auth)
    , _etat(std::make_shared<Etat>())
{}

// Take a plan with a folio, a credit of 5000, no deposit, a payment of 20000 and a stay. It yields
// Creance, Paiement, Cloture, Sejour, Statut. Without a folio, no money step and no closing run;
// only Sejour (if there is a stay) and Statut remain. Statut always comes last.
QList<CheckoutCloture::Etape> CheckoutCloture::etapes(const Plan &plan)
{
    QList<Etape> liste;
    // The receivable first: a refused authorisation leaves nothing recorded, so correcting the
    // credentials and trying again cannot pay twice.
    if (plan.folioId && plan.creance > 0)
        liste << Etape::Creance;
    if (plan.folioId && plan.caution > 0)
        liste << Etape::Caution;
    if (plan.folioId && plan.paiement > 0)
        liste << Etape::Paiement;
    if (plan.folioId)
        liste << Etape::Cloture;
    if (plan.sejour)
        liste << Etape::Sejour;
    liste << Etape::Statut;
    return liste;
}

QString CheckoutCloture::echec(Etape etape)
{
    switch (etape) {
    case Etape::Creance:
        return u"Autorisation refusée"_s;
    case Etape::Caution:
        return u"La caution n'a pas pu être enregistrée sur le folio. Réessayez."_s;
    case Etape::Paiement:
        return u"Le paiement n'a pas pu être enregistré. Réessayez."_s;
    case Etape::Cloture:
        return u"Le paiement est enregistré, mais le folio n'a pas pu être clôturé. Réessayez."_s;
    case Etape::Sejour:
        return u"Le folio est clôturé, mais le séjour n'a pas pu être enregistré. Réessayez."_s;
    case Etape::Statut:
        return u"Le séjour est enregistré, mais la réservation n'a pas pu passer en check-out. Réessayez."_s;
    }
    // This return is reached only for a value outside the six enumerators.
    return {};
}

// Only the three money steps count. Once one of them is marked done, preparer stops replacing the
// amounts.
bool CheckoutCloture::engage() const
{
    for (Etape etape : {Etape::Creance, Etape::Caution, Etape::Paiement})
        if (fait(etape))
            return true;
    return false;
}

bool CheckoutCloture::fait(Etape etape) const
{
    return _etat->faites.contains(etape);
}

// While no money step is done, the whole plan is replaced. Afterwards only the stay is taken, so
// the folio, amounts, modes and credentials stay as they were when money was first recorded.
void CheckoutCloture::preparer(const Plan &plan)
{
    if (!engage()) {
        _etat->plan = plan;
        return;
    }
    _etat->plan.sejour = plan.sejour;
}

QCoro::Task<std::optional<QString>> CheckoutCloture::executer()
{
    return _executer(_auth, _etat);
}

// The function is static, and the state is held by value as a shared pointer. The coroutine frame
// therefore keeps the state alive without touching the object that started it.
QCoro::Task<std::optional<QString>> CheckoutCloture::_executer(AuthService &auth, std::shared_ptr<Etat> etat)
{
    // The plan is copied at the start, so a preparer call made during the run changes neither this
    // run's steps nor its amounts.
    const Plan plan = etat->plan;
    for (Etape etape : etapes(plan)) {
        // Steps accepted by an earlier run are skipped. A refusal returns at once without marking
        // its step, so the next run resumes exactly there.
        if (etat->faites.contains(etape))
            continue;
        if (std::optional<QString> refus = co_await _etape(auth, plan, etape))
            co_return refus;
        etat->faites.append(etape);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> CheckoutCloture::_etape(AuthService &auth, Plan plan, Etape etape)
{
    bool accepte = false;
    switch (etape) {
    case Etape::Creance: {
        const Api::Resultat r = co_await CreancesService(auth).enregistrerCreance(
            u"hebergement"_s, plan.reservationId, plan.clientNom, plan.clientIdentite, plan.creance,
            plan.adminLogin, plan.adminMotPasse, plan.notes);
        if (r.success)
            co_return std::nullopt;
        // The server's message is passed on when it is present and not empty; otherwise the fixed
        // refusal text is used.
        co_return r.message.value_or(QString()).isEmpty() ? echec(etape) : *r.message;
    }
    case Etape::Caution:
        // The deposit is recorded as its own payment, in its own mode and with no reference, apart
        // from the guest's payment.
        accepte = co_await FacturationService(auth).enregistrerPaiement(*plan.folioId, plan.modeCaution,
                                                                        plan.caution, std::nullopt);
        break;
    case Etape::Paiement:
        accepte = co_await FacturationService(auth).enregistrerPaiement(*plan.folioId, plan.mode,
                                                                        plan.paiement, plan.reference);
        break;
    case Etape::Cloture:
        accepte = co_await FacturationService(auth).cloturerFolio(*plan.folioId);
        break;
    case Etape::Sejour:
        accepte = co_await SejoursService(auth).saveSejour(*plan.sejour);
        break;
    case Etape::Statut:
        accepte = co_await ReservationsService(auth).changerStatut(plan.reservationId, u"checked_out"_s);
        break;
    }
    co_return accepte ? std::nullopt : std::optional<QString>(echec(etape));
}
