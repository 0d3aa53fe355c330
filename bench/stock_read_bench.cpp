// Reading the whole stock (5,000 products, 200,000 movements) beside the bare JSON parse of the same reply,
// with the time and the peak memory of each step. Each step runs in a child process of its own, so that
// its peak is not hidden by what an earlier step left on the heap; the parent serves the reply over
// loopback to the steps that fetch it.
//
// Like with like: every step, the bare parse included, is timed first in a fresh process (cold: each page
// it fills is touched for the first time, which costs dearly in a virtual machine) and then five times
// more (warm). The allocator of each child keeps what it has been given instead of trimming it by its own
// heuristics, which otherwise hand memory back after one run and not after the next, so that a warm
// median said more about the allocator's mood than about the step. Each ratio sets a step beside the
// bare parse taken the same way: first beside first, warm median beside warm median. The pages each step
// touched for the first time are printed beside it, as they make most of a cold run's time.
//
// "fetch" times the request alone, to tell the network layer's share from the reading's; with --serve the
// bench only serves the reply and prints its address, for a client of one's choice (curl).
#include "base/clock.h"
#include "base/json_fields.h"
#include "json_reply.h"
#include "models/stock.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/stock_service.h"
#include "stock_reply.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int repetitions = 5;

qint64 lireRecords(const QJsonObject &data)
{
    const auto produits = JsonFields::records<StockProduit>(data, "produits"_L1);
    const auto mouvements = JsonFields::records<StockMouvement>(data, "mouvements"_L1);
    const auto fournisseurs = JsonFields::records<Fournisseur>(data, "fournisseurs"_L1);
    const auto appros = JsonFields::records<StockAppro>(data, "appros"_L1);
    const auto inventaires = JsonFields::records<StockInventaire>(data, "inventaires"_L1);
    return produits.size() + mouvements.size() + fournisseurs.size() + appros.size() + inventaires.size();
}

// Pages the process touched for the first time (each a trip through the kernel, and in a virtual
// machine often through the host as well).
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One step, run once cold and repetitions times warm in this process: prints the first run's time, the
// fastest and the median warm time, the peak memory of the first run above what the process held before
// it, and the rows read.
int runStep(const QString &step, const QString &url)
{
    // Large blocks (up to the allocator's limit) come from the heap and nothing is trimmed: the warm runs
    // reuse what the first one was given. Blocks above the limit (a whole reply's bytes) are mapped and
    // unmapped each time, as in the application.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());

    std::function<qint64()> run;
    QByteArray body;
    std::unique_ptr<TempPreferences> prefs;
    std::unique_ptr<AuthService> auth;
    if (step == u"service" || step == u"fetch") {
        prefs = std::make_unique<TempPreferences>();
        prefs->set(u"server_url"_s, url);
        prefs->set(u"auth_token"_s, u"bench"_s);
        prefs->set(u"user_role"_s, u"admin"_s);
        auth = std::make_unique<AuthService>();
        auth->chargerSession();
        if (step == u"fetch")
            run = [&auth] {
                const auto reply = QCoro::waitFor(
                    Api::get(Api::endpoint(*auth), u"get_stock.php"_s, {}, std::chrono::seconds(60)));
                return qint64(reply.body.size());
            };
        else
            run = [&auth] {
                StockService service(*auth);
                const auto data = QCoro::waitFor(service.getData());
                return data ? lireRecords(*data) : -1;
            };
    } else {
        body = stockReply();
        if (step == u"parse")
            run = [&body] {
                return qint64(QJsonDocument::fromJson(body).object().value(u"data").toObject().size());
            };
        else if (step == u"reply")
            run = [&body] { return qint64(Api::objectData(jsonReply(body)).value_or(QJsonObject()).size()); };
        else
            run = [&body] { return lireRecords(Api::objectData(jsonReply(body)).value_or(QJsonObject())); };
    }

    const qint64 before = statusKib("VmRSS:");
    const bool peakKnown = resetPeak();
    QList<double> times;
    qint64 rows = 0;
    qint64 peak = -1;
    double first = 0;
    long firstFaults = 0, warmFaults = 0;
    for (int i = 0; i <= repetitions; ++i) {
        const long faultsBefore = pageFaults();
        QElapsedTimer timer;
        timer.start();
        rows = run();
        const double ms = timer.nsecsElapsed() / 1e6;
        const long faults = pageFaults() - faultsBefore;
        (i == 0 ? firstFaults : warmFaults) += faults;
        if (i == 0) {
            first = ms;
            peak = peakKnown ? statusKib("VmHWM:") - before : -1;
        } else {
            times.append(ms);
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %.1f %lld %lld %ld %ld\n", first, times.first(), times[times.size() / 2], peak,
                rows, firstFaults, warmFaults / repetitions);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Clock::readLocalZoneOnce(); // as main does
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"--step")
        return runStep(args[2], args.value(3));

    const QByteArray body = stockReply();
    FakeServer server;
    server.on(u"get_stock.php"_s, FakeReply::json(body));
    std::printf("get_stock.php reply: %d products, %d movements, %.1f MiB of JSON\n", produitCount,
                mouvementCount, body.size() / 1048576.0);
    if (args.value(1) == u"--serve") {
        std::printf("%s\n", qPrintable(server.url()));
        std::fflush(stdout);
        return app.exec();
    }
    std::printf("%-50s %9s %7s %9s %9s %7s %9s %15s\n", "step (own process: 1 cold run, then 5 warm)",
                "first ms", "ratio", "warm min", "median ms", "ratio", "peak MiB", "faults 1st/warm");

    const struct
    {
        const char *step;
        const char *what;
    } steps[] = {
        {"parse", "bare parse: QJsonDocument::fromJson of the body"},
        {"reply", "reply frame: charset check, parse, status, \"data\""},
        {"records", "reply frame + records of the five lists"},
        {"fetch", "Api::get of the reply over loopback, bytes only"},
        {"service", "StockService::getData over loopback + records"},
    };
    double parseFirst = 0, parseMedian = 0;
    for (const auto &s : steps) {
        QProcess child;
        QEventLoop loop; // the parent keeps serving while the child runs
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        child.start(app.applicationFilePath(), {u"--step"_s, QString::fromLatin1(s.step), server.url()});
        loop.exec();
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() < 7) {
            std::printf("%-50s failed\n", s.what);
            continue;
        }
        const double first = f[0].toDouble(), median = f[2].toDouble();
        const qint64 peakKib = f[3].toLongLong();
        if (parseMedian == 0) {
            parseFirst = first;
            parseMedian = median;
        }
        std::printf("%-50s %9.1f %6.2fx %9s %9.1f %6.2fx %9s %7s/%-7s (%s)\n", s.what, first,
                    first / parseFirst, f[1].constData(), median, median / parseMedian,
                    peakKib < 0 ? "n/a" : qPrintable(QString::number(peakKib / 1024.0, 'f', 1)),
                    f[5].constData(), f[6].constData(),
                    qPrintable(QString::fromLatin1(f[4]) +
                               (QByteArrayView(s.step) == "fetch" ? u" bytes"_s : u" rows"_s)));
    }
    std::printf("ratio: a step's time to the bare parse's, first to first and warm median to warm median; "
                "aim within 2.5x\n");
    return 0;
}
