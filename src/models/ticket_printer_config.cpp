// The workstation's thermal ticket printer settings, kept in the local preferences under "tp_" keys.
#include "models/ticket_printer_config.h"

#include "base/preferences.h"

namespace {
const QString actifKey = QStringLiteral("tp_actif");
const QString typeKey = QStringLiteral("tp_type");
const QString ipKey = QStringLiteral("tp_ip");
const QString portKey = QStringLiteral("tp_port");
const QString btAdresseKey = QStringLiteral("tp_bt_addr");
const QString btNomKey = QStringLiteral("tp_bt_nom");
const QString usbKey = QStringLiteral("tp_usb");
const QString formatKey = QStringLiteral("tp_format");
const QString coupureKey = QStringLiteral("tp_coupure");
const QString piedKey = QStringLiteral("tp_pied");
const QString hotelNomKey = QStringLiteral("tp_hotel_nom");
const QString hotelTelKey = QStringLiteral("tp_hotel_tel");
const QString hotelAdrKey = QStringLiteral("tp_hotel_adr");
const QString deviseKey = QStringLiteral("tp_devise");
} // namespace

TicketPrinterConfig TicketPrinterConfig::charger()
{
    const auto store = Preferences::open();
    const TicketPrinterConfig defaults;
    TicketPrinterConfig config;
    config.actif = store->value(actifKey, defaults.actif).toBool();
    config.typeConnexion = store->value(typeKey, defaults.typeConnexion).toString();
    config.adresseIp = store->value(ipKey, defaults.adresseIp).toString();
    config.port = store->value(portKey, defaults.port).toInt();
    config.btAdresse = store->value(btAdresseKey, defaults.btAdresse).toString();
    config.btNom = store->value(btNomKey, defaults.btNom).toString();
    config.imprimanteUsb = store->value(usbKey, defaults.imprimanteUsb).toString();
    config.formatPapier = store->value(formatKey, defaults.formatPapier).toString();
    config.coupure = store->value(coupureKey, defaults.coupure).toBool();
    config.piedTicket = store->value(piedKey, defaults.piedTicket).toString();
    config.nomHotel = store->value(hotelNomKey, defaults.nomHotel).toString();
    config.telephoneHotel = store->value(hotelTelKey, defaults.telephoneHotel).toString();
    config.adresseHotel = store->value(hotelAdrKey, defaults.adresseHotel).toString();
    config.deviseTicket = store->value(deviseKey, defaults.deviseTicket).toString();
    return config;
}

void TicketPrinterConfig::sauvegarder() const
{
    const auto store = Preferences::open();
    store->setValue(actifKey, actif);
    store->setValue(typeKey, typeConnexion);
    store->setValue(ipKey, adresseIp);
    store->setValue(portKey, port);
    store->setValue(btAdresseKey, btAdresse);
    store->setValue(btNomKey, btNom);
    store->setValue(usbKey, imprimanteUsb);
    store->setValue(formatKey, formatPapier);
    store->setValue(coupureKey, coupure);
    store->setValue(piedKey, piedTicket);
    store->setValue(hotelNomKey, nomHotel);
    store->setValue(hotelTelKey, telephoneHotel);
    store->setValue(hotelAdrKey, adresseHotel);
    store->setValue(deviseKey, deviseTicket);
    Preferences::sync(*store);
}
