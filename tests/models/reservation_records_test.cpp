// Room reservations read from the server's rows: the reading rules, nights, labels and colours.
#include "base/json_fields.h"
#include "models/reservation.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Reports whether fromJson accepts a row. A rejected row throws RecordError, which is turned into
// an empty optional so a data table can state the outcome as a plain bool.
std::optional<Reservation> tryRead(const QByteArray &json)
{
    try {
        // Text that is not a JSON object yields an empty QJsonObject here. fromJson then judges it
        // as a row with no fields rather than the parse failing first.
        return Reservation::fromJson(QJsonDocument::fromJson(json).object());
    } catch (const RecordError &) {
        return std::nullopt;
    }
}
} // namespace

class ReservationRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows require an id, a hotel id and a readable arrival date. A field present with the
    // wrong JSON type rejects the whole row, while null in an optional field is accepted.
    void rowsThatFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        const char *base = "'id':1,'hotel_id':7,'date_arrivee':'2024-03-10'";
        // Builds a row from the three required fields plus extra text that must begin with a
        // comma, so row("") is the smallest row that reads.
        auto row = [base](const char *more) {
            return jsonText(
                (u"{"_s + QLatin1StringView(base) + QLatin1StringView(more) + u'}').toUtf8().constData());
        };
        QTest::newRow("minimal row") << row("") << true;
        QTest::newRow("no id") << jsonText("{'hotel_id':7,'date_arrivee':'2024-03-10'}") << false;
        QTest::newRow("no hotel id") << jsonText("{'id':1,'date_arrivee':'2024-03-10'}") << false;
        QTest::newRow("no arrival") << jsonText("{'id':1,'hotel_id':7}") << false;
        QTest::newRow("unreadable arrival") << row(",'date_arrivee':'demain'") << false;
        QTest::newRow("null departure") << row(",'date_depart':null") << true;
        QTest::newRow("unreadable departure") << row(",'date_depart':'x'") << false;
        QTest::newRow("room id null") << row(",'chambre_id':null") << true;
        // A text where a whole number is expected rejects the row instead of falling back to 0.
        QTest::newRow("room id not whole") << row(",'chambre_id':'a'") << false;
        QTest::newRow("number in a text field") << row(",'client_nom':12") << false;
        QTest::newRow("notes not text") << row(",'notes':5") << false;
        QTest::newRow("notes text") << row(",'notes':'vue mer'") << true;
    }
    void rowsThatFail()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        QCOMPARE(tryRead(json).has_value(), reads);
    }

    void fieldsAndDefaults()
    {
        TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        // The id arrives as the text '5' and still reads as 5. The number 1 in caution_mode is
        // kept as the text "1". Absent fields take defaults: no client id, room id 0, one person,
        // statut en_attente and source direct.
        const Reservation r =
            Reservation::fromJson(jsonObject("{'id':'5','hotel_id':7,'date_arrivee':'2024-03-10 14:00:00',"
                                             "'caution_mode':1,'client_nom':'ZANGA'}"));
        QCOMPARE(r.id, 5);
        QCOMPARE(r.chambreId, 0);
        QCOMPARE(r.clientId, std::nullopt);
        QCOMPARE(r.nbPersonnes, 1);
        QCOMPARE(r.statut, u"en_attente"_s);
        QCOMPARE(r.source, u"direct"_s);
        QCOMPARE(r.cautionMode, u"1"_s);
        // With only a family name, the full name is that name alone, with no trailing space.
        QCOMPARE(r.clientNomComplet(), u"ZANGA"_s);
        // With no date_depart, the departure is one year after the test clock's fixed moment
        // (2026-03-01 09:00 becomes 2027-03-01 09:00), not a rejection of the row.
        QCOMPARE(r.dateDepart, QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
        // The nights run from the arrival day 2024-03-10 to that filled-in departure day, whatever
        // the times of day.
        QCOMPARE(r.nbNuits(), QDate(2024, 3, 10).daysTo(QDate(2027, 3, 1)));
        // Without caution_mode the mode reads as an empty text, not as "0".
        QCOMPARE(Reservation::fromJson(jsonObject("{'id':1,'hotel_id':7,'date_arrivee':'2024-03-10'}"))
                     .cautionMode,
                 u""_s);
    }

    // Calendar nights: a stay from 14:00 to 11:00 three days later is three nights, not two.
    void nbNuits_data()
    {
        QTest::addColumn<QString>("arrivee");
        QTest::addColumn<QString>("depart");
        QTest::addColumn<int>("nuits");
        // Nights are the day count between the two calendar dates. From 2024-02-28 to 2024-03-01
        // is 2 because 2024 has a 29 February. A departure before the arrival gives a negative
        // count, not an error.
        QTest::newRow("dates") << u"2024-03-10"_s << u"2024-03-13"_s << 3;
        QTest::newRow("14:00 to 11:00 three days later")
            << u"2024-03-10 14:00:00"_s << u"2024-03-13 11:00:00"_s << 3;
        QTest::newRow("14:00 to 11:00 the next day")
            << u"2024-03-10 14:00:00"_s << u"2024-03-11 11:00:00"_s << 1;
        QTest::newRow("same day") << u"2024-03-10 08:00:00"_s << u"2024-03-10 20:00:00"_s << 0;
        QTest::newRow("across a month end") << u"2024-02-28"_s << u"2024-03-01"_s << 2;
        QTest::newRow("departure first") << u"2024-03-13"_s << u"2024-03-10"_s << -3;
    }
    void nbNuits()
    {
        QFETCH(QString, arrivee);
        QFETCH(QString, depart);
        // The dates are inserted as QString values after the base row is parsed, so any date text
        // goes through fromJson unchanged.
        QJsonObject row = jsonObject("{'id':1,'hotel_id':7}");
        row.insert(u"date_arrivee"_s, arrivee);
        row.insert(u"date_depart"_s, depart);
        QTEST(Reservation::fromJson(row).nbNuits(), "nuits");
    }

    void statuts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("couleur");
        // Each known code has its own label and colour. An unknown code is shown as its own text
        // and takes the same colour as en_attente.
        QTest::newRow("en_attente") << u"en_attente"_s << u"En attente"_s << QColor(0xF39C12);
        QTest::newRow("confirmee") << u"confirmee"_s << u"Confirmée"_s << QColor(0x2E86AB);
        QTest::newRow("checked_in") << u"checked_in"_s << u"Check-in"_s << QColor(0x27AE60);
        QTest::newRow("checked_out") << u"checked_out"_s << u"Check-out"_s << QColor(0x95A5A6);
        QTest::newRow("annulee") << u"annulee"_s << u"Annulée"_s << QColor(0xE74C3C);
        QTest::newRow("no_show") << u"no_show"_s << u"No-show"_s << QColor(0x7F8C8D);
        QTest::newRow("unknown code") << u"bloquee"_s << u"bloquee"_s << QColor(0xF39C12);
    }
    void statuts()
    {
        QFETCH(QString, code);
        // Only statut is set on a default-built reservation, so the label and colour here depend
        // on statut alone.
        Reservation r;
        r.statut = code;
        QTEST(r.statutLabel(), "label");
        QTEST(r.couleurStatut(), "couleur");
    }

    // A booking whose reply never came is found in the server's list by its room, its dates, its amount
    // and its guest: one guest however entered (typed as new, which the server made a client of, or picked
    // from the register, whose names count rather than the fields edited since), never a relative of the
    // same family name; a cancelled one, another room or another amount is not it.
    void aBookingSentIsFoundInTheList_data()
    {
        QTest::addColumn<std::optional<int>>("clientId");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("trouvee");
        const std::optional<int> nouveau;
        // Every row has room 12, 9 to 11 March 2026 and a total of 50000, which is two nights at
        // the sent nightly rate of 25000. Only the placeholders vary, and client_id is spliced raw
        // so that "null" becomes JSON null.
        const QString base =
            u"{'id':3,'hotel_id':1,'chambre_id':12,'client_id':%1,'client_nom':'%2','client_prenom':'%3',"
            "'statut':'%4','montant_total':%5,"
            "'date_arrivee':'2026-03-09 14:00:00','date_depart':'2026-03-11 11:00:00'}"_s;
        const auto ligne = [&base](const QString &id, const QString &nom, const QString &prenom,
                                   const QString &statut = u"en_attente"_s,
                                   const QString &montant = u"50000"_s) {
            return base.arg(id, nom, prenom, statut, montant);
        };
        // The listed names differ from the sent ones only in case, accents and surrounding spaces,
        // and still match.
        QTest::newRow("new guest, names in another case and accents")
            << nouveau << ligne(u"7"_s, u"kaboré"_s, u" eloi "_s) << true;
        QTest::newRow("new guest, another family name")
            << nouveau << ligne(u"7"_s, u"Zongo"_s, u"Éloi"_s) << false;
        // A matching family name is not enough: the first name must match too.
        QTest::newRow("new guest, another of the same family")
            << nouveau << ligne(u"7"_s, u"KABORE"_s, u"Awa"_s) << false;
        // An empty first name on the row counts as a different first name.
        QTest::newRow("new guest, family name alone")
            << nouveau << ligne(u"7"_s, u"KABORE"_s, QString()) << false;
        // A picked client matches by id, whatever names the row carries.
        QTest::newRow("picked client by id") << std::optional(7) << ligne(u"7"_s, u"X"_s, u"Y"_s) << true;
        QTest::newRow("another client of the same names")
            << std::optional(8) << ligne(u"7"_s, u"KABORE"_s, u"Éloi"_s) << false;
        // With no client_id on the row, a picked client is matched by the register names nomFiche
        // and prenomFiche. The sent nom here differs from the row.
        QTest::newRow("picked client, listed without its id")
            << std::optional(8) << ligne(u"null"_s, u"Kaboré"_s, u"Éloi"_s) << true;
        QTest::newRow("cancelled") << nouveau << ligne(u"7"_s, u"Kaboré"_s, u"Éloi"_s, u"annulee"_s) << false;
        // 25000 is one night's rate rather than the 50000 total, so the amount does not match.
        QTest::newRow("another amount")
            << nouveau << ligne(u"7"_s, u"Kaboré"_s, u"Éloi"_s, u"confirmee"_s, u"25000"_s) << false;
        QTest::newRow("another room")
            << nouveau
            << ligne(u"7"_s, u"Kaboré"_s, u"Éloi"_s).replace(u"'chambre_id':12"_s, u"'chambre_id':14"_s)
            << false;
    }
    void aBookingSentIsFoundInTheList()
    {
        QFETCH(std::optional<int>, clientId);
        QFETCH(QString, json);
        QFETCH(bool, trouvee);
        NouvelleReservation envoyee;
        envoyee.clientId = clientId;
        // Picked from the register, the guest is the register's; the fields may have been edited since.
        envoyee.nom = clientId ? u"KABORÉ-OUEDRAOGO"_s : u"KABORÉ "_s;
        envoyee.prenom = u"Éloi"_s;
        envoyee.nomFiche = u"KABORE"_s;
        envoyee.prenomFiche = u"Eloi"_s;
        envoyee.chambreId = 12;
        envoyee.arrivee = QDate(2026, 3, 9);
        envoyee.depart = QDate(2026, 3, 11);
        envoyee.tarifNuit = 25000;
        QCOMPARE(envoyee.correspondA(Reservation::fromJson(jsonObject(json.toUtf8().constData()))), trouvee);
    }

    // A deposit taken is sent as an amount, none as 0; a new guest's name goes in capitals.
    void aBookingsBodyHoldsItsGuestAndDeposit()
    {
        NouvelleReservation r;
        r.nom = u" kaboré"_s;
        r.hotelId = 1;
        r.chambreId = 12;
        r.arrivee = QDate(2026, 3, 9);
        r.depart = QDate(2026, 3, 11);
        r.tarifNuit = 25000;
        // The estimate is nights times the rate: 9 to 11 March is 2 nights, and 2 × 25000 = 50000.
        QCOMPARE(r.montantEstime(), 50000.0);
        QByteArray corps = r.corps().toJson();
        // The leading space is dropped and the name is put in capitals, with its accent kept.
        QVERIFY(corps.contains(R"("client_nom":"KABORÉ")"));
        QVERIFY(corps.contains(R"("montant_total":50000.0)"));
        // No deposit is written as the whole number 0, while a deposit is written as 10000.0. The
        // trailing comma shows another field follows it.
        QVERIFY(corps.contains(R"("caution_montant":0,)"));
        r.cautionMontant = 10000;
        r.clientId = 7;
        corps = r.corps().toJson();
        // With a client id the body starts with client_id, ahead of hotel_id.
        QVERIFY(corps.startsWith(R"({"client_id":7,"hotel_id":1)"));
        QVERIFY(corps.contains(R"("caution_montant":10000.0,)"));
    }
};

QTEST_GUILESS_MAIN(ReservationRecordsTest)
#include "reservation_records_test.moc"
