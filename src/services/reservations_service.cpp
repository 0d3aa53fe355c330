// Room reservations for the reservation list and cards, the new-reservation wizard, check-in and
// check-out, and the planning's cancellation and edit.
#include "services/reservations_service.h"

#include "services/auth_service.h"
#include "services/hotel_query.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString serverError = u"Erreur serveur"_s;

QString dateText(QDate date)
{
    return JsonBody::date(date);
}
} // namespace

QCoro::Task<QList<Reservation>> ReservationsService::lireReservations(Api::Endpoint endpoint, QUrlQuery query)
{
    QList<Reservation> reservations = co_await Api::readListEach<Reservation>(
        std::move(endpoint), u"get_reservations.php"_s, std::move(query));
    reservations.removeIf([](const Reservation &r) { return r.chambreId <= 0; });
    co_return reservations;
}

QCoro::Task<QList<Reservation>> ReservationsService::getReservations()
{
    const auto query = HotelQuery::make(_auth);
    if (!query)
        return Api::done(QList<Reservation>{});
    return lireReservations(Api::endpoint(_auth), *query);
}

QCoro::Task<QList<Chambre>> ReservationsService::getChambresDisponibles(QDate arrivee, QDate depart)
{
    const auto query =
        HotelQuery::make(_auth, {{u"arrivee"_s, dateText(arrivee)}, {u"depart"_s, dateText(depart)}});
    if (!query)
        return Api::done(QList<Chambre>{});
    return Api::readList<Chambre>(Api::endpoint(_auth), u"chambres_disponibles.php"_s, *query);
}

QCoro::Task<bool> ReservationsService::changerStatut(int id, QString statut)
{
    return Api::command(Api::endpoint(_auth), u"changer_statut_reservation.php"_s,
                        JsonBody().add(u"id", id).add(u"statut", statut).toJson());
}

QCoro::Task<Api::WriteOutcome> ReservationsService::changerStatutIssue(int id, QString statut)
{
    return Api::write(Api::endpoint(_auth), u"changer_statut_reservation.php"_s,
                      JsonBody().add(u"id", id).add(u"statut", statut).toJson());
}

QCoro::Task<Api::Resultat> ReservationsService::annulerReservation(int id)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const bool success = co_await Api::command(endpoint, u"changer_statut_reservation.php"_s,
                                               JsonBody().add(u"id", id).add(u"statut", "annulee").toJson());
    co_return Api::Resultat{success, std::nullopt, std::nullopt, std::nullopt};
}

QCoro::Task<Api::Resultat> ReservationsService::creerReservation(JsonBody donnees)
{
    return Api::result(Api::endpoint(_auth), u"save_reservation.php"_s, donnees.toJson(),
                       Api::SuccessTest::AnyHttp200, serverError);
}

QString ReservationsService::cleReservation(const NouvelleReservation &reservation) const
{
    // The guest as the read-back recognises it: by id, or by family name for a new client.
    const QString client = reservation.clientId ? u"client:%1"_s.arg(*reservation.clientId)
                                                : u"nom:"_s + reservation.nom.trimmed().toUpper();
    return Api::writeKey(
        Api::endpoint(_auth),
        u"reservation:%1:%2:%3"_s.arg(client, dateText(reservation.arrivee), dateText(reservation.depart)));
}

namespace {
QCoro::Task<Api::WriteOutcome> envoyerReservation(Api::Endpoint endpoint, QByteArray body)
{
    const Api::HttpReply reply = co_await Api::post(std::move(endpoint), u"save_reservation.php"_s, body);
    co_return Api::judgeCreation(reply, u"Erreur"_s);
}
} // namespace

QCoro::Task<Api::Creation> ReservationsService::creerReservationUneFois(NouvelleReservation reservation)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QString cle = cleReservation(reservation);
    const QByteArray body = reservation.corps().toJson();
    const std::optional<QUrlQuery> query = HotelQuery::make(_auth);
    const Api::Evidence::Read<QList<Reservation>> relire = [endpoint, query] {
        return Api::checkedRead<QList<Reservation>>(endpoint, [query](Api::Endpoint e) {
            return lireReservations(std::move(e), query.value_or(QUrlQuery()));
        });
    };
    // Made before it is awaited: GCC 12 destroys twice a lambda or a braced temporary of the statement
    // that awaits.
    QCoro::Task<Api::Creation> creation = Api::createOnceUnder<Reservation>(
        cle, {body, u"la réservation de "_s + reservation.nom}, relire,
        [](const Reservation &r) { return r.id; },
        [reservation](const Reservation &r) { return reservation.correspondA(r); },
        [endpoint, body] { return envoyerReservation(endpoint, body); });
    const Api::Creation issue = co_await std::move(creation);
    co_return issue;
}

QCoro::Task<Api::Creation> ReservationsService::verifierReservation(NouvelleReservation reservation)
{
    return Api::checkCreation(cleReservation(reservation), {reservation.corps().toJson()});
}

QCoro::Task<Api::Resultat> ReservationsService::modifierReservation(int id, JsonBody changements)
{
    const QByteArray body =
        JsonBody().add(u"id", id).add(u"hotel_id", _auth.hotelId()).merge(changements).toJson();
    return Api::result(Api::endpoint(_auth), u"modifier_reservation.php"_s, body,
                       Api::SuccessTest::AnyHttp200, serverError);
}
