// Housekeeping's server operations: room statuses, cleaning tasks, agents, lost and found.
#pragma once

#include "base/json_body.h"
#include "models/chambre.h"
#include "models/housekeeping.h"

#include <QCoro/QCoroTask>

#include <optional>

class AuthService;

class HousekeepingService
{
public:
    explicit HousekeepingService(AuthService &auth);

    QCoro::Task<QList<Chambre>> getChambres();
    // The rooms that need or had cleaning: dirty, being cleaned or free rooms and every row with a
    // task, without the finished ones that carry no notes.
    QCoro::Task<QList<TacheNettoyage>> getTaches();
    QCoro::Task<QList<Agent>> getAgents();
    QCoro::Task<QList<ObjetTrouve>> getObjets();

    QCoro::Task<bool> changerStatut(int chambreId, QString statut);
    QCoro::Task<bool> changerStatutSalle(int salleId, QString statut);
    QCoro::Task<bool> assignerTache(int tacheId, int agentId, QString agentNom, int chambreId);
    QCoro::Task<bool> terminerTache(int tacheId);
    QCoro::Task<bool> changerStatutObjet(int id, QString statut);
    // Records a found object from the dialog's fields, sent as they are, in their order.
    QCoro::Task<bool> ajouterObjet(JsonBody donnees);

    // Nothing when the room has had no guest or the read fails.
    QCoro::Task<std::optional<DernierClientChambre>> getDernierClientChambre(QString chambreNumero);

private:
    AuthService &_auth;
};
