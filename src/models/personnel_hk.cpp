// A member of the housekeeping staff as the settings create, change and delete them.
#include "models/personnel_hk.h"

#include "models/json_fields.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace JsonFields;

PersonnelHK::PersonnelHK(int id, QString nom, QString prenom, std::optional<QString> telephone, bool actif,
                         QString specialite)
    : id(id)
    , nom(std::move(nom))
    , prenom(std::move(prenom))
    , telephone(std::move(telephone))
    , actif(actif)
    , specialite(std::move(specialite))
{
}

PersonnelHK PersonnelHK::fromJson(const QJsonObject &row)
{
    return PersonnelHK(strictWhole(row, "id"_L1), text(row, "nom"_L1), text(row, "prenom"_L1),
                       textOrNothing(row, "telephone"_L1), flagText1(row, "actif"_L1),
                       text(row, "specialite"_L1, u"nettoyage"_s));
}

QString PersonnelHK::nomComplet() const
{
    return (prenom + u' ' + nom).trimmed();
}

QString PersonnelHK::initiales() const
{
    return (prenom.left(1) + nom.left(1)).toUpper();
}
