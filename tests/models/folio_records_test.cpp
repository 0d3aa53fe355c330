// Folios with their lines and payments: reading, totals, nights and line labels.
#include "models/folio.h"
#include "base/json_fields.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class FolioRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("charges");
        QTest::addColumn<double>("paye");
        QTest::addColumn<double>("solde");
        // Charges add the line amounts, text or number: 15000 + 3500 = 18500. The balance is
        // charges minus payments: 18500 − 10000 = 8500.
        QTest::newRow("two lines, one payment")
            << jsonText("{'lignes':[{'id':1,'montant':15000},{'id':2,'montant':'3500'}],'paiements':[{'id':1,"
                        "'montant':10000}]}")
            << 18500.0 << 10000.0 << 8500.0;
        QTest::newRow("empty") << jsonText("{}") << 0.0 << 0.0 << 0.0;
        // Absent lists and null lists both give zero totals.
        QTest::newRow("null lists") << jsonText("{'lignes':null,'paiements':null}") << 0.0 << 0.0 << 0.0;
        // Overpayment is not clamped, so the balance goes negative: 5000 − 6000 = −1000.
        QTest::newRow("overpaid")
            << jsonText("{'lignes':[{'id':1,'montant':5000}],'paiements':[{'id':1,'montant':6000}]}")
            << 5000.0 << 6000.0 << -1000.0;
    }
    void totals()
    {
        QFETCH(QByteArray, json);
        const Folio f = Folio::fromJson(QJsonDocument::fromJson(json).object());
        QTEST(f.totalCharges(), "charges");
        QTEST(f.totalPaye(), "paye");
        QTEST(f.solde(), "solde");
    }

    // Lines and payments need a numeric id. Text fields such as chambre_numero, statut, created_at
    // and date_arrivee refuse numbers. The lists must be lists of objects. Each row throws
    // RecordError.
    void foliosThatFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("line without id") << jsonText("{'lignes':[{'montant':1}]}");
        QTest::newRow("payment id not whole") << jsonText("{'paiements':[{'id':'x'}]}");
        QTest::newRow("lines not a list") << jsonText("{'lignes':{}}");
        QTest::newRow("line not an object") << jsonText("{'lignes':[3]}");
        QTest::newRow("number in a text field") << jsonText("{'chambre_numero':104}");
        QTest::newRow("status not text") << jsonText("{'statut':1}");
        QTest::newRow("line created_at not text") << jsonText("{'lignes':[{'id':1,'created_at':5}]}");
        QTest::newRow("arrival not text") << jsonText("{'date_arrivee':20240501}");
    }
    void foliosThatFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, Folio::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void fieldsAndNights()
    {
        TestClock clock;
        // The folio's own id accepts the text '8', and client_nom accepts the number 12 as "12",
        // although other numbers in text fields throw.
        const Folio f =
            Folio::fromJson(jsonObject("{'id':'8','client_nom':12,'date_depart':'2024-05-04 11:00:00'}"));
        QCOMPARE(f.id, 8);
        QCOMPARE(f.client, u"12"_s);
        // A missing arrival date falls back to the clock's now().
        QCOMPARE(f.dateArrivee, clock.now());
        const Folio g = Folio::fromJson(
            jsonObject("{'client_nom':'ZANGA','client_prenom':'Ami',"
                       "'date_arrivee':'2024-05-01 14:00:00','date_depart':'2024-05-04 11:00:00'}"));
        // The client is the last name, a space and the first name. With only a first name there is
        // no leading blank, as the last check shows.
        QCOMPARE(g.client, u"ZANGA Ami"_s);
        // From 1 May 14:00 to 4 May 11:00 counts 3 nights, although less than 72 hours pass.
        QCOMPARE(g.nbNuits(), 3);
        QCOMPARE(Folio::fromJson(jsonObject("{'client_prenom':'Ami'}")).client, u"Ami"_s);
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("quantite");
        // The quantity may arrive as text. An unreadable ('x') or missing quantity gives 1, and an
        // unknown or missing type gives the label Divers.
        QTest::newRow("nuitee") << jsonText("{'id':1,'type':'nuitee','quantite':'3'}") << u"Nuitée"_s << 3;
        QTest::newRow("loisirs") << jsonText("{'id':1,'type':'loisirs'}") << u"Loisirs / Piscine"_s << 1;
        QTest::newRow("salle") << jsonText("{'id':1,'type':'salle_conference'}") << u"Salle conférence"_s
                               << 1;
        QTest::newRow("unknown type") << jsonText("{'id':1,'type':'minibar'}") << u"Divers"_s << 1;
        QTest::newRow("no type") << jsonText("{'id':1,'quantite':'x'}") << u"Divers"_s << 1;
    }
    void lines()
    {
        QFETCH(QByteArray, json);
        const FolioLigne l = FolioLigne::fromJson(QJsonDocument::fromJson(json).object());
        QTEST(l.typeLabel(), "label");
        QTEST(l.quantite, "quantite");
    }

    void payment()
    {
        const Paiement p = Paiement::fromJson(jsonObject("{'id':1,'montant':'2500'}"));
        // Without a mode, the payment defaults to especes; the amount may be text, and an absent
        // reference gives no value.
        QCOMPARE(p.mode, u"especes"_s);
        QCOMPARE(p.montant, 2500.0);
        QCOMPARE(p.reference, std::nullopt);
        QCOMPARE(Paiement::fromJson(jsonObject("{'id':1,'reference':'TX9'}")).reference,
                 std::optional(u"TX9"_s));
    }
};

QTEST_GUILESS_MAIN(FolioRecordsTest)
#include "folio_records_test.moc"
