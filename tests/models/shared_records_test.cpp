// The records several departments share: rooms, occupied rooms, payment results and clients.
#include "base/json_fields.h"
#include "models/chambre.h"
#include "models/client.h"
#include "models/resultat_paiement.h"
#include "support/json_text.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Reads any record type whose fromJson throws RecordError on a rejected row. It returns an empty
// optional instead, so tests can compare outcomes directly.
template <typename Record> std::optional<Record> tryRead(const char *json)
{
    try {
        return Record::fromJson(jsonObject(json));
    } catch (const RecordError &) {
        return std::nullopt;
    }
}
} // namespace

class SharedRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chambreRows_data()
    {
        QTest::addColumn<QByteArray>("json");
        // "numero etage type statut tarif capacite" ("—" for no tariff), or "fails"
        QTest::addColumn<QString>("expected");
        // Defaults are an empty number, floor 0, type standard, statut libre, no tariff and
        // capacity 1. The empty number leaves a leading space in the expected text.
        QTest::newRow("defaults") << jsonText("{'id':1,'hotel_id':7}") << u" 0 standard libre — 1"_s;
        QTest::newRow("texts of numbers") << jsonText("{'id':'1','hotel_id':'7','numero':'101','etage':'2',"
                                                      "'tarif_base':'25000','capacite':'3'}")
                                          << u"101 2 standard libre 25000 3"_s;
        // An unreadable floor or capacity keeps its default instead of rejecting the row. Only id
        // and hotel_id that are not whole numbers reject it.
        QTest::newRow("unreadable whole takes its default")
            << jsonText("{'id':1,'hotel_id':7,'etage':'deux','capacite':''}") << u" 0 standard libre — 1"_s;
        // A room priced 0 is not a room whose price the server did not give.
        QTest::newRow("tariff of 0") << jsonText("{'id':1,'hotel_id':7,'tarif_base':0}")
                                     << u" 0 standard libre 0 1"_s;
        // An unreadable tariff reads as no tariff, not as 0.
        QTest::newRow("unreadable tariff is none")
            << jsonText("{'id':1,'hotel_id':7,'tarif_base':'quinze mille'}") << u" 0 standard libre — 1"_s;
        QTest::newRow("numero as a number fails")
            << jsonText("{'id':1,'hotel_id':7,'numero':101}") << u"fails"_s;
        // The rooms' reply carries no hotel: a room reads without it.
        QTest::newRow("no hotel id") << jsonText("{'id':1}") << u" 0 standard libre — 1"_s;
        QTest::newRow("hotel id not whole fails") << jsonText("{'id':1,'hotel_id':'x'}") << u"fails"_s;
        QTest::newRow("id not whole fails") << jsonText("{'id':'a1','hotel_id':7}") << u"fails"_s;
    }
    void chambreRows()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const auto c = tryRead<Chambre>(json.constData());
        // The fields are joined with spaces into one text, so a whole row is checked in a single
        // comparison. The two-argument arg fills type and statut in one pass.
        QCOMPARE(c ? u"%1 %2 %3 %4 %5 %6"_s.arg(c->numero)
                         .arg(c->etage)
                         .arg(c->type, c->statut)
                         .arg(c->tarifBase ? QString::number(*c->tarifBase) : u"—"_s)
                         .arg(c->capacite)
                   : u"fails"_s,
                 expected);
    }

    void chambreCopyWithAnotherStatus()
    {
        const Chambre c =
            Chambre::fromJson(jsonObject("{'id':4,'hotel_id':7,'numero':'12','statut':'libre'}"));
        // avecStatut returns a copy that differs only in statut, and the original stays unchanged.
        const Chambre sale = c.avecStatut(u"sale"_s);
        QCOMPARE(sale.statut, u"sale"_s);
        QCOMPARE(sale.numero, u"12"_s);
        QCOMPARE(sale.id, 4);
    }

    // Written out where a type stands in a line of text (a cleaning task), never as its code.
    void chambreTypeLong_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("superior") << u"superieure"_s << u"Supérieure"_s;
        QTest::newRow("vip") << u"vip"_s << u"VIP"_s;
        // A text that is not a known type code comes back exactly as received.
        QTest::newRow("a conference room's, as received") << u"Salle plénière"_s << u"Salle plénière"_s;
    }
    void chambreTypeLong()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(Chambre::typeLong(code), label);
    }

    void chambreOccupee_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("nomComplet");
        // The full name leaves out a missing first name without adding a space, and with no names
        // it is empty. reservation_id is required, but text is accepted for it.
        QTest::newRow("both names") << jsonText(
                                           "{'reservation_id':3,'client_nom':'ZANGA','client_prenom':'Ami'}")
                                    << u"ZANGA Ami"_s;
        QTest::newRow("no first name") << jsonText("{'reservation_id':3,'client_nom':'ZANGA'}") << u"ZANGA"_s;
        QTest::newRow("no names") << jsonText("{'reservation_id':'3'}") << u""_s;
        QTest::newRow("no reservation fails") << jsonText("{'client_nom':'ZANGA'}") << u"fails"_s;
    }
    void chambreOccupee()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, nomComplet);
        const auto c = tryRead<ChambreOccupee>(json.constData());
        QCOMPARE(c ? c->nomComplet() : u"fails"_s, nomComplet);
    }

    void resultatPaiement_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // "success ht tva ttc taux rni"
        // success is true only for status 'success'. Missing amounts are 0, and amounts read from
        // text or numbers. is_rni is true for 1 or true, but not for the text '1'.
        QTest::newRow("error") << jsonText("{'status':'error'}") << u"false 0 0 0 0 false"_s;
        QTest::newRow("is_rni as text is not RNI")
            << jsonText("{'status':'success','is_rni':'1'}") << u"true 0 0 0 0 false"_s;
        QTest::newRow("is_rni 1") << jsonText("{'status':'success','is_rni':1}") << u"true 0 0 0 0 true"_s;
        QTest::newRow("is_rni true") << jsonText("{'status':'success','is_rni':true}")
                                     << u"true 0 0 0 0 true"_s;
        QTest::newRow("amounts as texts")
            << jsonText("{'status':'success','montant_ht':'10000','tva_montant':1800,'montant_ttc':'12500',"
                        "'taux_tva':18}")
            << u"true 10000 1800 12500 18 false"_s;
    }
    void resultatPaiement()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const ResultatPaiement r = ResultatPaiement::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(u"%1 %2 %3 %4 %5 %6"_s.arg(r.success ? u"true"_s : u"false"_s)
                     .arg(r.montantHt)
                     .arg(r.tvaMontant)
                     .arg(r.montantTtc)
                     .arg(r.tauxTva)
                     .arg(r.isRni ? u"true"_s : u"false"_s),
                 expected);
    }

    void clientRead()
    {
        // The id, stay count and spending read from text.
        const Client c = Client::fromJson(
            jsonObject("{'id':'42','nom':'ZANGA','prenom':'Ami','nb_sejours':'3','total_depense':'125000.5',"
                       "'dernier_sejour':'2024-03-10 12:00:00','type_piece':'cnib'}"));
        QCOMPARE(c.id, 42);
        QCOMPARE(c.nbSejours, 3);
        QCOMPARE(c.totalDepense, 125000.5);
        QCOMPARE(c.dernierSejour, std::optional(QDateTime(QDate(2024, 3, 10), QTime(12, 0))));
        QCOMPARE(Client::labelTypePiece(c.typePiece), u"CNIB (Burkina Faso)"_s);
        // A number in telephone or dernier_sejour rejects the row. An unreadable date text instead
        // reads as absent.
        QVERIFY(!tryRead<Client>("{'id':1,'telephone':70000000}"));
        QVERIFY(!tryRead<Client>("{'id':1,'dernier_sejour':20240310}"));
        QCOMPARE(Client::fromJson(jsonObject("{'id':1,'dernier_sejour':'hier'}")).dernierSejour,
                 std::nullopt);
    }

    void clientNames_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nomComplet");
        QTest::addColumn<QString>("initiales");
        // The full name keeps the given case and leaves out an empty part. The initials take the
        // first letter of each present name in capitals, keeping accents.
        QTest::newRow("both") << u"zanga"_s << u"ami"_s << u"zanga ami"_s << u"ZA"_s;
        QTest::newRow("last name only") << u"zanga"_s << u""_s << u"zanga"_s << u"Z"_s;
        QTest::newRow("first name only") << u""_s << u"élodie"_s << u"élodie"_s << u"É"_s;
        QTest::newRow("none") << u""_s << u""_s << u""_s << u""_s;
    }
    void clientNames()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        Client c;
        c.nom = nom;
        c.prenom = prenom;
        QTEST(c.nomComplet(), "nomComplet");
        QTEST(c.initiales(), "initiales");
    }

    void clientDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("naissance");
        QTest::addColumn<QString>("delivrance");
        // A year alone stays as given. Year and month is written out for the birth date but kept
        // raw for the issue date. Only a leading zero of the day is dropped, months use their
        // short names, and a month outside 1 to 12 stays as digits.
        QTest::newRow("empty") << u""_s << u""_s << u""_s;
        QTest::newRow("year") << u"1990"_s << u"1990"_s << u"1990"_s;
        QTest::newRow("year and month") << u"1990-07"_s << u"Jul 1990"_s << u"1990-07"_s;
        QTest::newRow("full date") << u"1990-07-04"_s << u"4 Jul 1990"_s << u"4 Jul 1990"_s;
        QTest::newRow("only one zero removed") << u"2021-10-10"_s << u"10 Oct 2021"_s << u"10 Oct 2021"_s;
        QTest::newRow("accented month") << u"2021-02-01"_s << u"1 Fév 2021"_s << u"1 Fév 2021"_s;
        QTest::newRow("month 00") << u"1990-00-04"_s << u"4 00 1990"_s << u"4 00 1990"_s;
        QTest::newRow("month 13") << u"1990-13-04"_s << u"4 13 1990"_s << u"4 13 1990"_s;
    }
    void clientDates()
    {
        QFETCH(QString, date);
        Client c;
        c.dateNaissance = date;
        c.dateDelivrance = date;
        QTEST(c.dateNaissanceFormatee(), "naissance");
        QTEST(c.dateDelivranceFormatee(), "delivrance");
    }

    void labelTypePiece_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("passport") << u"passeport"_s << u"Passeport"_s;
        QTest::newRow("national card") << u"cni"_s << u"CNI (Carte Nationale d'Identité)"_s;
        QTest::newRow("other") << u"autre"_s << u"Autre document"_s;
        // An unknown document code is returned as its own label.
        QTest::newRow("unknown code") << u"badge"_s << u"badge"_s;
    }
    void labelTypePiece()
    {
        QFETCH(QString, code);
        QTEST(Client::labelTypePiece(code), "label");
    }
};

QTEST_GUILESS_MAIN(SharedRecordsTest)
#include "shared_records_test.moc"
