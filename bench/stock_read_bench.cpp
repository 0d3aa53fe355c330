// Reading the whole stock (5,000 products, 200,000 movements) beside the bare JSON parse of the same reply,
// with the time and the peak memory of each step. Each step runs in a child process of its own, so that
// its peak is not hidden by what an earlier step left on the heap; the parent serves the reply over
// loopback to the step that goes through the stock service.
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

#include <algorithm>
#include <cstdio>
#include <functional>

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

// One step, run repetitions times in this process: prints the fastest and the median time, the peak
// memory of the first run above what the process held before it, and the rows read.
int runStep(const QString &step, const QString &url)
{
    std::function<qint64()> run;
    QByteArray body;
    std::unique_ptr<TempPreferences> prefs;
    std::unique_ptr<AuthService> auth;
    if (step == u"service") {
        prefs = std::make_unique<TempPreferences>();
        prefs->set(u"server_url"_s, url);
        prefs->set(u"auth_token"_s, u"bench"_s);
        prefs->set(u"user_role"_s, u"admin"_s);
        auth = std::make_unique<AuthService>();
        auth->chargerSession();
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
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = run();
        times.append(timer.nsecsElapsed() / 1e6);
        if (i == 0)
            peak = peakKnown ? statusKib("VmHWM:") - before : -1;
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %lld %lld\n", times.first(), times[times.size() / 2], peak, rows);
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
    std::printf("%-60s %9s %9s %11s %7s\n", "step (own process, 5 runs)", "min ms", "median ms", "peak MiB",
                "ratio");

    const struct
    {
        const char *step;
        const char *what;
    } steps[] = {
        {"parse", "bare parse: QJsonDocument::fromJson of the body"},
        {"reply", "reply frame: charset check, parse, status, \"data\""},
        {"records", "reply frame + records of the five lists"},
        {"service", "StockService::getData over loopback + records"},
    };
    double parseMedian = 0;
    for (const auto &s : steps) {
        QProcess child;
        QEventLoop loop; // the parent keeps serving while the child runs
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        child.start(app.applicationFilePath(), {u"--step"_s, QString::fromLatin1(s.step), server.url()});
        loop.exec();
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() < 4) {
            std::printf("%-60s failed\n", s.what);
            continue;
        }
        const qint64 peakKib = f[2].toLongLong();
        // Medians beside medians: each step's runs are the first, cold, one and warmer ones alike.
        const double median = f[1].toDouble();
        if (parseMedian == 0)
            parseMedian = median;
        std::printf("%-60s %9s %9s %11s %6.2fx   (%s rows)\n", s.what, f[0].constData(), f[1].constData(),
                    peakKib < 0 ? "n/a" : qPrintable(QString::number(peakKib / 1024.0, 'f', 1)),
                    median / parseMedian, f[3].constData());
    }
    std::printf("ratio: a step's median to the bare parse's; aim within 2.5x\n");
    return 0;
}
