// The workstation's thermal ticket printer settings, kept in the local preferences under "tp_" keys.
#pragma once

#include "base/literals.h"

#include <QString>

struct TicketPrinterConfig
{
    bool actif = false;
    QString typeConnexion = u"wifi"_s; // "wifi", "bluetooth" or "usb", compared exactly
    QString adresseIp;                 // IP address or host name of a network printer
    int port = 9100;
    QString btAdresse;              // device address of a paired Bluetooth printer
    QString btNom;                  // its display name, for messages only
    QString imprimanteUsb;          // exact name of a system printer
    QString formatPapier = u"80"_s; // "58" selects 58 mm paper, anything else 80 mm
    bool coupure = true;
    QString piedTicket = u"Merci de votre visite"_s;
    QString nomHotel;
    QString telephoneHotel;
    QString adresseHotel;
    QString deviseTicket = u"FCFA"_s;

    // A new record read from the store, each missing key taking its default.
    static TicketPrinterConfig charger();
    // Writes the fourteen keys in the order of the fields; false when the store could not be written
    // (a preferences file that cannot be replaced), which leaves what it held before.
    bool sauvegarder() const;

    bool papier58() const { return formatPapier == u"58"; }
    // Characters on a full line of normal-size text.
    int caracteresParLigne() const { return papier58() ? 32 : 48; }
    // Paper width in millimetres.
    int largeurMm() const { return papier58() ? 58 : 80; }

    bool operator==(const TicketPrinterConfig &) const = default;
};
