// A signed-in session pointed at a fresh fake server, for the tests of the server services.
#pragma once

#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"

struct SignedInSession
{
    static inline const QByteArray token = "t0k";

    SignedInSession()
    {
        prefs.set(QStringLiteral("server_url"), server.url());
        prefs.set(QStringLiteral("auth_token"), QString::fromLatin1(token));
        prefs.set(QStringLiteral("user_role"), QStringLiteral("admin"));
        auth.chargerSession();
    }

    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
};
