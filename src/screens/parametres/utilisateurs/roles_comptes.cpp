// The seven roles of an account and the modules that can be granted.
#include "screens/parametres/utilisateurs/roles_comptes.h"

#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

namespace RolesComptes {

// Built once; the account form finds a role's combo row by its position here, after any extra
// first row.
const QList<RoleUtilisateur> &roles()
{
    static const QList<RoleUtilisateur> tous{RoleUtilisateur::admin,       RoleUtilisateur::receptionniste,
                                             RoleUtilisateur::gouvernante, RoleUtilisateur::serveur,
                                             RoleUtilisateur::comptable,   RoleUtilisateur::blanchisseur,
                                             RoleUtilisateur::animateur};
    return tous;
}

QString label(RoleUtilisateur role)
{
    switch (role) {
    case RoleUtilisateur::admin:
        return u"Administrateur"_s;
    case RoleUtilisateur::receptionniste:
        return u"Réceptionniste"_s;
    case RoleUtilisateur::gouvernante:
        return u"Gouvernante"_s;
    case RoleUtilisateur::serveur:
        return u"Serveur / Bar"_s;
    case RoleUtilisateur::comptable:
        return u"Comptable"_s;
    case RoleUtilisateur::blanchisseur:
        return u"Pressing / Buanderie"_s;
    case RoleUtilisateur::animateur:
        return u"Piscine & Loisirs"_s;
    }
    // Reached only for a value outside the seven cases.
    return {};
}

QColor couleur(RoleUtilisateur role)
{
    // The colour is looked up by the role's stored word, not by its label.
    return AppTheme::accountRoleColor(UtilisateurHotel::nomRole(role));
}

QString labelDuCompte(const UtilisateurHotel &compte)
{
    if (compte.roleLu.isEmpty())
        return label(compte.role);
    // Named as the session names it: "super_admin" signs in as an administrator.
    return AuthService::labelDuRole(AuthService::normaliserRole(compte.roleLu));
}

// Order of display, not of number: 8 and 9 come after 10 and 11, and no module 4 is offered; the
// form lays them out two per row in this order.
const QList<ModuleAccordable> &modules()
{
    namespace Icon = MaterialIcons;
    static const QList<ModuleAccordable> tous{
        {1, u"Planning"_s, Icon::calendarToday},
        {2, u"Réservations & Hébergement"_s, Icon::hotel},
        {3, u"Housekeeping"_s, Icon::cleaningServices},
        {5, u"Restauration & Bar"_s, Icon::restaurant},
        {6, u"Piscine & Loisirs"_s, Icon::pool},
        {7, u"Pressing / Buanderie"_s, Icon::localLaundryService},
        {10, u"Stock & Boissons"_s, Icon::inventory2},
        {11, u"Arrêts de caisse"_s, Icon::pointOfSale},
        {8, u"Statistiques"_s, Icon::barChart},
        {9, u"Paramètres"_s, Icon::settings},
        {12, u"Infos tableau de bord"_s, Icon::dashboard},
    };
    return tous;
}

// A new list each call, so the form may edit it freely; the admin gets all eleven numbers offered.
QList<int> permissionsDefautRole(RoleUtilisateur role)
{
    switch (role) {
    case RoleUtilisateur::admin:
        return {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    case RoleUtilisateur::receptionniste:
        return {1, 2, 6, 12};
    case RoleUtilisateur::gouvernante:
        return {3};
    case RoleUtilisateur::serveur:
        return {5, 10};
    case RoleUtilisateur::comptable:
        return {11, 8, 12};
    case RoleUtilisateur::blanchisseur:
        return {7};
    case RoleUtilisateur::animateur:
        return {6, 11};
    }
    return {};
}

QList<int> modulesAccordes(const UtilisateurHotel &compte)
{
    // An account's own list, when not empty, wins over any role default.
    if (!compte.permissions.isEmpty())
        return compte.permissions;
    QList<int> modules = AuthService::modulesParDefaut(AuthService::normaliserRole(compte.roleEnvoye()));
    // Every 0 is dropped: modules() offers no box with that number.
    modules.removeAll(0);
    return modules;
}

} // namespace RolesComptes
