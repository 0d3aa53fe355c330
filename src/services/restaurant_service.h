// The restaurant's server operations: floor plan, orders and their lines, closing, history.
#pragma once

#include "models/chambre.h"
#include "models/restaurant.h"
#include "models/resultat_paiement.h"
#include "services/aggregate_fetch.h"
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

    // The active waiters' names.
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
    // The same closing made once (see write_once.h): the order is found closed ("payee") in the history of
    // the days since it was opened (ouverture) when the reply is lost, and a closing already made is not
    // sent again. Call it again after a "not done"; after an "unknown", Api::WriteOnce::check(cleCloture).
    QCoro::Task<Api::WriteOutcome> cloturerUneFois(int commandeId, QDate ouverture,
                                                   std::optional<QString> chambreNumero,
                                                   QString modeReglement);
    QString cleCloture(int commandeId) const;
    // Posts a closed order's bill to the folio of the stay in its room, once under "restaurant:<id>"
    // (FacturationService::transfererUneFois). The occupied rooms are read first: the server posts to
    // whoever is in the room now, so a room that has changed hands since the order (another stay than
    // reservationId) is not charged. An unreadable list of rooms sends nothing (not done).
    QCoro::Task<Api::WriteOutcome> reporterSurChambreUneFois(int commandeId, QString chambre,
                                                             std::optional<int> reservationId, QString description,
                                                             double montant);
    QCoro::Task<bool> mettreAJourClient(int commandeId, QString clientNom);

    QCoro::Task<std::optional<HistoriqueRestaurant>> getHistorique(QDate debut, QDate fin);

private:
    AuthService &_auth;
    AggregateFetch _aggregate;
};
