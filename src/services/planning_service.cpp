// The planning chart's reads over a range of dates.
#include "services/planning_service.h"

#include "base/json_body.h"
#include "services/api_client.h"
#include "services/hotel_query.h"
#include "services/reservations_service.h"

using namespace Qt::StringLiterals;

QCoro::Task<QList<Reservation>> PlanningService::getReservations(QDate debut, QDate fin)
{
    const auto query =
        HotelQuery::make(_auth, {{u"debut"_s, JsonBody::date(debut)}, {u"fin"_s, JsonBody::date(fin)}});
    // With no hotel query from the session, the chart gets an empty list and no request goes out.
    if (!query)
        return Api::done(QList<Reservation>{});
    // The reservations are read the same way ReservationsService reads them, with the dates
    // carried in the query.
    return ReservationsService::lireReservations(Api::endpoint(_auth), *query);
}

QCoro::Task<QList<Chambre>> PlanningService::getChambres()
{
    const auto query = HotelQuery::make(_auth);
    if (!query)
        return Api::done(QList<Chambre>{});
    // Rooms take the hotel query alone: the chart's date range does not narrow them.
    return Api::readList<Chambre>(Api::endpoint(_auth), u"get_chambres.php"_s, *query);
}
