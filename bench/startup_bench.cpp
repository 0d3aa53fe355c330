// Start-up benchmark: process start to first frame shown (offscreen), for the application and for a bare
// Qt Widgets window built the same way, each run N times; prints the medians and their ratio.
//
//   startup_bench [N]        runs the comparison (N defaults to 20)
//   startup_bench --child    starts BIVORA as main does and ends at its first frame
#include "app/bivora_app.h"
#include "app/workstation_options.h"
#include "base/clock.h"
#include "first_frame.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The same steps as the application's main, the window watched for its first frame. It keeps the size
// of the bare window: the net that fits windows to their screen would shrink it to the offscreen
// screen's 800 × 600, another layout of the sign-in.
int runChild(int argc, char *argv[])
{
    Clock::readLocalZoneOnce();
    QApplication app(argc, argv);
    BivoraApp::installerFrancais();
    QCommandLineParser parser;
    WorkstationOptions::parse(QStringList{QApplication::arguments().first()}, parser).save();
    AppTheme::installStyle();
    AuthService auth;
    auth.chargerSession();
    BivoraApp window(auth, BivoraApp::themeSombreEnregistre());
    window.resize(1280, 800);
    FirstFrame::watch(window);
    window.show();
    return QApplication::exec();
}

// Milliseconds from starting the program to its first-frame marker, or nothing when it failed.
std::optional<double> timeOnce(const QString &program, const QStringList &arguments,
                               const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    std::optional<double> elapsed;
    QByteArray output;
    while (!elapsed && process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        if (output.contains(FirstFrame::marker))
            elapsed = double(timer.nsecsElapsed()) / 1e6;
    }
    process.waitForFinished(30000);
    return elapsed;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Subject
{
    QString label;
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    QList<double> times;
};

QProcessEnvironment environmentWithStore(const QString &configHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, configHome);
    return environment;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;
    const QString here = QCoreApplication::applicationDirPath();

    // Two workstations: one never used (sign-in screen), one with a saved session (main window).
    QTemporaryDir fresh;
    QTemporaryDir signedIn;
    {
        QSettings store(signedIn.path() + u"/Bivora/bivora.ini"_s, QSettings::IniFormat);
        store.setValue(u"server_url"_s, u"http://127.0.0.1:9"_s);
        store.setValue(u"auth_token"_s, u"bench"_s);
        store.setValue(u"user_role"_s, u"admin"_s);
    }

    QList<Subject> subjects{
        {u"bare Qt Widgets window"_s,
         here + u"/bare_window_bench"_s,
         {},
         environmentWithStore(fresh.path()),
         {}},
        {u"bare window with a label"_s,
         here + u"/bare_window_bench"_s,
         {u"--label"_s},
         environmentWithStore(fresh.path()),
         {}},
        {u"BIVORA, sign-in screen"_s,
         QCoreApplication::applicationFilePath(),
         {u"--child"_s},
         environmentWithStore(fresh.path()),
         {}},
        {u"BIVORA, saved session"_s,
         QCoreApplication::applicationFilePath(),
         {u"--child"_s},
         environmentWithStore(signedIn.path()),
         {}},
    };

    QTextStream out(stdout);
    // Interleaved, so that a slower moment of the machine weighs on every subject alike.
    for (int i = 0; i < runs; ++i) {
        for (Subject &subject : subjects) {
            const auto time = timeOnce(subject.program, subject.arguments, subject.environment);
            if (!time) {
                out << subject.label << ": no first frame (" << subject.program << ")\n";
                return 1;
            }
            subject.times.append(*time);
        }
    }

    const double bare = median(subjects[0].times);
    const double labelled = median(subjects[1].times);
    out << "Process start to first frame, offscreen, median of " << runs << " runs:\n";
    for (const Subject &subject : subjects) {
        const double m = median(subject.times);
        out << u"  %1  %2 ms  ratio %3 (to the window with a label %4)\n"_s.arg(subject.label, -26)
                   .arg(m, 7, 'f', 1)
                   .arg(m / bare, 0, 'f', 2)
                   .arg(m / labelled, 0, 'f', 2);
    }
    return 0;
}
