// The owner's choice of hotel: the list, the choice, the request and its failures.
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/page_stack.h"
#include "screens/auth/promoteur_hotel_selection_screen.h"
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

namespace {
QJsonObject hotel(const QJsonValue &id, const QJsonValue &nomHotel, const QJsonValue &nom = {})
{
    QJsonObject h{{QStringLiteral("id"), id}, {QStringLiteral("nom_hotel"), nomHotel}};
    if (!nom.isUndefined())
        h.insert(QStringLiteral("nom"), nom);
    return h;
}

QJsonObject selected(int hotelId)
{
    return {{QStringLiteral("status"), QStringLiteral("success")},
            {QStringLiteral("token"), QStringLiteral("owner-token")},
            {QStringLiteral("hotel_id"), hotelId},
            {QStringLiteral("hotel_nom"), QStringLiteral("Hôtel du Lac")}};
}

// The choice page pushed above a root page, as the sign-in screen does it.
struct Fixture
{
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;
    PageStack stack;
    PromoteurHotelSelectionScreen *screen;

    explicit Fixture(const QList<QJsonObject> &hotels, QSize size = {900, 640})
    {
        prefs.set(QStringLiteral("server_url"), server.url());
        auth.chargerSession();
        stack.push(new QWidget);
        screen = new PromoteurHotelSelectionScreen(auth, 7, QStringLiteral("Kouassi Holding"), hotels,
                                                   QStringLiteral("kouassi"), QStringLiteral("secret"));
        stack.push(screen);
        stack.resize(size);
        stack.show();
    }

    QList<QAbstractButton *> cards() const
    {
        return screen->findChildren<QAbstractButton *>(QStringLiteral("hotelCard"));
    }
    BusyButton *button() const { return screen->findChild<BusyButton *>(QStringLiteral("accederHotel")); }
    ErrorBox *error() const { return screen->findChild<ErrorBox *>(QStringLiteral("erreurHotel")); }
    QString count() const { return screen->findChild<QLabel *>(QStringLiteral("nombreHotels"))->text(); }
};

const QList<QJsonObject> twoHotels{hotel(4, QStringLiteral("Hôtel du Lac")),
                                   hotel(9, QStringLiteral("Résidence Plateau"))};
} // namespace

class PromoteurHotelSelectionScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countLine_data()
    {
        QTest::addColumn<int>("hotels");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << QStringLiteral("0 hôtel disponible");
        QTest::newRow("one") << 1 << QStringLiteral("1 hôtel disponible");
        QTest::newRow("two") << 2 << QStringLiteral("2 hôtels disponibles");
    }

    void countLine()
    {
        QFETCH(int, hotels);
        QFETCH(QString, line);
        QList<QJsonObject> list;
        for (int i = 0; i < hotels; ++i)
            list.append(hotel(i + 1, QStringLiteral("H%1").arg(i + 1)));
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
        QTest::newRow("nom_hotel") << hotel(1, QStringLiteral("Le Lac"), QStringLiteral("autre"))
                                   << QStringLiteral("Le Lac");
        QTest::newRow("nom_hotel null")
            << hotel(1, QJsonValue::Null, QStringLiteral("Le Plateau")) << QStringLiteral("Le Plateau");
        QTest::newRow("neither") << hotel(1, QJsonValue::Null) << QStringLiteral("—");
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
        Fixture f({hotel(QStringLiteral("x"), QStringLiteral("Sans id")),
                   hotel(QStringLiteral("12"), QStringLiteral("Id en texte"))});
        QCOMPARE(f.count(), QStringLiteral("2 hôtels disponibles"));
        QVERIFY(!f.cards().at(0)->isEnabled());
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QVERIFY(!f.button()->isEnabled());
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QCOMPARE(f.screen->hotelChoisi(), 12);
    }

    void choosingAgainKeepsTheChoice()
    {
        Fixture f(twoHotels);
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QCOMPARE(f.screen->hotelChoisi(), 4);
        QVERIFY(f.button()->isEnabled());
    }

    void successLeavesForTheRoot()
    {
        Fixture f(twoHotels);
        f.server.on(QStringLiteral("promoteur_select_hotel.php"), FakeReply::json(selected(4)));
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_COMPARE(f.stack.count(), 1);
        QVERIFY(f.auth.isConnecte());
        QCOMPARE(f.auth.hotelId(), 4);
    }

    void failureShowsTheMessageAndAllowsARetry_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server's message")
            << FakeReply::error(QStringLiteral("Hôtel suspendu")) << QStringLiteral("Hôtel suspendu");
        QTest::newRow("no message") << FakeReply::json(
                                           QJsonObject{{QStringLiteral("status"), QStringLiteral("error")}})
                                    << QStringLiteral("Erreur de connexion");
        QTest::newRow("HTML page") << FakeReply::html(500) << QStringLiteral("Erreur serveur (500)");
    }

    void failureShowsTheMessageAndAllowsARetry()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, shown);
        Fixture f(twoHotels);
        f.server.on(QStringLiteral("promoteur_select_hotel.php"), reply);
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTRY_COMPARE(f.error()->message(), shown);
        QCOMPARE(f.stack.count(), 2);
        QVERIFY(!f.auth.isConnecte());
        QCOMPARE(f.screen->hotelChoisi(), 9);
        QVERIFY(f.button()->isEnabled());

        // The second attempt clears the box at once and shows the new message if it fails too.
        FakeReply slow = FakeReply::error(QStringLiteral("Toujours suspendu"));
        slow.delay = 300ms;
        f.server.on(QStringLiteral("promoteur_select_hotel.php"), slow);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QVERIFY(!f.error()->isVisible());
        QVERIFY(!f.button()->isEnabled());
        QCOMPARE(f.button()->text(), QStringLiteral("Connexion…"));
        QTRY_COMPARE(f.error()->message(), QStringLiteral("Toujours suspendu"));
    }

    void changingTheCardDuringTheRequestKeepsItsHotel()
    {
        Fixture f(twoHotels);
        FakeReply slow = FakeReply::json(selected(4));
        slow.delay = 200ms;
        f.server.on(QStringLiteral("promoteur_select_hotel.php"), slow);
        QTest::mouseClick(f.cards().at(0), Qt::LeftButton);
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
        QTRY_COMPARE(f.stack.count(), 1);
        const auto sent = f.server.requestsTo(QStringLiteral("promoteur_select_hotel.php"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value(u"hotel_id").toInt(), 4);
    }

    void backArrowLeavesNoSession()
    {
        Fixture f(twoHotels);
        QTest::mouseClick(f.screen->findChild<QAbstractButton *>(QStringLiteral("retour")), Qt::LeftButton);
        QTRY_COMPARE(f.stack.count(), 1);
        QVERIFY(!f.auth.isConnecte());
        QVERIFY(f.server.requests().isEmpty());
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            for (const QSize size : {QSize(1100, 700), QSize(480, 700)}) {
                Fixture f({hotel(4, QStringLiteral("Hôtel du Lac")),
                           hotel(9, QStringLiteral("Résidence Plateau")),
                           hotel(QStringLiteral("?"), QJsonValue::Null)},
                          size);
                f.server.on(QStringLiteral("promoteur_select_hotel.php"),
                            FakeReply::error(QStringLiteral("Accès refusé pour cet hôtel")));
                QTest::mouseClick(f.cards().at(1), Qt::LeftButton);
                QTest::mouseClick(f.button(), Qt::LeftButton);
                QTRY_VERIFY(f.error()->isVisible());
                QTest::qWait(200); // the chosen card's change of look
                QVERIFY(Screenshots::save(&f.stack, QStringLiteral("hotels-%1-%2")
                                                        .arg(size.width() >= 600 ? u"wide" : u"narrow",
                                                             dark ? u"dark" : u"light")));
            }
        });
    }
};

QTEST_MAIN(PromoteurHotelSelectionScreenTest)
#include "promoteur_hotel_selection_screen_test.moc"
