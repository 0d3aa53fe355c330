// Housekeeping's server operations: room statuses, cleaning tasks, agents, lost and found.
#include "services/housekeeping_service.h"

#include "base/json_body.h"
#include "services/api_client.h"

using namespace Qt::StringLiterals;

namespace {
// The rows that the task list shows, read, in the server's order; nothing when a row is not an object
// or fails its record.
std::optional<QList<TacheNettoyage>> tachesAffichees(const QJsonArray &rows)
{
    // Rooms in these statuses stay on the list even when no task row is attached to them.
    static const QStringList statutsSuivis{u"sale"_s, u"en_nettoyage"_s, u"libre"_s};
    QList<TacheNettoyage> taches;
    try {
        for (const QJsonValue &row : rows) {
            if (!row.isObject())
                return std::nullopt;
            const QJsonObject ligne = row.toObject();
            const QJsonValue statut = ligne.value(u"statut");
            // A row is dropped only when its status is not one of the followed ones and it carries
            // no task id. For example, status "occupee" without "tache_id" is skipped, while
            // "occupee" with a task id is kept.
            if (!(statut.isString() && statutsSuivis.contains(statut.toString())) &&
                JsonFields::isAbsent(ligne.value(u"tache_id")))
                continue;
            // fromJson may throw on a row that fails its record; the catch below then turns the
            // whole read into nothing rather than a partial list.
            TacheNettoyage tache = TacheNettoyage::fromJson(ligne);
            // A finished task stays on the list only while it carries notes.
            if (tache.tacheStatut == u"terminee" && tache.notes.value_or(QString()).isEmpty())
                continue;
            taches.append(std::move(tache));
        }
    } catch (const std::exception &) {
        // One bad row discards every row already read, so the caller never gets a list with silent
        // gaps.
        return std::nullopt;
    }
    return taches;
}
} // namespace

HousekeepingService::HousekeepingService(AuthService &auth)
    : _auth(auth)
{}

QCoro::Task<QList<Chambre>> HousekeepingService::getChambres()
{
    return Api::readList<Chambre>(Api::endpoint(_auth), u"get_chambres.php"_s);
}

QCoro::Task<QList<TacheNettoyage>> HousekeepingService::getTaches()
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    // The watch is copied out before the request, so the unusable reply can still be reported to
    // it after the await.
    const auto watch = endpoint.watch;
    const Api::HttpReply reply = co_await Api::get(endpoint, u"get_taches_nettoyage.php"_s);
    const auto rows = Api::listData(reply);
    // The list is nothing either when the reply carries no list data or when a row is rejected;
    // both cases reach the same note below.
    auto taches = rows ? tachesAffichees(*rows) : std::nullopt;
    // A bad row empties the list: a screen that watches its reads does not take that for "no task".
    if (!taches)
        Api::noteUnusableReply(watch, reply);
    // A failed read still yields an empty list; only the watch tells it apart from a day with no
    // task.
    co_return taches.value_or(QList<TacheNettoyage>{});
}

QCoro::Task<QList<Agent>> HousekeepingService::getAgents()
{
    return Api::readList<Agent>(Api::endpoint(_auth), u"get_agents_hk.php"_s);
}

QCoro::Task<QList<ObjetTrouve>> HousekeepingService::getObjets()
{
    return Api::readList<ObjetTrouve>(Api::endpoint(_auth), u"get_objets_trouves.php"_s);
}

QCoro::Task<bool> HousekeepingService::changerStatut(int chambreId, QString statut)
{
    // JsonBody keeps insertion order, so the server gets "chambre_id" before "statut".
    const JsonBody body = JsonBody().add(u"chambre_id", chambreId).add(u"statut", statut);
    return Api::command(Api::endpoint(_auth), u"changer_statut_chambre.php"_s, body.toJson());
}

QCoro::Task<bool> HousekeepingService::changerStatutSalle(int salleId, QString statut)
{
    const JsonBody body = JsonBody().add(u"salle_id", salleId).add(u"statut", statut);
    return Api::command(Api::endpoint(_auth), u"changer_statut_salle.php"_s, body.toJson());
}

QCoro::Task<bool> HousekeepingService::assignerTache(int tacheId, int agentId, QString agentNom,
                                                     int chambreId)
{
    // The agent's name travels with the id, in this key order, alongside the room the task is for.
    const JsonBody body = JsonBody()
                              .add(u"tache_id", tacheId)
                              .add(u"agent_id", agentId)
                              .add(u"agent_nom", agentNom)
                              .add(u"chambre_id", chambreId);
    return Api::command(Api::endpoint(_auth), u"assigner_tache.php"_s, body.toJson());
}

QCoro::Task<bool> HousekeepingService::terminerTache(int tacheId)
{
    return Api::command(Api::endpoint(_auth), u"terminer_tache.php"_s,
                        JsonBody().add(u"tache_id", tacheId).toJson());
}

QCoro::Task<bool> HousekeepingService::changerStatutObjet(int id, QString statut)
{
    const JsonBody body = JsonBody().add(u"id", id).add(u"statut", statut);
    return Api::command(Api::endpoint(_auth), u"changer_statut_objet.php"_s, body.toJson());
}

QCoro::Task<bool> HousekeepingService::ajouterObjet(JsonBody donnees)
{
    // The fields go out exactly as the dialog built them; nothing is added or reordered here.
    return Api::command(Api::endpoint(_auth), u"save_objet_trouve.php"_s, donnees.toJson());
}

QCoro::Task<std::optional<DernierClientChambre>>
HousekeepingService::getDernierClientChambre(QString chambreNumero)
{
    // The room number is sent as the "chambre_numero" query item.
    return Api::readOne<DernierClientChambre>(Api::endpoint(_auth), u"get_dernier_client_chambre.php"_s,
                                              Api::query({{u"chambre_numero"_s, chambreNumero}}));
}
