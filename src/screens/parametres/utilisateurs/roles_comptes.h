// The seven roles an account may hold, with their labels and colours, and the modules the settings may
// grant an account, with what each role opens by default.
#pragma once

#include "models/utilisateur_hotel.h"

#include <QColor>
#include <QList>
#include <QString>

namespace RolesComptes {

// The roles in the order every list shows them.
const QList<RoleUtilisateur> &roles();
QString label(RoleUtilisateur role);
QColor couleur(RoleUtilisateur role);
// The label of the account's role: the stored word's label when it lies outside the seven.
QString labelDuCompte(const UtilisateurHotel &compte);

struct ModuleAccordable
{
    int numero;
    QString label;
    char16_t icone;
};
// The modules that can be granted, in the order the account form lists them.
const QList<ModuleAccordable> &modules();
// The modules a role chosen in the account form ticks; a new list each time.
QList<int> permissionsDefautRole(RoleUtilisateur role);
// The modules a session of the account opens, as the session grants them: its list, else the defaults
// of the role it holds as stored ("directeur", "super_admin" included), the dashboard aside, which every
// session opens.
QList<int> modulesAccordes(const UtilisateurHotel &compte);

} // namespace RolesComptes
