// The amounts a ticket prints, read back from its ESC/POS lines or its PDF page's text: each line that
// ends with an amount and the currency, as its label and its value.
#pragma once

#include "base/literals.h"
#include "pdf/pdf_reader.h"
#include "support/escpos_read_back.h"

#include <QRegularExpression>
#include <QStringList>

#include <numeric>

struct Montant
{
    QString libelle;
    double valeur = 0;
};

inline QList<Montant> montants(const QStringList &lignes, const QString &devise = u"FCFA"_s)
{
    static const QRegularExpression forme(u"^(.*?)\\s*(-?\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})*) %1$"_s);
    const QRegularExpression montant(forme.pattern().arg(QRegularExpression::escape(devise)));
    QList<Montant> trouves;
    for (const QString &ligne : lignes) {
        const QRegularExpressionMatch m = montant.match(ligne.trimmed());
        if (m.hasMatch())
            trouves.append(
                {m.captured(1).trimmed(), m.captured(2).remove(QRegularExpression(u"\\D"_s)).toDouble() *
                                              (m.captured(2).startsWith(u'-') ? -1 : 1)});
    }
    return trouves;
}

inline QList<Montant> montantsEscPos(const QByteArray &ticket)
{
    return montants(texts(printed(ticket)));
}

inline QList<Montant> montantsPdf(const QByteArray &ticket)
{
    PdfReader lecture(ticket);
    return montants(lecture.document.getAllText(0).text().split(QRegularExpression(u"[\\r\\n]+"_s)));
}

// The value of the first amount whose label starts so; NaN when there is none.
inline double valeur(const QList<Montant> &trouves, const QString &debut)
{
    for (const Montant &m : trouves)
        if (m.libelle.startsWith(debut))
            return m.valeur;
    return std::numeric_limits<double>::quiet_NaN();
}

// The sum of the amounts whose label starts so.
inline double somme(const QList<Montant> &trouves, const QString &debut)
{
    double total = 0;
    for (const Montant &m : trouves)
        if (m.libelle.startsWith(debut))
            total += m.valeur;
    return total;
}
