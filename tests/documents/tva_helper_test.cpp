// Tax in one amount and totals per rate over an order.
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/restaurant.h"

#include <QTest>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Sets only the tax regime, the lodging rate and whether service prices include tax; every other
// field of the returned ConfigHotel keeps its default.
ConfigHotel hotel(const QString &regime, double tvaHebergement, bool prixTtc)
{
    ConfigHotel config;
    config.regimeFiscal = regime;
    config.tvaHebergement = tvaHebergement;
    config.servicesPrixTtc = prixTtc;
    return config;
}

// Builds an order line from a quantity and a unit price; the line total the helper works from is
// their product, so 2 × 5900 gives 11800.
CommandeLigne ligne(int quantite, double prixUnitaire)
{
    CommandeLigne l;
    l.quantite = quantite;
    l.prixUnitaire = prixUnitaire;
    return l;
}

} // namespace

class TvaHelperTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Worked rows: 11800 including 18 % holds 11800 − 11800 / 1.18 = 1800, and 10000 before tax
    // adds 10000 × 0.18 = 1800. At 5.5 %, 10550 / 1.055 = 10000, leaving 550. For 1000 including
    // 18 %, the tax is 1000 − 847.457627… = 152.5423728…, which is expected at six decimals rather
    // than rounded to a whole franc. A zero or negative rate gives 0.
    void calculer_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("prixTtc");
        QTest::addColumn<bool>("applicable");
        QTest::addColumn<double>("tva");
        QTest::newRow("price with tax") << 11800.0 << 18.0 << true << true << 1800.0;
        QTest::newRow("price before tax") << 10000.0 << 18.0 << false << true << 1800.0;
        QTest::newRow("not applicable") << 11800.0 << 18.0 << true << false << 0.0;
        QTest::newRow("rate 0") << 11800.0 << 0.0 << true << true << 0.0;
        QTest::newRow("negative rate") << 11800.0 << -18.0 << false << true << 0.0;
        QTest::newRow("rate 5.5 kept whole") << 10550.0 << 5.5 << true << true << 550.0;
        QTest::newRow("not rounded, kept to the millionth") << 1000.0 << 18.0 << true << true << 152.542373;
    }

    // QCOMPARE on doubles uses a fuzzy comparison, so the six-decimal figure matches the helper's
    // result within that tolerance.
    void calculer()
    {
        QFETCH(double, montant);
        QFETCH(double, taux);
        QFETCH(bool, prixTtc);
        QFETCH(bool, applicable);
        QFETCH(double, tva);
        QCOMPARE(TvaHelper::calculer(montant, taux, prixTtc, applicable), tva);
    }

    // The order totals 2 × 5900 + 1 × 0 = 11800, and the zero-priced line adds nothing. Under RNI
    // with prices including tax, this gives 10000 before tax and 1800 of tax. With prices before
    // tax, it gives 11800 × 1.18 = 13924 and 2124 of tax. The regime matches in any letter case
    // but not with a leading space. Under a non-matching regime, an empty regime or a zero rate,
    // both totals equal the raw 11800 and no rate entry is made.
    void calculerMultiTaux_data()
    {
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<QList<CommandeLigne>>("lignes");
        QTest::addColumn<double>("totalHt");
        QTest::addColumn<double>("totalTtc");
        QTest::addColumn<double>("taux");
        QTest::addColumn<double>("tva"); // -1: no entry at all
        const QList<CommandeLigne> commande{ligne(2, 5900), ligne(1, 0)};
        QTest::newRow("RNI, prices with tax")
            << hotel(u"RNI"_s, 18, true) << commande << 10000.0 << 11800.0 << 18.0 << 1800.0;
        QTest::newRow("RNI, prices before tax")
            << hotel(u"RNI"_s, 18, false) << commande << 11800.0 << 13924.0 << 18.0 << 2124.0;
        QTest::newRow("regime in lower case")
            << hotel(u"rni"_s, 18, true) << commande << 10000.0 << 11800.0 << 18.0 << 1800.0;
        QTest::newRow("regime with a space")
            << hotel(u" RNI"_s, 18, true) << commande << 11800.0 << 11800.0 << 0.0 << -1.0;
        QTest::newRow("RSI") << hotel(u"RSI"_s, 18, false) << commande << 11800.0 << 11800.0 << 0.0 << -1.0;
        QTest::newRow("no regime") << hotel(QString(), 18, false) << commande << 11800.0 << 11800.0 << 0.0
                                   << -1.0;
        QTest::newRow("RNI at rate 0")
            << hotel(u"RNI"_s, 0, false) << commande << 11800.0 << 11800.0 << 0.0 << -1.0;
        QTest::newRow("empty order") << hotel(u"RNI"_s, 18, true) << QList<CommandeLigne>() << 0.0 << 0.0
                                     << 0.0 << -1.0;
    }

    void calculerMultiTaux()
    {
        QFETCH(ConfigHotel, config);
        QFETCH(QList<CommandeLigne>, lignes);
        QFETCH(double, totalHt);
        QFETCH(double, totalTtc);
        QFETCH(double, taux);
        QFETCH(double, tva);
        const TvaResultat resultat = TvaHelper::calculerMultiTaux(lignes, config);
        QCOMPARE(resultat.totalHt, totalHt);
        QCOMPARE(resultat.totalTtc, totalTtc);
        // A negative expected tax marks the rows where the list of rates must be empty; the rate
        // and amount columns are then not checked.
        if (tva < 0) {
            QVERIFY(resultat.parTaux.isEmpty());
            return;
        }
        // Every taxed row uses a single rate, so exactly one entry is expected.
        QCOMPARE(resultat.parTaux.size(), 1);
        QCOMPARE(resultat.parTaux.first().taux, taux);
        QCOMPARE(resultat.parTaux.first().montant, tva);
    }

    // The three printed figures of one sale: whole, adding up, the price kept as it was given.
    void ventiler_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("prixTtc");
        QTest::addColumn<QList<double>>("figures"); // before tax, tax, with tax
        // 1999 × 0.18 = 359.82 rounds to 360 and is added to the unchanged 1999, giving 2359.
        QTest::newRow("before tax, tax ending in .82")
            << 1999.0 << 18.0 << false << QList<double>{1999, 360, 2359};
        // 5000 / 1.18 = 4237.29 leaves 762.71 of tax, which rounds to 763; the amount before tax
        // is then 5000 − 763 = 4237, so the given price stays whole.
        QTest::newRow("with tax, tax ending in .71")
            << 5000.0 << 18.0 << true << QList<double>{4237, 763, 5000};
        // 1025 × 0.18 = 184.5, and the half rounds up to 185.
        QTest::newRow("before tax, ending in 25: half a franc up")
            << 1025.0 << 18.0 << false << QList<double>{1025, 185, 1210};
        // 1075 / 1.1 = 977.27, so the tax is 97.73, which rounds to 98, and 977 remains before
        // tax.
        QTest::newRow("with tax, ending in 75, at 10 %")
            << 1075.0 << 10.0 << true << QList<double>{977, 98, 1075};
        // 2475 × 0.1 = 247.5 rounds up to 248, giving 2723.
        QTest::newRow("before tax, ending in 75, at 10 %")
            << 2475.0 << 10.0 << false << QList<double>{2475, 248, 2723};
        // When tax does not apply, the amount itself is rounded: 1999.4 becomes 1999 on both
        // sides.
        QTest::newRow("not applicable") << 1999.4 << 18.0 << false << QList<double>{1999, 0, 1999};
    }

    void ventiler()
    {
        QFETCH(double, montant);
        QFETCH(double, taux);
        QFETCH(bool, prixTtc);
        QFETCH(QList<double>, figures);
        // Applicability is read from the expected tax, so only the row expecting 0 runs as not
        // applicable.
        const bool applicable = figures[1] > 0;
        const TvaResultat r = TvaHelper::ventiler(montant, taux, prixTtc, applicable);
        const double tva = r.parTaux.isEmpty() ? 0 : r.parTaux.first().montant;
        // The three figures are compared as one list, so a failure shows all of them together.
        QCOMPARE((QList<double>{r.totalHt, tva, r.totalTtc}), figures);
        // An entry for the rate must exist exactly when tax applies.
        QCOMPARE(r.parTaux.isEmpty(), !applicable);
    }

    // An order's totals rounded once: the price side kept, the tax of each rate rounded, the rest derived.
    void arrondirUneCommande()
    {
        QList<CommandeLigne> soixante;
        // Sixty lines at 1000 including 18 % tax make 60000. Per line the tax would be 152.54;
        // rounding each line would give 60 × 153 = 9180, while rounding the order once gives 9153.
        for (int i = 0; i < 60; ++i)
            soixante.append(ligne(1, 1000));
        const TvaResultat r =
            TvaHelper::arrondir(TvaHelper::calculerMultiTaux(soixante, hotel(u"RNI"_s, 18, true)), true);
        QCOMPARE(r.totalTtc, 60000.0);
        QCOMPARE(r.parTaux.first().montant, 9153.0); // 9 152.54
        // The amount before tax is derived as 60000 − 9153 rather than rounded on its own.
        QCOMPARE(r.totalHt, 50847.0);
    }

    void repartir_data()
    {
        QTest::addColumn<QList<double>>("exacts");
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("parts");
        QTest::newRow("already whole") << QList<double>{1000, 2500} << 3500.0 << QList<double>{1000, 2500};
        // The parts sum to 2966.11, and their rounded-down values to 847 + 1694 + 423 = 2964. The
        // two missing units go to the largest fractions, .92 and .73.
        QTest::newRow("largest fractions first")
            << QList<double>{847.46, 1694.92, 423.73} << 2966.0 << QList<double>{847, 1695, 424};
        // Rounded down, the parts make 30; the two missing units go to the first two of the equal
        // .5 fractions.
        QTest::newRow("equal fractions: the first ones")
            << QList<double>{10.5, 10.5, 10.5} << 32.0 << QList<double>{11, 11, 10};
        // Rounded down, the parts make 20, one more than the total. The unit is removed from 10.2,
        // whose fraction is the smallest.
        QTest::newRow("a total below the rounded-down parts takes from the smallest fractions")
            << QList<double>{10.2, 10.7} << 19.0 << QList<double>{9, 10};
        // Negative parts are rounded toward minus infinity: −84.75 becomes −85 with a .25 fraction
        // and 200.5 becomes 200 with a .5 fraction. The single missing unit goes to the .5
        // fraction, giving 201.
        QTest::newRow("negative part") << QList<double>{-84.75, 200.5} << 116.0 << QList<double>{-85, 201};
        QTest::newRow("no part") << QList<double>{} << 0.0 << QList<double>{};
    }

    void repartir()
    {
        QFETCH(QList<double>, exacts);
        QFETCH(double, total);
        // QTEST compares the result directly with the "parts" column of the current row.
        QTEST(TvaHelper::repartir(exacts, total), "parts");
    }

    // Sixty rows of 847.46 add up to their subtotal, each within one franc of its value.
    void repartirSoixanteLignes()
    {
        // Each part is 1000 / 1.18 = 847.4576…, and sixty of them make 50847.46.
        const QList<double> exacts(60, 1000 * 100 / 118.0);
        const QList<double> parts = TvaHelper::repartir(exacts, 50847);
        QCOMPARE(std::accumulate(parts.begin(), parts.end(), 0.0), 50847.0);
        // Rounded down, the parts make 60 × 847 = 50820, so 27 parts take one more franc and the
        // other 33 stay at 847. Since all the fractions are equal, only the counts are checked
        // here.
        QCOMPARE(parts.count(848.0), 27);
        QCOMPARE(parts.count(847.0), 33);
    }
};

// The test runs with a core application only and no GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TvaHelperTest)
#include "tva_helper_test.moc"
