// The Bluetooth printer link on Qt Bluetooth: RFCOMM to the device's serial port service.
#pragma once

#include "services/bluetooth_link.h"

#include <QList>

#include <memory>

class QBluetoothSocket;
class SignalLatch;

class QtBluetoothLink : public BluetoothLink
{
public:
    QtBluetoothLink();
    ~QtBluetoothLink() override;

    QCoro::Task<bool> connecter(QString adresse, std::chrono::milliseconds delai) override;
    QCoro::Task<std::optional<QString>> ecrire(QByteArray donnees, std::chrono::milliseconds delai) override;
    QCoro::Task<void> deconnecter() override;

    // The devices paired with this computer that a discovery finds within the time allowed; an empty
    // list without an adapter or on any failure.
    static QCoro::Task<QList<AppareilBluetooth>> appareilsAppaires(std::chrono::milliseconds delai);

private:
    std::unique_ptr<QBluetoothSocket> _socket;
    std::unique_ptr<SignalLatch> _latch;
    bool _failed = false;
};
