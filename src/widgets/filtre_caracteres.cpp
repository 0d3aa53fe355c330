// A field that takes only some characters.
#include "widgets/filtre_caracteres.h"

FiltreCaracteres::FiltreCaracteres(const QString &permis, QObject *parent)
    : QValidator(parent)
    , _permis(QRegularExpression::anchoredPattern(permis))
{}

QValidator::State FiltreCaracteres::validate(QString &input, int &pos) const
{
    // The text is cleaned rather than refused, so that a paste keeps what it can; the cursor moves back
    // by the characters dropped before it.
    QString garde;
    garde.reserve(input.size());
    int avant = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (_permis.match(QStringView(input).mid(i, 1)).hasMatch())
            garde.append(input.at(i));
        else if (i < pos)
            ++avant;
    }
    input = garde;
    pos -= avant;
    return Acceptable;
}

bool ChiffresSeulement::blanc(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t';
}

QValidator::State ChiffresSeulement::validate(QString &input, int &) const
{
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (!c.isDigit() && !blanc(c) && !(i == 0 && c == u'-'))
            return Invalid;
    }
    return Acceptable;
}
