// The lodging catalogue of the settings: room types with their tariffs, and rooms as the settings edit them.
#include "models/chambre_param.h"

#include "base/json_fields.h"

using namespace Qt::StringLiterals;
using namespace JsonFields;

TypeChambre TypeChambre::fromJson(const QJsonObject &row)
{
    // A default-built type gives the code and capacity used when the row lacks them, so these
    // defaults live only in the header.
    const TypeChambre d;
    return TypeChambre{
        .id = strictWhole(row, "id"_L1),
        .code = text(row, "code"_L1, d.code),
        .nom = text(row, "nom"_L1),
        .capacite = whole(row, "capacite"_L1, d.capacite),
        .tarifBase = decimal(row, "tarif_base"_L1),
        .tarifWeekend = decimal(row, "tarif_weekend"_L1),
        .tarifHauteSaison = decimal(row, "tarif_haute_saison"_L1),
        .description = text(row, "description"_L1),
    };
}

ChambreParam ChambreParam::fromJson(const QJsonObject &row)
{
    // Same pattern as TypeChambre::fromJson. The floor is read without a fallback of its own,
    // unlike the type, capacity and status, which take the default room's values.
    const ChambreParam d;
    return ChambreParam{
        .id = strictWhole(row, "id"_L1),
        .numero = text(row, "numero"_L1),
        .etage = whole(row, "etage"_L1),
        .type = text(row, "type"_L1, d.type),
        .capacite = whole(row, "capacite"_L1, d.capacite),
        .tarifBase = decimal(row, "tarif_base"_L1),
        .statut = text(row, "statut"_L1, d.statut),
        .description = text(row, "description"_L1),
    };
}
