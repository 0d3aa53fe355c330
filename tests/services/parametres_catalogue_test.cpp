// The catalogues of the settings against the fake server: what each operation sends, and what it
// makes of the replies, the throwing room save and conference booking included.
#include "services/parametres_service.h"
#include "support/json_text.h"
#include "support/outcome.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
using CommandeCatalogue = std::function<QCoro::Task<bool>(ParametresService &)>;

// One catalogue command: its row label, the call to make, the script it must reach and the exact
// body it must send.
struct CasCommande
{
    const char *nom;
    CommandeCatalogue appel;
    QString script;
    QByteArray corps;
};

// Date-time on the fixed test day at a whole hour.
QDateTime le14Mars(int heure)
{
    return QDateTime(QDate(2024, 3, 14), QTime(heure, 0));
}

// Built once on first use; the data function and the test index the same list, so row i always
// runs case i.
const QList<CasCommande> &commandes()
{
    static const QList<CasCommande> cas{
        {"new room type",
         [](ParametresService &p) {
             // Record fields are positional. Id 0 goes out as null, an empty description as '' and
             // 60000.5 keeps its decimal.
             return p.sauvegarderTypeChambre({0, u"suite"_s, u"Suite"_s, 3, 45000.0, 50000.0, 60000.5, {}});
         },
         u"save_type_chambre.php"_s,
         jsonText("{'id':null,'code':'suite','nom':'Suite','capacite':3,'tarif_base':45000.0,"
                  "'tarif_weekend':50000.0,'tarif_haute_saison':60000.5,'description':''}")},
        {"existing room type",
         [](ParametresService &p) {
             // An existing id is sent as is, and an empty name as ''.
             return p.sauvegarderTypeChambre({4, u"std"_s, {}, 2, 0.0, 0.0, 0.0, u"d"_s});
         },
         u"save_type_chambre.php"_s,
         jsonText("{'id':4,'code':'std','nom':'','capacite':2,'tarif_base':0.0,'tarif_weekend':0.0,"
                  "'tarif_haute_saison':0.0,'description':'d'}")},
        {"delete room type", [](ParametresService &p) { return p.supprimerTypeChambre(4); },
         u"delete_type_chambre.php"_s, jsonText("{'id':4}")},
        {"default room types", [](ParametresService &p) { return p.initTypesDefaut(); },
         u"init_types_defaut.php"_s, "{}"},
        {"delete room", [](ParametresService &p) { return p.supprimerChambre(9); }, u"delete_chambre.php"_s,
         jsonText("{'id':9}")},
        {"new conference room",
         [](ParametresService &p) {
             // The equipment list is joined with commas into one text, and the missing area goes
             // out as null.
             return p.sauvegarderSalle({0,
                                        u"Baobab"_s,
                                        u"BAO"_s,
                                        40,
                                        std::nullopt,
                                        {u"projecteur"_s, u"wifi"_s},
                                        10000.0,
                                        35000.0,
                                        60000.0,
                                        u"disponible"_s,
                                        1,
                                        {}});
         },
         u"save_salle_conference.php"_s,
         jsonText("{'id':null,'nom':'Baobab','code':'BAO','capacite':40,'superficie':null,"
                  "'equipements':'projecteur,wifi','tarif_heure':10000.0,'tarif_demi_journee':35000.0,"
                  "'tarif_journee':60000.0,'statut':'disponible','etage':1,'description':''}")},
        {"conference room with an area, no equipment",
         [](ParametresService &p) {
             // An area is sent as a number; empty equipment and code go out as ''.
             return p.sauvegarderSalle(
                 {7, u"Karité"_s, {}, 20, 45.5, {}, 0.0, 0.0, 0.0, u"hors_service"_s, 0, {}});
         },
         u"save_salle_conference.php"_s,
         jsonText("{'id':7,'nom':'Karité','code':'','capacite':20,'superficie':45.5,'equipements':'',"
                  "'tarif_heure':0.0,'tarif_demi_journee':0.0,'tarif_journee':0.0,'statut':'hors_service',"
                  "'etage':0,'description':''}")},
        {"delete conference room", [](ParametresService &p) { return p.supprimerSalle(7); },
         u"delete_salle_conference.php"_s, jsonText("{'id':7}")},
        {"end a booking",
         [](ParametresService &p) {
             // The booking id is written first, then the JsonBody fields in the order they were
             // added.
             return p.terminerReservationSalle(12, JsonBody()
                                                       .add(u"mode_reglement", u"especes"_s)
                                                       .add(u"tarif_ht", 50000.0)
                                                       .add(u"taux_tva", 18.0)
                                                       .add(u"montant_tva", 9000.0)
                                                       .add(u"montant_ttc", 59000.0)
                                                       .add(u"montant_paye", 59000.0)
                                                       .add(u"client_identite", u"CNIB B123"_s));
         },
         u"terminer_reservation_salle.php"_s,
         jsonText(
             "{'id':12,'mode_reglement':'especes','tarif_ht':50000.0,'taux_tva':18.0,'montant_tva':9000.0,"
             "'montant_ttc':59000.0,'montant_paye':59000.0,'client_identite':'CNIB B123'}")},
        {"cancel a booking", [](ParametresService &p) { return p.annulerReservationSalle(12); },
         u"terminer_reservation_salle.php"_s, jsonText("{'id':12,'statut':'annulee'}")},
        {"new table",
         [](ParametresService &p) {
             // Id 0 goes out as null; the other fields are sent as given.
             return p.sauvegarderTableRestaurant({0, u"T4"_s, 6, u"terrasse"_s, u"libre"_s});
         },
         u"save_table_restaurant.php"_s,
         jsonText("{'id':null,'numero':'T4','capacite':6,'zone':'terrasse','statut':'libre'}")},
        {"delete table", [](ParametresService &p) { return p.supprimerTableRestaurant(3); },
         u"delete_table_restaurant.php"_s, jsonText("{'id':3}")},
        {"waiter without phone",
         [](ParametresService &p) {
             // A missing phone goes out as null, and the active flag as 1.
             return p.sauvegarderServeur({0, u"Issa"_s, std::nullopt, true});
         },
         u"save_serveur_restaurant.php"_s, jsonText("{'id':null,'nom':'Issa','telephone':null,'actif':1}")},
        {"inactive waiter with phone",
         [](ParametresService &p) {
             // An inactive waiter is sent with actif 0.
             return p.sauvegarderServeur({5, u"Issa"_s, u"70 00 00 00"_s, false});
         },
         u"save_serveur_restaurant.php"_s,
         jsonText("{'id':5,'nom':'Issa','telephone':'70 00 00 00','actif':0}")},
        {"delete waiter", [](ParametresService &p) { return p.supprimerServeur(5); },
         u"delete_serveur_restaurant.php"_s, jsonText("{'id':5}")},
        {"new menu article without stock product",
         [](ParametresService &p) {
             // Unlike the room type, a missing description goes out as null here, and so does a
             // missing stock product.
             return p.sauvegarderArticle(
                 {0, u"Brochettes"_s, u"plat"_s, 2500.0, true, std::nullopt, std::nullopt});
         },
         u"save_article_restaurant.php"_s,
         jsonText("{'id':null,'nom':'Brochettes','categorie':'plat','prix_vente':2500.0,'disponible':1,"
                  "'description':null,'stock_produit_id':null}")},
        {"drink linked to the stock",
         [](ParametresService &p) {
             // A set description and stock product id are sent as given, and unavailable becomes
             // 0.
             return p.sauvegarderArticle({14, u"Brakina"_s, u"boisson"_s, 750.5, false, u"65 cl"_s, 31});
         },
         u"save_article_restaurant.php"_s,
         jsonText("{'id':14,'nom':'Brakina','categorie':'boisson','prix_vente':750.5,'disponible':0,"
                  "'description':'65 cl','stock_produit_id':31}")},
        {"delete menu article", [](ParametresService &p) { return p.supprimerArticle(14); },
         u"delete_article_restaurant.php"_s, jsonText("{'id':14}")},
        {"housekeeping member",
         [](ParametresService &p) {
             // A missing phone goes out as null, and active as 1.
             return p.sauvegarderPersonnelHK(
                 {0, u"Sawadogo"_s, u"Rasmata"_s, std::nullopt, true, u"repassage"_s});
         },
         u"save_personnel_hk.php"_s,
         jsonText("{'id':null,'nom':'Sawadogo','prenom':'Rasmata','telephone':null,'actif':1,"
                  "'specialite':'repassage'}")},
        {"delete housekeeping member", [](ParametresService &p) { return p.supprimerPersonnelHK(2); },
         u"delete_personnel_hk.php"_s, jsonText("{'id':2}")},
        {"laundry article",
         [](ParametresService &p) {
             // Four tariffs in order, with inactive sent as 0.
             return p.sauvegarderArticlePressing(
                 {8, u"Chemise"_s, u"haut"_s, 500.0, 300.0, 700.0, 0.0, false});
         },
         u"save_article_pressing.php"_s,
         jsonText("{'id':8,'nom':'Chemise','categorie':'haut','tarif_lavage':500.0,'tarif_repassage':300.0,"
                  "'tarif_pressing':700.0,'tarif_nettoyage_sec':0.0,'actif':0}")},
        {"delete laundry article", [](ParametresService &p) { return p.supprimerArticlePressing(8); },
         u"delete_article_pressing.php"_s, jsonText("{'id':8}")},
        {"default laundry articles", [](ParametresService &p) { return p.initArticlesPressingDefaut(); },
         u"init_articles_pressing_defaut.php"_s, "{}"},
        {"game",
         [](ParametresService &p) {
             // An empty description goes out as '' and active as 1.
             return p.sauvegarderJeu({0, u"Billard"_s, u"billard"_s, 2000.0, {}, true});
         },
         u"save_jeu_hotel.php"_s,
         jsonText(
             "{'id':null,'nom':'Billard','type':'billard','tarif_heure':2000.0,'description':'','actif':1}")},
        {"delete game", [](ParametresService &p) { return p.supprimerJeu(6); }, u"delete_jeu_hotel.php"_s,
         jsonText("{'id':6}")},
    };
    return cas;
}

using Lecture = std::function<QCoro::Task<qsizetype>(ParametresService &)>;

// Awaits a list task and keeps only its size, so cases over different record types share one
// Lecture signature.
template <typename Record> QCoro::Task<qsizetype> combien(QCoro::Task<QList<Record>> liste)
{
    const QList<Record> lus = co_await std::move(liste);
    co_return lus.size();
}

// One list read: row label, the call, its script and a single valid row.
struct CasListe
{
    const char *nom;
    Lecture appel;
    QString script;
    QByteArray ligne; // one row that reads into its record
};

// Same build-once pattern as commandes(), indexed the same way by the data function and the test.
const QList<CasListe> &listes()
{
    static const QList<CasListe> cas{
        {"conference rooms", [](ParametresService &p) { return combien(p.getSallesConference()); },
         u"get_salles_conference.php"_s, jsonText("{'id':1,'nom':'Baobab'}")},
        {"conference bookings", [](ParametresService &p) { return combien(p.getReservationsSalles()); },
         u"get_reservations_salles.php"_s,
         jsonText("{'id':1,'salle_id':2,'debut':'2024-03-14','fin':'2024-03-14'}")},
        {"tables", [](ParametresService &p) { return combien(p.getTablesRestaurant()); },
         u"get_tables_restaurant.php"_s, jsonText("{'id':1,'numero':'T1'}")},
        {"waiters", [](ParametresService &p) { return combien(p.getServeursRestaurant()); },
         u"get_serveurs_restaurant.php"_s, jsonText("{'id':1,'nom':'Issa'}")},
        {"menu articles", [](ParametresService &p) { return combien(p.getArticlesRestaurant()); },
         u"get_articles_restaurant.php"_s, jsonText("{'id':1,'nom':'Brochettes','prix_vente':2500}")},
        {"housekeeping staff", [](ParametresService &p) { return combien(p.getPersonnelHK()); },
         u"get_agents_hk.php"_s, jsonText("{'id':1,'nom':'Sawadogo'}")},
        {"laundry articles", [](ParametresService &p) { return combien(p.getArticlesPressing()); },
         u"get_articles_pressing.php"_s, jsonText("{'id':1,'nom':'Chemise'}")},
        {"games", [](ParametresService &p) { return combien(p.getJeuxHotel()); }, u"get_jeux_hotel.php"_s,
         jsonText("{'id':1,'nom':'Billard'}")},
    };
    return cas;
}

// A plain success reply with no data.
FakeReply succes()
{
    return FakeReply::json(jsonObject("{'status':'success'}"));
}

// Half-day booking from 9 to 12. Phone, room and notes are left unset and go out as null in
// bookingCreation's body; the room name is set but is not part of that body.
ReservationSalle reservationExemple()
{
    ReservationSalle r;
    r.salleId = 2;
    r.salleNom = u"Baobab"_s;
    r.clientNom = u"Kaboré"_s;
    r.entreprise = u"SONABEL"_s;
    r.debut = le14Mars(9);
    r.fin = le14Mars(12);
    r.typeLocation = u"demi_journee"_s;
    r.tarif = 35000.0;
    r.nbPersonnes = 25;
    r.cautionMontant = 10000.0;
    r.cautionMode = u"especes"_s;
    return r;
}
} // namespace

class ParametresCatalogueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per command case, named by its label.
    void commandsSendTheirBody_data()
    {
        QTest::addColumn<int>("cas");
        for (int i = 0; i < commandes().size(); ++i)
            QTest::newRow(commandes()[i].nom) << i;
    }

    // Each command makes one signed JSON POST to its script under /api/, with the exact expected
    // body; the session's bearer token is "t0k".
    void commandsSendTheirBody()
    {
        QFETCH(int, cas);
        const CasCommande &c = commandes()[cas];
        SignedInSession s;
        s.server.on(c.script, succes());
        ParametresService service(s.auth);

        QVERIFY(QCoro::waitFor(c.appel(service)));
        // Exactly one request: the command sends without any read before it.
        QCOMPARE(s.server.requests().size(), 1);
        const RecordedRequest &request = s.server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, u"/api/"_s + c.script);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer t0k"));
        QCOMPARE(request.body, c.corps);

        // Every refusal is a plain false, whatever the server says.
        s.server.on(c.script, FakeReply::error(u"Élément utilisé"_s));
        // A refusal under HTTP 200 with a message.
        QVERIFY(!QCoro::waitFor(c.appel(service)));
        // A success status under HTTP 500 is still false.
        s.server.on(c.script, FakeReply::json(jsonObject("{'status':'success'}"), 500));
        QVERIFY(!QCoro::waitFor(c.appel(service)));
    }

    // Two of the init scripts wait differently: 10 s for laundry articles, while room types keep
    // the usual 5 s.
    void defaultLaundryArticlesWaitTenSeconds()
    {
        SignedInSession s;
        s.server.on(u"init_articles_pressing_defaut.php"_s, FakeReply::timeOut());
        s.server.on(u"init_types_defaut.php"_s, FakeReply::timeOut());
        ParametresService service(s.auth);
        QVERIFY(!QCoro::waitFor(service.initArticlesPressingDefaut()));
        QVERIFY(!QCoro::waitFor(service.initTypesDefaut()));
        QCOMPARE(s.timeOutOf(u"init_articles_pressing_defaut.php"_s), 10s);
        QCOMPARE(s.timeOutOf(u"init_types_defaut.php"_s), 5s);
    }

    // One row per list case, named by its label.
    void listsReadAllRowsOrNone_data()
    {
        QTest::addColumn<int>("cas");
        for (int i = 0; i < listes().size(); ++i)
            QTest::newRow(listes()[i].nom) << i;
    }

    // Two valid rows read as 2. One bad row drops the whole list, the valid one with it, and so do
    // a non-array data part and an HTML error. Each read is a signed GET with no query.
    void listsReadAllRowsOrNone()
    {
        QFETCH(int, cas);
        const CasListe &c = listes()[cas];
        SignedInSession s;
        // The case's row text is parsed once and used twice, so both rows are valid.
        const QJsonObject ligne = QJsonDocument::fromJson(c.ligne).object();
        s.server.on(c.script, FakeReply::success(QJsonArray{ligne, ligne}));
        ParametresService service(s.auth);

        QCOMPARE(QCoro::waitFor(c.appel(service)), 2);
        const RecordedRequest &request = s.server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, u"/api/"_s + c.script);
        QVERIFY(request.query.isEmpty());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer t0k"));

        QJsonObject sansId = ligne;
        sansId.remove(u"id"_s);
        s.server.on(c.script, FakeReply::success(QJsonArray{ligne, sansId}));
        // With the second row missing its id, the result is 0, not 1.
        QCOMPARE(QCoro::waitFor(c.appel(service)), 0);
        s.server.on(c.script, FakeReply::success(jsonObject("{'id':1}")));
        // A data object where an array is expected gives no rows.
        QCOMPARE(QCoro::waitFor(c.appel(service)), 0);
        s.server.on(c.script, FakeReply::html(500));
        QCOMPARE(QCoro::waitFor(c.appel(service)), 0);
    }

    // Texts a failed room save gives. The server's message is used under 200 or 409. Without one,
    // the text is "Erreur HTTP" plus the code, and a success under 500 counts as failure. A
    // non-text message and a time-out each get their own text.
    void roomSave_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("erreur");

        QTest::newRow("saved") << succes() << QString();
        QTest::newRow("refused under HTTP 200")
            << FakeReply::error(u"Numéro déjà utilisé"_s) << u"Numéro déjà utilisé"_s;
        QTest::newRow("refused under HTTP 409")
            << FakeReply::error(u"Numéro déjà utilisé"_s, 409) << u"Numéro déjà utilisé"_s;
        QTest::newRow("success under HTTP 500")
            << FakeReply::json(jsonObject("{'status':'success'}"), 500) << u"Erreur HTTP 500"_s;
        QTest::newRow("refused without message")
            << FakeReply::json(jsonObject("{'status':'error'}")) << u"Erreur HTTP 200"_s;
        QTest::newRow("HTML error page") << FakeReply::html(500) << u"Erreur HTTP 500"_s;
        QTest::newRow("message not a text") << FakeReply::json(jsonObject("{'status':'error','message':42}"))
                                            << u"Erreur réseau : le message du serveur n'est pas un texte"_s;
        QTest::newRow("no reply in time") << FakeReply::timeOut() << u"Délai d'attente dépassé"_s;
    }

    // The outcome holds either a value or an error text. For these rows a value is present exactly
    // when no error is expected.
    void roomSave()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(QString, erreur);
        SignedInSession s;
        s.server.on(u"save_chambre.php"_s, reponse);
        ParametresService service(s.auth);

        const auto fin = awaitOutcome(service.sauvegarderChambre(
            {0, u"101"_s, 1, u"suite"_s, 3, 45000.0, u"operationnelle"_s, u"Vue sur jardin"_s}));
        QCOMPARE(fin.error.value_or(QString()), erreur);
        QCOMPARE(fin.value.has_value(), erreur.isEmpty());
        // Id 0 goes out as null; the other room fields follow in a fixed key order.
        QCOMPARE(
            s.server.requests().value(0).body,
            jsonText("{'id':null,'numero':'101','etage':1,'type':'suite','capacite':3,'tarif_base':45000.0,"
                     "'statut':'operationnelle','description':'Vue sur jardin'}"));
    }

    // The session's server address is changed and the session reloaded, so the save goes to an
    // address the fake server does not serve; any non-empty error text is accepted.
    void roomSaveWithoutServer()
    {
        SignedInSession s;
        s.prefs.set(u"server_url"_s, u"http://127.0.0.1:1"_s);
        s.auth.chargerSession();
        ParametresService service(s.auth);
        // A default room apart from its id.
        ChambreParam chambre;
        chambre.id = 4;
        const auto fin = awaitOutcome(service.sauvegarderChambre(chambre));
        QVERIFY(fin.error && !fin.error->isEmpty());
    }

    // The only rows that end in an error are a 409, a non-JSON page under 200 and a time-out. A
    // refusal under 200, a server error and a non-object JSON reply all give an empty value with
    // no error.
    void bookingCreation_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<int>("id"); // 0: nothing
        QTest::addColumn<QString>("erreur");

        // An id sent as text and one sent as a number both read as ints.
        QTest::newRow("id as text") << FakeReply::json(jsonObject("{'status':'success','id':'57'}")) << 57
                                    << QString();
        QTest::newRow("id as number")
            << FakeReply::json(jsonObject("{'status':'success','id':58}")) << 58 << QString();
        QTest::newRow("no id") << succes() << 0 << QString();
        QTest::newRow("refused") << FakeReply::error(u"Salle fermée"_s) << 0 << QString();
        QTest::newRow("slot taken") << FakeReply::error(u"La salle est prise de 9 h à 11 h"_s, 409) << 0
                                    << u"La salle est prise de 9 h à 11 h"_s;
        // A 409 without a message gets a fixed slot-taken text.
        QTest::newRow("slot taken, no message")
            << FakeReply::json(jsonObject("{'status':'error'}"), 409) << 0 << u"Créneau déjà réservé"_s;
        QTest::newRow("server error") << FakeReply::error(u"Panne"_s, 500) << 0 << QString();
        QTest::newRow("HTML page under 200") << FakeReply::html(200) << 0 << u"Réponse invalide du serveur"_s;
        QTest::newRow("JSON that is not an object") << FakeReply::json(QByteArray("[1]")) << 0 << QString();
        QTest::newRow("no reply in time") << FakeReply::timeOut() << 0 << u"Délai d'attente dépassé"_s;
    }

    // The value is an optional id, and 0 in the row stands for none.
    void bookingCreation()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(int, id);
        QFETCH(QString, erreur);
        SignedInSession s;
        s.server.on(u"reserver_salle_conference.php"_s, reponse);
        ParametresService service(s.auth);

        const auto fin = awaitOutcome(service.creerReservationSalle(reservationExemple()));
        QCOMPARE(fin.error.value_or(QString()), erreur);
        // The value is read only when no error is expected; on an error it is not set.
        if (erreur.isEmpty())
            QCOMPARE(fin.value->value_or(0), id);
        // Unset phone, room and notes go out as null, and the start and end as ISO date-times with
        // milliseconds.
        QCOMPARE(
            s.server.requests().value(0).body,
            jsonText(
                "{'salle_id':2,'client_nom':'Kaboré','entreprise':'SONABEL','client_telephone':null,"
                "'chambre_numero':null,'debut':'2024-03-14T09:00:00.000','fin':'2024-03-14T12:00:00.000',"
                "'type_location':'demi_journee','tarif':35000.0,'nb_personnes':25,'notes':null,"
                "'caution_montant':10000.0,'caution_mode':'especes'}"));
    }

    // On success a message is kept only when the server sends one. Every failure that is not a
    // plain refusal (server error, HTML page, time-out) gets the fixed "Erreur serveur" text in
    // place of what the server said.
    void bookingChange_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<bool>("succes");
        QTest::addColumn<QString>("message"); // empty: nothing

        QTest::newRow("changed") << succes() << true << QString();
        QTest::newRow("changed, with a word")
            << FakeReply::json(jsonObject("{'status':'success','message':'OK'}")) << true << u"OK"_s;
        QTest::newRow("refused") << FakeReply::error(u"Salle occupée"_s) << false << u"Salle occupée"_s;
        // The server's own message on a 500 is replaced by the fixed text.
        QTest::newRow("server error") << FakeReply::error(u"Panne"_s, 500) << false << u"Erreur serveur"_s;
        QTest::newRow("HTML page") << FakeReply::html(200) << false << u"Erreur serveur"_s;
        QTest::newRow("no reply in time") << FakeReply::timeOut() << false << u"Erreur serveur"_s;
    }

    // The booking id goes first, followed by the JsonBody fields in the order added.
    void bookingChange()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(bool, succes);
        QFETCH(QString, message);
        SignedInSession s;
        s.server.on(u"modifier_reservation_salle.php"_s, reponse);
        ParametresService service(s.auth);

        const Api::Resultat r = QCoro::waitFor(
            service.modifierReservationSalle(12, JsonBody()
                                                     .add(u"debut", JsonBody::dateTime(le14Mars(10)))
                                                     .add(u"fin", JsonBody::dateTime(le14Mars(13)))
                                                     .add(u"nb_personnes", 30)
                                                     .add(u"notes", u"Pause café"_s)));
        QCOMPARE(r.success, succes);
        QCOMPARE(r.message.value_or(QString()), message);
        // The message is present exactly when the row expects a non-empty one.
        QCOMPARE(r.message.has_value(), !message.isEmpty());
        QCOMPARE(s.server.requests().value(0).body,
                 jsonText("{'id':12,'debut':'2024-03-14T10:00:00.000','fin':'2024-03-14T13:00:00.000',"
                          "'nb_personnes':30,'notes':'Pause café'}"));
    }

    // Starting a booking takes two requests in order: the booking is set to en_cours, then the
    // room is set to occupied. The second request is made only when the first succeeds, and its
    // failure leaves the session started.
    void bookingStart_data()
    {
        QTest::addColumn<FakeReply>("reservation");
        QTest::addColumn<FakeReply>("salle");
        QTest::addColumn<bool>("demarree");
        QTest::addColumn<bool>("occupee");
        QTest::addColumn<int>("requetes");

        QTest::newRow("both done") << succes() << succes() << true << true << 2;
        QTest::newRow("room status refused") << succes() << FakeReply::html(500) << true << false << 2;
        QTest::newRow("booking refused")
            << FakeReply::error(u"Déjà terminée"_s) << succes() << false << false << 1;
        // A non-JSON reply to the first step counts as not started, and the room is not touched.
        QTest::newRow("booking reply not JSON") << FakeReply::html(200) << succes() << false << false << 1;
        // The booking started; only the room's status got no reply in time.
        QTest::newRow("room status too slow") << succes() << FakeReply::timeOut() << true << false << 2;
    }

    void bookingStart()
    {
        QFETCH(FakeReply, reservation);
        QFETCH(FakeReply, salle);
        QFETCH(bool, demarree);
        QFETCH(bool, occupee);
        QFETCH(int, requetes);
        SignedInSession s;
        s.server.on(u"terminer_reservation_salle.php"_s, reservation);
        s.server.on(u"changer_statut_salle.php"_s, salle);
        ParametresService service(s.auth);

        // The arguments are the booking id and the room id, and they go into the two bodies
        // checked below.
        const DemarrageSalle fait = QCoro::waitFor(service.demarrerReservationSalle(12, 2));
        QCOMPARE(fait.seanceDemarree, demarree);
        QCOMPARE(fait.salleOccupee, occupee);
        const QList<RecordedRequest> &recues = s.server.requests();
        // One request when the first step fails, two otherwise.
        QCOMPARE(recues.size(), requetes);
        // The start goes through the booking-ending script with a status of en_cours.
        QCOMPARE(recues[0].script, u"terminer_reservation_salle.php"_s);
        QCOMPARE(recues[0].body, jsonText("{'id':12,'statut':'en_cours'}"));
        // The room status body is checked only when it was sent.
        if (requetes == 2) {
            QCOMPARE(recues[1].script, u"changer_statut_salle.php"_s);
            QCOMPARE(recues[1].body, jsonText("{'salle_id':2,'statut':'occupee'}"));
        }
    }
};

// Runs the tests under a non-GUI Qt application.
QTEST_GUILESS_MAIN(ParametresCatalogueTest)
#include "parametres_catalogue_test.moc"
