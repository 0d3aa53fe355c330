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
    // a stay of this guest, room and arrival day that was not there before (WalkIn::correspondA). A refusal
    // carries the text walkInCheckin gives. Throws CorpsInvalide as walkInCheckin does. The attempt belongs
    // to the guest (cleWalkIn: one key however the guest was entered), not to the room or the dates: while
    // one is unknown, the same guest's check-in, typed or picked, in any room and for any dates, checks it
    // first and sends nothing; found, it stands only for the same check-in (guest, room, dates, amount)
    // planned on the same stays of the guest, as the desk was shown them (montres: the stays list under
    // the form, or the guest's stays read again since): another is told what the server recorded and is not
    // sent. The same check-in planned on stays that show the earlier one is another check-in, and goes.
    QCoro::Task<Api::WriteOutcome> walkInCheckinUneFois(JsonBody donnees, WalkIn walkIn,
                                                        QList<Sejour> montres = {});
    QString cleWalkIn(const WalkIn &walkIn) const;
    // The keys of every guest's check-in begin with it: a stays list read again settles those left unknown
    // (TabPage::settlesWritesUnder).
    QString prefixeWalkIns() const;
    // A check-in of this guest has an outcome still unknown, not yet seen absent (this form's, or one
    // closed since): the form offers only to check it.
    bool walkInEnAttente(const WalkIn &walkIn) const;
    // Checks the check-in left unknown for the guest, for this one planned on montres, sending nothing:
    // another check-in of the guest found recorded (another room or dates, or planned on other stays) is
    // said so, never done.
    QCoro::Task<Api::WriteOutcome> verifierWalkIn(WalkIn walkIn, QList<Sejour> montres = {});
    // The stays of the guest as the server holds them now (WalkIn::duClient); nothing when the read failed.
    QCoro::Task<std::optional<QList<Sejour>>> lireSejoursDuClient(WalkIn walkIn);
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
