// Text forms shared by the PDF documents.
#pragma once

#include <QString>

namespace Pdf {

// An amount as the documents print it: the nearest whole number (halves away from zero) grouped the
// French way (narrow no-break spaces), one space, then the currency. An empty currency leaves the space.
QString montant(double amount, const QString &devise);

} // namespace Pdf
