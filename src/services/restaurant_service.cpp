// The restaurant's server operations: floor plan, orders and their lines, closing, history.
#include "services/restaurant_service.h"

#include "base/clock.h"
#include "base/json_body.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"

#include <QHash>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Bound on sending an order's pending lines to the kitchen (validerLignes); the other order writes
// use the client's default.
constexpr auto timeoutValidation = 8s;
// Bound on reading the restaurant history, which both getHistorique and the close's checks (before
// and after sending) go through.
constexpr auto timeoutHistorique = 15s;

// A bill charged to a room is settled by the room's folio, whatever mode the screen held.
QByteArray corpsCloture(int commandeId, const std::optional<QString> &chambreNumero, const QString &mode)
{
    // With a room the bill is a transfer: for room "12" and mode "especes" the body says
    // transfert_chambre true, chambre_numero "12", mode_reglement "chambre"; without a room the
    // screen's mode is sent and transfert_chambre is false.
    return JsonBody()
        .add(u"commande_id", commandeId)
        .add(u"transfert_chambre", chambreNumero.has_value())
        .add(u"chambre_numero", chambreNumero)
        .add(u"mode_reglement", chambreNumero ? u"chambre"_s : mode)
        .toJson();
}

// Dates go out through JsonBody::date as date_debut and date_fin; an empty result is what cloture
// reports as Unreadable and avantCloture as no prior state.
QCoro::Task<std::optional<HistoriqueRestaurant>> lireHistorique(Api::Endpoint endpoint, QDate debut,
                                                                QDate fin)
{
    return Api::readOne<HistoriqueRestaurant>(
        std::move(endpoint), u"get_historique_restaurant.php"_s,
        Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}}),
        timeoutHistorique);
}
} // namespace

// One aggregate over get_restauration.php feeds tables, orders, menu and the numbering flag, each
// read taking its own key from the same fetched data.
RestaurantService::RestaurantService(AuthService &auth)
    : _auth(auth)
    , _aggregate(u"get_restauration.php"_s)
{}

QCoro::Task<QList<TableRestaurant>> RestaurantService::getTables()
{
    return _aggregate.list<TableRestaurant>(Api::endpoint(_auth), "tables"_L1);
}

QCoro::Task<QList<Commande>> RestaurantService::getCommandes()
{
    return _aggregate.list<Commande>(Api::endpoint(_auth), "commandes"_L1);
}

QCoro::Task<QList<Article>> RestaurantService::getMenu()
{
    return _aggregate.list<Article>(Api::endpoint(_auth), "menu"_L1);
}

QCoro::Task<bool> RestaurantService::getTablesNumerotees()
{
    // No shared data, or no "tables_numerotees" key, falls back to numbered tables; only a present
    // value that is not a boolean raises, and only for this read.
    const auto data = co_await _aggregate.data(Api::endpoint(_auth));
    if (!data)
        co_return true;
    const QJsonValue value = data->value(u"tables_numerotees");
    if (JsonFields::isAbsent(value))
        co_return true;
    if (!value.isBool())
        throw RecordError(u"tables_numerotees : pas un booléen"_s);
    co_return value.toBool();
}

QCoro::Task<QStringList> RestaurantService::getServeursNoms()
{
    Api::Endpoint endpoint = Api::endpoint(_auth);
    // The watch is taken before the endpoint is moved into the request, so a failed read can still
    // be noted on it afterwards.
    const auto watch = endpoint.watch;
    const Api::HttpReply reply = co_await Api::get(std::move(endpoint), u"get_serveurs_restaurant.php"_s);
    const auto rows = Api::listData(reply);
    // A list that could not be read is no restaurant without waiters: the watch says it failed.
    if (!rows) {
        Api::noteUnusableReply(watch, reply);
        co_return QStringList{};
    }
    QStringList noms;
    for (const QJsonValue &row : *rows) {
        // A single row that is not an object voids the whole list rather than giving a partial
        // one.
        if (!row.isObject()) {
            Api::noteUnusableReply(watch, reply);
            co_return QStringList{};
        }
        const QJsonObject serveur = row.toObject();
        // A waiter counts unless "actif" says otherwise; only the number 1 says "actif".
        if (JsonFields::isAbsent(serveur.value(u"actif")) || JsonFields::flagNumber1(serveur, "actif"_L1))
            noms.append(JsonFields::textForm(serveur, "nom"_L1));
    }
    co_return noms;
}

QCoro::Task<QList<ChambreOccupee>> RestaurantService::getChambresOccupees()
{
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), u"get_chambres_occupees.php"_s);
}

QCoro::Task<std::optional<int>> RestaurantService::ouvrirCommande(std::optional<int> tableId,
                                                                  QString serveurNom,
                                                                  std::optional<ChambreOccupee> chambre,
                                                                  QString clientNom, QString tableLibelle)
{
    // table_id is only sent for a numbered table; a free-label order relies on table_libelle
    // alone.
    JsonBody body;
    if (tableId)
        body.add(u"table_id", *tableId);
    body.add(u"table_libelle", tableLibelle);
    body.add(u"serveur_nom", serveurNom);
    body.addRaw(u"lignes", "[]");
    // A room's guest name and reservation win over any typed client name; with neither, no
    // client_nom is sent.
    if (chambre) {
        body.add(u"reservation_id", chambre->reservationId);
        body.add(u"client_nom", chambre->nomComplet());
        body.add(u"chambre_numero", chambre->chambreNumero);
    } else if (!clientNom.isEmpty()) {
        body.add(u"client_nom", clientNom);
    }
    // Each write goes through afterChange, so the floor plan and orders read next are fetched
    // afresh rather than served from the earlier fetch.
    return _aggregate.afterChange(
        Api::create(Api::endpoint(_auth), u"save_commande_restaurant.php"_s, body.toJson()));
}

QCoro::Task<std::optional<int>> RestaurantService::ajouterLigne(int commandeId, CommandeLigne ligne)
{
    const JsonBody body = JsonBody()
                              .add(u"commande_id", commandeId)
                              .add(u"article_id", ligne.articleId)
                              .add(u"quantite", ligne.quantite);
    return _aggregate.afterChange(
        Api::create(Api::endpoint(_auth), u"ajouter_ligne_commande.php"_s, body.toJson()));
}

QCoro::Task<bool> RestaurantService::modifierLigne(int commandeId, int ligneId, QString action)
{
    const JsonBody body =
        JsonBody().add(u"commande_id", commandeId).add(u"ligne_id", ligneId).add(u"action", action);
    return _aggregate.afterChange(
        Api::command(Api::endpoint(_auth), u"modifier_ligne_commande.php"_s, body.toJson()));
}

QCoro::Task<bool> RestaurantService::validerLignes(int commandeId)
{
    // Sending every pending line uses the longer validation timeout.
    return _aggregate.afterChange(Api::command(Api::endpoint(_auth), u"valider_lignes_commande.php"_s,
                                               JsonBody().add(u"commande_id", commandeId).toJson(),
                                               timeoutValidation));
}

QCoro::Task<bool> RestaurantService::marquerServi(int commandeId, int ligneId)
{
    const JsonBody body = JsonBody().add(u"commande_id", commandeId).add(u"ligne_id", ligneId);
    return _aggregate.afterChange(Api::command(Api::endpoint(_auth), u"marquer_servi.php"_s, body.toJson()));
}

QCoro::Task<bool> RestaurantService::annulerCommande(int commandeId)
{
    return _aggregate.afterChange(Api::command(Api::endpoint(_auth), u"annuler_commande_restaurant.php"_s,
                                               JsonBody().add(u"commande_id", commandeId).toJson()));
}

QCoro::Task<ResultatPaiement> RestaurantService::cloturerCommande(int commandeId,
                                                                  std::optional<QString> chambreNumero,
                                                                  QString modeReglement)
{
    // A single payment call with no run behind it; the run-based close is cloturer.
    return _aggregate.afterChange(Api::payment(Api::endpoint(_auth), u"cloturer_commande_restaurant.php"_s,
                                               corpsCloture(commandeId, chambreNumero, modeReglement)));
}

QCoro::Task<bool> RestaurantService::mettreAJourClient(int commandeId, QString clientNom)
{
    const JsonBody body = JsonBody().add(u"commande_id", commandeId).add(u"client_nom", clientNom);
    return _aggregate.afterChange(
        Api::command(Api::endpoint(_auth), u"update_commande_client.php"_s, body.toJson()));
}

QCoro::Task<std::optional<HistoriqueRestaurant>> RestaurantService::getHistorique(QDate debut, QDate fin)
{
    return lireHistorique(Api::endpoint(_auth), debut, fin);
}

namespace {
using Found = SessionRuns::DurableStep::Found;

// Turns a stored mode into the label shown in a refusal: "chambre" with room "12" gives "chambre
// 12", "mobile_money" gives "Mobile Money", and an unknown mode is shown as it stands.
QString libelleMode(const QString &mode, const std::optional<QString> &chambre)
{
    if (mode == u"chambre")
        return chambre ? u"chambre "_s + *chambre : u"chambre"_s;
    static const QHash<QString, QString> libelles{
        {u"especes"_s, u"Espèces"_s}, {u"mobile_money"_s, u"Mobile Money"_s}, {u"carte"_s, u"Carte"_s}};
    return libelles.value(mode, mode);
}

// The order's settlement as a closing's evidence: the mode, and for a room the room.
QString dejaEncaissee(const Commande &c)
{
    return u"Commande déjà encaissée (%1)"_s.arg(
        libelleMode(c.modeReglement.value_or(QString()), c.chambreNumero));
}

// The pointer points into historique and is only valid while that history object lives.
const Commande *dansHistorique(const HistoriqueRestaurant &historique, int commandeId)
{
    const auto it = std::find_if(historique.commandes.cbegin(), historique.commandes.cend(),
                                 [&](const Commande &c) { return c.id == commandeId; });
    return it == historique.commandes.cend() ? nullptr : &*it;
}

// Settled by this close: paid in its mode and, for a room, to its room (a server that leaves the room out
// of its history is taken at its mode).
bool parCetteCloture(const Commande &c, const QString &mode, const std::optional<QString> &chambre)
{
    // A room close expects mode "chambre"; for room "12" an order paid "chambre" to "14" is
    // someone else's settlement, while one whose room is absent from the history is accepted on
    // its mode alone.
    if (c.modeReglement.value_or(QString()) != (chambre ? u"chambre"_s : mode))
        return false;
    return !chambre || !c.chambreNumero || *c.chambreNumero == *chambre;
}

QCoro::Task<std::optional<SessionRuns::DurableStep::Before>>
avantCloture(Api::Endpoint endpoint, int commandeId, QDate debut, QDate fin)
{
    // An unreadable history yields no prior state at all; an order found already paid or cancelled
    // before the first attempt is marked madeByOther, otherwise the prior record is "ouverte".
    const auto historique = co_await lireHistorique(std::move(endpoint), debut, fin);
    if (!historique)
        co_return std::nullopt;
    SessionRuns::DurableStep::Before avant{.records = u"ouverte"_s};
    if (const Commande *c = dansHistorique(*historique, commandeId)) {
        if (c->statut == u"payee")
            avant.madeByOther = dejaEncaissee(*c);
        else if (c->statut == u"annulee")
            avant.madeByOther = u"Commande déjà annulée"_s;
    }
    co_return avant;
}

QCoro::Task<Found> cloture(Api::Endpoint endpoint, int commandeId, QDate debut, QDate fin, QString mode,
                           std::optional<QString> chambre)
{
    // Judges a send after the fact: missing or still open means not done (No), cancelled or paid
    // in another mode or room means ByOther, and only a payment matching this close counts as Yes.
    const auto historique = co_await lireHistorique(std::move(endpoint), debut, fin);
    if (!historique)
        co_return Found{Found::Unreadable, {}};
    const Commande *c = dansHistorique(*historique, commandeId);
    if (!c || (c->statut != u"payee" && c->statut != u"annulee"))
        co_return Found{Found::No, {}};
    if (c->statut == u"annulee")
        co_return Found{Found::ByOther, u"Commande annulée"_s};
    if (!parCetteCloture(*c, mode, chambre))
        co_return Found{Found::ByOther, dejaEncaissee(*c)};
    co_return Found{Found::Yes, {}};
}

SessionRuns::DurableStep etapeCloture(const Api::Endpoint &endpoint, int commandeId, QDate ouverture,
                                      const QString &mode, const std::optional<QString> &chambre,
                                      int reservationId, const QString &client)
{
    const QDate aujourdhui = Clock::now().date();
    // An order opened before midnight is closed in the history of the days it spans.
    const QDate debut = ouverture.isValid() && ouverture < aujourdhui ? ouverture : aujourdhui.addDays(-1);
    // Built once, so every resend of the step carries the same bytes.
    const QByteArray body = corpsCloture(commandeId, chambre, mode);
    // The lambdas copy the endpoint, ids, dates, mode and room, so the step stays usable after
    // this function returns.
    SessionRuns::DurableStep etape{
        .name = u"cloture"_s,
        .before = [=] { return avantCloture(endpoint, commandeId, debut, aujourdhui); },
        .find = [=](QJsonValue) { return cloture(endpoint, commandeId, debut, aujourdhui, mode, chambre); },
        .send = [endpoint,
                 body] { return Api::write(endpoint, u"cloturer_commande_restaurant.php"_s, body); }};
    // A bill is charged to the stay that holds the room: a stay gone, or moved to another room, closes
    // nothing; the order stays open for another settlement.
    if (chambre)
        etape.ready = [endpoint, chambre = *chambre, reservationId, client] {
            // Runs before each sending of the close; a stay that no longer matches the room,
            // reservation and guest stops the close with the "Commande non clôturée" message.
            return FacturationService::sejourAvantReglement(endpoint, chambre, reservationId, client,
                                                            u"Commande non clôturée"_s);
        };
    return etape;
}

QJsonObject donneesCloture(const RestaurantService::Cloture &c)
{
    // Holds everything executerCloture needs to rebuild the step; "mode" is stored as "chambre"
    // for a room, as corpsCloture sends it.
    QJsonObject d{{u"commande_id"_s, c.commandeId},
                  {u"ouverture"_s, c.ouverture.toString(Qt::ISODate)},
                  {u"mode"_s, c.chambre ? u"chambre"_s : c.mode},
                  {u"table"_s, c.table},
                  {u"montant"_s, c.montant},
                  {u"facture"_s, c.facture},
                  {u"description"_s, c.description}};
    if (c.chambre) {
        // The room's number, reservation and guest are kept only for a room close, and their
        // presence is what tells executerCloture it is one.
        d.insert(u"chambre"_s, c.chambre->chambreNumero);
        d.insert(u"reservation_id"_s, c.chambre->reservationId);
        d.insert(u"client"_s, c.chambre->nomComplet());
    }
    return d;
}

// The run itself: it reads everything from what the run keeps, so that a run taken up after a restart
// goes on as the first attempt would have.
QCoro::Task<Api::WriteOutcome> executerCloture(AuthService &auth, SessionRuns::Progress run)
{
    const QJsonObject d = run.data();
    const int commandeId = d.value(u"commande_id").toInt();
    const std::optional<QString> chambre =
        d.contains(u"chambre") ? std::optional(d.value(u"chambre").toString()) : std::nullopt;
    const Api::Endpoint endpoint = Api::endpoint(auth);
    // Labels the run's current stage for whoever follows its progress.
    run.at(u"Clôture"_s);
    const Api::WriteOutcome close = co_await run.step(
        etapeCloture(endpoint, commandeId, QDate::fromString(d.value(u"ouverture").toString(), Qt::ISODate),
                     d.value(u"mode").toString(), chambre, d.value(u"reservation_id").toInt(),
                     d.value(u"client").toString()));
    if (close.notDone())
        run.nothingOwed(); // the order is still open, or was settled by someone else: nothing is owed
    // Only a room close that is done goes on to posting the bill on the stay's folio; a
    // paid-on-the-spot close ends here with the close's outcome.
    if (!close.done() || !chambre)
        co_return close;

    // Built before the wait: g++ 12 destroys a temporary of the awaited expression twice.
    const FacturationService::Report report{.type = u"restaurant"_s,
                                            .description = d.value(u"description").toString(),
                                            .montant = d.value(u"montant").toDouble(),
                                            .sourceRef = u"restaurant:"_s + QString::number(commandeId)};
    // Text for the case where the stay has left the room before the posting.
    const QString siParti = u"la commande reste à encaisser à la réception"_s;
    co_return co_await FacturationService::reporter(auth, run, report, siParti);
}

QCoro::Task<Api::WriteOutcome> lancer(AuthService &auth, SessionRuns::Run depart, SessionRuns::Mode mode)
{
    // The callback captures a pointer to the session so each run, first attempt or resumed,
    // reaches the same AuthService.
    AuthService *session = &auth;
    return auth.runs().start(
        std::move(depart), [session](SessionRuns::Progress run) { return executerCloture(*session, run); },
        mode);
}
} // namespace

QCoro::Task<Api::WriteOutcome> RestaurantService::cloturer(Cloture c)
{
    // Keyed by cleRun, so an order has one run whatever screen starts it, and reprendre finds it
    // by the order's id.
    SessionRuns::Run depart{.key = cleRun(c.commandeId), .module = module, .data = donneesCloture(c)};
    return _aggregate.afterChange(lancer(_auth, std::move(depart), SessionRuns::Mode::Attempt));
}

QCoro::Task<Api::WriteOutcome> RestaurantService::reprendre(int commandeId, SessionRuns::Mode mode)
{
    const std::optional<SessionRuns::Run> kept = _auth.runs().run(cleRun(commandeId));
    // Without a kept run there is nothing to resume: a refusal with an empty message, and the
    // shared fetch is left as it is.
    if (!kept)
        return []() -> QCoro::Task<Api::WriteOutcome> { co_return Api::WriteOutcome::refused(QString()); }();
    return _aggregate.afterChange(lancer(_auth, *kept, mode));
}

bool RestaurantService::reglerHorsFolio(int commandeId)
{
    // Settles the kept run under this order's key, not the order itself.
    return FacturationService::reglerHorsFolio(_auth, cleRun(commandeId));
}
