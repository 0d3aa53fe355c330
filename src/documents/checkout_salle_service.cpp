// A conference booking's check-out on the server.
#include "documents/checkout_salle_service.h"

#include "base/json_body.h"
#include "services/creances_service.h"
#include "services/parametres_service.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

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
    ParametresService parametres(auth);
    CreancesService creances(auth);
    auto reservation = parametres.lireReservationSalle(reservationId);
    auto config = parametres.lireConfig();
    auto dues = creances.lireCreancesDe(u"salle_conference"_s, reservationId);
    const std::optional<std::optional<ReservationSalle>> r = co_await std::move(reservation);
    std::optional<ConfigHotel> c;
    try {
        c = co_await std::move(config);
    } catch (const std::exception &) {
        // A malformed "hotel": no tax rule is computed on a guess.
    }
    const std::optional<QList<Creance>> d = co_await std::move(dues);
    if (!r || !*r || !c || !d)
        co_return std::nullopt;
    co_return Dossier{**r, *c, *d};
}

CheckoutSalleMontants CheckoutSalleService::montants(const Dossier &dossier)
{
    const double creances =
        std::accumulate(dossier.creances.cbegin(), dossier.creances.cend(), 0.0,
                        [](double total, const Creance &c) { return total + c.montantTotal; });
    return CheckoutSalleMontants::calculer(dossier.reservation.tarif, dossier.config,
                                           dossier.reservation.cautionMontant, creances);
}

JsonBody CheckoutSalleService::champsFin(const Dossier &dossier, const Saisie &saisie)
{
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
    issue.records = co_await _charger(auth, reservationId);
    if (!issue.records) {
        issue.outcome = Api::WriteOutcome::refused(Api::WriteText::notSent);
        co_return issue;
    }
    const Dossier &dossier = *issue.records;
    const CheckoutSalleMontants m = montants(dossier);
    QList<Api::Step> etapes;
    const double creance = saisie.mode == u"credit"_s ? m.reste(saisie.paye) : 0.0;
    if (creance > 0 && dossier.reservation.statut != u"terminee"_s) {
        const ReservationSalle &r = dossier.reservation;
        etapes.append({u"Créance"_s, [&auth, r, saisie, creance] {
                           return CreancesService(auth).enregistrerCreanceUneFois(
                               u"salle_conference"_s, r.id, r.clientNom,
                               saisie.clientIdentite.value_or(QString()), creance, saisie.adminLogin,
                               saisie.adminMotPasse, u"Checkout salle "_s + r.salleNom);
                       }});
    }
    etapes.append({u"Fin de la réservation"_s, [&auth, reservationId, champs = champsFin(dossier, saisie)] {
                       return ParametresService(auth).terminerReservationSalleUneFois(reservationId, champs);
                   }});
    auto [outcome, faites] = co_await Api::runSteps(etapes);
    issue.outcome = std::move(outcome);
    issue.steps = std::move(faites);
    if (!issue.outcome.done())
        issue.records = co_await _charger(auth, reservationId);
    co_return issue;
}
