// Text forms shared by the PDF documents.
#include "documents/pdf_formats.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Pdf {

std::optional<qlonglong> entierArrondi(double amount)
{
    constexpr double exact = 9007199254740992.0; // 2^53
    const double whole = std::round(amount);
    if (!(std::fabs(whole) <= exact)) // false for NaN as well
        return std::nullopt;
    return qlonglong(whole);
}

QString montant(double amount, const QString &devise)
{
    static const QLocale french(QLocale::French, QLocale::France); // groups digits with U+202F
    const std::optional<qlonglong> whole = entierArrondi(amount);
    return whole ? french.toString(*whole) + u' ' + devise : u"—"_s;
}

} // namespace Pdf
