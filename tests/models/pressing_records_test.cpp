// Laundry price list, orders and history read from the server's rows, with their totals.
#include "base/json_fields.h"
#include "models/pressing.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checks how laundry orders, their lines, the price list and the history are built from server
// rows. It covers the totals derived from the lines and the rows that raise RecordError.
class PressingRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An absent or null articles key gives an order with no lines.
    void orderWithoutArticlesHasNoLines_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("no key") << QByteArray("{'id': 1}");
        QTest::newRow("null") << QByteArray("{'id': 1, 'articles': null}");
    }

    void orderWithoutArticlesHasNoLines()
    {
        QFETCH(QByteArray, row);
        // An absent deposit date takes the clock's current time, so the test clock must exist
        // before fromJson runs.
        TestClock clock;
        const CommandePressing c = CommandePressing::fromJson(jsonObject(row.constData()));
        QVERIFY(c.articles.isEmpty());
        QCOMPARE(c.total(), 0.0);
        QCOMPARE(c.nbArticles(), 0);
        QCOMPARE(c.statut, u"depose"_s);
        QCOMPARE(c.typeService, u"pressing"_s);
        QCOMPARE(c.dateDepot, clock.now());
        QCOMPARE(c.reservationId, std::nullopt);
        QCOMPARE(c.chambreNumero, QString());
    }

    // Whole quantities are kept whether given as a number or as text. 2.5, '2.0' and null all fall
    // back to 1.
    void lineQuantity_data()
    {
        QTest::addColumn<QByteArray>("quantite");
        QTest::addColumn<int>("expected");
        QTest::newRow("3") << QByteArray("3") << 3;
        QTest::newRow("text 3") << QByteArray("'3'") << 3;
        QTest::newRow("2.5") << QByteArray("2.5") << 1;
        QTest::newRow("text 2.0") << QByteArray("'2.0'") << 1;
        QTest::newRow("null") << QByteArray("null") << 1;
    }

    void lineQuantity()
    {
        QFETCH(QByteArray, quantite);
        const QByteArray row = "{'id': 1, 'quantite': " + quantite + "}";
        QTEST(LignePressing::fromJson(jsonObject(row.constData())).quantite, "expected");
    }

    // Two lines of the int maximum would overflow when summed; the count is expected to stop at
    // the int maximum instead of wrapping.
    void articleCountHoldsAbsurdQuantities()
    {
        const CommandePressing c = CommandePressing::fromJson(jsonObject(
            "{'id': 1, 'articles': [{'id': 1, 'quantite': 2147483647}, {'id': 2, 'quantite': 2147483647}]}"));
        QCOMPARE(c.nbArticles(), std::numeric_limits<int>::max());
    }

    // The second line has no quantity, so it counts as 1. The total is 3 × 500 + 1 × 2500 = 4000
    // and the article count is 3 + 1 = 4. A date-only delivery reads as midnight, and a line
    // without a category gets "autre".
    void orderTotals()
    {
        const CommandePressing c = CommandePressing::fromJson(jsonObject(
            "{'id': 4, 'reservation_id': 18, 'chambre_numero': '104', 'date_depot': '2025-03-05 09:00:00',"
            " 'date_livraison': '2025-03-06', 'statut': 'livre', 'mode_reglement': 'carte',"
            " 'articles': [{'id': 1, 'nom': 'Chemise', 'quantite': 3, 'tarif_unitaire': 500},"
            " {'id': 2, 'nom': 'Costume', 'tarif_unitaire': '2500'}]}"));
        QCOMPARE(c.reservationId, 18);
        QCOMPARE(c.dateLivraison, QDateTime(QDate(2025, 3, 6), QTime(0, 0)));
        QCOMPARE(c.articles[0].categorie, u"autre"_s);
        QCOMPARE(c.total(), 4000.0);
        QCOMPARE(c.nbArticles(), 4);
        QCOMPARE(c.modeReglement, u"carte"_s);
    }

    // A line without an id fails its whole order. Articles that are not a list, or a numeric
    // payment mode, also raise RecordError.
    void lineWithoutIdFailsItsOrder()
    {
        QVERIFY_THROWS_EXCEPTION(
            RecordError, CommandePressing::fromJson(jsonObject("{'id': 1, 'articles': [{'nom': 'Drap'}]}")));
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 CommandePressing::fromJson(jsonObject("{'id': 1, 'articles': 'x'}")));
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 CommandePressing::fromJson(jsonObject("{'id': 1, 'mode_reglement': 5}")));
    }

    // Only the number 1 marks an order as billed to the room. The text '1' reads as false here,
    // unlike the active flags in the settings records.
    void factureeChambre_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("facturee");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("text 1") << QByteArray("'1'") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }

    void factureeChambre()
    {
        QFETCH(QByteArray, value);
        const QByteArray row = "{'id': 1, 'facturee_chambre': " + value + "}";
        QTEST(CommandePressing::fromJson(jsonObject(row.constData())).factureeChambre, "facturee");
    }

    // An empty payment mode becomes nullopt rather than an empty string.
    void emptyPaymentModeIsNothing()
    {
        QCOMPARE(CommandePressing::fromJson(jsonObject("{'id': 1, 'mode_reglement': ''}")).modeReglement,
                 std::nullopt);
    }

    // A null or unreadable washing tariff leaves the optional empty, while a text price is parsed.
    void tariffPrices_data()
    {
        QTest::addColumn<QByteArray>("lavage");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("null") << QByteArray("null") << std::optional<double>();
        QTest::newRow("not a number") << QByteArray("'abc'") << std::optional<double>();
        QTest::newRow("text 1500") << QByteArray("'1500'") << std::optional<double>(1500);
        QTest::newRow("number") << QByteArray("750.5") << std::optional<double>(750.5);
    }

    void tariffPrices()
    {
        QFETCH(QByteArray, lavage);
        QFETCH(std::optional<double>, expected);
        // tarifPour picks the price by service name. With this row, "repassage" has no price and
        // gives nullopt.
        const QByteArray row = "{'nom': 'Chemise', 'tarif_pressing': 1000, 'tarif_lavage': " + lavage + "}";
        const TarifPressing t = TarifPressing::fromJson(jsonObject(row.constData()));
        QCOMPARE(t.tarifLavage, expected);
        QCOMPARE(t.tarifPour(u"lavage"), expected);
        QCOMPARE(t.tarifPour(u"pressing"), 1000.0);
        QCOMPARE(t.tarifPour(u"repassage"), std::nullopt);
    }

    // The history needs its "commandes" key; a total alone raises RecordError. A text total is
    // parsed.
    void historyNeedsItsOrders()
    {
        const HistoriquePressing h =
            HistoriquePressing::fromJson(jsonObject("{'commandes': [], 'total_chambre': '3000'}"));
        QCOMPARE(h.totalChambre, 3000.0);
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 HistoriquePressing::fromJson(jsonObject("{'total_chambre': 1}")));
    }
};

QTEST_GUILESS_MAIN(PressingRecordsTest)
#include "pressing_records_test.moc"
