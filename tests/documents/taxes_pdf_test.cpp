// The taxes report read back from its PDF: header with regime and period, the synthesis, the VAT per
// service adding up to the VAT collected, the cards, the footer on every page, and no document for a
// period that is no date.
#include "documents/pdf_formats.h"
#include "documents/taxes_pdf.h"
#include "support/montants_lus.h"
#include "support/pdf_read_back.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace taxes_pdf_test {

const QDate genereLe(2026, 4, 1);

QList<LigneTaxeService> lignes()
{
    return {LigneTaxeService(u"nuitee"_s, 100000, 18, 18000, 118000),
            LigneTaxeService(u"restaurant"_s, 50000, 18, 9000, 59000),
            LigneTaxeService(u"piscine"_s, 10000, 0, 0, 10000)};
}

// Builds the stats with a fixed base before tax of 160000 whatever the services, lodging and other
// rates of 18 and 10, and a tourist tax of 1000 a night over 12 nights. The total with tax is
// computed as 160000 + totalTva + totalTdt, e.g. 160000 + 27000 + 12000 = 199000 in fullReport;
// the default dates cover March 2026.
StatTaxes stats(QString regime, double totalTva, double totalTdt, QList<LigneTaxeService> services = lignes(),
                QString debut = u"2026-03-01"_s, QString fin = u"2026-03-31"_s)
{
    return StatTaxes(std::move(debut), std::move(fin), std::move(regime), u"FCFA"_s, 18, 10, 1000, true, 12,
                     160000, totalTva, totalTdt, 160000 + totalTva + totalTdt, std::move(services));
}

// Formats an amount as the PDF does, then passes it through plain so it compares equal to the text
// the reader gets back.
QString m(double montant)
{
    return PdfReadBack::plain(Pdf::montant(montant, u"FCFA"_s));
}

} // namespace taxes_pdf_test

class TaxesPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullReport()
    {
        using namespace taxes_pdf_test;
        const StatTaxes s = stats(u"rni"_s, 27000, 12000);
        const PdfReadBack pdf(*buildTaxesPdf(u"Hôtel du Lac"_s, s, genereLe));
        // A4 in points, 595 × 842.
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        const QString t = pdf.allText();
        // The hotel name comes back in capitals and the ISO period is spelled out in French, "1
        // mars 2026".
        QVERIFY(
            PdfReadBack::inOrder(t, {u"HÔTEL DU LAC"_s, u"Rapport des Taxes et TVA"_s,
                                     u"Régime : rni • TVA Héberg. 18 % • Autres 10 %"_s,
                                     u"Période : 1 mars 2026 — 31 mars 2026"_s, u"Généré le 1 avr. 2026"_s}));
        // Total TTC 199000 is 160000 + 27000 + 12000, the tourist tax included.
        QVERIFY(PdfReadBack::inOrder(t, {u"SYNTHÈSE"_s, u"Base HT totale "_s + m(160000),
                                         u"Total TTC "_s + m(199000), u"TVA collectée "_s + m(27000),
                                         u"TDT collectée (12 nuit(s)) "_s + m(12000)}));
        // The VAT per service, as the tab shows it, adds up to the VAT collected.
        double tva = 0;
        // Each row reads label, base, rate, VAT and total separated by single spaces, and a rate
        // of zero prints "—" rather than "0 %".
        for (const LigneTaxeService &l : s.services) {
            const QString rate = l.tauxTva > 0 ? u"%1 %"_s.arg(l.tauxTva) : u"—"_s;
            QVERIFY(t.contains(
                u"%1 %2 %3 %4 %5"_s.arg(l.label(), m(l.montantHt), rate, m(l.montantTva), m(l.montantTtc))));
            tva += l.montantTva;
        }
        QCOMPARE(tva, s.totalTva);
        // The TDT card shows the nightly 1000 times 12 nights, marked as included, then 12000.
        QVERIFY(PdfReadBack::inOrder(
            t, {u"DÉTAIL TVA PAR SERVICE"_s, u"Service Base HT TVA % TVA Total TTC"_s, u"TVA COLLECTÉE"_s,
                m(27000), u"TDT COLLECTÉE"_s, m(1000) + u" × 12 nuit(s) — incluse"_s, m(12000)}));
        // The footer is drawn before the body, so the page text starts with it.
        QVERIFY(t.startsWith(u"BIVORA • Page 1 / 1"_s)); // the footer is painted first
        pdf.shoot(u"taxes"_s);
    }

    // Half francs, mixed rates with 5.5 %, a tax-free service and a tourist tax of 612.75 a night, on a
    // few rows and on many: each service row reads before tax + tax = with tax, each column adds up to the
    // synthesis, the synthesis's parts add up to its total with tax, the rate keeps its decimals, and
    // the tourist tax's printed unit times the nights gives its printed total.
    void everyFigureAddsUp_data()
    {
        QTest::addColumn<int>("repetitions");
        QTest::newRow("four services") << 1;
        QTest::newRow("over two pages") << 12;
    }
    void everyFigureAddsUp()
    {
        using namespace taxes_pdf_test;
        QFETCH(int, repetitions);
        QList<LigneTaxeService> services;
        double ht = 0, tva = 0;
        // Each repetition adds four rows worth 100000.5 + 50000.5 + 10000.25 + 999.5 = 161000.75
        // before tax and 18000.09 + 5000.05 + 550.01 + 0 = 23550.15 of VAT, so twelve repetitions
        // make 48 rows.
        for (int i = 0; i < repetitions; ++i) {
            services << LigneTaxeService(u"nuitee"_s, 100000.5, 18, 18000.09, 118000.59)
                     << LigneTaxeService(u"restaurant"_s, 50000.5, 10, 5000.05, 55000.55)
                     << LigneTaxeService(u"piscine"_s, 10000.25, 5.5, 550.01, 10550.26)
                     << LigneTaxeService(u"pressing"_s, 999.5, 0, 0, 999.5);
            ht += 161000.75;
            tva += 23550.15;
        }
        // 612.75 × 11 = 6740.25, which reads back as 6740 further down.
        const double tdt = 612.75 * 11;
        const StatTaxes s(u"2026-03-01"_s, u"2026-03-31"_s, u"RNI"_s, u"FCFA"_s, 18, 5.5, 612.75, false, 11,
                          ht, tva, tdt, ht + tva + tdt, services);
        const PdfReadBack pdf(*buildTaxesPdf(u"Lac"_s, s, genereLe));
        const QString t = pdf.allText();
        const QString f = u" FCFA"_s;
        // Matches one service row: base, rate or "—", VAT, total. The motif's own group makes the
        // amounts captures 1, 3 and 4, with the rate in 2.
        const QRegularExpression ligne(MontantsLus::motif + f + u" (\\d+(?:,\\d+)? %|—) "_s +
                                       MontantsLus::motif + f + u" "_s + MontantsLus::motif + f);
        qint64 sommeHt = 0, sommeTva = 0, sommeTtc = 0;
        qsizetype lues = 0;
        QStringList taux;
        // Rows come back in document order, so the nth match is checked against services[n]. The
        // printed base and VAT may be rounded but must stay within one unit of the exact amounts
        // while still adding up exactly to the printed total.
        for (const QRegularExpressionMatch &m : ligne.globalMatch(t)) {
            const qint64 h = MontantsLus::valeur(m.captured(1)), v = MontantsLus::valeur(m.captured(3)),
                         c = MontantsLus::valeur(m.captured(4));
            QVERIFY2(h + v == c, qPrintable(m.captured(0)));
            const LigneTaxeService &l = services[lues];
            QVERIFY2(std::abs(h - l.montantHt) < 1 && std::abs(v - l.montantTva) < 1,
                     qPrintable(m.captured(0)));
            taux << m.captured(2);
            sommeHt += h;
            sommeTva += v;
            sommeTtc += c;
            ++lues;
        }
        QCOMPARE(lues, services.size());
        // The rate keeps its decimal with a French comma: 5.5 reads "5,5 %".
        QCOMPARE(taux.mid(0, 4), (QStringList{u"18 %"_s, u"10 %"_s, u"5,5 %"_s, u"—"_s}));
        // The synthesis figures read back as whole units. The column sums must match them exactly,
        // and the total with tax must also hold the tourist tax.
        const qint64 baseHt = MontantsLus::apres(t, u"Base HT totale"_s, u"FCFA"_s);
        const qint64 collectee = MontantsLus::apres(t, u"TVA collectée"_s, u"FCFA"_s);
        const qint64 tdtCollectee = MontantsLus::apres(t, u"TDT collectée (11 nuit(s))"_s, u"FCFA"_s);
        QCOMPARE(sommeHt, baseHt);
        QCOMPARE(sommeTva, collectee);
        QCOMPARE(sommeTtc, baseHt + collectee);
        QCOMPARE(MontantsLus::apres(t, u"Total TTC"_s, u"FCFA"_s), baseHt + collectee + tdtCollectee);
        QCOMPARE(tdtCollectee, qint64(6740));
        QVERIFY(t.contains(u"612,75 FCFA × 11 nuit(s) 6 740 FCFA"_s));
        QVERIFY(t.contains(u"TVA Héberg. 18 % • Autres 5,5 %"_s));
        // An empty result from layoutFault passes; anything else becomes the failure message.
        const QString faute = pdf.layoutFault(28);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
        // Four rows fit on one page, while 48 rows must spill onto a second.
        QCOMPARE(pdf.pageCount() > 1, repetitions > 1);
    }

    // Rows whose total with tax holds more than base + VAT (the tourist tax inside the lodging) print the
    // server's total, each less than one unit from it, and the column still adds up to "Total TTC"; a row
    // that holds just base + VAT still reads so.
    void rowTotalsWithTaxAreTheServers_data()
    {
        QTest::addColumn<QList<LigneTaxeService>>("services");
        QTest::addColumn<double>("tdt");
        // The lodging total of 130000 is 12000 above 100000 + 18000, the tourist tax it holds,
        // equal to tdt.
        QTest::newRow("tourist tax inside the lodging")
            << QList<LigneTaxeService>{LigneTaxeService(u"nuitee"_s, 100000, 18, 18000, 130000),
                                       LigneTaxeService(u"restaurant"_s, 50000, 18, 9000, 59000)}
            << 12000.0;
        // 59600.75 and 47800.75 each sit 600.25 above base + VAT, together the 1200.5 of tdt. The
        // bar row, 1000.5 + 180 = 1180.5, holds just base + VAT.
        QTest::newRow("halves on two rows")
            << QList<LigneTaxeService>{LigneTaxeService(u"nuitee"_s, 50000.5, 18, 9000, 59600.75),
                                       LigneTaxeService(u"salle_conference"_s, 40000.5, 18, 7200, 47800.75),
                                       LigneTaxeService(u"bar"_s, 1000.5, 18, 180, 1180.5)}
            << 1200.5;
    }
    void rowTotalsWithTaxAreTheServers()
    {
        using namespace taxes_pdf_test;
        QFETCH(QList<LigneTaxeService>, services);
        QFETCH(double, tdt);
        // The total with tax given to the stats is the rows' sum, so the printed "Total TTC" is
        // what the row column must add up to.
        double ht = 0, tva = 0, ttc = 0;
        for (const LigneTaxeService &l : services) {
            ht += l.montantHt;
            tva += l.montantTva;
            ttc += l.montantTtc;
        }
        const StatTaxes s(u"2026-03-01"_s, u"2026-03-31"_s, u"RNI"_s, u"FCFA"_s, 18, 18, 100, true, 12, ht,
                          tva, tdt, ttc, services);
        const QString t = PdfReadBack(*buildTaxesPdf(u"Lac"_s, s, genereLe)).allText();
        const QString f = u" FCFA"_s;
        // Here the rate group is non-capturing, so base, VAT and total are captures 1, 2 and 3.
        const QRegularExpression ligne(MontantsLus::motif + f + u" (?:\\d+(?:,\\d+)? %|—) "_s +
                                       MontantsLus::motif + f + u" "_s + MontantsLus::motif + f);
        qint64 sommeTtc = 0;
        qsizetype lues = 0;
        for (const QRegularExpressionMatch &m : ligne.globalMatch(t)) {
            const LigneTaxeService &l = services[lues++];
            const qint64 h = MontantsLus::valeur(m.captured(1)), v = MontantsLus::valeur(m.captured(2)),
                         c = MontantsLus::valeur(m.captured(3));
            QVERIFY2(std::abs(c - l.montantTtc) < 1, qPrintable(m.captured(0)));
            // Only rows without tourist tax inside must read base + VAT = total; the others print
            // the server's total as it stands.
            if (l.montantTtc == l.montantHt + l.montantTva)
                QVERIFY2(h + v == c, qPrintable(m.captured(0)));
            sommeTtc += c;
        }
        QCOMPARE(lues, services.size());
        QCOMPARE(sommeTtc, MontantsLus::apres(t, u"Total TTC"_s, u"FCFA"_s));
    }

    void partsLeftOut_data()
    {
        QTest::addColumn<QString>("regime");
        QTest::addColumn<double>("tva");
        QTest::addColumn<double>("tdt");
        QTest::addColumn<bool>("services");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // With no VAT and no tourist tax collected, both lines leave the synthesis and both cards
        // go, while Total TTC stays.
        QTest::newRow("nothing collected")
            << u"RNI"_s << 0.0 << 0.0 << true << QStringList{u"Total TTC"_s}
            << QStringList{u"TVA collectée"_s, u"TDT collectée"_s, u"TVA COLLECTÉE"_s, u"TDT COLLECTÉE"_s};
        // An empty regime prints "Non défini" right before the period. Without VAT the rate detail
        // and the VAT card go, while the TDT card stays.
        QTest::newRow("TDT only, no regime")
            << QString() << 0.0 << 12000.0 << true
            << QStringList{u"Régime : Non défini Période"_s, u"TDT COLLECTÉE"_s}
            << QStringList{u"TVA Héberg."_s, u"TVA COLLECTÉE"_s};
        // With an empty service list the detail table and its header vanish, but the synthesis
        // remains.
        QTest::newRow("no service") << u"RNI"_s << 0.0 << 0.0 << false << QStringList{u"SYNTHÈSE"_s}
                                    << QStringList{u"DÉTAIL TVA PAR SERVICE"_s, u"Base HT TVA %"_s};
    }
    void partsLeftOut()
    {
        using namespace taxes_pdf_test;
        QFETCH(QString, regime);
        QFETCH(double, tva);
        QFETCH(double, tdt);
        QFETCH(bool, services);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const PdfReadBack pdf(*buildTaxesPdf(
            u"Lac"_s, stats(regime, tva, tdt, services ? lignes() : QList<LigneTaxeService>{}), genereLe));
        const QString t = pdf.allText();
        for (const QString &p : present)
            QVERIFY2(t.contains(p), qPrintable(p));
        for (const QString &a : absent)
            QVERIFY2(!t.contains(a), qPrintable(a));
    }

    void oneDayAndManyServices()
    {
        using namespace taxes_pdf_test;
        // Forty identical rows, 40 × 180 = 7200 of VAT, push the detail onto a second page.
        QList<LigneTaxeService> beaucoup;
        for (int i = 0; i < 40; ++i)
            beaucoup.append(LigneTaxeService(u"restaurant"_s, 1000, 18, 180, 1180));
        const PdfReadBack pdf(*buildTaxesPdf(
            u"Lac"_s, stats(u"RNI"_s, 7200, 0, beaucoup, u"2026-03-31"_s, u"2026-03-31"_s), genereLe));
        QCOMPARE(pdf.pageCount(), 2);
        // When start and end are the same day, the period shows one date, followed directly by the
        // generation line.
        QVERIFY(pdf.text(0).contains(u"Période : 31 mars 2026 Généré"_s));
        // Each page's footer carries its own number over the page count.
        QVERIFY(pdf.text(0).startsWith(u"BIVORA • Page 1 / 2"_s));
        QVERIFY(pdf.text(1).startsWith(u"BIVORA • Page 2 / 2"_s));
    }

    void periodNotADate()
    {
        using namespace taxes_pdf_test;
        // A start that is no date yields no document, so the result tests false.
        QVERIFY(!buildTaxesPdf(u"Lac"_s, stats(u"RNI"_s, 0, 0, {}, u"mars"_s), genereLe));
        // The file name joins the two ISO dates after "taxes_".
        QCOMPARE(TaxesPdf::nomDocument(stats(u"RNI"_s, 0, 0)), u"taxes_2026-03-01_2026-03-31"_s);
    }
};

// QTEST_MAIN generates main(), which runs each private slot as a test, with each _data slot
// feeding the slot of the same name.
QTEST_MAIN(TaxesPdfTest)
#include "taxes_pdf_test.moc"
