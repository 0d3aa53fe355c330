// A member of the housekeeping staff as the settings create, change and delete them.
#include "models/personnel_hk.h"

#include "base/json_fields.h"

#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

PersonnelHK PersonnelHK::fromJson(const QJsonObject &row)
{
    const PersonnelHK d;
    return PersonnelHK{
        .id = strictWhole(row, "id"_L1),
        .nom = text(row, "nom"_L1),
        .prenom = text(row, "prenom"_L1),
        .telephone = textOrNothing(row, "telephone"_L1),
        .actif = flagText1(row, "actif"_L1),
        .specialite = text(row, "specialite"_L1, d.specialite),
    };
}

QString PersonnelHK::nomComplet() const
{
    return (prenom + u' ' + nom).trimmed();
}

QString PersonnelHK::initiales() const
{
    return (prenom.left(1) + nom.left(1)).toUpper();
}
