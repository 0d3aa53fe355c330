// The billing service against the fake server: the folio read and the three commands' bodies.
#include "services/facturation_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// A room's folio kept by the fake server: a transfer or a payment adds its record on arrival, then the
// reply goes as scripted (answered, lost, refused before anything was recorded).
struct FolioChambre
{
    enum class Reponse
    {
        Repondue,
        Perdue,
        PerdueAvant, // the connection cut before the server recorded anything
        Refusee
    };

    explicit FolioChambre(SignedInSession &s)
    {
        s.server.on(u"get_folio_reservation.php"_s, [this](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"id"_s, 8}, {u"lignes"_s, lignes}, {u"paiements"_s, paiements}});
        });
        const auto ecrire = [this](QJsonArray &dans, QJsonObject enregistrement) {
            const Reponse r = reponses.isEmpty() ? Reponse::Repondue : reponses.takeFirst();
            if (r == Reponse::Refusee)
                return FakeReply::error(u"Folio clôturé"_s);
            if (r == Reponse::PerdueAvant)
                return FakeReply::drop();
            enregistrement.insert(u"id"_s, ++dernierId);
            dans.append(enregistrement);
            return r == Reponse::Perdue ? FakeReply::drop()
                                        : FakeReply::json(jsonObject("{'status':'success'}"));
        };
        s.server.on(u"transferer_vers_folio.php"_s, [this, ecrire](const RecordedRequest &r) {
            const QJsonObject b = r.json();
            QJsonObject ligne{{u"type"_s, b[u"type"_s]},
                              {u"description"_s, b[u"description"_s]},
                              {u"montant"_s, b[u"prix_unitaire"_s]}};
            // Meanwhile, another order's bill alike to the franc, with its own reference.
            if (autrePosteeEntreTemps)
                lignes.append(QJsonObject{{u"id"_s, ++dernierId},
                                          {u"type"_s, b[u"type"_s]},
                                          {u"description"_s, b[u"description"_s]},
                                          {u"montant"_s, b[u"prix_unitaire"_s]},
                                          {u"source_ref"_s, u"restaurant:58"_s}});
            if (garderSource)
                ligne.insert(u"source_ref"_s, b[u"source_ref"_s]);
            return ecrire(lignes, ligne);
        });
        s.server.on(u"payer_folio.php"_s, [this, ecrire](const RecordedRequest &r) {
            const QJsonObject b = r.json();
            return ecrire(paiements, QJsonObject{{u"mode"_s, b[u"mode"_s]}, {u"montant"_s, b[u"montant"_s]}});
        });
    }

    QJsonArray lignes;
    QJsonArray paiements;
    QList<Reponse> reponses;
    bool garderSource = true;
    bool autrePosteeEntreTemps = false;
    int dernierId = 100;
};

const ChambreOccupee chambre104{
    .reservationId = 12, .chambreNumero = u"104"_s, .clientNom = {}, .clientPrenom = {}};
} // namespace

Q_DECLARE_METATYPE(Api::WriteOutcome::Kind)

class FacturationServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A reservation's folio as read: a folio, none (however the server says it has none), or a read that
    // failed, which is never taken for none.
    void folioOfAReservation_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected"); // "client solde", "none" or "failed"
        QTest::newRow("folio")
            << jsonText("{'status':'success','data':{'id':8,'client_nom':'ZANGA',"
                        "'lignes':[{'id':1,'montant':15000}],'paiements':[{'id':1,'montant':5000}]}}")
            << u"ZANGA 10000"_s;
        QTest::newRow("id as text") << jsonText("{'status':'success','data':{'id':'8','client_nom':'ZANGA'}}")
                                    << u"ZANGA 0"_s;
        QTest::newRow("null data") << jsonText("{'status':'success','data':null}") << u"none"_s;
        QTest::newRow("data absent") << jsonText("{'status':'success'}") << u"none"_s;
        QTest::newRow("false") << jsonText("{'status':'success','data':false}") << u"none"_s;
        QTest::newRow("empty list") << jsonText("{'status':'success','data':[]}") << u"none"_s;
        QTest::newRow("empty text") << jsonText("{'status':'success','data':''}") << u"none"_s;
        QTest::newRow("empty object") << jsonText("{'status':'success','data':{}}") << u"none"_s;
        QTest::newRow("folio without id, holding nothing")
            << jsonText("{'status':'success','data':{'id':null,'chambre_numero':'12','lignes':[],"
                        "'paiements':null}}")
            << u"none"_s;
        QTest::newRow("folio of id 0") << jsonText("{'status':'success','data':{'id':0}}") << u"none"_s;
        // Charges on a folio the desk cannot name: no absence, or the guest would leave without paying.
        QTest::newRow("folio without id, with a charge")
            << jsonText("{'status':'success','data':{'lignes':[{'id':1,'montant':15000}]}}") << u"failed"_s;
        QTest::newRow("folio without id, with a payment")
            << jsonText("{'status':'success','data':{'id':'','paiements':[{'id':1,'montant':5000}]}}")
            << u"failed"_s;
        QTest::newRow("line without id")
            << jsonText("{'status':'success','data':{'id':8,'lignes':[{'montant':1}]}}") << u"failed"_s;
        QTest::newRow("a list of folios")
            << jsonText("{'status':'success','data':[{'id':8}]}") << u"failed"_s;
        QTest::newRow("a number") << jsonText("{'status':'success','data':8}") << u"failed"_s;
        QTest::newRow("refused") << jsonText("{'status':'error','message':'Aucun folio'}") << u"failed"_s;
    }
    void folioOfAReservation()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        SignedInSession s;
        s.server.on(u"get_folio_reservation.php"_s, FakeReply::json(reply));
        FacturationService service(s.auth);
        const auto lu = QCoro::waitFor(service.lireFolio(12));
        const auto texte = [](const std::optional<Folio> &f) {
            return f ? u"%1 %2"_s.arg(f->client).arg(f->solde()) : u"none"_s;
        };
        QCOMPARE(lu ? texte(*lu) : u"failed"_s, expected);
        // The plain read knows no failure: it gives no folio.
        const auto folio = QCoro::waitFor(service.getFolioParReservation(12));
        QCOMPARE(texte(folio), expected == u"failed"_s ? u"none"_s : expected);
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

    // A bill posted to a room exactly once: a lost reply is decided on the folio read back, by the line's
    // source when the server keeps it, else by a line of that type, price and description that is new;
    // the same bill already on the folio from an earlier day is no evidence.
    void transferOnce_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("garderSource");
        QTest::addColumn<bool>("memeLigneAvant");
        QTest::addColumn<Api::WriteOutcome::Kind>("kind");
        QTest::addColumn<int>("lignes");
        using R = FolioChambre::Reponse;
        using K = Api::WriteOutcome::Kind;
        QTest::newRow("answered") << int(R::Repondue) << true << false << K::Done << 1;
        QTest::newRow("lost, found by its source") << int(R::Perdue) << true << false << K::Done << 1;
        QTest::newRow("lost, found as a new line") << int(R::Perdue) << false << false << K::Done << 1;
        QTest::newRow("lost, an older identical line is no evidence, the new one is")
            << int(R::Perdue) << false << true << K::Done << 2;
        QTest::newRow("refused") << int(R::Refusee) << true << false << K::NotDone << 0;
        // Its own line only: another order's bill of the same fields, posted meanwhile, carries its own
        // reference and tells nothing of this one.
        QTest::newRow("lost before, another bill alike posted meanwhile")
            << int(R::PerdueAvant) << true << false << K::Unknown << 1;
        QTest::newRow("already posted (its source on the folio): not sent again")
            << int(R::Repondue) << true << true << K::Done << 1;
    }
    void transferOnce()
    {
        QFETCH(int, reponse);
        QFETCH(bool, memeLigneAvant);
        SignedInSession s;
        FolioChambre folio(s);
        QFETCH(bool, garderSource);
        folio.garderSource = garderSource;
        folio.reponses = {FolioChambre::Reponse(reponse)};
        folio.autrePosteeEntreTemps = reponse == int(FolioChambre::Reponse::PerdueAvant);
        if (memeLigneAvant) {
            QJsonObject ligne = jsonObject("{'id':3,'type':'restaurant','description':'Restaurant Table 3',"
                                           "'montant':12500}");
            if (garderSource)
                ligne.insert(u"source_ref"_s, u"restaurant:57"_s);
            folio.lignes.append(ligne);
        }
        const Api::WriteOutcome o = QCoro::waitFor(FacturationService(s.auth).transfererUneFois(
            chambre104, u"restaurant"_s, u"Restaurant Table 3"_s, 12500, u"restaurant:57"_s));
        QTEST(o.kind, "kind");
        QTEST(int(folio.lignes.size()), "lignes");
        QCOMPARE(s.server.count(u"transferer_vers_folio.php"_s), memeLigneAvant && garderSource ? 0 : 1);
        QCOMPARE(s.server.requestsTo(u"get_folio_reservation.php"_s)
                     .at(0)
                     .query.queryItemValue(u"reservation_id"_s),
                 u"12"_s);
    }

    // A payment whose reply is lost is found as a new payment of that amount and mode: the deposit of the
    // same amount already on the folio is no evidence.
    void paymentOnce()
    {
        SignedInSession s;
        FolioChambre folio(s);
        folio.paiements.append(jsonObject("{'id':1,'mode':'especes','montant':40000,'reference':'Caution'}"));
        folio.reponses = {FolioChambre::Reponse::Perdue};
        const Api::WriteOutcome o = QCoro::waitFor(
            FacturationService(s.auth).payerUneFois(12, 8, u"solde"_s, u"especes"_s, 40000, std::nullopt));
        QVERIFY(o.done());
        QCOMPARE(folio.paiements.size(), 2);
        QCOMPARE(s.server.count(u"payer_folio.php"_s), 1);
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
