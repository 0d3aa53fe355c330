// The revenue tab from rows of its own: the total and mean per day, the departments with their shares
// (the restaurant and the bar as one), and the evolution by day or by week.
#include "screens/statistiques/graphique_stat.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/revenus/bar_chart_ca.h"
#include "screens/statistiques/revenus/revenus_tab.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace revenus_tab_test {
// A day's revenue: lodging, conference, restaurant, bar, pool, games, laundry.
StatJour jour(QDate date, double heb, double salle = 0, double resto = 0, double bar = 0, double piscine = 0,
              double loisirs = 0, double pressing = 0)
{
    return StatJour(date, 10, 20, heb, heb / 1.18, resto, bar, piscine, pressing, loisirs, salle);
}

QList<StatJour> jours(QDate premier, int n, double heb = 1000)
{
    QList<StatJour> liste;
    for (int i = 0; i < n; ++i)
        liste.append(jour(premier.addDays(i), heb));
    return liste;
}

QString fcfa(const char16_t *chiffres)
{
    return QString::fromUtf16(chiffres) + u"\u00a0FCFA"_s;
}
class RevenusTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each department's amount and share; lodging taxes included; a small share has no text in the ring.
    void departmentsAndShares()
    {
        const QList<StatJour> periode{jour(QDate(2026, 3, 1), 60000, 0, 10000, 5000, 0, 0, 3000),
                                      jour(QDate(2026, 3, 2), 20000, 2000)};
        RevenusTab tab(periode);
        QCOMPARE(tab.total(), fcfa(u"100\u202f000"));
        QCOMPARE(tab.nbJours(), u"2 jour(s)"_s);
        QCOMPARE(tab.moyenne(), fcfa(u"50\u202f000"));
        QCOMPARE(tab.montantsListe(),
                 (QStringList{fcfa(u"80\u202f000"), fcfa(u"2\u202f000"), fcfa(u"15\u202f000"), fcfa(u"0"),
                              fcfa(u"0"), fcfa(u"3\u202f000")}));
        QCOMPARE(tab.partsLegende(),
                 (QStringList{u"80.0%"_s, u"2.0%"_s, u"15.0%"_s, u"0.0%"_s, u"0.0%"_s, u"3.0%"_s}));
        const QList<AnneauStat::Section> sections = tab.anneau()->sections();
        QCOMPARE(sections.at(0).texte, u"80%"_s);
        QCOMPARE(sections.at(2).texte, u"15%"_s);
        QVERIFY(sections.at(1).texte.isEmpty());
        // The section under the pointer stands out, and only it.
        tab.survoler(2);
        QCOMPARE(tab.anneau()->survolee(), 2);
        tab.survoler(std::nullopt);
        QCOMPARE(tab.anneau()->survolee(), std::nullopt);
    }

    // No rows: zeros, 0.0% everywhere, no bar.
    void emptyPeriod()
    {
        RevenusTab tab({});
        QCOMPARE(tab.total(), fcfa(u"0"));
        QCOMPARE(tab.moyenne(), fcfa(u"0"));
        QCOMPARE(tab.nbJours(), u"0 jour(s)"_s);
        QCOMPARE(tab.partsLegende(), QStringList(6, u"0.0%"_s));
        QCOMPARE(tab.evolution()->barres().size(), 0);
    }

    // Up to 30 days one bar a day labelled "d/M"; beyond, one bar a week labelled "S" and its number.
    void evolutionByDayOrWeek_data()
    {
        QTest::addColumn<QDate>("premier");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("barres");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<QString>("etiquette");
        QTest::newRow("30 days") << QDate(2026, 3, 1) << 30 << 30 << 10 << u"1/3"_s;
        QTest::newRow("31 days") << QDate(2026, 1, 1) << 31 << 5 << 20 << u"S0"_s;
        QTest::newRow("90 days") << QDate(2026, 3, 1) << 90 << 14 << 10 << u"S8"_s;
        QTest::newRow("5 days") << QDate(2026, 3, 1) << 5 << 5 << 20 << u"1/3"_s;
    }
    void evolutionByDayOrWeek()
    {
        QFETCH(QDate, premier);
        QFETCH(int, lignes);
        QFETCH(int, barres);
        QFETCH(int, largeur);
        QFETCH(QString, etiquette);
        BarChartCA chart(jours(premier, lignes));
        QCOMPARE(chart.barres().size(), barres);
        QCOMPARE(chart.largeurBarre(), largeur);
        QCOMPARE(chart.graphique()->etiquettes().first(), etiquette);
        double somme = 0;
        for (const StatJour &b : chart.barres())
            somme += Indicateurs::revenuJour(b);
        QCOMPARE(somme, 1000.0 * lignes);
    }

    // Weeks count from 0 on 1 January; a period across the new year keeps the old year's weeks first.
    void weekNumbers_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("semaine");
        QTest::newRow("1 January") << QDate(2026, 1, 1) << 0;
        QTest::newRow("7 January") << QDate(2026, 1, 7) << 0;
        QTest::newRow("8 January") << QDate(2026, 1, 8) << 1;
        QTest::newRow("31 December") << QDate(2025, 12, 31) << 52;
    }
    void weekNumbers()
    {
        QFETCH(QDate, date);
        QFETCH(int, semaine);
        QCOMPARE(Indicateurs::weekNumber(date), semaine);
    }

    void weeksAcrossTheNewYear()
    {
        QList<StatJour> periode = jours(QDate(2025, 12, 20), 20);
        periode[0].nbOccupees =
            13; // the week of 17 to 23 December holds 20 to 23: (13+10+10+10)/4 rounds to 11
        const QList<StatJour> semaines = Indicateurs::groupByWeek(periode);
        QList<int> numeros;
        for (const StatJour &s : semaines)
            numeros.append(Indicateurs::weekNumber(s.date));
        QCOMPARE(numeros, (QList<int>{50, 51, 52, 0, 1}));
        QCOMPARE(semaines.first().date, QDate(2025, 12, 20));
        QCOMPARE(semaines.first().nbOccupees, 11);
        QCOMPARE(semaines.first().revenuHebergement, 4000.0);
        QCOMPARE(semaines.at(2).revenuHebergement, 1000.0); // 31 December alone
    }
};

} // namespace revenus_tab_test

QTEST_MAIN(revenus_tab_test::RevenusTabTest)
#include "revenus_tab_test.moc"
