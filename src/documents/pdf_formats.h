// Text forms shared by the PDF documents.
#pragma once

#include <QString>

#include <optional>

namespace Pdf {

// The nearest whole number to amount (halves away from zero), or nothing for a value that is no number
// or lies beyond what a double counts exactly (2^53): converting those would be undefined, or print a
// figure nobody wrote.
std::optional<qlonglong> entierArrondi(double amount);

// An amount as the documents print it: the nearest whole number (halves away from zero) grouped the
// French way (narrow no-break spaces), one space, then the currency. An empty currency leaves the space.
// An amount that entierArrondi cannot give prints as "—", without the currency.
QString montant(double amount, const QString &devise);

} // namespace Pdf
