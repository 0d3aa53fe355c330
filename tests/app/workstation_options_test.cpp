// The command-line options that point a workstation at its server and hotel.
#include "services/auth_service.h"
#include "support/temp_preferences.h"
#include "app/workstation_options.h"

#include <QCommandLineParser>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Prepends a program name because QCommandLineParser takes the first argument as the executable; a
// fresh parser for each call keeps options from carrying over.
WorkstationOptions parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    return WorkstationOptions::parse(QStringList{u"bivora"_s} + arguments, parser);
}
} // namespace

class WorkstationOptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accepted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<int>("hotelId");
        QTest::addColumn<QString>("hotelNom");
        // With no options every field stays empty; value_or turns an empty one into "" or 0 for
        // the comparison.
        QTest::newRow("none") << QStringList{} << QString() << 0 << QString();
        QTest::newRow("all three") << QStringList{u"--server-url"_s, u"http://192.168.1.10/bivora"_s,
                                                  u"--hotel-id"_s,   u"1"_s,
                                                  u"--hotel-nom"_s,  u"Hôtel du Lac"_s}
                                   << u"http://192.168.1.10/bivora"_s << 1 << u"Hôtel du Lac"_s;
        // The "=" form is accepted; every trailing slash is removed while the scheme, host and
        // port are kept.
        QTest::newRow("trailing slashes dropped, https, port")
            << QStringList{u"--server-url=https://hotel.example:8443/bivora//"_s}
            << u"https://hotel.example:8443/bivora"_s << 0 << QString();
        // Each option can be given without the others.
        QTest::newRow("hotel alone") << QStringList{u"--hotel-id"_s, u"42"_s} << QString() << 42 << QString();
    }
    void accepted()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, serverUrl);
        QFETCH(int, hotelId);
        QFETCH(QString, hotelNom);
        const WorkstationOptions options = parse(arguments);
        // An empty error marks the arguments as accepted.
        QCOMPARE(options.error, QString());
        QCOMPARE(options.serverUrl.value_or(QString()), serverUrl);
        QCOMPARE(options.hotelId.value_or(0), hotelId);
        QCOMPARE(options.hotelNom.value_or(QString()), hotelNom);
    }

    void rejected_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentions");
        // The hotel id must be a whole number of at least 1 that fits in an int; 99999999999 is
        // beyond the 32-bit range.
        QTest::newRow("hotel not a number") << QStringList{u"--hotel-id"_s, u"abc"_s} << u"--hotel-id"_s;
        QTest::newRow("hotel zero") << QStringList{u"--hotel-id"_s, u"0"_s} << u"--hotel-id"_s;
        QTest::newRow("hotel negative") << QStringList{u"--hotel-id=-3"_s} << u"--hotel-id"_s;
        QTest::newRow("hotel decimal") << QStringList{u"--hotel-id"_s, u"1.5"_s} << u"--hotel-id"_s;
        QTest::newRow("hotel too large") << QStringList{u"--hotel-id"_s, u"99999999999"_s} << u"--hotel-id"_s;
        // The URL needs an http or https scheme, no query and no space.
        QTest::newRow("server without scheme")
            << QStringList{u"--server-url"_s, u"192.168.1.10"_s} << u"--server-url"_s;
        QTest::newRow("server over ftp")
            << QStringList{u"--server-url"_s, u"ftp://hotel/bivora"_s} << u"--server-url"_s;
        QTest::newRow("server with a query")
            << QStringList{u"--server-url"_s, u"http://hotel/?x=1"_s} << u"--server-url"_s;
        QTest::newRow("server with a space")
            << QStringList{u"--server-url"_s, u"http://ho tel/bivora"_s} << u"--server-url"_s;
        // For an unknown option the error names it without its dashes.
        QTest::newRow("unknown option") << QStringList{u"--hotel"_s, u"1"_s} << u"hotel"_s;
        QTest::newRow("missing value") << QStringList{u"--hotel-id"_s} << u"--hotel-id"_s;
    }
    void rejected()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentions);
        const WorkstationOptions options = parse(arguments);
        // QVERIFY2 prints the actual message when the check fails.
        QVERIFY2(options.error.contains(mentions), qPrintable(options.error));
    }

    // Saved before the session is restored, so the first sign-in already goes to the right place.
    void savedBeforeTheSession()
    {
        TempPreferences prefs;
        prefs.set(u"hotel_nom"_s, u"Ancien nom"_s);
        // Only the URL and the hotel id are given; the trailing slash is dropped before saving.
        parse({u"--server-url"_s, u"http://192.168.1.10/bivora/"_s, u"--hotel-id"_s, u"7"_s}).save();
        AuthService auth;
        auth.chargerSession();
        QCOMPARE(auth.serverUrl(), u"http://192.168.1.10/bivora"_s);
        QCOMPARE(auth.hotelId(), 7);
        QCOMPARE(auth.hotelNom(), u"Ancien nom"_s); // only what was given is written

        // Saving options that were not given leaves the stored values alone.
        parse({}).save();
        QCOMPARE(prefs.value(u"hotel_id"_s).toInt(), 7);
    }
};

QTEST_GUILESS_MAIN(WorkstationOptionsTest)
#include "workstation_options_test.moc"
