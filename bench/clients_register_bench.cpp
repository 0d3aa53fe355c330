// The client register with 10,000 clients: the time from the server's reply to the cards on screen, then
// the time of each keystroke of a search typed into it (filter, relayout and one paint of the list).
#include "base/clock.h"
#include "screens/hebergements/clients/clients_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"
#include "widgets/tab_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// Number of client records in the fake reply; it also fills the printed load line.
constexpr int clientCount = 10000;

// Builds the reply text by plain concatenation, with ids 1 to 10,000 and each field cycled by the
// id modulo its pool size. For i = 13 the record is TRAORE Fatou, Française, telephone "+226 73
// 10013", piece "B1000091", nb_sejours 1, dernier_sejour "2026-05-13 10:00:00", total_depense 0
// (13 % 13 × 15000). The month digit 1 + i % 9 stays in 1..9 behind the literal "0", and the day
// is "1" followed by i % 10, so every date keeps two-digit fields.
QByteArray clientsReply()
{
    static const char *const noms[] = {"OUEDRAOGO", "SAWADOGO", "KABORE", "TRAORE", "COMPAORE",
                                       "ZONGO",     "OUATTARA", "DIALLO", "MARTIN", "KONATE"};
    static const char *const prenoms[] = {"Awa", "Issa", "Mariam", "Paul", "Aminata", "Jean", "Fatou"};
    static const char *const nations[] = {"Burkinabè", "Ivoirienne", "Malienne", "Française", "Ghanéenne"};
    QByteArray out = R"({"status":"success","data":[)";
    for (int i = 1; i <= clientCount; ++i) {
        // A comma goes before every record but the first, so the array stays valid JSON.
        if (i > 1)
            out += ',';
        out += R"({"id":)" + QByteArray::number(i) + R"(,"nom":")" + noms[i % 10] + R"(","prenom":")" +
               prenoms[i % 7] + R"(","telephone":"+226 7)" + QByteArray::number(i % 10) + " " +
               QByteArray::number(10000 + i) + R"(","nationalite":")" + nations[i % 5] +
               R"(","numero_piece":"B)" + QByteArray::number(1000000 + i * 7) + R"(","nb_sejours":)" +
               QByteArray::number(i % 4) + R"(,"dernier_sejour":"2026-0)" + QByteArray::number(1 + i % 9) +
               R"(-1)" + QByteArray::number(i % 10) + R"( 10:00:00","total_depense":)" +
               QByteArray::number(i % 13 * 15000) + "}";
    }
    return out + "]}";
}
} // namespace

int main(int argc, char **argv)
{
    Clock::readLocalZoneOnce(); // as main does
    QApplication app(argc, argv);
    // The fake server's URL and the token go into the temporary preferences before AuthService is
    // built and chargerSession runs, so the session loads with them already in place.
    TempPreferences prefs;
    FakeServer server;
    server.on(u"get_clients.php"_s, FakeReply::json(clientsReply()));
    prefs.set(u"server_url"_s, server.url());
    prefs.set(u"auth_token"_s, u"t"_s);
    AuthService auth;
    auth.chargerSession();

    // The clock starts before the screen is constructed, so the load time covers construction, the
    // request, the reply, the parse, the model and the first paint.
    QElapsedTimer chrono;
    chrono.start();
    ClientsScreen screen(auth);
    screen.resize(900, 800);
    screen.show();
    auto *page = screen.findChild<TabPage *>();
    // Polls the event loop in slices of at most 5 ms until the tab page reports Content. It has no
    // time limit.
    while (page->state() != TabPage::State::Content)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // repaint paints synchronously, so the printed time includes the paint and not just a
    // scheduled update.
    screen.repaint();
    std::printf("load %d clients into the view: %.1f ms (reply, parse, model, first paint)\n", clientCount,
                chrono.nsecsElapsed() / 1e6);

    auto *recherche = screen.findChild<QLineEdit *>(u"recherche"_s);
    for (const QString &fragment : {u"ouat"_s, u"226 73"_s, u"b10007"_s, u"ivoir"_s}) {
        // Clearing the field and draining events before each fragment keeps the refiltering of the
        // full list out of that fragment's first keystroke.
        recherche->clear();
        QCoreApplication::processEvents();
        double pire = 0;
        double total = 0;
        for (const QChar c : fragment) {
            chrono.restart();
            // Each character is sent as a real key click, so it passes through the line edit's own
            // signals. The fragments are ASCII, so toLatin1 keeps every character.
            QTest::keyClick(recherche, c.toLatin1());
            screen.repaint();
            const double ms = chrono.nsecsElapsed() / 1e6;
            total += ms;
            pire = std::max(pire, ms);
        }
        // The mean divides by the fragment's length, spaces included. "226 73" counts 6
        // keystrokes. The count shown is the size of filtres() after the last key.
        std::printf("search \"%s\": %.2f ms per keystroke on average, %.2f ms at worst, %d shown\n",
                    qPrintable(fragment), total / fragment.size(), pire, int(screen.filtres().size()));
    }
    return 0;
}
