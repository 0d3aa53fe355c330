// The owner's choice of hotel: the list, the choice, the request and its failures.
#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/page_stack.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace PromoteurHotelSelectionScreenTests {
using namespace std::chrono_literals;

namespace {
// Drives the owner's hotel-choice screen through a two-page stack whose top page is the screen,
// built from a list of hotel JSON objects, with AuthService pointed at a fake server. Tests find
// cards, the access button, the error box and the count label by object name, click them with
// QTest, and read back the screen's chosen hotel. The selection request is answered by whatever
// reply was registered for promoteur_select_hotel.php before the click. Success shows as the stack
// falling back to its root page with the service signed in. Delayed replies let the busy state and
// mid-request clicks be checked.
QJsonObject hotel(const QJsonValue &id, const QJsonValue &nomHotel, const QJsonValue &nom = {})
{
    QJsonObject h{{u"id"_s, id}, {u"nom_hotel"_s, nomHotel}};
    // A default-constructed QJsonValue is Null, not Undefined, so a hotel built with two arguments
    // still carries "nom", set to null, which the "neither" row relies on.
    if (!nom.isUndefined())
        h.insert(u"nom"_s, nom);
    return h;
}

// The success body for a hotel choice: hotel_id echoes the argument, which successLeavesForTheRoot
// then expects to find in AuthService.
QJsonObject selected(int hotelId)
{
    return {{u"status"_s, u"success"_s},
            {u"token"_s, u"owner-token"_s},
            {u"hotel_id"_s, hotelId},
            {u"hotel_nom"_s, u"Hôtel du Lac"_s}};
}

// The choice page pushed above a root page, as the sign-in screen does it.
struct Fixture
{
    // Holds the server_url preference, so the service built after it can be aimed at the fake
    // server.
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
    // Declared after auth, so it is destroyed first and the screen inside it never outlives the
    // service it was given.
    PageStack stack;
    // Points at the stack's top page. It is set in the constructor and found again through the
    // stack.
    PromoteurHotelSelectionScreen *screen;

    explicit Fixture(const QList<QJsonObject> &hotels, QSize size = {900, 640})
    {
        // The address is written before chargerSession is called, so whatever the service reads
        // from preferences already names the fake server.
        prefs.set(u"server_url"_s, server.url());
        auth.chargerSession();
        // A blank root goes in first, so the screen sits at count 2 and leaving it reads as a
        // count of 1.
        stack.push(new QWidget);
        screen = new PromoteurHotelSelectionScreen(auth, 7, u"Kouassi Holding"_s, hotels, u"kouassi"_s,
                                                   u"secret"_s);
        stack.push(screen);
        // The default is 900 by 640. The screenshot test passes its own sizes.
        stack.resize(size);
        stack.show();
    }

    // Cards come back in child order, which the tests take as the order of the hotel list.
    QList<QAbstractButton *> cards() const { return screen->findChildren<QAbstractButton *>(u"hotelCard"_s); }
    BusyButton *button() const { return screen->findChild<BusyButton *>(u"accederHotel"_s); }
    ErrorBox *error() const { return screen->findChild<ErrorBox *>(u"erreurHotel"_s); }
    QString count() const { return screen->findChild<QLabel *>(u"nombreHotels"_s)->text(); }
};

// The first card is id 4 and the second id 9. The tests expect those ids after clicking card 0 or
// card 1.
const QList<QJsonObject> twoHotels{hotel(4, u"Hôtel du Lac"_s), hotel(9, u"Résidence Plateau"_s)};
} // namespace

class PromoteurHotelSelectionScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countLine_data()
    {
        QTest::addColumn<int>("hotels");
        QTest::addColumn<QString>("line");
        // Zero and one take the singular; only two or more add the plural "s".
        QTest::newRow("none") << 0 << u"0 hôtel disponible"_s;
        QTest::newRow("one") << 1 << u"1 hôtel disponible"_s;
        QTest::newRow("two") << 2 << u"2 hôtels disponibles"_s;
    }

    void countLine()
    {
        QFETCH(int, hotels);
        QFETCH(QString, line);
        QList<QJsonObject> list;
        for (int i = 0; i < hotels; ++i)
            list.append(hotel(i + 1, u"H%1"_s.arg(i + 1)));
        Fixture f(list);
        QCOMPARE(f.count(), line);
        QCOMPARE(f.cards().size(), hotels);
        // Nothing is chosen in advance, not even a single hotel.
        QVERIFY(!f.button()->isEnabled());
        QVERIFY(!f.screen->hotelChoisi());
    }

    void hotelNames_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("shown");
        // nom_hotel wins when present. "nom" is used only when nom_hotel is null, and a dash shows
        // when both are null.
        QTest::newRow("nom_hotel") << hotel(1, u"Le Lac"_s, u"autre"_s) << u"Le Lac"_s;
        QTest::newRow("nom_hotel null") << hotel(1, QJsonValue::Null, u"Le Plateau"_s) << u"Le Plateau"_s;
        QTest::newRow("neither") << hotel(1, QJsonValue::Null) << u"—"_s;
    }

    void hotelNames()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, shown);
        Fixture f({entry});
        QCOMPARE(f.cards().first()->text(), shown);
    }

    void entryWithoutIdCannotBeChosen()
    {
        // "x" gives no id, so its card is disabled. The text "12" is still read as id 12. Both
        // entries count toward the line.
        Fixture f({hotel(u"x"_s, u"Sans id"_s), hotel(u"12"_s, u"Id en texte"_s)});
        QCOMPARE(f.count(), u"2 hôtels disponibles"_s);
        QVERIFY(!f.cards().at(0)->isEnabled());
        // Clicking the disabled card must not enable the access button.
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QVERIFY(!f.button()->isEnabled());
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QCOMPARE(f.screen->hotelChoisi(), 12);
    }

    void choosingAgainKeepsTheChoice()
    {
        Fixture f(twoHotels);
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        // A second click on the chosen card does not clear the choice.
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QCOMPARE(f.screen->hotelChoisi(), 4);
        QVERIFY(f.button()->isEnabled());
    }

    void successLeavesForTheRoot()
    {
        Fixture f(twoHotels);
        // The reply is registered before the click, because the request is sent on the button
        // press.
        f.server.on(u"promoteur_select_hotel.php"_s, FakeReply::json(selected(4)));
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        // Waits for the screen to pop back to the root, which only a success does.
        QTRY_COMPARE(f.stack.count(), 1);
        QVERIFY(f.auth.isConnecte());
        QCOMPARE(f.auth.hotelId(), 4);
    }

    void failureShowsTheMessageAndAllowsARetry_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        // Covers three failure shapes: the server's own message, status "error" with no message
        // (generic text), and an HTML page (status code in the text).
        QTest::newRow("server's message") << FakeReply::error(u"Hôtel suspendu"_s) << u"Hôtel suspendu"_s;
        QTest::newRow("no message") << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}})
                                    << u"Erreur de connexion"_s;
        QTest::newRow("HTML page") << FakeReply::html(500) << u"Erreur serveur (500)"_s;
    }

    void failureShowsTheMessageAndAllowsARetry()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        Fixture f(twoHotels);
        f.server.on(u"promoteur_select_hotel.php"_s, reply);
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_COMPARE(f.error()->message(), shown);
        // On failure the screen stays on the stack, keeps hotel 9 and re-enables the button.
        QCOMPARE(f.stack.count(), 2);
        QVERIFY(!f.auth.isConnecte());
        QCOMPARE(f.screen->hotelChoisi(), 9);
        QVERIFY(f.button()->isEnabled());

        // The second attempt clears the box at once and shows the new message if it fails too.
        FakeReply slow = FakeReply::error(u"Toujours suspendu"_s);
        // The 300 ms delay keeps the request in flight, so the cleared box and busy label can be
        // checked before the reply.
        slow.delay = 300ms;
        f.server.on(u"promoteur_select_hotel.php"_s, slow);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QVERIFY(!f.error()->isVisible());
        QVERIFY(!f.button()->isEnabled());
        QCOMPARE(f.button()->text(), u"Connexion…"_s);
        QTRY_COMPARE(f.error()->message(), u"Toujours suspendu"_s);
    }

    void changingTheCardDuringTheRequestKeepsItsHotel()
    {
        Fixture f(twoHotels);
        FakeReply slow = FakeReply::json(selected(4));
        slow.delay = 200ms;
        f.server.on(u"promoteur_select_hotel.php"_s, slow);
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        // Clicking the other card mid-request must not change what was sent. Exactly one request
        // is made, carrying hotel_id 4.
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QTRY_COMPARE(f.stack.count(), 1);
        const auto sent = f.server.requestsTo(u"promoteur_select_hotel.php"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value(u"hotel_id").toInt(), 4);
    }

    void backArrowLeavesNoSession()
    {
        Fixture f(twoHotels);
        QTest::mouseClick(f.screen->findChild<QAbstractButton *>(u"retour"_s), Qt::LeftButton);
        QTRY_COMPARE(f.stack.count(), 1);
        QVERIFY(!f.auth.isConnecte());
        // The back arrow sends nothing to the server.
        QVERIFY(f.server.requests().isEmpty());
    }

    void screenshots()
    {
        // Runs only when a screenshot folder is configured.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            for (const QSize size : {QSize(1100, 700), QSize(480, 700)}) {
                // The third entry has a non-numeric id and no name, so the shot shows a disabled
                // dash card next to the two real ones.
                Fixture f({hotel(4, u"Hôtel du Lac"_s), hotel(9, u"Résidence Plateau"_s),
                           hotel(u"?"_s, QJsonValue::Null)},
                          size);
                f.server.on(u"promoteur_select_hotel.php"_s,
                            FakeReply::error(u"Accès refusé pour cet hôtel"_s));
                QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
                QTest::mouseClick(f.button(), Qt::LeftButton);
                QTRY_VERIFY(f.error()->isVisible());
                QTest::qWait(200); // the chosen card's change of look
                QVERIFY(Screenshots::save(&f.stack,
                                          u"hotels-%1-%2"_s.arg(size.width() >= 600 ? u"wide" : u"narrow",
                                                                dark ? u"dark" : u"light")));
            }
        });
    }
};

} // namespace PromoteurHotelSelectionScreenTests

QTEST_MAIN(PromoteurHotelSelectionScreenTests::PromoteurHotelSelectionScreenTest)
#include "promoteur_hotel_selection_screen_test.moc"
