// Receivables: the list, a new one left on credit at a check-out, and the settlement of an instalment.
#pragma once

#include "models/creance.h"
#include "services/api_client.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class AuthService;

class CreancesService
{
public:
    explicit CreancesService(AuthService &auth)
        : _auth(auth)
    {}

    // Every receivable, or those of one status when one is given.
    QCoro::Task<QList<Creance>> getCreances(std::optional<QString> statut = std::nullopt);
    // Judged on the reply's "status" alone: "success", the server's "message" and the new "id"; on a
    // failure without reply, "success" false and "Erreur réseau".
    QCoro::Task<Api::Resultat> enregistrerCreance(QString service, int referenceId, QString clientNom,
                                                  QString clientIdentite, double montantTotal,
                                                  QString adminLogin, QString adminMotPasse, QString notes);
    // As enregistrerCreance, without "id".
    QCoro::Task<Api::Resultat> reglerCreance(int creanceId, double montant, QString modeReglement);

    // The receivable left on credit at a check-out, recorded once (see write_once.h): a lost reply is
    // decided on the receivables read back, by one of this department, reservation and amount that was
    // not there before. A refusal without message gives "Autorisation refusée".
    QCoro::Task<Api::WriteOutcome> enregistrerCreanceUneFois(QString service, int referenceId,
                                                             QString clientNom, QString clientIdentite,
                                                             double montantTotal, QString adminLogin,
                                                             QString adminMotPasse, QString notes);
    // A settlement recorded once, planned on the receivable montree as the desk was shown it: a lost reply
    // is decided on the receivable read back, which then holds a new instalment of this amount (from a
    // server that lists no instalments, a settled amount raised by exactly this one; raised by another,
    // the outcome stays unknown). An earlier settlement of the receivable left unknown is checked first,
    // and nothing is sent while it stays unknown; found, and of another amount or mode, or planned on the
    // receivable as it stood before it, this one is not sent (Api::WriteOutcome::earlierRecorded, naming
    // the amount and mode recorded). The same amount and mode on the receivable shown after a read that
    // showed the earlier one is a new instalment, and goes.
    QCoro::Task<Api::WriteOutcome> reglerCreanceUneFois(Creance montree, double montant,
                                                        QString modeReglement);
    // Checks the settlement of the receivable left unknown, for this amount and mode on montree, sending
    // nothing (Api::WriteOnce::check): one of another amount or mode found recorded is said so, never done.
    QCoro::Task<Api::WriteOutcome> verifierReglement(Creance montree, double montant, QString modeReglement);
    QString cleReglement(int creanceId) const;
    // The keys of every receivable's settlement begin with it: a list of receivables read again settles
    // those left unknown (TabPage::settlesWritesUnder).
    QString prefixeReglements() const;
    // The receivable as the server holds it now; nothing when the read failed or it is no longer listed.
    QCoro::Task<std::optional<Creance>> relireCreance(int creanceId);
    // The receivables of one reservation or conference booking, telling none from a failed read.
    QCoro::Task<std::optional<QList<Creance>>> lireCreancesDe(QString service, int referenceId);

private:
    AuthService &_auth;
};
