// Text forms shared by the PDF documents.
#include "documents/pdf_formats.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Pdf {

QString montant(double amount, const QString &devise)
{
    static const QLocale french(QLocale::French, QLocale::France); // groups digits with U+202F
    const double whole = std::isfinite(amount) ? std::round(amount) : 0.0;
    return french.toString(qlonglong(whole)) + u' ' + devise;
}

} // namespace Pdf
