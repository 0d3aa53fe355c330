// The laundry's server operations: price list and orders, status changes, billing, history.
#include "services/pressing_service.h"

#include "base/json_body.h"
#include "services/api_client.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutHistoriquePressing = 15s;
} // namespace

PressingService::PressingService(AuthService &auth)
    : _auth(auth)
    , _aggregate(u"get_pressing.php"_s)
{}

QCoro::Task<QList<TarifPressing>> PressingService::getTarifs()
{
    return _aggregate.list<TarifPressing>(Api::endpoint(_auth), "catalogue"_L1);
}

QCoro::Task<QList<CommandePressing>> PressingService::getCommandes()
{
    return _aggregate.list<CommandePressing>(Api::endpoint(_auth), "commandes"_L1);
}

QCoro::Task<std::optional<int>> PressingService::creerCommande(CommandePressing commande)
{
    QList<QByteArray> lignes;
    lignes.reserve(commande.articles.size());
    for (const LignePressing &ligne : std::as_const(commande.articles))
        lignes.append(JsonBody()
                          .add(u"nom", ligne.nom)
                          .add(u"categorie", ligne.categorie)
                          .add(u"quantite", ligne.quantite)
                          .add(u"tarif_unitaire", ligne.tarifUnitaire)
                          .toJson());
    JsonBody body;
    if (commande.reservationId)
        body.add(u"reservation_id", *commande.reservationId);
    body.add(u"client_nom", commande.clientNom)
        .add(u"chambre_numero", commande.chambreNumero)
        .add(u"type_service", commande.typeService)
        .addRaw(u"articles", JsonBody::array(lignes));
    return Api::create(Api::endpoint(_auth), u"save_commande_pressing.php"_s, body.toJson());
}

QCoro::Task<ResultatPaiement> PressingService::changerStatut(qint64 id, QString statut,
                                                             std::optional<QString> mode)
{
    JsonBody body;
    body.add(u"id", id).add(u"statut", statut);
    if (statut == u"livre" && mode)
        body.add(u"mode_reglement", *mode);
    return Api::payment(Api::endpoint(_auth), u"changer_statut_pressing.php"_s, body.toJson());
}

QCoro::Task<bool> PressingService::marquerFacturee(qint64 id)
{
    return Api::command(Api::endpoint(_auth), u"facturer_pressing.php"_s, JsonBody().add(u"id", id).toJson());
}

QCoro::Task<QList<ChambreOccupee>> PressingService::getChambresOccupees()
{
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), u"get_chambres_occupees.php"_s);
}

QCoro::Task<std::optional<HistoriquePressing>> PressingService::getHistorique(QDate debut, QDate fin)
{
    return Api::readOne<HistoriquePressing>(
        Api::endpoint(_auth), u"get_historique_pressing.php"_s,
        Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}}),
        timeoutHistoriquePressing);
}
