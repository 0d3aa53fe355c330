// The laundry's server operations: price list and orders, status changes, billing, history.
#pragma once

#include "models/chambre.h"
#include "models/pressing.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"
#include "services/creation_once.h"
#include "services/session_runs.h"
#include "services/write_once.h"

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
    // Billing an order to a room, as one run of the session (session_runs.h) under "pressing:<id>", which
    // ends whatever becomes of the screen that started it: its folio line posted once, then the order marked
    // billed ("facturee_chambre"), only once the folio holds the line, so a refused or lost posting never
    // leaves an order billed for nothing. A lost reply of either step is judged on the server read back (a
    // new line of this type, description and amount; the mark in the order list), never sent again
    // blindly. A room without a number (the order's own guest, already charged) is only marked. A posting
    // refused or evidently not recorded leaves nothing owed: the order may be billed or delivered anew.
    struct Facturation
    {
        qint64 id = 0;
        ChambreOccupee chambre;
        QString description;
        double montant = 0.0;
    };
    static inline const QString module = u"pressing"_s;
    static QString cleRun(qint64 id) { return u"pressing:"_s + QString::number(id); }
    QCoro::Task<Api::WriteOutcome> facturerChambre(Facturation facturation);
    // Takes up a billing the session keeps: Check reads the server back and sends nothing; Attempt sends
    // the step still owed.
    QCoro::Task<Api::WriteOutcome> reprendreFacturation(qint64 id, SessionRuns::Mode mode);
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();
    QCoro::Task<std::optional<HistoriquePressing>> getHistorique(QDate debut, QDate fin);

private:
    AuthService &_auth;
    AggregateFetch _aggregate;
};
