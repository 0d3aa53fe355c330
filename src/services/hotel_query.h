// The hotel id that the reservation and planning reads send with every query.
#pragma once

#include <QDate>
#include <QUrlQuery>

#include <initializer_list>
#include <optional>
#include <utility>

class AuthService;

namespace HotelQuery {

// "hotel_id" then the given items, or nothing when the session has no hotel: such a read is not
// sent, since the server would not know which hotel's data to give.
std::optional<QUrlQuery> make(const AuthService &auth,
                              std::initializer_list<std::pair<QString, QString>> items = {});

} // namespace HotelQuery
