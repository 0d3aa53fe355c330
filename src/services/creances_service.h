// Receivables: the list, a new one left on credit at a check-out, and the settlement of an instalment.
#pragma once

#include "models/creance.h"
#include "services/api_client.h"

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

private:
    AuthService &_auth;
};
