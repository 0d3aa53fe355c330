// Request bodies keep the scripts' key order and number forms.
#include "base/json_body.h"

#include <QTest>

class JsonBodyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsOrderAndForms()
    {
        const QByteArray body = JsonBody()
                                    .add(u"login", QStringLiteral("réc\"ep"))
                                    .add(u"montant", 15000.0)
                                    .add(u"taux", 0.18)
                                    .add(u"quantite", 2)
                                    .add(u"hotel_id", std::optional<int>())
                                    .add(u"actif", true)
                                    .toJson();
        QCOMPARE(body, QByteArray("{\"login\":\"r\xc3\xa9"
                                  "c\\\"ep\",\"montant\":15000.0,\"taux\":0.18,"
                                  "\"quantite\":2,\"hotel_id\":null,\"actif\":true}"));
    }
};

QTEST_GUILESS_MAIN(JsonBodyTest)
#include "json_body_test.moc"
