// The statistics service against the fake server: daily figures corrected by the cash closings,
// generated reports and the tax report.
#include "services/statistiques_service.h"
#include "services/write_once.h"
#include "support/json_text.h"
#include "support/pannes_lecture.h"
#include "support/signed_in_session.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The range every enriched test asks for; the server has no row for its first day, so results hold
// three days, not four.
const QDate premierJour(2025, 3, 2);
const QDate dernierJour(2025, 3, 5);

// The server's figures: the same every day, and no row for the 2nd.
QByteArray lignesDuServeur()
{
    QByteArray rows;
    // Only the 3rd to the 5th get rows, each with the same figures.
    for (const char *date : {"2025-03-03", "2025-03-04", "2025-03-05"}) {
        // A comma goes before every row but the first, so the list stays valid JSON.
        if (!rows.isEmpty())
            rows += ',';
        // Each department has its own revenue (1000 to 6000), so a test can tell which field a
        // closing replaced and which kept the server's figure.
        rows += "{'date':'" + QByteArray(date) +
                "','nb_occupees':4,'nb_chambres':10,'revenu_hebergement':59000,'revenu_hebergement_ht':50000,"
                "'revenu_restaurant':1000,'revenu_bar':2000,'revenu_piscine':3000,'revenu_pressing':4000,"
                "'revenu_loisirs':5000,'revenu_salle_conference':6000}";
    }
    return jsonText("{'status':'success','data':[" + rows + "]}");
}

// One closing: its end and its system totals (cash, mobile, card, room charges); what was counted is
// deliberately far off, since it plays no part.
QByteArray arret(const char *fin, int especes, int mobile = 0, int carte = 0, int transfert = 0)
{
    // Every closing starts on the 1st, before the range. A closing that lands on a later day can
    // only be placed there by its periode_fin.
    return "{'id':1,'periode_debut':'2025-03-01 08:00:00','periode_fin':'" + QByteArray(fin) +
           "','sys_especes':" + QByteArray::number(especes) + ",'sys_mobile':" + QByteArray::number(mobile) +
           ",'sys_carte':" + QByteArray::number(carte) + ",'sys_transfert':" + QByteArray::number(transfert) +
           ",'cnt_especes':999999,'cnt_mobile':999999,'cnt_carte':999999}";
}

// Joins the given closings into a success envelope; with no closings, "data" is an empty list.
QByteArray historique(std::initializer_list<QByteArray> arrets)
{
    QByteArray rows;
    for (const QByteArray &a : arrets)
        rows += (rows.isEmpty() ? "" : ",") + a;
    return jsonText("{'status':'success','data':[" + rows + "]}");
}

// The closings of each department, by the "service" of the request; the laundry's history fails.
FakeReply historiqueDe(const RecordedRequest &request)
{
    // The department is read from the query, so one handler can answer all four history requests.
    const QString service = request.query.queryItemValue(u"service"_s);
    if (service == u"restaurant")
        return FakeReply::json(historique({
            arret("2025-03-04 12:00:00", 10000, 10000, 5000, 5000), // 30000, room charges included
            arret("2025-03-04 23:30:00", 20000),                    // same day: 50000 in all
            arret("2025-03-06 00:30:00", 100000),                   // the day after the range
            arret("2025-03-01 23:59:00", 100000),                   // the day before the range
            arret("2025-03-02 21:00:00", 100000),                   // in the range, but no row that day
        }));
    if (service == u"piscine")
        return FakeReply::json(historique({
            arret("2025-03-03 20:00:00", 4000, 3000), // period from the 1st: counts on the day it ends
            arret("2025-03-05 18:00:00", 0),          // a closing with nothing taken still replaces
        }));
    if (service == u"jeux")
        return FakeReply::json(historique({arret("2025-03-05 00:00:00", 8000)})); // the last day, at 00:00
    // Any department not matched above, pressing among them, gets an HTTP 500. Each enriched run
    // therefore has exactly one history that fails.
    return FakeReply::error(u"Erreur interne"_s, 500);
}

// Registers both endpoints, with the same optional delay on every reply. The lambda copies delai,
// so it outlives this call.
void scripterServeur(FakeServer &server, std::chrono::milliseconds delai = 0ms)
{
    server.on(u"get_statistiques.php"_s, FakeReply::json(lignesDuServeur()).delayedBy(delai));
    server.on(u"get_historique_arrets.php"_s,
              [delai](const RecordedRequest &r) { return historiqueDe(r).delayedBy(delai); });
}
} // namespace

class StatistiquesServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the request the service sends and that the rows come back as the server ordered them.
    void dailyFiguresOfARange()
    {
        SignedInSession s;
        s.server.on(u"get_statistiques.php"_s, FakeReply::json(lignesDuServeur()));
        StatistiquesService service(s.auth);
        const QList<StatJour> jours = QCoro::waitFor(service.getDonneesByPlage(premierJour, dernierJour));

        // QList::value gives a default request when none was recorded, so a missing request fails
        // the comparisons instead of crashing.
        const RecordedRequest r = s.server.requests().value(0);
        QCOMPARE(r.method, "GET");
        QCOMPARE(r.path, u"/api/get_statistiques.php"_s);
        QCOMPARE(r.query.toString(), u"date_debut=2025-03-02&date_fin=2025-03-05"_s);
        QCOMPARE(r.header("Content-Type"), "application/json");
        QCOMPARE(r.header("Authorization"), "Bearer " + SignedInSession::token);
        // Three rows, not four: the service does not invent a row for the 2nd, which the server
        // left out.
        QCOMPARE(jours.size(), 3);
        QCOMPARE(jours[2].date, dernierJour);
    }

    // One bad row empties the whole list; it is not just dropped. A 500 fails even with a success
    // body, and an object in "data" fails too.
    void dailyFiguresFailToAnEmptyList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("one row dated hier")
            << 200 << jsonText("{'status':'success','data':[{'date':'2025-03-03'},{'date':'hier'}]}");
        QTest::newRow("one row without date")
            << 200 << jsonText("{'status':'success','data':[{'date':'2025-03-03'},{}]}");
        QTest::newRow("HTTP 500") << 500 << jsonText("{'status':'success','data':[]}");
        QTest::newRow("data an object") << 200 << jsonText("{'status':'success','data':{}}");
    }
    void dailyFiguresFailToAnEmptyList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"get_statistiques.php"_s, FakeReply::json(body, status));
        StatistiquesService service(s.auth);
        QVERIFY(QCoro::waitFor(service.getDonneesByPlage(premierJour, dernierJour)).isEmpty());
    }

    // No handler is registered: only the query matters here. March is written 03, so both dates
    // are zero-padded.
    void dayKeysArePaddedDates()
    {
        SignedInSession s;
        StatistiquesService service(s.auth);
        QCoro::waitFor(service.getDonneesByPlage(QDate(2025, 3, 5), QDate(2025, 12, 31)));
        QCOMPARE(s.server.requests().value(0).query.toString(),
                 u"date_debut=2025-03-05&date_fin=2025-12-31"_s);
    }

    // A timed-out fetch gives an empty list and records a 20 s wait. The same service then
    // succeeds on the next call, so a timeout leaves it usable.
    void rangeWaitsTwentySeconds()
    {
        SignedInSession s;
        StatistiquesService service(s.auth);
        s.server.on(u"get_statistiques.php"_s, FakeReply::timeOut());
        QVERIFY(QCoro::waitFor(service.getDonneesByPlage(premierJour, dernierJour)).isEmpty());
        QCOMPARE(s.timeOutOf(u"get_statistiques.php"_s), 20s);
        s.server.on(u"get_statistiques.php"_s, FakeReply::json(lignesDuServeur()));
        QCOMPARE(QCoro::waitFor(service.getDonneesByPlage(premierJour, dernierJour)).size(), 3);
    }

    // Worked sums for each day. 03-03: pool 4000 cash + 3000 mobile = 7000. 03-04: restaurant
    // 30000 + 20000 = 50000. 03-05: the empty pool closing gives 0, and games 8000 replaces
    // leisure. Laundry stays 4000 every day because its history fails.
    void closingsReplaceTheDepartmentsRevenue_data()
    {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<double>("restaurant");
        QTest::addColumn<double>("piscine");
        QTest::addColumn<double>("pressing");
        QTest::addColumn<double>("loisirs");
        // Server: restaurant 1000, pool 3000, laundry 4000, games 5000 every day.
        QTest::newRow("03-03: pool closing of a period over three days")
            << QDate(2025, 3, 3) << 1000.0 << 7000.0 << 4000.0 << 5000.0;
        QTest::newRow("03-04: two restaurant closings")
            << QDate(2025, 3, 4) << 50000.0 << 3000.0 << 4000.0 << 5000.0;
        QTest::newRow("03-05: empty pool closing, games at 00:00 on the last day")
            << QDate(2025, 3, 5) << 1000.0 << 0.0 << 4000.0 << 8000.0;
    }
    // Closings of the 1st, the 2nd and the 6th fall outside the server's rows, so they change no
    // figure below.
    void closingsReplaceTheDepartmentsRevenue()
    {
        QFETCH(QDate, jour);
        QFETCH(double, restaurant);
        QFETCH(double, piscine);
        QFETCH(double, pressing);
        QFETCH(double, loisirs);
        SignedInSession s;
        scripterServeur(s.server);
        StatistiquesService service(s.auth);
        const QList<StatJour> jours =
            QCoro::waitFor(service.getDonneesByPlageEnrichi(premierJour, dernierJour));

        // The server's rows, in its order: the closing of the 2nd, a day without row, adds none.
        QCOMPARE(jours.size(), 3);
        QCOMPARE(jours[0].date, QDate(2025, 3, 3));
        QCOMPARE(jours[2].date, QDate(2025, 3, 5));
        // Index by offset from the first row's day: 03-05 is two days after 03-03, so index 2.
        const StatJour &j = jours[int(QDate(2025, 3, 3).daysTo(jour))];
        QCOMPARE(j.date, jour);
        QCOMPARE(j.revenuRestaurant, restaurant);
        QCOMPARE(j.revenuPiscine, piscine);
        QCOMPARE(j.revenuPressing, pressing);
        QCOMPARE(j.revenuLoisirs, loisirs);
        // Lodging, bar and conference rooms are never replaced.
        QCOMPARE(j.revenuBar, 2000.0);
        QCOMPARE(j.revenuHebergement, 59000.0);
        QCOMPARE(j.revenuHebergementHt, 50000.0);
        QCOMPARE(j.revenuSalleConference, 6000.0);
        QCOMPARE(j.nbOccupees, 4);
        QCOMPARE(j.nbChambres, 10);
    }

    // Each of the four departments is asked once, with limit=1000 and the session token. The daily
    // figures are fetched only once.
    void enrichmentAsksForFourHistoriesOfAThousand()
    {
        SignedInSession s;
        scripterServeur(s.server);
        StatistiquesService service(s.auth);
        QCoro::waitFor(service.getDonneesByPlageEnrichi(premierJour, dernierJour));

        QStringList services;
        for (const RecordedRequest &r : s.server.requestsTo(u"get_historique_arrets.php"_s)) {
            QCOMPARE(r.query.queryItemValue(u"limit"_s), u"1000"_s);
            QCOMPARE(r.header("Authorization"), "Bearer " + SignedInSession::token);
            services << r.query.queryItemValue(u"service"_s);
        }
        // Sorted because the histories run together, so the order of their requests is not fixed.
        services.sort();
        QCOMPARE(services, (QStringList{u"jeux"_s, u"piscine"_s, u"pressing"_s, u"restaurant"_s}));
        QCOMPARE(s.server.count(u"get_statistiques.php"_s), 1);
    }

    // Proves the daily fetch and the four histories are sent at once rather than one after
    // another.
    void enrichmentRequestsRunTogether()
    {
        SignedInSession s;
        constexpr auto delai = 400ms;
        scripterServeur(s.server, delai);
        QElapsedTimer horloge;
        QList<qint64> recus;
        // Stamps the arrival time of each request on the fake server, measured from the timer
        // started just before the call.
        connect(&s.server, &FakeServer::requestReceived, this,
                [&](const RecordedRequest &) { recus << horloge.elapsed(); });
        StatistiquesService service(s.auth);
        horloge.start();
        const QList<StatJour> jours =
            QCoro::waitFor(service.getDonneesByPlageEnrichi(premierJour, dernierJour));

        // Every reply waits 400 ms: all five requests arrived before the first reply left.
        QCOMPARE(recus.size(), 5);
        // If any request had waited for an earlier 400 ms reply, the spread would be at least the
        // delay.
        QVERIFY2(recus.last() - recus.first() < delai.count(),
                 qPrintable(u"%1 ms"_s.arg(recus.last() - recus.first())));
        QCOMPARE(jours.size(), 3);
        // 50000 is the summed restaurant closings of 03-04, so the delayed histories were still
        // applied.
        QCOMPARE(jours[1].revenuRestaurant, 50000.0);
    }

    // When the daily figures fail, the result is empty, even though every closing would read.
    void failedDailyFetchGivesNoRowsWhateverTheClosings()
    {
        SignedInSession s;
        scripterServeur(s.server);
        s.server.on(u"get_statistiques.php"_s, FakeReply::error(u"Erreur"_s));
        StatistiquesService service(s.auth);
        QVERIFY(QCoro::waitFor(service.getDonneesByPlageEnrichi(premierJour, dernierJour)).isEmpty());
    }

    // Without a history handler, every department goes into arretsNonLus in the order restaurant,
    // pressing, pool, games. Each day keeps the server's 1000, 3000, 4000 and 5000.
    void failedHistoriesKeepTheServersFigures()
    {
        SignedInSession s;
        s.server.on(u"get_statistiques.php"_s, FakeReply::json(lignesDuServeur()));
        StatistiquesService service(s.auth); // every history answers the fake server's HTML 404
        const StatistiquesService::DonneesEnrichies donnees =
            QCoro::waitFor(service.getDonneesEnrichies(premierJour, dernierJour));
        QCOMPARE(donnees.arretsNonLus,
                 (QStringList{u"restaurant"_s, u"pressing"_s, u"piscine"_s, u"jeux"_s}));
        const QList<StatJour> &jours = donnees.jours;
        QCOMPARE(jours.size(), 3);
        for (const StatJour &j : jours) {
            QCOMPARE(j.revenuRestaurant, 1000.0);
            QCOMPARE(j.revenuPiscine, 3000.0);
            QCOMPARE(j.revenuPressing, 4000.0);
            QCOMPARE(j.revenuLoisirs, 5000.0);
        }
    }

    // A history with a row the closing record refuses is no history: the department keeps the
    // server's figures on every day, its good rows included.
    void unreadableClosingKeepsTheServersFigures_data()
    {
        // Three kinds of bad row: a text id, a text nb_transactions, and a bare number.
        QTest::addColumn<QByteArray>("ligne");
        QTest::newRow("id a text") << QByteArray(
            "{'id':'7b','periode_fin':'2025-03-04 12:00:00','sys_especes':9}");
        QTest::newRow("transactions a text") << QByteArray(
            "{'id':2,'periode_fin':'2025-03-04 12:00:00','sys_especes':9,'nb_transactions':'14'}");
        QTest::newRow("row not an object") << QByteArray("12");
    }
    void unreadableClosingKeepsTheServersFigures()
    {
        QFETCH(QByteArray, ligne);
        SignedInSession s;
        scripterServeur(s.server);
        s.server.on(u"get_historique_arrets.php"_s, [&](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"service"_s) == u"restaurant")
                return FakeReply::json(historique({arret("2025-03-03 12:00:00", 10000), ligne}));
            return historiqueDe(r);
        });
        StatistiquesService service(s.auth);
        const QList<StatJour> jours =
            QCoro::waitFor(service.getDonneesByPlageEnrichi(premierJour, dernierJour));

        QCOMPARE(jours.size(), 3);
        for (const StatJour &j : jours)
            QCOMPARE(j.revenuRestaurant, 1000.0);
        // 7000 is the pool's summed closing, so one department's unreadable history leaves the
        // others' closings applied.
        QCOMPARE(jours[0].revenuPiscine, 7000.0); // the other departments keep their closings
    }

    // A history that could not be read, whatever went wrong, is named with the rows, so that the figures
    // made without it say so; the histories read are not. (The laundry's always fails here.)
    void closingsNotReadAreNamed_data()
    {
        // The rows and their "panne" column come from the shared PannesLecture support.
        PannesLecture::pannesDUneLecture();
    }
    void closingsNotReadAreNamed()
    {
        QFETCH(PannesLecture::Panne, panne);
        SignedInSession s;
        scripterServeur(s.server);
        s.server.on(u"get_historique_arrets.php"_s, [panne](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"service"_s) == u"restaurant")
                return PannesLecture::reponse(panne, {});
            return historiqueDe(r);
        });
        StatistiquesService service(s.auth);
        const StatistiquesService::DonneesEnrichies donnees =
            QCoro::waitFor(service.getDonneesEnrichies(premierJour, dernierJour));
        // Restaurant and pressing, in that order: the laundry's history fails here too.
        QCOMPARE(donnees.arretsNonLus, (QStringList{u"restaurant"_s, u"pressing"_s}));
        QCOMPARE(donnees.jours.size(), 3);
        // 03-04 shows the server's 1000 rather than the 50000 its closings would give.
        QCOMPARE(donnees.jours[1].revenuRestaurant, 1000.0);
        QCOMPARE(donnees.jours[0].revenuPiscine, 7000.0);
        // The notice names each department with a capital letter and joins the two names with
        // "et".
        QCOMPARE(StatistiquesService::avisArretsNonLus(donnees.arretsNonLus),
                 u"Les arrêts de caisse Restaurant et Pressing n'ont pas pu être lus : les revenus de ces "
                 u"caisses sont ceux que le serveur a comptés, sans leurs arrêts de caisse."_s);

        // The same service is reused with fresh handlers. The later on() call must take over the
        // history endpoint for the empty-list reply to be used.
        scripterServeur(s.server);
        s.server.on(u"get_historique_arrets.php"_s, [](const RecordedRequest &r) {
            // An empty but successful list counts as read, so this time no department is named.
            return r.query.queryItemValue(u"service"_s) == u"pressing" ? FakeReply::success(QJsonArray())
                                                                       : historiqueDe(r);
        });
        QVERIFY(QCoro::waitFor(service.getDonneesEnrichies(premierJour, dernierJour)).arretsNonLus.isEmpty());
    }

    // The server's list as it comes: a row the client cannot read is left out and counted, the others
    // stay; an empty "data" list, as the server writes a hotel without reports, is no failure.
    void generatedReports_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<int>("illisibles");
        QTest::addColumn<bool>("echec");
        // An entry without a type is kept and reads as "journalier". The expected list shows that
        // default for the entry with id 2.
        QTest::newRow("entry without type")
            << jsonText("{'status':'success','data':{'rapports':[{'id':1,'type':'mensuel'},{'id':2}]}}")
            << QStringList{u"mensuel"_s, u"journalier"_s} << 0 << false;
        // A text id makes the entry unreadable: it is dropped and counted. Only the first entry
        // stays.
        QTest::newRow("entry with id 7b")
            << jsonText("{'status':'success','data':{'rapports':[{'id':1},{'id':'7b'}]}}")
            << QStringList{u"journalier"_s} << 1 << false;
        // A numeric statut or date is accepted. A numeric type and a bare string are not: two
        // entries dropped, count 2.
        QTest::newRow("numeric statut and date kept, numeric type and no object left out")
            << jsonText("{'status':'success','data':{'rapports':[{'id':1,'type':'annuel','statut':2,"
                        "'date':20250228},{'id':2,'type':3},'ligne']}}")
            << QStringList{u"annuel"_s} << 2 << false;
        // A null, missing or object "rapports" gives no reports and is not counted as a failure.
        QTest::newRow("rapports null")
            << jsonText("{'status':'success','data':{'rapports':null}}") << QStringList{} << 0 << false;
        QTest::newRow("rapports absent")
            << jsonText("{'status':'success','data':{}}") << QStringList{} << 0 << false;
        QTest::newRow("rapports an object")
            << jsonText("{'status':'success','data':{'rapports':{}}}") << QStringList{} << 0 << false;
        QTest::newRow("data an empty list")
            << jsonText("{'status':'success','data':[]}") << QStringList{} << 0 << false;
        // An empty "data" list reads as no reports; a list holding rows is a failure.
        QTest::newRow("data a list of rows")
            << jsonText("{'status':'success','data':[{'id':1}]}") << QStringList{} << 0 << true;
        QTest::newRow("status error")
            << jsonText("{'status':'error','data':{'rapports':[{'id':1}]}}") << QStringList{} << 0 << true;
        QTest::newRow("HTTP 500") << QByteArray("<html>") << QStringList{} << 0 << true;
    }
    void generatedReports()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, types);
        QFETCH(int, illisibles);
        QFETCH(bool, echec);
        SignedInSession s;
        // An HTML body is served as an HTTP 500, every JSON body as 200.
        s.server.on(u"get_statistiques.php"_s, FakeReply::json(body, body.startsWith('<') ? 500 : 200));
        StatistiquesService service(s.auth);
        // Wraps the read so that a failure is reported through failed() instead of only an empty
        // value.
        const Api::Checked<StatistiquesService::RapportsLus> lus =
            QCoro::waitFor(Api::checkedReadOrError<StatistiquesService::RapportsLus>(
                [&] { return service.getRapportsLus(); }));

        // Reports come from the statistics endpoint too, chosen by rapports=1.
        QCOMPARE(s.server.requests().value(0).query.toString(), u"rapports=1"_s);
        QCOMPARE(lus.failed(), echec);
        const StatistiquesService::RapportsLus rapports =
            lus.value.value_or(StatistiquesService::RapportsLus{});
        QStringList vus;
        for (const RapportGenere &r : rapports.rapports)
            vus << r.type;
        QCOMPARE(vus, types);
        QCOMPARE(rapports.illisibles, illisibles);
    }

    // The report list waits only 5 s, and a timeout gives an empty list.
    void reportsWaitFiveSeconds()
    {
        SignedInSession s;
        s.server.on(u"get_statistiques.php"_s, FakeReply::timeOut());
        StatistiquesService service(s.auth);
        QVERIFY(QCoro::waitFor(service.getRapports()).isEmpty());
        QCOMPARE(s.timeOutOf(u"get_statistiques.php"_s), 5s);
    }

    void taxReportOfJanuary()
    {
        SignedInSession s;
        StatistiquesService service(s.auth);
        // The tax report waits 15 s.
        s.server.on(u"get_stat_taxes.php"_s, FakeReply::timeOut());
        // A timed-out tax report gives no value, and the recorded wait is 15 s.
        QVERIFY(!QCoro::waitFor(service.getStatTaxes(QDate(2025, 1, 1), QDate(2025, 1, 31))));
        QCOMPARE(s.timeOutOf(u"get_stat_taxes.php"_s), 15s);
        // Cleared so that value(0) below is the second request, not the timed-out one.
        s.server.clearRequests();
        s.server.on(
            u"get_stat_taxes.php"_s,
            FakeReply::json(jsonText("{'status':'success','data':{'regime_fiscal':'rni','nb_nuits':31,"
                                     "'services':[{'type':'bar','montant_ht':1000}]}}")));
        const auto t = QCoro::waitFor(service.getStatTaxes(QDate(2025, 1, 1), QDate(2025, 1, 31)));

        const RecordedRequest r = s.server.requests().value(0);
        QCOMPARE(r.method, "GET");
        QCOMPARE(r.path, u"/api/get_stat_taxes.php"_s);
        QCOMPARE(r.query.toString(), u"date_debut=2025-01-01&date_fin=2025-01-31"_s);
        QCOMPARE(r.header("Authorization"), "Bearer " + SignedInSession::token);
        QVERIFY(t);
        // A regime_fiscal of "rni" makes isRni() true.
        QVERIFY(t->isRni());
        QCOMPARE(t->nbNuits, 31);
        // The fallback line lets an empty service list fail the comparison instead of indexing
        // past the end. Type "bar" is labelled "Bar".
        QCOMPARE(t->services.value(0, LigneTaxeService({}, 0, 0, 0, 0)).label(), u"Bar"_s);
    }

    // Each row must give no tax report: an error status, a 500, a list in "data", a numeric
    // regime, a text in "services", or an HTML page served with 200.
    void taxReportGivesNothingOnFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("status error") << 200 << jsonText("{'status':'error','message':'Période invalide'}");
        QTest::newRow("HTTP 500") << 500 << jsonText("{'status':'success','data':{}}");
        QTest::newRow("data a list") << 200 << jsonText("{'status':'success','data':[]}");
        QTest::newRow("regime a number")
            << 200 << jsonText("{'status':'success','data':{'regime_fiscal':1}}");
        QTest::newRow("services holds a text")
            << 200 << jsonText("{'status':'success','data':{'services':['bar']}}");
        QTest::newRow("HTML page") << 200 << QByteArray("<html></html>");
    }
    void taxReportGivesNothingOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        SignedInSession s;
        s.server.on(u"get_stat_taxes.php"_s, FakeReply::json(body, status));
        StatistiquesService service(s.auth);
        QCOMPARE(QCoro::waitFor(service.getStatTaxes(QDate(2025, 1, 1), QDate(2025, 1, 31))).has_value(),
                 false);
    }
};

// A main without a GUI application runs the slots above. Because the test class is declared in
// this .cpp file, its moc output is included at the end.
QTEST_GUILESS_MAIN(StatistiquesServiceTest)
#include "statistiques_service_test.moc"
