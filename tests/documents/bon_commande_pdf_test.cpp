// The purchase order, read back from its PDF: number, dates, supplier, articles, totals with the tax
// they hold, notes, signatures, footer and pages.
#include "documents/bon_commande_pdf.h"
#include "documents/pdf_formats.h"
#include "models/config_hotel.h"
#include "models/stock.h"
#include "support/pdf_read_back.h"

#include <QPointF>
#include <QRegularExpression>
#include <QTest>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Builds one order line from its name, unit, quantity and unit price, with the leading constructor
// argument always 0; the tests vary only these four values.
StockApproLigne article(const QString &nom, const QString &unite, double quantite, double prix)
{
    return StockApproLigne(0, nom, unite, quantite, prix);
}

// Every order built here carries 42 and a creation stamp of "2024-03-05 14:30:00". The header test
// reads them back as the number BC-000042 and the date 05/03/2024. The reception date and the
// notes are the parts a test may change.
StockAppro commande(const QList<StockApproLigne> &lignes, const QString &fournisseur = u"Brakina SA"_s,
                    const QString &dateReception = u"2024-03-08"_s, const QString &notes = {})
{
    return StockAppro(42, 3, fournisseur, u"2024-03-05 14:30:00"_s, dateReception, notes, u"commande"_s, 0.0,
                      lignes);
}

// The rate given here goes into tvaHebergement, and the tests expect it as the rate of the order's
// "TVA (… %)" row; 0 removes the rows before tax.
ConfigHotel hotel(double tva = 18)
{
    ConfigHotel c;
    c.nom = u"Hôtel Les Palmiers"_s;
    c.enteteFacture = u"Hôtel *** — Affaires et séminaires"_s;
    c.adresse = u"Avenue Kwame Nkrumah"_s;
    c.ville = u"Ouagadougou"_s;
    c.pays = u"Burkina Faso"_s;
    c.telephone = u"+226 25 30 00 00"_s;
    c.email = u"achats@lespalmiers.bf"_s;
    c.rccm = u"BF-OUA-2019-B-1234"_s;
    c.ifu = u"00012345X"_s;
    c.tvaHebergement = tva;
    return c;
}

// Three articles: 10 × 9 000 = 90 000 and 2.5 × 1 120 = 2 800 give the 92 800 total. The third has
// price 0, so it prints "-" for price and amount and adds nothing.
QList<StockApproLigne> boissons()
{
    return {article(u"Bière Brakina 65 cl"_s, u"casier"_s, 10, 9000),
            article(u"Eau minérale Lafi 1,5 l"_s, u"pack"_s, 2.5, 1120),
            article(u"Jus de bissap"_s, u"litre"_s, 12, 0)};
}

// Generates the order's PDF and hands the bytes to the read-back helper, so each test checks the
// text and pages as a reader would get them.
PdfReadBack lire(const StockAppro &c, const ConfigHotel &h = hotel())
{
    return PdfReadBack(BonCommandePdf::generer(c, h));
}

// An amount as the text read back writes it: "177 731" is 177731.
double valeur(const QString &texte)
{
    return QString(texte).remove(u' ').toDouble();
}

// The amounts printed in the "Montant" column, one per priced article (each unit is "carton").
QList<double> montantsDesLignes(const QString &texte)
{
    // Compiled once, being static. Only rows whose unit is "carton" and which carry both a price
    // and an amount match, so a row printed with "- -" is not counted. The quantity part accepts
    // "2.50", and capture 1 is the last amount, the Montant column.
    static const QRegularExpression rangee(u"carton [0-9.]+ [0-9 ]+ FCFA ([0-9 ]+) FCFA"_s);
    QList<double> montants;
    for (auto it = rangee.globalMatch(texte); it.hasNext();)
        montants.append(valeur(it.next().captured(1)));
    return montants;
}

// The amount of the totals row that starts with the label ("TOTAL", "Montant HT", "TVA (18 %)").
double montantTotal(const QString &texte, const QString &libelle)
{
    // The label is escaped because "TVA (18 %)" holds parentheses. Matching is case-sensitive, so
    // "TOTAL" does not find the recap's "Montant total". The result is -1 when the row is absent,
    // a value no printed amount takes.
    const QRegularExpression rangee(QRegularExpression::escape(libelle) + u" ([0-9 ]+) FCFA"_s);
    const QRegularExpressionMatch trouve = rangee.match(texte);
    return trouve.hasMatch() ? valeur(trouve.captured(1)) : -1;
}

// Articles whose amounts have fractions of a franc, so that rounding each one on its own would miss.
QList<StockApproLigne> articlesAuxCentimes(int nombre)
{
    QList<StockApproLigne> lignes;
    // Quantity is 1 for every third article and 2.5 otherwise, so most amounts carry fractions.
    // For i = 1 the amount is 2.5 × 1 097.50 = 2 743.75, for i = 2 it is 2.5 × 1 194.63 = 2
    // 986.575, and for i = 3 it is 1 × 1 291.76.
    for (int i = 1; i <= nombre; ++i)
        lignes.append(article(u"Article"_s, u"carton"_s, i % 3 == 0 ? 1 : 2.5, 1000.37 + 97.13 * i));
    return lignes;
}

} // namespace

// Each private slot is a Qt Test case, and a slot ending in _data supplies the rows its namesake
// runs once each.
class BonCommandePdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerAndInformation()
    {
        PdfReadBack pdf = lire(commande(boissons()));
        QVERIFY(pdf.readable());
        QCOMPARE(pdf.pageCount(), 1);
        // 595 × 842 points is an A4 page.
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Title).toString(),
                 u"Bon de commande BC-000042"_s);
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Author).toString(),
                 u"Hôtel Les Palmiers"_s);
        // The address line joins ville and pays with a comma, and the recap's "Montant total"
        // repeats the table's 92 800 total. On failure the whole read-back text is printed.
        QVERIFY2(PdfReadBack::inOrder(pdf.text(),
                                      {u"Hôtel Les Palmiers"_s, u"Hôtel *** — Affaires et séminaires"_s,
                                       u"Avenue Kwame Nkrumah"_s, u"Ouagadougou, Burkina Faso"_s,
                                       u"Tél : +226 25 30 00 00"_s, u"achats@lespalmiers.bf"_s,
                                       u"RCCM : BF-OUA-2019-B-1234"_s, u"BON DE COMMANDE"_s, u"BC-000042"_s,
                                       u"Date : 05/03/2024"_s, u"FOURNISSEUR"_s, u"Brakina SA"_s,
                                       u"Livraison souhaitée : 08/03/2024"_s, u"RÉCAPITULATIF"_s,
                                       u"Nb articles 3"_s, u"Montant total 92 800 FCFA"_s}),
                 qPrintable(pdf.text()));
        pdf.shoot(u"bon_commande"_s);
    }

    void articlesAndTotals()
    {
        // With notes given, a NOTES section appears between the totals and the two signature
        // blocks.
        const QString texte = lire(commande(boissons(), u"Brakina SA"_s, u"2024-03-08"_s,
                                            u"Livraison par l'entrée de service, avant 10 h."_s))
                                  .text();
        // 92 800 / 1.18 ≈ 78 644.07 prints 78 644, and the tax is what remains, 92 800 − 78 644 =
        // 14 156. A whole quantity prints as "10", a fractional one with two decimals as "2.50".
        QVERIFY2(PdfReadBack::inOrder(
                     texte, {u"ARTICLES COMMANDÉS"_s, u"Désignation Unité Quantité Prix unitaire Montant"_s,
                             u"Bière Brakina 65 cl casier 10 9 000 FCFA 90 000 FCFA"_s,
                             u"Eau minérale Lafi 1,5 l pack 2.50 1 120 FCFA 2 800 FCFA"_s,
                             u"Jus de bissap litre 12 - -"_s, u"Montant HT 78 644 FCFA"_s,
                             u"TVA (18 %) 14 156 FCFA"_s, u"TOTAL 92 800 FCFA"_s, u"NOTES"_s,
                             u"Livraison par l'entrée de service, avant 10 h."_s, u"Émis par"_s,
                             u"Hôtel Les Palmiers"_s, u"Signature et cachet"_s,
                             u"Approuvé par le fournisseur"_s, u"Brakina SA"_s, u"Signature et cachet"_s}),
                 qPrintable(texte));
    }

    void taxHeldInTheTotal_data()
    {
        QTest::addColumn<double>("taux");
        QTest::addColumn<double>("prix");
        QTest::addColumn<QStringList>("lignes");
        // In the rows below, one article at quantity 1 makes the price the total. In the second
        // row, 1 000 / 1.18 ≈ 847.46 prints 847 and the tax 153, still adding up to 1 000. With no
        // rate only TOTAL is expected, and 5.5 prints with a decimal comma: 10 550 / 1.055 = 10
        // 000.
        QTest::newRow("18 % of 11 800")
            << 18.0 << 11800.0
            << QStringList{u"Montant HT 10 000 FCFA"_s, u"TVA (18 %) 1 800 FCFA"_s, u"TOTAL 11 800 FCFA"_s};
        QTest::newRow("each rounded apart")
            << 18.0 << 1000.0
            << QStringList{u"Montant HT 847 FCFA"_s, u"TVA (18 %) 153 FCFA"_s, u"TOTAL 1 000 FCFA"_s};
        QTest::newRow("no rate") << 0.0 << 11800.0 << QStringList{u"TOTAL 11 800 FCFA"_s};
        QTest::newRow("a rate printed as it stands")
            << 5.5 << 10550.0
            << QStringList{u"Montant HT 10 000 FCFA"_s, u"TVA (5,5 %) 550 FCFA"_s, u"TOTAL 10 550 FCFA"_s};
    }
    void taxHeldInTheTotal()
    {
        QFETCH(double, taux);
        QFETCH(double, prix);
        QFETCH(QStringList, lignes);
        const QString texte =
            lire(commande({article(u"Riz parfumé"_s, u"sac"_s, 1, prix)}), hotel(taux)).text();
        QVERIFY2(PdfReadBack::inOrder(texte, lignes), qPrintable(texte));
        // The row before tax appears exactly when the rate is positive.
        QCOMPARE(texte.contains(u"Montant HT"_s), taux > 0);
    }

    // The total is rounded once: the amount before tax is the total less the tax, and the articles'
    // amounts are apportioned to it, so that the printed figures add up (11 articles once printed
    // 150 620 + 27 112 = 177 732 against a total of 177 731; 38 articles rows of 749 899 against 749 900).
    void printedFiguresAddUp_data()
    {
        // Each article as its quantity and its unit price.
        QTest::addColumn<QList<QPointF>>("articles");
        QTest::addColumn<double>("total");
        QList<QPointF> onze(10, QPointF(1, 16000));
        // 10 × 16 000 + 17 731.40 = 177 731.40, which prints as 177 731.
        onze.append(QPointF(2.5, 7092.56)); // 17 731.40
        QTest::newRow("11 articles, total 177 731") << onze << 177731.0;
        QList<QPointF> trenteHuit(34, QPointF(1, 21000));
        trenteHuit.append(QPointF(1, 32899));
        // 34 × 21 000 + 32 899 = 746 899, and with 3 × 1 000.40 the sum is 749 900.20, printed as
        // 749 900.
        trenteHuit.append(QList<QPointF>(3, QPointF(2.5, 400.16))); // 1 000.40 each
        QTest::newRow("38 articles, total 749 900") << trenteHuit << 749900.0;
        // Adds rows for n = 1, 7, …, 61. The total is set to -1 for these, so only the figures'
        // agreement with each other is checked and not a fixed total.
        for (int n = 1; n <= 61; n += 6) {
            QList<QPointF> articles;
            for (const StockApproLigne &l : articlesAuxCentimes(n))
                articles.append(QPointF(l.qteCommandee, l.prixUnitaire));
            QTest::addRow("%d articles with fractions", n) << articles << -1.0;
        }
    }
    void printedFiguresAddUp()
    {
        QFETCH(QList<QPointF>, articles);
        QFETCH(double, total);
        QList<StockApproLigne> lignes;
        for (const QPointF &a : articles)
            lignes.append(article(u"Article"_s, u"carton"_s, a.x(), a.y()));
        // The text of all pages is used, since the longer orders flow onto several.
        const QString texte = lire(commande(lignes)).allText();
        const double imprime = montantTotal(texte, u"TOTAL"_s);
        if (total >= 0)
            QCOMPARE(imprime, total);
        const QList<double> rangees = montantsDesLignes(texte);
        // Every article here is priced in cartons, so each one must yield exactly one amount.
        QCOMPARE(rangees.size(), lignes.size());
        // The printed amounts are whole francs, so an exact comparison of their sum with TOTAL is
        // meaningful.
        QCOMPARE(std::accumulate(rangees.cbegin(), rangees.cend(), 0.0), imprime);
        // The label "TVA (18 %)" relies on the default rate of hotel().
        QCOMPARE(montantTotal(texte, u"Montant HT"_s) + montantTotal(texte, u"TVA (18 %)"_s), imprime);
        QCOMPARE(montantTotal(texte, u"Montant total"_s), imprime);
    }

    // Whatever the number of articles, the signatures stand on the page of the totals.
    void signaturesStayWithTheTotals_data()
    {
        QTest::addColumn<int>("articles");
        QTest::addColumn<bool>("notes");
        // Every count from 1 to 61 without notes, then four counts where a notes section must also
        // land on the last page.
        for (int n = 1; n <= 61; ++n)
            QTest::addRow("%d articles", n) << n << false;
        for (int n : {28, 31, 52, 55})
            QTest::addRow("%d articles and notes", n) << n << true;
    }
    void signaturesStayWithTheTotals()
    {
        QFETCH(int, articles);
        QFETCH(bool, notes);
        PdfReadBack pdf =
            lire(commande(articlesAuxCentimes(articles), u"Brakina SA"_s, u"2024-03-08"_s,
                          notes ? u"Livraison par l'entrée de service, avant 10 h."_s : QString()));
        // Index pageCount − 1 is the last page.
        const QString fin = pdf.text(pdf.pageCount() - 1);
        QVERIFY2(fin.contains(u"Approuvé par le fournisseur"_s), qPrintable(fin));
        // A positive amount proves the TOTAL row is on that page, since montantTotal returns -1
        // when it is absent.
        QVERIFY2(montantTotal(fin, u"TOTAL"_s) > 0, qPrintable(fin));
        if (notes)
            QVERIFY2(fin.contains(u"NOTES"_s), qPrintable(fin));
        if (articles == 31)
            pdf.shoot(u"bon_commande_31_articles"_s);
    }

    void emptyValues()
    {
        ConfigHotel sansNom = hotel();
        sansNom.nom.clear();
        sansNom.rccm.clear();
        sansNom.ifu.clear();
        // No articles, an empty supplier and an empty reception date, together with a hotel whose
        // name, RCCM and IFU are cleared.
        PdfReadBack pdf = lire(commande({}, QString(), QString()), sansNom);
        const QString texte = pdf.text();
        // "BIVORA" takes the place of the missing hotel name, in the header and in "Émis par".
        // "Sans fournisseur" takes the place of the supplier, and an empty table shows "Aucun
        // article".
        QVERIFY(PdfReadBack::inOrder(texte, {u"BIVORA"_s, u"Sans fournisseur"_s, u"Nb articles 0"_s,
                                             u"Aucun article"_s, u"TOTAL 0 FCFA"_s, u"Émis par BIVORA"_s,
                                             u"Approuvé par le fournisseur Sans fournisseur"_s}));
        QVERIFY(!texte.contains(u"Livraison souhaitée"_s));
        QVERIFY(!texte.contains(u"NOTES"_s));
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Author).toString(), u"BIVORA"_s);
        QVERIFY(texte.contains(u"Page 1 / 1"_s));
    }

    void footerLegalLine_data()
    {
        QTest::addColumn<QString>("mentions");
        QTest::addColumn<QString>("attendu");
        // Legal mentions, when set, fill the footer line alone. Otherwise RCCM, IFU and
        // authorisation number are joined by " | ". The page count follows in both cases.
        QTest::newRow("legal mentions first")
            << u"SARL au capital de 10 000 000 FCFA"_s << u"SARL au capital de 10 000 000 FCFA Page 1 / 1"_s;
        QTest::newRow("else the numbers")
            << QString()
            << u"RCCM : BF-OUA-2019-B-1234 | IFU : 00012345X | N° Autorisation : 2019-045 Page 1 / 1"_s;
    }
    void footerLegalLine()
    {
        QFETCH(QString, mentions);
        QFETCH(QString, attendu);
        ConfigHotel c = hotel();
        c.mentionsLegales = mentions;
        c.numAutorisation = u"2019-045"_s;
        QVERIFY(lire(commande(boissons()), c).contains(attendu));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("date");
        // The date text accepts a date, a date-time with a space or an ISO "T"; text that does not
        // parse is returned unchanged, and empty stays empty.
        QTest::newRow("date") << u"2024-03-05"_s << u"05/03/2024"_s;
        QTest::newRow("date and time") << u"2024-03-05 14:30:00"_s << u"05/03/2024"_s;
        QTest::newRow("ISO date-time") << u"2024-03-05T14:30:00"_s << u"05/03/2024"_s;
        QTest::newRow("unreadable kept") << u"semaine prochaine"_s << u"semaine prochaine"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void texts()
    {
        QFETCH(QString, entree);
        QFETCH(QString, date);
        QCOMPARE(BonCommandePdf::date(entree), date);
        QCOMPARE(BonCommandePdf::quantite(3.0), u"3"_s);
        // A fractional quantity keeps two decimals with a point.
        QCOMPARE(BonCommandePdf::quantite(2.5), u"2.50"_s);
        // 42 prints as BC-000042 in the header test, padded to six digits, while a seven-digit
        // number is kept whole.
        QCOMPARE(BonCommandePdf::numero(1234567), u"BC-1234567"_s);
    }

    // Each page repeats the page header, never the table's header row, and counts the pages. With the
    // order's measures (rows of 24 points under a tall header) 30 articles take two pages, 60 take four.
    void longOrderFlowsOverPages_data()
    {
        QTest::addColumn<int>("articles");
        QTest::addColumn<int>("pages");
        QTest::newRow("30 articles") << 30 << 2;
        QTest::newRow("60 articles") << 60 << 4;
    }
    void longOrderFlowsOverPages()
    {
        QFETCH(int, articles);
        QFETCH(int, pages);
        QList<StockApproLigne> lignes;
        for (int i = 1; i <= articles; ++i)
            lignes.append(article(u"Article n° %1"_s.arg(i), u"carton"_s, i, 1500));
        PdfReadBack pdf = lire(commande(lignes));
        QCOMPARE(pdf.pageCount(), pages);
        for (int page = 0; page < pages; ++page) {
            QVERIFY(pdf.contains(u"Page %1 / %2"_s.arg(page + 1).arg(pages), page));
            QVERIFY(pdf.text(page).startsWith(u"Hôtel Les Palmiers"_s));
            // The table's header row, with "Désignation", appears on the first page only.
            QCOMPARE(pdf.contains(u"Désignation"_s, page), page == 0);
        }
        const QString fin = pdf.text(pages - 1);
        // The trailing space keeps "Article n° 6" from matching "Article n° 60", so the last
        // article really is present.
        QVERIFY(pdf.allText().contains(u"Article n° %1 "_s.arg(articles)));
        // The expected total is formatted with Pdf::montant and passed through PdfReadBack::plain
        // before it is compared with the read-back text.
        QVERIFY(fin.contains(PdfReadBack::plain(
            u"TOTAL "_s + Pdf::montant(1500.0 * articles * (articles + 1) / 2, u"FCFA"_s))));
        QVERIFY(fin.contains(u"Approuvé par le fournisseur"_s));
        pdf.shoot(u"bon_commande_%1_articles"_s.arg(articles));
    }
};

QTEST_MAIN(BonCommandePdfTest)
#include "bon_commande_pdf_test.moc"
