// What a dialog says once it has read a record again after an earlier attempt of the same guest or client
// was found recorded in place of the write entered (Api::WriteOutcome::earlierRecorded): the next write is
// planned on what this read showed, and while the read fails nothing is sent until it succeeds.
#pragma once

#include "base/literals.h"

#include <QString>

#include <optional>

namespace Relecture {

// dit (what was said of the earlier attempt), then lu (what the read showed), or, when the read failed,
// that the records named quoi ("réservations", "séjours") could not be read and nothing goes before they are.
QString texte(const QString &dit, const std::optional<QString> &lu, const QString &quoi);

// A check pressed for an earlier attempt of the guest that a read made meanwhile (a list refreshed) has
// settled already: nothing is left to check, and nothing was sent; the list says what the server holds.
inline const QString regleeEntreTemps =
    u"La tentative précédente de ce client a été vérifiée entre-temps : rien n'a été envoyé. Consultez la "
    u"liste avant de valider à nouveau."_s;

} // namespace Relecture
