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

QCoro::Task<Api::Resultat> ReservationsService::modifierReservation(int id, JsonBody changements)
{
    const QByteArray body =
        JsonBody().add(u"id", id).add(u"hotel_id", _auth.hotelId()).merge(changements).toJson();
    return Api::result(Api::endpoint(_auth), u"modifier_reservation.php"_s, body,
                       Api::SuccessTest::AnyHttp200, serverError);
}
