// The hotel's application users (staff accounts) and their roles, as the users tab edits them.
#include "models/utilisateur_hotel.h"

#include "base/json_fields.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

namespace {
// Pairs a stored word with the role it reads as. Two words can share one role ("comptable" and
// "caissier"), so a lookup from role to word takes the first matching entry.
struct RoleMot
{
    QLatin1StringView mot;
    RoleUtilisateur role;
};

// Stored words and what they read as; the first seven are also the names sent back.
constexpr std::array roles{
    RoleMot{"admin"_L1, RoleUtilisateur::admin},
    RoleMot{"receptionniste"_L1, RoleUtilisateur::receptionniste},
    RoleMot{"gouvernante"_L1, RoleUtilisateur::gouvernante},
    RoleMot{"serveur"_L1, RoleUtilisateur::serveur},
    RoleMot{"comptable"_L1, RoleUtilisateur::comptable},
    RoleMot{"blanchisseur"_L1, RoleUtilisateur::blanchisseur},
    RoleMot{"animateur"_L1, RoleUtilisateur::animateur},
    RoleMot{"caissier"_L1, RoleUtilisateur::comptable},
};
} // namespace

UtilisateurHotel UtilisateurHotel::fromJson(const QJsonObject &row)
{
    // Only a string is read as a role word. A number, null or missing "role" gives an empty word,
    // which matches no entry: such a row reads as receptionniste, keeps an empty roleLu and is
    // sent back as "receptionniste".
    const QJsonValue roleValue = row.value("role"_L1);
    const QString mot = roleValue.isString() ? roleValue.toString() : QString();
    const auto role = roleDuMot(mot);
    // roleLu keeps the word only when the table had no match. For example, "directeur" reads as
    // receptionniste with roleLu "directeur". "caissier" reads as comptable with an empty roleLu,
    // so it is sent back as "comptable".
    return UtilisateurHotel{
        .id = strictWhole(row, "id"_L1),
        .nom = text(row, "nom"_L1),
        .prenom = text(row, "prenom"_L1),
        .login = text(row, "login"_L1),
        .role = role.value_or(RoleUtilisateur::receptionniste),
        .actif = flagText1(row, "actif"_L1),
        .derniereConnexion = dateOrNothing(row, "derniere_connexion"_L1),
        .permissions = parsePermissions(row.value("permissions"_L1)),
        .roleLu = role ? QString() : mot,
    };
}

bool UtilisateurHotel::estAdmin() const
{
    // An empty roleLu means the word was found in the table, so the enum decides. A non-empty one
    // means role was left at the receptionniste fallback, so only the word itself can make the
    // account an administrator.
    if (roleLu.isEmpty())
        return role == RoleUtilisateur::admin;
    // "super_admin" signs in as an administrator: the session reads the word in any case.
    return roleLu.compare(nomRole(RoleUtilisateur::admin), Qt::CaseInsensitive) == 0 ||
           roleLu.compare(u"super_admin", Qt::CaseInsensitive) == 0;
}

QString UtilisateurHotel::nomRole(RoleUtilisateur role)
{
    // Entries are searched in table order. comptable therefore yields "comptable", never
    // "caissier", because the "comptable" entry comes first.
    for (const RoleMot &r : roles)
        if (r.role == role)
            return r.mot;
    // Reached only for a value outside the enum's seven named values, since each of them has a
    // table entry.
    return u"receptionniste"_s;
}

std::optional<RoleUtilisateur> UtilisateurHotel::roleDuMot(const QString &mot)
{
    // The comparison is exact and case-sensitive. "Admin" matches nothing here and ends up kept in
    // roleLu by fromJson.
    for (const RoleMot &r : roles)
        if (mot == r.mot)
            return r.role;
    return std::nullopt;
}

QList<int> UtilisateurHotel::parsePermissions(const QJsonValue &value)
{
    // Stays empty when the value is neither an array nor a non-empty string (null, a number, ""),
    // which gives an empty list.
    QJsonArray elements;
    if (value.isArray()) {
        elements = value.toArray();
    } else if (value.isString() && !value.toString().isEmpty()) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
        // Text that is not valid JSON, or whose JSON is an object or scalar, yields no permissions
        // at all rather than a partial list.
        if (error.error != QJsonParseError::NoError || !doc.isArray())
            return {};
        elements = doc.array();
    }
    return moduleNumbers(elements);
}

void UtilisateurHotel::choisirRole(RoleUtilisateur choix)
{
    role = choix;
    // With roleLu cleared, roleEnvoye sends the chosen role's name, even when the choice is
    // receptionniste and the word as read was something else.
    roleLu.clear();
}

QString UtilisateurHotel::roleEnvoye() const
{
    // The role check also lets a role assigned directly, without choisirRole, win over the kept
    // word. For example, a row read as "directeur" sends "directeur" until its role becomes
    // serveur, then sends "serveur".
    if (!roleLu.isEmpty() && role == RoleUtilisateur::receptionniste)
        return roleLu;
    return nomRole(role);
}

QString UtilisateurHotel::initiales() const
{
    // left(1) of an empty name is empty, so one missing name still leaves the other's initial:
    // prenom "Jean", nom "" gives "J".
    const QString i = prenom.left(1) + nom.left(1);
    return i.isEmpty() ? u"?"_s : i.toUpper();
}

QString UtilisateurHotel::nomComplet() const
{
    // trimmed drops the joining space when either name is empty: prenom "" and nom "Dupont" give
    // "Dupont", and two empty names give "".
    return (prenom + u' ' + nom).trimmed();
}
