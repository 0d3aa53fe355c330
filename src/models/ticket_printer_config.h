// The workstation's thermal ticket printer settings, kept in the local preferences under "tp_" keys.
#pragma once

#include <QString>

struct TicketPrinterConfig
{
    bool actif = false;
    QString typeConnexion = QStringLiteral("wifi"); // "wifi", "bluetooth" or "usb", compared exactly
    QString adresseIp;                              // IP address or host name of a network printer
    int port = 9100;
    QString btAdresse;                           // device address of a paired Bluetooth printer
    QString btNom;                               // its display name, for messages only
    QString imprimanteUsb;                       // exact name of a system printer
    QString formatPapier = QStringLiteral("80"); // "58" selects 58 mm paper, anything else 80 mm
    bool coupure = true;
    QString piedTicket = QStringLiteral("Merci de votre visite");
    QString nomHotel;
    QString telephoneHotel;
    QString adresseHotel;
    QString deviseTicket = QStringLiteral("FCFA");

    // A new record read from the store, each missing key taking its default.
    static TicketPrinterConfig charger();
    // Writes the fourteen keys in the order of the fields.
    void sauvegarder() const;

    bool papier58() const { return formatPapier == u"58"; }
    // Characters on a full line of normal-size text.
    int caracteresParLigne() const { return papier58() ? 32 : 48; }
    // Paper width in millimetres.
    int largeurMm() const { return papier58() ? 58 : 80; }
};
