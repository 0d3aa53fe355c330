// The statistics' charts under the pointer: the point, the bar or the ring's section it is on (for the
// tooltip and the section that stands out), and nothing off them.
#include "screens/statistiques/graphique_stat.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <numbers>
#include <optional>

using namespace Qt::StringLiterals;

namespace graphique_stat_test {
// Moves the pointer over widget to position, as the window system tells it.
void bouger(QWidget *widget, QPointF position)
{
    QMouseEvent event(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class GraphiqueStatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Five values (10, 40, 20, 0, 30) on a scale to 50, 400 pixels wide: what lies under a position.
    void pointerOverTheChart_data()
    {
        QTest::addColumn<GraphiqueStat::Forme>("forme");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("hauteur");  // of the position, as a share of the value's height
        QTest::addColumn<double>("decalage"); // in pixels, right of the point or bar's middle
        QTest::addColumn<std::optional<int>>("attendu");
        using F = GraphiqueStat::Forme;
        QTest::newRow("on a point") << F::Ligne << 1 << 1.0 << 0.0 << std::optional<int>(1);
        QTest::newRow("near a point") << F::Ligne << 2 << 1.0 << 20.0 << std::optional<int>(2);
        QTest::newRow("far above a point") << F::Ligne << 0 << 4.0 << 0.0 << std::optional<int>();
        QTest::newRow("on a point at zero") << F::Ligne << 3 << 0.0 << 0.0 << std::optional<int>(3);
        QTest::newRow("on a bar") << F::Barres << 4 << 0.5 << 0.0 << std::optional<int>(4);
        QTest::newRow("above a bar") << F::Barres << 2 << 1.6 << 0.0 << std::optional<int>();
        QTest::newRow("between bars") << F::Barres << 1 << 0.5 << 30.0 << std::optional<int>();
    }
    void pointerOverTheChart()
    {
        QFETCH(GraphiqueStat::Forme, forme);
        QFETCH(int, index);
        QFETCH(double, hauteur);
        QFETCH(double, decalage);
        QFETCH(std::optional<int>, attendu);
        const QList<double> valeurs{10, 40, 20, 0, 30};
        GraphiqueStat graphique(forme, valeurs, 50, {{0, u"lun."_s}, {4, u"ven."_s}}, Qt::blue, 160);
        graphique.setLargeurBarre(20);
        graphique.resize(400, 160);
        std::optional<int> survole;
        int appels = 0;
        graphique.setSurvol([&](std::optional<int> i, QPoint) {
            survole = i;
            ++appels;
        });
        // The plot's foot is the grid's bottom line: find it from a value of 0, which sits on it.
        const QList<QRectF> etiquettes = graphique.placesEtiquettes();
        const double pied = etiquettes.first().top() - 4;
        const double hautParValeur = (pied - 4) / 50;
        const QPointF position(graphique.xDe(index) + decalage,
                               pied - hauteur * valeurs.at(index) * hautParValeur - (hauteur > 1 ? 20 : 0));
        QCOMPARE(graphique.indexSous(position), attendu);
        bouger(&graphique, position);
        QCOMPARE(survole, attendu);
        QCOMPARE(appels, attendu ? 1 : 0);
        // Leaving the chart hides what was shown, once.
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(&graphique, &sortie);
        QCOMPARE(survole, std::nullopt);
        QCOMPARE(appels, attendu ? 2 : 0);
    }

    // Sections clockwise from twelve o'clock: 80 (to 288°), 0 (none), 20; a hole in the middle; the
    // section under the pointer reaches further out while it stands out.
    void pointerOverTheRing_data()
    {
        QTest::addColumn<double>("angle"); // degrees clockwise from twelve o'clock
        QTest::addColumn<double>("rayon");
        QTest::addColumn<std::optional<int>>("survolee"); // before the move
        QTest::addColumn<std::optional<int>>("attendu");
        QTest::newRow("first section") << 90.0 << 43.0 << std::optional<int>() << std::optional<int>(0);
        QTest::newRow("last section") << 324.0 << 43.0 << std::optional<int>() << std::optional<int>(2);
        QTest::newRow("hole") << 90.0 << 20.0 << std::optional<int>() << std::optional<int>();
        QTest::newRow("beyond a section") << 90.0 << 60.0 << std::optional<int>() << std::optional<int>();
        QTest::newRow("beyond, standing out")
            << 90.0 << 60.0 << std::optional<int>(0) << std::optional<int>(0);
        QTest::newRow("outside the ring") << 90.0 << 64.5 << std::optional<int>(0) << std::optional<int>();
    }
    void pointerOverTheRing()
    {
        QFETCH(double, angle);
        QFETCH(double, rayon);
        QFETCH(std::optional<int>, survolee);
        QFETCH(std::optional<int>, attendu);
        AnneauStat anneau({{80, Qt::blue, u"80%"_s}, {0, Qt::green, {}}, {20, Qt::red, u"20%"_s}}, 130, 56,
                          64, 30);
        anneau.setSurvolee(survolee);
        std::optional<std::optional<int>> dit;
        anneau.setSurvol([&](std::optional<int> section) { dit = section; });
        const double radians = angle * std::numbers::pi / 180;
        const QPointF position =
            QRectF(anneau.rect()).center() + QPointF(rayon * std::sin(radians), -rayon * std::cos(radians));
        QCOMPARE(anneau.sectionSous(position), attendu);
        bouger(&anneau, position);
        // Told only of a change.
        if (attendu == survolee)
            QVERIFY(!dit);
        else
            QCOMPARE(dit, std::optional<std::optional<int>>(attendu));
    }

    // No figures: nothing drawn, nothing under the pointer.
    void emptyRing()
    {
        AnneauStat anneau({{0, Qt::blue, {}}, {0, Qt::red, {}}}, 130, 56, 64, 30);
        QCOMPARE(anneau.sectionSous(QPointF(65 + 43, 65)), std::nullopt);
        GraphiqueStat graphique(GraphiqueStat::Forme::Barres, {}, 0, {}, Qt::blue, 160);
        graphique.resize(300, 160);
        QCOMPARE(graphique.haut(), 1.0);
        QCOMPARE(graphique.indexSous(QPointF(150, 100)), std::nullopt);
    }
};

} // namespace graphique_stat_test

QTEST_MAIN(graphique_stat_test::GraphiqueStatTest)
#include "graphique_stat_test.moc"
