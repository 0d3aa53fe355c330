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
// The modules a role opens when nothing was ticked for it; a new list each time.
QList<int> permissionsDefautRole(RoleUtilisateur role);

} // namespace RolesComptes
