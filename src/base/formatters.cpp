// The text formats shared by every screen, document and ticket: amounts, times, dates, people's names.
#include "base/formatters.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace {
constexpr QChar groupSeparator(0x202F); // narrow no-break space, as the French locale groups digits
constexpr QChar symbolSeparator(0x00A0);

// French names of the Unicode CLDR "fr" locale, fixed here rather than taken from the system's
// locale data so that every workstation writes the same text.
const std::array<QString, 7> &joursSemaine() // Monday first, as QDate::dayOfWeek() counts
{
    static const std::array<QString, 7> noms{
        QStringLiteral("lundi"),    QStringLiteral("mardi"),    QStringLiteral("mercredi"),
        QStringLiteral("jeudi"),    QStringLiteral("vendredi"), QStringLiteral("samedi"),
        QStringLiteral("dimanche"),
    };
    return noms;
}

const std::array<QString, 12> &mois()
{
    static const std::array<QString, 12> noms{
        QStringLiteral("janvier"), QStringLiteral("février"),  QStringLiteral("mars"),
        QStringLiteral("avril"),   QStringLiteral("mai"),      QStringLiteral("juin"),
        QStringLiteral("juillet"), QStringLiteral("août"),     QStringLiteral("septembre"),
        QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre"),
    };
    return noms;
}

const std::array<QString, 12> &moisAbreges()
{
    static const std::array<QString, 12> noms{
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),  QStringLiteral("avr."),
        QStringLiteral("mai"),   QStringLiteral("juin"),  QStringLiteral("juil."), QStringLiteral("août"),
        QStringLiteral("sept."), QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc."),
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
        return QStringLiteral("NaN");
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    if (std::isinf(amount))
        return sign + QChar(0x221E);
    // std::round takes halves away from zero, which on the absolute value is "halves upward".
    const double whole = std::round(std::fabs(amount));
    return sign + grouped(QString::number(whole, 'f', 0)) + symbolSeparator + QStringLiteral("FCFA");
}

QString Formatters::heure(const QDateTime &t)
{
    return t.time().toString(QStringLiteral("HH:mm"));
}

QString Formatters::dateNum(const QDateTime &t)
{
    return dateNum(t.date());
}

QString Formatters::dateNum(QDate date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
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
           mois()[date.month() - 1] + u' ' + date.toString(QStringLiteral("yyyy"));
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
           date.toString(QStringLiteral("yyyy"));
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
