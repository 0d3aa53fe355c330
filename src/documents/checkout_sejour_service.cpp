// The room check-out's run on the server.
#include "documents/checkout_sejour_service.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "services/auth_service.h"
#include "services/charges_sejour.h"
#include "services/creances_service.h"
#include "services/facturation_service.h"
#include "services/parametres_service.h"
#include "services/reservations_service.h"
#include "services/sejours_service.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {
// Each JSON value becomes an int through QJsonValue::toInt, so a value that is not a number counts
// as 0.
QList<int> idsDe(const QJsonArray &ids)
{
    QList<int> liste;
    for (const QJsonValue &id : ids)
        liste.append(id.toInt());
    return liste;
}

// The ids of the payments on the reservation's folio now: what a payment sent next is judged new against.
QCoro::Task<std::optional<QJsonArray>> paiementsAvant(AuthService &auth, int reservationId)
{
    // An outer none means the folio could not be read, and the snapshot is then none. An inner
    // none means the reservation has no folio, and the snapshot is then an empty array.
    const std::optional<std::optional<Folio>> folio =
        co_await FacturationService(auth).lireFolio(reservationId);
    if (!folio)
        co_return std::nullopt;
    QJsonArray ids;
    for (const Paiement &p : folio->value_or(Folio{}).paiements)
        ids.append(p.id);
    co_return ids;
}

// The ids of the reservation's receivables now.
QCoro::Task<std::optional<QJsonArray>> creancesAvant(AuthService &auth, int reservationId)
{
    // This is the snapshot of the reservation's "hebergement" receivables, taken through
    // Api::UnknownSteps::ids over the same read that _charger makes.
    return Api::UnknownSteps::ids(CreancesService(auth).lireCreancesDe(u"hebergement"_s, reservationId));
}

// Whether the records hold the step kept for the folio: a receivable, or a payment of its mode, of its
// amount, that was not there before it was sent.
bool trouvee(const CheckoutSejourService::Dossier &dossier, const Api::UnknownStep &etape)
{
    // Amounts match within half a cent: a kept 150.00 matches a record of 149.996 but not one of
    // 149.99. A receivable is matched on amount and newness only. A payment also needs the same
    // mode, and a folio to look in.
    const QList<int> avant = idsDe(etape.before);
    const double montant = etape.write.value(u"montant").toDouble();
    const auto memeMontant = [montant](double m) { return std::abs(m - montant) < 0.005; };
    if (etape.write.value(u"etape") == u"creance"_s)
        return std::any_of(dossier.creances.cbegin(), dossier.creances.cend(), [&](const Creance &c) {
            return !avant.contains(c.id) && memeMontant(c.montantTotal);
        });
    if (!dossier.folio)
        return false;
    const QString mode = etape.write.value(u"mode").toString();
    return std::any_of(
        dossier.folio->paiements.cbegin(), dossier.folio->paiements.cend(),
        [&](const Paiement &p) { return !avant.contains(p.id) && p.mode == mode && memeMontant(p.montant); });
}

// A money step of the run, kept for the folio from just before it goes until its outcome is known.
Api::Step retenue(AuthService &auth, int reservationId, int folioId, Api::UnknownStep etape, Api::Step step)
{
    // The snapshot to take is fixed once, from the "etape" key of the kept write. Any step that is
    // not "creance" is judged against the folio's payments.
    const bool surCreances = etape.write.value(u"etape") == u"creance"_s;
    // The step keeps its label and wraps the original send. auth is held by reference, so the
    // AuthService must outlive the run of these steps.
    return {step.label, [&auth, reservationId, folioId, etape, surCreances, send = step.send] {
                std::function<QCoro::Task<std::optional<QJsonArray>>()> avant = [&auth, reservationId,
                                                                                 surCreances] {
                    return surCreances ? creancesAvant(auth, reservationId)
                                       : paiementsAvant(auth, reservationId);
                };
                // Every step is kept under the folio's record, a receivable included, so one
                // unknown receivable also stops every later payment on that folio. _charger reads
                // the same key back and _regler settles it.
                return Api::UnknownSteps::send(
                    Api::endpoint(auth), CheckoutSejourService::enregistrement(folioId), etape, avant, send);
            }};
}

// The label reads "Caution de " or "Paiement de " plus the formatted amount. The write holds the
// "etape", "mode" and "montant" keys that trouvee reads back.
Api::UnknownStep paiementRetenu(const QString &libelle, const QString &mode, double montant)
{
    return {.label = libelle + u" de "_s + Formatters::montant(montant),
            .write = QJsonObject{{u"etape"_s, u"paiement"_s}, {u"mode"_s, mode}, {u"montant"_s, montant}}};
}
} // namespace

CheckoutSejourService::CheckoutSejourService(AuthService &auth, Reservation reservation)
    : _auth(auth)
    , _reservation(std::move(reservation))
{}

QCoro::Task<std::optional<CheckoutSejourService::Dossier>> CheckoutSejourService::charger() const
{
    return _charger(_auth, _reservation.id);
}

// For folio 42 the record is "folio:42". retenue, _charger and _regler all build it here, so a
// step sent under a key is found and settled under the same one.
QString CheckoutSejourService::enregistrement(int folioId)
{
    return u"folio:%1"_s.arg(folioId);
}

QCoro::Task<std::optional<CheckoutSejourService::Dossier>> CheckoutSejourService::_charger(AuthService &auth,
                                                                                           int reservationId)
{
    // The time is taken before any read starts, so it is never later than what the reads saw.
    const QDateTime luLe = Clock::now();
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
    // Only the configuration read is caught. A throw leaves c empty, and the whole load then gives
    // nothing.
    try {
        c = co_await std::move(config);
    } catch (const std::exception &) {
        // A malformed "hotel": no tax rule is computed on a guess.
    }
    const std::optional<QList<Creance>> d = co_await std::move(dues);
    // An inner none (no folio, no stay) is a valid answer. Only a read that failed outright voids
    // the dossier.
    if (!f || !s || !c || !d)
        co_return std::nullopt;
    std::optional<Api::UnknownStep> enSuspens;
    // Without a folio no unknown step is looked up, since steps are kept only under a folio's
    // record.
    if (*f)
        enSuspens = Api::UnknownSteps::of(Api::endpoint(auth), enregistrement((*f)->id));
    co_return Dossier{*f, *s, *c, *d, enSuspens, luLe};
}

CheckoutMontants CheckoutSejourService::montants(const Dossier &dossier, const Reservation &reservation)
{
    // The receivables already on credit are summed as a double, so 100 and 50.5 give 150.5. The
    // sum goes to CheckoutMontants::calculer with the deposit.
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
    // Steps are listed in running order: receivable, deposit, payment, folio closure, stay,
    // status. The money steps and the closure are listed only when the reservation has a folio.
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
            const Api::UnknownStep retenu{
                .label = u"Créance de "_s + Formatters::montant(creance),
                .write = QJsonObject{{u"etape"_s, u"creance"_s}, {u"montant"_s, creance}}};
            etapes.append(retenue(
                auth, id, folioId, retenu,
                {u"Créance"_s, [&auth, id, nom = reservation.clientNomComplet(), saisie, creance, notes] {
                     // The administrator's login and password go with the receivable. Since this
                     // step comes first, a refusal here stops the run before any payment is sent.
                     return CreancesService(auth).enregistrerCreanceUneFois(
                         u"hebergement"_s, id, nom, saisie.identite, creance, saisie.adminLogin,
                         saisie.adminMotPasse, notes);
                 }}));
        }
        // The deposit is recorded only when the figures leave a positive amount to record.
        if (m.cautionAEnregistrer > 0) {
            // A reservation with no deposit mode records its deposit as cash ("especes").
            const QString mode = reservation.cautionMode.isEmpty() ? u"especes"_s : reservation.cautionMode;
            const double montant = m.cautionAEnregistrer;
            etapes.append(retenue(auth, id, folioId, paiementRetenu(u"Caution"_s, mode, montant),
                                  {u"Caution"_s, [&auth, id, folioId, mode, montant] {
                                       return FacturationService(auth).payerUneFois(
                                           id, folioId, u"caution"_s, mode, montant, u"Caution"_s);
                                   }}));
        }
        if (paye > 0) {
            // When the typed mode is "credit", the part paid now is recorded as "especes" with no
            // reference.
            const QString mode = enCredit ? u"especes"_s : saisie.mode;
            const std::optional<QString> reference = enCredit ? std::nullopt : saisie.reference;
            etapes.append(retenue(auth, id, folioId, paiementRetenu(u"Paiement"_s, mode, paye),
                                  {u"Paiement"_s, [&auth, id, folioId, mode, paye, reference] {
                                       return FacturationService(auth).payerUneFois(id, folioId, u"solde"_s,
                                                                                    mode, paye, reference);
                                   }}));
        }
        // A folio already closed by an earlier attempt is not closed again. The closure is not a
        // money step, so it is not kept under the folio's record.
        if (!dossier.folio->estCloture())
            etapes.append({u"Clôture du folio"_s, [&auth, folioId] {
                               return FacturationService(auth).cloturerFolioIssue(folioId);
                           }});
    }
    // No stay is saved when the input carries none, which is the case when the reservation has no
    // client.
    if (saisie.sejour) {
        Sejour sejour = *saisie.sejour;
        // A stay recorded at an earlier attempt is saved again, never created twice.
        sejour.id = dossier.sejour ? dossier.sejour->id : 0;
        etapes.append(
            {u"Séjour"_s, [&auth, sejour] { return SejoursService(auth).saveSejourIssue(sejour); }});
    }
    // The status change always comes last and is listed even when there is no folio.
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
    // A failed read is refused with notSent: no step has been built yet, so nothing went out.
    if (!issue.records) {
        issue.outcome = Api::WriteOutcome::refused(Api::WriteText::notSent);
        co_return issue;
    }
    // Nothing moves on an open folio while a charge for the stay is still on its way to it: the guest would
    // pay without it, and the folio would be closed under it.
    if (issue.records->folio && !issue.records->folio->estCloture() &&
        !ChargesSejour::retenues(auth.runs(), reservation.id).isEmpty()) {
        issue.outcome = Api::WriteOutcome::refused(chargesAvant);
        co_return issue;
    }
    // Nothing moves on a folio whose last step is unknown: it is settled first, and the desk plans anew.
    if (issue.records->enSuspens) {
        // _regler clears enSuspens in the records it is given once the step is settled.
        issue.outcome = _regler(auth, *issue.records);
        // Even a step found done becomes a refusal. The steps for this input were planned before
        // that step counted, so the desk must validate again on the new figures.
        if (issue.outcome.done())
            issue.outcome = Api::WriteOutcome::refused(issue.outcome.message + u" Validez à nouveau."_s);
        co_return issue;
    }
    // runSteps gives the outcome and the steps it went through.
    auto [outcome, etapes] = co_await Api::runSteps(_etapes(auth, reservation, *issue.records, saisie));
    issue.outcome = std::move(outcome);
    issue.steps = std::move(etapes);
    // After a done run, the records stay those read before it. Only a run that stopped is read
    // again, so the dialog shows what was done up to the stop.
    if (!issue.outcome.done())
        issue.records = co_await _charger(auth, reservation.id);
    co_return issue;
}

QCoro::Task<Api::RunOutcome<CheckoutSejourService::Dossier>> CheckoutSejourService::verifier() const
{
    return _verifier(_auth, _reservation.id);
}

QCoro::Task<Api::RunOutcome<CheckoutSejourService::Dossier>>
CheckoutSejourService::_verifier(AuthService &auth, int reservationId)
{
    Api::RunOutcome<Dossier> issue;
    issue.records = co_await _charger(auth, reservationId);
    // With no records the held step cannot be judged, so the outcome is unanswered rather than
    // refused.
    if (!issue.records)
        issue.outcome = Api::WriteOutcome::unanswered(Api::WriteText::unknown);
    else
        issue.outcome = _regler(auth, *issue.records);
    co_return issue;
}

Api::WriteOutcome CheckoutSejourService::_regler(AuthService &auth, Dossier &dossier)
{
    // When no step is held, or there is no folio to hold one, the result is a refusal with an
    // empty message.
    if (!dossier.enSuspens || !dossier.folio)
        return Api::WriteOutcome::refused(QString());
    // settle is given whether the records hold the step and when the reads began; luLe tells
    // whether an absence can count.
    const Api::WriteOutcome issue =
        Api::UnknownSteps::settle(Api::endpoint(auth), enregistrement(dossier.folio->id),
                                  trouvee(dossier, *dossier.enSuspens), dossier.luLe);
    // A step settled either way is dropped from these records, so the returned dossier no longer
    // holds it. A step still unknown stays.
    if (!issue.unknown())
        dossier.enSuspens.reset();
    return issue;
}

QList<SessionRuns::Run> CheckoutSejourService::chargesRetenues() const
{
    // This is the same query as the guard in _executer, so the dialog sees exactly the charges
    // that block the run.
    return ChargesSejour::retenues(_auth.runs(), _reservation.id);
}

QCoro::Task<Api::RunOutcome<CheckoutSejourService::Dossier>>
CheckoutSejourService::reglerCharge(QString cle, SessionRuns::Mode mode) const
{
    std::optional<SessionRuns::Run> charge = _auth.runs().run(cle);
    // A run held under cle that is not for this stay is treated as absent.
    if (charge && !ChargesSejour::pourSejour(*charge, _reservation.id))
        charge.reset();
    if (!charge)
        return []() -> QCoro::Task<Api::RunOutcome<Dossier>> {
            Api::RunOutcome<Dossier> rien;
            rien.outcome = Api::WriteOutcome::refused(QString());
            co_return rien;
        }();
    return _reglerCharge(_auth, _reservation.id, std::move(*charge), mode);
}

QCoro::Task<Api::RunOutcome<CheckoutSejourService::Dossier>>
CheckoutSejourService::_reglerCharge(AuthService &auth, int reservationId, SessionRuns::Run charge,
                                     SessionRuns::Mode mode)
{
    Api::RunOutcome<Dossier> issue;
    // The charge's outcome is awaited before the read, so the records count what the charge
    // posted. The read happens whatever the outcome. If it fails, records is none while the
    // outcome stays the charge's.
    QCoro::Task<Api::WriteOutcome> repris = ChargesSejour::reprendre(auth, std::move(charge), mode);
    issue.outcome = co_await std::move(repris);
    issue.records = co_await _charger(auth, reservationId);
    co_return issue;
}
