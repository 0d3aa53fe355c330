// A member of the housekeeping staff as the settings create, change and delete them.
#include "models/personnel_hk.h"

#include "base/json_fields.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

namespace {
// One row of the speciality table: code, label shown to the user, and a colour passed to
// QColor::fromRgba, so the top byte is alpha.
struct Specialite
{
    QLatin1StringView code;
    QLatin1StringView label;
    QRgb couleur;
};

// The first row stands for every other code.
constexpr std::array specialitesHK{
    Specialite{"nettoyage"_L1, "Nettoyage"_L1, 0xFF16A085},
    Specialite{"repassage"_L1, "Repassage"_L1, 0xFF8E44AD},
    Specialite{"polyvalent"_L1, "Polyvalent"_L1, 0xFF2E86AB},
};

// The search is linear and the match exact ("Nettoyage" does not match "nettoyage"). The first row
// is returned for an unknown or empty code.
const Specialite &specialiteDe(const QString &code)
{
    for (const Specialite &s : specialitesHK)
        if (code == s.code)
            return s;
    return specialitesHK.front();
}
} // namespace

PersonnelHK PersonnelHK::fromJson(const QJsonObject &row)
{
    // A default-built member supplies the fallback speciality, so the reader and the member
    // initializer share one default.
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
    // trimmed() drops the joining space when one name is empty.
    return (prenom + u' ' + nom).trimmed();
}

QString PersonnelHK::initiales() const
{
    // An empty name contributes nothing, so a member with only a surname gets one letter.
    return (prenom.left(1) + nom.left(1)).toUpper();
}

const QStringList &PersonnelHK::specialites()
{
    // This list is kept apart from specialitesHK; its order is the form's order. It is built once,
    // on first call.
    static const QStringList codes{u"nettoyage"_s, u"repassage"_s, u"polyvalent"_s};
    return codes;
}

QString PersonnelHK::specialiteLabel(const QString &specialite)
{
    return specialiteDe(specialite).label;
}

QColor PersonnelHK::specialiteCouleur(const QString &specialite)
{
    // An unknown code takes the first row's colour, like its label.
    return QColor::fromRgba(specialiteDe(specialite).couleur);
}
