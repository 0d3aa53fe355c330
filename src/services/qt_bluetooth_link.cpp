// The Bluetooth printer link on Qt Bluetooth: RFCOMM to the device's serial port service.
#include "services/qt_bluetooth_link.h"

#include "base/signal_latch.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>

using namespace Qt::StringLiterals;

QtBluetoothLink::QtBluetoothLink()
    : _socket(std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol))
    , _latch(std::make_unique<SignalLatch>())
{
    // The error handler has the latch as its context object, so once the destructor has dropped
    // the latch an error signal no longer reaches this object; until then any error sets _failed.
    QObject::connect(_socket.get(), &QBluetoothSocket::errorOccurred, _latch.get(),
                     [this] { _failed = true; });
    // Errors and disconnection wake any pending wait, so a connect or a write ends as soon as the
    // link breaks instead of running out its delay.
    _latch->watch(_socket.get(), &QBluetoothSocket::errorOccurred);
    _latch->watch(_socket.get(), &QBluetoothSocket::disconnected);
}

QtBluetoothLink::~QtBluetoothLink()
{
    // The latch goes first, so that the socket's last signals reach nothing.
    _latch.reset();
    _socket.reset();
}

QCoro::Task<bool> QtBluetoothLink::connecter(QString adresse, std::chrono::milliseconds delai)
{
    const QBluetoothAddress address(adresse);
    // A string that does not parse as a Bluetooth address gives a null address, and no connection
    // is attempted.
    if (address.isNull())
        co_return false;
    _latch->watch(_socket.get(), &QBluetoothSocket::connected);
    // The latch is rearmed before the connect starts, so the wait below ends on this attempt's
    // connected, error or disconnected signal, or on the delay.
    _latch->rearm();
    // Thermal printers offer their serial port service (SPP); the platform finds its channel.
    _socket->connectToService(address, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    co_await _latch->wait(delai);
    // The wait may have ended on the delay, an error or a disconnect; only a connected socket with
    // no error counts. Otherwise abort drops the attempt still pending.
    if (_failed || _socket->state() != QBluetoothSocket::SocketState::ConnectedState) {
        _socket->abort();
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> QtBluetoothLink::ecrire(QByteArray donnees,
                                                            std::chrono::milliseconds delai)
{
    _latch->watch(_socket.get(), &QIODevice::bytesWritten);
    // A write that takes fewer bytes than given returns the socket's error text before anything is
    // waited for.
    if (_socket->write(donnees) != donnees.size())
        co_return _socket->errorString();
    // Each pass waits for the next bytesWritten, error or disconnect, so the delay bounds the time
    // between two pieces of progress and not the whole send: with a 2 s delay, a buffer that
    // drains in three steps may take up to 6 s.
    while (!_failed && _socket->state() == QBluetoothSocket::SocketState::ConnectedState &&
           _socket->bytesToWrite() > 0) {
        _latch->rearm();
        if (!co_await _latch->wait(delai))
            co_return u"délai d'envoi dépassé"_s;
    }
    // The loop also stops on an error or a lost link; only a drained buffer on a live connection
    // gives nullopt.
    if (_failed || _socket->state() != QBluetoothSocket::SocketState::ConnectedState)
        co_return _socket->errorString();
    co_return std::nullopt;
}

QCoro::Task<void> QtBluetoothLink::deconnecter()
{
    // The task completes at once, without waiting for the disconnected signal.
    _socket->disconnectFromService();
    co_return;
}

QCoro::Task<QList<AppareilBluetooth>> QtBluetoothLink::appareilsAppaires(std::chrono::milliseconds delai)
{
    // Without a local adapter, no discovery is started.
    if (QBluetoothLocalDevice::allDevices().isEmpty())
        co_return {};
    QBluetoothLocalDevice local;
    if (!local.isValid())
        co_return {};
    QBluetoothDeviceDiscoveryAgent agent;
    SignalLatch latch;
    latch.watch(&agent, &QBluetoothDeviceDiscoveryAgent::finished);
    latch.watch(&agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred);
    latch.watch(&agent, &QBluetoothDeviceDiscoveryAgent::canceled);
    agent.start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    // The discovery ends on finished, error or cancel, or after delai; stop then ends one still
    // running when the delay ran out, and any error gives an empty list.
    co_await latch.wait(delai);
    agent.stop();
    if (agent.error() != QBluetoothDeviceDiscoveryAgent::NoError)
        co_return {};
    QList<AppareilBluetooth> appareils;
    for (const QBluetoothDeviceInfo &device : agent.discoveredDevices()) {
        // The discovery also reports nearby devices that were never paired; those are skipped.
        if (local.pairingStatus(device.address()) == QBluetoothLocalDevice::Unpaired)
            continue;
        AppareilBluetooth appareil;
        appareil.nom = device.name();
        appareil.adresse = device.address().toString();
        appareils.append(appareil);
    }
    co_return appareils;
}
