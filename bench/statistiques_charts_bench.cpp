// A year of statistics charted: 365 days against the 365 before (730 daily rows) and 1,000 cash closings
// for each of the four departments, read and drawn by the indicators tab and the revenue tab (their
// sampled line charts, their weekly bars), beside the bare JSON parse of the same replies. Two timings
// per tab: from the replies' bytes in memory to the tab's first painted frame, and the same through the
// statistics service over loopback; both fold the closings into the days' revenue as the service does.
// Each is printed with its ratio to the bare parse.
#include "base/clock.h"
#include "json_reply.h"
#include "models/caisse.h"
#include "models/statistiques.h"
#include "screens/statistiques/indicateurs.h"
#include "screens/statistiques/kpi/kpi_tab.h"
#include "screens/statistiques/revenus/revenus_tab.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/statistiques_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"
#include "widgets/app_theme.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {
constexpr int jours = 365;
constexpr int arretsParService = 1000;
constexpr int repetitions = 5;
const QDate fin(2025, 6, 16);
const QDate debut = fin.addDays(-(jours - 1));
const QDate depuis = debut.addDays(-jours);
const std::array<const char *, 4> services{"restaurant", "pressing", "piscine", "jeux"};

// get_statistiques.php for the two years, decimals as texts, as PDO hands them over.
QByteArray joursReply()
{
    QByteArray out = R"({"status":"success","data":[)";
    for (QDate d = depuis; d <= fin; d = d.addDays(1)) {
        if (d != depuis)
            out += ',';
        const int i = int(depuis.daysTo(d));
        out +=
            R"({"date":")" + d.toString(Qt::ISODate).toLatin1() + R"(","nb_occupees":)" +
            QByteArray::number(8 + i % 20) + R"(,"nb_chambres":30,"revenu_hebergement":")" +
            QByteArray::number(400000 + i % 37 * 9000) + R"(.00","revenu_hebergement_ht":")" +
            QByteArray::number(340000 + i % 37 * 7600) + R"(.00","revenu_restaurant":")" +
            QByteArray::number(90000 + i % 11 * 3000) + R"(.00","revenu_bar":"52000.00","revenu_piscine":")" +
            QByteArray::number(20000 + i % 7 * 4000) +
            R"(.00","revenu_pressing":"14000.00","revenu_loisirs":"12000.00","revenu_salle_conference":")" +
            QByteArray::number(i % 5 ? 0 : 150000) + R"(.00"})";
    }
    out += "]}";
    return out;
}

// get_historique_arrets.php of one department: a closing every 9 hours back from the last day.
QByteArray arretsReply(int service)
{
    QByteArray out = R"({"status":"success","data":[)";
    const QDateTime dernier(fin, QTime(23, 0));
    for (int i = 0; i < arretsParService; ++i) {
        if (i > 0)
            out += ',';
        const QDateTime finArret = dernier.addSecs(-qint64(i) * 9 * 3600);
        out +=
            R"({"id":)" + QByteArray::number(service * arretsParService + i) + R"(,"periode_debut":")" +
            finArret.addSecs(-9 * 3600).toString(u"yyyy-MM-dd HH:mm:ss"_s).toLatin1() +
            R"(","periode_fin":")" + finArret.toString(u"yyyy-MM-dd HH:mm:ss"_s).toLatin1() +
            R"(","sys_especes":")" + QByteArray::number(30000 + i % 13 * 1000) +
            R"(.00","sys_mobile":"12000.00","sys_carte":"8000.00","sys_transfert":"0.00","cnt_especes":")" +
            QByteArray::number(30000 + i % 13 * 1000) +
            R"(.00","cnt_mobile":"12000.00","cnt_carte":"8000.00","nb_transactions":14,"agent_nom":"Awa Diallo","created_at":")" +
            finArret.toString(u"yyyy-MM-dd HH:mm:ss"_s).toLatin1() + R"("})";
    }
    out += "]}";
    return out;
}

// Lays the tab out at a desk's size and paints its first frame into the window's frame, which the
// window holds before any tab shows (a new frame for each tab would add the fresh memory's first touch
// to every run).
void peindre(QWidget &onglet)
{
    static QPixmap frame(1300, 900);
    onglet.resize(frame.size());
    onglet.ensurePolished();
    onglet.render(&frame);
}

struct Mesure
{
    double min;
    double median;
};

// Each step runs once untimed first, the bare parse as the tabs: the first tab of the process would
// otherwise pay alone what any first widget pays once (fonts, the style sheet). The clock stops at what
// the step names (the parsed documents, the records, the first frame): what a step returns is freed once
// it has stopped, as a screen keeps its rows and its tab until the user leaves.
template <typename Run> Mesure mesurer(const Run &run)
{
    run();
    QList<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto garde = run();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.first(), times[times.size() / 2]};
}

QList<StatJour> lireJours(const QByteArray &body)
{
    return Api::readAll<StatJour>(Api::listData(jsonReply(body)).value_or(QJsonArray()));
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Clock::readLocalZoneOnce(); // as main does
    QApplication app(argc, argv);
    AppTheme::apply(false);

    const QByteArray corpsJours = joursReply();
    QList<QByteArray> corpsArrets;
    qsizetype octets = corpsJours.size();
    for (int s = 0; s < int(services.size()); ++s) {
        corpsArrets.append(arretsReply(s));
        octets += corpsArrets.last().size();
    }
    std::printf("%d days against the %d before, %d closings for each of 4 departments: %.1f MiB of JSON\n",
                jours, jours, arretsParService, octets / 1048576.0);

    const Mesure nu = mesurer([&] {
        QList<QJsonArray> lignes{QJsonDocument::fromJson(corpsJours).object().value(u"data").toArray()};
        for (const QByteArray &corps : corpsArrets)
            lignes.append(QJsonDocument::fromJson(corps).object().value(u"data").toArray());
        Q_ASSERT(std::accumulate(lignes.cbegin(), lignes.cend(), qsizetype(0),
                                 [](qsizetype n, const QJsonArray &a) { return n + a.size(); }) ==
                 2 * jours + 4 * arretsParService);
        return lignes;
    });

    // From the bytes in memory, as the service reads its replies: every row read into its record, the
    // closings folded into the days, the period split out, the tab built and painted.
    const auto lireEnrichis = [&] {
        StatistiquesService::ArretsEncaisses arrets;
        for (std::size_t s = 0; s < arrets.size(); ++s)
            arrets[s] = Api::readAll<ArretTotal>(
                Api::listData(jsonReply(corpsArrets.at(qsizetype(s)))).value_or(QJsonArray()));
        Q_ASSERT(std::all_of(arrets.cbegin(), arrets.cend(),
                             [](const QList<ArretTotal> &a) { return a.size() == arretsParService; }));
        return StatistiquesService::enrichir(lireJours(corpsJours), arrets, depuis, fin);
    };
    const auto onglet = [&](const QList<StatJour> &lignes, bool revenus) {
        const QList<StatJour> periode = Indicateurs::periode(lignes, debut, fin);
        std::unique_ptr<QWidget> tab;
        if (revenus)
            tab = std::make_unique<RevenusTab>(periode);
        else
            tab = std::make_unique<KpiTab>(periode, Indicateurs::periodePrec(lignes, debut, fin));
        peindre(*tab);
        return tab;
    };
    const auto depuisOctets = [&](bool revenus) {
        return [&, revenus] { return onglet(lireEnrichis(), revenus); };
    };
    const Mesure records = mesurer([&] {
        QList<StatJour> lignes = lireEnrichis();
        Q_ASSERT(lignes.size() == 2 * jours);
        return lignes;
    });
    const Mesure kpi = mesurer(depuisOctets(false));
    const Mesure revenus = mesurer(depuisOctets(true));

    // Through the service, over loopback: the closings folded into the days as the screen reads them.
    FakeServer server;
    server.on(u"get_statistiques.php"_s, FakeReply::json(corpsJours));
    server.on(u"get_historique_arrets.php"_s, [&](const RecordedRequest &r) {
        const QByteArray service = r.query.queryItemValue(u"service"_s).toLatin1();
        for (int s = 0; s < int(services.size()); ++s)
            if (service == services[s])
                return FakeReply::json(corpsArrets.at(s));
        return FakeReply::html(404);
    });
    TempPreferences prefs;
    prefs.set(u"server_url"_s, server.url());
    prefs.set(u"auth_token"_s, u"bench"_s);
    prefs.set(u"user_role"_s, u"admin"_s);
    AuthService auth;
    auth.chargerSession();
    const auto parService = [&](bool revenusTab) {
        return [&, revenusTab] {
            StatistiquesService service(auth);
            const QList<StatJour> lignes = QCoro::waitFor(service.getDonneesByPlageEnrichi(depuis, fin));
            Q_ASSERT(lignes.size() == 2 * jours);
            return onglet(lignes, revenusTab);
        };
    };
    const Mesure kpiService = mesurer(parService(false));
    const Mesure revenusService = mesurer(parService(true));

    std::printf("%-64s %9s %9s %7s\n", "step (5 runs)", "min ms", "median ms", "ratio");
    const auto ligne = [&](const char *nom, const Mesure &m) {
        std::printf("%-64s %9.1f %9.1f %6.2fx\n", nom, m.min, m.median, m.median / nu.median);
    };
    ligne("bare JSON parse of the 5 replies", nu);
    ligne("records alone: the rows read, the closings folded in", records);
    ligne("KPIs: bytes -> records -> tab's first frame (24 points a chart)", kpi);
    ligne("Revenus: bytes -> records -> tab's first frame (weekly bars)", revenus);
    ligne("KPIs through the service over loopback, closings folded in", kpiService);
    ligne("Revenus through the service over loopback, closings folded in", revenusService);
    std::printf("aim: bytes to first frame within 2.5x the bare parse\n");
    return 0;
}
