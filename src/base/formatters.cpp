// The text formats shared by every screen, document and ticket: amounts, times, dates, people's names.
#include "base/formatters.h"

#include <QStringList>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr QChar groupSeparator(0x202F); // narrow no-break space, as the French locale groups digits
constexpr QChar symbolSeparator(0x00A0);

// French names of the Unicode CLDR "fr" locale, fixed here rather than taken from the system's
// locale data so that every workstation writes the same text.
const std::array<QString, 7> &joursSemaine() // Monday first, as QDate::dayOfWeek() counts
{
    static const std::array<QString, 7> noms{
        u"lundi"_s, u"mardi"_s, u"mercredi"_s, u"jeudi"_s, u"vendredi"_s, u"samedi"_s, u"dimanche"_s,
    };
    return noms;
}

const std::array<QString, 12> &mois()
{
    static const std::array<QString, 12> noms{
        u"janvier"_s, u"février"_s, u"mars"_s,      u"avril"_s,   u"mai"_s,      u"juin"_s,
        u"juillet"_s, u"août"_s,    u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s,
    };
    return noms;
}

const std::array<QString, 12> &moisAbreges()
{
    static const std::array<QString, 12> noms{
        u"janv."_s, u"févr."_s, u"mars"_s,  u"avr."_s, u"mai"_s,  u"juin"_s,
        u"juil."_s, u"août"_s,  u"sept."_s, u"oct."_s, u"nov."_s, u"déc."_s,
    };
    return noms;
}

QString grouped(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += groupSeparator;
        out += digits.at(i);
    }
    return out;
}

QString capitalised(const QString &word)
{
    if (word.isEmpty())
        return word;
    // The first character may be a surrogate pair.
    const qsizetype head = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
    return word.left(head).toUpper() + word.mid(head).toLower();
}
} // namespace

QString Formatters::montant(double amount)
{
    if (std::isnan(amount))
        return u"NaN"_s;
    const QString sign = amount < 0 ? u"-"_s : QString();
    if (std::isinf(amount))
        return sign + QChar(0x221E);
    // std::round takes halves away from zero, which on the absolute value is "halves upward".
    const double whole = std::round(std::fabs(amount));
    return sign + grouped(QString::number(whole, 'f', 0)) + symbolSeparator + u"FCFA"_s;
}

QString Formatters::quantite(double value, int decimales)
{
    if (std::isnan(value))
        return u"NaN"_s;
    if (value == std::trunc(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', decimales);
}

QString Formatters::dateHeureTexte(const QString &texte)
{
    QString iso = texte.trimmed();
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return moment.isValid() ? moment.toString(u"dd/MM/yyyy HH:mm"_s) : texte;
}

QString Formatters::taux(double percent)
{
    if (!std::isfinite(percent))
        return u"0"_s;
    QString texte = QString::number(std::round(percent * 100) / 100, 'f', 2);
    while (texte.endsWith(u'0'))
        texte.chop(1);
    if (texte.endsWith(u'.'))
        texte.chop(1);
    if (texte == u"-0")
        texte = u"0"_s;
    return texte.replace(u'.', u',');
}

QString Formatters::heure(const QDateTime &t)
{
    return t.time().toString(u"HH:mm"_s);
}

QString Formatters::dateNum(const QDateTime &t)
{
    return dateNum(t.date());
}

QString Formatters::dateNum(QDate date)
{
    return date.toString(u"dd/MM/yyyy"_s);
}

QString Formatters::dateJour(const QDateTime &t)
{
    return dateJour(t.date());
}

QString Formatters::dateJour(QDate date)
{
    if (!date.isValid())
        return {};
    return joursSemaine()[date.dayOfWeek() - 1] + u' ' + QString::number(date.day()) + u' ' +
           mois()[date.month() - 1] + u' ' + date.toString(u"yyyy"_s);
}

QString Formatters::dateCompact(const QDateTime &t)
{
    return dateCompact(t.date());
}

QString Formatters::dateCompact(QDate date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + u' ' + moisAbreges()[date.month() - 1] + u' ' +
           date.toString(u"yyyy"_s);
}

QString Formatters::prenom(const QString &text)
{
    // simplified() trims and turns every run of white space into one space.
    QStringList words = text.simplified().split(u' ');
    for (QString &word : words)
        word = capitalised(word);
    return words.join(u' ');
}

QString Formatters::nomFamille(const QString &text)
{
    return text.trimmed().toUpper();
}

QString Formatters::cleNom(const QString &text)
{
    // Decomposed, a letter's accents are marks of their own, dropped here; a letter that does not
    // decompose (Ø, Ł) stays as it is.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key.append(c);
    return key.simplified().toCaseFolded();
}

QString Formatters::clePersonne(const QString &nom, const QString &prenom)
{
    return cleNom(nom) + u'|' + cleNom(prenom);
}
