// The hotel id that the reservation and planning reads send with every query.
#include "services/hotel_query.h"

#include "services/api_client.h"
#include "services/auth_service.h"

using namespace Qt::StringLiterals;

namespace HotelQuery {

std::optional<QUrlQuery> make(const AuthService &auth,
                              std::initializer_list<std::pair<QString, QString>> items)
{
    const auto hotelId = auth.hotelId();
    if (!hotelId)
        return std::nullopt;
    QUrlQuery query;
    Api::addQueryItem(query, u"hotel_id"_s, QString::number(*hotelId));
    for (const auto &[key, value] : items)
        Api::addQueryItem(query, key, value);
    return query;
}

} // namespace HotelQuery
