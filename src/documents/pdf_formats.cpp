// Text forms shared by the PDF documents.
#include "documents/pdf_formats.h"

#include "documents/decimal.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace Pdf {

QString montant(double amount, const QString &devise)
{
    static const QLocale french(QLocale::French, QLocale::France); // groups digits with U+202F
    return french.toString(qlonglong(Decimal::depuis(amount).arrondi())) + u' ' + devise;
}

QString montantExact(double amount, const QString &devise)
{
    static const QLocale french(QLocale::French, QLocale::France);
    const qint64 centimes = (Decimal::depuis(amount) * Decimal::entier(100)).arrondi();
    if (centimes % 100 == 0)
        return french.toString(qlonglong(centimes / 100)) + u' ' + devise;
    return french.toString(double(centimes) / 100, 'f', centimes % 10 == 0 ? 1 : 2) + u' ' + devise;
}

} // namespace Pdf
