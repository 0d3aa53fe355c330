// Receivables and their settlements read from the server's rows.
#include "models/creance.h"
#include "base/json_fields.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class CreanceRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads()
    {
        // The default clock's now() is the value expected for a settlement without a date.
        TestClock clock;
        // montant_total arrives as text and autorise_par as a number; the first is read as 30000
        // and the second as the text "7".
        const Creance c = Creance::fromJson(jsonObject(
            "{'id':12,'service':'hebergement','reference_id':40,'client_nom':'ZANGA','montant_total':'30000',"
            "'montant_regle':10000,'autorise_par':7,'created_at':'2024-06-01 10:15:00',"
            "'reglements':[{'id':1,'montant':'2500'},{'montant':null}]}"));
        QCOMPARE(c.id, 12);
        QCOMPARE(c.service, u"hebergement"_s);
        QCOMPARE(c.montantTotal, 30000.0);
        QCOMPARE(c.autorisePar, std::optional(u"7"_s));
        // With no statut in the row, the receivable defaults to en_attente.
        QCOMPARE(c.statut, u"en_attente"_s);
        QCOMPARE(c.createdAt, QDateTime(QDate(2024, 6, 1), QTime(10, 15)));
        QCOMPARE(c.reglements.size(), 2);
        QCOMPARE(c.reglements.at(0).montant, 2500.0);
        // A null settlement amount reads as 0, and the missing created_at falls back to the clock.
        QCOMPARE(c.reglements.at(1).montant, 0.0);
        QCOMPARE(c.reglements.at(1).createdAt, clock.now());

        // A null settlement list gives an empty list, and the row without an id gets 0.
        const Creance vide = Creance::fromJson(jsonObject("{'reglements':null}"));
        QCOMPARE(vide.id, 0);
        QVERIFY(vide.reglements.isEmpty());
        QCOMPARE(vide.autorisePar, std::nullopt);
    }

    // Ids must be JSON numbers at both levels, and reglements must be a list; each of these rows
    // throws RecordError.
    void rowsThatFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("id as text") << jsonText("{'id':'12'}");
        QTest::newRow("reference id as text") << jsonText("{'id':1,'reference_id':'40'}");
        QTest::newRow("settlement id as text") << jsonText("{'id':1,'reglements':[{'id':'1'}]}");
        QTest::newRow("settlements not a list") << jsonText("{'id':1,'reglements':'aucun'}");
    }
    void rowsThatFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, Creance::fromJson(QJsonDocument::fromJson(json).object()));
    }
};

QTEST_GUILESS_MAIN(CreanceRecordsTest)
#include "creance_records_test.moc"
