// Reading the settings records from the server's rows: defaults, fallbacks and the rows that fail.
#include "base/json_fields.h"
#include "models/article_pressing.h"
#include "models/chambre_param.h"
#include "models/config_hotel.h"
#include "models/jeu_hotel.h"
#include "models/personnel_hk.h"
#include "models/restaurant_param.h"
#include "models/salle_conference.h"
#include "models/utilisateur_hotel.h"
#include "support/json_text.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// QJsonDocument::fromJson yields a null document on a parse error, and its object() is empty. A
// malformed row therefore reaches the reader as {} instead of failing here.
QJsonObject row(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Base passed to ConfigHotel::fromJson; a logo path is expected to be joined to it under "/api/".
const QString serveur = u"http://hotel.local/bivora"_s;

// Maps a field name from the data table to the matching ConfigHotel member, so one test can check
// every field. An unknown name returns an invalid QVariant, which matches no expected value, so a
// misspelt name fails its row.
QVariant champ(const ConfigHotel &c, const QString &nom)
{
    if (nom == u"etoiles")
        return c.etoiles;
    if (nom == u"tvaHebergement")
        return c.tvaHebergement;
    if (nom == u"tvaAutres")
        return c.tvaAutres;
    if (nom == u"rccm")
        return c.rccm;
    if (nom == u"formatFacture")
        return c.formatFacture;
    if (nom == u"tablesNumerotees")
        return c.tablesNumerotees;
    if (nom == u"tdtIncluse")
        return c.tdtIncluse;
    if (nom == u"logoUrl")
        return c.logoUrl;
    if (nom == u"telephone")
        return c.telephone;
    if (nom == u"devise")
        return c.devise;
    return {};
}
} // namespace

class ParametresRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Stars must be a whole number. Both '4' and 4 give 4, but 4.5, '4.5', empty or absent fall
    // back to 3.
    void configHotelFields_data()
    {
        QTest::addColumn<QByteArray>("hotel");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QVariant>("attendu");

        QTest::newRow("stars as text") << jsonText("{'etoiles':'4'}") << u"etoiles"_s << QVariant(4);
        QTest::newRow("stars as number") << jsonText("{'etoiles':4}") << u"etoiles"_s << QVariant(4);
        QTest::newRow("half stars as text") << jsonText("{'etoiles':'4.5'}") << u"etoiles"_s << QVariant(3);
        QTest::newRow("half stars as number") << jsonText("{'etoiles':4.5}") << u"etoiles"_s << QVariant(3);
        QTest::newRow("stars empty") << jsonText("{'etoiles':''}") << u"etoiles"_s << QVariant(3);
        QTest::newRow("stars absent") << QByteArray("{}") << u"etoiles"_s << QVariant(3);
        // The older "tva" key is used when "tva_hebergement" is absent or null. An empty new key
        // counts as present and gives 0, so the old key is ignored.
        QTest::newRow("old VAT key") << jsonText("{'tva':'18'}") << u"tvaHebergement"_s << QVariant(18.0);
        QTest::newRow("old VAT key under a null new one")
            << jsonText("{'tva_hebergement':null,'tva':'18'}") << u"tvaHebergement"_s << QVariant(18.0);
        QTest::newRow("empty new VAT key wins")
            << jsonText("{'tva_hebergement':'','tva':'18'}") << u"tvaHebergement"_s << QVariant(0.0);
        // A comma decimal is not parsed, so '18,5' yields 0 rather than 18.5.
        QTest::newRow("decimal comma")
            << jsonText("{'tva_autres':'18,5'}") << u"tvaAutres"_s << QVariant(0.0);
        // rccm is read first; siret is used only when rccm is null.
        QTest::newRow("siret under a null rccm")
            << jsonText("{'rccm':null,'siret':'B-123'}") << u"rccm"_s << QVariant(u"B-123"_s);
        QTest::newRow("rccm first") << jsonText("{'rccm':'R-1','siret':'B-123'}") << u"rccm"_s
                                    << QVariant(u"R-1"_s);
        // Only the exact text "A5" is accepted. Lower case or a trailing blank falls back to "A4".
        QTest::newRow("A5") << jsonText("{'format_facture':'A5'}") << u"formatFacture"_s << QVariant(u"A5"_s);
        QTest::newRow("a5 lower case")
            << jsonText("{'format_facture':'a5'}") << u"formatFacture"_s << QVariant(u"A4"_s);
        QTest::newRow("A5 and a blank")
            << jsonText("{'format_facture':'A5 '}") << u"formatFacture"_s << QVariant(u"A4"_s);
        // For table numbering, absent defaults to true and only the number 1 is true; the text '1'
        // reads as false. The TDT flag below follows a different rule: '1' and 1 are true while
        // true is false.
        QTest::newRow("numbering absent") << QByteArray("{}") << u"tablesNumerotees"_s << QVariant(true);
        QTest::newRow("numbering 0") << jsonText("{'tables_numerotees':0}") << u"tablesNumerotees"_s
                                     << QVariant(false);
        QTest::newRow("numbering text 1")
            << jsonText("{'tables_numerotees':'1'}") << u"tablesNumerotees"_s << QVariant(false);
        QTest::newRow("numbering 1") << jsonText("{'tables_numerotees':1}") << u"tablesNumerotees"_s
                                     << QVariant(true);
        QTest::newRow("TDT text 1") << jsonText("{'tdt_incluse':'1'}") << u"tdtIncluse"_s << QVariant(true);
        QTest::newRow("TDT 1") << jsonText("{'tdt_incluse':1}") << u"tdtIncluse"_s << QVariant(true);
        QTest::newRow("TDT true") << jsonText("{'tdt_incluse':true}") << u"tdtIncluse"_s << QVariant(false);
        QTest::newRow("TDT absent") << QByteArray("{}") << u"tdtIncluse"_s << QVariant(false);
        // The logo URL is the server base, then "/api/", then the stored path. An empty path gives
        // a null string, not the bare base.
        QTest::newRow("logo path") << jsonText("{'logo_path':'uploads/logo.png'}") << u"logoUrl"_s
                                   << QVariant(serveur + u"/api/uploads/logo.png"_s);
        QTest::newRow("empty logo path")
            << jsonText("{'logo_path':''}") << u"logoUrl"_s << QVariant(QString());
        QTest::newRow("phone null") << jsonText("{'telephone':null}") << u"telephone"_s
                                    << QVariant(QString());
        QTest::newRow("currency absent") << QByteArray("{}") << u"devise"_s << QVariant(u"FCFA"_s);
    }

    void configHotelFields()
    {
        QFETCH(QByteArray, hotel);
        QFETCH(QString, champ);
        QFETCH(QVariant, attendu);
        // The global qualifier is needed because QFETCH declares a local named champ that hides
        // the helper.
        QCOMPARE(::champ(ConfigHotel::fromJson(row(hotel), serveur), champ), attendu);
    }

    // Text fields given a number or a flag raise RecordError instead of being converted.
    void configHotelRejectsWrongTypes_data()
    {
        QTest::addColumn<QByteArray>("hotel");
        QTest::newRow("phone as number") << jsonText("{'telephone':70000000}");
        QTest::newRow("logo path as number") << jsonText("{'logo_path':5}");
        QTest::newRow("logo path as flag") << jsonText("{'logo_path':true}");
    }

    void configHotelRejectsWrongTypes()
    {
        QFETCH(QByteArray, hotel);
        QVERIFY_THROWS_EXCEPTION(RecordError, ConfigHotel::fromJson(row(hotel), serveur));
    }

    // A default-constructed ConfigHotel must already hold the values used when a row lacks them.
    void defaultRecords()
    {
        const ConfigHotel c;
        QCOMPARE(c.devise, u"FCFA"_s);
        QCOMPARE(c.formatFacture, u"A4"_s);
        QCOMPARE(c.etoiles, 3);
        QVERIFY(c.tablesNumerotees);
        QVERIFY(!c.tdtIncluse && !c.servicesPrixTtc && !c.chambresPrixTtc && !c.sallesPrixTtc);
        QCOMPARE(c.tvaHebergement + c.tvaAutres + c.tdt, 0.0);

        // A text tariff is parsed. An empty text falls back to 5000, as does the absent group
        // tariff.
        const TarifPiscine t =
            TarifPiscine::fromJson(jsonObject("{'tarif_resident':'1000','tarif_externe':''}"));
        QCOMPARE(t.tarifResident, 1000.0);
        QCOMPARE(t.tarifExterne, 5000.0);
        QCOMPARE(t.tarifGroupe, 5000.0);
    }

    // Known codes map to the enum, and "caissier" is folded into comptable. Unknown or differently
    // cased codes read as receptionniste, but roleEnvoye still returns the original text, so
    // saving the user does not overwrite it. An absent or numeric role sends "receptionniste".
    void userRole_data()
    {
        QTest::addColumn<QByteArray>("utilisateur");
        QTest::addColumn<RoleUtilisateur>("role");
        QTest::addColumn<QString>("envoye");

        QTest::newRow("admin") << jsonText("{'id':1,'role':'admin'}") << RoleUtilisateur::admin << u"admin"_s;
        QTest::newRow("cashier joins accountant")
            << jsonText("{'id':1,'role':'caissier'}") << RoleUtilisateur::comptable << u"comptable"_s;
        QTest::newRow("waiter") << jsonText("{'id':1,'role':'serveur'}") << RoleUtilisateur::serveur
                                << u"serveur"_s;
        QTest::newRow("director kept")
            << jsonText("{'id':1,'role':'directeur'}") << RoleUtilisateur::receptionniste << u"directeur"_s;
        QTest::newRow("super admin kept") << jsonText("{'id':1,'role':'super_admin'}")
                                          << RoleUtilisateur::receptionniste << u"super_admin"_s;
        QTest::newRow("capital A kept")
            << jsonText("{'id':1,'role':'Admin'}") << RoleUtilisateur::receptionniste << u"Admin"_s;
        QTest::newRow("no role") << jsonText("{'id':1}") << RoleUtilisateur::receptionniste
                                 << u"receptionniste"_s;
        QTest::newRow("role as number")
            << jsonText("{'id':1,'role':3}") << RoleUtilisateur::receptionniste << u"receptionniste"_s;
    }

    void userRole()
    {
        QFETCH(QByteArray, utilisateur);
        QFETCH(RoleUtilisateur, role);
        QFETCH(QString, envoye);
        const UtilisateurHotel u = UtilisateurHotel::fromJson(row(utilisateur));
        QCOMPARE(u.role, role);
        QCOMPARE(u.roleEnvoye(), envoye);
    }

    // Once the form sets a role, roleEnvoye follows the enum and the kept original text is
    // dropped.
    void userRoleChangedByTheForm()
    {
        UtilisateurHotel u = UtilisateurHotel::fromJson(jsonObject("{'id':1,'role':'directeur'}"));
        u.role = RoleUtilisateur::admin;
        QCOMPARE(u.roleEnvoye(), u"admin"_s);
    }

    // Array entries that read as non-negative whole numbers are kept in order, duplicates
    // included: 1, '2' and 0 survive while 'x' and -3 are dropped. A text holding a JSON array is
    // parsed the same way. Any other text, a number or null gives an empty list.
    void userPermissions_data()
    {
        QTest::addColumn<QByteArray>("utilisateur");
        QTest::addColumn<QList<int>>("permissions");

        QTest::newRow("array") << jsonText("{'id':1,'permissions':[1,'2','x',-3,0]}") << QList<int>{1, 2, 0};
        QTest::newRow("duplicates kept") << jsonText("{'id':1,'permissions':[4,4]}") << QList<int>{4, 4};
        QTest::newRow("array in a text") << jsonText("{'id':1,'permissions':'[5,10]'}") << QList<int>{5, 10};
        QTest::newRow("list that is not JSON") << jsonText("{'id':1,'permissions':'5,10'}") << QList<int>{};
        // Written with double quotes directly, so the permissions value is a text that itself
        // holds a JSON object.
        QTest::newRow("object in a text")
            << QByteArray("{\"id\":1,\"permissions\":\"{\\\"a\\\":1}\"}") << QList<int>{};
        QTest::newRow("empty text") << jsonText("{'id':1,'permissions':''}") << QList<int>{};
        QTest::newRow("number") << jsonText("{'id':1,'permissions':5}") << QList<int>{};
        QTest::newRow("null") << jsonText("{'id':1,'permissions':null}") << QList<int>{};
    }

    void userPermissions()
    {
        QFETCH(QByteArray, utilisateur);
        QFETCH(QList<int>, permissions);
        QCOMPARE(UtilisateurHotel::fromJson(row(utilisateur)).permissions, permissions);
    }

    // A text id is parsed, and only '1' marks the user active. The last sign-in accepts a space
    // between date and time. Initials are first-name then last-name letters in upper case, and the
    // full name joins them with a space.
    void userFields()
    {
        const UtilisateurHotel u =
            UtilisateurHotel::fromJson(jsonObject("{'id':'12','nom':'n','prenom':'p','actif':'1',"
                                                  "'derniere_connexion':'2024-05-01 08:30:00'}"));
        QCOMPARE(u.id, 12);
        QVERIFY(u.actif);
        QCOMPARE(u.derniereConnexion, QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
        QCOMPARE(u.initiales(), u"PN"_s);
        QCOMPARE(u.nomComplet(), u"p n"_s);

        // Here true is not active, and an unreadable sign-in time leaves the optional empty. With
        // no first name, the initials and full name use the last name alone.
        const UtilisateurHotel v = UtilisateurHotel::fromJson(
            jsonObject("{'id':1,'nom':'n','actif':true,'derniere_connexion':'hier'}"));
        QVERIFY(!v.actif);
        QVERIFY(!v.derniereConnexion);
        QCOMPARE(v.initiales(), u"N"_s);
        QCOMPARE(v.nomComplet(), u"n"_s);
        // With no names at all, the initials fall back to "?".
        QCOMPARE(UtilisateurHotel::fromJson(jsonObject("{'id':1}")).initiales(), u"?"_s);
    }

    // A non-numeric or missing id fails the row, as does a number where a date or name text is
    // expected.
    void userRowsThatFail_data()
    {
        QTest::addColumn<QByteArray>("utilisateur");
        QTest::newRow("id with letters") << jsonText("{'id':'12a'}");
        QTest::newRow("no id") << jsonText("{'nom':'n'}");
        QTest::newRow("last sign-in as number") << jsonText("{'id':1,'derniere_connexion':0}");
        QTest::newRow("name as number") << jsonText("{'id':1,'nom':5}");
    }

    void userRowsThatFail()
    {
        QFETCH(QByteArray, utilisateur);
        QVERIFY_THROWS_EXCEPTION(RecordError, UtilisateurHotel::fromJson(row(utilisateur)));
    }

    // A room type defaults its code to "standard", and a text capacity is parsed.
    void roomsAndTypes()
    {
        const TypeChambre t =
            TypeChambre::fromJson(jsonObject("{'id':1,'capacite':'3','tarif_base':'25000'}"));
        QCOMPARE(t.code, u"standard"_s);
        QCOMPARE(t.capacite, 3);
        QCOMPARE(t.tarifBase, 25000.0);

        // A capacity of 3.5 is not whole, so it falls back to 2, as do 'deux' and null. An absent
        // tariff gives 0, while a numeric room number raises RecordError because the number must
        // be text.
        const ChambreParam c =
            ChambreParam::fromJson(jsonObject("{'id':1,'capacite':3.5,'tarif_base':25000.0}"));
        QCOMPARE(c.type, u"standard"_s);
        QCOMPARE(c.statut, u"operationnelle"_s);
        QCOMPARE(c.capacite, 2);
        QCOMPARE(c.tarifBase, 25000.0);
        QCOMPARE(ChambreParam::fromJson(jsonObject("{'id':1,'capacite':'deux'}")).capacite, 2);
        QCOMPARE(ChambreParam::fromJson(jsonObject("{'id':1,'capacite':null}")).capacite, 2);
        QCOMPARE(ChambreParam::fromJson(jsonObject("{'id':1}")).tarifBase, 0.0);
        QVERIFY_THROWS_EXCEPTION(RecordError, ChambreParam::fromJson(jsonObject("{'id':1,'numero':101}")));
    }

    // List entries are turned into text, so 1 becomes "1". A text value is split on commas,
    // trimmed, and stripped of blanks: 'wifi, clim ,,' gives two entries. Numbers, objects and an
    // absent key give an empty list.
    void conferenceEquipment_data()
    {
        QTest::addColumn<QByteArray>("salle");
        QTest::addColumn<QStringList>("equipements");

        QTest::newRow("list") << jsonText("{'id':1,'equipements':['wifi','clim']}")
                              << QStringList{u"wifi"_s, u"clim"_s};
        QTest::newRow("number in the list") << jsonText("{'id':1,'equipements':[1]}") << QStringList{u"1"_s};
        QTest::newRow("text") << jsonText("{'id':1,'equipements':'wifi, clim ,,'}")
                              << QStringList{u"wifi"_s, u"clim"_s};
        QTest::newRow("empty text") << jsonText("{'id':1,'equipements':''}") << QStringList{};
        QTest::newRow("absent") << jsonText("{'id':1}") << QStringList{};
        QTest::newRow("number") << jsonText("{'id':1,'equipements':5}") << QStringList{};
        QTest::newRow("object") << jsonText("{'id':1,'equipements':{}}") << QStringList{};
    }

    void conferenceEquipment()
    {
        QFETCH(QByteArray, salle);
        QFETCH(QStringList, equipements);
        QCOMPARE(SalleConference::fromJson(row(salle)).equipements, equipements);
    }

    // Capacity defaults to 20 and status to "disponible". Surface is optional: '45.5' is parsed,
    // while unreadable or absent text leaves it empty. equipementLabel matches codes with their
    // exact case and returns an unknown code unchanged.
    void conferenceRoom()
    {
        const SalleConference s = SalleConference::fromJson(jsonObject("{'id':1,'superficie':'45.5'}"));
        QCOMPARE(s.capacite, 20);
        QCOMPARE(s.statut, u"disponible"_s);
        QCOMPARE(s.superficie, std::optional(45.5));
        QVERIFY(!SalleConference::fromJson(jsonObject("{'id':1,'superficie':'grande'}")).superficie);
        QVERIFY(!SalleConference::fromJson(jsonObject("{'id':1}")).superficie);

        QCOMPARE(SalleConference::equipementLabel(u"wifi"_s), u"WiFi haut débit"_s);
        QCOMPARE(SalleConference::equipementLabel(u"podium"_s), u"Podium / Scène"_s);
        QCOMPARE(SalleConference::equipementLabel(u"Wifi"_s), u"Wifi"_s);
        QCOMPARE(SalleConference::equipementLabel(u"bar"_s), u"bar"_s);
    }

    // salle_id is parsed from text, and both the space and "T" date-time forms are read. Payment
    // mode, status and rental type take their defaults, and a null company gives an empty
    // optional. A row without a start time raises RecordError.
    void conferenceBooking()
    {
        const ReservationSalle r = ReservationSalle::fromJson(
            jsonObject("{'id':3,'salle_id':'2','debut':'2024-03-14 09:00:00','fin':'2024-03-14T12:00:00',"
                       "'nb_personnes':'12','entreprise':null}"));
        QCOMPARE(r.salleId, 2);
        QCOMPARE(r.debut, QDateTime(QDate(2024, 3, 14), QTime(9, 0)));
        QCOMPARE(r.fin, QDateTime(QDate(2024, 3, 14), QTime(12, 0)));
        QCOMPARE(r.nbPersonnes, 12);
        QCOMPARE(r.cautionMode, QString());
        QCOMPARE(r.statut, u"confirmee"_s);
        QCOMPARE(r.typeLocation, u"heure"_s);
        QVERIFY(!r.entreprise);
        QVERIFY_THROWS_EXCEPTION(
            RecordError, ReservationSalle::fromJson(jsonObject("{'id':3,'salle_id':2,'fin':'2024-03-14'}")));
    }

    // Only "confirmee" and "en_cours" count as active. An unknown status reads as "confirmee" for
    // activity, label and colour alike.
    void conferenceBookingStatus_data()
    {
        QTest::addColumn<QString>("statut");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("booked") << u"confirmee"_s << true << u"Confirmée"_s << QColor(0x2E86AB);
        QTest::newRow("started") << u"en_cours"_s << true << u"En cours"_s << QColor(0x27AE60);
        QTest::newRow("ended") << u"terminee"_s << false << u"Terminée"_s << QColor(0x8FA3B1);
        QTest::newRow("cancelled") << u"annulee"_s << false << u"Annulée"_s << QColor(0xE74C3C);
        QTest::newRow("unknown reads as booked")
            << u"reportee"_s << true << u"Confirmée"_s << QColor(0x2E86AB);
    }
    void conferenceBookingStatus()
    {
        QFETCH(QString, statut);
        QFETCH(bool, active);
        QFETCH(QString, label);
        QFETCH(QColor, couleur);
        ReservationSalle r;
        r.statut = statut;
        QCOMPARE(r.estActive(), active);
        QCOMPARE(r.statutLabel(), label);
        QCOMPARE(r.couleurStatut(), couleur);
    }

    // A table defaults to capacity 4, status "libre" and zone "Salle". zoneLabel ignores case for
    // known zones, returns an unknown zone as it is and keeps empty text empty. A numeric table
    // number raises RecordError.
    void restaurantTables()
    {
        const TableParam t = TableParam::fromJson(jsonObject("{'id':1,'numero':'12'}"));
        QCOMPARE(t.capacite, 4);
        QCOMPARE(t.statut, u"libre"_s);
        QCOMPARE(t.zone, u"Salle"_s);
        QCOMPARE(TableParam::zoneLabel(t.zone), u"Salle principale"_s);
        QCOMPARE(TableParam::zoneLabel(u"VIP"_s), u"Espace VIP"_s);
        QCOMPARE(TableParam::zoneLabel(u"vip"_s), u"Espace VIP"_s);
        QCOMPARE(TableParam::zoneLabel(u"patio"_s), u"Patio"_s);
        QCOMPARE(TableParam::zoneLabel(QString()), QString());
        QVERIFY_THROWS_EXCEPTION(RecordError, TableParam::fromJson(jsonObject("{'id':1,'numero':12}")));
    }

    // Only the text '1' and the number 1 count as active. True, '0' and null are inactive, and
    // this rule is the same for all four record types checked below.
    void activeFlag_data()
    {
        QTest::addColumn<QByteArray>("actif");
        QTest::addColumn<bool>("attendu");
        QTest::newRow("text 1") << jsonText("'1'") << true;
        QTest::newRow("number 1") << QByteArray("1") << true;
        QTest::newRow("text 0") << jsonText("'0'") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }

    void activeFlag()
    {
        QFETCH(QByteArray, actif);
        QFETCH(bool, attendu);
        // The value is spliced in raw after the key, so each data entry is a JSON fragment, not a
        // whole row.
        const QJsonObject r = row(jsonText("{'id':1,'actif':") + actif + '}');
        QCOMPARE(ServeurRestaurant::fromJson(r).actif, attendu);
        QCOMPARE(PersonnelHK::fromJson(r).actif, attendu);
        QCOMPARE(ArticlePressing::fromJson(r).actif, attendu);
        QCOMPARE(JeuHotel::fromJson(r).actif, attendu);
    }

    void housekeepingStaff()
    {
        const PersonnelHK p = PersonnelHK::fromJson(jsonObject("{'id':1,'nom':'n','prenom':'p'}"));
        QCOMPARE(p.specialite, u"nettoyage"_s);
        QCOMPARE(p.nomComplet(), u"p n"_s);
        QCOMPARE(p.initiales(), u"PN"_s);
        const PersonnelHK q = PersonnelHK::fromJson(jsonObject("{'id':1,'nom':'n'}"));
        QCOMPARE(q.nomComplet(), u"n"_s);
        QCOMPARE(q.initiales(), u"N"_s);
        QCOMPARE(PersonnelHK::fromJson(jsonObject("{'id':1}")).initiales(), QString());
    }

    // Codes match exactly, so "Haut" falls to the "autre" entry. Expected colours carry a full
    // alpha byte because rgba() is compared.
    void laundryCategories_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<char16_t>("icone");
        QTest::addColumn<QRgb>("couleur");
        QTest::newRow("tops") << u"haut"_s << u"Hauts"_s << char16_t(0xf19e) << QRgb(0xFF2E86AB);
        QTest::newRow("household linen")
            << u"linge_maison"_s << u"Linge de maison"_s << char16_t(0xefdf) << QRgb(0xFF16A085);
        QTest::newRow("other") << u"autre"_s << u"Autre"_s << char16_t(0xe54a) << QRgb(0xFF1A3A5C);
        QTest::newRow("case counts") << u"Haut"_s << u"Autre"_s << char16_t(0xe54a) << QRgb(0xFF1A3A5C);
    }

    void laundryCategories()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QFETCH(char16_t, icone);
        QFETCH(QRgb, couleur);
        QCOMPARE(ArticlePressing::categorieLabel(code), label);
        QCOMPARE(ArticlePressing::categorieIcone(code), icone);
        QCOMPARE(ArticlePressing::categorieCouleur(code).rgba(), couleur);
    }

    // Both tariff forms are parsed, an absent ironing tariff gives 0, and an absent category gives
    // "autre".
    void laundryArticle()
    {
        const ArticlePressing a =
            ArticlePressing::fromJson(jsonObject("{'id':1,'tarif_lavage':'1500','tarif_pressing':1500}"));
        QCOMPARE(a.categorie, u"autre"_s);
        QCOMPARE(a.tarifLavage, 1500.0);
        QCOMPARE(a.tarifPressing, 1500.0);
        QCOMPARE(a.tarifRepassage, 0.0);
    }

    void gameTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<char16_t>("icone");
        QTest::addColumn<QRgb>("couleur");
        QTest::newRow("karaoke") << u"karaoke"_s << u"Karaoké"_s << char16_t(0xe029) << QRgb(0xFFE74C3C);
        QTest::newRow("table football")
            << u"baby_foot"_s << u"Baby-Foot"_s << char16_t(0xea2f) << QRgb(0xFFE67E22);
        // A trailing blank is not trimmed, so the code reads as unknown.
        QTest::newRow("trailing blank")
            << u"billard "_s << u"Autre"_s << char16_t(0xea30) << QRgb(0xFF1A3A5C);
    }

    void gameTypes()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QFETCH(char16_t, icone);
        QFETCH(QRgb, couleur);
        QCOMPARE(JeuHotel::typeLabel(code), label);
        QCOMPARE(JeuHotel::typeIcone(code), icone);
        QCOMPARE(JeuHotel::typeCouleur(code).rgba(), couleur);
        // An absent type defaults to "autre".
        QCOMPARE(JeuHotel::fromJson(jsonObject("{'id':1}")).type, u"autre"_s);
    }
};

// Runs the suite without creating a GUI application.
QTEST_GUILESS_MAIN(ParametresRecordsTest)
#include "parametres_records_test.moc"
