// The pool's and game room's server operations: bookings, equipment, entries, settlements, histories.
#pragma once

#include "models/chambre.h"
#include "models/config_hotel.h"
#include "models/loisirs.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"
#include "services/api_client.h"
#include "services/session_runs.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QSet>

#include <optional>

class AuthService;

class LoisirstService
{
public:
    explicit LoisirstService(AuthService &auth);

    // Bookings, equipment and pool entries come from one shared fetch. When it fails they give empty
    // lists; a malformed value raises RecordError for that read alone.
    QCoro::Task<QList<ReservationLoisir>> getReservations();
    QCoro::Task<QList<EquipementLoisir>> getEquipements();
    QCoro::Task<QList<AccesPiscine>> getAccesPiscine();

    // The pool's day rates; 0 for residents and 5000 for the others when they cannot be read.
    QCoro::Task<TarifPiscine> getTarifsPiscine();
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();

    // Nothing on success, else a text for the user.
    QCoro::Task<std::optional<QString>> creerReservation(ReservationLoisir reservation);
    // On success no error and the server's id of the entry (when it gave one); else the error text.
    QCoro::Task<Api::TexteEtId> enregistrerEntree(AccesPiscine acces);

    // The same, recorded once (see write_once.h): money taken at the counter. An entry is kept, while its
    // outcome is unknown, under its visitor (a resident's room and stay, anyone else's name whatever its
    // letter case, accents or blanks) and its day, and found in the server's list as an entry of this
    // visitor, kind and price that was not there before the attempt. A booking is kept under its game and
    // day, and found as one of this game, client and slot; before it is sent the bookings are read again,
    // and one that overlaps a booking of the game is refused with the booking it overlaps. Each is planned
    // on montrees, the list as the desk was shown it (the visitor's entries of the day, the game's bookings
    // of the day): the same fields planned on a list that showed an earlier attempt of theirs are another
    // entry or booking (the second guest of a room), and are sent. While an attempt kept under the key is
    // unknown, nothing else is sent under it (WriteText::heldBy names it). An earlier attempt found
    // recorded under the key stands only for the same visitor, kind and price, the same game, client and
    // slot, planned on the same list: another is told (WriteOutcome::earlierRecorded) and not sent. A
    // refusal of the server is told "Erreur : " and its reason; every other outcome as the client knows
    // it. The server's reply ("id") comes with a done outcome when it was the reply that said so.
    QCoro::Task<Api::WriteOutcome> enregistrerEntreeUneFois(AccesPiscine acces,
                                                            QList<AccesPiscine> montrees = {});
    QCoro::Task<Api::WriteOutcome> creerReservationUneFois(ReservationLoisir reservation,
                                                           QList<ReservationLoisir> montrees = {});
    // Every entry's and every booking's key begins with one of these: a list of them read again settles
    // those left unknown (TabPage::settlesWritesUnder).
    QString prefixeEntrees() const;
    QString prefixeReservations() const;
    // A record made at the desk, once sent: how it went and, when the server holds it, the id the server
    // gave it. Settling it (an exit, a session's end) needs that id: the desk's own id names nothing there.
    struct Enregistrement
    {
        Api::WriteOutcome issue;
        std::optional<qint64> id; // nothing while the desk does not know it
        // The client's name as the server holds it, when the record was found in its list (typed again in
        // other letters, the one recorded first).
        std::optional<QString> clientNom{};
    };
    // An entry recorded once, with its id: the reply's "id"; when the reply gave none, or was lost and the
    // entry was found in the list, the one entry present in the list of this visitor, kind and price that
    // is not among montrees (the entries the desk showed before the attempt: an earlier visit, another
    // guest of the room). No id when the list cannot be read or holds none or several such.
    QCoro::Task<Enregistrement> enregistrerEntreeAvecId(AccesPiscine acces, QList<AccesPiscine> montrees);
    // A booking the same way: the one active booking of its game, client and slot (two cannot overlap).
    QCoro::Task<Enregistrement> creerReservationAvecId(ReservationLoisir reservation,
                                                       QList<ReservationLoisir> montrees);
    // "Vérifier": looks for the entry or the booking whose outcome was left unknown, sent on montrees,
    // sending nothing. Found, done (with its id) when it was this one, else told as what the server
    // recorded; absent once the server could have finished, not done (it may be sent again); unknown while
    // it cannot be told.
    QCoro::Task<Enregistrement> verifierEntree(AccesPiscine acces, QList<AccesPiscine> montrees);
    QCoro::Task<Enregistrement> verifierReservation(ReservationLoisir reservation,
                                                    QList<ReservationLoisir> montrees);
    // The bookings sent from this workstation to this server and hotel whose outcome is not known yet (on
    // their way, or unknown until a check or a later attempt decides them), the earliest first.
    QList<ReservationLoisir> reservationsEnSuspens() const;
    // What the user is told of a settlement not made: a refusal as "Erreur : " and the server's reason; a
    // reply that never came, or an earlier attempt found, as what the client knows of it.
    static QString texteEchec(const Api::WriteOutcome &issue);

    // Settles a pool exit or the end of a game session; no mode when there is nothing to pay.
    QCoro::Task<ResultatPaiement> enregistrerSortie(qint64 accesId, std::optional<QString> mode = {});
    QCoro::Task<ResultatPaiement> terminerReservation(qint64 reservationId, std::optional<QString> mode = {});

    // How a settlement ended: the entry or booking settled on the server, then, for "chambre", its amount
    // posted to the guest's room folio.
    struct Reglement
    {
        Api::WriteOutcome reglement;
        // The posting to the room, for "chambre" once the settlement is done.
        std::optional<Api::WriteOutcome> report;
        // The server already showed it settled by another desk (reglement says so): nothing was sent and
        // nothing is posted.
        bool dejaRegle = false;
        // The mode it was settled in then; or, for a settlement refused because one sent earlier in another
        // mode is not confirmed yet, that mode.
        std::optional<QString> modeExistant;
        // Charged to a room that its stay no longer holds (gone, or moved to another room), or whose
        // occupants could not be read: nothing was sent, and reglement's message says why as it is.
        bool sejourAbsent = false;

        // Settled, and posted when it had to be.
        bool complet() const { return reglement.done() && (!report || report->done()); }
    };
    // A settlement not made, told the same way; one charged to a room its stay no longer holds, as what is
    // true of the room.
    static QString texteEchec(const Reglement &issue);
    // A pool exit settled in mode (none when there is nothing to pay), and for "chambre" the entry's price
    // posted to the guest's folio once under "piscine:<id>": one run of the session (session_runs.h) under
    // that key, which ends whatever becomes of the screen and is kept owed or unknown until it is checked,
    // across a restart too. The settlement is judged on the entry's status and mode in the leisure list
    // (settled there before the first attempt: by another desk, nothing is sent); the posting on its own
    // folio line (FacturationService::reporter). For "chambre" the occupied rooms are read right before each
    // sending of the settlement: a stay gone from the room, or moved to another, is not charged; nothing is
    // sent (sejourAbsent), the entry stays open for another settlement, and the message names who is in
    // the room now. A stay gone between the settlement and its posting leaves the amount owed and on no
    // folio (FacturationService::horsFolio) until it is confirmed collected (reglerHorsFolio). A settlement
    // kept unconfirmed is taken up in its own mode only.
    QCoro::Task<Reglement> reglerSortie(AccesPiscine acces, std::optional<QString> mode);
    // The end of a game session, the same way, under "loisirs:<id>".
    QCoro::Task<Reglement> terminerSession(ReservationLoisir reservation, std::optional<QString> mode);
    static inline const QString module = u"loisirs"_s;
    static QString cleSortie(qint64 accesId) { return u"piscine:"_s + QString::number(accesId); }
    static QString cleFinSession(qint64 reservationId)
    {
        return u"loisirs:"_s + QString::number(reservationId);
    }
    // Takes up a run kept owed or unknown (SessionRuns::runs(module)): a check reads the server back and
    // sends nothing; otherwise the step still owed is sent, once the records show it missing.
    QCoro::Task<Reglement> reprendre(QString cle, SessionRuns::Mode mode);
    // A settlement charged to a room that reached no folio, its guest gone (FacturationService::horsFolio),
    // confirmed collected at the front desk by a user with the right: FacturationService::reglerHorsFolio.
    bool reglerHorsFolio(const QString &cle);

    QCoro::Task<std::optional<HistoriqueJeux>> getHistoriqueJeux(QDate debut, QDate fin);
    QCoro::Task<std::optional<HistoriquePiscine>> getHistoriquePiscine(QDate debut, QDate fin);

private:
    QCoro::Task<Reglement> _regler(SessionRuns::Run depart);

    AuthService &_auth;
    AggregateFetch _aggregate;
};
