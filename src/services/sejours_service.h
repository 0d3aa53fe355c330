// Stays: read, save and delete them, check a guest in without reservation, and the free rooms and
// clients the walk-in form offers.
#pragma once

#include "models/client.h"
#include "models/sejour.h"
#include "base/json_body.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QList>

#include <optional>
#include <stdexcept>

class AuthService;

// Raised by the walk-in check-in when its body holds a number that JSON cannot carry.
class CorpsInvalide : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

class SejoursService
{
public:
    explicit SejoursService(AuthService &auth)
        : _auth(auth)
    {}

    QCoro::Task<QList<Sejour>> getSejours();
    // The first stay, in the server's order, of that reservation.
    QCoro::Task<std::optional<Sejour>> getSejourByReservationId(int reservationId);
    QCoro::Task<bool> saveSejour(Sejour sejour);
    QCoro::Task<bool> deleteSejour(int id);
    // Nothing when the guest is checked in, else a text for the user. Throws CorpsInvalide (and
    // sends nothing) when the form's body holds a number that JSON cannot carry.
    QCoro::Task<std::optional<QString>> walkInCheckin(JsonBody donnees);
    // The free rooms as the server gives them, each row a room object read by the walk-in form.
    QCoro::Task<QJsonArray> getChambresDisponibles(QString arrivee, QString depart);
    QCoro::Task<QList<Client>> getClients();

private:
    AuthService &_auth;
};
