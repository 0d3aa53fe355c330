// The laundry's server operations: price list and orders, status changes, billing, history.
#pragma once

#include "models/chambre.h"
#include "models/pressing.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"
#include "services/creation_once.h"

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
    // The same, once (creation_once.h): a lost reply is decided on the orders read back, where the order
    // made is a new one of this client, room, service and articles.
    QCoro::Task<Api::Creation> creerCommandeUneFois(CommandePressing commande);
    QString cleCreation(const CommandePressing &commande) const;
    // The payment mode is sent only with the delivery ("livre").
    QCoro::Task<ResultatPaiement> changerStatut(qint64 id, QString statut, std::optional<QString> mode = {});
    // The delivery, paid with mode ("especes", "mobile_money", "carte") or on the room folio the order was
    // billed to ("chambre"), sent once (see write_once.h). A lost reply is decided by the order as the
    // server lists it: delivered, done; not yet, not done (deliver it again); missing from the list, or
    // delivered without the payment it was sent with, unknown: offer Api::WriteOnce::check(cleLivraison).
    QCoro::Task<Api::WriteOutcome> livrerUneFois(qint64 id, std::optional<QString> mode);
    QString cleLivraison(qint64 id) const;
    // Marks the order billed to its guest's room.
    QCoro::Task<bool> marquerFacturee(qint64 id);

    // Billing an order to a room, in two steps: its folio line "pressing:<id>" posted once
    // (FacturationService::transfererUneFois), then the order marked billed, only once the folio holds the
    // line, so a refused or lost posting never leaves an order billed for nothing. A billing taken up again
    // starts where it stopped: Verifier checks a posting whose reply was lost and never sends it again,
    // Marquer only marks an order whose line is on the folio. A room without a number (the order's own
    // guest, already charged) is only marked.
    enum class EtapeFacturation
    {
        Poster,
        Verifier,
        Marquer
    };
    struct FacturationChambre
    {
        Api::WriteOutcome poste; // the folio line
        bool marquee = false;    // the order marked billed; tried only once the line is there
    };
    QCoro::Task<FacturationChambre> facturerChambreUneFois(qint64 id, ChambreOccupee chambre,
                                                           QString description, double montant,
                                                           EtapeFacturation depuis);
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();
    QCoro::Task<std::optional<HistoriquePressing>> getHistorique(QDate debut, QDate fin);

private:
    AuthService &_auth;
    AggregateFetch _aggregate;
};
