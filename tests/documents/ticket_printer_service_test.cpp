// The tickets of the restaurant, the pool and the game room: their printed lines read back from the
// ESC/POS bytes, their PDF pages, the print dispatch over the transports, and the settings cache.
#include "documents/ticket_printer_service.h"
#include "pdf/pdf_output.h"
#include "pdf/pdf_reader.h"
#include "support/escpos_read_back.h"
#include "support/hotel_fixture.h"
#include "support/pdf_read_back.h"
#include "support/printer_peer.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "widgets/pdf_preview_dialog.h"

#include <QCoro/QCoroTask>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The text of a ticket's PDF page.
QString pdfText(const QByteArray &pdf)
{
    // Parses the PDF bytes into a document that previews and system-printer tickets can be checked
    // against.
    PdfReader lecture(pdf);
    // Reads page 0 only, which is enough because every ticket checked here is asserted to fit on a
    // single page.
    return lecture.document.getAllText(0).text();
}

// The preview's way out, never taken here.
class NoOutput final : public PdfOutput
{
public:
    // Reports that no printer is available, so the preview dialog has no print path it could
    // follow during the test.
    bool peutImprimer() const override { return false; }
    bool choisirImprimante(QPrinter &, int, QWidget *) override { return false; }
    QString choisirFichier(const QString &, QWidget *) override { return {}; }
};

// A transport that keeps every ticket it is given and answers as told.
class RecordingTransport : public TicketTransport
{
public:
    // Holds one recorded send: the bytes exactly as the service produced them and the
    // configuration it passed along, so tests can check both the format and the connection type.
    struct Call
    {
        QByteArray ticket;
        TicketPrinterConfig config;
    };
    // Grows by one entry for each send and is never cleared by the transport itself; tests clear
    // it between operations.
    QList<Call> calls;
    // Returned as the send result; an empty optional is what the service treats as success, and a
    // string is passed back to the caller as the error.
    std::optional<QString> answer;
    // When set, the send records the call first and then throws, so the call count still shows
    // that the ticket reached this transport.
    bool throws = false;

    QCoro::Task<std::optional<QString>> envoyer(QByteArray ticket, TicketPrinterConfig config) override
    {
        // Recorded before the throw check, so a failing send is still counted.
        calls.append({ticket, config});
        if (throws)
            throw std::runtime_error("file d'attente pleine");
        // A copy: QCoro 0.8 moves from a member given to co_return.
        const std::optional<QString> reply = answer;
        co_return reply;
    }
};

// Builds one order line; the price is per unit, so a quantity of 2 at 1500 is expected to print as
// 3 000.
CommandeLigne ligne(const QString &nom, int quantite, double prix)
{
    return CommandeLigne{.articleNom = nom, .quantite = quantite, .prixUnitaire = prix};
}

// The fixed instant the test clock starts at; every printed time line and pool duration below is
// measured from it.
const QDateTime now(QDate(2026, 3, 1), QTime(9, 0));

// The default exit is 600 s before now, so it prints ten minutes before the clock time; passing
// nullopt models a guest who is still in the pool.
AccesPiscine acces(const QString &type, double tarif, std::optional<QString> mode,
                   std::optional<QDateTime> sortie = now.addSecs(-600))
{
    // Entry is now minus 2*3600+1200 = 8400 s, which is 2h20 before 09:00, so 06:40; with the
    // default exit at 08:50 the stay is 2h10.
    return AccesPiscine{.clientNom = u"Awa Koné"_s,
                        .typeClient = type,
                        .heureEntree = now.addSecs(-2 * 3600 - 1200),
                        .heureSortie = sortie,
                        .tarif = tarif,
                        .modeReglement = mode};
}

// The booking runs from 14:00 to 16:45 on the same day as now; the payment mode is left empty for
// bookings and set for settlements.
ReservationLoisir jeu(double tarif, std::optional<QString> mode)
{
    return ReservationLoisir{.equipementNom = u"Billard américain"_s,
                             .clientNom = u"Paul Zongo"_s,
                             .debut = QDateTime(QDate(2026, 3, 1), QTime(14, 0)),
                             .fin = QDateTime(QDate(2026, 3, 1), QTime(16, 45)),
                             .tarif = tarif,
                             .modeReglement = mode};
}

using Impression = std::function<QCoro::Task<std::optional<QString>>()>;
using Apercu = std::function<QByteArray()>;

// Every print operation, as the screens call them.
QList<std::pair<QString, Impression>> impressions()
{
    // Built once and captured by value in every leisure lambda, so all four leisure operations use
    // the same hotel settings.
    const ConfigHotel rni = hotel(u"RNI"_s, 18, 18, true);
    // Each entry is a label for failure messages and a callable that starts the print afresh on
    // each call, so a loop can run every operation again under new settings.
    return {
        {u"restaurant"_s,
         [] {
             // A single line at 500 keeps the restaurant ticket short; the empty option struct
             // takes the defaults.
             return TicketPrinterService::imprimer(u"Hôtel du Lac"_s, {ligne(u"Café"_s, 1, 500)}, u"Ali"_s,
                                                   u"4"_s);
         }},
        {u"test"_s, [] { return TicketPrinterService::testerImpression(QString(), QString()); }},
        {u"pool admission"_s,
         [rni] {
             // No payment mode, which is what makes this an admission ticket rather than a
             // settlement.
             return TicketPrinterService::imprimerReservationPiscine(acces(u"externe"_s, 5000, {}), rni,
                                                                     QString(), QString(), QString());
         }},
        {u"pool settlement"_s,
         [rni] {
             return TicketPrinterService::imprimerPiscine(acces(u"externe"_s, 5000, u"especes"_s), rni,
                                                          QString(), QString(), QString());
         }},
        {u"game booking"_s,
         [rni] {
             return TicketPrinterService::imprimerReservationJeu(rni, QString(), QString(), QString(),
                                                                 jeu(3000, {}));
         }},
        {u"game settlement"_s,
         [rni] {
             return TicketPrinterService::imprimerJeu(rni, QString(), QString(), QString(),
                                                      jeu(3000, u"carte"_s));
         }},
    };
}

// Every preview operation, with the text each must show.
QList<std::tuple<QString, Apercu, QString>> apercus()
{
    // Previews run under the same hotel settings as the print operations, so both paths see the
    // same tax rules.
    const ConfigHotel rni = hotel(u"RNI"_s, 18, 18, true);
    return {
        {u"restaurant"_s,
         [] {
             // Each tuple's third element is a string the preview's PDF text must contain;
             // accented names are kept here because the PDF is not folded to ASCII.
             return TicketPrinterService::apercuPdf(
                 {}, {}, {}, u"Hôtel du Lac"_s, {ligne(u"Crème brûlée"_s, 2, 1500)}, false, u"Ali"_s, u"4"_s);
         },
         u"Crème brûlée"_s},
        {u"pool admission"_s,
         [rni] {
             return TicketPrinterService::apercuReservationPiscinePdf(
                 acces(u"externe"_s, 5000, {}), rni, QString(), QString(), QString(), QString());
         },
         u"ACCÈS PISCINE"_s},
        {u"pool settlement"_s,
         [rni] {
             // A resident guest is used here so the preview must show the client type in its
             // accented form.
             return TicketPrinterService::apercuPiscinePdf(acces(u"resident"_s, 5000, u"especes"_s), rni,
                                                           QString(), QString(), QString(), QString());
         },
         u"Résident"_s},
        {u"game booking"_s,
         [rni] {
             return TicketPrinterService::apercuReservationJeuPdf(rni, QString(), QString(), QString(),
                                                                  QString(), jeu(3000, {}));
         },
         u"RÉSERVATION LOISIRS"_s},
        {u"game settlement"_s,
         [rni] {
             // The mode key mobile_money must be shown with its display label rather than the raw
             // key.
             return TicketPrinterService::apercuJeuPdf(rni, QString(), QString(), QString(), QString(),
                                                       jeu(3000, u"mobile_money"_s));
         },
         u"Mode : Mobile Money"_s},
    };
}

} // namespace

// Each test slot gets fresh preferences, a fixed clock and three recording transports from init(),
// and cleanup() removes them, so no settings or sends leak from one slot into the next.
class TicketPrinterServiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempPreferences> _prefs;
    // Keeps the clock fixed at now for as long as the slot runs; it is reset in cleanup() before
    // the preferences are.
    std::unique_ptr<TestClock> _clock;
    // Shared with the service through setTransportsForTests, so both the test and the service hold
    // them while a slot runs.
    std::shared_ptr<RecordingTransport> _wifi, _bluetooth, _usb;

    // Printing enabled on a workstation of the Hôtel du Lac, through recording transports.
    void enable(const QString &type = u"wifi"_s, const QString &format = u"80"_s)
    {
        // Without this flag every print returns the disabled message; disabledPrinting leaves it
        // unset on purpose.
        _prefs->set(u"tp_actif"_s, true);
        _prefs->set(u"tp_type"_s, type);
        _prefs->set(u"tp_format"_s, format);
        // These three header values are used whenever a print call passes an empty hotel name,
        // phone or address.
        _prefs->set(u"tp_hotel_nom"_s, u"Hôtel du Lac"_s);
        _prefs->set(u"tp_hotel_tel"_s, u"+226 25 30 00 00"_s);
        _prefs->set(u"tp_hotel_adr"_s, u"Avenue de la Paix"_s);
        // Emptied so that the next ticket reads the values just written instead of any
        // configuration cached earlier.
        TicketPrinterService::configCache.reset();
    }

    // Runs the print to completion and returns the wifi transport's last ticket as lines read back
    // from the ESC/POS bytes, so it is only meaningful with the wifi type.
    QList<Printed> print(const Impression &impression, std::optional<QString> expected = std::nullopt)
    {
        const std::optional<QString> result = QCoro::waitFor(impression());
        // Only warns on an unexpected result, so a test relying on this helper fails on the
        // read-back lines instead of here.
        if (result != expected)
            qWarning() << "print result" << result.value_or(u"(none)"_s);
        // Returns an empty list when nothing was sent, so later comparisons fail on missing lines
        // rather than on indexing an empty call list.
        if (_wifi->calls.isEmpty())
            return {};
        return printed(_wifi->calls.last().ticket);
    }

private Q_SLOTS:
    // Called by QTest before every test function and every data row, so each row starts with empty
    // preferences and no cached configuration.
    void init()
    {
        _prefs = std::make_unique<TempPreferences>();
        _clock = std::make_unique<TestClock>(now);
        _wifi = std::make_shared<RecordingTransport>();
        _bluetooth = std::make_shared<RecordingTransport>();
        _usb = std::make_shared<RecordingTransport>();
        // The order is wifi, bluetooth, usb; the dispatch test expects each connection type to
        // reach only its own transport.
        TicketPrinterService::setTransportsForTests({_wifi, _bluetooth, _usb});
        TicketPrinterService::configCache.reset();
    }
    void cleanup()
    {
        // Removes the recording transports, so a later slot that installs none falls back to the
        // service's own transports.
        TicketPrinterService::setTransportsForTests({});
        TicketPrinterService::configCache.reset();
        _clock.reset();
        _prefs.reset();
    }

    // Each row pairs an input with its expected ASCII folding, which is what the thermal tickets
    // print.
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("dessert") << u"Crème brûlée à l'île"_s << u"Creme brulee a l'ile"_s;
        // Capital accented letters in this row fold to their plain letters, with the spaces kept.
        QTest::newRow("capitals") << u"ÉTÉ À Ô Ù Î Ç È Ê Â"_s << u"ETE A O U I C E E A"_s;
        QTest::newRow("lower case") << u"ëêäöüûïôç"_s << u"eeaouuioc"_s;
        // These characters must pass through unchanged; among them are capitals such as Ï and Ü
        // whose lower-case forms do fold in the row above.
        QTest::newRow("left as they are") << u"Ï Ë Ö Ü Û Ÿ ÿ œ æ ñ"_s << u"Ï Ë Ö Ü Û Ÿ ÿ œ æ ñ"_s;
    }
    void folding()
    {
        QFETCH(QString, text);
        QTEST(TicketPrinterService::_ascii(text), "folded");
    }

    // Amounts print rounded to whole units with a space between each group of three digits and no
    // decimals.
    void amounts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // 1234567.9 rounds up to 1234568 and is then grouped as 1 234 568.
        QTest::newRow("millions") << 1234567.9 << u"1 234 568"_s;
        QTest::newRow("hundreds") << 500.0 << u"500"_s;
        QTest::newRow("thousands") << 12500.7 << u"12 501"_s;
        // 1999.99 rounds to 2000 in one step and is then grouped, so the printed text is 2 000
        // rather than 1 999 or 2 000,0.
        QTest::newRow("rounded once") << 1999.99 << u"2 000"_s;
        // An exact half rounds up: 2000.5 becomes 2001.
        QTest::newRow("a half is a half") << 2000.5 << u"2 001"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        // A product of decimal fractions that is not exactly whole in binary must still print as a
        // clean 3 000.
        QTest::newRow("a hair below a whole number") << 0.1 * 3 * 10000 << u"3 000"_s;
        // Negative halves round away from zero, so -1500.5 becomes -1501, and the sign stays in
        // front of the first group.
        QTest::newRow("negative, half away from zero") << -1500.5 << u"-1 501"_s;
    }
    void amounts()
    {
        QFETCH(double, amount);
        QTEST(TicketPrinterService::_fmt(amount), "text");
    }

    // The test ticket over a real socket: every byte as the printer must receive it.
    void testTicketOverTheNetwork_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        // 80 mm paper: 48 characters, label area 32 characters wide.
        QTest::newRow("80 mm") << u"80"_s << 48 << 32;
        // 58 mm paper: 32 characters, label area 19 characters wide.
        QTest::newRow("58 mm") << u"58"_s << 32 << 19;
    }
    void testTicketOverTheNetwork()
    {
        QFETCH(QString, format);
        QFETCH(int, width);
        QFETCH(int, left);
        // With no recording transports installed, the service must open a real connection to the
        // listening peer.
        TicketPrinterService::setTransportsForTests({});
        PrinterPeer peer;
        enable(u"wifi"_s, format);
        _prefs->set(u"tp_ip"_s, u"127.0.0.1"_s);
        // The peer's port is chosen when it starts, so it is read here rather than fixed.
        _prefs->set(u"tp_port"_s, peer.port());

        // Empty hotel name and currency are not passed here; the named hotel must still print
        // folded as Hotel du Lac.
        QCOMPARE(QCoro::waitFor(TicketPrinterService::testerImpression(u"Hôtel du Lac"_s, u"FCFA"_s)),
                 std::nullopt);
        // Waits until the service has closed the connection, so every byte has arrived before the
        // comparison.
        QTRY_VERIFY(peer.clientClosed());

        const QByteArray esc = "\x1B", gs = "\x1D", nul(1, 0);
        // Pads the label to column left and the amount against the right edge; on 80 mm, "x1 Cafe"
        // (7) gets 25 spaces, then 48-32-8 = 8 spaces before "500 FCFA", giving 48 characters plus
        // the newline.
        const auto rowBytes = [&](const QByteArray &l, const QByteArray &r) {
            return l + QByteArray(left - l.size(), ' ') + QByteArray(width - left - r.size(), ' ') + r + '\n';
        };
        // Rules fill a whole line of the paper width with dashes.
        const QByteArray dashes = QByteArray(width, '-') + '\n';
        // The test ticket carries three fixed items: 2 000 + 3 500 + 500 = 6 000, which is the
        // total line; accented item names arrive folded.
        const QByteArray expected = esc + "@" + esc + "t\x10" // reset, code page 1252
                                    + esc + "a\x01" + esc + "E\x01" + gs + "!\x11" + "Hotel du Lac\n" // name
                                    + esc + "E" + nul + gs + "!" + nul + "+226 25 30 00 00\n"         // phone
                                    + "Avenue de la Paix\n"                                // address
                                    + "Restaurant\n"                                       //
                                    + esc + "a" + nul + dashes                             //
                                    + esc + "a\x01" + "Table TEST  |  01/03/2026  09:00\n" //
                                    + "Serveur : Systeme\n"                                //
                                    + esc + "a" + nul + dashes                             //
                                    + rowBytes("x2 Fanta 33cl", "2 000 FCFA")              //
                                    + rowBytes("x1 Poulet braise", "3 500 FCFA")           //
                                    + rowBytes("x1 Cafe", "500 FCFA")                      //
                                    + dashes                                               //
                                    + esc + "a\x01" + esc + "E\x01" + gs + "!\x01" + "TOTAL : 6 000 FCFA\n" //
                                    + esc + "a" + nul + esc + "E" + nul + gs + "!" + nul + dashes           //
                                    + esc + "d\x01" + esc + "a\x01" + "Merci de votre visite\n" // footer
                                    + esc + "d\x03" + gs + "V" + nul;                           // feed, cut
        // Compared byte for byte, so any change in spacing, control codes or line order fails
        // here.
        QCOMPARE(peer.received(), expected);
    }

    // Connects to a local port with nothing listening, so the wifi transport has to report its own
    // error text.
    void networkPrinterSwitchedOff()
    {
        TicketPrinterService::setTransportsForTests({});
        enable();
        // A local port with no listener, so the connection is refused instead of timing out.
        const quint16 port = closedPort();
        _prefs->set(u"tp_ip"_s, u"127.0.0.1"_s);
        _prefs->set(u"tp_port"_s, port);
        // Emptied again so that the next call reads the address and port just set.
        TicketPrinterService::configCache.reset();
        const QString error =
            QCoro::waitFor(TicketPrinterService::testerImpression(QString(), QString())).value_or(QString());
        // Only the prefix is fixed; the socket's own error text follows the colon and depends on
        // the platform.
        QVERIFY2(error.startsWith(u"Connexion WiFi impossible (127.0.0.1:%1) : "_s.arg(port)),
                 qPrintable(error));
    }

    // By the connection kind: which transport gets the ticket, in which form, and what comes back.
    void dispatch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("transport");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<std::optional<QString>>("result");
        const std::optional<QString> none;
        // Network and bluetooth tickets are ESC/POS and begin with the printer reset bytes.
        QTest::newRow("network") << u"wifi"_s << u"wifi"_s << QByteArray("\x1B@") << none << none;
        QTest::newRow("bluetooth") << u"bluetooth"_s << u"bluetooth"_s << QByteArray("\x1B@") << none << none;
        // The usb type sends a PDF to the system printer, so its ticket begins with the PDF
        // signature.
        QTest::newRow("system printer") << u"usb"_s << u"usb"_s << QByteArray("%PDF") << none << none;
        // An error string from the transport reaches the caller unchanged, without a prefix.
        QTest::newRow("transport text returned as is")
            << u"bluetooth"_s << u"bluetooth"_s << QByteArray("\x1B@")
            << std::optional(u"Impossible de connecter \"MTP-II\""_s)
            << std::optional(u"Impossible de connecter \"MTP-II\""_s);
        // Type matching is exact and case-sensitive: these rows get the unknown-type message and
        // no transport is called.
        const std::optional<QString> unknown(u"Type de connexion inconnu"_s);
        QTest::newRow("capitalised") << u"Wifi"_s << QString() << QByteArray() << none << unknown;
        QTest::newRow("upper case") << u"WIFI"_s << QString() << QByteArray() << none << unknown;
        QTest::newRow("empty") << QString() << QString() << QByteArray() << none << unknown;
    }
    void dispatch()
    {
        QFETCH(QString, type);
        QFETCH(QString, transport);
        QFETCH(std::optional<QString>, answer);
        // Also empties the cache, so the row's connection type is the one every operation below
        // uses.
        enable(type);
        // Every transport gets the row's answer, so the result does not depend on which one is
        // reached.
        for (const auto &t : {_wifi, _bluetooth, _usb})
            t->answer = answer;
        // Every operation must follow the same routing rule, so each is run in turn under the
        // row's settings.
        for (const auto &[name, impression] : impressions()) {
            // Cleared before each operation so the counts below belong to that operation alone.
            for (const auto &t : {_wifi, _bluetooth, _usb})
                t->calls.clear();
            // QTEST looks up the row's expected value by column name, here the result.
            QTEST(QCoro::waitFor(impression()), "result");
            const QHash<QString, RecordingTransport *> all{
                {u"wifi"_s, _wifi.get()}, {u"bluetooth"_s, _bluetooth.get()}, {u"usb"_s, _usb.get()}};
            // Exactly one call on the expected transport and none on the others; for the
            // unknown-type rows transport is empty and every count must be zero.
            for (auto it = all.begin(); it != all.end(); ++it)
                QCOMPARE(it.value()->calls.size(), it.key() == transport ? 1 : 0);
            // The row's start bytes are fetched here, only for the rows that route to a transport.
            if (!transport.isEmpty()) {
                QFETCH(QByteArray, start);
                QVERIFY2(all[transport]->calls.first().ticket.startsWith(start), qPrintable(name));
                // The configuration handed to the transport must carry the connection type read
                // from the settings.
                QCOMPARE(all[transport]->calls.first().config.typeConnexion, type);
            }
        }
    }

    void failureWhileSendingIsReported()
    {
        // The usb path is used here, but the thrown exception is expected to be caught and turned
        // into a message.
        enable(u"usb"_s);
        _usb->throws = true;
        // The exception's text is kept, with "Erreur impression : " put in front.
        QCOMPARE(QCoro::waitFor(TicketPrinterService::testerImpression(QString(), QString())),
                 std::optional(u"Erreur impression : file d'attente pleine"_s));
    }

    // Printing disabled: the message for every ticket, nothing built or sent, the previews still made.
    void disabledPrinting()
    {
        // tp_actif is never set, so printing stays disabled while the type and format are still
        // available to the previews.
        _prefs->set(u"tp_type"_s, u"wifi"_s);
        _prefs->set(u"tp_format"_s, u"58"_s);
        // Every operation returns the same disabled message, whatever kind of ticket it would have
        // printed.
        for (const auto &[name, impression] : impressions())
            QCOMPARE(QCoro::waitFor(impression()), std::optional(u"Impression ticket désactivée"_s));
        // Nothing reaches even the wifi transport, so no ticket bytes were sent.
        QVERIFY(_wifi->calls.isEmpty());
        for (const auto &[name, apercu, text] : apercus()) {
            PdfReader pdf(apercu());
            QCOMPARE(pdf.document.pageCount(), 1);
            // 58 mm is 58 / 25.4 * 72 = 164.41 points, compared at hundredths of a point so
            // rounding noise does not fail the test.
            QCOMPARE(qRound(pdf.document.pagePointSize(0).width() * 100), 16441); // 58 mm
        }
    }

    // Each preview: one page of the paper's width, with its own texts, as tall as its lines.
    void previews_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qreal>("width");
        QTest::newRow("58 mm") << u"58"_s << 164.41;
        QTest::newRow("80 mm") << u"80"_s << 226.77;
        // A format other than "58" or "80" falls back to the 80 mm width.
        QTest::newRow("any other format") << u"57"_s << 226.77;
    }
    void previews()
    {
        QFETCH(QString, format);
        QFETCH(qreal, width);
        enable(u"wifi"_s, format);
        for (const auto &[name, apercu, text] : apercus()) {
            PdfReader pdf(apercu());
            QCOMPARE(pdf.document.status(), QPdfDocument::Status::Ready);
            QCOMPARE(pdf.document.pageCount(), 1);
            // 80 mm is 80 / 25.4 * 72 = 226.77 points; both widths are compared as rounded
            // hundredths.
            QCOMPARE(qRound(pdf.document.pagePointSize(0).width() * 100), qRound(width * 100));
            // The page height follows the ticket's lines instead of a fixed paper size, so a short
            // ticket stays well under 600 points.
            QVERIFY2(pdf.document.pagePointSize(0).height() < 600, qPrintable(name));
            // Previews keep accents, so the texts checked below are the stored, unfolded ones.
            const QString all = pdfText(pdf.bytes);
            QVERIFY2(all.contains(text), qPrintable(name + u": "_s + all));
            QVERIFY2(all.contains(u"Hôtel du Lac"_s), qPrintable(name));
            QVERIFY2(all.contains(u"Merci de votre visite"_s), qPrintable(name));
        }
    }

    // The screens show a ticket's preview in the application's preview dialog.
    void previewInTheDialog()
    {
        // The 58 mm format is stored so the dialog's page width shows the workstation format
        // reached the preview.
        enable(u"wifi"_s, u"58"_s);
        NoOutput output;
        // The dialog receives a factory coroutine rather than the PDF bytes and builds the preview
        // itself when it is shown.
        PdfPreviewDialog dialog(
            []() -> QCoro::Task<QByteArray> {
                // Empty hotel settings ({}) are enough for a preview; the amount and mode still
                // make it a settlement.
                co_return TicketPrinterService::apercuPiscinePdf(acces(u"externe"_s, 2000, u"especes"_s), {},
                                                                 QString(), QString(), QString(), QString());
            },
            u"ticket_piscine"_s, u"Aperçu du ticket"_s, output);
        // Set up before show() so a previewShown signal emitted during show is not missed.
        QSignalSpy shown(&dialog, &PdfPreviewDialog::previewShown);
        dialog.show();
        // wait() runs the event loop until the signal arrives or times out, which lets the
        // coroutine finish.
        QVERIFY(shown.wait());
        QVERIFY(dialog.document());
        QCOMPARE(dialog.document()->pageCount(), 1);
        QCOMPARE(qRound(dialog.document()->pagePointSize(0).width() * 100), 16441);
    }

    // Each row gives an optional room and guest, the line expected on the thermal ticket, and the
    // text expected in the PDF; an empty string means no room line at all.
    void restaurantHeader_data()
    {
        QTest::addColumn<std::optional<QString>>("chambre");
        QTest::addColumn<std::optional<QString>>("client");
        QTest::addColumn<QString>("thermal");
        QTest::addColumn<QString>("pdf");
        // The thermal line abbreviates the room and folds the guest's name; the PDF spells out
        // "Chambre" and keeps the accents.
        QTest::newRow("room and guest") << std::optional(u"12"_s) << std::optional(u"Koné Aïcha"_s)
                                        << u"Ch.12 - Kone Aicha"_s << u"Chambre 12 - Koné Aïcha"_s;
        // An empty guest name is treated the same as no guest: only the room is printed.
        QTest::newRow("room, empty guest")
            << std::optional(u"12"_s) << std::optional(QString()) << u"Chambre 12"_s << u"Chambre 12"_s;
        QTest::newRow("room, no guest")
            << std::optional(u"12"_s) << std::optional<QString>() << u"Chambre 12"_s << u"Chambre 12"_s;
        // A guest without a room prints nothing, so the line after the server is the rule.
        QTest::newRow("no room") << std::optional<QString>() << std::optional(u"Koné"_s) << QString()
                                 << QString();
    }
    void restaurantHeader()
    {
        QFETCH(std::optional<QString>, chambre);
        QFETCH(std::optional<QString>, client);
        enable();
        // The options struct gives the room, guest, currency and phone; the phone replaces the
        // workstation's, while the address still comes from the workstation.
        const QList<Printed> lines = print([&] {
            return TicketPrinterService::imprimer(u"Le Baobab"_s, {ligne(u"Thé"_s, 1, 300)},
                                                  u"Aminata Traoré"_s, u"7"_s,
                                                  {.chambreNumero = chambre,
                                                   .clientNom = client,
                                                   .devise = u"XOF"_s,
                                                   .hotelTelephone = u"70 00 00 00"_s});
        });
        const QStringList all = texts(lines);
        // The first six lines are the restaurant name, the options phone, the workstation address,
        // the "Restaurant" label, a 48-dash rule and the table line with the clock time.
        QCOMPARE(all.mid(0, 6), (QStringList{u"Le Baobab"_s, u"70 00 00 00"_s, u"Avenue de la Paix"_s,
                                             u"Restaurant"_s, rule(48), u"Table 7  |  01/03/2026  09:00"_s}));
        // The server's name is folded on the thermal ticket.
        QCOMPARE(all[6], u"Serveur : Aminata Traore"_s);
        QFETCH(QString, thermal);
        // With no room line expected, the rule that opens the item list moves up into this
        // position.
        QCOMPARE(all[7], thermal.isEmpty() ? rule(48) : thermal);
        // The item row is built by row() against the same 48-character width; the currency comes
        // from the options.
        QVERIFY(all.contains(row(u"x1 The"_s, u"300 XOF"_s, 48)));

        // The preview takes the room and guest as separate arguments instead of through the
        // options struct.
        PdfReader page(TicketPrinterService::apercuPdf(chambre, client, {}, u"Le Baobab"_s,
                                                       {ligne(u"Thé"_s, 1, 300)}, false, u"Aminata Traoré"_s,
                                                       u"7"_s));
        const QString text = pdfText(page.bytes);
        QVERIFY(text.contains(u"Serveur : Aminata Traoré"_s));
        QVERIFY(text.contains(u"Thé"_s));
        QFETCH(QString, pdf);
        if (!pdf.isEmpty())
            QVERIFY2(text.contains(pdf), qPrintable(text));
        else
            QVERIFY(!text.contains(u"Chambre"_s));
    }

    // The leisure ticket from the rule above its item row to its end.
    void leisureTickets_data()
    {
        // The kind column picks which of the four leisure operations is run for the row.
        QTest::addColumn<int>(
            "kind"); // 0 pool admission, 1 pool settlement, 2 game booking, 3 game settlement
        QTest::addColumn<std::optional<ConfigHotel>>("config");
        QTest::addColumn<double>("tarif");
        QTest::addColumn<std::optional<QString>>("mode");
        QTest::addColumn<QStringList>("tail");
        const QString r = rule(48);
        const auto item = [](const QString &label, const QString &amount) { return row(label, amount, 48); };
        // Both settings use the RNI regime with 18 as the third argument; the last argument says
        // whether the tariff already includes tax.
        const std::optional<ConfigHotel> ttc = hotel(u"RNI"_s, 0, 18, true);
        const std::optional<ConfigHotel> ht = hotel(u"RNI"_s, 0, 18, false);
        // Every leisure ticket ends the same way: one line fed, the thank-you line, three lines
        // fed and the cut.
        const QStringList end{u"<feed 1>"_s, u"Merci de votre visite"_s, u"<feed 3>"_s, u"<cut>"_s};

        // With tax included, the 5000 tariff splits into 5000 / 1.18 = 4237.29, printed 4 237, and
        // 762.71, printed 763; the printed parts add up to 5 000.
        QTest::newRow("pool settlement, prices with tax: parts add up")
            << 1 << ttc << 5000.0 << std::optional(u"especes"_s)
            << QStringList{item(u"Acces piscine"_s, u"4 237 FCFA"_s),
                           r,
                           item(u"Sous-total HT"_s, u"4 237 FCFA"_s),
                           item(u"TVA 18%"_s, u"763 FCFA"_s),
                           r,
                           u"TOTAL TTC : 5 000 FCFA"_s,
                           r,
                           u"Mode : Especes"_s} +
                   end;
        // With prices before tax, 18% is added on top: 5000 + 900 = 5900.
        QTest::newRow("pool settlement, prices before tax")
            << 1 << ht << 5000.0 << std::optional(u"mobile_money"_s)
            << QStringList{item(u"Acces piscine"_s, u"5 000 FCFA"_s),
                           r,
                           item(u"Sous-total HT"_s, u"5 000 FCFA"_s),
                           item(u"TVA 18%"_s, u"900 FCFA"_s),
                           r,
                           u"TOTAL TTC : 5 900 FCFA"_s,
                           r,
                           u"Mode : Mobile Money"_s} +
                   end;
        // An admission shows only the plain total; the payment mode passed here is not printed.
        QTest::newRow("pool admission, prices with tax")
            << 0 << ttc << 5000.0 << std::optional(u"especes"_s)
            << QStringList{item(u"Acces piscine"_s, u"5 000 FCFA"_s), r, u"TOTAL : 5 000 FCFA"_s} + end;
        // Before tax an admission adds a note that VAT is charged at settlement instead of showing
        // tax lines.
        QTest::newRow("pool admission, prices before tax")
            << 0 << ht << 5000.0 << std::optional<QString>()
            << QStringList{item(u"Acces piscine"_s, u"5 000 FCFA"_s), r, u"TOTAL : 5 000 FCFA"_s,
                           u"* Montant HT - TVA applicable au reglement"_s} +
                   end;
        // The regime is still recognised with surrounding spaces and in lower case: 1000 + 18% =
        // 1180.
        QTest::newRow("regime in lower case with spaces")
            << 3 << std::optional(hotel(u" rni "_s, 0, 18, false)) << 1000.0 << std::optional(u"carte"_s)
            << QStringList{item(u"Billard americain"_s, u"1 000 FCFA"_s),
                           r,
                           item(u"Sous-total HT"_s, u"1 000 FCFA"_s),
                           item(u"TVA 18%"_s, u"180 FCFA"_s),
                           r,
                           u"TOTAL TTC : 1 180 FCFA"_s,
                           r,
                           u"Mode : Carte"_s} +
                   end;
        // With 0 as the third argument and 18 as the second, no tax lines appear, so the leisure
        // tax follows the third.
        QTest::newRow("RNI at rate 0")
            << 3 << std::optional(hotel(u"RNI"_s, 18, 0, false)) << 3000.0 << std::optional(u"chambre"_s)
            << QStringList{item(u"Billard americain"_s, u"3 000 FCFA"_s), r, u"TOTAL : 3 000 FCFA"_s, r,
                           u"Mode : Chambre"_s} +
                   end;
        // Without settings there are no tax lines, and a mode with no display label is printed as
        // stored.
        QTest::newRow("no settings, other mode")
            << 3 << std::optional<ConfigHotel>() << 3000.0 << std::optional(u"virement"_s)
            << QStringList{item(u"Billard americain"_s, u"3 000 FCFA"_s), r, u"TOTAL : 3 000 FCFA"_s, r,
                           u"Mode : virement"_s} +
                   end;
        // A settlement without a mode prints no mode line and no rule before it; a zero tariff
        // still prints as 0 FCFA.
        QTest::newRow("settlement without mode")
            << 1 << std::optional<ConfigHotel>() << 0.0 << std::optional<QString>()
            << QStringList{item(u"Acces piscine"_s, u"0 FCFA"_s), r, u"TOTAL : 0 FCFA"_s} + end;
        // Bookings, like pool admissions, show the before-tax note instead of tax lines.
        QTest::newRow("game booking")
            << 2 << ht << 4500.0 << std::optional(u"especes"_s)
            << QStringList{item(u"Billard americain"_s, u"4 500 FCFA"_s), r, u"TOTAL : 4 500 FCFA"_s,
                           u"* Montant HT - TVA applicable au reglement"_s} +
                   end;
    }
    void leisureTickets()
    {
        QFETCH(int, kind);
        QFETCH(std::optional<ConfigHotel>, config);
        QFETCH(double, tarif);
        QFETCH(std::optional<QString>, mode);
        enable();
        // Both values are built for every row; the switch below uses only the one its kind needs.
        const AccesPiscine visite = acces(u"externe"_s, tarif, mode);
        const ReservationLoisir reservation = jeu(tarif, mode);
        // Returns the task without awaiting it, so print() waits for it and reads what reached the
        // wifi transport.
        const QList<Printed> lines = print([&]() -> QCoro::Task<std::optional<QString>> {
            switch (kind) {
            case 0:
                return TicketPrinterService::imprimerReservationPiscine(visite, config, QString(), QString(),
                                                                        QString());
            case 1:
                return TicketPrinterService::imprimerPiscine(visite, config, QString(), QString(), QString());
            case 2:
                return TicketPrinterService::imprimerReservationJeu(config, QString(), QString(), QString(),
                                                                    reservation);
            default:
                return TicketPrinterService::imprimerJeu(config, QString(), QString(), QString(),
                                                         reservation);
            }
        });
        const QStringList all = texts(lines);
        // Skips past the second rule: the first follows the date line and the second closes the
        // information block, so the tail starts at the item row.
        const qsizetype item = all.indexOf(rule(48), all.indexOf(rule(48)) + 1) + 1;
        // The tail is compared through to the cut, so an extra or missing line anywhere after the
        // item row fails.
        QTEST(all.mid(item), "tail");
    }

    void leisureInformationLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<QStringList>("head");
        // Information rows are label-left, value-right rows of the full 48-character width.
        const auto info = [](const QString &label, const QString &value) { return row(label, value, 48); };
        const QStringList header{u"Hotel du Lac"_s, u"+226 25 30 00 00"_s, u"Avenue de la Paix"_s};
        // An admission shows the entry time but no exit or duration, even though an exit time is
        // given.
        QTest::newRow("pool admission, resident") << 0 << u"resident"_s << true
                                                  << header + QStringList{u"ACCES PISCINE"_s,
                                                                          u"01/03/2026  09:00"_s,
                                                                          rule(48),
                                                                          info(u"Client"_s, u"Awa Kone"_s),
                                                                          info(u"Type"_s, u"Resident"_s),
                                                                          info(u"Entree"_s, u"06:40"_s),
                                                                          rule(48)};
        // A settlement adds exit 08:50 and duration 2h10, both taken from the acces() defaults.
        QTest::newRow("pool settlement, group") << 1 << u"groupe"_s << true
                                                << header + QStringList{u"ACCES PISCINE"_s,
                                                                        u"01/03/2026  09:00"_s,
                                                                        rule(48),
                                                                        info(u"Client"_s, u"Awa Kone"_s),
                                                                        info(u"Type"_s, u"Groupe"_s),
                                                                        info(u"Entree"_s, u"06:40"_s),
                                                                        info(u"Sortie"_s, u"08:50"_s),
                                                                        info(u"Duree"_s, u"2h10"_s),
                                                                        rule(48)};
        // Without an exit the duration runs to the clock time, 2h20; a client type the service
        // does not know prints as Groupe.
        QTest::newRow("pool settlement, still in, unknown type")
            << 1 << u"vip"_s << false
            << header + QStringList{u"ACCES PISCINE"_s,
                                    u"01/03/2026  09:00"_s,
                                    rule(48),
                                    info(u"Client"_s, u"Awa Kone"_s),
                                    info(u"Type"_s, u"Groupe"_s),
                                    info(u"Entree"_s, u"06:40"_s),
                                    info(u"Duree"_s, u"2h20"_s),
                                    rule(48)};
        QTest::newRow("game booking") << 2 << QString() << true
                                      << header + QStringList{u"RESERVATION LOISIRS"_s,
                                                              u"01/03/2026  09:00"_s,
                                                              rule(48),
                                                              info(u"Client"_s, u"Paul Zongo"_s),
                                                              info(u"Equipement"_s, u"Billard americain"_s),
                                                              info(u"Debut"_s, u"14:00"_s),
                                                              info(u"Fin"_s, u"16:45"_s),
                                                              info(u"Duree"_s, u"2h"_s),
                                                              rule(48)};
        // The game settlement's head ends at the client row; its later lines are not compared
        // here.
        QTest::newRow("game settlement")
            << 3 << QString() << true
            << header + QStringList{u"LOISIRS"_s, u"01/03/2026  09:00"_s, rule(48),
                                    info(u"Client"_s, u"Paul Zongo"_s)};
    }
    void leisureInformationLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(bool, exit);
        QFETCH(QStringList, head);
        enable();
        // The exit column chooses between the default exit ten minutes before now and no exit at
        // all.
        const AccesPiscine visite =
            acces(type, 5000, u"especes"_s, exit ? std::optional(now.addSecs(-600)) : std::nullopt);
        const QList<Printed> lines = print([&]() -> QCoro::Task<std::optional<QString>> {
            switch (kind) {
            case 0:
                return TicketPrinterService::imprimerReservationPiscine(visite, {}, QString(), QString(),
                                                                        QString());
            case 1:
                return TicketPrinterService::imprimerPiscine(visite, {}, QString(), QString(), QString());
            case 2:
                return TicketPrinterService::imprimerReservationJeu({}, QString(), QString(), QString(),
                                                                    jeu(3000, {}));
            default:
                return TicketPrinterService::imprimerJeu({}, QString(), QString(), QString(), jeu(3000, {}));
            }
        });
        // Only the expected head is compared, so every row's ticket may continue past it.
        QCOMPARE(texts(lines).mid(0, head.size()), head);
        // Index 3 is the title, right after the name, phone and address lines.
        const Printed *title = &lines[3];
        QVERIFY(title->bold && title->align == 1 && title->height == 1);
        // The hotel name line is the only one checked at double width and double height.
        QVERIFY(lines[0].bold && lines[0].width == 2 && lines[0].height == 2);
    }

    // On a system printer the settlement's item row shows the folded name; its information line keeps
    // the name as stored, and the preview keeps both as stored.
    void gameSettlementOnASystemPrinter()
    {
        // The usb type sends a PDF, so the ticket is read with pdfText rather than as ESC/POS
        // lines.
        enable(u"usb"_s);
        QCOMPARE(QCoro::waitFor(TicketPrinterService::imprimerJeu({}, QString(), QString(), QString(),
                                                                  jeu(3000, u"especes"_s))),
                 std::nullopt);
        QCOMPARE(_usb->calls.size(), 1);
        // The PDF's text layer is searched, so both spellings of the equipment can be found on one
        // page.
        const QString printedText = pdfText(_usb->calls.first().ticket);
        QVERIFY2(printedText.contains(u"Billard americain"_s), qPrintable(printedText));
        // The information line keeps the accented name, while the item row above uses the folded
        // one.
        QVERIFY(printedText.contains(u"Billard américain"_s));
        QVERIFY(printedText.contains(u"Mode : Especes"_s));

        const QString preview = pdfText(TicketPrinterService::apercuJeuPdf(
            {}, QString(), QString(), QString(), QString(), jeu(3000, u"especes"_s)));
        // The preview never folds, so the ASCII spelling must be absent from it.
        QVERIFY(!preview.contains(u"Billard americain"_s));
    }

    // On 58 mm paper a long value goes under its label rather than squeezing it to a letter a line.
    void longValueWrapsUnderItsLabel()
    {
        enable(u"wifi"_s, u"58"_s);
        ReservationLoisir reservation = jeu(3000, u"especes"_s);
        // A name too long to share a 32-character line with its label.
        reservation.equipementNom = u"Table de billard américain, grand format"_s;
        PdfReader pdf(
            TicketPrinterService::apercuJeuPdf({}, QString(), QString(), QString(), QString(), reservation));
        // Splits on any run of line breaks, so each visual line of the PDF becomes one entry.
        const QStringList lignes = pdfText(pdf.bytes).split(QRegularExpression(u"[\\r\\n]+"_s));
        // The label stands alone on its line, with the long value placed on the lines below it.
        QVERIFY2(lignes.contains(u"Equipement"_s), qPrintable(lignes.join(u'|')));
        // A short value still shares its line with its label.
        QVERIFY(lignes.contains(u"Client Paul Zongo"_s));
        PdfReadBack(pdf.bytes).shoot(u"ticket_jeu_58"_s);
    }

    void taxLinesOnThePdf()
    {
        enable();
        const QString text = pdfText(TicketPrinterService::apercuPiscinePdf(
            acces(u"externe"_s, 5000, u"especes"_s), hotel(u"RNI"_s, 0, 18, true), QString(), QString(),
            QString(), QString()));
        // The PDF writes the rate with a space before the percent sign, unlike the thermal "TVA
        // 18%".
        QVERIFY2(text.contains(u"TVA 18 %"_s), qPrintable(text));
        QVERIFY(text.contains(u"763 FCFA"_s));
        // Same split as on the thermal ticket: 5000 with tax at 18% gives 4 237 before tax plus
        // 763 tax.
        QVERIFY(text.contains(u"4 237 FCFA"_s));
        QVERIFY(text.contains(u"TOTAL TTC : 5 000 FCFA"_s));
    }

    // The preview's own values win over the workstation's; empty ones take the workstation's.
    void previewFallbacks()
    {
        enable();
        // Every value passed here must appear in the preview, taking precedence over the
        // workstation settings written by enable().
        const QString own = pdfText(TicketPrinterService::apercuReservationJeuPdf(
            {}, u"XOF"_s, u"Rue 12 - Bobo"_s, u"Le Baobab"_s, u"70 11 22 33"_s, jeu(3000, {})));
        for (const QString &expected : {u"3 000 XOF"_s, u"Rue 12 - Bobo"_s, u"Le Baobab"_s, u"70 11 22 33"_s})
            QVERIFY2(own.contains(expected), qPrintable(expected));
        // With all values empty, the currency falls back to FCFA and the header comes from the
        // workstation settings.
        const QString workstation = pdfText(TicketPrinterService::apercuReservationJeuPdf(
            {}, QString(), QString(), QString(), QString(), jeu(3000, {})));
        for (const QString &expected :
             {u"3 000 FCFA"_s, u"Avenue de la Paix"_s, u"Hôtel du Lac"_s, u"+226 25 30 00 00"_s})
            QVERIFY2(workstation.contains(expected), qPrintable(expected));
    }

    // Settings are read once per run; emptying the cache makes the next ticket read them again.
    void settingsCache()
    {
        enable();
        // This first read fills the cache with the wifi type.
        QCOMPARE(TicketPrinterService::config().typeConnexion, u"wifi"_s);
        // Written after the cache was filled, so the next send must not see it yet.
        _prefs->set(u"tp_type"_s, u"bluetooth"_s);
        // Still routed to wifi because the cached settings are used.
        QCOMPARE(QCoro::waitFor(TicketPrinterService::testerImpression(QString(), QString())), std::nullopt);
        QCOMPARE(_wifi->calls.size(), 1);
        QCOMPARE(_bluetooth->calls.size(), 0);

        // Emptying the cache makes the next ticket read the bluetooth type written above.
        TicketPrinterService::configCache.reset();
        QCOMPARE(QCoro::waitFor(TicketPrinterService::testerImpression(QString(), QString())), std::nullopt);
        QCOMPARE(_bluetooth->calls.size(), 1);
    }
};

// Creates the application object that QPdfDocument, the dialog and the sockets need, then runs
// every test slot.
QTEST_MAIN(TicketPrinterServiceTest)
#include "ticket_printer_service_test.moc"
