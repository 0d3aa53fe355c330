// The indicators tab from rows of its own: the four cards and their trend against the previous period
// (a fall shown falling, a negative revenue included), the charts' sampling and labels, the recap, the
// cards' two layouts, and the glossary at the foot.
#include "screens/statistiques/graphique_stat.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/kpi/kpi_tab.h"
#include "screens/statistiques/kpi/line_chart_card.h"
#include "screens/statistiques/legende_statistiques.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kpi_tab_test {
StatJour jour(QDate date, int occupees, int chambres = 20, double hebergementHt = 0, double autres = 0)
{
    return StatJour(date, occupees, chambres, hebergementHt, hebergementHt, autres, 0, 0, 0, 0, 0);
}

// n days from 1 March 2026, each with occupied rooms and lodging revenue.
QList<StatJour> jours(int n, int occupees = 10, double hebergementHt = 100000)
{
    QList<StatJour> liste;
    for (int i = 0; i < n; ++i)
        liste.append(jour(QDate(2026, 3, 1).addDays(i), occupees, 20, hebergementHt));
    return liste;
}
class KpiTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each card against its previous value: the text, the trend's sign and colour, the "Préc. : " line.
    void cardsAgainstThePreviousPeriod_data()
    {
        QTest::addColumn<QList<StatJour>>("periode");
        QTest::addColumn<QList<StatJour>>("precedente");
        QTest::addColumn<int>("carte");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("tendance");
        QTest::addColumn<QString>("precedenteTexte");
        const QString fcfa = u"\u00a0FCFA"_s;
        QTest::newRow("occupancy rising")
            << jours(3, 15) << jours(3, 10) << 0 << u"75.0%"_s << u"+50.0%"_s << u"Préc. : 50.0%"_s;
        QTest::newRow("occupancy falling")
            << jours(3, 5) << jours(3, 10) << 0 << u"25.0%"_s << u"-50.0%"_s << u"Préc. : 50.0%"_s;
        QTest::newRow("ADR falling") << jours(2, 10, 90000) << jours(2, 10, 100000) << 1
                                     << u"9\u202f000"_s + fcfa << u"-10.0%"_s
                                     << u"Préc. : 10\u202f000"_s + fcfa;
        QTest::newRow("RevPAR unchanged") << jours(2) << jours(2) << 2 << u"5\u202f000"_s + fcfa << u"+0.0%"_s
                                          << u"Préc. : 5\u202f000"_s + fcfa;
        QTest::newRow("no previous period")
            << jours(2) << QList<StatJour>() << 3 << u"200\u202f000"_s + fcfa << QString() << QString();
        QTest::newRow("nothing in the period") << QList<StatJour>() << jours(2) << 3 << u"0"_s + fcfa
                                               << u"-100.0%"_s << u"Préc. : 200\u202f000"_s + fcfa;
        // Refunds beyond the takings: the trend keeps its minus, where reading back the text lost it.
        QTest::newRow("negative revenue")
            << QList<StatJour>{jour(QDate(2026, 3, 1), 0, 20, 0, -50000)} << jours(1, 10, 50000) << 3
            << u"-50\u202f000"_s + fcfa << u"-200.0%"_s << u"Préc. : 50\u202f000"_s + fcfa;
        // Amounts so large that the period's sum overflows are no figure, and give no trend.
        QTest::newRow("period beyond adding up")
            << jours(2, 10, 1e308) << jours(2) << 3 << u"—"_s << QString() << QString();
        QTest::newRow("previous period beyond adding up")
            << jours(2) << jours(2, 10, 1e308) << 3 << u"200\u202f000"_s + fcfa << QString() << QString();
    }
    void cardsAgainstThePreviousPeriod()
    {
        QFETCH(QList<StatJour>, periode);
        QFETCH(QList<StatJour>, precedente);
        QFETCH(int, carte);
        QFETCH(QString, valeur);
        QFETCH(QString, tendance);
        QFETCH(QString, precedenteTexte);
        KpiTab tab(periode, precedente);
        KpiCard *c = tab.cartes().at(carte);
        QCOMPARE(c->valeur(), valeur);
        QCOMPARE(c->tendance(), tendance);
        QCOMPARE(c->enHausse(), !tendance.startsWith(u'-'));
        QCOMPARE(c->precedente(), precedenteTexte);
    }

    // The trend compares the amount as shown in whole units: a fall too small for one decimal still reads
    // as a fall.
    void trendOfTheAmountShown()
    {
        QCOMPARE(Indicateurs::texteTendance(Indicateurs::tendance(10000, 10000.4)), u"-0.0%"_s);
        QCOMPARE(Indicateurs::texteTendance(0), u"+0.0%"_s);
        QCOMPARE(Indicateurs::texteTendance(12.46), u"+12.5%"_s);
    }

    // The rows a chart plots: all of them up to 30, then every step-th with the last one.
    void sampling_data()
    {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pas");
        QTest::newRow("30") << 30 << 30 << 1;
        QTest::newRow("31") << 31 << 16 << 2;
        QTest::newRow("60") << 60 << 21 << 3;
        QTest::newRow("90") << 90 << 24 << 4;
        QTest::newRow("none") << 0 << 0 << 1;
    }
    void sampling()
    {
        QFETCH(int, lignes);
        QFETCH(int, points);
        QFETCH(int, pas);
        const QList<int> indexes = Indicateurs::echantillon(lignes);
        QCOMPARE(indexes.size(), points);
        if (lignes == 0)
            return;
        QCOMPARE(indexes.constLast(), lignes - 1);
        QCOMPARE(indexes.at(1), pas);
        KpiTab tab(jours(lignes), {});
        QCOMPARE(tab.courbeOccupation()->graphique()->valeurs().size(), points);
    }

    // Few points carry dots and weekday labels; more carry dates "d/M"; labels every few points.
    void chartLabels_data()
    {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("points");
        QTest::addColumn<QStringList>("etiquettes");
        QTest::newRow("7 days") << 7 << true << QStringList{u"dim."_s, u"mar."_s, u"jeu."_s, u"sam."_s};
        QTest::newRow("14 days") << 14 << true
                                 << QStringList{u"1/3"_s, u"4/3"_s, u"7/3"_s, u"10/3"_s, u"13/3"_s};
        QTest::newRow("30 days") << 30 << false
                                 << QStringList{u"1/3"_s, u"7/3"_s, u"13/3"_s, u"19/3"_s, u"25/3"_s};
    }
    void chartLabels()
    {
        QFETCH(int, lignes);
        QFETCH(bool, points);
        QFETCH(QStringList, etiquettes);
        KpiTab tab(jours(lignes), {});
        LineChartCard *courbe = tab.courbeOccupation();
        QCOMPARE(courbe->graphique()->points(), points);
        QCOMPARE(courbe->graphique()->etiquettes(), etiquettes);
        QCOMPARE(courbe->graphique()->haut(), 100.0);
        QCOMPARE(courbe->infoBulle(0), u"50.0%"_s);
        // RevPAR in thousands, its top 1.2 × the highest day, its tooltip an amount.
        QCOMPARE(tab.courbeRevpar()->graphique()->haut(), 6.0);
        QCOMPARE(tab.courbeRevpar()->infoBulle(0), u"5\u202f000\u00a0FCFA"_s);
    }

    // Drawn whole however narrow the chart: a desk's narrow window still shows the first and the last
    // label, and the end points with their dots, inside the chart.
    void endLabelsDrawnOnANarrowChart_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::newRow("wide") << 900;
        QTest::newRow("narrow") << 480;
        QTest::newRow("narrowest") << 320;
    }
    void endLabelsDrawnOnANarrowChart()
    {
        QFETCH(int, largeur);
        // Dates of two digits each, the widest labels.
        QList<StatJour> trente;
        for (int i = 0; i < 30; ++i)
            trente.append(jour(QDate(2026, 11, 16).addDays(i), 10));
        LineChartCard courbe({u"Taux"_s,
                              [](const StatJour &j) { return 100.0 * j.nbOccupees / j.nbChambres; },
                              QColor(0xFF2E86AB), u"%"_s, 1, 100},
                             trente);
        courbe.resize(largeur, 220);
        courbe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&courbe));
        const GraphiqueStat *graphique = courbe.graphique();
        const QRectF dedans(graphique->rect());
        const QList<QRectF> places = graphique->placesEtiquettes();
        QCOMPARE(places.size(), 5);
        for (const QRectF &place : places)
            QVERIFY2(dedans.contains(place), qPrintable(graphique->etiquettes().join(u", "_s)));
        // Each label stands under its point, the end ones included, where there is room for them.
        if (largeur >= 480) {
            QCOMPARE(places.first().center().x(), graphique->xDe(0));
            QCOMPARE(places.last().center().x(), graphique->xDe(24));
        }
        QCOMPARE_GT(graphique->xDe(0), 0);
        QCOMPARE_LT(graphique->xDe(29), graphique->width());
        QCOMPARE_LT(places.at(0).right(), places.at(1).left());
    }

    // The recap: rooms, nights sold, and the best and weakest day (the later one on a tie; a day without
    // rooms counts as 0 %).
    void recap()
    {
        const QList<StatJour> periode{jour(QDate(2025, 3, 3), 10), jour(QDate(2025, 3, 4), 15),
                                      jour(QDate(2025, 3, 5), 15), jour(QDate(2025, 3, 6), 4, 0),
                                      jour(QDate(2025, 3, 7), 2)};
        KpiTab tab(periode, {});
        QCOMPARE(tab.recap(u"Nb chambres total"_s), u"20 chambres"_s);
        QCOMPARE(tab.recap(u"Nuits vendues"_s), u"46"_s);
        QCOMPARE(tab.recap(u"Meilleur jour"_s), u"mer. 5 mars (75%)"_s);
        QCOMPARE(tab.recap(u"Jour le plus faible"_s), u"jeu. 6 mars (0%)"_s);
    }

    // Counts no hotel has, as a wrong reply may give them: the nights and the day's rate are written as
    // they add up, not wrapped round an int.
    void recapOfCountsBeyondAnInt()
    {
        const QList<StatJour> periode{jour(QDate(2025, 3, 3), 2'000'000'000, 1),
                                      jour(QDate(2025, 3, 4), 2'000'000'000, 1)};
        KpiTab tab(periode, {});
        QCOMPARE(tab.recap(u"Nuits vendues"_s), u"4000000000"_s);
        QCOMPARE(tab.recap(u"Meilleur jour"_s), u"mar. 4 mars (200000000000%)"_s);
    }

    // Wider than 800 pixels: one row with the full labels; narrower: two rows, "Taux occup.".
    void cardsLayout_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<bool>("uneLigne");
        QTest::newRow("wide") << 801 << u"Taux d'occupation"_s << true;
        QTest::newRow("narrow") << 800 << u"Taux occup."_s << false;
    }
    void cardsLayout()
    {
        QFETCH(int, largeur);
        QFETCH(QString, libelle);
        QFETCH(bool, uneLigne);
        KpiTab tab(jours(3), {});
        tab.resize(largeur, 900);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QTRY_COMPARE(tab.cartes().first()->libelle(), libelle);
        const QList<KpiCard *> cartes = tab.cartes();
        QCOMPARE(cartes.at(0)->y() == cartes.at(3)->y(), uneLigne);
        QCOMPARE(cartes.at(0)->y() == cartes.at(1)->y(), true);
    }

    // The glossary starts folded; a click shows the eight terms in order, another hides them; each tab's
    // panel folds and opens on its own.
    void glossary()
    {
        KpiTab tab(jours(3), {});
        KpiTab autre(jours(3), {});
        tab.show();
        autre.show();
        auto *legende = tab.findChild<LegendeStatistiques *>();
        QVERIFY(!legende->ouvert());
        QVERIFY(!legende->corps()->isVisible());
        QTest::mouseClick(legende->entete(), Qt::LeftButton);
        QVERIFY(legende->corps()->isVisible());
        QStringList termes;
        for (auto *terme : legende->corps()->findChildren<QLabel *>(u"terme"_s))
            termes.append(terme->text());
        QCOMPARE(termes, (QStringList{u"KPI"_s, u"ADR"_s, u"RevPAR"_s, u"Taux d'occ."_s, u"CA"_s, u"HK"_s,
                                      u"FCFA"_s, u"Salle conf."_s}));
        QVERIFY(!autre.findChild<LegendeStatistiques *>()->ouvert());
        QTest::mouseClick(legende->entete(), Qt::LeftButton);
        QVERIFY(!legende->corps()->isVisible());
    }
};

} // namespace kpi_tab_test

QTEST_MAIN(kpi_tab_test::KpiTabTest)
#include "kpi_tab_test.moc"
