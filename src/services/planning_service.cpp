// The planning chart's reads over a range of dates.
#include "services/planning_service.h"

#include "services/api_client.h"
#include "services/hotel_query.h"
#include "base/json_body.h"
#include "services/reservations_service.h"

QCoro::Task<QList<Reservation>> PlanningService::getReservations(QDate debut, QDate fin)
{
    const auto query = HotelQuery::make(_auth, {{QStringLiteral("debut"), JsonBody::date(debut)},
                                                {QStringLiteral("fin"), JsonBody::date(fin)}});
    if (!query)
        return Api::done(QList<Reservation>{});
    return ReservationsService::lireReservations(Api::endpoint(_auth), *query);
}

QCoro::Task<QList<Chambre>> PlanningService::getChambres()
{
    const auto query = HotelQuery::make(_auth);
    if (!query)
        return Api::done(QList<Chambre>{});
    return Api::readList<Chambre>(Api::endpoint(_auth), QStringLiteral("get_chambres.php"), *query);
}
