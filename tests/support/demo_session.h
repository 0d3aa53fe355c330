// A session signed in on the demo hotel, for the tests that take pictures of screens with its data.
#pragma once

#include "base/literals.h"
#include "services/auth_service.h"
#include "support/demo_hotel.h"
#include "support/temp_preferences.h"

struct DemoSession
{
    // role: as the session names it ("receptionniste", "housekeeping", …).
    explicit DemoSession(const QString &role, QDate today = QDate::currentDate())
        : hotel(today)
    {
        prefs.set(u"server_url"_s, hotel.url());
        prefs.set(u"auth_token"_s, u"demo"_s);
        prefs.set(u"user_role"_s, role);
        prefs.set(u"hotel_id"_s, hotel.hotelId());
        auth.chargerSession();
    }

    DemoHotel hotel;
    TempPreferences prefs;
    AuthService auth;
};
