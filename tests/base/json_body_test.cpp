// Request bodies keep the scripts' key order and number forms.
#include "base/json_body.h"

#include <QTest>

using namespace Qt::StringLiterals;

class JsonBodyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsOrderAndForms()
    {
        // Keys go in out of alphabetical order, so any re-sorting would show in the expected text.
        // A null optional must come out as null, and the whole double 15000.0 must keep its ".0",
        // while the int 2 has none.
        const QByteArray body = JsonBody()
                                    .add(u"login", u"réc\"ep"_s)
                                    .add(u"montant", 15000.0)
                                    .add(u"taux", 0.18)
                                    .add(u"quantite", 2)
                                    .add(u"hotel_id", std::optional<int>())
                                    .add(u"actif", true)
                                    .toJson();
        // The literal is split right after the UTF-8 bytes of "é" so that the next "c" is not read
        // as a further hex digit of the escape. The quote inside the login comes out escaped as
        // \".
        QCOMPARE(body, QByteArray("{\"login\":\"r\xc3\xa9"
                                  "c\\\"ep\",\"montant\":15000.0,\"taux\":0.18,"
                                  "\"quantite\":2,\"hotel_id\":null,\"actif\":true}"));
    }

    // A decimal is plain digits with at least one decimal, whatever its size: never an exponent.
    void decimalForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("round amount") << 15000.0 << QByteArray("15000.0");
        QTest::newRow("hundred thousand") << 100000.0 << QByteArray("100000.0");
        QTest::newRow("a million") << 1000000.0 << QByteArray("1000000.0");
        QTest::newRow("negative million") << -2500000.0 << QByteArray("-2500000.0");
        QTest::newRow("large with cents") << 123456789012.5 << QByteArray("123456789012.5");
        // 1e21 is far past 2^53 but is still written out as all its digits, followed by ".0".
        QTest::newRow("beyond 2^53") << 1e21 << QByteArray("1000000000000000000000.0");
        QTest::newRow("rate") << 0.18 << QByteArray("0.18");
        QTest::newRow("small fraction") << 0.000015 << QByteArray("0.000015");
        QTest::newRow("ten-millionth") << 1e-7 << QByteArray("0.0000001");
        QTest::newRow("zero") << 0.0 << QByteArray("0.0");
        // NaN has no JSON number form, so it comes out as the null literal.
        QTest::newRow("not a number") << qQNaN() << QByteArray("null");
    }
    void decimalForm()
    {
        QFETCH(double, value);
        // QTEST compares the text with the current row's "json" column.
        QTEST(JsonBody::decimal(value), "json");
    }
};

QTEST_GUILESS_MAIN(JsonBodyTest)
#include "json_body_test.moc"
