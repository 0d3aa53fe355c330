// The laundry's server operations: price list and orders, status changes, billing, history.
#pragma once

#include "models/chambre.h"
#include "models/pressing.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

class AuthService;

class PressingService
{
public:
    explicit PressingService(AuthService &auth);

    // The price list and the orders come from one shared fetch. When it fails they give empty lists;
    // a malformed value raises RecordError for that read alone.
    QCoro::Task<QList<TarifPressing>> getTarifs();
    QCoro::Task<QList<CommandePressing>> getCommandes();

    // Records a deposit; the new order's id, or nothing.
    QCoro::Task<std::optional<int>> creerCommande(CommandePressing commande);
    // The payment mode is sent only with the delivery ("livre").
    QCoro::Task<ResultatPaiement> changerStatut(qint64 id, QString statut, std::optional<QString> mode = {});
    // Marks the order billed to its guest's room.
    QCoro::Task<bool> marquerFacturee(qint64 id);
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();
    QCoro::Task<std::optional<HistoriquePressing>> getHistorique(QDate debut, QDate fin);

private:
    AuthService &_auth;
    AggregateFetch _aggregate;
};
