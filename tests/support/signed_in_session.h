// A signed-in session pointed at a fresh fake server, for the tests of the server services.
#pragma once

#include "base/literals.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"

#include <algorithm>
#include <optional>

struct SignedInSession
{
    static inline const QByteArray token = "t0k";

    // The workstation's hotel, when the test needs one (the reservation and planning reads send it).
    explicit SignedInSession(std::optional<int> hotelId = std::nullopt)
    {
        prefs.set(u"server_url"_s, server.url());
        prefs.set(u"auth_token"_s, QString::fromLatin1(token));
        prefs.set(u"user_role"_s, u"admin"_s);
        if (hotelId)
            prefs.set(u"hotel_id"_s, *hotelId);
        auth.chargerSession();
    }

    // At least one request reached the server, and every one carried the session's headers.
    bool everyRequestSigned() const
    {
        const auto &requests = server.requests();
        return !requests.isEmpty() &&
               std::all_of(requests.cbegin(), requests.cend(), [](const RecordedRequest &r) {
                   return r.header("Content-Type") == "application/json" &&
                          r.header("Authorization") == "Bearer " + token;
               });
    }

    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
};
