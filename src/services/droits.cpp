// What a session may do beyond opening a module.
#include "services/droits.h"

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace {
enum class Comparaison
{
    Exacte,    // the session's role as it holds it, letter case included
    SansCasse, // lower-cased, the session's role or the role the server sent
};

struct Regle
{
    Droit action;
    QStringList roles;
    Comparaison comparaison;
};

const std::array<Regle, 3> &regles()
{
    static const std::array<Regle, 3> table{{
        {Droit::ReglerCreance,
         {u"admin"_s, u"directeur"_s, u"comptable"_s, u"promoteur"_s},
         Comparaison::SansCasse},
        {Droit::GererSejours, {u"admin"_s, u"directeur"_s, u"receptionniste"_s}, Comparaison::Exacte},
        {Droit::ReglerHorsFolio,
         {u"admin"_s, u"directeur"_s, u"comptable"_s, u"promoteur"_s},
         Comparaison::SansCasse},
    }};
    return table;
}
} // namespace

bool Droits::accorde(Droit action, const std::optional<QString> &role,
                     const std::optional<QString> &roleServeur)
{
    for (const Regle &regle : regles()) {
        if (regle.action != action)
            continue;
        if (regle.comparaison == Comparaison::Exacte)
            return regle.roles.contains(role.value_or(QString()));
        const auto parmi = [&regle](const std::optional<QString> &r) {
            return r && regle.roles.contains(r->toLower());
        };
        return parmi(role) || parmi(roleServeur);
    }
    return false;
}
