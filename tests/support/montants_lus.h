// Amounts read back from a document's text, to check that what it prints adds up: a whole amount
// written the French way ("−29 998", "1 053"), and the amount printed after a label.
#pragma once

#include "support/pdf_read_back.h"

#include <QRegularExpression>
#include <QString>

#include <limits>

namespace MontantsLus {

// The digits of a whole amount as the documents write it, grouped by spaces, with an optional sign.
inline const QString motif = u"([+−-]?\\d{1,3}(?: \\d{3})*)"_s;

// The amount a grouped text stands for: "−1 053" gives -1053.
inline qint64 valeur(QString texte)
{
    texte = PdfReadBack::plain(texte).remove(u' ');
    const bool negatif = texte.startsWith(u'-') || texte.startsWith(QChar(0x2212));
    if (negatif || texte.startsWith(u'+'))
        texte.remove(0, 1);
    return (negatif ? -1 : 1) * texte.toLongLong();
}

// What apres() gives for a label with no amount after it.
inline constexpr qint64 absent = std::numeric_limits<qint64>::min();

// The amount printed right after the label (the first one from `depuis`), with its currency when given;
// `absent` (and a warning) when there is none.
inline qint64 apres(const QString &texte, const QString &libelle, const QString &devise = {},
                    qsizetype depuis = 0)
{
    const QRegularExpression re(QRegularExpression::escape(PdfReadBack::plain(libelle)) + u" "_s + motif +
                                (devise.isEmpty() ? QString() : u" "_s + QRegularExpression::escape(devise)));
    const QRegularExpressionMatch m = re.match(texte, depuis);
    if (!m.hasMatch()) {
        qWarning("no amount after %s", qPrintable(libelle));
        return absent;
    }
    return valeur(m.captured(1));
}

} // namespace MontantsLus
