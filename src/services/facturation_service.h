// Folios: read a reservation's folio, record a payment, close it, and post other departments'
// charges to a room.
#pragma once

#include "models/chambre.h"
#include "models/folio.h"
#include "services/session_runs.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class AuthService;

class FacturationService
{
public:
    explicit FacturationService(AuthService &auth)
        : _auth(auth)
    {}

    // Nothing when the reservation has no folio or on any failure.
    QCoro::Task<std::optional<Folio>> getFolioParReservation(int reservationId);
    // The folio as the server holds it, telling "no folio" from a failed read: nothing when the read
    // failed (no reply, refused, unreadable); an empty inner value when the server has no folio for it.
    QCoro::Task<std::optional<std::optional<Folio>>> lireFolio(int reservationId);
    QCoro::Task<bool> enregistrerPaiement(int folioId, QString mode, double montant,
                                          std::optional<QString> reference = std::nullopt);
    QCoro::Task<bool> cloturerFolio(int folioId);
    // The same, telling a refusal from a reply that never came (a folio closed twice stays closed).
    QCoro::Task<Api::WriteOutcome> cloturerFolioIssue(int folioId);
    // One line of quantity 1 on the folio of the room numbered chambreNumero; sourceRef names its
    // origin ("restaurant:57").
    QCoro::Task<bool> transfererVersChambres(QString chambreNumero, QString type, QString description,
                                             double prixUnitaire, QString sourceRef);
    // The same charge posted exactly once (see write_once.h): sourceRef ("restaurant:57", "pressing:12")
    // names it, and the folio of the guest's reservation is read back to find it when the reply is lost.
    // Call it again after a "not done"; after an "unknown", offer Api::WriteOnce::check(cleTransfert(...)).
    QCoro::Task<Api::WriteOutcome> transfererUneFois(ChambreOccupee chambre, QString type,
                                                     QString description, double prixUnitaire,
                                                     QString sourceRef);
    QString cleTransfert(const QString &sourceRef) const;
    // Whether a folio line is the one a posting of sourceRef made: a line that carries a reference is
    // that posting's only when it is sourceRef; one that carries none (a server that does not give them)
    // when it has the posting's type, description and amount (the caller keeps to lines new since the
    // posting's first attempt).
    static bool estLigneDuReport(const FolioLigne &ligne, const QString &sourceRef, const QString &type,
                                 const QString &description, double montant);
    // The same on an endpoint, for a run that must not hold the session across its waits.
    static QCoro::Task<Api::WriteOutcome> transfererUneFois(Api::Endpoint endpoint, ChambreOccupee chambre,
                                                            QString type, QString description,
                                                            double prixUnitaire, QString sourceRef);
    static QString cleTransfert(const Api::Endpoint &endpoint, const QString &sourceRef);
    // The same posting as a step of a session run (session_runs.h), for a run that must end whatever the
    // screen does and survive the application. A posting is made only when the folio of reservationId
    // shows its own line (estLigneDuReport): the line carrying sourceRef when the server gives the lines'
    // references, else a line of this type, description and amount that the folio did not hold before the
    // first attempt. The server posts to whoever holds the room when the request comes: a run posts
    // through reporter, which reads the stay in the room before each sending.
    SessionRuns::DurableStep etapeReport(int reservationId, QString chambreNumero, QString type,
                                         QString description, double montant, QString sourceRef) const;

    // Where the stay a charge is for stands against the room it names, from the occupied rooms read now.
    struct SejourEnChambre
    {
        QString chambre{};                        // the room the charge names
        std::optional<ChambreOccupee> sejour{};   // the stay, in the room it holds now (none: it holds none)
        std::optional<ChambreOccupee> occupant{}; // whoever holds the named room now (none: it is empty)

        bool dansLaChambre() const { return sejour && sejour->chambreNumero == chambre; }
        // The stay holds another room now: it is not gone, its folio is the same.
        bool aChangeDeChambre() const { return sejour && !dansLaChambre(); }
        // What is true when the stay is not in the room, in French, client naming the stay when the
        // rooms no longer do: "KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est occupée par
        // DIALLO Moussa", "KABORE Awa occupe maintenant la chambre 14 ; la chambre 12 est libre".
        QString constat(const QString &client) const;
    };
    // Nothing when the rooms could not be read.
    static QCoro::Task<std::optional<SejourEnChambre>> lireSejour(Api::Endpoint endpoint, QString chambre,
                                                                  int reservationId);

    // What a settlement that charges a room relies on (a bill closed to the room, a pool exit or a game
    // session ended in mode "chambre"), read right before each sending, the first and every retry, as a
    // DurableStep's ready: the charge is for the stay that holds the room. Nothing when it still does;
    // else why nothing is sent, after nonFait ("Commande non clôturée"): the rooms could not be read (try
    // again), or the stay has left the room, or moved to another (SejourEnChambre::constat: who is in the
    // room now; choose another settlement). client names the stay when the rooms no longer do.
    static QCoro::Task<std::optional<Api::WriteOutcome>>
    sejourAvantReglement(Api::Endpoint endpoint, QString chambre, int reservationId, QString client,
                         QString nonFait);

    // The last step of a session run that charges a room (a restaurant bill, a laundry order, a pool
    // exit, a game session), for every department: the charge is for a stay, the room and the stay come
    // from the run's data ("chambre", "reservation_id", and "client", the guest's name, when it has one).
    // Before every sending, the first and each retry, the occupied rooms are read again:
    // - the stay still holds the room: the posting goes to it;
    // - the stay holds another room now (it changed rooms): the posting goes to that room, whose folio is
    //   the stay's; the run notes it ("chambre_report");
    // - the stay holds no room: nothing is posted, the run notes "parti" (and "occupant", whoever holds
    //   the room now, empty when nobody does) and the charge stays owed; its reason is what is true, then
    //   siParti (what to do about it).
    // While another posting of this stay that could not be told from this one on its folio (the same
    // description and amount) is out or unconfirmed, nothing is sent either: its line, once there, would
    // be taken for this one's. A posting an earlier attempt made is found on that stay's folio first,
    // whoever holds the room now. Then the posting, as etapeReport.
    struct Report
    {
        QString type;        // "restaurant", "loisirs"
        QString description; // the folio line's
        double montant = 0.0;
        QString sourceRef; // "restaurant:57", "piscine:12"
    };
    static QCoro::Task<Api::WriteOutcome> reporter(AuthService &auth, SessionRuns::Progress run,
                                                   Report report, QString siParti);
    // A charge settled to a room by its module whose posting found its stay gone from every room
    // (reporter noted "parti"): owed, and on no folio. It stays kept, with its room ("chambre"), guest
    // ("client") and amount, for every screen of its module to show (RunsBar::ligneHorsFolio), across a
    // restart too, until a user with the right (Droit::ReglerHorsFolio) confirms it was collected or taken
    // over at the front desk, which nothing on the server records: then the run kept under cle is
    // forgotten. False when the session keeps no such charge under cle, or the user has not the right.
    static bool horsFolio(const SessionRuns::Run &run);
    static bool reglerHorsFolio(AuthService &auth, const QString &cle);

    // A payment recorded once on a folio: found on the folio read back as a payment of this amount and
    // mode that was not there before. objet names what the payment settles on that folio ("solde",
    // "caution"), so that a dialog opened again finds an attempt whose outcome is unknown.
    QCoro::Task<Api::WriteOutcome> payerUneFois(int reservationId, int folioId, QString objet, QString mode,
                                                double montant, std::optional<QString> reference);

private:
    AuthService &_auth;
};
