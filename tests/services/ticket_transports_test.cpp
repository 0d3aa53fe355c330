// The three ways a ticket reaches its printer: raw TCP against a local peer, Bluetooth and the system
// printers through recording fakes of the platform, with every error text the user may read.
#include "services/bluetooth_ticket_transport.h"
#include "services/qt_bluetooth_link.h"
#include "documents/system_printer_transport.h"
#include "services/tcp_ticket_transport.h"
#include "support/printer_peer.h"
#include "support/test_clock.h"

#include <QBluetoothLocalDevice>
#include <QCoro/QCoroTask>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// What a fake Bluetooth link is told to do, and what it saw.
struct LinkScript
{
    // connects is what connecter returns, writeError is what ecrire returns, and throwsOnConnect
    // makes connecter throw instead of returning.
    bool connects = true;
    std::optional<QString> writeError;
    bool throwsOnConnect = false;

    // calls records each link method in the order it was used, and address and written keep the
    // last arguments given.
    QStringList calls;
    QString address;
    QByteArray written;
};

class FakeLink : public BluetoothLink
{
public:
    // The link keeps a reference to the script, so the script must outlive every link made from
    // it.
    explicit FakeLink(LinkScript &script)
        : _script(script)
    {}
    QCoro::Task<bool> connecter(QString adresse, std::chrono::milliseconds) override
    {
        _script.calls << u"connecter"_s;
        _script.address = adresse;
        // The thrown message reaches the user inside the transport's Bluetooth error text.
        if (_script.throwsOnConnect)
            throw std::runtime_error("adaptateur absent");
        co_return _script.connects;
    }
    QCoro::Task<std::optional<QString>> ecrire(QByteArray donnees, std::chrono::milliseconds) override
    {
        _script.calls << u"ecrire"_s;
        _script.written = donnees;
        const std::optional<QString> error = _script.writeError; // QCoro 0.8 moves from what co_return names
        co_return error;
    }
    QCoro::Task<void> deconnecter() override
    {
        _script.calls << u"deconnecter"_s;
        co_return;
    }

private:
    LinkScript &_script;
};

// The printer list and the print outcome are set by the test, and the jobs are recorded.
class FakePrinters : public SystemPrinters
{
public:
    QList<ImprimanteSysteme> installed;
    std::optional<QString> printError;
    bool throws = false;
    // mutable lets the const imprimer record its jobs.
    mutable QList<std::pair<ImprimanteSysteme, QByteArray>> jobs;

    QList<ImprimanteSysteme> imprimantes() const override
    {
        if (throws)
            throw std::runtime_error("service d'impression arrêté");
        return installed;
    }
    std::optional<QString> imprimer(const ImprimanteSysteme &imprimante, const QByteArray &pdf) const override
    {
        // A job is recorded even when an error is returned, so a refused job still counts as one.
        jobs.append({imprimante, pdf});
        return printError;
    }
};

// Builds an active network printer config, on the local loopback address unless another address is
// given.
TicketPrinterConfig network(quint16 port, const QString &address = u"127.0.0.1"_s)
{
    TicketPrinterConfig config;
    config.actif = true;
    config.adresseIp = address;
    config.port = port;
    return config;
}

// Blocks until the transport finishes. nullopt means the ticket was sent; otherwise the result is
// the error text shown to the user.
std::optional<QString> send(TicketTransport &transport, const QByteArray &bytes,
                            const TicketPrinterConfig &config)
{
    return QCoro::waitFor(transport.envoyer(bytes, config));
}

} // namespace

class TicketTransportsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void networkPrinterReceivesEveryByte()
    {
        PrinterPeer peer;
        TcpTicketTransport transport;
        QByteArray ticket;
        // All 256 byte values, repeated 40 times for 10240 bytes, must arrive unchanged, control
        // bytes and zero included.
        for (int i = 0; i < 256; ++i)
            ticket.append(char(i));
        ticket = ticket.repeated(40);
        QCOMPARE(send(transport, ticket, network(peer.port())), std::nullopt);
        // Waits until the transport has closed its end, then checks that it opened only one
        // connection.
        QTRY_VERIFY(peer.clientClosed());
        QCOMPARE(peer.received(), ticket);
        QCOMPARE(peer.connections(), 1);
    }

    void networkPrinterFailures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("error");
        // A missing address is reported on its own, without a port.
        QTest::newRow("no address") << QString() << 9100 << u"Adresse IP non configurée"_s;
        QTest::newRow("port out of range")
            << u"127.0.0.1"_s << 70000 << u"Connexion WiFi impossible (127.0.0.1:70000) : port invalide"_s;
        QTest::newRow("port 0") << u"10.0.0.9"_s << 0
                                << u"Connexion WiFi impossible (10.0.0.9:0) : port invalide"_s;
    }
    void networkPrinterFailures()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        // The port is set after building the config because network's quint16 parameter could not
        // carry 70000.
        TicketPrinterConfig config = network(0, address);
        config.port = port;
        TcpTicketTransport transport;
        QTEST(send(transport, "x", config).value_or(QString()), "error");
    }

    void networkPrinterSwitchedOff()
    {
        // A port nothing listens on, so the connection is refused.
        const quint16 port = closedPort();
        TcpTicketTransport transport;
        const QString error = send(transport, "ticket", network(port)).value_or(QString());
        const QString prefix = u"Connexion WiFi impossible (127.0.0.1:%1) : "_s.arg(port);
        QVERIFY2(error.startsWith(prefix), qPrintable(error));
        // The fixed prefix must be followed by the system's own reason.
        QVERIFY(error.size() > prefix.size()); // the system's reason follows
    }

    void peerClosingMidStreamIsAnError()
    {
        PrinterPeer peer(PrinterPeer::CloseMidStream);
        TcpTicketTransport transport;
        // The peer closes after part of the data, so the write itself must fail, and fewer bytes
        // than were sent arrive.
        const QByteArray large(32 * 1024 * 1024, 'A'); // far more than the system buffers hold
        const QString error = send(transport, large, network(peer.port())).value_or(QString());
        QVERIFY2(error.startsWith(u"Connexion WiFi impossible (127.0.0.1:%1) : "_s.arg(peer.port())),
                 qPrintable(error));
        QVERIFY(peer.received().size() < large.size());
    }

    void peerThatStopsReadingTimesOut()
    {
        // Scales the transport's deadlines down to 1% so the send timeout passes quickly. The peer
        // never reads, so the 64 MiB cannot drain.
        TimeScale fast(0.01);
        PrinterPeer peer(PrinterPeer::NeverRead);
        TcpTicketTransport transport;
        const QByteArray large(64 * 1024 * 1024, 'A');
        QCOMPARE(send(transport, large, network(peer.port())).value_or(QString()),
                 u"Connexion WiFi impossible (127.0.0.1:%1) : délai d'envoi dépassé"_s.arg(peer.port()));
    }

    // calls is the exact sequence of link methods expected. With no device chosen, no link method
    // is called at all.
    void bluetoothOutcomes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<std::optional<QString>>("writeError");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<std::optional<QString>>("result");
        const QString address = u"00:11:22:33:44:55"_s;
        const QStringList all{u"connecter"_s, u"ecrire"_s, u"deconnecter"_s};
        QTest::newRow("printed") << address << u"MTP-II"_s << true << std::optional<QString>() << false << all
                                 << std::optional<QString>();
        QTest::newRow("no device chosen")
            << QString() << u"MTP-II"_s << true << std::optional<QString>() << false << QStringList()
            << std::optional(u"Aucun appareil Bluetooth sélectionné"_s);
        // A refused connection makes no write and no disconnect.
        QTest::newRow("connection refused")
            << address << u"MTP-II"_s << false << std::optional<QString>() << false
            << QStringList{u"connecter"_s} << std::optional(u"Impossible de connecter \"MTP-II\""_s);
        // An empty name is still quoted in the message.
        QTest::newRow("connection refused, no name")
            << address << QString() << false << std::optional<QString>() << false
            << QStringList{u"connecter"_s} << std::optional(u"Impossible de connecter \"\""_s);
        // A write error still ends with a disconnect and is prefixed with the Bluetooth error
        // text.
        QTest::newRow("write cut short")
            << address << u"MTP-II"_s << true << std::optional(u"Connexion perdue"_s) << false << all
            << std::optional(u"Erreur Bluetooth : Connexion perdue"_s);
        // A throwing connect leaves only the connecter call recorded.
        QTest::newRow("platform error")
            << address << u"MTP-II"_s << true << std::optional<QString>() << true
            << QStringList{u"connecter"_s} << std::optional(u"Erreur Bluetooth : adaptateur absent"_s);
    }
    void bluetoothOutcomes()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        LinkScript script;
        QFETCH(bool, connects);
        script.connects = connects;
        QFETCH(std::optional<QString>, writeError);
        script.writeError = writeError;
        QFETCH(bool, throws);
        script.throwsOnConnect = throws;
        // The factory makes a new fake link each time it is called, all sharing the one script.
        BluetoothTicketTransport transport([&script] { return std::make_unique<FakeLink>(script); });
        TicketPrinterConfig config;
        config.typeConnexion = u"bluetooth"_s;
        config.btAdresse = address;
        config.btNom = name;
        QTEST(send(transport, "\x1B@ticket", config), "result");
        QTEST(script.calls, "calls");
        // The address and the bytes can only be checked when a write actually happened.
        if (script.calls.contains(u"ecrire"_s)) {
            QCOMPARE(script.address, address);
            QCOMPARE(script.written, QByteArray("\x1B@ticket"));
        }
    }

    // The platform link on a machine without an adapter: no connection and no device, within the
    // time allowed, rather than a hang.
    void bluetoothWithoutAdapter()
    {
        // On a machine with an adapter, the calls below could reach real devices, so the test is
        // skipped.
        if (!QBluetoothLocalDevice::allDevices().isEmpty())
            QSKIP("this machine has a Bluetooth adapter");
        QtBluetoothLink link;
        // Both a malformed address and a well-formed one give false within their timeouts, and the
        // paired device list is empty.
        QCOMPARE(QCoro::waitFor(link.connecter(u"not an address"_s, 1s)), false);
        QCOMPARE(QCoro::waitFor(link.connecter(u"00:11:22:33:44:55"_s, 2s)), false);
        QCOMPARE(QCoro::waitFor(QtBluetoothLink::appareilsAppaires(2s)), QList<AppareilBluetooth>());
    }

    // chosen is matched against display names exactly. Case matters, and the identifier is not
    // accepted in place of the name.
    void systemPrinterOutcomes_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<std::optional<QString>>("printError");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("printed by display name")
            << u"Caisse Bar"_s << std::optional<QString>() << false << 1 << std::optional<QString>();
        QTest::newRow("none chosen") << QString() << std::optional<QString>() << false << 0
                                     << std::optional(u"Aucune imprimante USB sélectionnée"_s);
        QTest::newRow("renamed in the system") << u"Caisse bar"_s << std::optional<QString>() << false << 0
                                               << std::optional(u"Imprimante \"Caisse bar\" introuvable"_s);
        QTest::newRow("identifier is not the name") << u"POS80"_s << std::optional<QString>() << false << 0
                                                    << std::optional(u"Imprimante \"POS80\" introuvable"_s);
        QTest::newRow("job refused") << u"Caisse Bar"_s
                                     << std::optional(u"impossible de démarrer l'impression"_s) << false << 1
                                     << std::optional(u"Erreur USB : impossible de démarrer l'impression"_s);
        QTest::newRow("print service down") << u"Caisse Bar"_s << std::optional<QString>() << true << 0
                                            << std::optional(u"Erreur USB : service d'impression arrêté"_s);
    }
    void systemPrinterOutcomes()
    {
        auto printers = std::make_shared<FakePrinters>();
        // Each printer is a display name and an identifier, and the job goes to the identifier,
        // here POS80.
        printers->installed = {{u"Bureau"_s, u"HP_Office"_s}, {u"Caisse Bar"_s, u"POS80"_s}};
        QFETCH(std::optional<QString>, printError);
        printers->printError = printError;
        QFETCH(bool, throws);
        printers->throws = throws;
        SystemPrinterTransport transport(printers);
        TicketPrinterConfig config;
        QFETCH(QString, chosen);
        config.imprimanteUsb = chosen;
        // The bytes are handed to the printer as the PDF, unchanged.
        QTEST(send(transport, "%PDF-1.4", config), "result");
        QTEST(int(printers->jobs.size()), "jobs");
        if (!printers->jobs.isEmpty()) {
            QCOMPARE(printers->jobs.first().first.identifiant, u"POS80"_s);
            QCOMPARE(printers->jobs.first().second, QByteArray("%PDF-1.4"));
        }
    }
};

QTEST_GUILESS_MAIN(TicketTransportsTest)
#include "ticket_transports_test.moc"
