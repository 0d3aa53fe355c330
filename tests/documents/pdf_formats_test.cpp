// Amounts as the documents print them, the ones no conversion can be trusted with included.
#include "documents/inventaire_pdf.h"
#include "documents/pdf_formats.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

class PdfFormatsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row checks the invoice form, with its unit, and the inventory form, without one. Halves
    // round away from zero, so 1234567.5 gives 1 234 568 and -2500.5 gives -2 501. Thousands are
    // separated by a narrow no-break space (U+202F). 9.1e12 still prints. 9.3e12 and beyond,
    // either infinity and NaN print a dash instead of a number.
    void amounts_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("facture");
        QTest::addColumn<QString>("inventaire");
        QTest::newRow("halves away from zero")
            << 1234567.5 << u"1\u202F234\u202F568 FCFA"_s << u"1\u202F234\u202F568"_s;
        QTest::newRow("negative") << -2500.5 << u"-2\u202F501 FCFA"_s << u"-2\u202F501"_s;
        QTest::newRow("a half taken exactly") << 1053.5 << u"1\u202F054 FCFA"_s << u"1\u202F054"_s;
        QTest::newRow("largest held")
            << 9'100'000'000'000.0 << u"9\u202F100\u202F000\u202F000\u202F000 FCFA"_s
            << u"9\u202F100\u202F000\u202F000\u202F000"_s;
        QTest::newRow("beyond what is held") << 9.3e12 << u"—"_s << u"—"_s;
        QTest::newRow("far out of range") << 1e308 << u"—"_s << u"—"_s;
        QTest::newRow("far out of range, negative") << -1e308 << u"—"_s << u"—"_s;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"—"_s << u"—"_s;
        QTest::newRow("no number") << std::nan("") << u"—"_s << u"—"_s;
    }
    void amounts()
    {
        QFETCH(double, montant);
        QFETCH(QString, facture);
        QFETCH(QString, inventaire);
        // The same number must give the same digits in both forms, with only the unit differing.
        QCOMPARE(Pdf::montant(montant, u"FCFA"_s), facture);
        QCOMPARE(InventairePdf::montant(montant), inventaire);
    }
};

QTEST_GUILESS_MAIN(PdfFormatsTest)
#include "pdf_formats_test.moc"
