// A signed-in session pointed at a fresh fake server, for the tests of the server services.
#pragma once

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
        prefs.set(QStringLiteral("server_url"), server.url());
        prefs.set(QStringLiteral("auth_token"), QString::fromLatin1(token));
        prefs.set(QStringLiteral("user_role"), QStringLiteral("admin"));
        if (hotelId)
            prefs.set(QStringLiteral("hotel_id"), *hotelId);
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
