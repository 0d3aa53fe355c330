// The ticket printer settings in the workstation's preferences: defaults, the fourteen keys, paper.
#include "models/ticket_printer_config.h"
#include "support/temp_preferences.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how the ticket printer settings load from and save to the workstation's preferences. Each
// test first opens a TempPreferences, so charger and sauvegarder work on preferences that start
// without any keys, and the test can read or set those preferences directly by key. Loading with
// nothing stored gives the defaults. Saving writes each field under its tp_ key, and loading reads
// the fields back. The paper format sets the line width in characters and in millimetres.
class TicketPrinterConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workstationWithoutSettings()
    {
        TempPreferences prefs;
        const TicketPrinterConfig config = TicketPrinterConfig::charger();
        QCOMPARE(config.actif, false);
        QCOMPARE(config.typeConnexion, u"wifi"_s);
        QCOMPARE(config.port, 9100);
        QCOMPARE(config.formatPapier, u"80"_s);
        QCOMPARE(config.coupure, true);
        QCOMPARE(config.piedTicket, u"Merci de votre visite"_s);
        QCOMPARE(config.deviseTicket, u"FCFA"_s);
        // The connection addresses, device names and hotel details all default to empty text.
        for (const QString &text : {config.adresseIp, config.btAdresse, config.btNom, config.imprimanteUsb,
                                    config.nomHotel, config.telephoneHotel, config.adresseHotel})
            QVERIFY(text.isEmpty());
    }

    void savedUnderTheirKeysAndReadBack()
    {
        TempPreferences prefs;
        // Every field is set away from its default, so reading it back shows that its key was
        // written.
        TicketPrinterConfig config;
        config.actif = true;
        config.typeConnexion = u"bluetooth"_s;
        config.adresseIp = u"192.168.1.50"_s;
        config.port = 9101;
        config.btAdresse = u"00:11:22:33:44:55"_s;
        config.btNom = u"MTP-II"_s;
        config.imprimanteUsb = u"Caisse Bar"_s;
        config.formatPapier = u"58"_s;
        config.coupure = false;
        config.piedTicket = QString();
        config.nomHotel = u"Hôtel du Lac"_s;
        config.telephoneHotel = u"+226 25 00 00 00"_s;
        config.adresseHotel = u"Avenue de la Paix - Ouagadougou"_s;
        config.deviseTicket = u"XOF"_s;
        // sauvegarder returns true when it succeeds.
        QVERIFY(config.sauvegarder());

        // Each field is read straight from the preferences under its own key.
        QCOMPARE(prefs.value(u"tp_actif"_s).toBool(), true);
        QCOMPARE(prefs.value(u"tp_type"_s).toString(), u"bluetooth"_s);
        QCOMPARE(prefs.value(u"tp_ip"_s).toString(), u"192.168.1.50"_s);
        QCOMPARE(prefs.value(u"tp_port"_s).toInt(), 9101);
        QCOMPARE(prefs.value(u"tp_bt_addr"_s).toString(), u"00:11:22:33:44:55"_s);
        QCOMPARE(prefs.value(u"tp_bt_nom"_s).toString(), u"MTP-II"_s);
        QCOMPARE(prefs.value(u"tp_usb"_s).toString(), u"Caisse Bar"_s);
        QCOMPARE(prefs.value(u"tp_format"_s).toString(), u"58"_s);
        QCOMPARE(prefs.value(u"tp_coupure"_s).toBool(), false);
        QVERIFY(prefs.contains(u"tp_pied"_s)); // an empty footer is kept, not reset to the default
        QCOMPARE(prefs.value(u"tp_hotel_nom"_s).toString(), u"Hôtel du Lac"_s);
        QCOMPARE(prefs.value(u"tp_hotel_tel"_s).toString(), u"+226 25 00 00 00"_s);
        QCOMPARE(prefs.value(u"tp_hotel_adr"_s).toString(), u"Avenue de la Paix - Ouagadougou"_s);
        QCOMPARE(prefs.value(u"tp_devise"_s).toString(), u"XOF"_s);

        // A fresh charger reads the saved values back.
        const TicketPrinterConfig read = TicketPrinterConfig::charger();
        QCOMPARE(read.actif, true);
        QCOMPARE(read.typeConnexion, u"bluetooth"_s);
        QCOMPARE(read.port, 9101);
        QCOMPARE(read.btNom, u"MTP-II"_s);
        QCOMPARE(read.coupure, false);
        QCOMPARE(read.piedTicket, QString());
        QCOMPARE(read.nomHotel, u"Hôtel du Lac"_s);
        QCOMPARE(read.deviseTicket, u"XOF"_s);
    }

    void paperWidth_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("millimetres");
        // Only the exact text 58 selects 32 characters over 58 mm; anything else, including empty
        // text, 57 or 58 with a space, gives 48 characters over 80 mm.
        QTest::newRow("58") << u"58"_s << 32 << 58;
        QTest::newRow("80") << u"80"_s << 48 << 80;
        QTest::newRow("empty") << QString() << 48 << 80;
        QTest::newRow("58 with a space") << u"58 "_s << 48 << 80;
        QTest::newRow("57") << u"57"_s << 48 << 80;
    }
    void paperWidth()
    {
        TempPreferences prefs;
        QFETCH(QString, format);
        // The format is stored before charger runs, so the widths come from the loaded value.
        prefs.set(u"tp_format"_s, format);
        const TicketPrinterConfig config = TicketPrinterConfig::charger();
        // QTEST compares each value with the data column of that name.
        QTEST(config.caracteresParLigne(), "characters");
        QTEST(config.largeurMm(), "millimetres");
    }
};

QTEST_GUILESS_MAIN(TicketPrinterConfigTest)
#include "ticket_printer_config_test.moc"
