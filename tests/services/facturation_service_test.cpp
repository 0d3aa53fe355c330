// The billing service against the fake server: the folio read and the three commands' bodies.
#include "services/facturation_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;

class FacturationServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folioOfAReservation_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected"); // "client solde", or "nothing"
        QTest::newRow("folio")
            << jsonText("{'status':'success','data':{'id':8,'client_nom':'ZANGA',"
                        "'lignes':[{'id':1,'montant':15000}],'paiements':[{'id':1,'montant':5000}]}}")
            << u"ZANGA 10000"_s;
        QTest::newRow("no folio") << jsonText("{'status':'success','data':null}") << u"nothing"_s;
        QTest::newRow("data absent") << jsonText("{'status':'success'}") << u"nothing"_s;
        QTest::newRow("line without id")
            << jsonText("{'status':'success','data':{'lignes':[{'montant':1}]}}") << u"nothing"_s;
        QTest::newRow("refused") << jsonText("{'status':'error'}") << u"nothing"_s;
    }
    void folioOfAReservation()
    {
        QFETCH(QByteArray, reply);
        SignedInSession s;
        s.server.on(u"get_folio_reservation.php"_s, FakeReply::json(reply));
        const auto folio = QCoro::waitFor(FacturationService(s.auth).getFolioParReservation(12));
        QTEST(folio ? u"%1 %2"_s.arg(folio->client).arg(folio->solde()) : u"nothing"_s, "expected");
        QCOMPARE(s.server.requests().at(0).target,
                 QByteArray("/api/get_folio_reservation.php?reservation_id=12"));
    }

    void commandBodies_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("payment without reference")
            << 0 << QByteArray("/api/payer_folio.php")
            << QByteArray("{\"folio_id\":8,\"mode\":\"especes\",\"montant\":15000.0,\"reference\":null}");
        QTest::newRow("payment with reference")
            << 1 << QByteArray("/api/payer_folio.php")
            << QByteArray(
                   "{\"folio_id\":8,\"mode\":\"mobile_money\",\"montant\":2500.5,\"reference\":\"TX-9\"}");
        QTest::newRow("closing") << 2 << QByteArray("/api/cloturer_folio.php")
                                 << QByteArray("{\"folio_id\":8}");
        QTest::newRow("restaurant order to a room")
            << 3 << QByteArray("/api/transferer_vers_folio.php")
            << QByteArray("{\"chambre_numero\":\"104\",\"type\":\"restaurant\",\"description\":\"Restaurant "
                          "Table 3\","
                          "\"quantite\":1,\"prix_unitaire\":12500.0,\"source_ref\":\"restaurant:57\"}");
    }
    void commandBodies()
    {
        QFETCH(int, operation);
        SignedInSession s;
        for (const auto &script :
             {u"payer_folio.php"_s, u"cloturer_folio.php"_s, u"transferer_vers_folio.php"_s})
            s.server.on(script, FakeReply::json(jsonObject("{'status':'success'}")));
        FacturationService service(s.auth);
        bool done = false;
        switch (operation) {
        case 0:
            done = QCoro::waitFor(service.enregistrerPaiement(8, u"especes"_s, 15000.0));
            break;
        case 1:
            done = QCoro::waitFor(service.enregistrerPaiement(8, u"mobile_money"_s, 2500.5, u"TX-9"_s));
            break;
        case 2:
            done = QCoro::waitFor(service.cloturerFolio(8));
            break;
        case 3:
            done = QCoro::waitFor(service.transfererVersChambres(
                u"104"_s, u"restaurant"_s, u"Restaurant Table 3"_s, 12500, u"restaurant:57"_s));
            break;
        }
        QVERIFY(done);
        QTEST(s.server.requests().at(0).target, "target");
        QTEST(s.server.requests().at(0).body, "body");
    }

    void transferRefused()
    {
        SignedInSession s;
        s.server.on(u"transferer_vers_folio.php"_s, FakeReply::json(jsonObject("{'status':'success'}"), 500));
        QVERIFY(!QCoro::waitFor(FacturationService(s.auth).transfererVersChambres(
            u"104"_s, u"loisirs"_s, u"Piscine"_s, 2000, u"piscine:3"_s)));
    }
};

QTEST_GUILESS_MAIN(FacturationServiceTest)
#include "facturation_service_test.moc"
