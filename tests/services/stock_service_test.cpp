// The stock service against the fake server: what each operation sends and what it makes of the reply.
#include "base/json_fields.h"
#include "models/stock.h"
#include "services/stock_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace StockServiceTests {
using Operation = std::function<QVariant(StockService &)>;
} // namespace StockServiceTests
// Registers the Operation type with Qt's meta-type system, which QTest needs to hold these lambdas
// in a data column and hand them back through QFETCH.
Q_DECLARE_METATYPE(StockServiceTests::Operation)

namespace StockServiceTests {
namespace {
// These overloads turn each kind of service result into one QVariant so that a single "attendu"
// column can compare them all. A bool is kept as it is. An empty optional becomes an invalid
// QVariant, which is why the failing rows write QVariant() as their expected value.
QVariant variant(bool v)
{
    return v;
}
QVariant variant(std::optional<int> v)
{
    return v ? QVariant(*v) : QVariant();
}
QVariant variant(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant();
}

// One order date shared by the rows. Its ISO form, and the form of the date two days later, appear
// word for word in the expected request bodies.
const QDate mars5(2025, 3, 5);
} // namespace

class StockServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A read is a single GET with no query string, a JSON content type and the session's bearer
    // token. The reply's data object is kept whole and each list is pulled out of it only when
    // asked for.
    void getDataReadsTheWholeStock()
    {
        SignedInSession s;
        s.server.on(
            u"get_stock.php"_s,
            FakeReply::json(jsonText("{'status':'success','data':{'produits':[{'id':1,'nom':'Castel'}],"
                                     "'mouvements':[{'type':'entree','quantite':24}]}}")));
        StockService service(s.auth);
        const auto data = QCoro::waitFor(service.getData());

        // Exactly one request was made, so a successful read is never repeated.
        QCOMPARE(s.server.requests().size(), 1);
        const RecordedRequest &r = s.server.requests().first();
        QCOMPARE(r.method, "GET");
        QCOMPARE(r.path, u"/api/get_stock.php"_s);
        QVERIFY(r.query.isEmpty());
        QCOMPARE(r.header("Content-Type"), "application/json");
        QCOMPARE(r.header("Authorization"), "Bearer " + SignedInSession::token);

        QVERIFY(data);
        const auto produits = JsonFields::records<StockProduit>(*data, "produits"_L1);
        QCOMPARE(produits.size(), 1);
        QCOMPARE(produits[0].nom, u"Castel"_s);
        // A movement whose type is 'entree' reads as an incoming movement.
        QCOMPARE(JsonFields::records<StockMouvement>(*data, "mouvements"_L1)[0].estEntree(), true);
        // Asking for a list the reply does not carry gives an empty list rather than a failure.
        QVERIFY(JsonFields::records<Fournisseur>(*data, "fournisseurs"_L1).isEmpty());
    }

    // Each row is a reply that getData must turn into nothing: data that is not an object, a null
    // data, a status other than success, an HTTP 500 even with a success body, and a body that is
    // not JSON at all.
    void getDataGivesNothingOnFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("data is a list") << 200 << jsonText("{'status':'success','data':[]}");
        QTest::newRow("data is null") << 200 << jsonText("{'status':'success','data':null}");
        QTest::newRow("status error") << 200 << jsonText("{'status':'error','data':{}}");
        QTest::newRow("HTTP 500") << 500 << jsonText("{'status':'success','data':{}}");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>Fatal error</html>");
    }
    void getDataGivesNothingOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"get_stock.php"_s, FakeReply::json(body, status));
        StockService service(s.auth);
        QCOMPARE(QCoro::waitFor(service.getData()), std::nullopt);
    }

    // The two scripts wait for different lengths of time. After a timeout, the same service works
    // again as soon as the server answers, so a timeout leaves nothing behind. The shared ok reply
    // carries both an empty data object and stock_apres, so it serves both scripts. saveMouvement
    // returns stock_apres as a double, here 3 becoming 3.0.
    void getDataWaitsEightSecondsAndCommandsFive()
    {
        SignedInSession s;
        StockService service(s.auth);
        const FakeReply ok = FakeReply::json(jsonText("{'status':'success','data':{},'stock_apres':3}"));

        // timeOut makes the fake server never answer. timeOutOf then reports the wait the client
        // asked for on that script.
        s.server.on(u"get_stock.php"_s, FakeReply::timeOut());
        QCOMPARE(QCoro::waitFor(service.getData()), std::nullopt);
        QCOMPARE(s.timeOutOf(u"get_stock.php"_s), 8s);
        s.server.on(u"get_stock.php"_s, ok);
        QVERIFY(QCoro::waitFor(service.getData()));

        s.server.on(u"save_mouvement_stock.php"_s, FakeReply::timeOut());
        QCOMPARE(QCoro::waitFor(service.saveMouvement(1, 1.0, u"Casse"_s)), std::nullopt);
        QCOMPARE(s.timeOutOf(u"save_mouvement_stock.php"_s), 5s);
        s.server.on(u"save_mouvement_stock.php"_s, ok);
        QCOMPARE(QCoro::waitFor(service.saveMouvement(1, 1.0, u"Casse"_s)), 3.0);
    }

    // A creation whose reply was lost is decided on the record it made: a supplier made meanwhile by another
    // desk, or one alike that was there before the attempt, is not it.
    void aLostCreationIsFoundOnlyAsItsOwnRecord_data()
    {
        // "avant" is the supplier list before the attempt, "apres" the list read afterwards, and
        // "id" is the id expected to be found, or invalid for none.
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        QTest::addColumn<QVariant>("id");
        const QByteArray sobebra = "{'id':1,'nom':'SOBEBRA'}";
        const QByteArray sud = "{'id':9,'nom':'Brasserie du Sud','telephone':'90 11 22 33'}";
        // The record with id 9 is new and matches every field sent, so the creation is found as id
        // 9.
        QTest::newRow("its own, new") << "[" + sobebra + "]"
                                      << "[" + sobebra + "," + sud + "]" << QVariant(9);
        // A new record with id 9 appears but under another name, so it is not this creation.
        QTest::newRow("another desk's")
            << "[" + sobebra + "]"
            << "[" + sobebra + ",{'id':9,'nom':'Brasserie du Nord'}]" << QVariant();
        // A matching record was already there before the attempt, so it cannot prove that this
        // creation happened.
        QTest::newRow("alike, there before") << "[" + sud + "]"
                                             << "[" + sud + "]" << QVariant();
    }
    void aLostCreationIsFoundOnlyAsItsOwnRecord()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, apres);
        QFETCH(QVariant, id);
        SignedInSession s;
        // Builds a get_stock reply whose data holds only the given supplier list.
        const auto stock = [](const QByteArray &fournisseurs) {
            return FakeReply::json(
                jsonText("{'status':'success','data':{'fournisseurs':" + fournisseurs + "}}"));
        };
        // The queued reply answers the first read with the list from before the attempt; the
        // standing reply set by on answers the reads that follow.
        s.server.enqueue(u"get_stock.php"_s, stock(avant));
        s.server.on(u"get_stock.php"_s, stock(apres));
        // drop lets the request reach the server, which counts it, but the client never gets an
        // answer back.
        s.server.on(u"save_fournisseur.php"_s, FakeReply::drop());
        StockService service(s.auth);
        const Api::Creation creation = QCoro::waitFor(service.creerFournisseurUneFois(
            u"Brasserie du Sud"_s, u""_s, u"90 11 22 33"_s, u""_s, u""_s, u""_s));
        // forget is called on the class itself with the key the service derives from the same six
        // fields. This clears the record of this attempt so it does not carry over into the next
        // data row, which sends identical fields.
        Api::WriteOnce::forget(service.cleCreationFournisseur(u"Brasserie du Sud"_s, u""_s, u"90 11 22 33"_s,
                                                              u""_s, u""_s, u""_s));
        // The outcome counts as done exactly when the row expects an id.
        QCOMPARE(creation.issue.done(), id.isValid());
        QCOMPARE(creation.id ? QVariant(*creation.id) : QVariant(), id);
        // The lost creation is sent only once; the outcome is then decided by reading back, never
        // by sending again.
        QCOMPARE(s.server.count(u"save_fournisseur.php"_s), 1);
    }

    // The journal's entries carry no id: a withdrawal whose reply was lost is one more entry of its
    // product, quantity and reason than the journal held before, not one alike already there.
    void aLostWithdrawalIsOneMoreEntry_data()
    {
        QTest::addColumn<int>("avant");
        QTest::addColumn<int>("apres");
        QTest::addColumn<bool>("fait");
        // One matching entry before and two after means the withdrawal was recorded. The same
        // single entry before and after means it was not.
        QTest::newRow("one more") << 1 << 2 << true;
        QTest::newRow("only the one before") << 1 << 1 << false;
    }
    void aLostWithdrawalIsOneMoreEntry()
    {
        QFETCH(int, avant);
        QFETCH(int, apres);
        QFETCH(bool, fait);
        SignedInSession s;
        // Builds a journal of n identical entries, each a defective withdrawal of 2 Castel with
        // reason Casse. The entries name their product but carry no id, so count is the only thing
        // that tells them apart.
        const auto stock = [](int n) {
            QByteArray journal;
            for (int i = 0; i < n; ++i)
                journal += QByteArray(i ? "," : "") +
                           "{'produit_nom':'Castel','type':'defectueux','quantite':2,'motif':'Casse'}";
            return FakeReply::json(
                jsonText("{'status':'success','data':{'produits':[{'id':1,'nom':'Castel'}],"
                         "'mouvements':[" +
                         journal + "]}}"));
        };
        s.server.enqueue(u"get_stock.php"_s, stock(avant));
        s.server.on(u"get_stock.php"_s, stock(apres));
        s.server.on(u"save_mouvement_stock.php"_s, FakeReply::drop());
        StockService service(s.auth);
        // Product 1, named Castel, is the same product the journal entries name.
        const ProduitMontre castel{StockProduit::fromJson(QJsonObject{{u"id"_s, 1}, {u"nom"_s, u"Castel"_s}}),
                                   {}};
        // A quantity of 2 and the reason Casse match the journal entries, so only the change in
        // their count decides the outcome.
        const Api::WriteOutcome issue = QCoro::waitFor(service.saveMouvementUneFois(castel, 2, u"Casse"_s));
        // The withdrawal key depends on the product id alone, so forgetting it for product 1 keeps
        // the next row independent.
        Api::WriteOnce::forget(service.cleRetrait(1));
        QCOMPARE(issue.done(), fait);
        QCOMPARE(s.server.count(u"save_mouvement_stock.php"_s), 1);
    }

    // A reception whose reply was lost is decided on what each line it brings has received since: another
    // desk's reception that moved the order on is not it, and an order that moved on while its lines
    // report nothing received cannot tell.
    void aLostReceptionIsDecidedOnItsOwnLines_data()
    {
        using Kind = Api::WriteOutcome::Kind;
        QTest::addColumn<QString>("statut");
        QTest::addColumn<double>("recu11");
        QTest::addColumn<double>("recu12");
        QTest::addColumn<int>("issue");
        QTest::newRow("its own lines") << u"partiel"_s << 6.0 << 2.0 << int(Kind::Done);
        // Reading back 10 and 4.5 is at least 6 and 2 on each line, so this reception is inside
        // the total even though another desk's reception is too.
        QTest::newRow("its own and another desk's") << u"recu"_s << 10.0 << 4.5 << int(Kind::Done);
        QTest::newRow("another desk's, fewer") << u"partiel"_s << 3.0 << 0.0 << int(Kind::NotDone);
        QTest::newRow("another desk's, the other line") << u"partiel"_s << 0.0 << 4.5 << int(Kind::NotDone);
        // The status changed but neither line reports anything received, so the read-back cannot
        // decide.
        QTest::newRow("moved on, nothing reported") << u"partiel"_s << 0.0 << 0.0 << int(Kind::Unknown);
        QTest::newRow("nothing moved") << u"commande"_s << 0.0 << 0.0 << int(Kind::NotDone);
    }
    void aLostReceptionIsDecidedOnItsOwnLines()
    {
        QFETCH(QString, statut);
        QFETCH(double, recu11);
        QFETCH(double, recu12);
        QFETCH(int, issue);
        // The test clock is moved forward below, before the second check.
        TestClock horloge;
        SignedInSession s;
        const auto stock = [](const QString &statut, double recu11, double recu12) {
            const QJsonObject appro{
                {u"id"_s, 50},
                {u"statut"_s, statut},
                {u"lignes"_s,
                 QJsonArray{
                     QJsonObject{{u"id"_s, 11}, {u"qte_commandee"_s, 10}, {u"qte_recue"_s, recu11}},
                     QJsonObject{{u"id"_s, 12}, {u"qte_commandee"_s, 4.5}, {u"qte_recue"_s, recu12}}}}};
            return FakeReply::success(QJsonObject{{u"appros"_s, QJsonArray{appro}}});
        };
        // The same reply both answers the first read and is parsed into the order snapshot that is
        // passed to the service, so the two agree.
        const FakeReply avant = stock(u"commande"_s, 0, 0);
        s.server.enqueue(u"get_stock.php"_s, avant);
        s.server.on(u"get_stock.php"_s, stock(statut, recu11, recu12));
        s.server.on(u"recevoir_appro.php"_s, FakeReply::drop());
        StockService service(s.auth);
        // The fields are line id, quantity received, unit price and packaging count, in the order
        // the reception row below shows them serialised.
        const QList<LigneReceptionSaisie> lignes{{11, 6, 500, 0}, {12, 2, 1000, 0}};
        const StockAppro montree =
            StockAppro::fromJson(QJsonDocument::fromJson(avant.body)[u"data"_s][u"appros"_s][0].toObject());
        // The order given is the one shown before the attempt.
        const Api::WriteOutcome envoi = QCoro::waitFor(service.recevoirApproUneFois(montree, mars5, lignes));
        // A done outcome is settled by the immediate read-back, so these rows stop here.
        if (issue == int(Api::WriteOutcome::Kind::Done)) {
            QVERIFY(envoi.done());
            return;
        }
        // Read back at once, an absence tells nothing yet; once the server could have finished, it does.
        QVERIFY(envoi.unknown());
        // Moves the test clock on by 120, enough for the service to treat an absence in the
        // read-back as conclusive.
        horloge.advance(120);
        QCOMPARE(int(QCoro::waitFor(service.verifierReception(montree, mars5, lignes)).kind), issue);
        // Neither the attempt nor the later check resends the reception.
        QCOMPARE(s.server.count(u"recevoir_appro.php"_s), 1);
    }

    // Each row gives a command, its script, the exact body bytes expected, the server's reply and
    // the value the command should return. Comparing raw bytes pins down key order and number
    // formatting, so that 12 is sent as 12.0 in double fields.
    void commandsSendTheirBodyInOrder_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QVariant>("attendu");

        const QByteArray ok = jsonText("{'status':'success'}");
        // With no id, the body has no id key, and the new id is read from the reply.
        QTest::newRow("new product")
            << Operation([](StockService &s) {
                   return variant(
                       QCoro::waitFor(s.saveProduit(std::nullopt, u"Coca 33cl"_s, u"C33"_s, u"soft"_s,
                                                    u"bouteille"_s, 12, 1000, u"boisson"_s)));
               })
            << u"save_produit_stock.php"_s
            << jsonText("{'nom':'Coca 33cl','reference':'C33','categorie':'soft','unite':'bouteille',"
                        "'stock_minimum':12.0,'prix_vente':1000.0,'categorie_resto':'boisson'}")
            << jsonText("{'status':'success','id':41}") << QVariant(41);
        // With an id, the id comes first in the body. A reply id given as the string '7' is still
        // read as 7.
        QTest::newRow("changed product")
            << Operation([](StockService &s) {
                   return variant(QCoro::waitFor(s.saveProduit(7, u"Mojito"_s, u""_s, u"alcool"_s, u"verre"_s,
                                                               0.5, 2500.5, u"cocktail"_s)));
               })
            << u"save_produit_stock.php"_s
            << jsonText("{'id':7,'nom':'Mojito','reference':'','categorie':'alcool','unite':'verre',"
                        "'stock_minimum':0.5,'prix_vente':2500.5,'categorie_resto':'cocktail'}")
            << jsonText("{'status':'success','id':'7'}") << QVariant(7);
        QTest::newRow("delete product")
            << Operation([](StockService &s) { return variant(QCoro::waitFor(s.supprimerProduit(7))); })
            << u"supprimer_produit_stock.php"_s << jsonText("{'id':7}") << ok << QVariant(true);
        // Quotes in the reason are escaped in the JSON. The type is always 'defectueux', and the
        // result is stock_apres, here 10.5.
        QTest::newRow("defective goods")
            << Operation([](StockService &s) {
                   return variant(QCoro::waitFor(s.saveMouvement(3, 2, u"Casse \"livraison\""_s)));
               })
            << u"save_mouvement_stock.php"_s
            << jsonText(
                   "{'produit_id':3,'type':'defectueux','quantite':2.0,'motif':'Casse \\\"livraison\\\"'}")
            << jsonText("{'status':'success','stock_apres':10.5}") << QVariant(10.5);
        QTest::newRow("supply order with supplier")
            << Operation([](StockService &s) {
                   return variant(
                       QCoro::waitFor(s.saveAppro(2, mars5, u"urgent"_s, {{5, 24, 450}, {6, 12, 1250.5}})));
               })
            << u"save_appro.php"_s
            << jsonText("{'fournisseur_id':2,'date_commande':'2025-03-05','notes':'urgent','lignes':["
                        "{'produit_id':5,'qte_commandee':24.0,'prix_unitaire':450.0},"
                        "{'produit_id':6,'qte_commandee':12.0,'prix_unitaire':1250.5}]}")
            << jsonText("{'status':'success','id':9}") << QVariant(9);
        // With no supplier, the fournisseur_id key is left out entirely, while empty notes and an
        // empty list of lines are still sent.
        QTest::newRow("supply order without supplier") << Operation([](StockService &s) {
            return variant(QCoro::waitFor(s.saveAppro(std::nullopt, mars5, u""_s, {})));
        }) << u"save_appro.php"_s << jsonText("{'date_commande':'2025-03-05','notes':'','lignes':[]}")
                                                       << jsonText("{'status':'success','id':10}")
                                                       << QVariant(10);
        QTest::newRow("reception")
            << Operation([](StockService &s) {
                   // The reception date is two days after the order date.
                   return variant(QCoro::waitFor(s.recevoirAppro(9, mars5.addDays(2), {{11, 20, 450, 2}})));
               })
            << u"recevoir_appro.php"_s
            << jsonText("{'appro_id':9,'date_reception':'2025-03-07','lignes':["
                        "{'ligne_id':11,'qte_recue':20.0,'prix_unitaire':450.0,'emballages':2}]}")
            << ok << QVariant(true);
        // actif is always sent as true, both for a new supplier and for a changed one.
        QTest::newRow("new supplier")
            << Operation([](StockService &s) {
                   return variant(
                       QCoro::waitFor(s.saveFournisseur(std::nullopt, u"Brasseries du Nord"_s, u"Awa"_s,
                                                        u"699001122"_s, u""_s, u"Douala"_s, u""_s)));
               })
            << u"save_fournisseur.php"_s
            << jsonText("{'nom':'Brasseries du Nord','contact':'Awa','telephone':'699001122','email':'',"
                        "'adresse':'Douala','notes':'','actif':true}")
            << jsonText("{'status':'success','id':4}") << QVariant(4);
        QTest::newRow("changed supplier")
            << Operation([](StockService &s) {
                   return variant(QCoro::waitFor(s.saveFournisseur(
                       4, u"BDN"_s, u""_s, u""_s, u"bdn@example.com"_s, u""_s, u"net 30"_s)));
               })
            << u"save_fournisseur.php"_s
            << jsonText("{'id':4,'nom':'BDN','contact':'','telephone':'','email':'bdn@example.com',"
                        "'adresse':'','notes':'net 30','actif':true}")
            << jsonText("{'status':'success','id':4}") << QVariant(4);
        QTest::newRow("delete supplier")
            << Operation([](StockService &s) { return variant(QCoro::waitFor(s.supprimerFournisseur(4))); })
            << u"supprimer_fournisseur.php"_s << jsonText("{'id':4}") << ok << QVariant(true);
        // Returned packaging goes out as product id and integer count pairs under emballages.
        QTest::newRow("payment with packaging back")
            << Operation([](StockService &s) {
                   return variant(QCoro::waitFor(
                       s.saveFournisseurCredit(4, u"paiement"_s, 15000, u"Règlement"_s, {{5, 12}, {6, 3}})));
               })
            << u"save_fournisseur_credit.php"_s
            << jsonText(
                   "{'fournisseur_id':4,'type':'paiement','montant':15000.0,'motif':'Règlement','emballages'"
                   ":["
                   "{'produit_id':5,'qte_retournees':12},{'produit_id':6,'qte_retournees':3}]}")
            << ok << QVariant(true);
        QTest::newRow("debt")
            << Operation([](StockService &s) {
                   return variant(
                       QCoro::waitFor(s.saveFournisseurCredit(4, u"debit"_s, 800.25, u"Avoir"_s, {})));
               })
            << u"save_fournisseur_credit.php"_s
            << jsonText(
                   "{'fournisseur_id':4,'type':'debit','montant':800.25,'motif':'Avoir','emballages':[]}")
            << ok << QVariant(true);
        // creerInventaire takes no argument and sends the action with empty notes.
        QTest::newRow("new inventory")
            << Operation([](StockService &s) { return variant(QCoro::waitFor(s.creerInventaire())); })
            << u"save_inventaire.php"_s << jsonText("{'action':'creer','notes':''}")
            << jsonText("{'status':'success','id':6}") << QVariant(6);
        // The returned ecart is read as a number even when the reply sends it as the string
        // '-1000'.
        QTest::newRow("counted line")
            << Operation([](StockService &s) { return variant(QCoro::waitFor(s.majLigneInventaire(31, 8))); })
            << u"save_inventaire.php"_s << jsonText("{'action':'maj_ligne','ligne_id':31,'qte_comptee':8.0}")
            << jsonText("{'status':'success','ecart':'-1000'}") << QVariant(-1000.0);
        QTest::newRow("close inventory")
            << Operation([](StockService &s) { return variant(QCoro::waitFor(s.cloturerInventaire(6))); })
            << u"cloturer_inventaire.php"_s << jsonText("{'inventaire_id':6}") << ok << QVariant(true);
        QTest::newRow("cancel inventory")
            << Operation([](StockService &s) { return variant(QCoro::waitFor(s.annulerInventaire(6))); })
            << u"annuler_inventaire.php"_s << jsonText("{'inventaire_id':6}") << ok << QVariant(true);
    }
    void commandsSendTheirBodyInOrder()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, script);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, reply);
        QFETCH(QVariant, attendu);
        SignedInSession s;
        s.server.on(script, FakeReply::json(reply));
        StockService service(s.auth);

        // The returned value is checked first, then the single request the command made.
        QCOMPARE(operation(service), attendu);
        QCOMPARE(s.server.requests().size(), 1);
        const RecordedRequest &r = s.server.requests().first();
        QCOMPARE(r.method, "POST");
        QCOMPARE(r.path, u"/api/"_s + script);
        QCOMPARE(r.header("Content-Type"), "application/json");
        QCOMPARE(r.header("Authorization"), "Bearer " + SignedInSession::token);
        // The body is compared byte for byte against the expected JSON text.
        QCOMPARE(r.body, body);
    }

    // Each row gives one kind of command a failing reply and checks the empty value of that kind.
    // A success flag becomes false; a created id or a returned number becomes invalid.
    void commandsFailToTheirKindsValue_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QVariant>("attendu");

        // One operation per result kind: a success flag, a created id, a stock level and an
        // inventory gap.
        const Operation supprimer = [](StockService &s) {
            return variant(QCoro::waitFor(s.supprimerProduit(1)));
        };
        const Operation creer = [](StockService &s) { return variant(QCoro::waitFor(s.creerInventaire())); };
        const Operation mouvement = [](StockService &s) {
            return variant(QCoro::waitFor(s.saveMouvement(1, 1, u""_s)));
        };
        const Operation ligne = [](StockService &s) {
            return variant(QCoro::waitFor(s.majLigneInventaire(1, 1)));
        };
        const QString produit = u"supprimer_produit_stock.php"_s;
        const QString inventaire = u"save_inventaire.php"_s;
        const QString mouvements = u"save_mouvement_stock.php"_s;

        QTest::newRow("flag, status error")
            << supprimer << produit << 200 << jsonText("{'status':'error','message':'Produit utilisé'}")
            << QVariant(false);
        QTest::newRow("flag, HTTP 500 with success")
            << supprimer << produit << 500 << jsonText("{'status':'success'}") << QVariant(false);
        QTest::newRow("flag, HTML page")
            << supprimer << produit << 200 << QByteArray("<br><b>Warning</b>") << QVariant(false);
        QTest::newRow("create, no id")
            << creer << inventaire << 200 << jsonText("{'status':'success'}") << QVariant();
        // A non-numeric id string gives no id, unlike the numeric string '7' that was accepted
        // above.
        QTest::newRow("create, unreadable id")
            << creer << inventaire << 200 << jsonText("{'status':'success','id':'six'}") << QVariant();
        QTest::newRow("create, status error")
            << creer << inventaire << 200 << jsonText("{'status':'error','id':6}") << QVariant();
        QTest::newRow("number, no stock_apres")
            << mouvement << mouvements << 200 << jsonText("{'status':'success'}") << QVariant();
        QTest::newRow("number, unreadable stock_apres")
            << mouvement << mouvements << 200 << jsonText("{'status':'success','stock_apres':'n/a'}")
            << QVariant();
        // A 500 status wins over a success body that does carry stock_apres.
        QTest::newRow("number, HTTP 500") << mouvement << mouvements << 500
                                          << jsonText("{'status':'success','stock_apres':3}") << QVariant();
        QTest::newRow("number, no ecart")
            << ligne << inventaire << 200 << jsonText("{'status':'success'}") << QVariant();
        // An ecart of 0 is a real value and must stay distinct from a missing ecart.
        QTest::newRow("number, ecart 0 is an acceptance")
            << ligne << inventaire << 200 << jsonText("{'status':'success','ecart':0}") << QVariant(0.0);
    }
    void commandsFailToTheirKindsValue()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QVariant, attendu);
        SignedInSession s;
        s.server.on(script, FakeReply::json(reply, status));
        StockService service(s.auth);
        QCOMPARE(operation(service), attendu);
    }
};

} // namespace StockServiceTests

QTEST_GUILESS_MAIN(StockServiceTests::StockServiceTest)
#include "stock_service_test.moc"
