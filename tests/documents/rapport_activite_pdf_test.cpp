// The activity report read back from its PDF: figures and shares that add up to their totals, the cash
// state (a negative value kept, an unread credit said as such), the daily or monthly table, the footer
// on every page and no section title left at the foot of a page.
#include "base/formatters.h"
#include "documents/rapport_activite_pdf.h"
#include "support/montants_lus.h"
#include "support/pdf_read_back.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace rapport_activite_pdf_test {

// Fixed generation date, printed in the header as "Généré le 1 avr. 2026".
const QDate genereLe(2026, 4, 1);

// A day: lodging 10 000 (8 000 before tax), then restaurant 3 000, bar 1 000, pool 500, laundry 700,
// games 300 and conference 2 000.
StatJour jour(QDate date, int occupees, int chambres = 20)
{
    // One day takes in 17 500 in all. Lodging counts at 10 000 in the revenue, while the 8 000
    // before tax drives ADR and RevPAR.
    return StatJour(date, occupees, chambres, 10000, 8000, 3000, 1000, 500, 700, 300, 2000);
}

// n consecutive days whose occupied rooms cycle through 10 to 14 out of 20.
QList<StatJour> jours(QDate depuis, int n)
{
    QList<StatJour> liste;
    for (int i = 0; i < n; ++i)
        liste.append(jour(depuis.addDays(i), 10 + i % 5));
    return liste;
}

// The whole amount printed right after the label ("Hébergement 30 000 FCFA" gives 30000).
double montantApres(const QString &texte, const QString &label)
{
    // Digits and spaces after the label, up to " FCFA", with an optional minus.
    const QRegularExpression re(QRegularExpression::escape(label) + u" (-?[\\d ]+) FCFA"_s);
    const QRegularExpressionMatch m = re.match(texte);
    if (!m.hasMatch()) {
        qWarning("no amount after %s", qPrintable(label));
        // The -1 returned when nothing matches makes the caller's comparison fail, and the warning
        // names the missing label.
        return -1;
    }
    return m.captured(1).remove(u' ').toDouble();
}

// A formatted amount passed through PdfReadBack::plain before comparing it with read-back text.
QString fcfa(double montant)
{
    return PdfReadBack::plain(Formatters::montant(montant));
}

} // namespace rapport_activite_pdf_test

class RapportActivitePdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three days with 3, 4 and 4 occupied rooms out of 20. 11 / 60 gives a rate of 18.3 %, and the
    // hotel name prints in capitals.
    void headerFiguresAndRevenueAddUp()
    {
        using namespace rapport_activite_pdf_test;
        const QList<StatJour> rows{jour({2026, 3, 29}, 3), jour({2026, 3, 30}, 4), jour({2026, 3, 31}, 4)};
        const PdfReadBack pdf(buildRapportPdf({2026, 3, 29}, {2026, 3, 31}, u"Hôtel du Lac"_s, rows,
                                              {StatJourListExt::revenuTotal(rows), 0.0, 0.0}, genereLe));
        QVERIFY(pdf.readable());
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        const QString t = pdf.allText();
        QVERIFY(PdfReadBack::inOrder(t, {u"HÔTEL DU LAC"_s, u"Rapport de statistiques hôtelières"_s,
                                         u"Période : 29 mars 2026 - 31 mars 2026"_s,
                                         u"Généré le 1 avr. 2026"_s}));
        // 11 occupied rooms over 3 days: 4 on the document.
        QVERIFY(PdfReadBack::inOrder(t, {u"Taux d'occupation"_s, u"18.3%"_s, u"Chambres occ. (moy.)"_s,
                                         u"4 / 20"_s, u"Durée"_s, u"3 j"_s}));
        QVERIFY(PdfReadBack::inOrder(t, {u"Hébergement"_s, u"Salle de Conférence"_s, u"Restaurant & Bar"_s,
                                         u"Piscine"_s, u"Loisirs"_s, u"Pressing"_s, u"TOTAL"_s, u"100%"_s}));
        // Only the text from the revenue table's "% du CA" heading onward is searched, so the
        // department amounts are not taken from elsewhere.
        const QString revenus = t.mid(t.indexOf(u"% du CA"_s));
        double somme = 0;
        for (const QString &d : {u"Hébergement"_s, u"Salle de Conférence"_s, u"Restaurant & Bar"_s,
                                 u"Piscine"_s, u"Loisirs"_s, u"Pressing"_s})
            somme += montantApres(revenus, d);
        QCOMPARE(somme, montantApres(revenus, u"TOTAL"_s));
        // 3 days × 17 500.
        QCOMPARE(somme, 52500.0);
        // Lodging is 3 × 10 000 = 30 000, and 30 000 / 52 500 = 57.1 %.
        QVERIFY(revenus.contains(u"Hébergement "_s + fcfa(30000) + u" 57.1%"_s));
        // The daily revenue column adds up to the key figure "CA total".
        const QString journalier = t.mid(t.indexOf(u"Evolution journaliere"_s));
        double ca = 0;
        for (const QString &d : {u"29 mars"_s, u"30 mars"_s, u"31 mars"_s}) {
            // A daily row holds the date, the occupied rooms, the rate, then ADR, RevPAR and CA.
            // The group captures the third amount, CA.
            const QRegularExpression re(d + u" \\S+ \\S+ [\\d ]+ FCFA [\\d ]+ FCFA ([\\d ]+) FCFA"_s);
            ca += re.match(journalier).captured(1).remove(u' ').toDouble();
        }
        QCOMPARE(ca, montantApres(t, u"CA total"_s));
        QVERIFY(
            PdfReadBack::inOrder(journalier, {u"29 mars"_s, u"3/20"_s, u"15.0%"_s, fcfa(2667), fcfa(400)}));
        QVERIFY(t.contains(u"Glossaire des abréviations"_s));
        // The numbered footer opens the extracted text of the first page.
        QVERIFY(t.startsWith(u"BIVORA • Page 1 / %1"_s.arg(pdf.pageCount())));
        pdf.shoot(u"rapport-activite"_s);
    }

    // Figures chosen so that rounding matters, read back: the departments add up to their TOTAL and their
    // shares to 100 %, each share within a tenth of its exact value; the key figure "CA total" stands
    // whole on its line; the daily (or monthly) revenue column adds up to it; and the cash value is the
    // revenue less the credit granted plus the credit repaid, as printed.
    void everyFigureAddsUp_data()
    {
        // The order of this list is the order of the labels checked below. The constructor call
        // further on places each entry in its own StatJour field.
        QTest::addColumn<QList<double>>(
            "departements"); // a day's lodging, conference, restaurant, pool, games, laundry
        QTest::addColumn<int>("nbJours");
        QTest::addColumn<QList<double>>("credits"); // granted, repaid
        // Three equal departments have exact shares of 33.33 %, yet the printed tenths must total
        // 1000, so one share has to differ from the other two.
        QTest::newRow("three equal departments")
            << QList<double>{1000, 1000, 1000, 0, 0, 0} << 1 << QList<double>{0, 0};
        // Over 3 days, 3000 - 600 + 1800 = 4200. The shares 71.4, -14.3 and 42.9 add to exactly
        // 100.0.
        QTest::newRow("a negative department")
            << QList<double>{1000, -200, 600, 0, 0, 0} << 3 << QList<double>{0, 0};
        // 100 000.5 × 31 days leaves half francs in the total, and 31 days keep the daily table.
        QTest::newRow("half francs over 31 days") << QList<double>{100000.5, 20000, 15000, 4998, 3000, 1000}
                                                  << 31 << QList<double>{150000, 20000.5};
        // 2024 is a leap year, so 1096 days from 1 January 2024 end on 31 December 2026, which is
        // 36 months in a monthly table.
        QTest::newRow("36 months") << QList<double>{10000.5, 2000.25, 3000, 500, 300, 700.25} << 1096
                                   << QList<double>{100000.25, 0.5};
    }
    void everyFigureAddsUp()
    {
        using namespace rapport_activite_pdf_test;
        QFETCH(QList<double>, departements);
        QFETCH(int, nbJours);
        QFETCH(QList<double>, credits);
        const QDate debut(2024, 1, 1);
        QList<StatJour> rows;
        for (int i = 0; i < nbJours; ++i)
            rows.append(StatJour(debut.addDays(i), 5, 20, departements[0], departements[0], departements[2],
                                 0, departements[3], departements[5], departements[4], departements[1]));
        // The unrounded revenue, against which the printed total must be within half a franc.
        double exact = 0;
        for (const double d : departements)
            exact += d * nbJours;
        const EtatCaissePeriode caisse{StatJourListExt::revenuTotal(rows), credits[0], credits[1]};
        const PdfReadBack pdf(
            buildRapportPdf(rows.first().date, rows.last().date, u"Lac"_s, rows, caisse, genereLe));
        const QString t = pdf.allText();
        const qint64 total = MontantsLus::apres(t, u"CA total"_s, u"FCFA"_s);
        QVERIFY2(std::abs(double(total) - exact) <= 0.5, qPrintable(QString::number(total)));

        const QString revenus = t.mid(t.indexOf(u"% du CA"_s));
        qint64 somme = 0;
        qint64 parts = 0;
        const QStringList libelles{u"Hébergement"_s,      u"Salle de Conférence"_s,
                                   u"Restaurant & Bar"_s, u"Piscine"_s,
                                   u"Loisirs"_s,          u"Pressing"_s};
        for (qsizetype i = 0; i < libelles.size(); ++i) {
            // The share is captured as a signed integer part and one decimal digit.
            const QRegularExpression re(QRegularExpression::escape(libelles[i]) + u" "_s +
                                        MontantsLus::motif + u" FCFA (-?\\d+)\\.(\\d)%"_s);
            const QRegularExpressionMatch m = re.match(revenus);
            QVERIFY2(m.hasMatch(), qPrintable(libelles[i] + u" in "_s + revenus));
            const qint64 montant = MontantsLus::valeur(m.captured(1));
            QVERIFY(std::abs(double(montant) - departements[i] * nbJours) < 1);
            // The two parts are joined into signed tenths: "-14.3" gives -140 - 3 = -143. The sign
            // is read from the text, so "-0.3" still gives -3 even though "-0" converts to 0.
            const qint64 dixiemes = m.captured(2).toLongLong() * 10 +
                                    (m.captured(2).startsWith(u'-') ? -1 : 1) * m.captured(3).toLongLong();
            // Tenths over 1000 give the share as a fraction, which must lie within 0.001, a tenth
            // of a percent, of the exact share.
            QVERIFY2(std::abs(dixiemes / 1000.0 - departements[i] * nbJours / exact) < 0.001,
                     qPrintable(m.captured(0)));
            somme += montant;
            parts += dixiemes;
        }
        QCOMPARE(somme, MontantsLus::apres(revenus, u"TOTAL"_s, u"FCFA"_s));
        QCOMPARE(somme, total);
        // The printed shares must total exactly 100.0 %, whatever the rounding of each.
        QCOMPARE(parts, qint64(1000));

        // The evolution column adds up to the key figure.
        const bool mensuel = nbJours > 45;
        qint64 colonne = 0;
        qsizetype lignes = 0;
        // The table is the text between its title and the glossary.
        const QString tableau = t.section(mensuel ? u"Evolution mensuelle"_s : u"Evolution journaliere"_s, 1)
                                    .section(u"Glossaire"_s, 0, 0);
        const QRegularExpression montant(MontantsLus::motif + u" FCFA"_s);
        // Daily rows end with ADR, RevPAR and CA; monthly ones with ADR and CA: the revenue is every
        // third (or second) amount.
        const int pas = mensuel ? 2 : 3;
        qsizetype k = 0;
        for (const QRegularExpressionMatch &m : montant.globalMatch(tableau)) {
            // Every pas-th amount is the revenue: the 3rd in a daily row, the 2nd in a monthly
            // one.
            if (++k % pas == 0) {
                colonne += MontantsLus::valeur(m.captured(1));
                ++lignes;
            }
        }
        // A daily table has one row per day, and the 1096-day case has one row per month.
        QCOMPARE(lignes, mensuel ? qsizetype(36) : qsizetype(nbJours));
        QCOMPARE(colonne, total);

        const qint64 accorde = MontantsLus::apres(t, u"Crédit accordé (période) -"_s, u"FCFA"_s);
        const qint64 recupere = MontantsLus::apres(t, u"Crédit récupéré (période) +"_s, u"FCFA"_s);
        QCOMPARE(MontantsLus::apres(t, u"CA Période"_s, u"FCFA"_s), total);
        // In the 31-day case the credits are 150 000 granted and 20 000.5 repaid, and the cash
        // value must equal the printed total less the first plus the second.
        QCOMPARE(MontantsLus::apres(t, u"Valeur caisse"_s, u"FCFA"_s), total - accorde + recupere);
        QVERIFY(std::abs(double(accorde) - credits[0]) < 1 && std::abs(double(recupere) - credits[1]) < 1);
        // The reader reports no layout fault on any page.
        const QString faute = pdf.layoutFault(28);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
    }

    // A period whose departments add up to nothing, or to less (a refund larger than the takings), shows
    // no share: every department reads "0%", the total still "100%".
    void sharesWithoutRevenue_data()
    {
        // In the three rows the revenue totals 0, 0 after a full refund, and -3000. In every case
        // each share prints as "0%".
        QTest::addColumn<double>("hebergement");
        QTest::addColumn<double>("restaurant");
        QTest::newRow("nothing taken") << 0.0 << 0.0;
        QTest::newRow("what was taken given back") << 5000.0 << -5000.0;
        QTest::newRow("more given back than taken") << 1000.0 << -4000.0;
    }
    void sharesWithoutRevenue()
    {
        using namespace rapport_activite_pdf_test;
        QFETCH(double, hebergement);
        QFETCH(double, restaurant);
        const QList<StatJour> rows{
            StatJour({2026, 3, 1}, 2, 20, hebergement, hebergement, restaurant, 0, 0, 0, 0, 0)};
        const PdfReadBack pdf(buildRapportPdf({2026, 3, 1}, {2026, 3, 1}, u"Lac"_s, rows,
                                              {StatJourListExt::revenuTotal(rows), 0.0, 0.0}, genereLe));
        // Only the revenue table, between its heading and the cash state.
        const QString revenus = pdf.allText().section(u"% du CA"_s, 1).section(u"Etat de caisse"_s, 0, 0);
        // Matches a share with or without its tenth. Without revenue the shares print with no
        // decimal.
        const QRegularExpression part(u"(-?\\d+(?:\\.\\d)?)%"_s);
        QStringList parts;
        for (const QRegularExpressionMatch &m : part.globalMatch(revenus))
            parts.append(m.captured(0));
        // Six departments and the total, in that order.
        QCOMPARE(parts, (QStringList{u"0%"_s, u"0%"_s, u"0%"_s, u"0%"_s, u"0%"_s, u"0%"_s, u"100%"_s}));
    }

    // Revenue made without the closings of some cash desks says so under the departments, naming them;
    // with every closing read, nothing is said.
    void closingsNotReadAreSaid()
    {
        using namespace rapport_activite_pdf_test;
        const QList<StatJour> rows{jour({2026, 3, 1}, 4)};
        const EtatCaissePeriode caisse{StatJourListExt::revenuTotal(rows), 0.0, 0.0};
        // The extra list names cash desks whose closings were not read. They print as labels
        // joined by "et", between the TOTAL and the cash state.
        const QString avec = PdfReadBack(buildRapportPdf({2026, 3, 1}, {2026, 3, 1}, u"Lac"_s, rows, caisse,
                                                         genereLe, {u"restaurant"_s, u"jeux"_s}))
                                 .allText();
        QVERIFY2(
            PdfReadBack::inOrder(avec, {u"TOTAL"_s, u"Arrêts de caisse non lus"_s,
                                        u"Les arrêts de caisse Restaurant et Jeux"_s, u"Etat de caisse"_s}),
            qPrintable(avec));
        const QString sans =
            PdfReadBack(buildRapportPdf({2026, 3, 1}, {2026, 3, 1}, u"Lac"_s, rows, caisse, genereLe))
                .allText();
        QVERIFY(!sans.contains(u"Arrêts de caisse"_s));
    }

    void cashState_data()
    {
        QTest::addColumn<std::optional<double>>("accorde");
        QTest::addColumn<std::optional<double>>("recupere");
        QTest::addColumn<QStringList>("lignes");
        // 100 000 - 150 000 + 20 000 = -30 000, printed negative rather than clamped.
        QTest::newRow("negative cash kept")
            << std::optional(150000.0) << std::optional(20000.0)
            << QStringList{u"- "_s + Formatters::montant(150000), u"+ "_s + Formatters::montant(20000),
                           u"Valeur caisse "_s + Formatters::montant(-30000)};
        // Unread credits print "Non disponible", and so does the cash value that depends on them.
        QTest::newRow("receivables unread")
            << std::optional<double>() << std::optional<double>()
            << QStringList{u"Crédit accordé (période) Non disponible"_s,
                           u"Crédit récupéré (période) Non disponible"_s, u"Valeur caisse Non disponible"_s};
    }
    void cashState()
    {
        using namespace rapport_activite_pdf_test;
        QFETCH(std::optional<double>, accorde);
        QFETCH(std::optional<double>, recupere);
        QFETCH(QStringList, lignes);
        // The revenue is set directly to 100 000, apart from the day's figures.
        const EtatCaissePeriode caisse{100000, accorde, recupere};
        const PdfReadBack pdf(
            buildRapportPdf({2026, 3, 31}, {2026, 3, 31}, {}, {jour({2026, 3, 31}, 5)}, caisse, genereLe));
        const QString t = pdf.allText();
        QVERIFY(PdfReadBack::inOrder(t, QStringList{u"Etat de caisse"_s, u"CA Période "_s + fcfa(100000)} +
                                            lignes));
        // Neither case may show a cash value of zero in place of its real or unknown value.
        QVERIFY(!t.contains(u"Valeur caisse "_s + fcfa(0)));
        // A one-day period prints a single date and lasts 1 day.
        QVERIFY(t.contains(u"Période : 31 mars 2026 "_s));
        QVERIFY(t.contains(u"1 j"_s));
    }

    // 45 days is the longest period kept daily; 46 days switch to months.
    void evolutionTable_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("titre");
        QTest::newRow("45 days, daily") << 45 << u"Evolution journaliere"_s;
        QTest::newRow("46 days, monthly") << 46 << u"Evolution mensuelle"_s;
    }
    // A long period flows over pages: every page has its numbered footer and no section title ends a page.
    void evolutionTable()
    {
        using namespace rapport_activite_pdf_test;
        QFETCH(int, n);
        QFETCH(QString, titre);
        const QList<StatJour> rows = jours({2026, 2, 15}, n);
        const PdfReadBack pdf(
            buildRapportPdf(rows.first().date, rows.last().date, u"Lac"_s, rows, {0, 0.0, 0.0}, genereLe));
        const QString t = pdf.allText();
        QVERIFY(t.contains(titre));
        // 45 daily rows need at least two pages, while a monthly table may fit on one.
        QVERIFY(pdf.pageCount() >= (n > 45 ? 1 : 2));
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString footer = u"BIVORA • Page %1 / %2"_s.arg(page + 1).arg(pdf.pageCount());
            QVERIFY(pdf.text(page).startsWith(footer)); // the footer is painted first
            for (const QString &section :
                 {u"Etat de caisse"_s, titre, u"Répartition des revenus par département"_s})
                QVERIFY(!pdf.text(page).endsWith(section));
        }
        if (n > 45) {
            // 46 days from 15 February end on 1 April: 14 days in February, 31 in March, 1 in
            // April. So three months appear and no May.
            QVERIFY(PdfReadBack::inOrder(t, {u"Mois"_s, u"févr. 2026"_s, u"mars 2026"_s, u"avr. 2026"_s}));
            QVERIFY(!t.contains(u"mai 2026"_s));
        } else {
            // 45 days from 15 February end on 31 March.
            QVERIFY(t.contains(u"31 mars"_s));
        }
    }

    void monthlyFigures()
    {
        using namespace rapport_activite_pdf_test;
        // 46 days from 1 March run to 15 April. An April day placed first makes April the first
        // month in the table.
        QList<StatJour> rows = jours({2026, 3, 1}, 46);
        // April first, then March: the months keep the order in which they first occur.
        rows.prepend(jour({2026, 4, 20}, 0));
        for (StatJour &j : rows)
            if (j.date.month() == 4)
                j.nbOccupees = 0;
        const PdfReadBack pdf(
            buildRapportPdf({2026, 3, 1}, {2026, 4, 20}, {}, rows, {0, 0.0, 0.0}, genereLe));
        const QString t = pdf.allText();
        // April's row, with no room occupied, prints 0.0 mean rooms, a 0.0 % rate and a zero
        // amount before March's row.
        QVERIFY(PdfReadBack::inOrder(t, {u"avr. 2026"_s, u"0.0"_s, u"0.0%"_s, fcfa(0), u"mars 2026"_s}));
    }

    void meanRooms_data()
    {
        QTest::addColumn<QList<int>>("occupees");
        QTest::addColumn<int>("moyenne");
        // The mean is rounded to a whole room: 11 / 3 = 3.67 gives 4, 5 / 2 = 2.5 rounds away from
        // zero to 3, and no row gives 0.
        QTest::newRow("11 / 3") << QList<int>{3, 4, 4} << 4;
        QTest::newRow("half away from zero") << QList<int>{2, 3} << 3;
        QTest::newRow("no row") << QList<int>{} << 0;
    }
    void meanRooms()
    {
        using namespace rapport_activite_pdf_test;
        QFETCH(QList<int>, occupees);
        QFETCH(int, moyenne);
        QList<StatJour> rows;
        for (int o : occupees)
            rows.append(jour({2026, 3, 1}, o));
        QCOMPARE(RapportActivite::chambresOccupeesArrondies(rows), moyenne);
    }

    void emptyPeriod()
    {
        using namespace rapport_activite_pdf_test;
        // A 31-day range with no rows still prints its period.
        const PdfReadBack pdf(buildRapportPdf({2026, 3, 1}, {2026, 3, 31}, {}, {}, {0, 0.0, 0.0}, genereLe));
        const QString t = pdf.allText();
        QVERIFY(t.contains(u"Période : 1 mars 2026 - 31 mars 2026"_s));
        // The rate, the room count and the duration all print as zero although the range spans 31
        // days. Every share is "0%", and the total is still "100%".
        QVERIFY(PdfReadBack::inOrder(t, {u"0.0%"_s, u"0 / 0"_s, u"0 j"_s, u"Pressing "_s + fcfa(0) + u" 0%"_s,
                                         u"TOTAL"_s, u"100%"_s}));
        // The daily table's headings are followed directly by the glossary, with no row between
        // them.
        QVERIFY(PdfReadBack::inOrder(t, {u"Date Occ. Taux ADR RevPAR CA Glossaire"_s}));
    }
};

QTEST_MAIN(RapportActivitePdfTest)
#include "rapport_activite_pdf_test.moc"
