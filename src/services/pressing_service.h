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
    // made is a new one of this client, room, service and articles. It is kept, while its outcome is
    // unknown, under whom it is for (the room's stay, else the client's name however typed): nothing else
    // is deposited for them meanwhile (WriteText::heldBy names it). It is planned on montrees, the orders
    // as the desk was shown them: the same articles for the same client deposited after a read showed the
    // first order are another order, and are sent; an earlier one found recorded is told, never taken for
    // another (WriteOutcome::earlierRecorded).
    QCoro::Task<Api::Creation> creerCommandeUneFois(CommandePressing commande,
                                                    QList<CommandePressing> montrees = {});
    QString cleCreation(const CommandePressing &commande) const;
    // Every deposit's key begins with it: the orders read again settle those left unknown
    // (TabPage::settlesWritesUnder).
    QString prefixeDepots() const;
    // Checks the order of these fields, sent on montrees, left unknown, sending nothing.
    QCoro::Task<Api::Creation> verifierCreation(CommandePressing commande, QList<CommandePressing> montrees);
    // The payment mode is sent only with the delivery ("livre").
    QCoro::Task<ResultatPaiement> changerStatut(qint64 id, QString statut, std::optional<QString> mode = {});
    // The settlements of an order, a delivery with its payment and a billing to a room, are runs of the
    // session (session_runs.h) under the order's key (cleRun): one at a time per order, each ending whatever
    // becomes of the screen that started it, kept across a restart while in flight, owed or unknown, and
    // never started while another is kept for the order (it is refused, nothing is sent). Before every
    // attempt the order is read as the server holds it, and what it held before the first attempt is kept
    // with the run: an order already billed or delivered (at another desk, from a list loaded before) is
    // said so ("Commande déjà facturée sur la chambre 12", "Commande déjà livrée (Espèces)") and nothing is
    // sent; a billed mark or a delivery is this run's evidence only when it is new since that first read.
    static inline const QString module = u"pressing"_s;
    static QString cleRun(qint64 id) { return u"pressing:"_s + QString::number(id); }
    // A kept run of the order's delivery (else its billing).
    static bool estLivraison(const SessionRuns::Run &run);
    // The refusal says what the server holds of the order (settled elsewhere): the list shown is stale.
    static bool regleeAilleurs(const Api::WriteOutcome &issue);

    // The delivery, paid with mode ("especes", "mobile_money", "carte") or on the room folio the order was
    // billed to ("chambre"). A lost reply is decided by the order as the server lists it: delivered with
    // this payment, done; delivered with another, said so; delivered without the payment it was sent
    // with, or unreadable, unknown (a check reads it again, nothing is sent again). Not delivered, it is
    // unknown until the server could have finished, then nothing is owed: the order may be delivered anew.
    struct Livraison
    {
        qint64 id = 0;
        QString mode{};
        QString client{}; // to name the run while it is kept
        double montant = 0.0;
    };
    QCoro::Task<Api::WriteOutcome> livrer(Livraison livraison);
    // Billing an order to a room: its folio line posted once (FacturationService::reporter: the stay must
    // still hold the room), then the order marked billed ("facturee_chambre") only once the folio holds
    // the line, so a refused or lost posting never leaves an order billed for nothing. A lost reply of
    // either step is judged on the server read back (a new line of this type, description and amount; the
    // mark in the order list), never sent again blindly. A room without a number (the order's own guest,
    // already charged) is only marked. A posting refused or evidently not recorded leaves nothing owed.
    struct Facturation
    {
        qint64 id = 0;
        ChambreOccupee chambre{};
        QString description{};
        double montant = 0.0;
        QString client{};
    };
    QCoro::Task<Api::WriteOutcome> facturerChambre(Facturation facturation);
    // Takes up the settlement the session keeps for the order: Check reads the server back and sends
    // nothing; Attempt sends the step still owed.
    QCoro::Task<Api::WriteOutcome> reprendre(qint64 id, SessionRuns::Mode mode);
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();
    QCoro::Task<std::optional<HistoriquePressing>> getHistorique(QDate debut, QDate fin);

private:
    QCoro::Task<Api::WriteOutcome> _regler(qint64 id, QJsonObject data);

    AuthService &_auth;
    AggregateFetch _aggregate;
};
