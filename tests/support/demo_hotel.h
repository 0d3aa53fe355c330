// A whole demo hotel served on 127.0.0.1: the fake server answering every script of the services
// from the fixture files, for trying screens and taking their pictures without a hotel server.
#pragma once

#include "support/demo_fixtures.h"
#include "support/fake_server.h"

#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

class DemoHotel : public QObject
{
    Q_OBJECT

public:
    // Reads answer from the fixtures moved to today; writes answer success (status changes, new
    // clients and new reservations, pool entries and game bookings, and the settings' catalogues are kept
    // for the run); sign-in answers each demo account. The visitors in the pool and the game sessions of
    // the day are stamped from the moment the demo starts (today at Clock::now()'s time): in since an
    // hour, running from an hour ago to an hour from now, so that the leisure screen reads right at any
    // hour.
    explicit DemoHotel(QDate today = QDate::currentDate(),
                       const QString &folder = DemoFixtures::defaultFolder(), QObject *parent = nullptr);

    bool isLoaded() const { return _fixtures.isLoaded(); }
    const QString &error() const { return _fixtures.error(); }
    // "http://127.0.0.1:<port>": the server address the application is given.
    QString url() const { return _server.url(); }
    FakeServer &server() { return _server; }
    // The data as it is served now (dates moved, writes kept).
    const DemoFixtures &fixtures() const { return _fixtures; }
    // The same, for a server built on the demo that keeps its writes where the demo's reads find them.
    DemoFixtures &fixtures() { return _fixtures; }

    int hotelId() const;
    QString hotelNom() const;
    // The one password of every demo account.
    QString password() const;
    // The login of the first active account whose role, as the session names it, is role ("admin",
    // "receptionniste", "housekeeping", ...), or whose login is role; "promoteur" is the owner.
    std::optional<QString> loginFor(const QString &role) const;
    // "role: login" of every active account, the owner last.
    QStringList accounts() const;

    // For looking at a booking whose reply was lost: every new reservation is recorded, then answered
    // with an HTTP 500 page, and the reads of the reservations that follow each fail lecturesEnPanne times.
    void setReservationEnPanne(int lecturesEnPanne) { _reservationEnPanne = lecturesEnPanne; }

Q_SIGNALS:
    // One line per request: method, target, HTTP status and what answered.
    void served(const QString &line);

private:
    using Responder = std::function<FakeReply(const RecordedRequest &)>;
    void route(const QString &script, Responder responder);
    FakeReply answer(const RecordedRequest &request, const QString &how, const FakeReply &reply);

    void routeSignIn();
    void routeLodging();
    void routeDepartments();
    void routeSettings();
    void routeFigures();
    void routeWrites();
    void routeBooks();
    void routeCatalogues();
    void stampLeisure(const QDateTime &moment);
    FakeReply write(const RecordedRequest &request);
    // The guest of a booking or check-in: the client of the register its body names ("client_id"), else a
    // new client made of its fields (prefix + "nom", "prenom", "nationalite", and the two keys given), kept
    // in the register as the hotel's server creates the client of a new guest.
    QJsonObject guestOf(const QJsonObject &body, const QString &prefix, const QString &phoneKey,
                        const QString &documentKey);

    FakeServer _server;
    DemoFixtures _fixtures;
    int _nextId = 100000;
    std::optional<int> _reservationEnPanne;
    int _lecturesReservationsEnPanne = 0;
};
