// The cash desk's records: the open period of a department and its stored closings.
#include "base/json_fields.h"
#include "models/caisse.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The reply of get_caisse_arret.php around one "data" object.
QJsonObject reply(const QByteArray &data)
{
    // Wraps the given text in a success reply, so the parsers see "data" as the server sends it.
    return jsonObject("{'status':'success','data':" + data + "}");
}

// This fixed moment is given to TestClock, so any fallback to "now" yields a known value.
const QDateTime maintenant(QDate(2026, 3, 1), QTime(9, 0));
} // namespace

class CaisseRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Transaction amounts may arrive as text ('1000') or as numbers. sysTotal adds the four sys_
    // amounts: 1000 + 500.5 + 250 + 2000 = 3750.5.
    void openPeriodAsTheServerSendsIt()
    {
        const CaisseArretData d = CaisseArretData::fromJson(
            reply("{'depuis':'2025-03-04 18:30:00','nb_transactions':2,'sys_especes':1000,'sys_mobile':500.5,"
                  "'sys_carte':250,'sys_transfert':2000,'transactions':["
                  "{'id':7,'created_at':'2025-03-05 08:00:00','montant':'1000','mode_reglement':'especes',"
                  "'reference':'restaurant:12'},"
                  "{'id':null,'montant':2000,'mode_reglement':'chambre'}]}"));
        QCOMPARE(d.depuis, QDateTime(QDate(2025, 3, 4), QTime(18, 30)));
        QCOMPARE(d.nbTransactions, 2);
        QCOMPARE(d.sysMobile, 500.5);
        QCOMPARE(d.sysTotal(), 3750.5);
        QCOMPARE(d.transactions.size(), 2);
        QCOMPARE(d.transactions[0].montant, 1000.0);
        QCOMPARE(d.transactions[0].modeReglement, u"especes"_s);
        QCOMPARE(d.transactions[0].reference, u"restaurant:12"_s);
        // A transaction without a reference gets an empty string rather than no value.
        QCOMPARE(d.transactions[1].reference, u""_s);
    }

    void nbTransactionsMustBeAJsonNumber_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<int>("attendu");
        QTest::newRow("3") << QByteArray("3") << 3;
        // A fractional count is truncated, and null counts as zero.
        QTest::newRow("3.9 truncated") << QByteArray("3.9") << 3;
        QTest::newRow("absent") << QByteArray("null") << 0;
    }
    void nbTransactionsMustBeAJsonNumber()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(int, attendu);
        QCOMPARE(CaisseArretData::fromJson(reply("{'nb_transactions':" + valeur + "}")).nbTransactions,
                 attendu);
    }

    // Each row must throw RecordError. Text in a numeric field of the period is refused, unlike
    // transaction amounts, and so are a transactions value that is not a list of objects, a text
    // id, and a data field that is missing or is a list.
    void openPeriodFailsOnAMalformedValue_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("nb_transactions as text") << reply("{'nb_transactions':'3'}");
        QTest::newRow("sys_carte as text") << reply("{'sys_carte':'1500'}");
        QTest::newRow("transactions not a list") << reply("{'transactions':{}}");
        QTest::newRow("transaction not an object") << reply("{'transactions':[12]}");
        QTest::newRow("transaction id as text") << reply("{'transactions':[{'id':'7'}]}");
        QTest::newRow("data is a list") << jsonObject("{'status':'success','data':[]}");
        QTest::newRow("no data") << jsonObject("{'status':'success'}");
    }
    void openPeriodFailsOnAMalformedValue()
    {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, CaisseArretData::fromJson(json));
    }

    // In the stored closings, amounts and gaps are accepted as text or as numbers. periode_fin
    // also accepts the ISO 'T' separator. sysTotal is 45000 + 12000 + 1500 + 8000 = 66500.
    void historyReadsAmountsByTheirTextForm()
    {
        const ArretHistorique a = ArretHistorique::fromJson(
            jsonObject("{'id':3,'periode_debut':'2025-03-04 08:00:00','periode_fin':'2025-03-04T22:15:00',"
                       "'sys_especes':'45000','sys_mobile':12000,'sys_carte':'1500','sys_transfert':8000,"
                       "'cnt_especes':44000,'cnt_mobile':'12000','cnt_carte':1500,'ecart_especes':-1000,"
                       "'ecart_mobile':0,'ecart_carte':'0','nb_transactions':14,'agent_nom':'Awa Diallo',"
                       "'created_at':'2025-03-04 22:15:03'}"));
        QCOMPARE(a.periodeFin, QDateTime(QDate(2025, 3, 4), QTime(22, 15)));
        QCOMPARE(a.sysCarte, 1500.0);
        QCOMPARE(a.sysTotal(), 66500.0);
        QCOMPARE(a.cntMobile, 12000.0);
        QCOMPARE(a.ecartEspeces, -1000.0);
        QCOMPARE(a.nbTransactions, 14);
        QCOMPARE(a.agentNom, u"Awa Diallo"_s);
        QCOMPARE(a.createdAt, QDateTime(QDate(2025, 3, 4), QTime(22, 15, 3)));
    }

    // Unlike amounts, the id and the transaction count must be JSON numbers; text there throws.
    void historyFailsOnAMalformedIdOrCount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("id as text") << QByteArray("{'id':'3'}");
        QTest::newRow("nb_transactions as text") << QByteArray("{'nb_transactions':'14'}");
    }
    void historyFailsOnAMalformedIdOrCount()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, ArretHistorique::fromJson(jsonObject(json)));
    }

    // A missing, zero or unreadable date is no moment: it stays invalid (once it was read as the moment
    // of viewing, and the history showed closings made "now").
    void missingOrUnreadableDatesAreAbsent_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::newRow("absent") << QByteArray("null");
        QTest::newRow("zero date") << QByteArray("'0000-00-00 00:00:00'");
        QTest::newRow("a number") << QByteArray("20250304");
        QTest::newRow("not a date") << QByteArray("'hier'");
    }
    void missingOrUnreadableDatesAreAbsent()
    {
        QFETCH(QByteArray, valeur);
        // With the clock fixed, a parser that fell back on the current time would produce a valid
        // date and fail the checks below.
        TestClock clock(maintenant);
        // A period without a start it can read has none: it is never taken for one that starts now.
        QCOMPARE(CaisseArretData::fromJson(reply("{'depuis':" + valeur + "}")).depuis, std::nullopt);
        const ArretHistorique a = ArretHistorique::fromJson(jsonObject(
            "{'periode_debut':" + valeur + ",'periode_fin':" + valeur + ",'created_at':" + valeur + "}"));
        QVERIFY(!a.periodeDebut.isValid());
        QVERIFY(!a.periodeFin.isValid());
        QVERIFY(!a.createdAt.isValid());
        // A closing without agent_nom has no agent name, not an empty one.
        QCOMPARE(a.agentNom, std::nullopt);
    }

    // A transaction's time comes from created_at, then from heure_sortie, then from the clock. In
    // the last row, an empty created_at beside a date-only heure_sortie also ends on the clock
    // value.
    void transactionTimeFallsBackOnHeureSortie_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("attendu");
        const QDateTime dixHeures(QDate(2024, 6, 1), QTime(10, 15));
        QTest::newRow("created_at null")
            << QByteArray("{'created_at':null,'heure_sortie':'2024-06-01 10:15:00'}") << dixHeures;
        QTest::newRow("created_at absent")
            << QByteArray("{'heure_sortie':'2024-06-01 10:15:00'}") << dixHeures;
        QTest::newRow("created_at first")
            << QByteArray("{'created_at':'2024-06-01 10:15:00','heure_sortie':'2024-06-02 11:00:00'}")
            << dixHeures;
        QTest::newRow("both absent") << QByteArray("{}") << maintenant;
        QTest::newRow("created_at empty")
            << QByteArray("{'created_at':'','heure_sortie':'2024-06-02'}") << maintenant;
    }
    void transactionTimeFallsBackOnHeureSortie()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, attendu);
        TestClock clock(maintenant);
        QCOMPARE(CaisseTransaction::fromJson(jsonObject(json)).createdAt, attendu);
    }

    void transactionWithoutModeHasNone()
    {
        // An absent payment mode gives no value, while an empty one is kept as an empty string.
        QCOMPARE(CaisseTransaction::fromJson(jsonObject("{'montant':100}")).modeReglement, std::nullopt);
        QCOMPARE(CaisseTransaction::fromJson(jsonObject("{'mode_reglement':''}")).modeReglement, u""_s);
    }
};

QTEST_GUILESS_MAIN(CaisseRecordsTest)
#include "caisse_records_test.moc"
