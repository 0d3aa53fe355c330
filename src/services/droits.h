// What a session may do beyond opening a module: one row per action, naming the roles that may and how
// the role is compared. Screens ask AuthService::peut(Droit::…); a new gate is one row here.
#pragma once

#include <QString>

#include <optional>

enum class Droit
{
    // Settle a receivable: admin, directeur, comptable, promoteur, in any case. The session holds the
    // server's "comptable" as "caissier", so the role the server sent is read too; a cashier may not.
    ReglerCreance,
    // Create, edit and delete stays in the stays list (selecting and printing police forms are open to
    // all): admin, directeur, receptionniste, exactly as the session holds the role.
    GererSejours,
    // Confirm that a charge to a room that reached no folio (its guest had left before it was posted) was
    // collected or taken over at the front desk, which nothing on the server records: admin, directeur,
    // comptable, promoteur, in any case, as for a receivable.
    ReglerHorsFolio,
};

namespace Droits {

// Whether a session of role (normalised) and roleServeur (as the server sent it) may do action.
bool accorde(Droit action, const std::optional<QString> &role, const std::optional<QString> &roleServeur);

} // namespace Droits
