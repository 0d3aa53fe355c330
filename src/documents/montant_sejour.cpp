// The amount of a stay taken at the desk without reservation.
#include "documents/montant_sejour.h"

#include "documents/tva_helper.h"

#include <algorithm>

namespace MontantSejour {

int nuits(const QDate &arrivee, const std::optional<QDate> &depart)
{
    if (!depart)
        return 1;
    return int(std::max<qint64>(1, arrivee.daysTo(*depart)));
}

std::optional<double> walkIn(double tarifNuit, const QDate &arrivee, const std::optional<QDate> &depart)
{
    if (!(tarifNuit > 0))
        return std::nullopt;
    return TvaHelper::entier(tarifNuit * nuits(arrivee, depart));
}

} // namespace MontantSejour
