// Tax in one amount and totals per rate over an order.
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/restaurant.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ConfigHotel hotel(const QString &regime, double tvaHebergement, bool prixTtc)
{
    ConfigHotel config;
    config.regimeFiscal = regime;
    config.tvaHebergement = tvaHebergement;
    config.servicesPrixTtc = prixTtc;
    return config;
}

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
        QTest::newRow("not rounded") << 1000.0 << 18.0 << true << true << 1000.0 * 18 / 118;
    }

    void calculer()
    {
        QFETCH(double, montant);
        QFETCH(double, taux);
        QFETCH(bool, prixTtc);
        QFETCH(bool, applicable);
        QFETCH(double, tva);
        QCOMPARE(TvaHelper::calculer(montant, taux, prixTtc, applicable), tva);
    }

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
        if (tva < 0) {
            QVERIFY(resultat.parTaux.isEmpty());
            return;
        }
        QCOMPARE(resultat.parTaux.size(), 1);
        QCOMPARE(resultat.parTaux.first().taux, taux);
        QCOMPARE(resultat.parTaux.first().montant, tva);
    }
};

QTEST_GUILESS_MAIN(TvaHelperTest)
#include "tva_helper_test.moc"
