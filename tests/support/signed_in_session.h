// A signed-in session pointed at a fresh fake server, for the tests of the server services.
#pragma once

#include "base/literals.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"

#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <chrono>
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
        QObject::connect(&server, &FakeServer::leftUnanswered, &auth, [this](const RecordedRequest &r) {
            // Queued: the wait ends outside the server's own handling of the request.
            QTimer::singleShot(0, &auth, [this, path = r.path] { endWait(path); });
        });
    }

    // The time-out the client gave its last request to script that was left unanswered (see
    // FakeReply::timeOut()), before its wait was ended.
    std::chrono::milliseconds timeOutOf(const QString &script) const
    {
        return timeOuts.value(script, std::chrono::milliseconds(-1));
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

    // A request to script (to any script when none is named) is still out: its reply has not yet been
    // handed back to the code that awaits it (a reply may be finished while that is still to come). What
    // that code does after a queued step may come later still: for what a screen shows, wait on the
    // screen's own signal.
    bool waiting(const QString &script = {})
    {
        const auto replies = auth.network().findChildren<QNetworkReply *>();
        return std::any_of(replies.cbegin(), replies.cend(), [&](const QNetworkReply *r) {
            return script.isEmpty() || r->url().path().section(u'/', -1) == script;
        });
    }

    TempPreferences prefs;
    FakeServer server;
    AuthService auth;

private:
    // Ends, as its time-out would, the wait of the oldest request to path still waiting.
    void endWait(const QString &path)
    {
        for (QNetworkReply *reply : auth.network().findChildren<QNetworkReply *>()) {
            auto *deadline = reply->findChild<QTimer *>(u"delaiReponse"_s);
            // A wait already being ended (its deadline restarted at 0) belongs to an earlier request.
            if (reply->isFinished() || !deadline || !deadline->isActive() || deadline->interval() == 0 ||
                reply->url().path() != path)
                continue;
            timeOuts.insert(path.section(u'/', -1), deadline->intervalAsDuration());
            deadline->start(0);
            return;
        }
    }

    QHash<QString, std::chrono::milliseconds> timeOuts;
};
