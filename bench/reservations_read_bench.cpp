// Reading a 10,000-row reservations reply into records, beside the bare JSON parse of the same bytes.
// Each phase also runs alone in a child process so that its peak memory can be told apart.
#include "base/clock.h"
#include "json_reply.h"
#include "models/reservation.h"
#include "services/api_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int rowCount = 10000;
constexpr int rounds = 15;

QByteArray reservationsReply()
{
    static const char *statuts[] = {"en_attente", "confirmee", "checked_in", "checked_out", "annulee"};
    QByteArray out = R"({"status":"success","data":[)";
    out.reserve(rowCount * 420);
    for (int i = 0; i < rowCount; ++i) {
        if (i > 0)
            out += ',';
        const int day = 1 + i % 27;
        out += uR"({"id":%1,"hotel_id":"3","chambre_id":%2,"chambre_numero":"%3","client_id":"%4",)"
               R"("client_nom":"OUÉDRAOGO","client_prenom":"Aïcha %1","date_arrivee":"2024-03-%5 14:00:00",)"
               R"("date_depart":"2024-04-%6 11:00:00","nb_personnes":"2","statut":"%7","source":"booking",)"
               R"("montant_total":"%8","notes":"Arrivée tardive, lit bébé","caution_montant":"15000.00",)"
               R"("caution_mode":"especes","created_at":"2024-02-01 09:12:45"})"_s.arg(i + 1)
                   .arg(i % 40)
                   .arg(100 + i % 40)
                   .arg(500 + i)
                   .arg(day, 2, 10, QChar(u'0'))
                   .arg(day, 2, 10, QChar(u'0'))
                   .arg(QLatin1StringView(statuts[i % 5]))
                   .arg(45000 + i)
                   .toUtf8();
    }
    out += "]}";
    return out;
}

// The exact path of a reservations read once the bytes have arrived.
qsizetype readReservations(const QByteArray &bytes)
{
    const auto rows = Api::listData(jsonReply(bytes, "application/json; charset=UTF-8"));
    QList<Reservation> reservations = Api::readEach<Reservation>(*rows);
    reservations.removeIf([](const Reservation &r) { return r.chambreId <= 0; });
    return reservations.size();
}

qsizetype parseOnly(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object().size();
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The two runs alternate, each timed in this thread's CPU time, so that a busy machine weighs on
// both alike; the median of each is kept.
std::pair<double, double> medianMs(const std::function<qsizetype()> &first,
                                   const std::function<qsizetype()> &second)
{
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        for (auto [run, times] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
            const double start = cpuMs();
            volatile qsizetype sink = (*run)();
            (void)sink;
            times->push_back(cpuMs() - start);
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// Peak resident size of this process image in kB. Linux carries the forking parent's peak into
// ru_maxrss across exec, so the image's own high-water mark (VmHWM) is read where there is one.
long peakKb()
{
    QFile status(u"/proc/self/status"_s);
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Child process: reads the reply from a file (one allocation of its size), runs one phase once, and
// prints its peak resident size in kB.
int runPhase(const QString &phase, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    qsizetype n = 0;
    if (phase == "parse"_L1)
        n = parseOnly(bytes);
    else if (phase == "read"_L1)
        n = readReservations(bytes);
    std::printf("%ld %lld\n", peakKb(), static_cast<long long>(n));
    return 0;
}

long childPeakKb(const QString &phase, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--phase"_s, phase, path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().split(' ').value(0).toLong();
}
} // namespace

int main(int argc, char **argv)
{
    Clock::readLocalZoneOnce(); // as main does
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == "--phase"_L1)
        return runPhase(args.at(2), args.at(3));

    const QByteArray bytes = reservationsReply();
    std::printf("reply: %d rows, %.1f MB\n", rowCount, double(bytes.size()) / 1e6);
    std::printf("records kept: %lld\n", static_cast<long long>(readReservations(bytes)));

    const auto [parseMs, readMs] =
        medianMs([&] { return parseOnly(bytes); }, [&] { return readReservations(bytes); });
    std::printf("QJsonDocument::fromJson alone : %8.2f ms CPU (median of %d)\n", parseMs, rounds);
    std::printf("read into Reservation records : %8.2f ms CPU (median of %d)\n", readMs, rounds);
    std::printf("ratio                         : %8.2f (aim: at most 2.5)\n", readMs / parseMs);

    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return 1;
    const long baseKb = childPeakKb(u"bytes"_s, file.fileName());
    const long parseKb = childPeakKb(u"parse"_s, file.fileName());
    const long readKb = childPeakKb(u"read"_s, file.fileName());
    std::printf("peak memory (separate processes, high-water resident size):\n");
    std::printf("  reply bytes read from a file  : %7.1f MB\n", double(baseKb) / 1024);
    std::printf("  + bare parse                  : %7.1f MB (+%.1f MB)\n", double(parseKb) / 1024,
                double(parseKb - baseKb) / 1024);
    std::printf("  + read into records           : %7.1f MB (+%.1f MB)\n", double(readKb) / 1024,
                double(readKb - baseKb) / 1024);
    return 0;
}
