// Stays: read, save and delete them, check a guest in without reservation, and the free rooms and
// clients the walk-in form offers.
#pragma once

#include "base/json_body.h"
#include "models/client.h"
#include "models/sejour.h"
#include "services/write_once.h"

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
    // The same check-in made once (see write_once.h): a lost reply is decided on the stays read back, by
    // a stay of this room from this arrival date that was not there before. A refusal carries the text
    // walkInCheckin gives. Throws CorpsInvalide as walkInCheckin does. The attempt belongs to the guest
    // and the dates (cleWalkIn), not to the room: while one is unknown, the same guest's check-in for those
    // dates in any room checks it first and sends nothing.
    QCoro::Task<Api::WriteOutcome> walkInCheckinUneFois(JsonBody donnees, QString client,
                                                        QString chambreNumero, QDate arrivee, QDate depart);
    // client names the guest as the form does (WalkInClient::cle).
    QString cleWalkIn(const QString &client, const QDate &arrivee, const QDate &depart) const;
    // Checks the check-in left unknown for the guest, for this form, sending nothing: another check-in of
    // the guest found recorded (another room) is said so, never done.
    QCoro::Task<Api::WriteOutcome> verifierWalkIn(JsonBody donnees, QString client, QDate arrivee, QDate depart);
    // The stay of a reservation, telling none from a failed read: nothing when the read failed.
    QCoro::Task<std::optional<std::optional<Sejour>>> lireSejourDe(int reservationId);
    // saveSejour, telling a refusal from a reply that never came (an existing stay is saved again
    // harmlessly; a new one is looked for with lireSejourDe before it is sent again).
    QCoro::Task<Api::WriteOutcome> saveSejourIssue(Sejour sejour);
    // The free rooms as the server gives them, each row a room object read by the walk-in form.
    QCoro::Task<QJsonArray> getChambresDisponibles(QString arrivee, QString depart);
    QCoro::Task<QList<Client>> getClients();

private:
    AuthService &_auth;
};
