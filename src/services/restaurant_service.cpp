// The restaurant's server operations: floor plan, orders and their lines, closing, history.
#include "services/restaurant_service.h"

#include "base/json_body.h"
#include "services/api_client.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr auto timeoutValidation = 8s;
constexpr auto timeoutHistorique = 15s;
} // namespace

RestaurantService::RestaurantService(AuthService &auth)
    : _auth(auth)
    , _aggregate(QStringLiteral("get_restauration.php"))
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
        throw RecordError(QStringLiteral("tables_numerotees : pas un booléen"));
    co_return value.toBool();
}

QCoro::Task<QStringList> RestaurantService::getServeursNoms()
{
    const Api::HttpReply reply =
        co_await Api::get(Api::endpoint(_auth), QStringLiteral("get_serveurs_restaurant.php"));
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
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), QStringLiteral("get_chambres_occupees.php"));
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
    return Api::create(Api::endpoint(_auth), QStringLiteral("save_commande_restaurant.php"), body.toJson());
}

QCoro::Task<std::optional<int>> RestaurantService::ajouterLigne(int commandeId, CommandeLigne ligne)
{
    const JsonBody body = JsonBody()
                              .add(u"commande_id", commandeId)
                              .add(u"article_id", ligne.articleId)
                              .add(u"quantite", ligne.quantite);
    return Api::create(Api::endpoint(_auth), QStringLiteral("ajouter_ligne_commande.php"), body.toJson());
}

QCoro::Task<bool> RestaurantService::modifierLigne(int commandeId, int ligneId, QString action)
{
    const JsonBody body =
        JsonBody().add(u"commande_id", commandeId).add(u"ligne_id", ligneId).add(u"action", action);
    return Api::command(Api::endpoint(_auth), QStringLiteral("modifier_ligne_commande.php"), body.toJson());
}

QCoro::Task<bool> RestaurantService::validerLignes(int commandeId)
{
    return Api::command(Api::endpoint(_auth), QStringLiteral("valider_lignes_commande.php"),
                        JsonBody().add(u"commande_id", commandeId).toJson(), timeoutValidation);
}

QCoro::Task<bool> RestaurantService::marquerServi(int commandeId, int ligneId)
{
    const JsonBody body = JsonBody().add(u"commande_id", commandeId).add(u"ligne_id", ligneId);
    return Api::command(Api::endpoint(_auth), QStringLiteral("marquer_servi.php"), body.toJson());
}

QCoro::Task<bool> RestaurantService::annulerCommande(int commandeId)
{
    return Api::command(Api::endpoint(_auth), QStringLiteral("annuler_commande_restaurant.php"),
                        JsonBody().add(u"commande_id", commandeId).toJson());
}

QCoro::Task<ResultatPaiement> RestaurantService::cloturerCommande(int commandeId,
                                                                  std::optional<QString> chambreNumero,
                                                                  QString modeReglement)
{
    // A bill charged to a room is settled by the room's folio, whatever mode the screen held.
    const JsonBody body =
        JsonBody()
            .add(u"commande_id", commandeId)
            .add(u"transfert_chambre", chambreNumero.has_value())
            .add(u"chambre_numero", chambreNumero)
            .add(u"mode_reglement", chambreNumero ? QStringLiteral("chambre") : modeReglement);
    return Api::payment(Api::endpoint(_auth), QStringLiteral("cloturer_commande_restaurant.php"),
                        body.toJson());
}

QCoro::Task<bool> RestaurantService::mettreAJourClient(int commandeId, QString clientNom)
{
    const JsonBody body = JsonBody().add(u"commande_id", commandeId).add(u"client_nom", clientNom);
    return Api::command(Api::endpoint(_auth), QStringLiteral("update_commande_client.php"), body.toJson());
}

QCoro::Task<std::optional<HistoriqueRestaurant>> RestaurantService::getHistorique(QDate debut, QDate fin)
{
    return Api::readOne<HistoriqueRestaurant>(
        Api::endpoint(_auth), QStringLiteral("get_historique_restaurant.php"),
        Api::query({{QStringLiteral("date_debut"), JsonBody::date(debut)},
                    {QStringLiteral("date_fin"), JsonBody::date(fin)}}),
        timeoutHistorique);
}
