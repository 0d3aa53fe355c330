// A conference booking's check-out on the server.
#include "documents/checkout_salle_service.h"

#include "base/clock.h"
#include "base/formatters.h"
#include "base/json_body.h"
#include "documents/pdf_formats.h"
#include "services/creances_service.h"
#include "services/parametres_service.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {
bool memeSomme(double a, double b)
{
    // Sums within half a cent count as equal, so an amount read back from the records matches the
    // one sent despite float representation.
    return std::abs(a - b) < 0.005;
}

// The ids of the booking's receivables now: what a receivable sent next is judged new against.
QCoro::Task<std::optional<QJsonArray>> creancesDeLaSalle(AuthService &auth, int reservationId)
{
    return Api::UnknownSteps::ids(CreancesService(auth).lireCreancesDe(u"salle_conference"_s, reservationId));
}

// The end is found by the booking's status alone: nothing to read before it.
QCoro::Task<std::optional<QJsonArray>> rienAvantLaFin()
{
    co_return std::optional<QJsonArray>(QJsonArray());
}

// Whether the records hold the step kept for the booking: the booking ended, or a receivable of its
// amount that was not there before it was sent.
bool trouveeSalle(const CheckoutSalleService::Dossier &dossier, const Api::UnknownStep &etape)
{
    // An end step is found only when the booking's status reads "terminee".
    if (etape.write.value(u"etape") == u"fin"_s)
        return dossier.reservation.statut == u"terminee"_s;
    // Otherwise a receivable counts only if its id was absent from the ids captured before sending
    // and its total matches the step's amount. An older receivable of the same amount is never
    // taken for it.
    QList<int> avant;
    for (const QJsonValue &id : etape.before)
        avant.append(id.toInt());
    const double montant = etape.write.value(u"montant").toDouble();
    return std::any_of(dossier.creances.cbegin(), dossier.creances.cend(), [&](const Creance &c) {
        return !avant.contains(c.id) && memeSomme(c.montantTotal, montant);
    });
}

// A money step of the run, kept for the booking from just before it goes until its outcome is known.
Api::Step retenueSalle(AuthService &auth, int reservationId, Api::UnknownStep etape, Api::Step step)
{
    const bool fin = etape.write.value(u"etape") == u"fin"_s;
    // The wrapper copies etape, fin and send but holds auth by reference, so auth must outlive the
    // run of the steps.
    return {step.label, [&auth, reservationId, etape, fin, send = step.send] {
                // Reads the state the step is later judged against: nothing for the end step, the
                // current receivable ids for a receivable.
                std::function<QCoro::Task<std::optional<QJsonArray>>()> avant = [&auth, reservationId, fin] {
                    return fin ? rienAvantLaFin() : creancesDeLaSalle(auth, reservationId);
                };
                return Api::UnknownSteps::send(Api::endpoint(auth),
                                               CheckoutSalleService::enregistrement(reservationId), etape,
                                               avant, send);
            }};
}
} // namespace

bool CheckoutSalleService::Dossier::termineeAilleurs() const
{
    // A booking that ended while no step of ours is pending was ended elsewhere. One with a
    // pending step goes through _regler instead.
    return reservation.statut == u"terminee"_s && !enSuspens;
}

QString CheckoutSalleService::Dossier::texteTerminee() const
{
    // In the dialog's own amount format: the invoice's, in the hotel's currency.
    const QString devise = config.devise.isEmpty() ? u"FCFA"_s : config.devise;
    // Lists what the records hold: the paid amount when known, and the sum of the booking's
    // receivables when positive.
    QStringList tenu;
    if (reservation.montantPaye)
        tenu << Pdf::montant(*reservation.montantPaye, devise) + u" payés"_s;
    const double enCredit =
        std::accumulate(creances.cbegin(), creances.cend(), 0.0,
                        [](double total, const Creance &c) { return total + c.montantTotal; });
    if (enCredit > 0)
        tenu << Pdf::montant(enCredit, devise) + u" en créance"_s;
    QString texte = u"Réservation déjà terminée"_s;
    if (!tenu.isEmpty())
        texte += u" : le serveur enregistre "_s + tenu.join(u", "_s);
    return texte + u". Rien n'a été enregistré ici."_s;
}

QString CheckoutSalleService::enregistrement(int reservationId)
{
    // The key under which a booking's pending step is kept. Id 7 gives "reservation_salle:7".
    // _charger, _regler and retenueSalle all build it here, so they agree.
    return u"reservation_salle:%1"_s.arg(reservationId);
}

CheckoutSalleService::CheckoutSalleService(AuthService &auth, int reservationId)
    : _auth(auth)
    , _reservationId(reservationId)
{}

QCoro::Task<std::optional<CheckoutSalleService::Dossier>> CheckoutSalleService::charger() const
{
    return _charger(_auth, _reservationId);
}

QCoro::Task<std::optional<CheckoutSalleService::Dossier>> CheckoutSalleService::_charger(AuthService &auth,
                                                                                         int reservationId)
{
    // Stamped before any read starts, and handed to settle as the moment the records reflect.
    const QDateTime luLe = Clock::now();
    ParametresService parametres(auth);
    CreancesService creances(auth);
    // The three reads start together and are then awaited in turn.
    auto reservation = parametres.lireReservationSalle(reservationId);
    auto config = parametres.lireConfig();
    auto dues = creances.lireCreancesDe(u"salle_conference"_s, reservationId);
    const std::optional<std::optional<ReservationSalle>> r = co_await std::move(reservation);
    std::optional<ConfigHotel> c;
    // On a malformed configuration, c stays empty and the load yields nullopt below.
    try {
        c = co_await std::move(config);
    } catch (const std::exception &) {
        // A malformed "hotel": no tax rule is computed on a guess.
    }
    const std::optional<QList<Creance>> d = co_await std::move(dues);
    // The outer optional is empty when the read failed, the inner one when no booking has that id.
    // Either case, or missing configuration or receivables, yields nullopt.
    if (!r || !*r || !c || !d)
        co_return std::nullopt;
    co_return Dossier{**r, *c, *d, Api::UnknownSteps::of(Api::endpoint(auth), enregistrement(reservationId)),
                      luLe};
}

CheckoutSalleMontants CheckoutSalleService::montants(const Dossier &dossier)
{
    // Receivables already recorded reduce what is left to collect, so a second credit attempt does
    // not count them again.
    const double creances =
        std::accumulate(dossier.creances.cbegin(), dossier.creances.cend(), 0.0,
                        [](double total, const Creance &c) { return total + c.montantTotal; });
    return CheckoutSalleMontants::calculer(dossier.reservation.tarif, dossier.config,
                                           dossier.reservation.cautionMontant, creances);
}

JsonBody CheckoutSalleService::champsFin(const Dossier &dossier, const Saisie &saisie)
{
    // The end step sends the tax figures from the same calculation, and montant_paye includes the
    // deposit.
    const CheckoutSalleMontants m = montants(dossier);
    return JsonBody()
        .add(u"mode_reglement", saisie.mode)
        .add(u"tarif_ht", m.ht)
        .add(u"taux_tva", m.taux)
        .add(u"montant_tva", m.tva)
        .add(u"montant_ttc", m.ttc)
        .add(u"montant_paye", m.totalPaye(saisie.paye))
        .add(u"client_identite", saisie.clientIdentite);
}

QCoro::Task<Api::RunOutcome<CheckoutSalleService::Dossier>>
CheckoutSalleService::executer(Saisie saisie) const
{
    return _executer(_auth, _reservationId, std::move(saisie));
}

QCoro::Task<Api::RunOutcome<CheckoutSalleService::Dossier>>
CheckoutSalleService::_executer(AuthService &auth, int reservationId, Saisie saisie)
{
    Api::RunOutcome<Dossier> issue;
    // Records are reloaded on each run, so the figures come from the records now, not from an
    // earlier load.
    issue.records = co_await _charger(auth, reservationId);
    if (!issue.records) {
        // Without records nothing is sent.
        issue.outcome = Api::WriteOutcome::refused(Api::WriteText::notSent);
        co_return issue;
    }
    // Nothing moves on a booking whose last step is unknown: it is settled first.
    if (issue.records->enSuspens) {
        issue.outcome = _regler(auth, *issue.records);
        co_return issue;
    }
    // Ended at another desk: what was taken here is on no record, and nothing is recorded now.
    if (issue.records->termineeAilleurs()) {
        issue.outcome = Api::WriteOutcome::refused(issue.records->texteTerminee());
        co_return issue;
    }
    const Dossier &dossier = *issue.records;
    const CheckoutSalleMontants m = montants(dossier);
    QList<Api::Step> etapes;
    // Only a credit turns the unpaid rest into a receivable. With net 98000 and 40000 paid on
    // credit, the receivable is 58000. Under any other mode only the end step is built.
    const double creance = saisie.mode == u"credit"_s ? m.reste(saisie.paye) : 0.0;
    if (creance > 0) {
        const ReservationSalle &r = dossier.reservation;
        const Api::UnknownStep retenu{.label = u"Créance de "_s + Formatters::montant(creance),
                                      .write =
                                          QJsonObject{{u"etape"_s, u"creance"_s}, {u"montant"_s, creance}}};
        // Appended before the end step, with the booking and the typed fields copied into the
        // call.
        etapes.append(retenueSalle(auth, reservationId, retenu,
                                   {u"Créance"_s, [&auth, r, saisie, creance] {
                                        return CreancesService(auth).enregistrerCreanceUneFois(
                                            u"salle_conference"_s, r.id, r.clientNom,
                                            saisie.clientIdentite.value_or(QString()), creance,
                                            saisie.adminLogin, saisie.adminMotPasse,
                                            u"Checkout salle "_s + r.salleNom);
                                    }}));
    }
    const double totalPaye = m.totalPaye(saisie.paye);
    const Api::UnknownStep fin{
        .label = u"Fin de la réservation"_s,
        .write =
            QJsonObject{{u"etape"_s, u"fin"_s}, {u"mode"_s, saisie.mode}, {u"montant_paye"_s, totalPaye}}};
    etapes.append(retenueSalle(
        auth, reservationId, fin,
        {u"Fin de la réservation"_s, [&auth, reservationId, champs = champsFin(dossier, saisie)] {
             return ParametresService(auth).terminerReservationSalleUneFois(reservationId, champs);
         }}));
    auto [outcome, faites] = co_await Api::runSteps(etapes);
    issue.outcome = std::move(outcome);
    issue.steps = std::move(faites);
    // When the run did not finish, the records are reloaded, so the caller sees their state after
    // the partial run.
    if (!issue.outcome.done())
        issue.records = co_await _charger(auth, reservationId);
    co_return issue;
}

QCoro::Task<Api::RunOutcome<CheckoutSalleService::Dossier>> CheckoutSalleService::verifier() const
{
    return _verifier(_auth, _reservationId);
}

QCoro::Task<Api::RunOutcome<CheckoutSalleService::Dossier>> CheckoutSalleService::_verifier(AuthService &auth,
                                                                                            int reservationId)
{
    Api::RunOutcome<Dossier> issue;
    issue.records = co_await _charger(auth, reservationId);
    // A failed load is reported as unknown rather than refused, since a pending step may still
    // have gone through.
    if (!issue.records)
        issue.outcome = Api::WriteOutcome::unanswered(Api::WriteText::unknown);
    else if (issue.records->termineeAilleurs())
        issue.outcome = Api::WriteOutcome::refused(issue.records->texteTerminee());
    else
        issue.outcome = _regler(auth, *issue.records);
    co_return issue;
}

Api::WriteOutcome CheckoutSalleService::_regler(AuthService &auth, Dossier &dossier)
{
    // With nothing pending, the outcome is refused with an empty message.
    if (!dossier.enSuspens)
        return Api::WriteOutcome::refused(QString());
    const Api::Endpoint endpoint = Api::endpoint(auth);
    const QString record = enregistrement(dossier.reservation.id);
    const QJsonObject &ecrit = dossier.enSuspens->write;
    const bool fin = ecrit.value(u"etape") == u"fin"_s;
    // Ended, but with another settlement than ours: at another desk, and ours is on no record.
    const std::optional<double> payeServeur = dossier.reservation.montantPaye;
    // For an end step, a status of "terminee" with a paid amount other than ours means another
    // desk ended the booking. Our pending step is forgotten and refused with the recorded figures.
    if (fin && dossier.reservation.statut == u"terminee"_s && payeServeur &&
        !memeSomme(*payeServeur, ecrit.value(u"montant_paye").toDouble())) {
        Api::UnknownSteps::forget(endpoint, record);
        dossier.enSuspens.reset();
        return Api::WriteOutcome::refused(dossier.texteTerminee());
    }
    // settle is told whether the step shows in the records and when they were read, and gives the
    // outcome.
    Api::WriteOutcome issue =
        Api::UnknownSteps::settle(endpoint, record, trouveeSalle(dossier, *dossier.enSuspens), dossier.luLe);
    // The pending step is dropped once its outcome is known either way, and kept only while it
    // stays unknown.
    if (!issue.unknown())
        dossier.enSuspens.reset();
    // A receivable found is counted in the figures: the desk confirms the rest anew.
    if (issue.done() && !fin)
        issue = Api::WriteOutcome::refused(issue.message + u" Validez à nouveau."_s);
    return issue;
}
