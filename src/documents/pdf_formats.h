// Text forms shared by the PDF documents.
#pragma once

#include <QString>

namespace Pdf {

// An amount as the documents print it: the nearest whole number (halves away from zero) grouped the
// French way (narrow no-break spaces), one space, then the currency. An empty currency leaves the space.
QString montant(double amount, const QString &devise);
// A factor of a printed product (a unit price, a tax per night) as it is: whole without decimals, else
// with its one or two decimals after a comma (612,75 FCFA), so that the product of the printed factors
// is the printed result.
QString montantExact(double amount, const QString &devise);

} // namespace Pdf
