// Housekeeping records: cleaning rows of rooms and conference rooms, agents, lost and found.
#include "models/housekeeping.h"

#include "base/json_fields.h"

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L = QLatin1StringView;

namespace {
// The first key when it holds a value, else the second one.
QLatin1StringView eitherKey(const QJsonObject &row, QLatin1StringView first, QLatin1StringView second)
{
    // A key that is missing or null counts as absent. An empty string still counts as a value, so
    // the first key is kept.
    return isAbsent(row.value(first)) ? second : first;
}
} // namespace

TacheNettoyage TacheNettoyage::fromJson(const QJsonObject &row)
{
    // The priority is compared raw, so only the texts "urgente" and "vip" match.
    const QJsonValue priorite = row.value(L("priorite"));
    // The room's status is compared as it comes, without a type test.
    const QString statutChambre = row.value(L("statut")).toString();
    return TacheNettoyage{
        .tacheId = strictWhole(row, eitherKey(row, L("tache_id"), L("id"))),
        .id = strictWhole(row, L("id")),
        .numero = text(row, L("numero")),
        .type = text(row, L("type"), u"standard"_s),
        .agentNom = textOrNothing(row, eitherKey(row, L("agent_nom"), L("assigne_a"))),
        .tacheStatut = statutTache(text(row, L("tache_statut")), statutChambre),
        .prioritaire = flag1OrTrue(row, L("prioritaire")) || priorite == u"urgente"_s || priorite == u"vip"_s,
        .notes = textOrNothing(row, L("notes")),
        .isSalle = flag1OrTrue(row, L("is_salle")),
    };
}

QString TacheNettoyage::statutTache(const QString &tacheStatut, const QString &statutChambre)
{
    // The checks run in this order. "verifiee" gives "terminee", and any other non-empty status
    // except "en_attente" is kept. An empty or waiting task then reads the room: "en_nettoyage"
    // gives "en_cours", "libre" gives "terminee", and anything else gives "a_faire".
    if (tacheStatut == u"verifiee")
        return u"terminee"_s;
    if (!tacheStatut.isEmpty() && tacheStatut != u"en_attente")
        return tacheStatut;
    if (statutChambre == u"en_nettoyage")
        return u"en_cours"_s;
    if (statutChambre == u"libre")
        return u"terminee"_s;
    return u"a_faire"_s;
}

Agent Agent::fromJson(const QJsonObject &row)
{
    // A missing actif leaves the agent active. The number 0 or the text "0" makes the agent
    // inactive.
    return Agent{
        .id = strictWhole(row, L("id")),
        .nom = text(row, L("nom")),
        .prenom = text(row, L("prenom")),
        .telephone = text(row, L("telephone")),
        .actif = flagUnless0(row, L("actif")),
    };
}

QString Agent::nomComplet() const
{
    return prenom + u' ' + nom;
}

ObjetTrouve ObjetTrouve::fromJson(const QJsonObject &row)
{
    // A missing or unreadable date becomes the current time, and a missing statut becomes
    // "en_attente".
    return ObjetTrouve{
        .id = strictWhole(row, L("id")),
        .description = text(row, L("description")),
        .chambreNumero = text(row, L("chambre_numero")),
        .dateTrouve = dateOrNow(row, L("date_trouve")),
        .statut = text(row, L("statut"), u"en_attente"_s),
        .nomClient = textOrNothing(row, L("nom_client")),
        .contact = textOrNothing(row, L("contact")),
    };
}

DernierClientChambre DernierClientChambre::fromJson(const QJsonObject &data)
{
    // Each field is empty when absent, and a value of another JSON type raises RecordError.
    return DernierClientChambre{
        .nom = text(data, L("nom")),
        .telephone = text(data, L("telephone")),
        .email = text(data, L("email")),
    };
}
