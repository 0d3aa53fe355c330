// A hotel's settings on the fake server: the settings reply with its four lists, the other catalogues,
// and what the screen saves.
#pragma once

#include "base/literals.h"
#include "support/fake_server.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"

#include <QJsonArray>
#include <QJsonObject>

struct ParametresFixture
{
    ParametresFixture()
    {
        session.server.on(u"get_parametres.php"_s, [this](const RecordedRequest &) {
            return FakeReply::success(QJsonObject{{u"hotel"_s, hotel},
                                                  {u"chambres"_s, chambres},
                                                  {u"types_chambres"_s, types},
                                                  {u"utilisateurs"_s, utilisateurs}});
        });
        session.server.on(u"get_salles_conference.php"_s,
                          [this](const RecordedRequest &) { return FakeReply::success(salles); });
        session.server.on(u"get_tables_restaurant.php"_s,
                          [this](const RecordedRequest &) { return FakeReply::success(tables); });
        session.server.on(
            u"get_tarifs_piscine.php"_s,
            FakeReply::success(jsonObject("{'tarif_resident':0,'tarif_externe':5000,'tarif_groupe':5000}")));
        // Every save and every other list succeeds unless a test says otherwise.
        session.server.otherwise([](const RecordedRequest &r) {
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
    QJsonArray tables;

    SignedInSession session;
};
