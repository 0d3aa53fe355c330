// The closing history document, read back from its PDF: landscape page, title, period and export
// lines, the fourteen columns, rows with their gaps and totals, pages; and the shared text forms.
#include "base/formatters.h"
#include "documents/historique_arrets_pdf.h"
#include "support/json_text.h"
#include "support/pdf_read_back.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Builds a local date and time, with hours and minutes defaulting to midnight.
QDateTime moment(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// 1 000 cash counted 500, nothing by mobile, card counted as it should, and 4 000 charged to rooms.
ArretHistorique arret(const QDateTime &createdAt, std::optional<QString> agent = u"Awa Diallo"_s)
{
    // The row read back shows that createdAt serves both as the end of the covered period and as
    // the closing's date. The 7 is the transaction count. The system total, 7500, is 1000 cash + 0
    // mobile + 2500 card + 4000 room charges.
    return ArretHistorique(moment(2026, 3, 4, 8, 0), createdAt, 1000, 0, 2500, 4000, 500, 0, 2500, -500, 0, 0,
                           7, std::move(agent), createdAt);
}

// Fixed export moment printed in the "Exporté le" line. It must never stand in for a closing's
// missing date.
const QDateTime exportLe = moment(2026, 12, 13, 9, 45);
} // namespace

class HistoriqueArretsPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two closings, an end date only and no start. The page is A4 landscape, the service key
    // prints capitalised as "Restaurant", and the export line counts the closings.
    void landscapePageWithTitleAndLines()
    {
        const PdfReadBack pdf(HistoriqueArretsPdf::generer(
            u"restaurant"_s,
            {arret(moment(2026, 3, 5, 22, 15)), arret(moment(2026, 3, 6, 21, 0), std::nullopt)}, std::nullopt,
            QDate(2026, 3, 5), exportLe));
        QVERIFY(pdf.readable());
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.pageSize(), QSize(842, 595));
        // A missing period start prints as a dash before the arrow.
        QVERIFY(PdfReadBack::inOrder(pdf.text(), {u"Historique des arrêts de caisse — Restaurant"_s,
                                                  u"Période : — → 05/03/2026"_s,
                                                  u"Exporté le 13/12/2026 à 09:45 · 2 arrêt(s)"_s}));
        QVERIFY(PdfReadBack::inOrder(
            pdf.text(), {u"Date arrêt"_s, u"Période couverte"_s, u"Tx"_s, u"Esp. sys"_s, u"Esp. cpt"_s,
                         u"Écart esp."_s, u"Mob. sys"_s, u"Mob. cpt"_s, u"Écart mob."_s, u"Carte sys"_s,
                         u"Carte cpt"_s, u"Écart carte"_s, u"Total sys"_s, u"Agent"_s}));
        // One row: the closing's date and time, its period, then every figure; room charges count in
        // the total only; the closing without an agent shows a dash.
        QVERIFY(PdfReadBack::inOrder(
            pdf.text(), {u"05/03/2026"_s, u"22:15"_s, u"04/03/2026 08:00"_s, u"→ 05/03/2026 22:15"_s, u"7"_s,
                         Formatters::montant(1000), Formatters::montant(500), Formatters::montant(-500),
                         Formatters::montant(0), Formatters::montant(0), Formatters::montant(0),
                         Formatters::montant(2500), Formatters::montant(2500), Formatters::montant(0),
                         Formatters::montant(7500), u"Awa Diallo"_s, u"06/03/2026"_s, u"21:00"_s}));
        // The text ends on the second closing's total followed by the dash that replaces its
        // missing agent.
        QVERIFY(pdf.text().endsWith(PdfReadBack::plain(Formatters::montant(7500) + u" —"_s)));
        // Here the picture of the page is taken on every run.
        pdf.shoot(u"historique-arrets"_s);
    }

    // A closing whose dates the server left at zero prints them absent, not as the moment of printing.
    void zeroDatesPrintAsAbsent()
    {
        // Every date in the server's JSON is zero. Only the transaction count and system cash are
        // set, so every other field is left to the parser.
        const ArretHistorique zero = ArretHistorique::fromJson(
            jsonObject("{'id':1,'periode_debut':'0000-00-00 00:00:00','periode_fin':'0000-00-00 00:00:00',"
                       "'created_at':'0000-00-00 00:00:00','nb_transactions':3,'sys_especes':1000}"));
        const PdfReadBack pdf(
            HistoriqueArretsPdf::generer(u"restaurant"_s, {zero}, std::nullopt, std::nullopt, exportLe));
        // Text after the last column title, "Agent", starts with the first row.
        const QString ligne = pdf.text().section(u"Agent"_s, 1);
        // The row opens with a dash for the closing date, then dash, arrow and dash for the
        // period, then the 3 transactions.
        QVERIFY2(ligne.startsWith(u" — — → — 3 "_s), qPrintable(ligne));
        QVERIFY(!ligne.contains(u"13/12/2026"_s));
    }

    // A missing bound prints as a dash, and with both missing the line reads "toutes les dates".
    // The same line must also appear in a document of that period.
    void periodLine_data()
    {
        QTest::addColumn<std::optional<QDate>>("du");
        QTest::addColumn<std::optional<QDate>>("au");
        QTest::addColumn<QString>("line");
        const std::optional<QDate> none;
        QTest::newRow("no dates") << none << none << u"Période : toutes les dates"_s;
        QTest::newRow("to only") << none << std::optional(QDate(2026, 3, 5))
                                 << u"Période : —  →  05/03/2026"_s;
        QTest::newRow("from only") << std::optional(QDate(2026, 1, 2)) << none
                                   << u"Période : 02/01/2026  →  —"_s;
        QTest::newRow("both") << std::optional(QDate(2026, 1, 2)) << std::optional(QDate(2026, 3, 5))
                              << u"Période : 02/01/2026  →  05/03/2026"_s;
    }
    void periodLine()
    {
        QFETCH(std::optional<QDate>, du);
        QFETCH(std::optional<QDate>, au);
        QFETCH(QString, line);
        QCOMPARE(HistoriqueArretsPdf::lignePeriode(du, au), line);
        // Even with no closing the document is generated, with its period line and a count of 0.
        const PdfReadBack pdf(HistoriqueArretsPdf::generer(u"jeux"_s, {}, du, au, exportLe));
        QVERIFY(pdf.contains(line));
        QVERIFY(pdf.contains(u"Exporté le 13/12/2026 à 09:45 · 0 arrêt(s)"_s));
    }

    // A long history flows over pages, each opening on the column titles.
    void flowsOverPagesWithTheHeaderRepeated()
    {
        // There are 120 closings, one per day at 20:00 from 1 January. In 2026, day 120 is 30
        // April, since 31 + 28 + 31 days bring 1 January to 1 April.
        QList<ArretHistorique> arrets;
        for (int i = 0; i < 120; ++i)
            arrets.append(arret(moment(2026, 1, 1, 20, 0).addDays(i)));
        const PdfReadBack pdf(
            HistoriqueArretsPdf::generer(u"piscine"_s, arrets, std::nullopt, std::nullopt, exportLe));
        QVERIFY(pdf.pageCount() > 1);
        for (int page = 0; page < pdf.pageCount(); ++page) {
            // Every page repeats the column titles and stays in landscape.
            QVERIFY(pdf.contains(u"Écart carte"_s, page));
            QCOMPARE(pdf.pageSize(page), QSize(842, 595));
        }
        QVERIFY(!pdf.contains(u"Historique des arrêts"_s, 1));       // the title opens the document only
        QVERIFY(pdf.contains(u"30/04/2026"_s, pdf.pageCount() - 1)); // the 120th closing
    }

    // periodeStr prints a bound as dd/MM/yyyy HH:mm only from the first moment of 2010. One minute
    // earlier, the year 0 and an invalid moment all print a dash.
    void periodBound_data()
    {
        QTest::addColumn<QDateTime>("bound");
        QTest::addColumn<QString>("text");
        QTest::newRow("first moment of 2010") << moment(2010, 1, 1) << u"01/01/2010 00:00"_s;
        QTest::newRow("last moment of 2009") << moment(2009, 12, 31, 23, 59) << u"—"_s;
        QTest::newRow("zero date") << QDateTime(QDate(0, 1, 1), QTime(0, 0)) << u"—"_s;
        QTest::newRow("no date") << QDateTime() << u"—"_s;
    }
    void periodBound()
    {
        QFETCH(QDateTime, bound);
        QFETCH(QString, text);
        QCOMPARE(HistoriqueArretsPdf::periodeStr(bound), text);
    }

    // ecartStr adds a "+" to a positive gap only. Zero stays unsigned, and a negative gap keeps
    // the formatter's own minus.
    void gap_data()
    {
        QTest::addColumn<double>("ecart");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero has no sign") << 0.0 << Formatters::montant(0);
        QTest::newRow("above zero") << 500.0 << u"+"_s + Formatters::montant(500);
        QTest::newRow("below zero") << -500.0 << Formatters::montant(-500);
    }
    void gap()
    {
        QFETCH(double, ecart);
        QFETCH(QString, text);
        QCOMPARE(HistoriqueArretsPdf::ecartStr(ecart), text);
    }

    // Known service keys get their label, and an unknown key such as "spa" comes back unchanged.
    void departmentLabels()
    {
        QCOMPARE(HistoriqueArretsPdf::labelService(u"salle_conference"_s), u"Salles de conférence"_s);
        QCOMPARE(HistoriqueArretsPdf::labelService(u"hebergement"_s), u"Hébergement"_s);
        QCOMPARE(HistoriqueArretsPdf::labelService(u"spa"_s), u"spa"_s);
    }

    // The file name joins the service key and the date as dd-MM-yyyy.
    void fileName()
    {
        QCOMPARE(HistoriqueArretsPdf::nomFichier(u"restaurant"_s, QDate(2026, 12, 13)),
                 u"arrets_restaurant_13-12-2026.pdf"_s);
    }
};

QTEST_MAIN(HistoriqueArretsPdfTest)
#include "historique_arrets_pdf_test.moc"
