// Every order action of the restaurant, and its loads: the floor plan, the orders list, the new-order
// dialogs and the order sheet call these handlers and never talk to the server about orders
// themselves. Each handler asks the server, then patches the restaurant's data (RestaurantStore) or
// reloads it, and tells the outcome in the message bar of the screen.
#pragma once

#include "models/chambre.h"
#include "models/restaurant.h"
#include "screens/restauration/restaurant_store.h"
#include "services/parametres_service.h"
#include "services/restaurant_service.h"
#include "widgets/runs_bar.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class AuthService;
class SignalLatch;
struct ServeursLus;
class QWidget;

class RestaurantActions : public QObject
{
    Q_OBJECT

public:
    // Messages go to the message bar of ecran's window.
    RestaurantActions(AuthService &auth, RestaurantStore &store, QWidget *ecran);
    // The session's runs: the restaurant's closes and postings out or owed are
    // runs(RestaurantService::module).
    SessionRuns &runs() const;
    // The run the session holds for an order (its close and posting, in flight, owed or unknown): while
    // there is one, the order is settled by nothing else, and its sheet offers only what the run needs.
    std::optional<SessionRuns::Run> runDe(int commandeId) const;
    // How the restaurant's runs are shown and taken up, for the screen's bar and an order's sheet; prefixe
    // starts the names of each run's widgets (RunsBar::Reponses::suffixe), so that two bars in one window
    // never share one.
    RunsBar::Reponses reponsesRuns(const QString &prefixe = {});

    RestaurantStore &store() const { return _store; }
    // The screen: what outlives a sheet that hands an order over and closes.
    QWidget *parentWidget() const { return _ecran; }

    struct Chargement
    {
        bool remplace = false;           // the store holds what this load read
        std::optional<QString> erreur{}; // a read failed: what went wrong, in French
    };
    // Reads tables, orders, menu, waiters, the numbering setting and the configuration together and
    // replaces the store's data with them, unless a later load has started meanwhile or a read failed:
    // a failed read leaves the data as it was.
    QCoro::Task<Chargement> charger();
    // The waiters' list read again after it failed; the store holds it when the read went well.
    QCoro::Task<Api::Checked<QStringList>> relireServeurs();
    // The waiters as the new-order dialogs take them: the list, or why it could not be read and how to
    // read it again.
    ServeursLus serveursLus();

    QCoro::Task<> nouvelleCommande(TableRestaurant table, QString serveur,
                                   std::optional<ChambreOccupee> chambre);
    QCoro::Task<> nouvelleCommandeSansTable(QString serveur, QString libelle, QString clientNom,
                                            std::optional<ChambreOccupee> chambre);
    // Appends a line of the article to the order at once, then asks the server for it.
    QCoro::Task<> ajouterLigne(int commandeId, CommandeLigne ligne);
    // "diminuer" takes one unit off the line, "supprimer" removes it; false when the order holds no such
    // line or the server refuses.
    QCoro::Task<bool> modifierLigne(int commandeId, int ligneId, QString action);
    // Sends the pending lines to the kitchen once every line on its way to the server has its answer;
    // gives the lines sent, or nothing when the server refused.
    QCoro::Task<std::optional<QList<CommandeLigne>>> validerLignes(int commandeId);
    QCoro::Task<> annuler(int commandeId);
    // Paid on the spot in mode, or, with an occupied room, charged to that room's folio: a run of the
    // session (RestaurantService::cloturer) that goes on when the screen is gone. The bill is the sent
    // lines' (AdditionRestaurant): an order with none is not closed. While the session holds a run for the
    // order, nothing is sent: the message says what that run holds (a close unconfirmed, a posting owed).
    QCoro::Task<> cloturer(int commandeId, std::optional<ChambreOccupee> chambre, QString mode);
    // Takes up a run the session keeps for the order: Check reads the server back and sends nothing;
    // Attempt sends the step still owed (the posting), once the server's records show it missing.
    QCoro::Task<> reprendre(int commandeId, SessionRuns::Mode mode);
    // A bill closed to a room that reached no folio (its guest had left): confirmed collected at the front
    // desk by a user with the right (RestaurantService::reglerHorsFolio), and said so with who confirmed.
    void reglerHorsFolio(int commandeId);
    QCoro::Task<bool> mettreAJourClient(int commandeId, QString nom);

    // The menu catalogue's saves and deletions. A saved article is read back with the menu, which the
    // store then holds (the catalogue and the order picker show it); when that read fails, an edited
    // article is patched in as the server took it. A switch of availability alone is patched by the
    // catalogue itself.
    QCoro::Task<bool> sauvegarderArticle(Article article);
    QCoro::Task<bool> supprimerArticle(int id);

    // The rooms an order can be charged to (an empty list when they cannot be read).
    QCoro::Task<QList<ChambreOccupee>> chambresOccupees();

    // Opens the order sheet of an order: the screen shows it.
    void ouvrirDetail(int commandeId) { Q_EMIT detailDemande(commandeId); }

Q_SIGNALS:
    void detailDemande(int commandeId);

private:
    QCoro::Task<> _ouvrir(Commande locale, std::optional<int> tableId, QString serveur,
                          std::optional<ChambreOccupee> chambre, QString clientNom, QString libelle);
    // Tells how a close or its posting ended, from the outcome and what the session still keeps.
    void _dire(int commandeId, const QString &table, const std::optional<QString> &chambre,
               const Api::WriteOutcome &issue);
    // Why a settlement asked for an order is not sent: the run the session holds for it, as it stands.
    void _direGarde(const SessionRuns::Run &run);
    // What the server holds once an action's outcome is unclear: a silent load.
    QCoro::Task<> _relire();
    // Waits until every line added to the order so far has its server's answer.
    QCoro::Task<> _attendreAjouts(int commandeId);
    void _message(const QString &texte, bool succes) const;

    AuthService &_auth;
    RestaurantStore &_store;
    QPointer<QWidget> _ecran;
    RestaurantService _service;
    ParametresService _parametres;
    int _dernierChargement = 0;
    // One latch per line on its way to the server, released when its reply is in, whatever became of
    // the screen meanwhile (whoever waits on it holds it too).
    QHash<int, QList<std::shared_ptr<SignalLatch>>> _ajoutsEnVol;
    // The server's id of each line added here, by its provisional id.
    QHash<int, int> _idsServeur;
};
