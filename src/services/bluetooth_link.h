// A serial connection to a paired Bluetooth printer, as the Bluetooth ticket transport drives it.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

// A paired device as the settings screen lists it.
struct AppareilBluetooth
{
    QString nom;
    QString adresse; // "00:11:22:33:44:55"

    bool operator==(const AppareilBluetooth &) const = default;
};

class BluetoothLink
{
public:
    virtual ~BluetoothLink() = default;

    // True once connected to the device within the time allowed.
    virtual QCoro::Task<bool> connecter(QString adresse, std::chrono::milliseconds delai) = 0;
    // Nothing once the device has taken every byte, else the reason it did not.
    virtual QCoro::Task<std::optional<QString>> ecrire(QByteArray donnees,
                                                       std::chrono::milliseconds delai) = 0;
    virtual QCoro::Task<void> deconnecter() = 0;
};
