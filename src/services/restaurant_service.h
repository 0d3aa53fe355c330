// The restaurant's server operations: floor plan, orders and their lines, closing, history.
#pragma once

#include "models/chambre.h"
#include "models/restaurant.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"
#include "services/session_runs.h"
#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>

class AuthService;

class RestaurantService
{
public:
    explicit RestaurantService(AuthService &auth);

    // Tables, orders, menu and the numbering setting come from one shared fetch. When it fails they
    // give empty lists and true; a malformed value raises RecordError for that read alone. A change made
    // through this object ends the shared fetch: the next read after it fetches afresh.
    QCoro::Task<QList<TableRestaurant>> getTables();
    QCoro::Task<QList<Commande>> getCommandes();
    QCoro::Task<QList<Article>> getMenu();
    // Whether the hotel numbers its tables (true) or takes orders on free labels (false).
    QCoro::Task<bool> getTablesNumerotees();

    // The active waiters' names; empty on any failure, which the read's watch tells from a restaurant
    // without waiters.
    QCoro::Task<QStringList> getServeursNoms();
    QCoro::Task<QList<ChambreOccupee>> getChambresOccupees();

    // Opens an empty order; with a room it is charged to that guest. The new order's id, or nothing.
    QCoro::Task<std::optional<int>> ouvrirCommande(std::optional<int> tableId, QString serveurNom,
                                                   std::optional<ChambreOccupee> chambre,
                                                   QString clientNom = {}, QString tableLibelle = {});
    // Adds a pending line; the new line's id, or nothing.
    QCoro::Task<std::optional<int>> ajouterLigne(int commandeId, CommandeLigne ligne);
    // action "diminuer" takes one unit back, "supprimer" removes the line.
    QCoro::Task<bool> modifierLigne(int commandeId, int ligneId, QString action);
    // Sends every pending line to the kitchen.
    QCoro::Task<bool> validerLignes(int commandeId);
    QCoro::Task<bool> marquerServi(int commandeId, int ligneId);
    QCoro::Task<bool> annulerCommande(int commandeId);
    // Paid on the spot with modeReglement, or charged to the room when a room number is given.
    QCoro::Task<ResultatPaiement> cloturerCommande(int commandeId, std::optional<QString> chambreNumero,
                                                   QString modeReglement);
    // A bill closed, paid on the spot or charged to a room, as one run of the session (session_runs.h)
    // under "restaurant:<id>", which ends whatever becomes of the screen that started it: the order closed
    // once, then, for a room, its bill posted once to the folio of the stay (FacturationService::reporter).
    // Closed to a room only while the stay charged holds it: read right before each sending of the close,
    // a stay gone or moved to another room closes nothing ("Commande non clôturée : ", then who is in the
    // room now) and the order stays open. The close is judged on the history of the days since the order
    // was opened: an order already settled there before the first attempt was settled by someone else
    // ("Commande déjà encaissée", with its mode), and nothing is sent. A lost reply is judged on what the
    // server held before the first attempt.
    struct Cloture
    {
        int commandeId = 0;
        QDate ouverture;      // the order's opening day
        QString mode;         // "especes", "mobile_money", "carte"; "chambre" for a room
        QString table;        // as the screens show it ("T2")
        double montant = 0.0; // the bill posted to the folio
        double facture = 0.0; // the bill as billed, with tax where the hotel's regime adds it
        QString description;  // the folio line's
        std::optional<ChambreOccupee> chambre;
    };
    static inline const QString module = u"restaurant"_s;
    static QString cleRun(int commandeId) { return u"restaurant:"_s + QString::number(commandeId); }
    QCoro::Task<Api::WriteOutcome> cloturer(Cloture cloture);
    // Takes up a run kept owed or unknown (SessionRuns::runs(module)): a check reads the server back and
    // sends nothing; otherwise the step still owed is sent, once the records show it missing.
    QCoro::Task<Api::WriteOutcome> reprendre(int commandeId, SessionRuns::Mode mode);
    // A bill closed to a room whose stay had left it before the posting (FacturationService::horsFolio),
    // confirmed collected at the front desk by a user with the right: FacturationService::reglerHorsFolio.
    bool reglerHorsFolio(int commandeId);
    QCoro::Task<bool> mettreAJourClient(int commandeId, QString clientNom);

    QCoro::Task<std::optional<HistoriqueRestaurant>> getHistorique(QDate debut, QDate fin);

private:
    AuthService &_auth;
    AggregateFetch _aggregate;
};
