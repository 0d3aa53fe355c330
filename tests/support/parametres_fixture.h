// A hotel's settings on the fake server: the settings reply with its four lists, the other catalogues,
// and what the screen saves.
#pragma once

#include "base/literals.h"
#include "screens/parametres/parametres_screen.h"
#include "support/fake_server.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Serves a hotel's settings and catalogues from a signed-in session's fake server, and opens the
// settings screen on them. ParametresFixture registers, as it is built, handlers that read its
// public JSON members each time a request arrives, so a test may change a list after construction
// and before the screen loads. The pool tariffs are the only reply fixed at registration. Every
// other "get_" script answers an empty list, and any other script gets a success. EcranParametres
// builds the screen from the fixture's session and shows it, and tab() waits for the load before
// looking up a tab's widget.
struct ParametresFixture
{
    // Returns the array parsed from what jsonText makes of singleQuoted; text that is not a JSON
    // array gives an empty QJsonArray.
    static QJsonArray lire(const char *singleQuoted)
    {
        return QJsonDocument::fromJson(jsonText(singleQuoted)).array();
    }

    // Members, session included, are all initialised before this body runs, so the handlers can
    // use them.
    ParametresFixture()
    {
        // Captures this, so the reply carries the four lists as they are when the request arrives,
        // not as they were at construction.
        session.server.on(u"get_parametres.php"_s, [this](const RecordedRequest &) {
            return FakeReply::success(QJsonObject{{u"hotel"_s, hotel},
                                                  {u"chambres"_s, chambres},
                                                  {u"types_chambres"_s, types},
                                                  {u"utilisateurs"_s, utilisateurs}});
        });
        session.server.on(u"get_salles_conference.php"_s,
                          [this](const RecordedRequest &) { return FakeReply::success(salles); });
        // One handler per catalogue, each holding a pointer to its list; a test's edits to tables,
        // jeux and the others show in the next read.
        for (const auto &[script, liste] : {std::pair{u"get_tables_restaurant.php"_s, &tables},
                                            std::pair{u"get_serveurs_restaurant.php"_s, &serveurs},
                                            std::pair{u"get_agents_hk.php"_s, &personnel},
                                            std::pair{u"get_articles_pressing.php"_s, &articles},
                                            std::pair{u"get_jeux_hotel.php"_s, &jeux}})
            session.server.on(script,
                              [liste](const RecordedRequest &) { return FakeReply::success(*liste); });
        // A reply fixed now: unlike the lists, these tariffs cannot be changed through a member of
        // the fixture.
        session.server.on(
            u"get_tarifs_piscine.php"_s,
            FakeReply::success(jsonObject("{'tarif_resident':0,'tarif_externe':5000,'tarif_groupe':5000}")));
        // Every save and every other list succeeds unless a test says otherwise.
        session.server.otherwise([](const RecordedRequest &r) {
            // A "get_" script with no handler answers success with an empty array; any other
            // script gets a JSON body with "status" set to "success".
            return r.script.startsWith(u"get_"_s) ? FakeReply::success(QJsonArray())
                                                  : FakeReply::json(jsonText("{'status':'success'}"));
        });
    }

    QJsonObject hotel =
        jsonObject("{'nom':'Hôtel Wend Kuni','adresse':'Avenue Kwame Nkrumah','ville':'Ouagadougou',"
                   "'pays':'Burkina Faso','telephone':'25 30 00 00','etoiles':3,'devise':'FCFA',"
                   "'regime_fiscal':'RNI','tva_hebergement':18,'tva_autres':18,'tdt':1000,"
                   "'tdt_incluse':'0','format_facture':'A4','signataire':'Le gérant',"
                   "'tables_numerotees':1,'entete_facture':'Hôtel - Restaurant',"
                   "'mentions_legales':'Merci de votre visite'}");
    // Three rooms with three different statuts, and a tarif_base of 45000.5 on room 201.
    QJsonArray chambres =
        QJsonDocument::fromJson(jsonText("[{'id':1,'numero':'101','etage':1,'type':'standard','capacite':2,'"
                                         "tarif_base':25000,'statut':'libre'},"
                                         "{'id':2,'numero':'102','etage':1,'type':'vip','capacite':2,'tarif_"
                                         "base':45000,'statut':'occupee'},"
                                         "{'id':3,'numero':'201','etage':2,'type':'vip','capacite':3,'tarif_"
                                         "base':45000.5,'statut':'hors_service'}]"))
            .array();
    QJsonArray types =
        QJsonDocument::fromJson(
            jsonText(
                "[{'id':1,'code':'standard','nom':'Standard','capacite':2,'tarif_base':25000,'tarif_weekend':"
                "27000,"
                "'tarif_haute_saison':30000},"
                "{'id':2,'code':'vip','nom':'VIP','capacite':2,'tarif_base':45000.75,'tarif_weekend':50000,"
                "'tarif_haute_saison':55000,'description':'Vue sur jardin'}]"))
            .array();
    QJsonArray utilisateurs =
        QJsonDocument::fromJson(
            jsonText("[{'id':1,'nom':'KABORE','prenom':'Ali','login':'admin','role':'admin','actif':1}]"))
            .array();
    QJsonArray salles =
        QJsonDocument::fromJson(
            jsonText("[{'id':4,'nom':'Salle "
                     "Sahel','code':'SA-1','capacite':40,'superficie':45,'equipements':['wifi','clim'],"
                     "'tarif_heure':10000,'tarif_demi_journee':35000,'tarif_journee':60000,'statut':'"
                     "disponible','etage':0}]"))
            .array();
    // Row T2 gives capacite as the string '25' and has no statut; J1's zone is 'Salle',
    // capitalised unlike the others.
    QJsonArray tables = lire("[{'id':1,'numero':'T1','capacite':4,'zone':'salle','statut':'occupee'},"
                             "{'id':2,'numero':'B1','capacite':2,'zone':'bar','statut':'libre'},"
                             "{'id':3,'numero':'T2','capacite':'25','zone':'salle'},"
                             "{'id':4,'numero':'J1','capacite':6,'zone':'Salle'}]");
    // The second waiter has an empty name, a null telephone and actif 0.
    QJsonArray serveurs = lire("[{'id':1,'nom':'KOUDJO Gildas','telephone':'+229 96 11 22 33','actif':1},"
                               "{'id':2,'nom':'','telephone':null,'actif':0}]");
    // Here actif is a string ('1' or '0'), and KOFFI's prenom is empty.
    QJsonArray personnel =
        lire("[{'id':1,'nom':'AGBOSSOU','prenom':'Honorine','telephone':'+229 91 14 81 18','actif':'1',"
             "'specialite':'polyvalent'},"
             "{'id':2,'nom':'KOFFI','prenom':'','actif':'1','specialite':'nettoyage'},"
             "{'id':3,'nom':'TOGBE','prenom':'Euloge','actif':'0','specialite':'polyvalent'},"
             "{'id':4,'nom':'DURAND','prenom':'Sophie','actif':'1','specialite':'lingerie'}]");
    // Drap gives tarif_lavage as a string and leaves out the other tariffs; Chemise's
    // tarif_pressing is fractional.
    QJsonArray articles =
        lire("[{'id':1,'nom':'Chemise','categorie':'haut','tarif_lavage':1000,'tarif_repassage':500,"
             "'tarif_pressing':1500.6,'tarif_nettoyage_sec':0,'actif':'1'},"
             "{'id':2,'nom':'Drap','categorie':'linge_maison','tarif_lavage':'1500','actif':'0'}]");
    // Tariffs include a fraction (1500.6) and a zero, and the karaoke room is inactive.
    QJsonArray jeux = lire("[{'id':1,'nom':'Billard américain','type':'billard','tarif_heure':3000,"
                           "'description':'Rez-de-chaussée','actif':'1'},"
                           "{'id':2,'nom':'Table de ping-pong','type':'ping_pong','tarif_heure':1500.6,"
                           "'actif':'1'},"
                           "{'id':3,'nom':'Salle karaoke','type':'karaoke','tarif_heure':0,'actif':'0'}]");

    // The handlers registered on this session's server reach the lists through this fixture.
    SignedInSession session;
};

// The settings screen opened on a tab, shown; tab() waits for its load and finds the tab's widget.
struct EcranParametres
{
    // The screen gets the session's auth, the tab index and a name built from it: onglet 2 gives
    // "nav_9_2".
    EcranParametres(ParametresFixture &f, int onglet)
        : screen(f.session.auth, onglet, u"nav_9_%1"_s.arg(onglet))
    {
        screen.resize(1100, 800);
        screen.show();
    }
    template <typename Tab> Tab *tab()
    {
        // Waits up to 10 seconds for charge(); a load that never completes gives nullptr here
        // instead of failing the test.
        if (!QTest::qWaitFor([this] { return screen.charge(); }, 10000))
            return nullptr;
        // Returns the first child widget of type Tab, or nullptr when the tab has none.
        return screen.findChild<Tab *>();
    }
    ParametresScreen screen;
};
