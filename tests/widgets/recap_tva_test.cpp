// The tax recap box of the payment dialogs: its rows, or nothing.
#include "base/formatters.h"
#include "widgets/recap_tva.h"
#include "support/hotel_fixture.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rows as "label = amount", top to bottom.
QStringList rows(const RecapTva &box)
{
    const auto labels = box.findChildren<QLabel *>(u"recap_tva_libelle"_s);
    const auto amounts = box.findChildren<QLabel *>(u"recap_tva_montant"_s);
    QStringList out;
    for (qsizetype i = 0; i < labels.size() && i < amounts.size(); ++i)
        out.append(labels[i]->text() + u" = "_s + amounts[i]->text());
    return out;
}

QString row(const QString &label, double amount)
{
    return label + u" = "_s + Formatters::montant(amount);
}

} // namespace

class RecapTvaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shows_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<bool>("hebergement");
        QTest::addColumn<bool>("avecResultat");
        QTest::addColumn<QStringList>("expected");
        const ConfigHotel ttc = hotel(u"RNI"_s, 18, 10, true);
        QTest::newRow("one rate, price with tax, other services")
            << 11000.0 << ttc << false << false
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA (10 %)"_s, 1000),
                           row(u"Total TTC"_s, 11000)};
        QTest::newRow("one rate, price before tax, restaurant")
            << 10000.0 << hotel(u"rni"_s, 18, 10, false) << true << false
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA (18 %)"_s, 1800),
                           row(u"Total TTC"_s, 11800)};
        QTest::newRow("rate 5.5 labelled 6")
            << 10550.0 << hotel(u"RNI"_s, 0, 5.5, true) << false << false
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA (6 %)"_s, 550),
                           row(u"Total TTC"_s, 10550)};
        QTest::newRow("order totals, whatever the amount")
            << 999.0 << ttc << true << true
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA 18 %"_s, 1800),
                           row(u"Total TTC"_s, 11800)};
        QTest::newRow("regime with a space")
            << 11000.0 << hotel(u"RNI "_s, 18, 10, true) << false << false << QStringList();
        QTest::newRow("RSI") << 11000.0 << hotel(u"RSI"_s, 18, 10, true) << false << false << QStringList();
        QTest::newRow("RSI, order") << 11000.0 << hotel(u"RSI"_s, 18, 10, true) << true << true
                                    << QStringList();
        QTest::newRow("other services at 0")
            << 11000.0 << hotel(u"RNI"_s, 18, 0, true) << false << false << QStringList();
    }

    void shows()
    {
        QFETCH(double, montant);
        QFETCH(ConfigHotel, config);
        QFETCH(bool, hebergement);
        QFETCH(bool, avecResultat);
        QFETCH(QStringList, expected);
        std::optional<TvaResultat> resultat;
        if (avecResultat)
            resultat = TvaResultat{10000, 11800, {TvaTaux{18, 1800}}};
        RecapTva box(montant, config, hebergement, resultat);
        QCOMPARE(rows(box), expected);
        QCOMPARE(box.estVide(), expected.isEmpty());
        if (expected.isEmpty())
            QCOMPARE(box.sizeHint().boundedTo(box.maximumSize()), QSize(0, 0));
    }

    void orderWithoutTaxShowsNothing()
    {
        // The single-rate figures would give a breakdown; the order's empty map decides.
        RecapTva box(11800, hotel(u"RNI"_s, 18, 10, true), true, TvaResultat{11800, 11800, {}});
        QVERIFY(box.estVide());
        QVERIFY(box.isHidden());
    }

    void ratesInAscendingOrder()
    {
        RecapTva box(0, hotel(u"RNI"_s, 18, 10, true), true,
                     TvaResultat{10000, 12800, {TvaTaux{18, 1800}, TvaTaux{10, 1000}}});
        const QStringList shown = rows(box);
        QCOMPARE(shown.value(1), row(u"TVA 10 %"_s, 1000));
        QCOMPARE(shown.value(2), row(u"TVA 18 %"_s, 1800));
        box.resize(box.sizeHint().expandedTo(QSize(320, 0)));
        QDir().mkpath(u"/tmp/bivora-shots"_s);
        box.grab().save(u"/tmp/bivora-shots/recap_tva.png"_s);
    }
};

QTEST_MAIN(RecapTvaTest)
#include "recap_tva_test.moc"
