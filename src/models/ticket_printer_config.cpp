// The workstation's thermal ticket printer settings, kept in the local preferences under "tp_" keys.
#include "models/ticket_printer_config.h"

#include "base/preferences.h"

using namespace Qt::StringLiterals;

namespace {
// Both charger and sauvegarder use these names. Renaming one leaves the value saved under the old
// name unread, so the default comes back.
const QString actifKey = u"tp_actif"_s;
const QString typeKey = u"tp_type"_s;
const QString ipKey = u"tp_ip"_s;
const QString portKey = u"tp_port"_s;
const QString btAdresseKey = u"tp_bt_addr"_s;
const QString btNomKey = u"tp_bt_nom"_s;
const QString usbKey = u"tp_usb"_s;
const QString formatKey = u"tp_format"_s;
const QString coupureKey = u"tp_coupure"_s;
const QString piedKey = u"tp_pied"_s;
const QString hotelNomKey = u"tp_hotel_nom"_s;
const QString hotelTelKey = u"tp_hotel_tel"_s;
const QString hotelAdrKey = u"tp_hotel_adr"_s;
const QString deviseKey = u"tp_devise"_s;
} // namespace

TicketPrinterConfig TicketPrinterConfig::charger()
{
    const auto store = Preferences::open();
    // A default-built record supplies each fallback, so the field initializers in the header are
    // the only place defaults are set.
    const TicketPrinterConfig defaults;
    TicketPrinterConfig config;
    config.actif = store->value(actifKey, defaults.actif).toBool();
    config.typeConnexion = store->value(typeKey, defaults.typeConnexion).toString();
    config.adresseIp = store->value(ipKey, defaults.adresseIp).toString();
    // QVariant::toInt yields 0 for a value that is not a number, so a corrupted port reads as 0,
    // not 9100.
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

bool TicketPrinterConfig::sauvegarder() const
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
    // The status is read only after the sync, so a write that failed on disk shows up in the
    // return value. Before the sync, setValue alone gives no such report.
    Preferences::sync(*store);
    return store->status() == QSettings::NoError;
}
