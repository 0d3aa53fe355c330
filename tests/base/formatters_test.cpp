// The shared text formats, character for character.
#include "base/formatters.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Writes the separators visibly so that a failing comparison shows which space is wrong:
// "_" for U+202F, "~" for U+00A0.
QString visible(QString text)
{
    // Replaces in place on the copy taken by value, then returns it.
    return text.replace(QChar(0x202F), u'_').replace(QChar(0x00A0), u'~');
}
} // namespace

class FormattersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void montant_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        // The currency follows a no-break space, and thousands are grouped with a narrow no-break
        // space.
        QTest::newRow("zero") << 0.0 << u"0~FCFA"_s;
        QTest::newRow("999 has no separator") << 999.0 << u"999~FCFA"_s;
        QTest::newRow("1000 has one") << 1000.0 << u"1_000~FCFA"_s;
        QTest::newRow("1500") << 1500.0 << u"1_500~FCFA"_s;
        QTest::newRow("a million has two") << 1000000.0 << u"1_000_000~FCFA"_s;
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        QTest::newRow("half upward") << 1234567.5 << u"1_234_568~FCFA"_s;
        QTest::newRow("0.5 gives 1") << 0.5 << u"1~FCFA"_s;
        QTest::newRow("1.49 gives 1") << 1.49 << u"1~FCFA"_s;
        // The largest double below 0.5 must give 0; adding 0.5 and flooring would give 1, because
        // that sum rounds to 1.0 in double.
        QTest::newRow("just under a half") << 0.49999999999999994 << u"0~FCFA"_s;
        QTest::newRow("2.5 gives 3") << 2.5 << u"3~FCFA"_s;
        QTest::newRow("-2.5 gives -3") << -2.5 << u"-3~FCFA"_s;
        QTest::newRow("negative grouped") << -2500.0 << u"-2_500~FCFA"_s;
        // A negative amount that rounds to zero still shows its minus sign.
        QTest::newRow("small negative keeps its sign") << -0.3 << u"-0~FCFA"_s;
        // Above 2^31 the amount must not pass through a 32-bit int.
        QTest::newRow("beyond 32 bits") << 12345678901.0 << u"12_345_678_901~FCFA"_s;
        // NaN is printed as "NaN" with no currency.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"NaN"_s;
    }
    void montant()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(visible(Formatters::montant(amount)), expected);
    }

    // A rate is printed as it stands: a 5.5 % tax is not a 6 % one.
    void taux_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("expected");
        // At most two decimals with a comma and no trailing zeros; 18.004 rounds to "18".
        QTest::newRow("whole") << 18.0 << u"18"_s;
        QTest::newRow("a half") << 5.5 << u"5,5"_s;
        QTest::newRow("two decimals") << 12.25 << u"12,25"_s;
        QTest::newRow("no trailing zero") << 7.10 << u"7,1"_s;
        QTest::newRow("beyond two decimals") << 18.004 << u"18"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
    }
    void taux()
    {
        QFETCH(double, percent);
        QFETCH(QString, expected);
        QCOMPARE(Formatters::taux(percent), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("heure");
        QTest::addColumn<QString>("dateNum");
        QTest::addColumn<QString>("dateJour");
        QTest::addColumn<QString>("dateCompact");
        // French day and month names; the long and compact forms drop the day's leading zero,
        // while the numeric form keeps it.
        QTest::newRow("morning, leading zeros")
            << QDateTime(QDate(2026, 1, 5), QTime(9, 5)) << u"09:05"_s << u"05/01/2026"_s
            << u"lundi 5 janvier 2026"_s << u"5 janv. 2026"_s;
        QTest::newRow("midnight, a Sunday")
            << QDateTime(QDate(2026, 3, 1), QTime(0, 0)) << u"00:00"_s << u"01/03/2026"_s
            << u"dimanche 1 mars 2026"_s << u"1 mars 2026"_s;
        QTest::newRow("evening, accented month")
            << QDateTime(QDate(2025, 2, 14), QTime(23, 59)) << u"23:59"_s << u"14/02/2025"_s
            << u"vendredi 14 février 2025"_s << u"14 févr. 2025"_s;
        QTest::newRow("august") << QDateTime(QDate(2026, 8, 15), QTime(12, 30)) << u"12:30"_s
                                << u"15/08/2026"_s << u"samedi 15 août 2026"_s << u"15 août 2026"_s;
        QTest::newRow("december") << QDateTime(QDate(2025, 12, 31), QTime(18, 0)) << u"18:00"_s
                                  << u"31/12/2025"_s << u"mercredi 31 décembre 2025"_s << u"31 déc. 2025"_s;
        QTest::newRow("september") << QDateTime(QDate(2026, 9, 2), QTime(7, 45)) << u"07:45"_s
                                   << u"02/09/2026"_s << u"mercredi 2 septembre 2026"_s << u"2 sept. 2026"_s;
    }
    void dates()
    {
        QFETCH(QDateTime, t);
        QFETCH(QString, heure);
        QFETCH(QString, dateNum);
        QFETCH(QString, dateJour);
        QFETCH(QString, dateCompact);
        QCOMPARE(Formatters::heure(t), heure);
        QCOMPARE(Formatters::dateNum(t), dateNum);
        QCOMPARE(Formatters::dateJour(t), dateJour);
        QCOMPARE(Formatters::dateCompact(t), dateCompact);
    }

    void everyMonthAbbreviated()
    {
        // Short month names stay whole; the others are cut and end with a dot.
        const QStringList expected{u"janv."_s, u"févr."_s, u"mars"_s,  u"avr."_s, u"mai"_s,  u"juin"_s,
                                   u"juil."_s, u"août"_s,  u"sept."_s, u"oct."_s, u"nov."_s, u"déc."_s};
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(Formatters::dateCompact(QDate(2026, m, 1)), u"1 "_s + expected[m - 1] + u" 2026"_s);
    }

    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nomFamille");
        // prenom trims, collapses whitespace to single spaces and capitalises only the first
        // letter of each space-separated word, so "jean-PAUL" becomes "Jean-paul". nomFamille only
        // trims and upper-cases, keeping inner runs.
        QTest::newRow("runs of spaces")
            << u"  jean-PAUL   marie "_s << u"Jean-paul Marie"_s << u"JEAN-PAUL   MARIE"_s;
        QTest::newRow("tabs and new lines") << u"\tawa\n\nDIALLO"_s << u"Awa Diallo"_s << u"AWA\n\nDIALLO"_s;
        QTest::newRow("accented") << u"éloïse"_s << u"Éloïse"_s << u"ÉLOÏSE"_s;
        QTest::newRow("family name") << u" dupont "_s << u"Dupont"_s << u"DUPONT"_s;
        // Whitespace alone gives an empty string for both.
        QTest::newRow("only spaces") << u"   "_s << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void names()
    {
        QFETCH(QString, text);
        QFETCH(QString, prenom);
        QFETCH(QString, nomFamille);
        QCOMPARE(Formatters::prenom(text), prenom);
        QCOMPARE(Formatters::nomFamille(text), nomFamille);
    }

    // Two entries of one person give one key; two people give two.
    void personKeys_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("samePerson");
        // The key ignores case, accents and outer or repeated spaces.
        QTest::newRow("typed, then picked as the register writes it")
            << QStringList{u"zongo"_s, u" paul "_s} << QStringList{u"ZONGO"_s, u"Paul"_s} << true;
        QTest::newRow("accents and runs of spaces") << QStringList{u"Kaboré"_s, u"Éloi  Marie"_s}
                                                    << QStringList{u"KABORE"_s, u"eloi marie"_s} << true;
        QTest::newRow("two of one family")
            << QStringList{u"KONE"_s, u"Awa"_s} << QStringList{u"KONE"_s, u"Moussa"_s} << false;
        // The order counts: family name first, then given name.
        QTest::newRow("names swapped are other people")
            << QStringList{u"Paul"_s, u"Zongo"_s} << QStringList{u"Zongo"_s, u"Paul"_s} << false;
        // Where the name is split counts too: one field holding both words is another key.
        QTest::newRow("a name split otherwise")
            << QStringList{u"SANOU ISSA"_s, QString()} << QStringList{u"SANOU"_s, u"Issa"_s} << false;
    }
    void personKeys()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, samePerson);
        QCOMPARE(Formatters::clePersonne(first[0], first[1]) == Formatters::clePersonne(second[0], second[1]),
                 samePerson);
    }
};

// QTEST_APPLESS_MAIN creates no application object; these formatters need none.
QTEST_APPLESS_MAIN(FormattersTest)
#include "formatters_test.moc"
