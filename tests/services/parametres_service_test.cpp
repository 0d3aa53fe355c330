// The settings aggregate, the hotel configuration, the logo, the pool tariffs and the users,
// against the fake server.
#include "services/parametres_service.h"
#include "support/json_text.h"
#include "support/multipart.h"
#include "support/outcome.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Script name of the settings aggregate; counting requests to it tells how many fetches the
// getters made.
const QString agregat = u"get_parametres.php"_s;

// Reply filling all four sections: a hotel whose logo_path is relative, one user stored as
// "directeur", two rooms and one room type with code "suite"; tests compare against these counts.
FakeReply agregatComplet()
{
    return FakeReply::success(jsonObject("{'hotel':{'nom':'Hôtel Kadiogo','logo_path':'uploads/l.png'},"
                                         "'utilisateurs':[{'id':1,'login':'awa','role':'directeur'}],"
                                         "'chambres':[{'id':4,'numero':'101'},{'id':5,'numero':'102'}],"
                                         "'types_chambres':[{'id':2,'code':'suite'}]}"));
}

// Configuration used for both saving tests, built positionally; the expected body in
// savesTheConfiguration shows where each field goes.
ConfigHotel configExemple()
{
    // The two empty braces become the empty 'mobile2' and 'mobile3', "B-123" is sent as both
    // 'siret' and 'rccm', the false before "Le directeur" becomes 'tables_numerotees':0, and the
    // logo URL does not appear in the saved body at all.
    return ConfigHotel{u"Hôtel Kadiogo"_s,
                       u"Av. 1"_s,
                       u"Ouaga"_s,
                       u"BF"_s,
                       u"25"_s,
                       u"70"_s,
                       {},
                       {},
                       u"h@k.bf"_s,
                       u"k.bf"_s,
                       4,
                       u"FCFA"_s,
                       u"B-123"_s,
                       u"IFU9"_s,
                       u"A-7"_s,
                       18.0,
                       10.5,
                       1000.0,
                       true,
                       u"Merci"_s,
                       u"Facture"_s,
                       u"RNI"_s,
                       u"A5"_s,
                       u"http://x/api/l.png"_s,
                       false,
                       u"Le directeur"_s,
                       true,
                       false,
                       true};
}

} // namespace

// Each test builds its own SignedInSession, fake server and ParametresService, so no cached
// aggregate or recorded request carries over from one test to the next.
class ParametresServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Several reads in flight at once must share one GET of the aggregate, and that shared result
    // may be reused only until the test clock moves past its window.
    void gettersShareOneAggregateFetch()
    {
        TestClock horloge;
        SignedInSession s;
        s.server.on(agregat, agregatComplet());
        ParametresService service(s.auth);

        // All four coroutines are created before any is awaited, so their fetches overlap;
        // awaiting each in turn would not test sharing.
        auto config = outcomeOf(service.getConfig());
        auto utilisateurs = service.getUtilisateurs();
        auto chambres = service.getChambres();
        auto types = service.getTypeChambres();
        const auto c = QCoro::waitFor(std::move(config));
        QCOMPARE(QCoro::waitFor(std::move(utilisateurs)).size(), 1);
        QCOMPARE(QCoro::waitFor(std::move(chambres)).size(), 2);
        QCOMPARE(QCoro::waitFor(std::move(types)).value(0).code, u"suite"_s);
        // Four readers, one request.
        QCOMPARE(s.server.count(agregat), 1);
        QCOMPARE(c.value->nom, u"Hôtel Kadiogo"_s);
        // The relative 'uploads/l.png' is resolved against the server URL plus "/api/", giving
        // url()/api/uploads/l.png.
        QCOMPARE(c.value->logoUrl, s.server.url() + u"/api/uploads/l.png"_s);

        const RecordedRequest &get = s.server.requests().first();
        QCOMPARE(get.method, QByteArray("GET"));
        QCOMPARE(get.path, u"/api/get_parametres.php"_s);
        // Even a GET without a body carries the session's bearer token and a JSON content type.
        QCOMPARE(get.header("Authorization"), QByteArray("Bearer t0k"));
        QCOMPARE(get.header("Content-Type"), QByteArray("application/json"));

        // Within the window the result is shared; once it has passed, the next read fetches again.
        QCOMPARE(QCoro::waitFor(service.getChambres()).size(), 2);
        // Reading again inside the window reuses the result, so the count stays 1.
        QCOMPARE(s.server.count(agregat), 1);
        // One tick of the test clock is enough to leave the window; the next read is then counted
        // as a second request.
        horloge.advance(1);
        QCOMPARE(QCoro::waitFor(service.getUtilisateurs()).size(), 1);
        QCOMPARE(s.server.count(agregat), 2);
    }

    // The shared result belongs to one service instance: two services reading together still make
    // two requests.
    void twoServicesFetchSeparately()
    {
        SignedInSession s;
        s.server.on(agregat, agregatComplet());
        ParametresService un(s.auth);
        ParametresService deux(s.auth);
        auto a = un.getChambres();
        auto b = deux.getChambres();
        QCoro::waitFor(std::move(a));
        QCoro::waitFor(std::move(b));
        QCOMPARE(s.server.count(agregat), 2);
    }

    // Inside the window a read made after a change, accepted or refused, is not given the reply fetched
    // before it: the list re-read after a save shows the record saved.
    void aReadAfterAChangeFetchesAfresh_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("room type saved") << u"save_type_chambre.php"_s << true;
        QTest::newRow("room saved") << u"save_chambre.php"_s << true;
        // A refusal must also drop the shared result: the name stays "v0" but the count still
        // reaches 2, proving the re-read went to the server.
        QTest::newRow("room save refused with a message") << u"save_chambre.php"_s << false;
        QTest::newRow("room deleted") << u"delete_chambre.php"_s << true;
        QTest::newRow("hotel saved") << u"save_hotel.php"_s << true;
    }
    void aReadAfterAChangeFetchesAfresh()
    {
        QFETCH(QString, script);
        QFETCH(bool, accepte);
        SignedInSession s;
        // Raised only by an accepted change; the aggregate handler reads it when replying, so the
        // hotel name shows whether a read came before or after the change.
        int version = 0;
        s.server.on(agregat, [&](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"hotel"_s, QJsonObject{{u"nom"_s, u"v%1"_s.arg(version)}}},
                            {u"utilisateurs"_s, QJsonArray()},
                            {u"chambres"_s, QJsonArray()},
                            {u"types_chambres"_s, QJsonArray()}});
        });
        s.server.on(script, [&](const RecordedRequest &) {
            if (!accepte)
                return FakeReply::error(u"Numéro déjà utilisé"_s);
            ++version;
            return FakeReply::json(jsonObject("{'status':'success'}"));
        });
        ParametresService service(s.auth);
        // First read: one request, name "v0".
        QCOMPARE(QCoro::waitFor(service.getConfig()).nom, u"v0"_s);
        if (script == u"save_type_chambre.php"_s)
            QVERIFY(QCoro::waitFor(service.sauvegarderTypeChambre(TypeChambre{})));
        else if (script == u"save_chambre.php"_s)
            QCOMPARE(awaitOutcome(service.sauvegarderChambre(ChambreParam{})).raised(), !accepte);
        else if (script == u"delete_chambre.php"_s)
            QVERIFY(QCoro::waitFor(service.supprimerChambre(4)));
        else
            QVERIFY(QCoro::waitFor(service.sauvegarderConfig(configExemple())));
        // Accepted changes show "v1"; the refused one shows "v0", yet both made a second fetch.
        QCOMPARE(QCoro::waitFor(service.getConfig()).nom, accepte ? u"v1"_s : u"v0"_s);
        QCOMPARE(s.server.count(agregat), 2);
        // Reads made together after the change still share one fetch.
        auto chambres = service.getChambres();
        // getChambres is started before getTypeChambres is awaited, so both are in flight together
        // and must not add a third request.
        QCoro::waitFor(service.getTypeChambres());
        QCoro::waitFor(std::move(chambres));
        QCOMPARE(s.server.count(agregat), 2);
    }

    // Five ways of not reading the aggregate: an error HTTP status, a status of error, data that
    // is not an object, an HTML page and no reply in time.
    void unreadAggregateGivesDefaults_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        // The body says success, but the HTTP 500 alone must make the reply unread.
        QTest::newRow("HTTP 500") << FakeReply::json(jsonObject("{'status':'success','data':{'hotel':{}}}"),
                                                     500);
        QTest::newRow("status error") << FakeReply::error(u"non"_s);
        QTest::newRow("data not an object") << FakeReply::success(QJsonArray());
        QTest::newRow("HTML page") << FakeReply::html(200);
        QTest::newRow("no reply in time") << FakeReply::timeOut();
    }

    // An unread aggregate is not an error for its readers: they get defaults and empty lists,
    // while lireConfig gives a value that tests false.
    void unreadAggregateGivesDefaults()
    {
        QFETCH(FakeReply, reponse);
        SignedInSession s;
        s.server.on(agregat, reponse);
        ParametresService service(s.auth);

        // lireConfig is started alongside the getters and shares their one request.
        auto lue = outcomeOf(service.lireConfig());
        auto config = outcomeOf(service.getConfig());
        auto utilisateurs = service.getUtilisateurs();
        auto types = service.getTypeChambres();
        // The screen that edits the configuration can tell that nothing was read.
        const auto l = QCoro::waitFor(std::move(lue));
        QVERIFY(l.value && !*l.value);
        const ConfigHotel c = *QCoro::waitFor(std::move(config)).value;
        // These are the default values when nothing was read: currency FCFA, invoice format A4,
        // three stars and numbered tables.
        QCOMPARE(c.devise, u"FCFA"_s);
        QCOMPARE(c.formatFacture, u"A4"_s);
        QCOMPARE(c.etoiles, 3);
        QVERIFY(c.tablesNumerotees);
        QVERIFY(QCoro::waitFor(std::move(utilisateurs)).isEmpty());
        QVERIFY(QCoro::waitFor(std::move(types)).isEmpty());
        // The failed fetch is still made only once for all four readers.
        QCOMPARE(s.server.count(agregat), 1);
    }

    // A reply that arrives but has bad sections fails the readers of those sections with an error,
    // while a well-formed section still reaches its reader, all from one fetch.
    void malformedAggregateFailsOnlyItsReader()
    {
        SignedInSession s;
        // No hotel section, a user id that is not a number and a types_chambres that is a number,
        // not a list; only the rooms list is well formed.
        s.server.on(agregat, FakeReply::success(jsonObject("{'utilisateurs':[{'id':'12a'}],"
                                                           "'chambres':[{'id':4}],'types_chambres':5}")));
        ParametresService service(s.auth);
        auto config = outcomeOf(service.getConfig());
        auto lue = outcomeOf(service.lireConfig());
        auto utilisateurs = outcomeOf(service.getUtilisateurs());
        auto types = outcomeOf(service.getTypeChambres());
        auto chambres = outcomeOf(service.getChambres());
        QVERIFY(QCoro::waitFor(std::move(config)).error);
        QVERIFY(QCoro::waitFor(std::move(lue)).error);
        QVERIFY(QCoro::waitFor(std::move(utilisateurs)).error);
        QVERIFY(QCoro::waitFor(std::move(types)).error);
        // The one room entry, which has only an id, still arrives.
        QCOMPARE(QCoro::waitFor(std::move(chambres)).value->size(), 1);
        QCOMPARE(s.server.count(agregat), 1);
    }

    // Saving posts the whole configuration as JSON with the bearer token; booleans are sent as 1
    // and 0.
    void savesTheConfiguration()
    {
        SignedInSession s;
        s.server.on(u"save_hotel.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);
        QVERIFY(QCoro::waitFor(service.sauvegarderConfig(configExemple())));

        const RecordedRequest request = s.server.requestsTo(u"save_hotel.php"_s).value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer t0k"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // The body is compared byte for byte, so key order and the number forms 18.0, 10.5 and
        // 1000.0 must match exactly; the hotel name is sent as UTF-8.
        QCOMPARE(request.body,
                 jsonText("{'nom':'H\xc3\xb4tel Kadiogo','adresse':'Av. 1','ville':'Ouaga',"
                          "'pays':'BF','telephone':'25','mobile1':'70','mobile2':'',"
                          "'mobile3':'','email':'h@k.bf','site_web':'k.bf','etoiles':4,"
                          "'devise':'FCFA','siret':'B-123','rccm':'B-123','ifu':'IFU9',"
                          "'num_autorisation':'A-7','regime_fiscal':'RNI','tva_hebergement':18.0,"
                          "'tva_autres':10.5,'tdt':1000.0,'tdt_incluse':1,'mentions_legales':'Merci',"
                          "'entete_facture':'Facture','signataire':'Le directeur',"
                          "'format_facture':'A5','tables_numerotees':0,'services_prix_ttc':1,"
                          "'chambres_prix_ttc':0,'salles_prix_ttc':1}"));
    }

    // Replies every flag command must treat as failure, including an HTTP 500 whose body says
    // success.
    void flagCommandsFail_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::newRow("status error") << FakeReply::error(u"refusé"_s);
        QTest::newRow("HTTP 500 saying success") << FakeReply::json(jsonObject("{'status':'success'}"), 500);
        QTest::newRow("HTML page") << FakeReply::html(200);
    }

    // The same failing reply is registered for all five scripts, and each command must return
    // false for every row.
    void flagCommandsFail()
    {
        QFETCH(FakeReply, reponse);
        SignedInSession s;
        for (const QString &script :
             {u"save_hotel.php"_s, u"delete_logo_hotel.php"_s, u"save_tarifs_piscine.php"_s,
              u"save_utilisateur.php"_s, u"delete_utilisateur.php"_s})
            s.server.on(script, reponse);
        ParametresService service(s.auth);
        UtilisateurHotel u;
        u.id = 3;
        QVERIFY(!QCoro::waitFor(service.sauvegarderConfig(configExemple())));
        QVERIFY(!QCoro::waitFor(service.supprimerLogo()));
        QVERIFY(!QCoro::waitFor(service.sauvegarderTarifsPiscine(TarifPiscine{})));
        QVERIFY(!QCoro::waitFor(service.sauvegarderUtilisateur(u, std::nullopt)));
        QVERIFY(!QCoro::waitFor(service.supprimerUtilisateur(3)));
    }

    // Removing the logo posts an empty JSON object.
    void removesTheLogo()
    {
        SignedInSession s;
        s.server.on(u"delete_logo_hotel.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);
        QVERIFY(QCoro::waitFor(service.supprimerLogo()));
        QCOMPARE(s.server.requests().value(0).body, QByteArray("{}"));
    }

    // The logo goes as a multipart form with exactly one part, named "logo", carrying the given
    // filename, an octet-stream type and the bytes unchanged.
    void uploadsTheLogoAsOneFilePart()
    {
        SignedInSession s;
        s.server.on(
            u"upload_logo_hotel.php"_s,
            FakeReply::json(jsonObject("{'status':'success','url':'http://h/api/uploads/logo.png'}")));
        ParametresService service(s.auth);
        // The explicit length of 17 keeps the embedded NUL and everything after it; the bytes also
        // contain CR LF and dashes, so they must come back intact from inside the part.
        const QByteArray octets("\x89PNG\r\n\x1a\n\0\x01--fin\r\n", 17);
        const auto url = QCoro::waitFor(service.uploadLogo(octets, u"logo.png"_s));
        // The URL in the reply is returned as given, not resolved.
        QCOMPARE(url, std::optional(u"http://h/api/uploads/logo.png"_s));

        const RecordedRequest request = s.server.requests().value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, u"/api/upload_logo_hotel.php"_s);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer t0k"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QList<Partie> recues = parties(request);
        QCOMPARE(recues.size(), 1);
        QVERIFY(recues[0].entetes.contains(
            "Content-Disposition: form-data; name=\"logo\"; filename=\"logo.png\""));
        QVERIFY(recues[0].entetes.contains("Content-Type: application/octet-stream"));
        QCOMPARE(recues[0].octets, octets);
    }

    // A filename with quotes and a line break must not be able to end the header or add a
    // parameter or header line.
    void uploadKeepsQuotesOutOfTheHeader()
    {
        SignedInSession s;
        // The reply is an error; the header is checked whatever the upload's outcome.
        s.server.on(u"upload_logo_hotel.php"_s, FakeReply::error(u"non"_s));
        ParametresService service(s.auth);
        // Quote becomes %22, CR becomes %0D and LF becomes %0A, so the whole name stays inside one
        // quoted filename.
        QCoro::waitFor(service.uploadLogo("x", u"a\"; name=\"autre\r\nX: y.png"_s));
        const QList<Partie> recues = parties(s.server.requests().value(0));
        QCOMPARE(recues.size(), 1);
        QVERIFY(recues[0].entetes.contains(
            "Content-Disposition: form-data; name=\"logo\"; filename=\"a%22; name=%22autre%0D%0AX: y.png\""));
    }

    // For the upload the JSON status decides, not the HTTP code: success under 403 still yields
    // the URL, and an error status yields nothing even when a URL is present.
    void uploadOutcome_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("url");
        QTest::newRow("success under HTTP 403")
            << FakeReply::json(jsonObject("{'status':'success','url':'u.png'}"), 403) << u"u.png"_s;
        QTest::newRow("status error")
            << FakeReply::json(jsonObject("{'status':'error','url':'u.png'}")) << QString();
        QTest::newRow("no url") << FakeReply::json(jsonObject("{'status':'success'}")) << QString();
        QTest::newRow("url not a text")
            << FakeReply::json(jsonObject("{'status':'success','url':5}")) << QString();
        QTest::newRow("not JSON") << FakeReply::html(200) << QString();
        FakeReply html = FakeReply::json(jsonObject("{'status':'success','url':'uploads/hôtel.png'}"));
        // Same UTF-8 body with the type changed to text/html and no charset; the "ô" must still be
        // read correctly.
        html.contentType = "text/html";
        QTest::newRow("UTF-8 under text/html without charset") << html << u"uploads/hôtel.png"_s;
        QTest::newRow("no reply in time") << FakeReply::timeOut() << QString();
    }

    void uploadOutcome()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(QString, url);
        SignedInSession s;
        s.server.on(u"upload_logo_hotel.php"_s, reponse);
        ParametresService service(s.auth);
        const auto recue = QCoro::waitFor(service.uploadLogo("x", u"l.png"_s));
        QCOMPARE(recue.value_or(QString()), url);
        // An empty expected URL stands for no value at all.
        QCOMPARE(recue.has_value(), !url.isEmpty());
        // A picture takes longer to send than a request: the upload waits 15 s, not the usual 5.
        if (reponse.unanswered)
            QCOMPARE(s.timeOutOf(u"upload_logo_hotel.php"_s), 15s);
    }

    // Pool tariffs are read by GET and accept numbers or numeric text; a missing value falls back
    // to a default.
    void poolTariffs()
    {
        SignedInSession s;
        s.server.on(u"get_tarifs_piscine.php"_s,
                    FakeReply::success(
                        jsonObject("{'tarif_resident':1000,'tarif_externe':'','tarif_groupe':'3000'}")));
        s.server.on(u"save_tarifs_piscine.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);

        const TarifPiscine t = *awaitOutcome(service.getTarifsPiscine()).value;
        QCOMPARE(t.tarifResident, 1000.0);
        // The empty 'tarif_externe' gives 5000, while the text '3000' is read as 3000.
        QCOMPARE(t.tarifExterne, 5000.0);
        QCOMPARE(t.tarifGroupe, 3000.0);
        QCOMPARE(s.server.requests().value(0).method, QByteArray("GET"));

        // Saved tariffs are sent as JSON numbers, 0.0 included.
        QVERIFY(QCoro::waitFor(service.sauvegarderTarifsPiscine(TarifPiscine{0.0, 5000.0, 4500.5})));
        QCOMPARE(s.server.requestsTo(u"save_tarifs_piscine.php"_s).value(0).body,
                 jsonText("{'tarif_resident':0.0,'tarif_externe':5000.0,'tarif_groupe':4500.5}"));

        // Registering the script again replaces its reply; after a refused read, resident falls to
        // 0 and the other two to 5000.
        s.server.on(u"get_tarifs_piscine.php"_s, FakeReply::error(u"non"_s));
        const TarifPiscine d = *awaitOutcome(service.getTarifsPiscine()).value;
        QCOMPARE(d.tarifResident, 0.0);
        QCOMPARE(d.tarifExterne, 5000.0);
        QCOMPARE(d.tarifGroupe, 5000.0);
    }

    // The password key is sent only when one is given, and a role word read from the server takes
    // precedence over the enum when saving.
    void savesUsers_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<RoleUtilisateur>("role");
        QTest::addColumn<QString>("roleLu");
        QTest::addColumn<std::optional<QString>>("motDePasse");
        QTest::addColumn<QByteArray>("corps");

        // A new user has id 0 and carries 'mot_de_passe'.
        QTest::newRow("new user with a password")
            << 0 << RoleUtilisateur::gouvernante << QString() << std::optional(u"s3cret"_s)
            << jsonText("{'id':0,'nom':'Ouedraogo','prenom':'Awa','login':'awa',"
                        "'role':'gouvernante','actif':1,'permissions':[4,0,4],'mot_de_passe':"
                        "'s3cret'}");
        QTest::newRow("password left empty")
            << 7 << RoleUtilisateur::comptable << QString() << std::optional<QString>()
            << jsonText("{'id':7,'nom':'Ouedraogo','prenom':'Awa','login':'awa',"
                        "'role':'comptable','actif':1,'permissions':[4,0,4]}");
        // The enum says receptionniste, but the read word "directeur" is what gets sent.
        QTest::newRow("role outside the list sent back")
            << 7 << RoleUtilisateur::receptionniste << u"directeur"_s << std::optional<QString>()
            << jsonText("{'id':7,'nom':'Ouedraogo','prenom':'Awa','login':'awa',"
                        "'role':'directeur','actif':1,'permissions':[4,0,4]}");
    }

    void savesUsers()
    {
        QFETCH(int, id);
        QFETCH(RoleUtilisateur, role);
        QFETCH(QString, roleLu);
        QFETCH(std::optional<QString>, motDePasse);
        QFETCH(QByteArray, corps);
        SignedInSession s;
        s.server.on(u"save_utilisateur.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);
        // Positional: id, last name, first name, login, role, active flag, an empty optional,
        // permissions and the role word as read.
        const UtilisateurHotel u(id, u"Ouedraogo"_s, u"Awa"_s, u"awa"_s, role, true, std::nullopt, {4, 0, 4},
                                 roleLu);
        QVERIFY(QCoro::waitFor(service.sauvegarderUtilisateur(u, motDePasse)));
        QCOMPARE(s.server.requests().value(0).body, corps);
    }

    // A user read from the aggregate and saved unchanged sends back "directeur", the word it was
    // read with.
    void userReadAndSavedKeepsItsRole()
    {
        SignedInSession s;
        s.server.on(agregat, agregatComplet());
        s.server.on(u"save_utilisateur.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);
        const UtilisateurHotel u = QCoro::waitFor(service.getUtilisateurs()).value(0);
        QVERIFY(QCoro::waitFor(service.sauvegarderUtilisateur(u, std::nullopt)));
        QCOMPARE(s.server.requestsTo(u"save_utilisateur.php"_s).value(0).json().value(u"role"),
                 u"directeur"_s);
    }

    // choisirRole drops the read word: even the role the stored word reads as is sent under its
    // own name.
    void roleChosenInTheFormIsSent_data()
    {
        QTest::addColumn<RoleUtilisateur>("choix");
        QTest::addColumn<QString>("envoye");
        QTest::newRow("receptionist, what the stored word reads as")
            << RoleUtilisateur::receptionniste << u"receptionniste"_s;
        QTest::newRow("another role") << RoleUtilisateur::animateur << u"animateur"_s;
    }

    void roleChosenInTheFormIsSent()
    {
        QFETCH(RoleUtilisateur, choix);
        QFETCH(QString, envoye);
        SignedInSession s;
        s.server.on(agregat, agregatComplet());
        s.server.on(u"save_utilisateur.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);
        UtilisateurHotel u = QCoro::waitFor(service.getUtilisateurs()).value(0); // read as "directeur"
        u.choisirRole(choix);
        QVERIFY(QCoro::waitFor(service.sauvegarderUtilisateur(u, std::nullopt)));
        QCOMPARE(s.server.requestsTo(u"save_utilisateur.php"_s).value(0).json().value(u"role"), envoye);
    }

    // Deleting a user posts only its id.
    void deletesUsers()
    {
        SignedInSession s;
        s.server.on(u"delete_utilisateur.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        ParametresService service(s.auth);
        QVERIFY(QCoro::waitFor(service.supprimerUtilisateur(12)));
        QCOMPARE(s.server.requests().value(0).body, jsonText("{'id':12}"));
    }
};

// No GUI is needed; QCoro::waitFor runs the core event loop the fake server replies through.
QTEST_GUILESS_MAIN(ParametresServiceTest)
#include "parametres_service_test.moc"
