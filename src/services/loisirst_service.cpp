// The pool's and game room's server operations: bookings, equipment, entries, settlements, histories.
#include "services/loisirst_service.h"

#include "base/json_body.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutCreation = 10s;
constexpr auto timeoutHistorique = 15s;

QUrlQuery periode(QDate debut, QDate fin)
{
    return Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}});
}

QByteArray corpsReservation(const ReservationLoisir &reservation)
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
    return body.toJson();
}

QByteArray corpsEntree(const AccesPiscine &acces)
{
    JsonBody body;
    body.add(u"client_nom", acces.clientNom)
        .add(u"type", acces.typeClient)
        .add(u"chambre_numero", acces.chambreNumero)
        .add(u"tarif", acces.tarif);
    if (acces.reservationId)
        body.add(u"reservation_id", *acces.reservationId);
    return body.toJson();
}

// One list of the leisure aggregate read on an endpoint, for the evidence of a write (which must not
// hold the session); the endpoint's watch says when it could not be read.
template <typename Record>
QCoro::Task<QList<Record>> listeLoisirs(Api::Endpoint endpoint, QLatin1StringView cle)
{
    const auto watch = endpoint.watch;
    const Api::HttpReply reply = co_await Api::get(std::move(endpoint), u"get_loisirs.php"_s);
    const auto data = Api::objectData(reply);
    if (data) {
        try {
            co_return Api::readStrict<Record>(data->value(cle), cle);
        } catch (const std::exception &) {
        }
    }
    Api::noteUnusableReply(watch, reply);
    co_return QList<Record>{};
}

template <typename Record>
Api::Evidence::Read<QList<Record>> lectureLoisirs(const Api::Endpoint &endpoint, QLatin1StringView cle)
{
    return [endpoint, cle] {
        return Api::checkedRead<QList<Record>>(
            endpoint, [cle](Api::Endpoint e) { return listeLoisirs<Record>(std::move(e), cle); });
    };
}

bool memeEntree(const AccesPiscine &a, const AccesPiscine &b)
{
    return a.clientNom == b.clientNom && a.typeClient == b.typeClient && a.chambreNumero == b.chambreNumero &&
           std::abs(a.tarif - b.tarif) < 0.005;
}

bool memeReservation(const ReservationLoisir &a, const ReservationLoisir &b)
{
    return a.equipementId == b.equipementId && a.clientNom == b.clientNom && a.debut == b.debut &&
           a.fin == b.fin;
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
    return Api::textCommand(Api::endpoint(_auth), u"creer_reservation_loisir.php"_s,
                            corpsReservation(reservation), timeoutCreation);
}

QCoro::Task<Api::TexteEtId> LoisirstService::enregistrerEntree(AccesPiscine acces)
{
    return Api::textCommandWithId(Api::endpoint(_auth), u"enregistrer_entree_piscine.php"_s,
                                  corpsEntree(acces), timeoutCreation);
}

QString LoisirstService::cleEntree(const AccesPiscine &acces)
{
    return u"piscine:%1|%2|%3|%4"_s.arg(acces.typeClient, acces.chambreNumero.value_or(QString()),
                                        acces.clientNom, QString::number(acces.tarif, 'f', 2));
}

QString LoisirstService::cleReservation(const ReservationLoisir &reservation)
{
    return u"jeux:%1|%2|%3|%4"_s.arg(QString::number(reservation.equipementId),
                                     reservation.debut.toString(Qt::ISODate),
                                     reservation.fin.toString(Qt::ISODate), reservation.clientNom);
}

namespace {
// A refusal that gives no reason names the reply's status, as the leisure screens tell it.
const QString refusLoisirs = u"Erreur HTTP %1"_s;
} // namespace

QString LoisirstService::texteEchec(const Api::WriteOutcome &issue)
{
    const bool refus = issue.notDone() && issue.message != Api::WriteText::absent &&
                       issue.message != Api::WriteText::notSent;
    return refus ? u"Erreur : "_s + issue.message : issue.message;
}

QCoro::Task<Api::WriteOutcome> LoisirstService::enregistrerEntreeUneFois(AccesPiscine acces)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsEntree(acces);
    // Entries carry nothing of their own: an entry of this visitor, kind and price that the list did not
    // hold before the attempt is the one.
    const auto trouvee = [acces](const QList<AccesPiscine> &avant, const QList<AccesPiscine> &maintenant) {
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const AccesPiscine &a) {
            return memeEntree(a, acces) && std::none_of(avant.cbegin(), avant.cend(),
                                                        [&](const AccesPiscine &b) { return b.id == a.id; });
        });
    };
    const Api::WriteOnce entree(Api::writeKey(endpoint, cleEntree(acces)),
                                Api::Evidence::newSince<QList<AccesPiscine>>(
                                    lectureLoisirs<AccesPiscine>(endpoint, "acces_piscine"_L1), trouvee),
                                [endpoint, body] {
                                    return Api::write(endpoint, u"enregistrer_entree_piscine.php"_s, body,
                                                      timeoutCreation, Api::SuccessTest::Standard,
                                                      refusLoisirs);
                                });
    co_return co_await entree.run();
}

QCoro::Task<Api::WriteOutcome> LoisirstService::creerReservationUneFois(ReservationLoisir reservation)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsReservation(reservation);
    // A booking names itself by its game, client and slot: one already there is not made again.
    const auto presente = [reservation](const QList<ReservationLoisir> &liste) {
        return std::any_of(liste.cbegin(), liste.cend(),
                           [&](const ReservationLoisir &r) { return memeReservation(r, reservation); });
    };
    const Api::WriteOnce creation(
        Api::writeKey(endpoint, cleReservation(reservation)),
        Api::Evidence::present<QList<ReservationLoisir>>(
            lectureLoisirs<ReservationLoisir>(endpoint, "reservations"_L1), presente),
        [endpoint, body] {
            return Api::write(endpoint, u"creer_reservation_loisir.php"_s, body, timeoutCreation,
                              Api::SuccessTest::Standard, refusLoisirs);
        });
    co_return co_await creation.run();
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
