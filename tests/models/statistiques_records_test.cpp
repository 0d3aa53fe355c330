// The statistics' records: a day's figures and the indicators over a range, generated reports and
// the tax report with the display values of its lines.
#include "base/json_fields.h"
#include "models/statistiques.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Checks how the statistics records are read from the server's JSON and what they derive: a day's
// figures with their defaults and fallback keys, averages and totals over a list of days,
// generated report entries, and the tax report with its service lines. Two helpers build the
// inputs. jour gives a day on a fixed date with only the counts and the before-tax lodging revenue
// set. taxes wraps a data payload in a success envelope before StatTaxes::fromJson reads it. Most
// unreadable numbers fall back to defaults, while an unreadable date, a malformed id or a wrong
// JSON type throws RecordError.
StatJour jour(int nbOccupees, int nbChambres, double hebergementHt)
{
    return StatJour(QDate(2025, 3, 5), nbOccupees, nbChambres, 0, hebergementHt, 0, 0, 0, 0, 0, 0);
}

StatTaxes taxes(const QByteArray &data)
{
    return StatTaxes::fromJson(jsonObject("{'status':'success','data':" + data + "}"));
}
} // namespace

class StatistiquesRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayWithOnlyItsDate()
    {
        // A date alone is enough to read a day; every other figure takes its default.
        const StatJour j = StatJour::fromJson(jsonObject("{'date':'2025-03-05'}"));
        QCOMPARE(j.date, QDate(2025, 3, 5));
        QCOMPARE(j.nbOccupees, 0);
        // The room count defaults to one rather than zero, unlike every other count here.
        QCOMPARE(j.nbChambres, 1);
        QCOMPARE(j.revenuHebergement, 0.0);
        QCOMPARE(j.revenuHebergementHt, 0.0);
        QCOMPARE(j.revenuSalleConference, 0.0);
    }

    void dayFields()
    {
        // A date followed by a time still reads as that day, and counts and revenues given as text
        // are read as numbers.
        const StatJour j = StatJour::fromJson(jsonObject(
            "{'date':'2025-03-05 "
            "00:00:00','nb_occupees':'4','nb_chambres':'abc','revenu_hebergement':'59000',"
            "'revenu_hebergement_ht':50000,'revenu_restaurant':1000,'revenu_bar':2000,'revenu_piscine':3000,"
            "'revenu_pressing':4000,'revenu_loisirs':5000,'revenu_salle_conference':'6000',"
            "'revenu_divers':99}"));
        QCOMPARE(j.nbOccupees, 4);
        // 'abc' is not a number, so the room count keeps its default of one instead of failing the
        // row.
        QCOMPARE(j.nbChambres, 1);
        QCOMPARE(j.revenuHebergement, 59000.0);
        QCOMPARE(j.revenuHebergementHt, 50000.0);
        QCOMPARE(j.revenuRestaurant, 1000.0);
        QCOMPARE(j.revenuBar, 2000.0);
        QCOMPARE(j.revenuPiscine, 3000.0);
        QCOMPARE(j.revenuPressing, 4000.0);
        QCOMPARE(j.revenuLoisirs, 5000.0);
        // revenu_divers (99) is not used here because revenu_salle_conference is present and
        // readable.
        QCOMPARE(j.revenuSalleConference, 6000.0);
    }

    void fallbackKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("hebergementHt");
        QTest::addColumn<double>("salleConference");
        // A missing before-tax lodging revenue is taken from revenu_hebergement, here 50000.
        QTest::newRow("before-tax lodging absent")
            << QByteArray("{'date':'2025-03-05','revenu_hebergement':50000}") << 50000.0 << 0.0;
        QTest::newRow("before-tax lodging not a number")
            << QByteArray("{'date':'2025-03-05','revenu_hebergement':50000,'revenu_hebergement_ht':'n/a'}")
            << 50000.0 << 0.0;
        // The fallback value may itself be text: '50000' still reads as 50000 when the before-tax
        // key is null.
        QTest::newRow("before-tax lodging null")
            << QByteArray("{'date':'2025-03-05','revenu_hebergement':'50000','revenu_hebergement_ht':null}")
            << 50000.0 << 0.0;
        // With no revenu_salle_conference key, the conference room revenue is read from
        // revenu_divers.
        QTest::newRow("conference rooms from revenu_divers")
            << QByteArray("{'date':'2025-03-05','revenu_divers':12000}") << 0.0 << 12000.0;
        // When both the conference room key and revenu_divers are unreadable, the revenue is zero
        // rather than an error.
        QTest::newRow("conference rooms unreadable, divers unreadable")
            << QByteArray("{'date':'2025-03-05','revenu_salle_conference':'x','revenu_divers':'y'}") << 0.0
            << 0.0;
    }
    void fallbackKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, hebergementHt);
        QFETCH(double, salleConference);
        const StatJour j = StatJour::fromJson(jsonObject(json));
        QCOMPARE(j.revenuHebergementHt, hebergementHt);
        QCOMPARE(j.revenuSalleConference, salleConference);
    }

    void dayWithoutAReadableDateFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not a date") << QByteArray("{'date':'hier'}");
        QTest::newRow("a number") << QByteArray("{'date':20250305}");
        QTest::newRow("absent") << QByteArray("{'nb_chambres':10}");
        QTest::newRow("null") << QByteArray("{'date':null}");
    }
    void dayWithoutAReadableDateFails()
    {
        QFETCH(QByteArray, json);
        // A day is keyed on its date, so text that is not a date, a number, a missing key or null
        // all throw instead of taking a default.
        QVERIFY_THROWS_EXCEPTION(RecordError, StatJour::fromJson(jsonObject(json)));
    }

    void indicatorsOverTwoDays()
    {
        // Both days have 10 rooms; the before-tax lodging revenue totals 100000 and 4 rooms are
        // occupied in all.
        const QList<StatJour> jours{jour(4, 10, 60000), jour(0, 10, 40000)};
        // 100000 over 20 room-nights gives 5000, which is also the mean of the daily 6000 and
        // 4000.
        QCOMPARE(StatJourListExt::revparMoyen(jours), 5000.0);
        // 100000 over the 4 occupied rooms gives 25000: the second day's 40000 counts even though
        // none of its rooms was occupied.
        QCOMPARE(StatJourListExt::adrMoyen(jours), 25000.0);
        // 4 of 20 rooms, or the mean of the daily 0.4 and 0, gives 0.2.
        QCOMPARE(StatJourListExt::tauxOccupMoyen(jours), 0.2);
    }

    void dayWithoutRoomsCountsAsADayAtZero()
    {
        const QList<StatJour> jours{jour(5, 10, 0), jour(3, 0, 0)};
        // Occupancy is the mean of the daily rates: 5 of 10 gives 0.5 and the day without rooms
        // gives 0, so the mean is 0.25 and not the 0.8 of 8 rooms over 10.
        QCOMPARE(StatJourListExt::tauxOccupMoyen(jours), 0.25);
        // With no rooms the RevPAR is 0, and with no occupied room the average rate is 0, whatever
        // the revenue.
        QCOMPARE(StatJourListExt::revparMoyen({jour(3, 0, 1000)}), 0.0);
        QCOMPARE(StatJourListExt::adrMoyen({jour(0, 10, 1000)}), 0.0);
    }

    void emptyListGivesZeros()
    {
        const QList<StatJour> aucun;
        // Every total and average of an empty list is 0.
        QCOMPARE(StatJourListExt::revenuTotal(aucun), 0.0);
        QCOMPARE(StatJourListExt::revparMoyen(aucun), 0.0);
        QCOMPARE(StatJourListExt::adrMoyen(aucun), 0.0);
        QCOMPARE(StatJourListExt::tauxOccupMoyen(aucun), 0.0);
    }

    void revenueTotalsByDepartment()
    {
        const QDate d(2025, 3, 5);
        // The constructor's arguments are the date, nbOccupees, nbChambres, revenuHebergement and
        // revenuHebergementHt, followed by the restaurant, bar, piscine, pressing, loisirs and
        // salle de conférence revenues.
        const QList<StatJour> jours{StatJour(d, 1, 10, 100, 90, 1, 2, 3, 4, 5, 6),
                                    StatJour(d.addDays(1), 1, 10, 200, 180, 10, 20, 30, 40, 50, 60)};
        // The total adds the lodging revenue with tax (100 + 200) to the six other departments;
        // the before-tax figures 90 and 180 are left out.
        QCOMPARE(StatJourListExt::revenuTotal(jours), 300.0 + 11 + 22 + 33 + 44 + 55 + 66);
        // The lodging total also sums revenuHebergement, not the before-tax field.
        QCOMPARE(StatJourListExt::revenuHebrgTotal(jours), 300.0);
        QCOMPARE(StatJourListExt::revenuRestoTotal(jours), 11.0);
        QCOMPARE(StatJourListExt::revenuBarTotal(jours), 22.0);
        QCOMPARE(StatJourListExt::revenuPiscineTotal(jours), 33.0);
        QCOMPARE(StatJourListExt::revenuPressingTotal(jours), 44.0);
        QCOMPARE(StatJourListExt::revenuLoisirTotal(jours), 55.0);
        QCOMPARE(StatJourListExt::revenuSalleConfTotal(jours), 66.0);
    }

    void reportEntries()
    {
        // The clock exists before parsing, so an entry without a date gets the same instant that
        // clock.now() returns.
        TestClock clock;
        // The id comes as text and reads as 7; the type defaults to journalier and the missing
        // date to now.
        const RapportGenere r = RapportGenere::fromJson(jsonObject("{'id':'7','statut':'pret'}"));
        QCOMPARE(r.id, 7);
        QCOMPARE(r.type, u"journalier"_s);
        QCOMPARE(r.date, clock.now());
        const RapportGenere m =
            RapportGenere::fromJson(jsonObject("{'id':8,'type':'mensuel','date':'2025-02-28 23:00:00'}"));
        QCOMPARE(m.type, u"mensuel"_s);
        QCOMPARE(m.date, QDateTime(QDate(2025, 2, 28), QTime(23, 0)));
    }

    // The server's "statut" is not kept, whatever it holds, and a date that is no date is now: neither
    // leaves the entry unread.
    void reportEntryWithAnOddStatutOrDate_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("date"); // invalid: now
        const QDateTime fevrier(QDate(2025, 2, 28), QTime(23, 0));
        QTest::newRow("statut a number")
            << QByteArray("{'id':1,'statut':1,'date':'2025-02-28 23:00:00'}") << fevrier;
        QTest::newRow("statut an object")
            << QByteArray("{'id':1,'statut':{},'date':'2025-02-28 23:00:00'}") << fevrier;
        QTest::newRow("date a number") << QByteArray("{'id':1,'date':20250228}") << QDateTime();
        QTest::newRow("date not a date") << QByteArray("{'id':1,'date':'hier'}") << QDateTime();
    }
    void reportEntryWithAnOddStatutOrDate()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, date);
        // Created before fromJson runs, so a date that falls back to now matches clock.now().
        TestClock clock;
        const RapportGenere r = RapportGenere::fromJson(jsonObject(json));
        QCOMPARE(r.id, 1);
        QCOMPARE(r.date, date.isValid() ? date : clock.now());
    }

    void malformedReportEntryFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Unlike a day's counts, a report id that is not a whole number throws instead of
        // defaulting, and so does a missing id.
        QTest::newRow("id 7b") << QByteArray("{'id':'7b'}");
        QTest::newRow("no id") << QByteArray("{'type':'journalier'}");
        // A type that is not text throws, although a missing type defaults to journalier.
        QTest::newRow("type a number") << QByteArray("{'id':1,'type':3}");
    }
    void malformedReportEntryFails()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, RapportGenere::fromJson(jsonObject(json)));
    }

    void taxReport()
    {
        // Numeric keys come both as text and as numbers, and the second service is an empty
        // object.
        const StatTaxes t =
            taxes("{'debut':'2025-01-01','fin':'2025-01-31','regime_fiscal':'RNI','tva_heberg':'19.25',"
                  "'tva_autres':19.25,'tdt_unit':1000,'tdt_incluse':true,'nb_nuits':'12',"
                  "'total_ht':100000,'total_tva':19250,'total_tdt':12000,'total_ttc':131250,"
                  "'total_taxes':31250,'services':[{'type':'nuitee','montant_ht':'80000',"
                  "'taux_tva':19.25,'montant_tva':15400,'montant_ttc':95400},{}]}");
        QCOMPARE(t.debut, u"2025-01-01"_s);
        QCOMPARE(t.fin, u"2025-01-31"_s);
        // The payload has no devise, so the currency defaults to FCFA.
        QCOMPARE(t.devise, u"FCFA"_s);
        // '19.25' given as text reads as the number 19.25.
        QCOMPARE(t.tvaHeberg, 19.25);
        QCOMPARE(t.tdtUnit, 1000.0);
        QCOMPARE(t.tdtIncluse, true);
        QCOMPARE(t.nbNuits, 12);
        QCOMPARE(t.totalTtc, 131250.0);
        QCOMPARE(t.services.size(), 2);
        QCOMPARE(t.services[0].montantHt, 80000.0);
        // An empty service object gives a line with an empty type rather than an error.
        QCOMPARE(t.services[1].type, u""_s);
        // 'RNI' in capitals counts as the RNI regime.
        QVERIFY(t.isRni());
        // A data object without a services key gives an empty list.
        QVERIFY(taxes("{}").services.isEmpty());
    }

    void tdtIncludedOnlyForJsonTrue_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<bool>("incluse");
        QTest::newRow("true") << QByteArray("true") << true;
        // Only the JSON literal true sets the flag: the number 1, the text '1' and null all read
        // as false.
        QTest::newRow("1") << QByteArray("1") << false;
        QTest::newRow("text 1") << QByteArray("'1'") << false;
        QTest::newRow("absent") << QByteArray("null") << false;
    }
    void tdtIncludedOnlyForJsonTrue()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(bool, incluse);
        QCOMPARE(taxes("{'tdt_incluse':" + valeur + "}").tdtIncluse, incluse);
    }

    void rniRegime_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<bool>("rni");
        // The regime is matched without regard to case but is not trimmed, so 'RNI ' with a
        // trailing blank is not RNI.
        QTest::newRow("rni") << QByteArray("'rni'") << true;
        QTest::newRow("Rni") << QByteArray("'Rni'") << true;
        QTest::newRow("trailing blank") << QByteArray("'RNI '") << false;
        QTest::newRow("other regime") << QByteArray("'RSI'") << false;
        QTest::newRow("absent") << QByteArray("null") << false;
    }
    void rniRegime()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(bool, rni);
        QCOMPARE(taxes("{'regime_fiscal':" + valeur + "}").isRni(), rni);
    }

    void malformedTaxReportFails_data()
    {
        QTest::addColumn<QByteArray>("data");
        // A data member that is not an object throws.
        QTest::newRow("data a list") << QByteArray("[]");
        // A text key holding a number throws here, whereas the stock records read such a number as
        // its text.
        QTest::newRow("text key a number") << QByteArray("{'devise':952}");
        // services must be a list of objects, and each service's type must be text.
        QTest::newRow("services an object") << QByteArray("{'services':{}}");
        QTest::newRow("service not an object") << QByteArray("{'services':['nuitee']}");
        QTest::newRow("service type a number") << QByteArray("{'services':[{'type':1}]}");
    }
    void malformedTaxReportFails()
    {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(RecordError, taxes(data));
    }

    void displayOfATaxLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<int>("icone");
        // Each known type maps to a fixed label, colour and icon code; pressing and blanchisserie
        // share one colour and icon under different labels.
        QTest::newRow("nuitee") << u"nuitee"_s << u"Hébergement"_s << QColor(0x1A3A5C) << 0xef44;
        QTest::newRow("restaurant") << u"restaurant"_s << u"Restauration"_s << QColor(0x8E44AD) << 0xe56c;
        QTest::newRow("bar") << u"bar"_s << u"Bar"_s << QColor(0x16A085) << 0xe540;
        QTest::newRow("room_service") << u"room_service"_s << u"Room Service"_s << QColor(0x2980B9) << 0xeb49;
        QTest::newRow("blanchisserie")
            << u"blanchisserie"_s << u"Blanchisserie"_s << QColor(0x27AE60) << 0xe54a;
        QTest::newRow("pressing") << u"pressing"_s << u"Pressing"_s << QColor(0x27AE60) << 0xe54a;
        QTest::newRow("piscine") << u"piscine"_s << u"Piscine"_s << QColor(0x00838F) << 0xeb48;
        QTest::newRow("loisirs") << u"loisirs"_s << u"Loisirs / Jeux"_s << QColor(0xE67E22) << 0xea32;
        QTest::newRow("salle_conference")
            << u"salle_conference"_s << u"Salle conférence"_s << QColor(0x00838F) << 0xeb4f;
        // Types are matched exactly, so an accented spelling, a capital letter or an empty type
        // all fall to the Divers label, colour and icon.
        QTest::newRow("accented nuitée") << u"nuitée"_s << u"Divers"_s << QColor(0xF39C12) << 0xe8b0;
        QTest::newRow("capital Bar") << u"Bar"_s << u"Divers"_s << QColor(0xF39C12) << 0xe8b0;
        QTest::newRow("empty") << u""_s << u"Divers"_s << QColor(0xF39C12) << 0xe8b0;
    }
    void displayOfATaxLine()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QColor, couleur);
        QFETCH(int, icone);
        // The four amounts are left at zero; only the type changes from row to row.
        const LigneTaxeService l(type, 0, 0, 0, 0);
        QCOMPARE(l.label(), label);
        QCOMPARE(l.couleur(), couleur);
        // icone() is converted to int to compare with the int codes in the data column.
        QCOMPARE(int(l.icone()), icone);
    }
};

QTEST_GUILESS_MAIN(StatistiquesRecordsTest)
#include "statistiques_records_test.moc"
