// The demo hotel read through the services themselves: every row of the fixture files reaches the
// screens as a record, every account signs in, and the dates follow the day the demo runs.
#include "base/json_fields.h"
#include "models/stock.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/caisse_service.h"
#include "services/clients_service.h"
#include "services/creances_service.h"
#include "services/facturation_service.h"
#include "services/housekeeping_service.h"
#include "services/loisirst_service.h"
#include "services/parametres_service.h"
#include "services/planning_service.h"
#include "services/pressing_service.h"
#include "services/reservations_service.h"
#include "services/restaurant_service.h"
#include "services/sejours_service.h"
#include "services/statistiques_service.h"
#include "services/stock_service.h"
#include "support/demo_hotel.h"
#include "support/outcome.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A day far from the files' reference day, so that a date left unmoved shows.
QDate today()
{
    return {2031, 2, 3};
}

// The operation's value; a raised error is reported and gives the empty value, which then differs
// from the fixture.
template <typename T> T read(QCoro::Task<T> operation)
{
    // The task runs to completion inside awaitOutcome, so each read in the tests below finishes
    // before the next line runs.
    Outcome<T> outcome = awaitOutcome(std::move(operation));
    if (outcome.raised())
        qWarning("%s", qPrintable(*outcome.error));
    // For an optional T, the empty value is nullopt, which the QVERIFY(...) checks in the tests
    // catch.
    return outcome.value.value_or(T{});
}

// std::invoke accepts both a member pointer, such as &ChambreOccupee::reservationId, and a lambda,
// as for the julian days of the statistics. Each key is widened to qint64 so it compares with
// idsOf over JSON rows.
template <typename Record, typename Key> QList<qint64> keysOf(const QList<Record> &records, Key key)
{
    QList<qint64> keys;
    for (const Record &record : records)
        keys.append(qint64(std::invoke(key, record)));
    return keys;
}

template <typename Record> QList<qint64> idsOf(const QList<Record> &records)
{
    return keysOf(records, &Record::id);
}

// A row whose key is missing or not an integer gives -1, so it shows as a mismatch instead of
// being dropped. The order is kept, so the comparisons check order as well as membership.
QList<qint64> idsOf(const QJsonArray &rows, const QString &key = u"id"_s)
{
    QList<qint64> ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(key).toInteger(-1));
    return ids;
}

// Matching uses JSON equality, so the number 1 matches a numeric 1 but not the string "1".
QJsonArray rowsWhere(const QJsonArray &rows, const QString &key, const QJsonValue &value)
{
    QJsonArray out;
    for (const QJsonValue &row : rows)
        if (row.toObject().value(key) == value)
            out.append(row);
    return out;
}

// Takes the first array by value and appends the second: history rows first, then today's finished
// rows, the order the history reads are compared in.
QJsonArray joined(QJsonArray a, const QJsonArray &b)
{
    for (const QJsonValue &v : b)
        a.append(v);
    return a;
}

// The rows of a day's list that a history holds: those whose status says they are over.
QJsonArray over(const QJsonArray &rows, const QStringList &statuses)
{
    // A row without a statut gives an empty string and is left out unless an empty status is
    // listed.
    QJsonArray out;
    for (const QJsonValue &row : rows)
        if (statuses.contains(row.toObject().value(u"statut").toString()))
            out.append(row);
    return out;
}

} // namespace

// Every slot shares one DemoHotel and one admin session. QTest runs slots in declaration order, so
// writes made by later slots are not seen by earlier ones.
class DemoHotelTest : public QObject
{
    Q_OBJECT

private:
    // The one-argument form reads a top-level array; the two-argument form reads the named array
    // inside the object name, as with restauration and tables.
    QJsonArray fixture(const QString &name) const { return _hotel->fixtures().array(name); }
    QJsonArray fixture(const QString &name, const QString &key) const
    {
        return _hotel->fixtures().array(name, key);
    }
    double tarifExterne() const
    {
        // -1 when the rate is absent, so a missing rate cannot match a zero read from the service.
        return _hotel->fixtures().object(u"tarifs_piscine"_s).value(u"tarif_externe").toDouble(-1);
    }
    // A session of its own through the demo's sign-in, as a workstation of the demo hotel opens it.
    std::unique_ptr<AuthService> signIn(const QString &login, const QString &password)
    {
        // Each call builds a fresh service, so a refused sign-in returns null without touching the
        // shared _auth.
        auto auth = std::make_unique<AuthService>();
        auth->chargerSession();
        QVariantMap result = QCoro::waitFor(auth->connecter(login, password));
        if (result.value(u"isPromoteur"_s).toBool())
            result = QCoro::waitFor(auth->selectionnerHotelPromoteur(result.value(u"promoteurId"_s).toInt(),
                                                                     _hotel->hotelId(), login, password));
        return result.value(u"success"_s).toBool() ? std::move(auth) : nullptr;
    }

    // The preferences are filled in initTestCase, before any sign-in, so every AuthService built
    // later finds the demo server's address and hotel id. Declared first, they are destroyed after
    // the hotel and the session.
    TempPreferences _prefs;
    std::unique_ptr<DemoHotel> _hotel;
    std::unique_ptr<AuthService> _auth;

private Q_SLOTS:
    void initTestCase()
    {
        _hotel = std::make_unique<DemoHotel>(today());
        QVERIFY2(_hotel->isLoaded(), qPrintable(_hotel->error()));
        // These must be set before signIn, whose AuthService reaches the server through them.
        _prefs.set(u"server_url"_s, _hotel->url());
        _prefs.set(u"hotel_id"_s, _hotel->hotelId());
        _auth = signIn(*_hotel->loginFor(u"admin"_s), _hotel->password());
        QVERIFY(_auth);
    }

    void shiftMovesDatesOnly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("served");
        // Shifting by 3 days: 2025-06-16 becomes 2025-06-19. The ISO row crosses a year,
        // 2025-12-30 to 2026-01-02. A partial month, a reference with a suffix, an impossible day,
        // a phone number and a birth date under its own key stay as stored.
        QTest::newRow("day") << u"date_arrivee"_s << u"2025-06-16"_s << u"2025-06-19"_s;
        QTest::newRow("day and time")
            << u"periode_fin"_s << u"2025-06-30 23:00:00"_s << u"2025-07-03 23:00:00"_s;
        QTest::newRow("ISO day and time")
            << u"debut"_s << u"2025-12-30T08:15:00"_s << u"2026-01-02T08:15:00"_s;
        QTest::newRow("month only") << u"date_delivrance"_s << u"1990-07"_s << u"1990-07"_s;
        QTest::newRow("reference") << u"reference"_s << u"2025-06-16-A"_s << u"2025-06-16-A"_s;
        QTest::newRow("not a day") << u"date_depart"_s << u"2025-02-30"_s << u"2025-02-30"_s;
        QTest::newRow("phone") << u"telephone"_s << u"+229 97 12 34 56"_s << u"+229 97 12 34 56"_s;
        QTest::newRow("birth date") << u"client_date_naissance"_s << u"1990-07-04"_s << u"1990-07-04"_s;
    }

    void shiftMovesDatesOnly()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, served);
        const QJsonValue moved =
            DemoFixtures::shifted(QJsonArray{QJsonObject{{key, stored}, {u"id"_s, 7}}}, 3);
        QCOMPARE(moved, QJsonValue(QJsonArray{QJsonObject{{key, served}, {u"id"_s, 7}}}));
    }

    void theHotelLooksCurrent()
    {
        // Guests in the house today, the daily figures up to today, the closings until yesterday.
        const QList<Reservation> reservations = read(ReservationsService(*_auth).getReservations());
        // At least one guest is checked in with a stay that spans the moved today, 2031-02-03,
        // which would fail if the reservation dates had not followed the day.
        QVERIFY(std::any_of(reservations.cbegin(), reservations.cend(), [](const Reservation &r) {
            return r.statut == u"checked_in" && r.dateArrivee.date() <= today() &&
                   r.dateDepart.date() >= today();
        }));
        const QList<StatJour> jours =
            read(StatistiquesService(*_auth).getDonneesByPlage(today().addYears(-2), today().addYears(1)));
        QVERIFY(!jours.isEmpty());
        QCOMPARE(jours.last().date, today());
        const QList<ArretHistorique> arrets =
            read(CaisseService(*_auth).getHistoriqueArrets(u"restaurant"_s, 1));
        QCOMPARE(arrets.size(), 1);
        QCOMPARE(arrets.first().periodeFin.date(), today().addDays(-1));
    }

    void everyRoleSignsIn_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("module"); // one module the role opens
        QTest::newRow("admin") << u"admin"_s << 9;
        QTest::newRow("directeur") << u"directeur"_s << 8;
        QTest::newRow("receptionniste") << u"receptionniste"_s << 1;
        QTest::newRow("caissier") << u"caissier"_s << 11;
        QTest::newRow("housekeeping") << u"housekeeping"_s << 3;
        QTest::newRow("restauration") << u"restauration"_s << 5;
        QTest::newRow("pressing") << u"pressing"_s << 7;
        QTest::newRow("loisirs") << u"loisirs"_s << 6;
        QTest::newRow("promoteur") << u"promoteur"_s << 4;
    }

    void everyRoleSignsIn()
    {
        QFETCH(QString, role);
        QFETCH(int, module);
        // The role must give a login, the session must carry that role and the demo hotel's id and
        // open the given module, and the same login with a wrong password must be refused.
        const auto login = _hotel->loginFor(role);
        QVERIFY(login);
        const auto auth = signIn(*login, _hotel->password());
        QVERIFY(auth);
        QCOMPARE(auth->role(), role);
        QCOMPARE(auth->hotelId(), _hotel->hotelId());
        QVERIFY(auth->hasAccess(module));
        QVERIFY(!signIn(*login, u"pas le bon"_s));
    }

    void lodgingReadsKeepEveryRow()
    {
        // Comparing id lists in order checks that no row is lost, added or reordered between the
        // fixture files and the records the services build.
        QCOMPARE(idsOf(read(ReservationsService(*_auth).getReservations())),
                 idsOf(fixture(u"reservations"_s)));
        QCOMPARE(idsOf(read(PlanningService(*_auth).getChambres())), idsOf(fixture(u"chambres"_s)));
        QCOMPARE(idsOf(read(HousekeepingService(*_auth).getChambres())), idsOf(fixture(u"chambres"_s)));
        QCOMPARE(idsOf(read(ClientsService(*_auth).getClients())), idsOf(fixture(u"clients"_s)));
        QCOMPARE(idsOf(read(SejoursService(*_auth).getSejours())), idsOf(fixture(u"sejours"_s)));
        QCOMPARE(idsOf(read(CreancesService(*_auth).getCreances())), idsOf(fixture(u"creances"_s)));
        QCOMPARE(idsOf(read(ParametresService(*_auth).getSallesConference())),
                 idsOf(fixture(u"salles_conference"_s)));
        QCOMPARE(idsOf(read(ParametresService(*_auth).getReservationsSalles())),
                 idsOf(fixture(u"reservations_salles"_s)));

        FacturationService facturation(*_auth);
        const QJsonArray folios = fixture(u"folios"_s);
        QVERIFY(!folios.isEmpty());
        // Each folio is fetched through its reservation, and its lines and payments are compared
        // by count.
        for (const QJsonValue &v : folios) {
            const QJsonObject row = v.toObject();
            const auto folio = read(facturation.getFolioParReservation(row.value(u"reservation_id").toInt()));
            QVERIFY(folio);
            QCOMPARE(folio->id, row.value(u"id").toInt());
            QCOMPARE(folio->lignes.size(), row.value(u"lignes").toArray().size());
            QCOMPARE(folio->paiements.size(), row.value(u"paiements").toArray().size());
        }
    }

    void lodgingReadsFollowTheQuery()
    {
        const QDate debut = today().addDays(-3);
        const QDate fin = today().addDays(3);
        const QList<Reservation> semaine = read(PlanningService(*_auth).getReservations(debut, fin));
        QVERIFY(!semaine.isEmpty());
        // The week must hold some reservations but fewer than all of them, so the date filter is
        // shown to exclude rows.
        QVERIFY(semaine.size() < fixture(u"reservations"_s).size());
        // Overlap is inclusive at both ends: arriving on the last day or leaving on the first day
        // of the range still counts.
        for (const Reservation &r : semaine)
            QVERIFY(r.dateArrivee.date() <= fin && r.dateDepart.date() >= debut);

        // A room held tonight is not offered, by either reader of the free rooms.
        const QList<Chambre> libres =
            read(ReservationsService(*_auth).getChambresDisponibles(today(), today().addDays(1)));
        // A reservation holds its room tonight when its status is one of the three listed and
        // arrival ≤ today < departure. A guest leaving today frees the room, and that room may be
        // offered.
        QVERIFY(!libres.isEmpty());
        for (const QJsonValue &v : fixture(u"reservations"_s)) {
            const QString statut = v[u"statut"].toString();
            const bool tenue = statut == u"checked_in" || statut == u"confirmee" || statut == u"en_attente";
            const QDate arrivee = QDate::fromString(v[u"date_arrivee"].toString(), Qt::ISODate);
            const QDate depart = QDate::fromString(v[u"date_depart"].toString(), Qt::ISODate);
            if (tenue && arrivee <= today() && depart > today())
                QVERIFY(std::none_of(libres.cbegin(), libres.cend(),
                                     [&v](const Chambre &c) { return c.id == v[u"chambre_id"].toInt(); }));
        }
        // The stay reader takes ISO date strings and returns raw rows; it must offer as many rooms
        // as the reservation reader.
        const QJsonArray lignes = read(SejoursService(*_auth).getChambresDisponibles(
            today().toString(Qt::ISODate), today().addDays(1).toString(Qt::ISODate)));
        QCOMPARE(lignes.size(), libres.size());

        const QJsonObject sejour = fixture(u"sejours"_s).first().toObject();
        // The first stay's client must get back exactly that client's stays, in fixture order.
        QCOMPARE(idsOf(read(ClientsService(*_auth).getSejoursClient(sejour.value(u"client_id").toInt()))),
                 idsOf(rowsWhere(fixture(u"sejours"_s), u"client_id"_s, sejour.value(u"client_id"))));
        QCOMPARE(idsOf(read(CreancesService(*_auth).getCreances(u"partiel"_s))),
                 idsOf(rowsWhere(fixture(u"creances"_s), u"statut"_s, u"partiel"_s)));

        // A reservation still to come has no folio.
        const QJsonObject future =
            rowsWhere(fixture(u"reservations"_s), u"statut"_s, u"confirmee"_s).first().toObject();
        // The read gives an empty optional here, which read() also gives on an error; only the id
        // picked from the first confirmed reservation sets the two apart.
        QVERIFY(!read(FacturationService(*_auth).getFolioParReservation(future.value(u"id").toInt())));
    }

    void departmentReadsKeepEveryRow()
    {
        RestaurantService restaurant(*_auth);
        QCOMPARE(idsOf(read(restaurant.getTables())), idsOf(fixture(u"restauration"_s, u"tables"_s)));
        QCOMPARE(idsOf(read(restaurant.getCommandes())), idsOf(fixture(u"restauration"_s, u"commandes"_s)));
        QCOMPARE(idsOf(read(restaurant.getMenu())), idsOf(fixture(u"restauration"_s, u"menu"_s)));
        // The numbered tables only need to come back, with no comparison against the fixture.
        QVERIFY(read(restaurant.getTablesNumerotees()));
        // Only active servers, those whose actif is the number 1, are named.
        QCOMPARE(read(restaurant.getServeursNoms()).size(),
                 rowsWhere(fixture(u"serveurs_restaurant"_s), u"actif"_s, 1).size());
        // The occupied rooms are keyed by reservation id and must match the checked-in
        // reservations one for one, in order.
        QCOMPARE(keysOf(read(restaurant.getChambresOccupees()), &ChambreOccupee::reservationId),
                 idsOf(rowsWhere(fixture(u"reservations"_s), u"statut"_s, u"checked_in"_s)));
        const auto historique = read(restaurant.getHistorique(today().addDays(-30), today()));
        QVERIFY(historique);
        // A history holds what is over, never the day's open orders.
        QCOMPARE(idsOf(historique->commandes),
                 idsOf(joined(fixture(u"historique_restaurant"_s),
                              over(fixture(u"restauration"_s, u"commandes"_s), {u"payee"_s, u"annulee"_s}))));
        // The day's list must have orders, so that leaving the open ones out of the history above
        // is a real check.
        QVERIFY(fixture(u"restauration"_s, u"commandes"_s).size() > 0);

        HousekeepingService housekeeping(*_auth);
        // Tasks are keyed by tache_id instead of id, on both the record and the fixture side.
        QCOMPARE(keysOf(read(housekeeping.getTaches()), &TacheNettoyage::tacheId),
                 idsOf(fixture(u"housekeeping"_s, u"taches"_s), u"tache_id"_s));
        QCOMPARE(idsOf(read(housekeeping.getAgents())), idsOf(fixture(u"housekeeping"_s, u"agents"_s)));
        QCOMPARE(idsOf(read(housekeeping.getObjets())), idsOf(fixture(u"housekeeping"_s, u"objets"_s)));
        // The first occupied room's number feeds the last-client read, which must return a named
        // client.
        const auto dernier = read(housekeeping.getDernierClientChambre(
            read(restaurant.getChambresOccupees()).first().chambreNumero));
        QVERIFY(dernier && !dernier->nom.isEmpty());

        PressingService pressing(*_auth);
        // Pressing tariffs are compared by count only, against the catalogue.
        QCOMPARE(read(pressing.getTarifs()).size(), fixture(u"pressing"_s, u"catalogue"_s).size());
        QCOMPARE(idsOf(read(pressing.getCommandes())), idsOf(fixture(u"pressing"_s, u"commandes"_s)));
        const auto lavages = read(pressing.getHistorique(today().addDays(-30), today()));
        QVERIFY(lavages);
        QCOMPARE(idsOf(lavages->commandes),
                 idsOf(joined(fixture(u"historique_pressing"_s),
                              over(fixture(u"pressing"_s, u"commandes"_s), {u"livre"_s}))));

        LoisirstService loisirs(*_auth);
        QCOMPARE(idsOf(read(loisirs.getReservations())), idsOf(fixture(u"loisirs"_s, u"reservations"_s)));
        QCOMPARE(idsOf(read(loisirs.getEquipements())), idsOf(fixture(u"loisirs"_s, u"equipements"_s)));
        QCOMPARE(idsOf(read(loisirs.getAccesPiscine())), idsOf(fixture(u"loisirs"_s, u"acces_piscine"_s)));
        QCOMPARE(read(loisirs.getTarifsPiscine()).tarifExterne, tarifExterne());
        const auto jeux = read(loisirs.getHistoriqueJeux(today().addDays(-30), today().addDays(1)));
        QVERIFY(jeux);
        QCOMPARE(idsOf(jeux->reservations),
                 idsOf(joined(fixture(u"historique_loisirs"_s, u"reservations"_s),
                              over(fixture(u"loisirs"_s, u"reservations"_s), {u"termine"_s, u"annule"_s}))));
        const auto piscine = read(loisirs.getHistoriquePiscine(today().addDays(-30), today()));
        QVERIFY(piscine);
        QCOMPARE(idsOf(piscine->acces),
                 idsOf(joined(fixture(u"historique_loisirs"_s, u"acces"_s),
                              over(fixture(u"loisirs"_s, u"acces_piscine"_s), {u"sorti"_s}))));

        // Stock comes back as one object with a section per kind; each section is parsed into
        // records and compared by id, except movements, which are compared by count.
        const auto stock = read(StockService(*_auth).getData());
        QVERIFY(stock);
        QCOMPARE(idsOf(JsonFields::records<StockProduit>(*stock, "produits"_L1)),
                 idsOf(fixture(u"stock"_s, u"produits"_s)));
        QCOMPARE(idsOf(JsonFields::records<Fournisseur>(*stock, "fournisseurs"_L1)),
                 idsOf(fixture(u"stock"_s, u"fournisseurs"_s)));
        QCOMPARE(idsOf(JsonFields::records<StockAppro>(*stock, "appros"_L1)),
                 idsOf(fixture(u"stock"_s, u"appros"_s)));
        QCOMPARE(JsonFields::records<StockMouvement>(*stock, "mouvements"_L1).size(),
                 fixture(u"stock"_s, u"mouvements"_s).size());
        QCOMPARE(idsOf(JsonFields::records<StockInventaire>(*stock, "inventaires"_L1)),
                 idsOf(fixture(u"stock"_s, u"inventaires"_s)));
    }

    // The statistics of a week, as the screen reads them (corrected by the cash closings), agree with
    // what each department's history took over the same days.
    void statisticsAgreeWithTheHistories_data()
    {
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        // Offsets from today, both ends included: -6 to 0 is seven days, and -27 to -21 is another
        // seven.
        QTest::newRow("the last seven days") << -6 << 0;
        QTest::newRow("a week three weeks ago") << -27 << -21;
    }
    void statisticsAgreeWithTheHistories()
    {
        QFETCH(int, debut);
        QFETCH(int, fin);
        const QDate du = today().addDays(debut);
        const QDate au = today().addDays(fin);
        const QList<StatJour> jours = read(StatistiquesService(*_auth).getDonneesByPlageEnrichi(du, au));
        // One StatJour per day, both ends included: from -6 to 0, daysTo gives 6, so 7 days.
        QCOMPARE(jours.size(), du.daysTo(au) + 1);
        // Sums one field, given as a member pointer, over every day read.
        const auto somme = [&jours](double StatJour::*champ) {
            double total = 0;
            for (const StatJour &j : jours)
                total += j.*champ;
            return total;
        };
        const auto restaurant = read(RestaurantService(*_auth).getHistorique(du, au));
        const auto pressing = read(PressingService(*_auth).getHistorique(du, au));
        const auto jeux = read(LoisirstService(*_auth).getHistoriqueJeux(du, au));
        const auto piscine = read(LoisirstService(*_auth).getHistoriquePiscine(du, au));
        QVERIFY(restaurant && pressing && jeux && piscine);
        // Restaurant and bar revenue together must equal the restaurant history, taken both on
        // site and charged to a room.
        QCOMPARE(somme(&StatJour::revenuRestaurant) + somme(&StatJour::revenuBar),
                 restaurant->totalSurPlace + restaurant->totalChambre);
        QCOMPARE(somme(&StatJour::revenuPressing), pressing->totalSurPlace + pressing->totalChambre);
        QCOMPARE(somme(&StatJour::revenuLoisirs), jeux->totalSurPlace + jeux->totalChambre);
        QCOMPARE(somme(&StatJour::revenuPiscine), piscine->totalSurPlace + piscine->totalChambre);
        // Pool revenue must be positive, so the equality above is not just zero against zero.
        QVERIFY(somme(&StatJour::revenuPiscine) > 0);
    }

    void settingsReadsKeepEveryRow()
    {
        ParametresService parametres(*_auth);
        const auto config = read(parametres.lireConfig());
        QVERIFY(config);
        QCOMPARE(config->regimeFiscal, u"RNI"_s);
        QCOMPARE(config->tvaHebergement, 18.0);
        QCOMPARE(config->tvaAutres, 10.0);
        QCOMPARE(config->tdt, 1000.0);
        // The logo is fetched at the address the configuration gives, through the session's own
        // network access, and must start with the PNG file signature.
        const Api::HttpReply logo = read(Api::getAddress(&_auth->network(), QUrl(config->logoUrl)));
        QCOMPARE(logo.status, 200);
        QVERIFY(logo.body.startsWith("\x89PNG"));

        QCOMPARE(idsOf(read(parametres.getUtilisateurs())),
                 idsOf(fixture(u"parametres"_s, u"utilisateurs"_s)));
        QCOMPARE(idsOf(read(parametres.getTypeChambres())),
                 idsOf(fixture(u"parametres"_s, u"types_chambres"_s)));
        QCOMPARE(idsOf(read(parametres.getChambres())), idsOf(fixture(u"chambres"_s)));
        QCOMPARE(idsOf(read(parametres.getTablesRestaurant())),
                 idsOf(fixture(u"restauration"_s, u"tables"_s)));
        QCOMPARE(idsOf(read(parametres.getServeursRestaurant())), idsOf(fixture(u"serveurs_restaurant"_s)));
        QCOMPARE(idsOf(read(parametres.getArticlesRestaurant())),
                 idsOf(fixture(u"restauration"_s, u"menu"_s)));
        QCOMPARE(idsOf(read(parametres.getPersonnelHK())), idsOf(fixture(u"housekeeping"_s, u"agents"_s)));
        QCOMPARE(idsOf(read(parametres.getArticlesPressing())),
                 idsOf(fixture(u"pressing"_s, u"catalogue"_s)));
        QCOMPARE(idsOf(read(parametres.getJeuxHotel())), idsOf(fixture(u"loisirs"_s, u"equipements"_s)));
        QCOMPARE(read(parametres.getTarifsPiscine()).tarifExterne, tarifExterne());
    }

    void figuresReadsKeepEveryRow()
    {
        CaisseService caisse(*_auth);
        const QJsonObject periodes = _hotel->fixtures().object(u"caisse"_s).value(u"periodes").toObject();
        // Each of the six services' closings is read, its transactions counted, and its history
        // capped at 1000 compared with that service's closings in the fixture.
        QCOMPARE(periodes.size(), 6);
        for (auto it = periodes.constBegin(); it != periodes.constEnd(); ++it) {
            const auto periode = read(caisse.getCaisseArret(it.key()));
            QVERIFY2(periode, qPrintable(it.key()));
            QCOMPARE(periode->transactions.size(),
                     it.value().toObject().value(u"transactions").toArray().size());
            QCOMPARE(read(caisse.getHistoriqueArrets(it.key(), 1000)).size(),
                     rowsWhere(fixture(u"caisse"_s, u"arrets"_s), u"service"_s, it.key()).size());
        }

        StatistiquesService statistiques(*_auth);
        const QList<StatJour> annee = read(statistiques.getDonneesByPlage(today().addDays(-365), today()));
        QList<qint64> jours;
        for (const QJsonValue &row : fixture(u"statistiques"_s, u"jours"_s))
            jours.append(QDate::fromString(row[u"date"].toString(), Qt::ISODate).toJulianDay());
        // The year's days are compared as julian day numbers, in fixture order, against the dates
        // of the statistics file.
        QCOMPARE(keysOf(annee, [](const StatJour &j) { return j.date.toJulianDay(); }), jours);
        // The closings agree with the daily figures they stand for.
        const QList<StatJour> mois = read(statistiques.getDonneesByPlage(today().addDays(-30), today()));
        // The plain and enriched reads cover the same 31 days, and each day's total must come out
        // equal, so the closings' correction moves no day's total.
        const QList<StatJour> enrichi =
            read(statistiques.getDonneesByPlageEnrichi(today().addDays(-30), today()));
        QCOMPARE(enrichi.size(), mois.size());
        for (qsizetype i = 0; i < mois.size(); ++i)
            QCOMPARE(StatJourListExt::revenuTotal({enrichi.at(i)}),
                     StatJourListExt::revenuTotal({mois.at(i)}));
        QCOMPARE(idsOf(read(statistiques.getRapports())), idsOf(fixture(u"statistiques"_s, u"rapports"_s)));

        // -29 to 0 is 30 days, both ends included.
        const auto taxes = read(statistiques.getStatTaxes(today().addDays(-29), today()));
        QVERIFY(taxes);
        QVERIFY(taxes->isRni());
        QCOMPARE(taxes->services.size(), 7);
        // Each night carries the same tax, 1000, the tdt value already checked in the
        // configuration. QCOMPARE on doubles allows for rounding.
        QCOMPARE(taxes->totalTdt, taxes->nbNuits * 1000.0);
        QCOMPARE(taxes->totalHt + taxes->totalTva + taxes->totalTdt, taxes->totalTtc);
    }

    void writesSucceedAndStatusChangesAreKept()
    {
        // The spy starts here, so it counts only this slot's requests: status change, reservations
        // read, client saved, clients read, order closed, claim settled, unknown script. That is
        // 7.
        QSignalSpy served(_hotel.get(), &DemoHotel::served);
        ReservationsService reservations(*_auth);
        const int id =
            rowsWhere(fixture(u"reservations"_s), u"statut"_s, u"confirmee"_s).first()[u"id"].toInt();
        QVERIFY(read(reservations.changerStatut(id, u"checked_in"_s)));
        const QList<Reservation> lues = read(reservations.getReservations());
        // The reservation is read back from the server, and the change must be kept across reads.
        QCOMPARE(std::find_if(lues.cbegin(), lues.cend(), [id](const Reservation &r) { return r.id == id; })
                     ->statut,
                 u"checked_in"_s);

        Client nouveau;
        nouveau.nom = u"ZANNOU"_s;
        nouveau.prenom = u"Sèna"_s;
        QVERIFY(read(ClientsService(*_auth).saveClient(nouveau)));
        // The new client comes last in the list, with the name built as "NOM Prénom".
        QCOMPARE(read(ClientsService(*_auth).getClients()).last().nomComplet(), u"ZANNOU Sèna"_s);

        const QJsonObject commande = fixture(u"restauration"_s, u"commandes"_s).first().toObject();
        const ResultatPaiement paiement =
            read(RestaurantService(*_auth).cloturerCommande(commande.value(u"id").toInt(), {}, u"especes"_s));
        QVERIFY(paiement.success);
        QVERIFY(paiement.isRni);
        QVERIFY(paiement.montantTtc > 0);
        QVERIFY(read(CreancesService(*_auth).reglerCreance(1, 5000, u"especes"_s)).success);

        // A script the demo does not know is not passed off as served.
        QCOMPARE(read(Api::get(Api::endpoint(*_auth), u"get_inconnu.php"_s)).status, 404);
        // The count also shows that each service call above made exactly one request.
        QCOMPARE(served.size(), 7); // one line for each request
        QVERIFY(served.last().first().toString().contains(u"404"_s));
    }
    // A supplier's payment is kept with the packaging given back: the stock read again shows the entry and
    // the balance it leaves, so that a payment whose reply is lost can be seen on the account.
    void aSupplierPaymentIsKept()
    {
        StockService stock(*_auth);
        // Reads the stock again on each call and takes the first supplier; a failed read gives an
        // empty supplier, so the comparisons below fail instead of crashing.
        const auto sobebra = [&] {
            const std::optional<QJsonObject> data = read(stock.getData());
            return data ? StockAgregat::fromJson(*data).fournisseurs.first() : Fournisseur::fromJson({});
        };
        const Fournisseur avant = sobebra();
        // 5000 is paid with the pair {3, 2}: the balance must drop by 5000, one credit entry must
        // be added with the given motif, and the outstanding packaging must drop by 2.
        QVERIFY(read(stock.saveFournisseurCredit(avant.id, u"paiement"_s, 5000, u"Chèque 12"_s, {{3, 2}})));
        const Fournisseur apres = sobebra();
        QCOMPARE(apres.soldeCredit, avant.soldeCredit - 5000);
        QCOMPARE(apres.credits.size(), avant.credits.size() + 1);
        QCOMPARE(apres.credits.last().motif, u"Chèque 12"_s);
        QCOMPARE(apres.totalEmballagesEnCours(), avant.totalEmballagesEnCours() - 2);
    }

    // Whatever the hour the demo starts at, the visitors still in the pool came in an hour ago at the
    // latest, and each game booked for the day is played from an hour ago to an hour from now: no card
    // reads a negative time, and no two sessions share a game.
    void leisureInProgressIsStampedFromTheStart_data()
    {
        QTest::addColumn<QTime>("heure");
        // 23:40 makes a session running until an hour from now end after midnight, on the next
        // day.
        QTest::newRow("early morning") << QTime(6, 5);
        QTest::newRow("afternoon") << QTime(15, 0);
        QTest::newRow("late at night") << QTime(23, 40);
    }
    void leisureInProgressIsStampedFromTheStart()
    {
        QFETCH(QTime, heure);
        const QDateTime maintenant(today(), heure);
        // The clock is set before this slot's own hotel is built, so its fixtures are stamped from
        // that instant; the shared _hotel is left alone.
        TestClock horloge(maintenant);
        DemoHotel hotel(today());
        const QJsonObject loisirs = hotel.fixtures().object(u"loisirs"_s);
        QDateTime dernier;
        for (const QJsonValue &v : loisirs.value(u"acces_piscine").toArray()) {
            const AccesPiscine a = AccesPiscine::fromJson(v.toObject());
            if (a.statut != u"present")
                continue;
            QVERIFY2(a.heureEntree <= maintenant, qPrintable(a.heureEntree.toString(Qt::ISODate)));
            QVERIFY(!a.dureeLabel().startsWith(u'-'));
            if (!dernier.isValid() || a.heureEntree > dernier)
                dernier = a.heureEntree;
        }
        // The latest entry among visitors still present must be exactly one hour ago. At 06:05
        // that is 05:05.
        QCOMPARE(dernier, maintenant.addSecs(-3600));

        QList<ReservationLoisir> sessions;
        for (const QJsonValue &v : loisirs.value(u"reservations").toArray()) {
            const ReservationLoisir r = ReservationLoisir::fromJson(v.toObject());
            // Only active sessions running at this very instant are kept, and there must be at
            // least one.
            if (r.estActive() && r.debut <= maintenant && maintenant < r.fin)
                sessions.append(r);
        }
        QVERIFY(!sessions.isEmpty());
        for (const ReservationLoisir &r : std::as_const(sessions)) {
            // Each one runs from an hour before to an hour after: at 23:40, from 22:40 to 00:40
            // the next day.
            QCOMPARE(r.debut, maintenant.addSecs(-3600));
            QCOMPARE(r.fin, maintenant.addSecs(3600));
            for (const QJsonValue &v : loisirs.value(u"reservations").toArray()) {
                const ReservationLoisir autre = ReservationLoisir::fromJson(v.toObject());
                // No session may overlap any other reservation in the list, itself excepted.
                QVERIFY(autre.id == r.id || !r.chevauche(autre));
            }
        }
    }

    // A game booked and a visitor let in at the demo are kept under the id their reply gives: the session
    // is ended and the visitor seen out under it.
    void leisureRecordsAreSettledUnderTheirReplysId()
    {
        LoisirstService loisirs(*_auth);
        const QDateTime debut(today(), QTime(23, 0));
        // The id 1 set here is not what the later calls use: they settle the record under the id
        // the reply returns.
        const ReservationLoisir reservation{.id = 1,
                                            .equipementId = 3,
                                            .equipementNom = u"Baby-foot"_s,
                                            .clientNom = u"ZANNOU Sèna"_s,
                                            .debut = debut,
                                            .fin = debut.addSecs(3600),
                                            .tarif = 1500,
                                            .statut = u"confirme"_s};
        const LoisirstService::Enregistrement reservee =
            read(loisirs.creerReservationAvecId(reservation, {}));
        // The write must be done and must have returned an id before that id is used.
        QVERIFY(reservee.issue.done());
        QVERIFY(reservee.id);
        QVERIFY(read(loisirs.terminerReservation(*reservee.id, u"especes"_s)).success);
        const QList<ReservationLoisir> lues = read(LoisirstService(*_auth).getReservations());
        // Read back through a new service, the session must show termine under the reply's id.
        QCOMPARE(std::find_if(lues.cbegin(), lues.cend(),
                              [&](const ReservationLoisir &r) { return r.id == *reservee.id; })
                     ->statut,
                 u"termine"_s);

        // An outside visitor, charged the outside rate read from the fixtures, is let in at 23:00
        // today.
        const AccesPiscine acces{.id = 2,
                                 .clientNom = u"ZANNOU Sèna"_s,
                                 .typeClient = u"externe"_s,
                                 .heureEntree = debut,
                                 .tarif = tarifExterne(),
                                 .statut = u"present"_s};
        const LoisirstService::Enregistrement entree = read(loisirs.enregistrerEntreeAvecId(acces, {}));
        QVERIFY(entree.issue.done() && entree.id);
        // The visitor is seen out under the id the entry's reply gave, paid in cash.
        QVERIFY(read(loisirs.enregistrerSortie(*entree.id, u"especes"_s)).success);
    }
};

// A QCoreApplication without a GUI is enough for the services and the demo server's event loop.
QTEST_GUILESS_MAIN(DemoHotelTest)
#include "demo_hotel_test.moc"
