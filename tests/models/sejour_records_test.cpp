// Stays read from the server's rows, their labels, and the body they save themselves as.
#include "base/json_body.h"
#include "base/json_fields.h"
#include "models/sejour.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class SejourRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWithDefaults()
    {
        TestClock clock;
        // hotel_id is read from text. An unreadable created_at takes the clock's now, and a
        // missing motif becomes 'autre'. A missing phone or permanent contact reads as present
        // empty text rather than absent.
        const Sejour s =
            Sejour::fromJson(jsonObject("{'id':3,'hotel_id':'7','client_id':9,'client_nom':'ZANGA',"
                                        "'client_prenom':'Ami','created_at':'n/a'}"));
        QCOMPARE(s.id, 3);
        QCOMPARE(s.reservationId, std::nullopt);
        QCOMPARE(s.motifVoyage, u"autre"_s);
        QCOMPARE(Sejour::labelMotif(s.motifVoyage), u"Autre"_s);
        QCOMPARE(s.dateSortie, std::nullopt);
        QCOMPARE(s.createdAt, clock.now());
        QCOMPARE(s.clientTelephone, std::optional(u""_s));
        QCOMPARE(s.contactPermanent, std::optional(u""_s));
        // The full name joins the family name and the first name with one space.
        QCOMPARE(s.clientNomComplet(), u"ZANGA Ami"_s);
    }

    void rowsThatFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Rows are rejected for a missing id or client, or a number in a text field. A created_at
        // that is not text rejects the row, unlike unreadable text, which takes a default.
        QTest::newRow("no id") << jsonText("{'hotel_id':7,'client_id':9}");
        QTest::newRow("no client") << jsonText("{'id':1,'hotel_id':7}");
        QTest::newRow("number in a text field")
            << jsonText("{'id':1,'hotel_id':7,'client_id':9,'origine':5}");
        QTest::newRow("created_at not text")
            << jsonText("{'id':1,'hotel_id':7,'client_id':9,'created_at':5}");
    }
    void rowsThatFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, Sejour::fromJson(QJsonDocument::fromJson(json).object()));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("transport");
        // Each label function knows only its own codes. A transport code passed to labelMotif, a
        // motif code passed to labelTransport, and an unknown code all come back unchanged, while
        // 'autre' is known to both.
        QTest::newRow("seminaire") << u"seminaire"_s << u"Séminaire"_s << u"seminaire"_s;
        QTest::newRow("sante") << u"sante"_s << u"Santé"_s << u"sante"_s;
        QTest::newRow("avion") << u"avion"_s << u"avion"_s << u"Avion"_s;
        QTest::newRow("autre") << u"autre"_s << u"Autre"_s << u"Autre"_s;
        QTest::newRow("unknown") << u"velo"_s << u"velo"_s << u"velo"_s;
    }
    void labels()
    {
        QFETCH(QString, code);
        QTEST(Sejour::labelMotif(code), "motif");
        QTEST(Sejour::labelTransport(code), "transport");
    }

    void savedBody_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<std::optional<int>>("reservationId");
        QTest::addColumn<std::optional<QString>>("dateSortie");
        QTest::addColumn<std::optional<QString>>("contact");
        QTest::addColumn<QByteArray>("body");
        // The body is compared byte for byte, so field order and compact form matter. id appears
        // only when nonzero and reservation_id only when set. date_sortie appears only when set
        // and not empty, and an absent contact is written as empty text.
        const QByteArray middle = "\"chambre_numero\":\"104\",\"origine\":\"Bobo\",\"destination\":\"Ouaga\","
                                  "\"motif_voyage\":\"affaires\",\"moyen_transport\":\"bus\","
                                  "\"plaque_immatriculation\":\"\",\"date_entree\":\"2024-03-10\"";
        QTest::newRow("new stay without reservation")
            << 0 << std::optional<int>() << std::optional<QString>() << std::optional<QString>()
            << "{\"client_id\":9," + middle + ",\"notes\":\"\",\"contact_permanent\":\"\"}";
        QTest::newRow("empty departure not sent")
            << 0 << std::optional<int>() << std::optional(u""_s) << std::optional(u"70 00 00 00"_s)
            << "{\"client_id\":9," + middle + ",\"notes\":\"\",\"contact_permanent\":\"70 00 00 00\"}";
        QTest::newRow("saved stay of a reservation")
            << 3 << std::optional(12) << std::optional(u"2024-03-13"_s) << std::optional<QString>()
            << "{\"id\":3,\"client_id\":9,\"reservation_id\":12," + middle +
                   ",\"date_sortie\":\"2024-03-13\",\"notes\":\"\",\"contact_permanent\":\"\"}";
    }
    void savedBody()
    {
        QFETCH(int, id);
        QFETCH(std::optional<int>, reservationId);
        QFETCH(std::optional<QString>, dateSortie);
        QFETCH(std::optional<QString>, contact);
        Sejour s;
        s.id = id;
        s.clientId = 9;
        s.reservationId = reservationId;
        s.chambreNumero = u"104"_s;
        s.origine = u"Bobo"_s;
        s.destination = u"Ouaga"_s;
        s.motifVoyage = u"affaires"_s;
        s.moyenTransport = u"bus"_s;
        s.dateEntree = u"2024-03-10"_s;
        s.dateSortie = dateSortie;
        // Display names such as the client's name are not part of the saved body.
        s.clientNom = u"not sent"_s;
        s.contactPermanent = contact;
        QTEST(s.toJson().toJson(), "body");
    }

    // A check-in whose reply never came is found among the stays by its room, its arrival day and its
    // guest: one guest however entered (typed as new, which the server made a client of, or picked from
    // the register by id), never a relative of the same family name.
    void aCheckInSentIsFoundAmongTheStays_data()
    {
        QTest::addColumn<std::optional<int>>("clientId");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("trouve");
        const std::optional<int> nouveau;
        // Every row repeats one room, one arrival day and one guest; only the field being tested
        // differs. The client id is spliced in as a bare JSON number.
        const auto ligne = [](int client, const char *nom, const char *prenom, const char *chambre,
                              const char *entree) {
            return QByteArray("{'id':5,'hotel_id':1,'client_id':") + QByteArray::number(client) +
                   ",'client_nom':'" + nom + "','client_prenom':'" + prenom + "','chambre_numero':'" +
                   chambre + "','date_entree':'" + entree + "'}";
        };
        QTest::newRow("typed guest, made a client")
            << nouveau << ligne(31, "SANOU", "Issa", "101", "2026-03-30") << true;
        // A date_entree with a time still matches on its day, and names match regardless of case
        // and surrounding spaces.
        QTest::newRow("typed guest, names in another case")
            << nouveau << ligne(31, "sanou", " issa", "101", "2026-03-30 10:12:00") << true;
        QTest::newRow("another of the same family")
            << nouveau << ligne(32, "SANOU", "Ali", "101", "2026-03-30") << false;
        QTest::newRow("picked client")
            << std::optional(31) << ligne(31, "X", "Y", "101", "2026-03-30") << true;
        // A picked client whose id differs does not match, even with the same names.
        QTest::newRow("another client")
            << std::optional(30) << ligne(31, "SANOU", "Issa", "101", "2026-03-30") << false;
        QTest::newRow("another room") << nouveau << ligne(31, "SANOU", "Issa", "102", "2026-03-30") << false;
        QTest::newRow("another day") << nouveau << ligne(31, "SANOU", "Issa", "101", "2026-03-29") << false;
    }
    void aCheckInSentIsFoundAmongTheStays()
    {
        QFETCH(std::optional<int>, clientId);
        QFETCH(QByteArray, json);
        QFETCH(bool, trouve);
        WalkIn w;
        w.clientId = clientId;
        w.nom = u"SANOU"_s;
        w.prenom = u"Issa"_s;
        w.chambreNumero = u"101"_s;
        w.arrivee = QDate(2026, 3, 30);
        // The rows carry no departure, so the match rests on room, arrival day and guest.
        w.depart = QDate(2026, 4, 1);
        QCOMPARE(w.correspondA(Sejour::fromJson(jsonObject(json.constData()))), trouve);
    }
};

QTEST_GUILESS_MAIN(SejourRecordsTest)
#include "sejour_records_test.moc"
