// Text forms shared by the PDF documents.
#include "documents/pdf_formats.h"

#include "documents/decimal.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace Pdf {

// The range check comes first, so depuis never sees a value Decimal cannot hold. arrondi then
// rounds once.
std::optional<qlonglong> entierArrondi(double amount)
{
    if (!Decimal::couvre(amount))
        return std::nullopt;
    return qlonglong(Decimal::depuis(amount).arrondi());
}

QString montant(double amount, const QString &devise)
{
    static const QLocale french(QLocale::French, QLocale::France); // groups digits with U+202F
    const std::optional<qlonglong> whole = entierArrondi(amount);
    // With an empty currency the result ends in the separating space.
    return whole ? french.toString(*whole) + u' ' + devise : u"—"_s;
}

QString montantExact(double amount, const QString &devise)
{
    static const QLocale french(QLocale::French, QLocale::France);
    if (!Decimal::couvre(amount))
        return u"—"_s;
    // The amount is rounded once to hundredths. For 1505.5: 150550 centimes, 150550 % 100 = 50, so
    // not whole. 150550 % 10 = 0, so one decimal: "1 505,5".
    const qint64 centimes = (Decimal::depuis(amount) * Decimal::entier(100)).arrondi();
    if (centimes % 100 == 0)
        return french.toString(qlonglong(centimes / 100)) + u' ' + devise;
    return french.toString(double(centimes) / 100, 'f', centimes % 10 == 0 ? 1 : 2) + u' ' + devise;
}

} // namespace Pdf
