// The check-outs' figures: one rounding, the deposit counted once whether or not the folio holds it,
// the receivables already recorded, and the conference booking's net amount.
#include "documents/checkout_montants.h"
#include "models/config_hotel.h"
#include "models/folio.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A folio without tax: its charges and its payments, the deposit among them when given a reference.
Folio folioDe(double charges, QList<std::pair<double, QString>> paiements = {})
{
    Folio f;
    f.id = 7;
    FolioLigne l;
    l.id = 1;
    l.type = u"nuitee"_s;
    l.montant = charges;
    f.lignes = {l};
    int id = 0;
    for (const auto &[montant, reference] : paiements) {
        Paiement p;
        p.id = ++id;
        p.montant = montant;
        if (!reference.isEmpty())
            p.reference = reference;
        f.paiements.append(p);
    }
    return f;
}
} // namespace

class CheckoutMontantsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roomFigures_data()
    {
        QTest::addColumn<double>("charges");
        QTest::addColumn<double>("paye");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<double>("caution");
        QTest::addColumn<double>("creances");
        QTest::addColumn<double>("du");
        QTest::addColumn<double>("cautionAEnregistrer");
        QTest::addColumn<double>("net");
        // Charges and payments with cents are taken apart and rounded once: never a franc out.
        QTest::newRow("rounded once") << 100.6 << 0.4 << QString() << 0.0 << 0.0 << 100.0 << 0.0 << 100.0;
        QTest::newRow("overpaid, without tax")
            << 50000.0 << 60000.0 << QString() << 0.0 << 0.0 << -10000.0 << 0.0 << 0.0;
        QTest::newRow("deposit still to record")
            << 100000.0 << 0.0 << QString() << 30000.0 << 0.0 << 100000.0 << 30000.0 << 70000.0;
        QTest::newRow("deposit already on the folio")
            << 100000.0 << 30000.0 << u"Caution"_s << 30000.0 << 0.0 << 70000.0 << 0.0 << 70000.0;
        QTest::newRow("a payment of the deposit's amount is not the deposit")
            << 100000.0 << 30000.0 << u"TX-1"_s << 30000.0 << 0.0 << 70000.0 << 30000.0 << 40000.0;
        QTest::newRow("deposit above the due")
            << 100000.0 << 0.0 << QString() << 150000.0 << 0.0 << 100000.0 << 100000.0 << 0.0;
        QTest::newRow("receivable recorded at an earlier attempt")
            << 100000.0 << 30000.0 << u"caution"_s << 30000.0 << 30000.0 << 70000.0 << 0.0 << 40000.0;
    }
    void roomFigures()
    {
        QFETCH(double, charges);
        QFETCH(double, paye);
        QFETCH(QString, reference);
        QFETCH(double, caution);
        QFETCH(double, creances);
        QList<std::pair<double, QString>> paiements;
        if (paye > 0)
            paiements.append({paye, reference});
        const CheckoutMontants m =
            CheckoutMontants::calculer(folioDe(charges, paiements), ConfigHotel{}, caution, creances);
        QTEST(m.du, "du");
        QTEST(m.cautionAEnregistrer, "cautionAEnregistrer");
        QTEST(m.net, "net");
        QCOMPARE(m.valide(u"especes"_s, 0.0, {}, {}), m.net <= 0);
        QVERIFY(m.valide(u"especes"_s, m.net, {}, {}));
    }

    void conferenceFigures_data()
    {
        QTest::addColumn<double>("caution");
        QTest::addColumn<double>("creances");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("paye");
        QTest::addColumn<double>("reste");
        QTest::addColumn<double>("totalPaye");
        QTest::newRow("no deposit") << 0.0 << 0.0 << 59000.0 << 59000.0 << 0.0 << 59000.0;
        QTest::newRow("deposit taken") << 20000.0 << 0.0 << 39000.0 << 39000.0 << 0.0 << 59000.0;
        QTest::newRow("deposit above the invoice") << 80000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 80000.0;
        QTest::newRow("part paid, the rest on credit")
            << 20000.0 << 0.0 << 39000.0 << 9000.0 << 30000.0 << 29000.0;
        QTest::newRow("receivable recorded at an earlier attempt")
            << 20000.0 << 30000.0 << 9000.0 << 9000.0 << 0.0 << 29000.0;
    }
    void conferenceFigures()
    {
        QFETCH(double, caution);
        QFETCH(double, creances);
        QFETCH(double, paye);
        ConfigHotel config;
        config.regimeFiscal = u"RNI"_s;
        config.tvaAutres = 18;
        config.sallesPrixTtc = true;
        const CheckoutSalleMontants m = CheckoutSalleMontants::calculer(59000, config, caution, creances);
        QCOMPARE(m.ttc, 59000.0);
        QTEST(m.net, "net");
        QTEST(m.reste(paye), "reste");
        QTEST(m.totalPaye(paye), "totalPaye");
    }
};

QTEST_GUILESS_MAIN(CheckoutMontantsTest)
#include "checkout_montants_test.moc"
