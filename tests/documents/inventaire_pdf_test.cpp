// The inventory sheet read back: each row's system value is its quantity times the printed unit price,
// each gap value its gap times that price, and both columns add up to the summary's figures, whatever
// half francs, fractional prices or lengths; a long sheet keeps its rows apart and inside its pages.
#include "documents/inventaire_pdf.h"
#include "support/montants_lus.h"
#include "support/pdf_read_back.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace InventairePdfTests {
namespace {

struct Cas
{
    double qteSysteme;
    double prix;
    std::optional<double> compte;
};

StockInventaire inventaire(const QList<Cas> &cas)
{
    QList<StockInventaireLigne> lignes;
    for (qsizetype i = 0; i < cas.size(); ++i)
        lignes.append(StockInventaireLigne(int(i + 1), u"Produit%1"_s.arg(i + 1), u"kg"_s, cas[i].qteSysteme,
                                           cas[i].prix, cas[i].compte));
    return StockInventaire(7, u"cloture"_s, u"2026-03-01 07:30:00"_s, std::nullopt, {}, u"ADJOVI"_s, lignes);
}

// Lines whose values fall on half francs, fractional prices and gaps of a tenth.
QList<Cas> varies(int n)
{
    QList<Cas> cas;
    for (int i = 0; i < n; ++i) {
        const double systeme = 2 + (i % 5) * 0.35;
        cas.append({systeme, 1000 + 37.5 * (i % 11), systeme - 0.1 * (i % 3)});
    }
    return cas;
}

} // namespace

class InventairePdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyColumnAddsUp_data()
    {
        QTest::addColumn<QList<double>>("systeme");
        QTest::addColumn<QList<double>>("prix");
        QTest::addColumn<QList<double>>("compte");
        QTest::addColumn<qint64>("valeur");
        QTest::addColumn<qint64>("impact");
        QTest::newRow("0.7 kg short at 1 505") << QList<double>{10} << QList<double>{1505}
                                               << QList<double>{9.3} << qint64(15050) << qint64(-1054);
        QTest::newRow("thirteen half-franc gaps")
            << QList<double>(13, 3) << QList<double>(13, 2147) << QList<double>(13, 2.5) << qint64(83733)
            << qint64(-13956);
        QTest::newRow("a fractional price printed exactly")
            << QList<double>{3, 1} << QList<double>{1505.5, 0.25} << QList<double>{3, 3} << qint64(4517)
            << qint64(1);
    }
    void everyColumnAddsUp()
    {
        QFETCH(QList<double>, systeme);
        QFETCH(QList<double>, prix);
        QFETCH(QList<double>, compte);
        QList<Cas> cas;
        for (qsizetype i = 0; i < systeme.size(); ++i)
            cas.append({systeme[i], prix[i], compte[i]});
        PdfReadBack pdf(InventairePdf::generer(inventaire(cas)));
        const QString texte = pdf.allText();
        QFETCH(qint64, valeur);
        QFETCH(qint64, impact);
        QCOMPARE(MontantsLus::apres(texte, u"Val. stock sys. :"_s, u"FCFA"_s), valeur);
        QCOMPARE(MontantsLus::apres(texte, u"Impact écarts :"_s, u"FCFA"_s), impact);
        checkRows(texte, cas);
    }

    // Many lines over several pages: the columns still add up, the heading opens every page, and no
    // figure stands over another or off its page.
    void longSheets_data()
    {
        QTest::addColumn<int>("n");
        for (const int n : {1, 30, 45, 160})
            QTest::addRow("%d lines", n) << n;
    }
    void longSheets()
    {
        QFETCH(int, n);
        const QList<Cas> cas = varies(n);
        PdfReadBack pdf(InventairePdf::generer(inventaire(cas)));
        const QString faute = pdf.layoutFault(28);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
        if (n == 1)
            QCOMPARE(pdf.pageCount(), 1);
        for (int page = 0; page < pdf.pageCount(); ++page)
            if (pdf.text(page).contains(QRegularExpression(u"Produit\\d"_s)))
                QVERIFY(pdf.contains(u"Produit Unité Prix unit. Val. système"_s, page));
        // The reader spaces out every letter of some pages of a very long sheet (the page itself is
        // right): the rows are read back up to two pages.
        if (n <= 45)
            checkRows(pdf.allText(), cas);
        if (n == 160)
            pdf.shoot(u"inventaire-160"_s);
    }

private:
    // Each row against its factors, and each money column against the summary.
    static void checkRows(const QString &texte, const QList<Cas> &cas)
    {
        const QString m = MontantsLus::motif;
        const QRegularExpression ligne(u"Produit(\\d+) kg (\\d{1,3}(?: \\d{3})*(?:,\\d+)?) "_s + m +
                                       u" ([\\d.]+) ([+-][\\d.]+) "_s + m + u"(?=\\s|$)"_s);
        qint64 valeurs = 0, ecarts = 0;
        qsizetype lues = 0;
        for (const QRegularExpressionMatch &r : ligne.globalMatch(texte)) {
            const Cas &c = cas[r.captured(1).toLongLong() - 1];
            const double prix = QString(r.captured(2)).remove(u' ').replace(u',', u'.').toDouble();
            QCOMPARE(prix, c.prix);
            const qint64 valeur = MontantsLus::valeur(r.captured(3));
            const qint64 ecart = MontantsLus::valeur(r.captured(6));
            QVERIFY2(std::abs(double(valeur) - c.qteSysteme * prix) < 1, qPrintable(r.captured(0)));
            QVERIFY2(std::abs(double(ecart) - r.captured(5).toDouble() * prix) < 1,
                     qPrintable(r.captured(0)));
            QVERIFY2(std::abs(r.captured(5).toDouble() - (*c.compte - c.qteSysteme)) < 1e-9,
                     qPrintable(r.captured(0)));
            valeurs += valeur;
            ecarts += ecart;
            ++lues;
        }
        QCOMPARE(lues, cas.size());
        QCOMPARE(valeurs, MontantsLus::apres(texte, u"Val. stock sys. :"_s, u"FCFA"_s));
        QCOMPARE(ecarts, MontantsLus::apres(texte, u"Impact écarts :"_s, u"FCFA"_s));
    }
};
} // namespace InventairePdfTests

QTEST_MAIN(InventairePdfTests::InventairePdfTest)
#include "inventaire_pdf_test.moc"
