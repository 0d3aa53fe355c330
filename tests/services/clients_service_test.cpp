// The clients service against the fake server: addresses, the save body, and failures.
#include "services/clients_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;

// Each slot signs in on its own session, with its own fake-server routes and recorded requests.
class ClientsServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ids may come as a number or as text ('2'); both are read. The request goes to the script
    // with no query.
    void getClientsReadsAllRowsOrNone()
    {
        SignedInSession s;
        s.server.on(u"get_clients.php"_s,
                    FakeReply::success(jsonArray("[{'id':1,'nom':'ZANGA'},{'id':'2','nom':'OUEDRAOGO'}]")));
        ClientsService service(s.auth);
        const QList<Client> clients = QCoro::waitFor(service.getClients());
        QCOMPARE(clients.size(), 2);
        QCOMPARE(clients.at(1).nom, u"OUEDRAOGO"_s);
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_clients.php"));

        // One row that fails (a number in "telephone") empties the whole list.
        s.server.on(u"get_clients.php"_s,
                    FakeReply::success(jsonArray("[{'id':1,'nom':'ZANGA'},{'id':2,'telephone':70000000}]")));
        QVERIFY(QCoro::waitFor(service.getClients()).isEmpty());
    }

    // An id of 0 or below is sent as JSON null, marking a new client; a positive id is sent as a
    // number.
    void saveClientBody_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("idJson");
        QTest::newRow("new client") << 0 << QByteArray("null");
        QTest::newRow("negative id") << -1 << QByteArray("null");
        QTest::newRow("saved client") << 42 << QByteArray("42");
    }
    void saveClientBody()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, idJson);
        SignedInSession s;
        s.server.on(u"save_client.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        Client c;
        c.id = id;
        c.nom = u"ZANGA"_s;
        c.prenom = u"Ami"_s;
        c.telephone = u"+226 70"_s;
        c.nationalite = u"Burkinabè"_s;
        c.dateNaissance = u"1990-07"_s;
        c.typePiece = u"cnib"_s;
        c.numeroPiece = u"B123"_s;
        c.dateDelivrance = u"2021-10-01"_s;
        c.nbSejours = 4;
        c.totalDepense = 100.0;
        QVERIFY(QCoro::waitFor(ClientsService(s.auth).saveClient(c)));
        const RecordedRequest r = s.server.requests().at(0);
        QCOMPARE(r.target, QByteArray("/api/save_client.php"));
        // Byte-for-byte comparison: the fields keep this order, unset ones (lieu_naissance,
        // profession, lieu_delivrance) go out as empty strings, nbSejours and totalDepense are not
        // sent at all, and the accented nationality is sent in UTF-8.
        QCOMPARE(
            r.body,
            "{\"id\":" + idJson +
                ",\"nom\":\"ZANGA\",\"prenom\":\"Ami\",\"telephone\":\"+226 70\","
                "\"nationalite\":\"Burkinab\xc3\xa8\",\"date_naissance\":\"1990-07\",\"lieu_naissance\":\"\","
                "\"profession\":\"\",\"type_piece\":\"cnib\",\"numero_piece\":\"B123\","
                "\"date_delivrance\":\"2021-10-01\",\"lieu_delivrance\":\"\"}");
    }

    // A refusal, an HTTP error despite a success body, and a body that is not JSON all make
    // saveClient return false.
    void saveClientFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 200 << jsonText("{'status':'error','message':'Doublon'}");
        QTest::newRow("error status") << 500 << jsonText("{'status':'success'}");
        QTest::newRow("not JSON") << 200 << QByteArray("Fatal error");
    }
    void saveClientFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"save_client.php"_s, FakeReply::json(body, status));
        // A default Client is enough, because the reply alone decides the outcome.
        QVERIFY(!QCoro::waitFor(ClientsService(s.auth).saveClient(Client{})));
    }

    // The client's id is sent as the client_id query item.
    void getSejoursClient()
    {
        SignedInSession s;
        s.server.on(
            u"get_sejours.php"_s,
            FakeReply::success(jsonArray("[{'id':3,'hotel_id':7,'client_id':9,'chambre_numero':'104'}]")));
        const QList<Sejour> sejours = QCoro::waitFor(ClientsService(s.auth).getSejoursClient(9));
        QCOMPARE(sejours.size(), 1);
        QCOMPARE(sejours.at(0).chambreNumero, u"104"_s);
        QCOMPARE(s.server.requests().at(0).target, QByteArray("/api/get_sejours.php?client_id=9"));
    }
};

QTEST_GUILESS_MAIN(ClientsServiceTest)
#include "clients_service_test.moc"
