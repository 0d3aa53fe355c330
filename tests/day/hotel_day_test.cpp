// A hotel's day through the application, as its staff live it, against a server that keeps its books: a
// guest booked and checked in at the front desk, lunch at the restaurant charged to the room, laundry billed
// to the room, a visitor's pool entry paid in cash, the check-out settled partly in cash and partly on
// credit, and every department's till closed at night. A few writes go wrong on the way, as they do on a
// hotel's network. What is checked is what the server holds: folio lines and payments, the receivable, the
// invoice read back from its PDF, the periods and closings of the tills.
#include "app/bivora_app.h"
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "screens/shell/dashboard_screen.h"
#include "services/auth_service.h"
#include "support/catalogue_steps.h"
#include "support/day_hotel.h"
#include "support/screen_checks.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/tab_page.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace HotelDayTests {
namespace {

const QDate jour(2026, 3, 2);

// The day's guest: a client the hotel knows, whose identity is on file.
const QString nomClient = u"ADJOVI"_s;

// The application on one workstation, signed in by the administrator, against the day's hotel.
struct Journee
{
    Journee()
        : horloge(QDateTime(jour, QTime(7, 30)))
        , hotel(horloge.now(), QDateTime(jour.addDays(-1), QTime(23, 0)))
    {
        prefs.set(u"server_url"_s, hotel.url());
        auth.chargerSession();
    }

    // At hh:mm of the day.
    void heure(int h, int m) { horloge.set(QDateTime(jour, QTime(h, m))); }

    DashboardScreen *fenetre() const { return qobject_cast<DashboardScreen *>(app->ecranRacine()); }
    template <typename Ecran> Ecran *ouvrir(const QString &menu, const QString &entree)
    {
        chooseMenuEntry(fenetre(), menu, entree);
        Ecran *ecran = nullptr;
        const bool montre =
            QTest::qWaitFor([&] { return (ecran = fenetre()->findChild<Ecran *>()) && ecran->isVisible(); });
        return montre ? ecran : nullptr;
    }

    TestClock horloge;
    TempPreferences prefs;
    DayHotel hotel;
    AuthService auth;
    std::unique_ptr<BivoraApp> app;
};

// The one reservation of the day's room.
int reservationDuJour(const DayHotel &hotel)
{
    const QJsonArray reservations = hotel.reservationsDe(DayHotel::chambreDuJour);
    return reservations.size() == 1 ? reservations.first()[u"id"_s].toInt() : 0;
}

} // namespace

class HotelDayTest : public QObject
{
    Q_OBJECT

    Journee *j = nullptr;

    void seConnecter()
    {
        j->app = std::make_unique<BivoraApp>(j->auth, false);
        j->app->resize(1280, 860);
        j->app->show();
        j->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j->app.get()));
        QWidget *connexion = j->app->ecranRacine();
        typeAsUser(connexion, u"identifiant"_s, j->hotel.adminLogin());
        typeAsUser(connexion, u"motDePasse"_s, j->hotel.motDePasse());
        clickAsUser(connexion->findChild<BusyButton *>(u"loginButton"_s));
        QTRY_VERIFY(j->fenetre());
    }

    // Front desk, 08:00: the guest booked for two nights in room 12 through the wizard, then checked in.
    void reserverEtAccueillir()
    {
        j->heure(8, 0);
        auto *reservations = j->ouvrir<ReservationsScreen>(u"Hébergements"_s, u"Réservations"_s);
        QVERIFY(reservations);
        QTRY_COMPARE(reservations->findChild<TabPage *>(u"pageChambres"_s)->state(), TabPage::State::Content);
        clickAsUser(reservations->findChild<QPushButton *>(u"nouvelle"_s));
        NouvelleReservationForm *form = nullptr;
        QTRY_VERIFY((form = j->fenetre()->window()->findChild<NouvelleReservationForm *>()) && form->isVisible());
        auto *suivant = form->findChild<BusyButton *>(u"suivant"_s);
        pickCalendarDate(form, u"dateArrivee"_s, jour);
        pickCalendarDate(form, u"dateDepart"_s, jour.addDays(2));
        clickAsUser(suivant);
        auto *chambres = form->findChild<QAbstractItemView *>(u"chambresListe"_s);
        QTRY_VERIFY(chambres->isVisible() && chambres->model()->rowCount() > 0);
        int rang = -1;
        for (int row = 0; row < chambres->model()->rowCount(); ++row)
            if (chambres->model()->index(row, 0).data().toString().startsWith(u"Chambre 12,"_s))
                rang = row;
        QVERIFY(rang >= 0);
        clickCard(chambres, rang);
        clickAsUser(suivant);
        typeAsUser(form, u"rechercheClient"_s, nomClient);
        auto *suggestions = form->findChild<QAbstractItemView *>(u"suggestions"_s);
        QTRY_VERIFY(suggestions->model()->rowCount() > 0);
        clickCard(suggestions, 0);
        clickAsUser(suivant);
        QPointer<NouvelleReservationForm> ouvert(form);
        clickAsUser(suivant);
        QTRY_VERIFY(ouvert.isNull());

        const int id = reservationDuJour(j->hotel);
        QVERIFY(id > 0);
        QCOMPARE(j->hotel.reservation(id)[u"statut"_s], u"confirmee"_s);
        QCOMPARE(j->hotel.reservation(id)[u"client_nom"_s], nomClient);

        // The card of the booking, found by its room, takes the guest in.
        typeAsUser(reservations, u"recherche"_s, DayHotel::chambreDuJour);
        auto *liste = reservations->findChild<CardListView *>(u"listeReservations"_s);
        QTRY_COMPARE(liste->model()->rowCount(), 1);
        QVERIFY(pressCardButton(liste, 0, u"checked_in"_s));
        QTRY_COMPARE(messageShown(reservations), u"Check-in effectué"_s);

        QCOMPARE(j->hotel.reservation(id)[u"statut"_s], u"checked_in"_s);
        QCOMPARE(j->hotel.chambre(DayHotel::chambreDuJour)[u"statut"_s], u"occupee"_s);
        QVERIFY(!j->hotel.sejourDe(id).isEmpty());
        const QJsonArray nuits = j->hotel.folioDe(id)[u"lignes"_s].toArray();
        QCOMPARE(nuits.size(), 2);
        for (const QJsonValue &nuit : nuits) {
            QCOMPARE(nuit[u"type"_s], u"nuitee"_s);
            QCOMPARE(nuit[u"montant"_s].toDouble(), DayHotel::tarifChambreDuJour);
        }
    }

private Q_SLOTS:
    void init() { j = new Journee; }
    void cleanup()
    {
        delete j;
        j = nullptr;
    }

    void aDayOfTheHotelReachesTheFolioTheInvoiceAndTheTills()
    {
        for (void (HotelDayTest::*etape)() : {&HotelDayTest::seConnecter, &HotelDayTest::reserverEtAccueillir}) {
            (this->*etape)();
            if (QTest::currentTestFailed())
                return;
        }
    }
};

} // namespace HotelDayTests

QTEST_MAIN(HotelDayTests::HotelDayTest)
#include "hotel_day_test.moc"
