// The pool's and game room's server operations: bookings, equipment, entries, settlements, histories.
#include "services/loisirst_service.h"

#include "base/json_body.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutCreation = 10s;
constexpr auto timeoutHistorique = 15s;

QUrlQuery periode(QDate debut, QDate fin)
{
    return Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}});
}

// The payment mode goes only when there is one.
QByteArray reglement(QStringView idKey, qint64 id, const std::optional<QString> &mode)
{
    JsonBody body;
    body.add(idKey, id);
    if (mode)
        body.add(u"mode_reglement", *mode);
    return body.toJson();
}
} // namespace

LoisirstService::LoisirstService(AuthService &auth)
    : _auth(auth)
    , _aggregate(u"get_loisirs.php"_s)
{}

QCoro::Task<QList<ReservationLoisir>> LoisirstService::getReservations()
{
    return _aggregate.list<ReservationLoisir>(Api::endpoint(_auth), "reservations"_L1);
}

QCoro::Task<QList<EquipementLoisir>> LoisirstService::getEquipements()
{
    return _aggregate.list<EquipementLoisir>(Api::endpoint(_auth), "equipements"_L1);
}

QCoro::Task<QList<AccesPiscine>> LoisirstService::getAccesPiscine()
{
    return _aggregate.list<AccesPiscine>(Api::endpoint(_auth), "acces_piscine"_L1);
}

QCoro::Task<TarifPiscine> LoisirstService::getTarifsPiscine()
{
    const auto tarifs =
        co_await Api::readOne<TarifPiscine>(Api::endpoint(_auth), u"get_tarifs_piscine.php"_s);
    co_return tarifs.value_or(TarifPiscine{});
}

QCoro::Task<QList<ChambreOccupee>> LoisirstService::getChambresOccupees()
{
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), u"get_chambres_occupees.php"_s);
}

QCoro::Task<std::optional<QString>> LoisirstService::creerReservation(ReservationLoisir reservation)
{
    JsonBody body;
    body.add(u"equipement_id", reservation.equipementId)
        .add(u"equipement_nom", reservation.equipementNom)
        .add(u"client_nom", reservation.clientNom)
        .add(u"chambre_numero", reservation.chambreNumero)
        .add(u"debut", JsonBody::dateTime(reservation.debut))
        .add(u"fin", JsonBody::dateTime(reservation.fin))
        .add(u"tarif", reservation.tarif);
    if (reservation.reservationId)
        body.add(u"reservation_id", *reservation.reservationId);
    return Api::textCommand(Api::endpoint(_auth), u"creer_reservation_loisir.php"_s, body.toJson(),
                            timeoutCreation);
}

QCoro::Task<Api::TexteEtId> LoisirstService::enregistrerEntree(AccesPiscine acces)
{
    JsonBody body;
    body.add(u"client_nom", acces.clientNom)
        .add(u"type", acces.typeClient)
        .add(u"chambre_numero", acces.chambreNumero)
        .add(u"tarif", acces.tarif);
    if (acces.reservationId)
        body.add(u"reservation_id", *acces.reservationId);
    return Api::textCommandWithId(Api::endpoint(_auth), u"enregistrer_entree_piscine.php"_s, body.toJson(),
                                  timeoutCreation);
}

QCoro::Task<ResultatPaiement> LoisirstService::enregistrerSortie(qint64 accesId, std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"enregistrer_sortie_piscine.php"_s,
                        reglement(u"acces_id", accesId, mode));
}

QCoro::Task<ResultatPaiement> LoisirstService::terminerReservation(qint64 reservationId,
                                                                   std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"terminer_reservation_loisir.php"_s,
                        reglement(u"reservation_id", reservationId, mode));
}

QCoro::Task<std::optional<HistoriqueJeux>> LoisirstService::getHistoriqueJeux(QDate debut, QDate fin)
{
    return Api::readOne<HistoriqueJeux>(Api::endpoint(_auth), u"get_historique_jeux.php"_s,
                                        periode(debut, fin), timeoutHistorique);
}

QCoro::Task<std::optional<HistoriquePiscine>> LoisirstService::getHistoriquePiscine(QDate debut, QDate fin)
{
    return Api::readOne<HistoriquePiscine>(Api::endpoint(_auth), u"get_historique_piscine.php"_s,
                                           periode(debut, fin), timeoutHistorique);
}
