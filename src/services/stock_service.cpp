// The store room on the server: the whole stock in one read, and each change to it.
#include "services/stock_service.h"

#include "services/api_client.h"
#include "base/json_body.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr std::chrono::milliseconds stockReadTimeout = 8s;

// A JSON array of the bodies that toBody writes for each item, in order.
template <typename Item, typename ToBody> QByteArray arrayOf(const QList<Item> &items, ToBody toBody)
{
    QByteArray out = "[";
    for (const Item &item : items) {
        if (out.size() > 1)
            out += ',';
        out += toBody(item).toJson();
    }
    return out + ']';
}

QCoro::Task<std::optional<QJsonObject>> readStock(Api::Endpoint endpoint)
{
    const auto watch = endpoint.watch;
    const Api::HttpReply reply =
        co_await Api::get(std::move(endpoint), u"get_stock.php"_s, {}, stockReadTimeout);
    auto data = Api::objectData(reply);
    if (!data)
        Api::noteUnusableReply(watch, reply);
    co_return data;
}
} // namespace

QCoro::Task<std::optional<QJsonObject>> StockService::getData()
{
    return readStock(Api::endpoint(_auth));
}

QCoro::Task<std::optional<int>> StockService::saveProduit(std::optional<int> id, QString nom,
                                                          QString reference, QString categorie, QString unite,
                                                          double stockMinimum, double prixVente,
                                                          QString categorieResto)
{
    JsonBody body;
    if (id)
        body.add(u"id", *id);
    body.add(u"nom", nom)
        .add(u"reference", reference)
        .add(u"categorie", categorie)
        .add(u"unite", unite)
        .add(u"stock_minimum", stockMinimum)
        .add(u"prix_vente", prixVente)
        .add(u"categorie_resto", categorieResto);
    return Api::create(Api::endpoint(_auth), u"save_produit_stock.php"_s, body.toJson());
}

QCoro::Task<bool> StockService::supprimerProduit(int id)
{
    return Api::command(Api::endpoint(_auth), u"supprimer_produit_stock.php"_s,
                        JsonBody().add(u"id", id).toJson());
}

QCoro::Task<std::optional<double>> StockService::saveMouvement(int produitId, double quantite, QString motif)
{
    const QByteArray body = JsonBody()
                                .add(u"produit_id", produitId)
                                .add(u"type", u"defectueux"_s)
                                .add(u"quantite", quantite)
                                .add(u"motif", motif)
                                .toJson();
    return Api::number(Api::endpoint(_auth), u"save_mouvement_stock.php"_s, body, u"stock_apres"_s);
}

QCoro::Task<std::optional<int>> StockService::saveAppro(std::optional<int> fournisseurId, QDate dateCommande,
                                                        QString notes, QList<LigneApproSaisie> lignes)
{
    JsonBody body;
    if (fournisseurId)
        body.add(u"fournisseur_id", *fournisseurId);
    body.add(u"date_commande", JsonBody::date(dateCommande))
        .add(u"notes", notes)
        .addRaw(u"lignes", arrayOf(lignes, [](const LigneApproSaisie &l) {
                    return JsonBody()
                        .add(u"produit_id", l.produitId)
                        .add(u"qte_commandee", l.qteCommandee)
                        .add(u"prix_unitaire", l.prixUnitaire);
                }));
    return Api::create(Api::endpoint(_auth), u"save_appro.php"_s, body.toJson());
}

QCoro::Task<bool> StockService::recevoirAppro(int approId, QDate dateReception,
                                              QList<LigneReceptionSaisie> lignes)
{
    const QByteArray body = JsonBody()
                                .add(u"appro_id", approId)
                                .add(u"date_reception", JsonBody::date(dateReception))
                                .addRaw(u"lignes", arrayOf(lignes,
                                                           [](const LigneReceptionSaisie &l) {
                                                               return JsonBody()
                                                                   .add(u"ligne_id", l.ligneId)
                                                                   .add(u"qte_recue", l.qteRecue)
                                                                   .add(u"prix_unitaire", l.prixUnitaire)
                                                                   .add(u"emballages", l.emballages);
                                                           }))
                                .toJson();
    return Api::command(Api::endpoint(_auth), u"recevoir_appro.php"_s, body);
}

QCoro::Task<std::optional<int>> StockService::saveFournisseur(std::optional<int> id, QString nom,
                                                              QString contact, QString telephone,
                                                              QString email, QString adresse, QString notes)
{
    JsonBody body;
    if (id)
        body.add(u"id", *id);
    body.add(u"nom", nom)
        .add(u"contact", contact)
        .add(u"telephone", telephone)
        .add(u"email", email)
        .add(u"adresse", adresse)
        .add(u"notes", notes)
        .add(u"actif", true);
    return Api::create(Api::endpoint(_auth), u"save_fournisseur.php"_s, body.toJson());
}

QCoro::Task<bool> StockService::supprimerFournisseur(int id)
{
    return Api::command(Api::endpoint(_auth), u"supprimer_fournisseur.php"_s,
                        JsonBody().add(u"id", id).toJson());
}

QCoro::Task<bool> StockService::saveFournisseurCredit(int fournisseurId, QString type, double montant,
                                                      QString motif, QList<EmballageRetour> emballages)
{
    const QByteArray body =
        JsonBody()
            .add(u"fournisseur_id", fournisseurId)
            .add(u"type", type)
            .add(u"montant", montant)
            .add(u"motif", motif)
            .addRaw(u"emballages", arrayOf(emballages,
                                           [](const EmballageRetour &e) {
                                               return JsonBody()
                                                   .add(u"produit_id", e.produitId)
                                                   .add(u"qte_retournees", e.qteRetournees);
                                           }))
            .toJson();
    return Api::command(Api::endpoint(_auth), u"save_fournisseur_credit.php"_s, body);
}

QCoro::Task<std::optional<int>> StockService::creerInventaire()
{
    const QByteArray body = JsonBody().add(u"action", u"creer"_s).add(u"notes", QString()).toJson();
    return Api::create(Api::endpoint(_auth), u"save_inventaire.php"_s, body);
}

QCoro::Task<std::optional<double>> StockService::majLigneInventaire(int ligneId, double qteComptee)
{
    const QByteArray body = JsonBody()
                                .add(u"action", u"maj_ligne"_s)
                                .add(u"ligne_id", ligneId)
                                .add(u"qte_comptee", qteComptee)
                                .toJson();
    return Api::number(Api::endpoint(_auth), u"save_inventaire.php"_s, body, u"ecart"_s);
}

QCoro::Task<bool> StockService::cloturerInventaire(int inventaireId)
{
    return Api::command(Api::endpoint(_auth), u"cloturer_inventaire.php"_s,
                        JsonBody().add(u"inventaire_id", inventaireId).toJson());
}

QCoro::Task<bool> StockService::annulerInventaire(int inventaireId)
{
    return Api::command(Api::endpoint(_auth), u"annuler_inventaire.php"_s,
                        JsonBody().add(u"inventaire_id", inventaireId).toJson());
}
