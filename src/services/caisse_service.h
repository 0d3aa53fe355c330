// The cash desks on the server: the open takings period of a department, its closing, and the
// history of closings.
#pragma once

#include "models/caisse.h"
#include "services/api_client.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class AuthService;

// Departments are "hebergement", "restaurant", "pressing", "piscine", "jeux" and "salle_conference".
class CaisseService
{
public:
    explicit CaisseService(AuthService &auth)
        : _auth(auth)
    {}

    // The takings since the department's last closing; nothing on any failure.
    QCoro::Task<std::optional<CaisseArretData>> getCaisseArret(QString service);
    // Closes the open period with the counted amounts. Judged by the reply's "status" alone: a refusal
    // carries the server's message, or none so that the dialog shows its own; a reply that never
    // came or cannot be read gives "Erreur réseau : " and what went wrong.
    QCoro::Task<Api::Resultat> fermerCaisseArret(QString service, double cntEspeces, double cntMobile,
                                                 double cntCarte, QString notes);
    // The closing recorded once (see write_once.h), for the period it closes as read right before it is
    // sent: a lost reply is decided on the history read back, by a closing that was not there before and
    // holds these counted amounts; never on the open period's start, which a department that was never
    // closed does not have. The closing is this department's, these counts and notes, and this period
    // (its start, its transactions and system totals): the evening's closing is never taken for the
    // morning's attempt left unknown, even with the same counts, and finding that attempt recorded while
    // the evening's is tried sends nothing (Api::WriteOutcome::earlierRecorded). A refusal without
    // message gives "Erreur lors de l'enregistrement".
    QCoro::Task<Api::WriteOutcome> fermerCaisseArretUneFois(QString service, CaisseArretData periode,
                                                            double cntEspeces, double cntMobile,
                                                            double cntCarte, QString notes);
    QString cleArret(const QString &service) const;
    // Checks the closing of the department left unknown, for this closing (the period it was sent for and
    // its counts), sending nothing (Api::WriteOnce::check): another closing found recorded is said so, never
    // done.
    QCoro::Task<Api::WriteOutcome> verifierArret(QString service, CaisseArretData periode, double cntEspeces,
                                                 double cntMobile, double cntCarte, QString notes);
    // A closing attempt: the period read again first (another desk may just have closed it), the closing
    // sent only when the period has something to close.
    struct TentativeArret
    {
        // The period the closing was sent for, as read right before; read once more when an earlier
        // closing was found recorded instead (it has moved since). Nothing when it could not be read.
        std::optional<CaisseArretData> periode;
        std::optional<Api::WriteOutcome> issue; // nothing when no closing was sent nor checked
    };
    QCoro::Task<TentativeArret> relirePuisFermer(QString service, double cntEspeces, double cntMobile,
                                                 double cntCarte, QString notes);
    // "Vérifier" of a closing left unknown: verifierArret for that closing, the period read again when an
    // earlier closing is found recorded instead.
    QCoro::Task<TentativeArret> verifierPuisRelire(QString service, CaisseArretData periode,
                                                   double cntEspeces, double cntMobile, double cntCarte,
                                                   QString notes);
    // A period with nothing in it: a closing would only repeat the last one.
    static bool sansOperation(const CaisseArretData &periode);
    // The latest closings of the department, as the server orders them; empty on any failure.
    QCoro::Task<QList<ArretHistorique>> getHistoriqueArrets(QString service, int limit = 30);
    // The same request, each closing read as its end and its system total only.
    QCoro::Task<QList<ArretTotal>> getTotauxArrets(QString service, int limit);

private:
    AuthService &_auth;
};
