// The restaurant's server operations: floor plan, orders and their lines, closing, history.
#include "services/restaurant_service.h"

#include "base/clock.h"
#include "base/json_body.h"
#include "services/api_client.h"
#include "services/facturation_service.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutValidation = 8s;
constexpr auto timeoutHistorique = 15s;

// A bill charged to a room is settled by the room's folio, whatever mode the screen held.
QByteArray corpsCloture(int commandeId, const std::optional<QString> &chambreNumero, const QString &mode)
{
    return JsonBody()
        .add(u"commande_id", commandeId)
        .add(u"transfert_chambre", chambreNumero.has_value())
        .add(u"chambre_numero", chambreNumero)
        .add(u"mode_reglement", chambreNumero ? u"chambre"_s : mode)
        .toJson();
}

QCoro::Task<std::optional<HistoriqueRestaurant>> lireHistorique(Api::Endpoint endpoint, QDate debut,
                                                                QDate fin)
{
    return Api::readOne<HistoriqueRestaurant>(
        std::move(endpoint), u"get_historique_restaurant.php"_s,
        Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}}),
        timeoutHistorique);
}
} // namespace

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
    const Api::HttpReply reply = co_await Api::get(Api::endpoint(_auth), u"get_serveurs_restaurant.php"_s);
    const auto rows = Api::listData(reply);
    if (!rows)
        co_return QStringList{};
    QStringList noms;
    for (const QJsonValue &row : *rows) {
        if (!row.isObject())
            co_return QStringList{};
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
    JsonBody body;
    if (tableId)
        body.add(u"table_id", *tableId);
    body.add(u"table_libelle", tableLibelle);
    body.add(u"serveur_nom", serveurNom);
    body.addRaw(u"lignes", "[]");
    if (chambre) {
        body.add(u"reservation_id", chambre->reservationId);
        body.add(u"client_nom", chambre->nomComplet());
        body.add(u"chambre_numero", chambre->chambreNumero);
    } else if (!clientNom.isEmpty()) {
        body.add(u"client_nom", clientNom);
    }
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
    return _aggregate.afterChange(Api::payment(Api::endpoint(_auth), u"cloturer_commande_restaurant.php"_s,
                                               corpsCloture(commandeId, chambreNumero, modeReglement)));
}

QString RestaurantService::cleCloture(int commandeId) const
{
    return Api::writeKey(Api::endpoint(_auth), u"cloture:restaurant:"_s + QString::number(commandeId));
}

QCoro::Task<Api::WriteOutcome> RestaurantService::cloturerUneFois(int commandeId, QDate ouverture,
                                                                  std::optional<QString> chambreNumero,
                                                                  QString modeReglement)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsCloture(commandeId, chambreNumero, modeReglement);
    const QDate aujourdhui = Clock::now().date();
    // An order opened before midnight is closed in the history of the days it spans.
    const QDate debut = ouverture.isValid() && ouverture < aujourdhui ? ouverture : aujourdhui.addDays(-1);
    // Nothing when the history cannot be read.
    const Api::Evidence::Read<HistoriqueRestaurant> lire = [endpoint, debut, aujourdhui] {
        return lireHistorique(endpoint, debut, aujourdhui);
    };
    const auto payee = [commandeId](const HistoriqueRestaurant &historique) {
        return std::any_of(historique.commandes.cbegin(), historique.commandes.cend(),
                           [&](const Commande &c) { return c.id == commandeId && c.statut == u"payee"; });
    };
    const Api::WriteOnce cloture(
        cleCloture(commandeId), Api::Evidence::present<HistoriqueRestaurant>(lire, payee),
        [endpoint, body] { return Api::write(endpoint, u"cloturer_commande_restaurant.php"_s, body); });
    co_return co_await _aggregate.afterChange(cloture.run());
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

QCoro::Task<Api::WriteOutcome> RestaurantService::reporterSurChambreUneFois(int commandeId, QString chambre,
                                                                           std::optional<int> reservationId,
                                                                           QString description, double montant)
{
    // Nothing of this service is touched after the first wait: the run ends even when its caller goes.
    FacturationService facturation(_auth);
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<QList<ChambreOccupee>> lecture = [&] {
        Api::WatchScope scope(watch);
        return getChambresOccupees();
    }();
    const QList<ChambreOccupee> chambres = co_await std::move(lecture);
    if (watch->failed)
        co_return Api::WriteOutcome::refused(Api::WriteText::notSent);
    const auto occupee = std::find_if(chambres.cbegin(), chambres.cend(), [&](const ChambreOccupee &c) {
        return c.chambreNumero == chambre && (!reservationId || c.reservationId == *reservationId);
    });
    if (occupee == chambres.cend())
        co_return Api::WriteOutcome::refused(
            u"le séjour n'occupe plus la chambre, reportez la commande à la réception"_s);
    co_return co_await facturation.transfererUneFois(*occupee, u"restaurant"_s, std::move(description), montant,
                                                     u"restaurant:"_s + QString::number(commandeId));
}
