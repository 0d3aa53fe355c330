// Reading the restaurant aggregate (2,000 orders of 10 lines, with the floor plan and the menu) beside
// the bare JSON parse of the same reply: the reply frame alone, the frame with the records, and the
// four getters of RestaurantService sharing one fetch over loopback.
#include "base/clock.h"
#include "json_reply.h"
#include "models/restaurant.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/restaurant_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Builds a synthetic get_restauration.php reply in memory, serves it from a fake server, and times
// four ways of reading it, from the bare parse up to RestaurantService. Each step goes through
// measure, which runs it once untimed and then repetitions times, keeping the fastest time, the
// median and the row count of the last run. Each printed ratio sets a step's fastest time beside
// the bare parse's fastest. The preferences must be written before AuthService loads its session,
// because the service step builds every RestaurantService on that session.
constexpr int commandeCount = 2000;
constexpr int lignesParCommande = 10;
constexpr int tableCount = 40;
constexpr int articleCount = 120;
constexpr int repetitions = 7;

// A get_restauration.php reply as the server writes it: PDO hands ids and decimals over as texts.
QByteArray restaurationReply()
{
    // Six entries, so i % 6 always lands inside the array; article 7 gives 7 % 6 = 1, "plat".
    static const char *const categories[] = {"entree", "plat", "dessert", "boisson", "cocktail", "snack"};
    // Indexed by c % 4, so the four statuses rotate over the orders.
    static const char *const statuts[] = {"ouverte", "servie", "payee", "annulee"};
    QByteArray out;
    // Reserved up front so the thousands of appends below do not keep reallocating the growing
    // buffer.
    out.reserve(8 * 1024 * 1024);
    out += R"({"status":"success","data":{"tables_numerotees":true,"tables":[)";
    for (int i = 1; i <= tableCount; ++i) {
        if (i > 1)
            out += ',';
        out += R"({"id":")" + QByteArray::number(i) + R"(","numero":")" + QByteArray::number(i) +
               R"(","capacite":"4","statut":"occupee","zone":"salle","commande_id":")" +
               QByteArray::number(i) + R"("})";
    }
    out += R"(],"menu":[)";
    for (int i = 1; i <= articleCount; ++i) {
        if (i > 1)
            out += ',';
        out += R"({"id":")" + QByteArray::number(i) + R"(","nom":"Article n°)" + QByteArray::number(i) +
               R"(","categorie":")" + categories[i % 6] + R"(","prix_vente":")" +
               QByteArray::number(500 + i % 20 * 250) + R"(.00","disponible":"1","description":null,)" +
               R"("stock_produit_id":null})";
    }
    out += R"(],"commandes":[)";
    int ligneId = 0;
    // Tables are 1 + c % tableCount, so each is 1 to 40 and always one of the tables listed above;
    // order 40 goes to table 1.
    for (int c = 1; c <= commandeCount; ++c) {
        if (c > 1)
            out += ',';
        out += R"({"id":")" + QByteArray::number(c) + R"(","table_id":")" +
               QByteArray::number(1 + c % tableCount) + R"(","table_numero":")" +
               QByteArray::number(1 + c % tableCount) +
               R"(","table_libelle":null,"serveur_nom":"Awa Diallo","statut":")" + statuts[c % 4] +
               R"(","created_at":"2025-03-)" + QByteArray::number(10 + c % 18) +
               R"( 12:34:56","client_nom":"Client n°)" + QByteArray::number(c) +
               R"(","chambre_numero":null,"mode_reglement":null,"montant_total":null,"date_paiement":null,)" +
               R"("transfert_chambre":null,"lignes":[)";
        for (int l = 0; l < lignesParCommande; ++l) {
            if (l > 0)
                out += ',';
            // 1 + (c + l) % articleCount stays within 1 to 120, so every line names an article of
            // the menu.
            const int article = 1 + (c + l) % articleCount;
            // ligneId is incremented before use and never reset, so line ids run from 1 to 20,000
            // across all orders.
            out += R"({"id":")" + QByteArray::number(++ligneId) + R"(","article_id":")" +
                   QByteArray::number(article) + R"(","article_nom":"Article n°)" +
                   QByteArray::number(article) + R"(","categorie":")" + categories[article % 6] +
                   R"(","quantite":")" + QByteArray::number(1 + l % 3) + R"(","prix_unitaire":")" +
                   QByteArray::number(500 + article % 20 * 250) + R"(.00","statut":"en_attente","valide":)" +
                   QByteArray::number(l % 2) + R"(,"notes":null})";
        }
        out += "]}";
    }
    // Closes the commandes array, the data object and the outer object.
    out += "]}}";
    return out;
}

// Milliseconds for min and median; rows is the count the step returned, printed as a check that it
// read everything.
struct Timing
{
    double min = 0;
    double median = 0;
    qint64 rows = 0;
};

Timing measure(const std::function<qint64()> &run)
{
    run(); // warm-up: caches, allocator, the first connection
    QList<double> times;
    qint64 rows = 0;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Only the last run's count is kept; every run reads the same body, so the count should
        // not change.
        rows = run();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 7 sorted times, index 3 is the true median.
    return {times.first(), times[times.size() / 2], rows};
}

} // namespace

int main(int argc, char *argv[])
{
    // Called before QCoreApplication is built, in the same order as the application.
    Clock::readLocalZoneOnce(); // as main does
    QCoreApplication app(argc, argv);
    const QByteArray body = restaurationReply();

    TempPreferences prefs;
    FakeServer server;
    server.on(u"get_restauration.php"_s, FakeReply::json(body));
    prefs.set(u"server_url"_s, server.url());
    prefs.set(u"auth_token"_s, u"bench"_s);
    prefs.set(u"user_role"_s, u"admin"_s);
    AuthService auth;
    // Reads the server URL, token and role written to the preferences just above.
    auth.chargerSession();

    std::printf(
        "get_restauration.php reply: %d orders of %d lines, %d tables, %d articles, %.1f MiB of JSON\n",
        commandeCount, lignesParCommande, tableCount, articleCount, body.size() / 1048576.0);
    std::printf("%-62s %9s %9s %10s\n", "step (7 runs)", "min ms", "median ms", "min ratio");

    const Timing parse = measure(
        [&body] { return qint64(QJsonDocument::fromJson(body).object().value(u"data").toObject().size()); });
    const Timing frame =
        measure([&body] { return qint64(Api::objectData(jsonReply(body)).value_or(QJsonObject()).size()); });
    const Timing records = measure([&body] {
        const QJsonObject data = Api::objectData(jsonReply(body)).value_or(QJsonObject());
        const auto commandes = Api::readStrict<Commande>(data.value(u"commandes"), "commandes"_L1);
        const auto tables = Api::readStrict<TableRestaurant>(data.value(u"tables"), "tables"_L1);
        const auto menu = Api::readStrict<Article>(data.value(u"menu"), "menu"_L1);
        qint64 lignes = 0;
        for (const Commande &c : commandes)
            lignes += c.lignes.size();
        // 2,000 orders + 40 tables + 120 articles + 20,000 lines = 22,160.
        return commandes.size() + tables.size() + menu.size() + lignes;
    });
    const Timing service = measure([&auth] {
        RestaurantService restaurant(auth);
        // All four tasks are created before waiting on any of them.
        auto tables = restaurant.getTables();
        auto commandes = restaurant.getCommandes();
        auto menu = restaurant.getMenu();
        auto numerotees = restaurant.getTablesNumerotees();
        qint64 rows = QCoro::waitFor(std::move(commandes)).size();
        rows += QCoro::waitFor(std::move(tables)).size() + QCoro::waitFor(std::move(menu)).size();
        // The reply says tables_numerotees is true, so this adds 0 and the step reports 2,160
        // rows.
        return rows + (QCoro::waitFor(std::move(numerotees)) ? 0 : 1);
    });

    const auto print = [&parse](const char *what, const Timing &t) {
        // Ratio is the step's fastest time over the bare parse's fastest, so the parse row prints
        // 1.00x.
        std::printf("%-62s %9.1f %9.1f %9.2fx   (%lld)\n", what, t.min, t.median, t.min / parse.min,
                    static_cast<long long>(t.rows));
    };
    print("bare parse: QJsonDocument::fromJson of the body", parse);
    print("reply frame: charset check, parse, status, \"data\"", frame);
    print("reply frame + Commande, TableRestaurant, Article records", records);
    print("RestaurantService, four getters on one fetch, over loopback", service);
    std::printf("fetches served: %d (one per run of the service step, warm-up included)\n",
                server.count(u"get_restauration.php"_s));
    return 0;
}
