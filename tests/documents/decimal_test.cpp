// Exact money: roundings that binary fractions would get wrong, rows and shares that add up to their
// totals, two columns whose rows keep a + b = c, and rates written with their decimals.
#include "documents/decimal.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Turns each double into a Decimal through Decimal::depuis, in order, so the data rows below can
// be written as plain numbers.
QList<Decimal> decimaux(const QList<double> &valeurs)
{
    QList<Decimal> d;
    for (const double v : valeurs)
        d.append(Decimal::depuis(v));
    return d;
}

} // namespace

class DecimalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each product is formed exactly and rounded once, half away from zero: 0.7 × 1 505 = 1 053.5
    // gives 1 054 and its negative gives −1 054; 1 000.5 × 3 = 3 001.5 gives 3 002; 612.75 × 11 =
    // 6 740.25 gives 6 740; 0.1 × 3 = 0.3 gives 0.
    void produitArrondiUneFois_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<qint64>("arrondi");
        QTest::newRow("0.7 kg × 1 505 is 1 053.5") << 0.7 << 1505.0 << qint64(1054);
        QTest::newRow("negative gap, half away from zero") << -0.7 << 1505.0 << qint64(-1054);
        QTest::newRow("1 000.5 × 3") << 1000.5 << 3.0 << qint64(3002);
        QTest::newRow("0.1 × 3 is no half") << 0.1 << 3.0 << qint64(0);
        QTest::newRow("612.75 × 11") << 612.75 << 11.0 << qint64(6740);
    }
    void produitArrondiUneFois()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(qint64, arrondi);
        // Rounding happens only in arrondi, after the multiplication, so a product that is exactly
        // a half in decimal is rounded as a half.
        QCOMPARE((Decimal::depuis(a) * Decimal::depuis(b)).arrondi(), arrondi);
    }

    void taxeDansUnPrix()
    {
        // 5 900 with 18 % inside: exactly 5 000 before tax, whatever binary fraction 100/118 makes.
        const Decimal ht = Decimal::depuis(5900) * Decimal::entier(100) / Decimal::entier(118);
        // 5 900 × 100 = 590 000, and 590 000 / 118 is exactly 5 000, so the comparison is plain
        // equality with no tolerance.
        QCOMPARE(ht, Decimal::entier(5000));
        // Dividing by a default Decimal gives a default Decimal instead of failing.
        QCOMPARE(Decimal::entier(1) / Decimal(), Decimal());
    }

    // Each expected list sums to 1 000. Three equal shares of 333.33 give 334, 333, 333, with the
    // spare unit going to the first. −1 000, 2 000, 2 000 out of a 3 000 total give −333.33,
    // 666.67, 666.67, kept as −333, 667, 666. All-zero values give all zeros rather than a
    // division by zero.
    void parts_data()
    {
        QTest::addColumn<QList<double>>("valeurs");
        QTest::addColumn<QList<qint64>>("dixiemes");
        QTest::newRow("three equal departments")
            << QList<double>{1000, 1000, 1000} << QList<qint64>{334, 333, 333};
        QTest::newRow("a negative department")
            << QList<double>{-1000, 2000, 2000} << QList<qint64>{-333, 667, 666};
        QTest::newRow("half francs") << QList<double>{0.5, 0.5, 1} << QList<qint64>{250, 250, 500};
        QTest::newRow("nothing sold") << QList<double>{0, 0} << QList<qint64>{0, 0};
    }
    void parts()
    {
        QFETCH(QList<double>, valeurs);
        QFETCH(QList<qint64>, dixiemes);
        const QList<qint64> parts = Arrondi::parts(decimaux(valeurs));
        QCOMPARE(parts, dixiemes);
    }

    // Rows a + b = c: every column adds up to its total, every row keeps a + b = c, and each figure stays
    // less than one unit from its exact value.
    void repartirLignes_data()
    {
        QTest::addColumn<QList<double>>("a");
        QTest::addColumn<QList<double>>("b");
        QTest::newRow("three equal rows of halves")
            << QList<double>{10.5, 10.5, 10.5} << QList<double>{1.5, 1.5, 1.5};
        QTest::newRow("mixed rates") << QList<double>{84745.76, 9090.91, 47393.36, 1000.5}
                                     << QList<double>{15254.24, 909.09, 2606.64, 55.03};
        QTest::newRow("a negative row")
            << QList<double>{-423.73, 1694.92, 847.46} << QList<double>{-76.27, 305.08, 152.54};
    }
    void repartirLignes()
    {
        QFETCH(QList<double>, a);
        QFETCH(QList<double>, b);
        const QList<Decimal> da = decimaux(a), db = decimaux(b);
        // The grand total is the two exact column sums added, then rounded once.
        const qint64 totalC = (Arrondi::somme(da) + Arrondi::somme(db)).arrondi();
        // Arrondi::repartir receives both exact column sums and the grand total; its first result
        // is the total the a column must reach.
        const QList<qint64> totaux = Arrondi::repartir({Arrondi::somme(da), Arrondi::somme(db)}, totalC);
        const QList<Arrondi::LigneAB> lignes = Arrondi::repartirLignes(da, db, totaux[0], totalC);
        qint64 sommeA = 0, sommeB = 0;
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            // Each figure must stay within one unit of its exact value; the row index is the
            // failure message.
            QVERIFY2(std::abs(double(lignes[i].a) - a[i]) < 1, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(double(lignes[i].b) - b[i]) < 1, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(double(lignes[i].c()) - a[i] - b[i]) < 1, qPrintable(QString::number(i)));
            sommeA += lignes[i].a;
            sommeB += lignes[i].b;
        }
        // The column sums must equal the apportioned totals exactly, not just within a unit.
        QCOMPARE(sommeA, totaux[0]);
        QCOMPARE(sommeB, totaux[1]);
    }

    // Labels use a decimal comma and drop trailing zeros. 5.5 keeps its decimal instead of
    // becoming 6, and 10.000000001 prints as 10.
    void libelleTaux_data()
    {
        QTest::addColumn<double>("taux");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("whole") << 18.0 << u"18 %"_s;
        QTest::newRow("5.5 is not 6") << 5.5 << u"5,5 %"_s;
        QTest::newRow("two decimals") << 7.25 << u"7,25 %"_s;
        QTest::newRow("a binary hair off") << 10.000000001 << u"10 %"_s;
        QTest::newRow("none") << 0.0 << u"0 %"_s;
    }
    void libelleTaux()
    {
        QFETCH(double, taux);
        QTEST(Arrondi::libelleTaux(taux), "libelle");
    }
};

QTEST_GUILESS_MAIN(DecimalTest)
#include "decimal_test.moc"
