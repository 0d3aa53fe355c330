// The lodging catalogue of the settings: room types with their tariffs, and rooms as the settings edit them.
#include "models/chambre_param.h"

#include "models/json_fields.h"

using namespace Qt::Literals::StringLiterals;
using namespace JsonFields;

TypeChambre::TypeChambre(int id, QString code, QString nom, int capacite, double tarifBase, double tarifWeekend,
                         double tarifHauteSaison, QString description)
    : id(id)
    , code(std::move(code))
    , nom(std::move(nom))
    , capacite(capacite)
    , tarifBase(tarifBase)
    , tarifWeekend(tarifWeekend)
    , tarifHauteSaison(tarifHauteSaison)
    , description(std::move(description))
{
}

TypeChambre TypeChambre::fromJson(const QJsonObject &row)
{
    return TypeChambre(strictWhole(row, "id"_L1), text(row, "code"_L1, u"standard"_s), text(row, "nom"_L1),
                       whole(row, "capacite"_L1, 2), decimal(row, "tarif_base"_L1),
                       decimal(row, "tarif_weekend"_L1), decimal(row, "tarif_haute_saison"_L1),
                       text(row, "description"_L1));
}

ChambreParam::ChambreParam(int id, QString numero, int etage, QString type, int capacite, double tarifBase,
                           QString statut, QString description)
    : id(id)
    , numero(std::move(numero))
    , etage(etage)
    , type(std::move(type))
    , capacite(capacite)
    , tarifBase(tarifBase)
    , statut(std::move(statut))
    , description(std::move(description))
{
}

ChambreParam ChambreParam::fromJson(const QJsonObject &row)
{
    return ChambreParam(strictWhole(row, "id"_L1), text(row, "numero"_L1), whole(row, "etage"_L1),
                        text(row, "type"_L1, u"standard"_s), whole(row, "capacite"_L1, 2),
                        decimal(row, "tarif_base"_L1), text(row, "statut"_L1, u"operationnelle"_s),
                        text(row, "description"_L1));
}
