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
    // The same on an endpoint, for a run that must not hold the session across its waits.
    static QCoro::Task<Api::WriteOutcome> transfererUneFois(Api::Endpoint endpoint, ChambreOccupee chambre,
                                                            QString type, QString description,
                                                            double prixUnitaire, QString sourceRef);
    static QString cleTransfert(const Api::Endpoint &endpoint, const QString &sourceRef);
    // The same posting as a step of a session run (session_runs.h), for a run that must end whatever the
    // screen does and survive the application: found on the folio of reservationId as a line of this
    // type, description and amount that the folio did not hold before the first attempt. The server need
    // not keep the posting reference (sourceRef is sent, never relied on). The server posts to whoever
    // holds the room when the request comes: a run posts through reporter, which reads the stay in the
    // room before each sending.
    SessionRuns::DurableStep etapeReport(int reservationId, QString chambreNumero, QString type,
                                         QString description, double montant, QString sourceRef) const;

    // The stay charged, when its room still holds it (the server posts to whoever is in the room now):
    // nothing when the rooms could not be read, an empty inner value when the stay has left the room.
    static QCoro::Task<std::optional<std::optional<ChambreOccupee>>>
    sejourDansLaChambre(Api::Endpoint endpoint, QString chambre, int reservationId);

    // The last step of a session run that charges a room (a restaurant bill, a pool exit, a game
    // session), for every department: the charge is for a stay, the room and the stay come from the run's
    // data ("chambre", "reservation_id"). Before every sending, the first and each retry, that stay must
    // still hold the room; when it does not (the room empty, or another guest's), nothing is posted, the
    // run notes "parti" and the charge stays owed with siParti as its reason (the screen then offers to
    // hand it to the front desk). A posting an earlier attempt made is found on that stay's folio first,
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

    // A payment recorded once on a folio: found on the folio read back as a payment of this amount and
    // mode that was not there before. objet names what the payment settles on that folio ("solde",
    // "caution"), so that a dialog opened again finds an attempt whose outcome is unknown.
    QCoro::Task<Api::WriteOutcome> payerUneFois(int reservationId, int folioId, QString objet, QString mode,
                                                double montant, std::optional<QString> reference);

private:
    AuthService &_auth;
};
