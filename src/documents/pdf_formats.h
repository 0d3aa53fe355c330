// Text forms shared by the PDF documents.
#pragma once

#include <QString>

#include <optional>

namespace Pdf {

// The nearest whole number to amount (halves away from zero, the value taken exactly), or nothing for a
// value that is no number or lies beyond what Decimal holds: converting those would be undefined, or
// print a figure nobody wrote.
std::optional<qlonglong> entierArrondi(double amount);

// An amount as the documents print it: the nearest whole number (halves away from zero) grouped the
// French way (narrow no-break spaces), one space, then the currency. An empty currency leaves the space.
// An amount that entierArrondi cannot give prints as "—", without the currency.
QString montant(double amount, const QString &devise);
// A factor of a printed product (a unit price, a tax per night) as it is: whole without decimals, else
// with its one or two decimals after a comma (612,75 FCFA), so that the product of the printed factors
// is the printed result. "—" as montant for what entierArrondi cannot give.
QString montantExact(double amount, const QString &devise);

} // namespace Pdf
