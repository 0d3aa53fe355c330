// Pool entries and game bookings are money taken at a counter: each is recorded once. When the reply to
// the request that records one is lost (time-out, dropped connection), the record may exist on the
// server or not; it is then neither sent again blindly nor taken as done on a guess. It stays pending,
// and before the same entry or booking is sent again the server's list is read and searched for it:
// found, it is recorded (with the server's id); not found, it is sent; when that read fails too, the
// outcome is still unknown and nothing is sent.
//
// One object per screen, so that an attempt left pending by a dialog that was closed is still checked
// when the dialog is opened again for the same visitor.
#pragma once

#include "models/loisirs.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class AuthService;

struct IssueEnregistrement
{
    enum class Etat
    {
        Enregistre, // the server holds it
        Refuse,     // the server answered and refused it: nothing was recorded
        Inconnu,    // no answer, and it could not be looked for: it may or may not be recorded
        Absent,     // no answer, and the server's list does not hold it: it may be sent again
    };

    Etat etat = Etat::Inconnu;
    std::optional<qint64> id{}; // the server's id of a pool entry, when it gave or showed one
    QString message{};          // the server's refusal, or what went wrong

    bool enregistre() const { return etat == Etat::Enregistre; }
    // What the user is told when it is not recorded: a refusal as "Erreur : " and the server's reason.
    QString texte() const { return etat == Etat::Refuse ? QStringLiteral("Erreur : ") + message : message; }
};

class EnregistrementLoisirs
{
public:
    explicit EnregistrementLoisirs(AuthService &auth);
    ~EnregistrementLoisirs();

    // idsConnus: the entries the screen knows already; an entry found on the server must be another.
    QCoro::Task<IssueEnregistrement> enregistrerEntree(AccesPiscine acces, QSet<qint64> idsConnus);
    QCoro::Task<IssueEnregistrement> creerReservation(ReservationLoisir reservation);

    // Whether an attempt like this one is pending, its outcome unknown: the next send looks for it first.
    bool enAttente(const AccesPiscine &acces) const;
    bool enAttente(const ReservationLoisir &reservation) const;

    // The same visitor, type and price: the entry an earlier attempt would have recorded.
    static bool memeEntree(const AccesPiscine &a, const AccesPiscine &b);
    // The same equipment, client and slot.
    static bool memeReservation(const ReservationLoisir &a, const ReservationLoisir &b);

private:
    struct Etat;
    std::shared_ptr<Etat> _etat; // shared with the running operations, which may outlive this object
    AuthService &_auth;
};
