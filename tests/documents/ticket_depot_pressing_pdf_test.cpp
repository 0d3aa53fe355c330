// The laundry deposit ticket read back from its PDF: one A4 page, the client's copy above the cut line
// and the hotel's below, the same but for their label, and totals that add up under each tax regime.
#include "base/formatters.h"
#include "documents/ticket_depot_pressing_pdf.h"
#include "models/config_hotel.h"
#include "support/montants_lus.h"
#include "support/pdf_read_back.h"
#include "widgets/recap_tva.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace TicketDepotPressingPdfTests {
namespace {
// Order 7 for room 203, dropped off on 1 March 2026 at 09:05. The id prints as PRESS-00007 and the
// date as "01/03/2026 - 09:05", and an empty room drops the room line.
CommandePressing commande(QList<LignePressing> articles, const QString &chambre = u"203"_s)
{
    CommandePressing c;
    c.id = 7;
    c.clientNom = u"NDIAYE Bérénice"_s;
    c.chambreNumero = chambre;
    c.typeService = u"nettoyage_sec"_s;
    c.dateDepot = QDateTime(QDate(2026, 3, 1), QTime(9, 5));
    c.articles = std::move(articles);
    return c;
}

// Hotel fields in order: name, address, phone, whether the regime is RNI, whether prices include
// tax, and the rate. figuresDuRecap reads these back as estRni, prixTtc and tauxTva.
TicketPressingService::Hotel hotel(bool rni, bool ttc, double taux)
{
    return {
        u"Hôtel Les Cocotiers"_s, u"Boulevard de la Marina - Cotonou"_s, u"21 30 00 00"_s, rni, ttc, taux};
}

// Articles named "Article1", "Article2"… at the given quantities and prices.
QList<LignePressing> articlesNumerotes(const QList<double> &quantites, const QList<double> &prix)
{
    // Quantities are truncated to int and indexed by the price list, so quantites needs at least
    // as many entries as prix.
    QList<LignePressing> articles;
    for (qsizetype i = 0; i < prix.size(); ++i)
        articles.append({u"Article%1"_s.arg(i + 1), u"haut"_s, int(quantites[i]), prix[i]});
    return articles;
}

// The amounts the payment dialog's recap box shows for the same order, by label.
QMap<QString, qint64> figuresDuRecap(const CommandePressing &c, const TicketPressingService::Hotel &h)
{
    // Mirrors the hotel in a config: an RNI or RS regime, prices with or without tax, and the rate
    // for services other than lodging.
    ConfigHotel config;
    config.regimeFiscal = h.estRni ? u"RNI"_s : u"RS"_s;
    config.servicesPrixTtc = h.prixTtc;
    config.tvaAutres = h.tauxTva;
    RecapTva recap(c.total(), config, false);
    // Labels and amounts are paired by position, so both searches must return the widgets in the
    // same order; "FCFA" is stripped before parsing. When the box shows no tax lines, the map
    // stays empty.
    const QList<QLabel *> libelles = recap.findChildren<QLabel *>(u"recap_tva_libelle"_s);
    const QList<QLabel *> montants = recap.findChildren<QLabel *>(u"recap_tva_montant"_s);
    QMap<QString, qint64> figures;
    for (qsizetype i = 0; i < libelles.size(); ++i)
        figures.insert(libelles[i]->text(), MontantsLus::valeur(montants[i]->text().remove(u"FCFA"_s)));
    return figures;
}
} // namespace

class TicketDepotPressingPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothCopiesAroundTheCutLine()
    {
        // Two suits at 5900 outside RNI: no tax line anywhere and a single TOTAL of 11800 per
        // copy.
        PdfReadBack pdf(TicketPressingService::generer(commande({{u"Costume"_s, u"haut"_s, 2, 5900}}),
                                                       hotel(false, false, 0)));
        QVERIFY(pdf.readable());
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        const QString texte = pdf.text();
        const qsizetype client = texte.indexOf(u"COPIE CLIENT"_s);
        const qsizetype coupe = texte.indexOf(u"Couper ici"_s);
        const qsizetype hotelCopie = texte.indexOf(u"COPIE HOTEL"_s);
        // The client's label, the cut line and the hotel's label must come in this order; the
        // whole text is printed on failure.
        QVERIFY2(client >= 0 && coupe > client && hotelCopie > coupe, qPrintable(texte));
        // Each header item appears exactly once per copy, hence twice, and plain puts the expected
        // string into its read-back form.
        for (const QString &attendu :
             {u"BON DE DEPOT PRESSING"_s, u"PRESS-00007"_s, u"Chambre"_s, u"Nettoyage à sec"_s,
              u"Tel : 21 30 00 00"_s, u"Depose le : 01/03/2026 - 09:05"_s, u"2x Costume"_s})
            QCOMPARE(texte.count(PdfReadBack::plain(attendu)), 2);
        QCOMPARE(texte.count(u"TOTAL 11 800 FCFA"_s), 2);
        QVERIFY(!texte.contains(u"TVA"_s));
    }

    void totalsUnderEachRegime_data()
    {
        QTest::addColumn<bool>("rni");
        QTest::addColumn<bool>("ttc");
        QTest::addColumn<double>("taux");
        QTest::addColumn<double>("prix");
        QTest::addColumn<QStringList>("attendus");
        // Prices with tax: 2 × 5900 = 11800 with tax, and 11800 / 1.18 = 10000 before tax with
        // 1800 of VAT, so the row shows 10000.
        QTest::newRow("prices with tax")
            << true << true << 18.0 << 5900.0
            << QStringList{u"Costume 10 000 FCFA"_s, u"Sous-total HT 10 000 FCFA"_s,
                           u"TVA (18 %) 1 800 FCFA"_s, u"TOTAL TTC 11 800 FCFA"_s};
        // Prices without tax: 2 × 5000 = 10000, and adding 18 % gives the same 1800 and 11800.
        QTest::newRow("prices without tax")
            << true << false << 18.0 << 5000.0
            << QStringList{u"Costume 10 000 FCFA"_s, u"Sous-total HT 10 000 FCFA"_s,
                           u"TVA (18 %) 1 800 FCFA"_s, u"TOTAL TTC 11 800 FCFA"_s};
        // At rate 0 the tax detail gives way to a single TOTAL of 10000.
        QTest::newRow("rate 0") << true << true << 0.0 << 5000.0 << QStringList{u"TOTAL 10 000 FCFA"_s};
    }
    void totalsUnderEachRegime()
    {
        QFETCH(bool, rni);
        QFETCH(bool, ttc);
        QFETCH(double, taux);
        QFETCH(double, prix);
        QFETCH(QStringList, attendus);
        PdfReadBack pdf(TicketPressingService::generer(commande({{u"Costume"_s, u"haut"_s, 2, prix}}),
                                                       hotel(rni, ttc, taux)));
        for (const QString &attendu : attendus)
            QVERIFY2(pdf.text().count(attendu) == 2, qPrintable(attendu + u" in "_s + pdf.text()));
    }

    // Rows, totals and tax read back from the client's copy: the rows add up to the total over them,
    // each less than one unit from its exact amount; before tax and the tax add up to the total with
    // tax; the rate keeps its decimals; and the payment dialog's recap box shows the same figures.
    void everyFigureAddsUp_data()
    {
        QTest::addColumn<bool>("rni");
        QTest::addColumn<bool>("ttc");
        QTest::addColumn<double>("taux");
        QTest::addColumn<QList<double>>("quantites");
        QTest::addColumn<QList<double>>("prix");
        QTest::addColumn<QList<qint64>>(
            "attendus"); // before tax, tax, with tax (the total alone without tax)
        // Three rows of 1000 with 18 % inside: 3000 / 1.18 = 2542.37 gives 2542 before tax and 458
        // of VAT. Each row's exact 847.46 must round so that the three printed rows still sum to
        // 2542.
        QTest::newRow("three equal rows with 18 % inside")
            << true << true << 18.0 << QList<double>{1, 1, 1} << QList<double>{1000, 1000, 1000}
            << QList<qint64>{2542, 458, 3000};
        // 5000 + 4900 + 3525 + 3590 = 17015 with tax, and 17015 / 1.18 = 14419.49 gives 14419
        // before tax, leaving 2596.
        QTest::newRow("four rows with 18 % inside")
            << true << true << 18.0 << QList<double>{1, 2, 3, 1} << QList<double>{5000, 2450, 1175, 3590}
            << QList<qint64>{14419, 2596, 17015};
        // 3 × 1001 = 3003, and 5.5 % of it is 165.165, read as 165, for a total of 3168.
        QTest::newRow("5.5 % added") << true << false << 5.5 << QList<double>{3} << QList<double>{1001}
                                     << QList<qint64>{3003, 165, 3168};
        // 5.5 % of 1100 is 60.5, printed as 61, for a total of 1161.
        QTest::newRow("5.5 % added to a half-franc tax")
            << true << false << 5.5 << QList<double>{1} << QList<double>{1100}
            << QList<qint64>{1100, 61, 1161};
        // Outside RNI only the total prints: 2500.5 + 1000.5 + 10 = 3511.
        QTest::newRow("half francs without tax") << false << false << 18.0 << QList<double>{1, 1, 1}
                                                 << QList<double>{2500.5, 1000.5, 10} << QList<qint64>{3511};
        // 2 × 0.25 = 0.5 prints as 1, with no tax line at rate 0.
        QTest::newRow("half francs at rate 0")
            << true << true << 0.0 << QList<double>{2} << QList<double>{0.25} << QList<qint64>{1};
    }
    void everyFigureAddsUp()
    {
        QFETCH(bool, rni);
        QFETCH(bool, ttc);
        QFETCH(double, taux);
        QFETCH(QList<double>, quantites);
        QFETCH(QList<double>, prix);
        QFETCH(QList<qint64>, attendus);
        const CommandePressing c = commande(articlesNumerotes(quantites, prix));
        const TicketPressingService::Hotel h = hotel(rni, ttc, taux);
        PdfReadBack pdf(TicketPressingService::generer(c, h));
        // Keeps only the text before the first "COPIE CLIENT" label, the part the checks below
        // read as the client's copy.
        const QString copie = pdf.text().section(u"COPIE CLIENT"_s, 0, 0);

        // Captures the quantity, then the article's number, which gives its index back into
        // quantites and prix, then the amount through the motif.
        const QRegularExpression ligne(u"(\\d+)x Article(\\d+) "_s + MontantsLus::motif + u" FCFA"_s);
        qint64 somme = 0;
        qsizetype lues = 0;
        for (const QRegularExpressionMatch &m : ligne.globalMatch(copie)) {
            const qsizetype i = m.captured(2).toLongLong() - 1;
            // Row amounts are shown before tax only under RNI with tax-inclusive prices and a
            // positive rate. Otherwise the exact amount is quantity × price, e.g. 2 × 0.25 = 0.5.
            const bool horsTaxe = rni && ttc && taux > 0;
            const double exact = quantites[i] * prix[i] * (horsTaxe ? 100 / (100 + taux) : 1);
            const qint64 lu = MontantsLus::valeur(m.captured(3));
            QVERIFY2(std::abs(double(lu) - exact) < 1, qPrintable(m.captured(0)));
            somme += lu;
            ++lues;
        }
        QCOMPARE(lues, prix.size());

        // A single expected figure means no tax detail: the TOTAL and the sum of the rows must
        // both equal it, and the recap box shows no figures.
        if (attendus.size() == 1) {
            QCOMPARE(MontantsLus::apres(copie, u"TOTAL"_s, u"FCFA"_s), attendus[0]);
            QCOMPARE(somme, attendus[0]);
            QVERIFY(figuresDuRecap(c, h).isEmpty());
            return;
        }
        // QString::number drops trailing zeros and the point becomes a comma: 18 gives "TVA (18
        // %)", and 5.5 gives "TVA (5,5 %)".
        const QString tva = u"TVA (%1 %)"_s.arg(QString::number(taux).replace(u'.', u','));
        QCOMPARE(MontantsLus::apres(copie, u"Sous-total HT"_s, u"FCFA"_s), attendus[0]);
        QCOMPARE(MontantsLus::apres(copie, tva, u"FCFA"_s), attendus[1]);
        QCOMPARE(MontantsLus::apres(copie, u"TOTAL TTC"_s, u"FCFA"_s), attendus[2]);
        QCOMPARE(attendus[0] + attendus[1], attendus[2]);
        QCOMPARE(somme, attendus[0]);
        // The payment dialog's box must show the same three figures under its own labels, with its
        // rate label built through Formatters::taux.
        const QMap<QString, qint64> recap = figuresDuRecap(c, h);
        QCOMPARE(recap.value(u"Sous-total HT"_s), attendus[0]);
        QCOMPARE(recap.value(u"TVA ("_s + Formatters::taux(taux) + u" %)"_s), attendus[1]);
        QCOMPARE(recap.value(u"Total TTC"_s), attendus[2]);
    }

    // Orders of every length: both copies whole, each article on each, nothing printed over anything
    // nor off the page; a short order keeps both copies on one page around the cut line.
    void everyLengthKeepsBothCopiesWhole_data()
    {
        QTest::addColumn<bool>("rni");
        QTest::newRow("with the tax detail") << true;
        QTest::newRow("without tax") << false;
    }
    void everyLengthKeepsBothCopiesWhole()
    {
        QFETCH(bool, rni);
        // Each order has n rows of 1250.5, and each row prints four digits whether shown before
        // tax (1250.5 / 1.18 ≈ 1059.7) or as is.
        for (int n = 1; n <= 40; ++n) {
            const QList<double> prix(n, 1250.5);
            const CommandePressing c = commande(articlesNumerotes(QList<double>(n, 1), prix));
            PdfReadBack pdf(TicketPressingService::generer(c, hotel(rni, true, 18)));
            const QString cas = u"%1 lines: "_s.arg(n);
            const QString faute = pdf.layoutFault(20);
            QVERIFY2(faute.isEmpty(), qPrintable(cas + faute));
            // Read without spaces: the reader spaces out every letter of some later pages.
            const QString texte = pdf.allText().remove(u' ');
            // The lookahead needs exactly four digits and then FCFA, so "1xArticle1" cannot match
            // inside "1xArticle101059FCFA", where five digits follow.
            for (int i = 1; i <= n; ++i)
                QVERIFY2(texte.count(QRegularExpression(u"1xArticle%1(?=\\d{4}FCFA)"_s.arg(i))) == 2,
                         qPrintable(cas + u"Article%1"_s.arg(i)));
            // Each copy label prints once, even when the order runs over several pages.
            QVERIFY2(texte.count(u"COPIECLIENT"_s) == 1 && texte.count(u"COPIEHOTEL"_s) == 1,
                     qPrintable(cas));
            QVERIFY2(texte.count(rni ? u"TOTALTTC"_s : u"TOTAL"_s) == 2, qPrintable(cas));
            // Up to five rows, both copies share one page.
            if (n <= 5)
                QVERIFY2(pdf.pageCount() == 1, qPrintable(cas + u"more than one page"_s));
            // The hotel's copy starts after the client's ends, on the same page or the next.
            QVERIFY(texte.indexOf(u"COPIECLIENT"_s) < texte.lastIndexOf(u"1xArticle1"_s));
            if (n == 9 || n == 40)
                pdf.shoot(u"ticket-depot-%1-%2"_s.arg(rni ? u"tva"_s : u"sans"_s).arg(n));
        }
    }

    void orderWithoutRoomOrLines()
    {
        // No room, no articles and an empty phone: the room and phone lines drop, and each copy
        // keeps its Articles heading and a TOTAL of 0.
        PdfReadBack pdf(
            TicketPressingService::generer(commande({}, QString()), {u"Hotel"_s, {}, {}, false, false, 0}));
        QVERIFY(!pdf.text().contains(u"Chambre"_s));
        QVERIFY(!pdf.text().contains(u"Tel :"_s));
        QCOMPARE(pdf.text().count(u"Articles"_s), 2);
        QCOMPARE(pdf.text().count(u"TOTAL 0 FCFA"_s), 2);
    }

    void orderCode()
    {
        // The code pads the id to five digits, and longer ids print whole.
        QCOMPARE(TicketPressingService::code(7), u"PRESS-00007"_s);
        QCOMPARE(TicketPressingService::code(123456), u"PRESS-123456"_s);
    }
};
} // namespace TicketDepotPressingPdfTests

// QTEST_MAIN generates main(), which runs each private slot of the namespaced class as a test.
QTEST_MAIN(TicketDepotPressingPdfTests::TicketDepotPressingPdfTest)
#include "ticket_depot_pressing_pdf_test.moc"
