// The room check-out's run on the server.
#include "documents/checkout_sejour_service.h"

#include "services/creances_service.h"
#include "services/facturation_service.h"
#include "services/parametres_service.h"
#include "services/reservations_service.h"
#include "services/sejours_service.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

CheckoutSejourService::CheckoutSejourService(AuthService &auth, Reservation reservation)
    : _auth(auth)
    , _reservation(std::move(reservation))
{}

QCoro::Task<std::optional<CheckoutSejourService::Dossier>> CheckoutSejourService::charger() const
{
    return _charger(_auth, _reservation.id);
}

QCoro::Task<std::optional<CheckoutSejourService::Dossier>> CheckoutSejourService::_charger(AuthService &auth,
                                                                                           int reservationId)
{
    FacturationService facturation(auth);
    SejoursService sejours(auth);
    ParametresService parametres(auth);
    CreancesService creances(auth);
    // The four reads run together.
    auto folio = facturation.lireFolio(reservationId);
    auto sejour = sejours.lireSejourDe(reservationId);
    auto config = parametres.lireConfig();
    auto dues = creances.lireCreancesDe(u"hebergement"_s, reservationId);
    const std::optional<std::optional<Folio>> f = co_await std::move(folio);
    const std::optional<std::optional<Sejour>> s = co_await std::move(sejour);
    std::optional<ConfigHotel> c;
    try {
        c = co_await std::move(config);
    } catch (const std::exception &) {
        // A malformed "hotel": no tax rule is computed on a guess.
    }
    const std::optional<QList<Creance>> d = co_await std::move(dues);
    if (!f || !s || !c || !d)
        co_return std::nullopt;
    co_return Dossier{*f, *s, *c, *d};
}

CheckoutMontants CheckoutSejourService::montants(const Dossier &dossier, const Reservation &reservation)
{
    const double creances =
        std::accumulate(dossier.creances.cbegin(), dossier.creances.cend(), 0.0,
                        [](double total, const Creance &c) { return total + c.montantTotal; });
    return CheckoutMontants::calculer(dossier.folio, dossier.config, reservation.cautionMontant, creances);
}

QCoro::Task<Api::RunOutcome<CheckoutSejourService::Dossier>>
CheckoutSejourService::executer(Saisie saisie) const
{
    return _executer(_auth, _reservation, std::move(saisie));
}

QList<Api::Step> CheckoutSejourService::_etapes(AuthService &auth, const Reservation &reservation,
                                                const Dossier &dossier, const Saisie &saisie)
{
    QList<Api::Step> etapes;
    const CheckoutMontants m = montants(dossier, reservation);
    const int id = reservation.id;
    if (dossier.folio) {
        const int folioId = dossier.folio->id;
        const bool enCredit = saisie.mode == u"credit"_s;
        // On credit what is paid now may be less than what is left; otherwise it is what is left.
        const double paye = enCredit ? m.partPayee(saisie.recu) : std::max(0.0, m.net);
        const double creance = enCredit ? std::max(0.0, m.net - paye) : 0.0;
        // The receivable first: a refused authorisation leaves nothing recorded.
        if (creance > 0) {
            const QString notes = u"Checkout chambre "_s + reservation.chambreNumero;
            etapes.append(
                {u"Créance"_s, [&auth, id, nom = reservation.clientNomComplet(), saisie, creance, notes] {
                     return CreancesService(auth).enregistrerCreanceUneFois(
                         u"hebergement"_s, id, nom, saisie.identite, creance, saisie.adminLogin,
                         saisie.adminMotPasse, notes);
                 }});
        }
        if (m.cautionAEnregistrer > 0) {
            const QString mode = reservation.cautionMode.isEmpty() ? u"especes"_s : reservation.cautionMode;
            etapes.append({u"Caution"_s, [&auth, id, folioId, mode, montant = m.cautionAEnregistrer] {
                               return FacturationService(auth).payerUneFois(id, folioId, u"caution"_s, mode,
                                                                            montant, u"Caution"_s);
                           }});
        }
        if (paye > 0) {
            const QString mode = enCredit ? u"especes"_s : saisie.mode;
            const std::optional<QString> reference = enCredit ? std::nullopt : saisie.reference;
            etapes.append({u"Paiement"_s, [&auth, id, folioId, mode, paye, reference] {
                               return FacturationService(auth).payerUneFois(id, folioId, u"solde"_s, mode,
                                                                            paye, reference);
                           }});
        }
        if (!dossier.folio->estCloture())
            etapes.append({u"Clôture du folio"_s, [&auth, folioId] {
                               return FacturationService(auth).cloturerFolioIssue(folioId);
                           }});
    }
    if (saisie.sejour) {
        Sejour sejour = *saisie.sejour;
        // A stay recorded at an earlier attempt is saved again, never created twice.
        sejour.id = dossier.sejour ? dossier.sejour->id : 0;
        etapes.append(
            {u"Séjour"_s, [&auth, sejour] { return SejoursService(auth).saveSejourIssue(sejour); }});
    }
    etapes.append({u"Check-out de la réservation"_s, [&auth, id] {
                       return ReservationsService(auth).changerStatutIssue(id, u"checked_out"_s);
                   }});
    return etapes;
}

QCoro::Task<Api::RunOutcome<CheckoutSejourService::Dossier>>
CheckoutSejourService::_executer(AuthService &auth, Reservation reservation, Saisie saisie)
{
    Api::RunOutcome<Dossier> issue;
    issue.records = co_await _charger(auth, reservation.id);
    if (!issue.records) {
        issue.outcome = Api::WriteOutcome::refused(Api::WriteText::notSent);
        co_return issue;
    }
    auto [outcome, etapes] = co_await Api::runSteps(_etapes(auth, reservation, *issue.records, saisie));
    issue.outcome = std::move(outcome);
    issue.steps = std::move(etapes);
    if (!issue.outcome.done())
        issue.records = co_await _charger(auth, reservation.id);
    co_return issue;
}
