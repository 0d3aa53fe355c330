// The check-outs' figures: one rounding, the deposit counted once whether or not the folio holds it,
// the receivables already recorded, and the conference booking's net amount.
#include "documents/checkout_montants.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/folio.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A folio without tax: its charges and its payments, the deposit among them when given a reference.
Folio folioDe(double charges, QList<std::pair<double, QString>> paiements = {})
{
    // One "nuitee" line carries all the charges. Payments are numbered from 1 in the order given.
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
        // The reference is set only when given, so the tests can check which references mark a
        // payment as the deposit.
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
        // The balance is the difference of the figures the invoice prints above it: 101 charged, 0 paid.
        QTest::newRow("printed figures' difference")
            << 100.6 << 0.4 << QString() << 0.0 << 0.0 << 101.0 << 0.0 << 101.0;
        // An overpayment leaves a negative balance, but nothing is net to collect.
        QTest::newRow("overpaid, without tax")
            << 50000.0 << 60000.0 << QString() << 0.0 << 0.0 << -10000.0 << 0.0 << 0.0;
        QTest::newRow("deposit still to record")
            << 100000.0 << 0.0 << QString() << 30000.0 << 0.0 << 100000.0 << 30000.0 << 70000.0;
        // A payment referenced "Caution" counts as the deposit already on the folio, so nothing is
        // left to record. With "caution" in the last row it counts the same way.
        QTest::newRow("deposit already on the folio")
            << 100000.0 << 30000.0 << u"Caution"_s << 30000.0 << 0.0 << 70000.0 << 0.0 << 70000.0;
        // With another reference, the 30 000 payment is an ordinary payment: the deposit is still
        // recorded and taken off again, 70 000 − 30 000 = 40 000.
        QTest::newRow("a payment of the deposit's amount is not the deposit")
            << 100000.0 << 30000.0 << u"TX-1"_s << 30000.0 << 0.0 << 70000.0 << 30000.0 << 40000.0;
        // The deposit to record is capped at what is due, 100 000 of 150 000.
        QTest::newRow("deposit above the due")
            << 100000.0 << 0.0 << QString() << 150000.0 << 0.0 << 100000.0 << 100000.0 << 0.0;
        // The receivable of 30 000 already recorded lowers net from 70 000 to 40 000.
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
        // A zero payment is left off the folio rather than added as a line of 0.
        if (paye > 0)
            paiements.append({paye, reference});
        const CheckoutMontants m =
            CheckoutMontants::calculer(folioDe(charges, paiements), ConfigHotel{}, caution, creances);
        QTEST(m.du, "du");
        QTEST(m.cautionAEnregistrer, "cautionAEnregistrer");
        QTEST(m.net, "net");
        // Cash of 0 is accepted exactly in the rows where nothing is net to collect, and paying
        // net is always accepted.
        QCOMPARE(m.valide(u"especes"_s, 0.0, {}, {}), m.net <= 0);
        QVERIFY(m.valide(u"especes"_s, m.net, {}, {}));
    }

    // What the check-out asks, against what the folio was charged (prices with tax, as the demo hotel
    // has them: 18 % on lodging and meals, 10 % on other services, a tourist tax per night): the charges
    // and the tourist tax rounded once, less the payments as printed.
    void amountDueIsWhatWasCharged_data()
    {
        QTest::addColumn<QList<FolioLigne>>("lignes");
        QTest::addColumn<int>("nuits");
        QTest::addColumn<QList<double>>("paiements");
        QTest::addColumn<double>("du");
        const auto l = [](const QString &type, double montant, double taux) {
            FolioLigne ligne;
            ligne.type = type;
            ligne.montant = montant;
            ligne.tauxTva = taux;
            return ligne;
        };
        // Charges total 125 000 + 12 000 + 28 000 + 6 000 + 4 000 = 175 000. Seven nights at a
        // tourist tax of 1 000 bring this to 182 000.
        const QList<FolioLigne> reservation13{
            l(u"nuitee"_s, 25000, 18),  l(u"nuitee"_s, 25000, 18),    l(u"nuitee"_s, 25000, 18),
            l(u"nuitee"_s, 25000, 18),  l(u"nuitee"_s, 25000, 18),    l(u"room_service"_s, 12000, 18),
            l(u"loisirs"_s, 28000, 10), l(u"restaurant"_s, 6000, 18), l(u"restaurant"_s, 4000, 18)};
        QTest::newRow("demo reservation 13") << reservation13 << 7 << QList<double>{} << 182000.0;
        // The three payments add up to 3 002, and 182 000 − 3 002 = 178 998.
        QTest::newRow("demo reservation 13, part paid")
            << reservation13 << 7 << QList<double>{1000.5, 1000.5, 1001} << 178998.0;
        QTest::newRow("prices that missed a franc")
            << QList<FolioLigne>{l(u"restaurant"_s, 25000, 0), l(u"restaurant"_s, 1000, 0),
                                 l(u"blanchisserie"_s, 50000, 0)}
            << 1 << QList<double>{} << 77000.0;
        // 14 050.5 of charges plus 3 000 of tourist tax is 17 050.5, which prints as 17 051. Less
        // 5 000.25 printed as 5 000, this gives 12 051.
        QTest::newRow("half-francs rounded once")
            << QList<FolioLigne>{l(u"nuitee"_s, 10000.5, 18), l(u"bar"_s, 2999.75, 18),
                                 l(u"loisirs"_s, 1050.25, 5.5)}
            << 3 << QList<double>{5000.25} << 12051.0;
        QTest::newRow("paid in full: nothing to collect")
            << QList<FolioLigne>{l(u"nuitee"_s, 25000, 18)} << 1 << QList<double>{26000} << 0.0;
    }
    void amountDueIsWhatWasCharged()
    {
        QFETCH(QList<FolioLigne>, lignes);
        QFETCH(int, nuits);
        QFETCH(QList<double>, paiements);
        Folio f;
        f.id = 5;
        f.dateArrivee = QDateTime(QDate(2026, 3, 10), QTime(14, 0));
        // The number of days between arrival and departure is the number of nights the tourist tax
        // counts.
        f.dateDepart = f.dateArrivee.addDays(nuits);
        f.lignes = lignes;
        for (const double montant : paiements) {
            Paiement p;
            p.mode = u"especes"_s;
            p.montant = montant;
            f.paiements.append(p);
        }
        ConfigHotel config;
        config.regimeFiscal = u"RNI"_s;
        config.tvaHebergement = 18;
        config.tvaAutres = 10;
        config.tdt = 1000;
        config.chambresPrixTtc = config.servicesPrixTtc = config.sallesPrixTtc = true;
        // No deposit is given, so net must equal the balance.
        const CheckoutMontants m = CheckoutMontants::calculer(f, config, 0);
        QTEST(m.du, "du");
        QCOMPARE(m.net, m.du);
        // The tax breakdown's total with tax agrees with the folio's charges as TvaHelper::entier
        // rounds them.
        QCOMPARE(m.totaux->totalTtc(), TvaHelper::entier(f.totalCharges()));
    }

    void conferenceFigures_data()
    {
        QTest::addColumn<double>("caution");
        QTest::addColumn<double>("creances");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("paye");
        QTest::addColumn<double>("reste");
        QTest::addColumn<double>("totalPaye");
        // With 59 000 invoiced, net is 59 000 less the deposit and any receivable, never below 0.
        // The total paid adds the deposit to what is paid now, so an 80 000 deposit counts whole.
        QTest::newRow("no deposit") << 0.0 << 0.0 << 59000.0 << 59000.0 << 0.0 << 59000.0;
        QTest::newRow("deposit taken") << 20000.0 << 0.0 << 39000.0 << 39000.0 << 0.0 << 59000.0;
        QTest::newRow("deposit above the invoice") << 80000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 80000.0;
        // Paying 9 000 of 39 000 leaves 30 000. The total paid is 20 000 + 9 000.
        QTest::newRow("part paid, the rest on credit")
            << 20000.0 << 0.0 << 39000.0 << 9000.0 << 30000.0 << 29000.0;
        // 59 000 − 20 000 − 30 000 = 9 000, and the receivable is not part of the total paid.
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
        // Room prices are configured as including tax, so the amount with tax stays the 59 000
        // given.
        const CheckoutSalleMontants m = CheckoutSalleMontants::calculer(59000, config, caution, creances);
        QCOMPARE(m.ttc, 59000.0);
        QTEST(m.net, "net");
        QTEST(m.reste(paye), "reste");
        QTEST(m.totalPaye(paye), "totalPaye");
    }
};

QTEST_GUILESS_MAIN(CheckoutMontantsTest)
#include "checkout_montants_test.moc"
