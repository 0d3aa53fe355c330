// The planning screen against the fake server: its window of days and its loads, the cancellations,
// the change sheets, and today's arrivals and departures.
#include "base/clock.h"
#include "documents/checkout_salle_service.h"
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "screens/planning/chart/gantt_chart.h"
#include "screens/planning/chart/planning_controls.h"
#include "screens/planning/modifier/modifier_reservation_sheet.h"
#include "screens/planning/modifier/modifier_salle_sheet.h"
#include "screens/planning/mouvements/mouvements_tab.h"
#include "screens/planning/planning_screen.h"
#include "support/demo_session.h"
#include "support/json_text.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Wednesday 5 March 2025: the window starts on Monday 3 March.
const QDateTime maintenant(QDate(2025, 3, 5), QTime(10, 0));

// Room 101 carries a tariff of 15000, which is what the change sheet prices nights with: three
// nights give 45000 and four give 60000. Room 001 has no type or status.
const char *deuxChambres =
    "{'status':'success','data':["
    "{'id':1,'hotel_id':1,'numero':'101','etage':1,'type':'suite','statut':'occupee','tarif_base':15000},"
    "{'id':2,'hotel_id':1,'numero':'001','etage':0,'tarif_base':10000}]}";

// Arriving today (en attente), leaving today (checked in), checked out (dropped), and one across
// the window's start.
const char *quatreReservations =
    "{'status':'success','data':["
    "{'id':5,'hotel_id':1,'chambre_id':1,'chambre_numero':'101','client_nom':'DIALLO','client_prenom':'Awa',"
    "'date_arrivee':'2025-03-05 14:00:00','date_depart':'2025-03-08 11:00:00','statut':'en_attente',"
    "'montant_total':45000,'source':'booking'},"
    "{'id':6,'hotel_id':1,'chambre_id':2,'chambre_numero':'001','client_nom':'KONE','client_prenom':'Issa',"
    "'date_arrivee':'2025-03-01 12:00:00','date_depart':'2025-03-05 11:00:00','statut':'checked_in',"
    "'montant_total':40000},"
    "{'id':7,'hotel_id':1,'chambre_id':2,'chambre_numero':'001','client_nom':'SOW','client_prenom':'Ali',"
    "'date_arrivee':'2025-03-05 12:00:00','date_depart':'2025-03-05 18:00:00','statut':'checked_out'},"
    "{'id':8,'hotel_id':1,'chambre_id':1,'chambre_numero':'101','client_nom':'BA','client_prenom':'Lea',"
    "'date_arrivee':'2025-02-27 12:00:00','date_depart':'2025-03-04 11:00:00','statut':'confirmee',"
    "'caution_montant':10000}]}";

// One conference room, id 7. That id is unrelated to reservation 7 above: rooms and bookings are
// numbered separately.
const char *uneSalle = "{'status':'success','data':[{'id':7,'nom':'Salle Baobab','code':'BAO'}]}";
// Booking 30 is confirmed for the 6th and stays. Booking 31 is terminee and is dropped, so the
// screen keeps exactly one conference booking.
const char *deuxLocations =
    "{'status':'success','data':["
    "{'id':30,'salle_id':7,'client_nom':'SONABEL','debut':'2025-03-06 09:00:00','fin':'2025-03-06 17:00:00',"
    "'statut':'confirmee','notes':'Projecteur'},"
    "{'id':31,'salle_id':7,'client_nom':'ANCIEN','debut':'2025-03-04 09:00:00','fin':'2025-03-04 17:00:00',"
    "'statut':'terminee'}]}";

// Registers the standing reply for each of the four reads the screen makes on load. Tests override
// one script after calling this, or call it again to bring back the good replies before a retry.
void servirHotel(FakeServer &server)
{
    // The rooms read; its query carries the signed-in hotel's id.
    server.on(u"get_chambres.php"_s, FakeReply::json(jsonText(deuxChambres)));
    server.on(u"get_reservations.php"_s, FakeReply::json(jsonText(quatreReservations)));
    server.on(u"get_salles_conference.php"_s, FakeReply::json(jsonText(uneSalle)));
    server.on(u"get_reservations_salles.php"_s, FakeReply::json(jsonText(deuxLocations)));
}

// The chart's tab page, found by object name; its state is what the tests wait on to know a load
// has finished or failed.
TabPage *page(PlanningScreen &screen)
{
    // Gives nullptr if no child has that name, and the callers dereference it straight away.
    return screen.findChild<TabPage *>(u"pagePlanning"_s);
}

// Joins the debut and fin query items of a recorded request, giving for example
// "2025-02-24..2025-04-07". The window tests compare these strings.
QString plage(const RecordedRequest &r)
{
    return r.query.queryItemValue(u"debut"_s) + u".."_s + r.query.queryItemValue(u"fin"_s);
}

// The dialog a widget opened last, among its children.
template <typename T = QDialog> T *dernier(QWidget *parent)
{
    // The search starts from the top-level window, so a dialog parented anywhere under it counts.
    // The last entry in findChildren order is taken as the most recent.
    const auto dialogs = parent->window()->findChildren<T *>();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

// Clicks the named button, "oui" or "non", in the latest dialog. When no dialog is open, QVERIFY
// records the failure and returns from this helper only.
void repondre(QWidget *parent, const QString &bouton)
{
    QDialog *dialog = dernier(parent);
    QVERIFY(dialog);
    dialog->findChild<QPushButton *>(bouton)->click();
}
} // namespace

// Each private slot is a test case run against a fresh signed-in session and fake server. The
// optional clock fixes what "now" is for every case.
class PlanningScreenTest : public QObject
{
    Q_OBJECT

    std::optional<TestClock> _clock;

private Q_SLOTS:
    // Before every case the clock is set to Wednesday 5 March 10:00. cleanup drops it, so a case
    // that moves the clock cannot leak that time into the next one.
    void init() { _clock.emplace(maintenant); }
    void cleanup() { _clock.reset(); }

    void windowStartsOnTheMondayAndLoadsAWeekEitherSide()
    {
        // Sunday 9 March 22:00 still belongs to the week starting Monday 3 March, so the window
        // must not start on the 10th.
        _clock->set(QDateTime(QDate(2025, 3, 9), QTime(22, 0))); // a Sunday
        SignedInSession s(1);
        servirHotel(s.server);
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        // The window starts at midnight on the Monday, whatever the time of day.
        QCOMPARE(screen.dateDebut(), QDateTime(QDate(2025, 3, 3), QTime(0, 0)));
        QCOMPARE(screen.nbJours(), 28);
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // The read covers one week either side of the window. The window runs from 3 March for 28
        // days to 31 March, so the read runs from 24 February to 31 March plus 7 days, which is 7
        // April.
        QCOMPARE(plage(s.server.requestsTo(u"get_reservations.php"_s).value(0)), u"2025-02-24..2025-04-07"_s);
        // SignedInSession(1) makes hotel 1 the one whose rooms are asked for.
        QCOMPARE(s.server.requestsTo(u"get_chambres.php"_s).value(0).query.queryItemValue(u"hotel_id"_s),
                 u"1"_s);
        // Checked-out reservations and finished conference bookings are dropped.
        QCOMPARE(idsOf(screen.donnees().reservations), (QList<int>{5, 6, 8}));
        // Of bookings 30 and 31, only the confirmed one is kept.
        QCOMPARE(screen.donnees().reservationsSalles.size(), 1);
        // Days 3 to 30 March all fall in one month, so the label names only March.
        QCOMPARE(screen.findChild<QLabel *>(u"periodeLabel"_s)->text(), u"Mars 2025"_s);
    }

    void movingAndResizingTheWindowReloadsIt()
    {
        SignedInSession s(1);
        servirHotel(s.server);
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // Reads the range of the most recent reservations request, so each step below checks the
        // reload it caused.
        const auto derniere = [&] { return plage(s.server.requestsTo(u"get_reservations.php"_s).last()); };
        // The 14-day view keeps the start on 3 March: 3 + 14 days is 17 March, and the read adds a
        // week on each side, giving 24 February to 24 March.
        screen.findChild<QPushButton *>(u"vue14"_s)->click();
        QTRY_COMPARE(derniere(), u"2025-02-24..2025-03-24"_s);
        // suivant moves by the view length, from 3 to 17 March. The read then runs from 10 March
        // to 17 + 14 + 7 days, which is 7 April.
        screen.suivant();
        QCOMPARE(screen.dateDebut().date(), QDate(2025, 3, 17));
        QTRY_COMPARE(derniere(), u"2025-03-10..2025-04-07"_s);
        // Changing the view keeps the start and only shortens the end: 17 March + 7 days is 24
        // March, and one more week gives 31 March.
        screen.changerVue(7);
        QCOMPARE(screen.dateDebut().date(), QDate(2025, 3, 17));
        QTRY_COMPARE(derniere(), u"2025-03-10..2025-03-31"_s);
        // precedent moves back by the new seven-day length, to 10 March.
        screen.precedent();
        QCOMPARE(screen.dateDebut().date(), QDate(2025, 3, 10));
        // aujourdhui goes back to the Monday of the clock's week and keeps the seven-day view.
        screen.aujourdhui();
        QCOMPARE(screen.dateDebut().date(), QDate(2025, 3, 3));
        QCOMPARE(screen.nbJours(), 7);
        // Choosing the view already selected still reloads, with the indicator.
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // Counting room reads shows that clicking the current view button really reloads.
        const int avant = s.server.count(u"get_chambres.php"_s);
        screen.findChild<QPushButton *>(u"vue7"_s)->click();
        // The loading state is set as soon as the button is clicked, before any reply comes back.
        QCOMPARE(page(screen)->state(), TabPage::State::Loading);
        QTRY_COMPARE(s.server.count(u"get_chambres.php"_s), avant + 1);
        // The chart's content width now follows the seven-day view.
        QCOMPARE(screen.findChild<GanttChart *>()->tailleContenu().width(), 7 * 58);
    }

    void periodLabel_data()
    {
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<int>("jours");
        QTest::addColumn<QString>("label");
        // 3 March + 28 days ends on 30 March, inside one month. 24 February + 28 days ends on 23
        // March, so two months share one year.
        QTest::newRow("one month") << QDate(2025, 3, 3) << 28 << u"Mars 2025"_s;
        QTest::newRow("two months") << QDate(2025, 2, 24) << 28 << u"Février – Mars 2025"_s;
        // 29 December + 7 days ends on 4 January. The label then names the year only once, the
        // year of the end.
        QTest::newRow("two years") << QDate(2025, 12, 29) << 7 << u"Décembre – Janvier 2026"_s;
    }
    void periodLabel()
    {
        QFETCH(QDate, debut);
        QFETCH(int, jours);
        QFETCH(QString, label);
        // periodeLabel is static and called directly, with no screen or server involved.
        QCOMPARE(PlanningControls::periodeLabel(QDateTime(debut, QTime(0, 0)), jours), label);
    }

    // Each of the four reads fails only what shows it: the reservations make the arrivals and
    // departures, the rooms and reservations the chart; without the conference rooms the chart shows
    // the rooms and says the conference rooms are missing.
    void eachPartFailsOnlyWhatShowsIt_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<TabPage::State>("chart");
        QTest::addColumn<TabPage::State>("mouvements");
        QTest::addColumn<bool>("sallesManquantes");
        using S = TabPage::State;
        // Failed rooms sink only the chart. Arrivals and departures come from the reservations
        // alone, so they still show.
        QTest::newRow("rooms") << u"get_chambres.php"_s << FakeReply::html(500) << S::Failed << S::Content
                               << false;
        // Reservations feed both the chart and the movements, so both fail.
        QTest::newRow("reservations")
            << u"get_reservations.php"_s << FakeReply::html(500) << S::Failed << S::Failed << false;
        QTest::newRow("conference rooms")
            << u"get_salles_conference.php"_s << FakeReply::html(500) << S::Content << S::Content << true;
        // A single booking whose id is the string 'x' counts like a failed conference read: the
        // room list ends up empty and the missing-rooms notice shows.
        QTest::newRow("one unreadable conference booking")
            << u"get_reservations_salles.php"_s
            << FakeReply::json(jsonText("{'status':'success','data':[{'id':'x','salle_id':7}]}"))
            << S::Content << S::Content << true;
        // Rooms that lack hotel_id are still accepted, and the chart shows them.
        QTest::newRow("rooms without their hotel")
            << u"get_chambres.php"_s
            << FakeReply::json(jsonText("{'status':'success','data':[{'id':1,'numero':'101'}]}"))
            << S::Content << S::Content << false;
    }
    void eachPartFailsOnlyWhatShowsIt()
    {
        QFETCH(QString, script);
        QFETCH(FakeReply, reply);
        QFETCH(TabPage::State, chart);
        QFETCH(TabPage::State, mouvements);
        QFETCH(bool, sallesManquantes);
        SignedInSession s(1);
        servirHotel(s.server);
        // Registered after servirHotel, so this reply is the one served for the chosen script.
        s.server.on(script, reply);
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        // The screen must be shown so that isVisible on the missing-rooms notice means something.
        screen.resize(1200, 700);
        screen.show();
        // Waits for the load to end either way, and only then compares which parts failed.
        QTRY_VERIFY(page(screen)->state() != TabPage::State::Loading);
        QCOMPARE(page(screen)->state(), chart);
        auto *arrivees = screen.findChild<ArriveesTab *>();
        QCOMPARE(arrivees->state(), mouvements);
        QCOMPARE(screen.findChild<DepartsTab *>()->state(), mouvements);
        QCOMPARE(screen.findChild<QWidget *>(u"erreurSalles"_s)->isVisible(), sallesManquantes);
        QCOMPARE(screen.donnees().salles.isEmpty(), sallesManquantes);
        // Of the four reservations, only 5 arrives on 5 March; reservation 7 is checked out and
        // dropped.
        if (mouvements == TabPage::State::Content)
            QCOMPARE(idsOf(arrivees->entrees()), QList<int>{5});
        if (chart == TabPage::State::Content)
            QVERIFY(!screen.donnees().chambres.isEmpty());
        // Screenshots are only taken when a folder is configured.
        if (sallesManquantes && Screenshots::folder().size())
            Screenshots::inBothThemes([&](bool sombre) {
                auto *bande = screen.findChild<QTabBar *>(u"moduleTabBar"_s);
                QTRY_VERIFY(bande->width() >= bande->sizeHint().width()); // laid out for its badges
                Screenshots::save(&screen,
                                  u"planning_salles_manquantes_%1"_s.arg(sombre ? u"sombre" : u"clair"));
            });
        // When nothing failed, there is no retry button to test.
        if (mouvements == TabPage::State::Content && chart == TabPage::State::Content)
            return;
        // "Réessayer" on a failed tab loads the whole planning again.
        servirHotel(s.server);
        // The failed page is the chart when the chart failed; otherwise it is the arrivals tab.
        // The cast relies on ArriveesTab deriving from TabPage.
        auto *echoue = chart == TabPage::State::Failed ? page(screen) : static_cast<TabPage *>(arrivees);
        echoue->findChild<QPushButton *>(u"retryButton"_s)->click();
        // One retry on either page restores both the chart and the movements.
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        QCOMPARE(arrivees->state(), TabPage::State::Content);
        QCOMPARE(idsOf(arrivees->entrees()), QList<int>{5});
    }

    void theLatestLoadWins()
    {
        SignedInSession s(1);
        servirHotel(s.server);
        // The first window's reservations come back late, after the next window's.
        s.server.on(u"get_reservations.php"_s, [](const RecordedRequest &r) {
            FakeReply reply = FakeReply::json(jsonText(quatreReservations));
            return r.query.queryItemValue(u"debut"_s) == u"2025-02-24"_s ? reply.delayedBy(1500ms)
                                                                         : FakeReply::success(QJsonArray());
        });
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        // Called before the first reply arrives, so two loads are in flight. The new start is 3
        // March + 28 days, which is 31 March.
        screen.suivant();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // Waiting 2000 ms lets the delayed 1500 ms reply arrive. It must then be ignored, since
        // the later load already finished.
        QTest::qWait(2000);
        QCOMPARE(screen.donnees().reservations.size(), 0);
        QCOMPARE(screen.findChild<GanttChart *>()->debut().date(), QDate(2025, 3, 31));
    }

    void badgesCountTodaysArrivalsAndDepartures()
    {
        SignedInSession s(1);
        servirHotel(s.server);
        // The screen is built on its second tab, index 1.
        PlanningScreen screen(s.auth, 1, u"nav_1_1"_s);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // Reservation 5 arrives on 5 March and reservation 6 leaves on 5 March at 11:00.
        // Reservation 7 is checked out and counts for neither.
        QCOMPARE(screen.nbArrivees(), 1);
        QCOMPARE(screen.nbDeparts(), 1);
        auto *badge = screen.findChild<QLabel *>(u"badgeArrivees"_s);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), u"1"_s);
        QCOMPARE(idsOf(screen.findChild<DepartsTab *>()->entrees()), QList<int>{6});
        // A reload that fails keeps the counts known.
        s.server.enqueue(u"get_reservations.php"_s, FakeReply::html(500));
        screen.charger(true);
        // The failed reload shows a message bar over the page instead of replacing the chart.
        QTRY_VERIFY(MessageBar::current(page(screen)));
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), u"1"_s);
        // The next day has neither.
        _clock->set(maintenant.addDays(2));
        screen.charger(true);
        QTRY_VERIFY(!badge->isVisible());
        // With no arrivals, the tab shows its empty state rather than an empty list.
        QCOMPARE(screen.findChild<ArriveesTab *>()->state(), TabPage::State::Empty);
    }

    // Past midnight the arrivals and departures are read again for the new day, as the chart moves on.
    void arrivalsAndDeparturesFollowTheDayChange()
    {
        // Ten seconds before midnight on 4 March, no reservation arrives that day.
        _clock->set(QDateTime(QDate(2025, 3, 4), QTime(23, 59, 50)));
        SignedInSession s(1);
        servirHotel(s.server);
        PlanningScreen screen(s.auth, 1, u"nav_1_1"_s);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        auto *badge = screen.findChild<QLabel *>(u"badgeArrivees"_s);
        auto *arrivees = screen.findChild<ArriveesTab *>();
        QCOMPARE(arrivees->state(), TabPage::State::Empty);
        QVERIFY(!badge->isVisible());
        // The screen waits until just past midnight, ten seconds away; the test makes midnight come.
        auto *attente = screen.findChild<QTimer *>(u"attenteLendemain"_s);
        QVERIFY(attente && attente->isActive());
        // From 23:59:50 to midnight is 10 s. The 11 s interval lands one second past midnight, so
        // the new day has begun when the timer fires.
        QCOMPARE(attente->intervalAsDuration(), 11s);
        const int lectures = s.server.count(u"get_reservations.php"_s);
        // Moves the clock to 5 March, then start(0) fires the timer at once instead of waiting 11
        // s.
        _clock->set(maintenant);
        attente->start(0);
        // Exactly one more reservations read, made for the new day.
        QTRY_COMPARE(s.server.count(u"get_reservations.php"_s), lectures + 1);
        QTRY_VERIFY(badge->isVisible());
        QCOMPARE(badge->text(), u"1"_s);
        QCOMPARE(idsOf(arrivees->entrees()), QList<int>{5});
    }

    void cancellingAReservationAsksThenSendsThenReloadsSilently_data()
    {
        QTest::addColumn<bool>("confirme");
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("message");
        // A dismissed confirmation sends nothing and shows no message.
        QTest::newRow("dismissed") << false << FakeReply::success(QJsonValue()) << QString();
        QTest::newRow("accepted") << true << FakeReply::success(QJsonValue()) << u"Réservation annulée"_s;
        // A server refusal shows the cancellation error and does not reload.
        QTest::newRow("refused") << true << FakeReply::error(u"Interdit"_s)
                                 << u"Erreur lors de l'annulation"_s;
    }
    void cancellingAReservationAsksThenSendsThenReloadsSilently()
    {
        QFETCH(bool, confirme);
        QFETCH(FakeReply, reponse);
        QFETCH(QString, message);
        SignedInSession s(1);
        servirHotel(s.server);
        s.server.on(u"changer_statut_reservation.php"_s, reponse);
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        auto *chart = screen.findChild<GanttChart *>();
        // The first kept reservation is 5, DIALLO Awa, whose name the confirmation must quote.
        chart->onAnnuler(screen.donnees().reservations.first());
        QCOMPARE(dernier(&screen)->findChild<QLabel *>(u"texteConfirmation"_s)->text(),
                 u"Confirmer l'annulation de la réservation de DIALLO Awa ?"_s);
        repondre(&screen, confirme ? u"oui"_s : u"non"_s);
        if (!confirme) {
            // Gives any request time to leave before asserting that none was sent.
            QTest::qWait(100);
            QCOMPARE(s.server.count(u"changer_statut_reservation.php"_s), 0);
            return;
        }
        QTRY_COMPARE(::messageShown(&screen), message);
        // The cancellation is a status change to annulee for id 5.
        QCOMPARE(s.server.requestsTo(u"changer_statut_reservation.php"_s).value(0).body,
                 QByteArray(R"({"id":5,"statut":"annulee"})"));
        // Only a successful cancellation reloads: two room reads against one after a refusal.
        const bool recharge = message == u"Réservation annulée"_s;
        QTRY_COMPARE(s.server.count(u"get_chambres.php"_s), recharge ? 2 : 1);
        // The reload is silent: the chart stays on screen.
        QCOMPARE(page(screen)->state(), TabPage::State::Content);
    }

    // A conference booking is cancelled once confirmed; while the end of its check-out is unknown (its
    // reply lost), the cancellation sends nothing, names that step and offers its check instead.
    void cancellingAConferenceBooking_data()
    {
        QTest::addColumn<bool>("finInconnue");
        QTest::newRow("nothing waits") << false;
        QTest::newRow("its check-out's end unknown") << true;
    }
    void cancellingAConferenceBooking()
    {
        QFETCH(bool, finInconnue);
        SignedInSession s(1);
        servirHotel(s.server);
        s.server.on(u"terminer_reservation_salle.php"_s, FakeReply::success(QJsonValue()));
        // Before the screen opens, records the "fin" step of booking 30's check-out as unknown.
        // The step's write is answered with an unanswered outcome that falls due 60 s from the
        // clock's now.
        if (finInconnue) {
            const Api::UnknownStep fin{.label = u"Fin de la réservation"_s,
                                       .write = QJsonObject{{u"etape"_s, u"fin"_s}}};
            const Api::WriteOutcome issue = QCoro::waitFor(Api::UnknownSteps::send(
                Api::endpoint(s.auth), CheckoutSalleService::enregistrement(30), fin,
                []() -> QCoro::Task<std::optional<QJsonArray>> { co_return QJsonArray(); },
                []() -> QCoro::Task<Api::WriteOutcome> {
                    co_return Api::WriteOutcome::unanswered(Api::WriteText::unknown,
                                                            Clock::now().addSecs(60));
                }));
            // The step must really be left unknown, since that is the state the cancellation has
            // to detect.
            QVERIFY(issue.unknown());
        }
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // The only kept conference booking is 30, for SONABEL.
        screen.findChild<GanttChart *>()->onAnnulerSalle(screen.donnees().reservationsSalles.first());
        if (finInconnue) {
            QCOMPARE(
                dernier(&screen)->findChild<QLabel *>(u"texteConfirmation"_s)->text(),
                u"La réservation de \"SONABEL\" ne peut pas être annulée : une étape de son check-out est "
                "restée sans réponse (Fin de la réservation). Vérifiez-la d'abord : rien ne sera envoyé."_s);
            repondre(&screen, u"oui"_s); // "Vérifier": the booking's records cannot all be read here
            // Checking the unknown step still ends with its result unknown, and the message begins
            // with the step's label.
            QTRY_VERIFY(::messageShown(&screen).startsWith(u"Fin de la réservation : Résultat inconnu"_s));
            // Neither the check nor the refusal sends the cancellation.
            QCOMPARE(s.server.count(u"terminer_reservation_salle.php"_s), 0);
            return;
        }
        repondre(&screen, u"oui"_s);
        QTRY_COMPARE(::messageShown(&screen), u"Réservation annulée"_s);
        // Compared as JSON objects, so key order in the body does not matter.
        QCOMPARE(s.server.requestsTo(u"terminer_reservation_salle.php"_s).value(0).json(),
                 jsonObject("{'id':30,'statut':'annulee'}"));
    }

    void changeSheetPricesCalendarNightsAndSendsTheChange()
    {
        SignedInSession s(1);
        servirHotel(s.server);
        // The queued refusal answers the first save, and the standing success answers the second.
        s.server.enqueue(u"modifier_reservation.php"_s, FakeReply::error(u"Chambre déjà réservée"_s));
        s.server.on(u"modifier_reservation.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        PlanningScreen screen(s.auth, 0, u"nav_1_1"_s);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        const Reservation resa = screen.donnees().reservations.first(); // 14:00 on the 5th
        // The first room is 101, whose tariff of 15000 prices the nights.
        screen.findChild<GanttChart *>()->onModifier(resa, screen.donnees().chambres.first());
        auto *sheet = screen.findChild<ModifierReservationSheet *>();
        QVERIFY(sheet);
        auto *ligne = sheet->findChild<QLabel *>(u"ligneMontant"_s);
        // 5 March 14:00 to 8 March 11:00 is three calendar nights, and 3 × 15000 = 45000.
        QCOMPARE(ligne->text(), u"3 nuit(s) · Montant calculé : 45000 FCFA"_s);
        // 14:00 on the 5th to the 9th: four calendar nights, though not four whole 24-hour periods.
        sheet->choisirDepart(QDate(2025, 3, 9));
        // Nights of the 5th, 6th, 7th and 8th: 4 × 15000 = 60000.
        QCOMPARE(ligne->text(), u"4 nuit(s) · Montant calculé : 60000 FCFA"_s);
        sheet->choisirDepart(QDate(2025, 3, 8));
        // Moving back to the 8th brings the amount back to 45000.
        QCOMPARE(sheet->montant(), 45000.0);
        sheet->setSource(u"telephone"_s);
        // One click takes the count of people from 1 to 2.
        sheet->findChild<QToolButton *>(u"plus"_s)->click();
        // The surrounding spaces are trimmed when sent: the body carries "Lit bébé".
        sheet->findChild<QPlainTextEdit *>(u"notes"_s)->setPlainText(u"  Lit bébé "_s);

        // A refusal keeps the sheet open with what was entered, and says why in red.
        QPushButton *enregistrer = sheet->findChild<QPushButton *>(u"enregistrer"_s);
        enregistrer->click();
        QTRY_COMPARE(::messageShown(sheet), u"Chambre déjà réservée"_s);
        // The same sheet stays open after the refusal, with its values kept.
        QVERIFY(screen.findChild<ModifierReservationSheet *>() == sheet);
        QCOMPARE(sheet->nbPersonnes(), 2);
        // The body sends plain dates, with no times, along with the recomputed total.
        QCOMPARE(s.server.requestsTo(u"modifier_reservation.php"_s).value(0).body,
                 QByteArray(
                     R"({"id":5,"hotel_id":1,"date_arrivee":"2025-03-05","date_depart":"2025-03-08",)"
                     R"("nb_personnes":2,"source":"telephone","montant_total":45000.0,"notes":"Lit bébé"})"));
        // A refused change does not reload the planning.
        QCOMPARE(s.server.count(u"get_chambres.php"_s), 1);

        enregistrer->click();
        QTRY_COMPARE(::messageShown(&screen), u"Réservation modifiée"_s);
        // A successful save closes the sheet and reloads the planning.
        QTRY_VERIFY(!screen.findChild<ModifierReservationSheet *>());
        QTRY_COMPARE(s.server.count(u"get_chambres.php"_s), 2);
    }

    void changeSheetRefusesANightlessStay()
    {
        SignedInSession s(1);
        Reservation r;
        r.dateArrivee = QDateTime(QDate(2025, 3, 5), QTime(14, 0));
        r.dateDepart = QDateTime(QDate(2025, 3, 8), QTime(11, 0));
        // Built directly with an empty room and no callback. No replies are registered, so any
        // request would show up in the count below.
        ModifierReservationSheet sheet(r, Chambre(), s.auth, {});
        sheet.show();
        // An arrival on the departure day moves the departure to the next day.
        sheet.choisirArrivee(QDate(2025, 3, 8));
        QCOMPARE(sheet.dateDepart(), QDateTime(QDate(2025, 3, 9), QTime(0, 0)));
        // A departure on the 7th, before the 8 March arrival, hides the amount line.
        sheet.choisirDepart(QDate(2025, 3, 7));
        QVERIFY(!sheet.findChild<QLabel *>(u"ligneMontant"_s)->isVisible());
        // The save is refused locally, with a message.
        sheet.sauvegarder();
        QCOMPARE(::messageShown(&sheet), u"La date de départ doit être après l'arrivée"_s);
        // One person: no fewer.
        QVERIFY(!sheet.findChild<QToolButton *>(u"moins"_s)->isEnabled());
        QCOMPARE(s.server.requests().size(), 0);
    }

    // A room served without a tariff (or with one that does not read) is not a free room: moving the
    // stay keeps the reservation's total and says why, instead of saving 0. A room with a tariff, 0
    // included, prices the nights with it.
    void changeSheetKeepsTheTotalOfARoomWithoutTariff_data()
    {
        QTest::addColumn<QByteArray>("chambre");
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("avis");
        const QString conserve = u"4 nuit(s) · Montant conservé : 45000 FCFA"_s;
        // A missing, null or space-containing tariff keeps the stored 45000 for the four nights
        // and shows the notice.
        QTest::newRow("no tariff") << QByteArray("{'id':1,'numero':'101'}") << 45000.0 << conserve << true;
        QTest::newRow("tariff null") << QByteArray("{'id':1,'numero':'101','tarif_base':null}") << 45000.0
                                     << conserve << true;
        QTest::newRow("unreadable tariff")
            << QByteArray("{'id':1,'numero':'101','tarif_base':'15 000'}") << 45000.0 << conserve << true;
        // A numeric string still reads as a tariff: 4 × 15000 = 60000.
        QTest::newRow("tariff") << QByteArray("{'id':1,'numero':'101','tarif_base':'15000'}") << 60000.0
                                << u"4 nuit(s) · Montant calculé : 60000 FCFA"_s << false;
        // A tariff of 0 is honoured, and the total becomes 0.
        QTest::newRow("tariff of 0") << QByteArray("{'id':1,'numero':'101','tarif_base':0}") << 0.0
                                     << u"4 nuit(s) · Montant calculé : 0 FCFA"_s << false;
    }
    void changeSheetKeepsTheTotalOfARoomWithoutTariff()
    {
        QFETCH(QByteArray, chambre);
        QFETCH(double, montant);
        QFETCH(QString, ligne);
        QFETCH(bool, avis);
        SignedInSession s(1);
        s.server.on(u"modifier_reservation.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        Reservation r;
        r.id = 5;
        r.dateArrivee = QDateTime(QDate(2025, 3, 5), QTime(14, 0));
        r.dateDepart = QDateTime(QDate(2025, 3, 8), QTime(11, 0));
        r.montantTotal = 45000;
        r.source = u"direct"_s;
        bool sauve = false;
        // The room is read from the row's JSON, so the tariff goes through the same parsing as a
        // server reply.
        ModifierReservationSheet sheet(r, Chambre::fromJson(jsonObject(chambre)), s.auth,
                                       [&] { sauve = true; });
        sheet.show();
        auto *texte = sheet.findChild<QLabel *>(u"ligneMontant"_s);
        // Before any change, the line shows the reservation's own total of 45000 for every row,
        // even the tariff of 0.
        QCOMPARE(texte->text(), u"3 nuit(s) · Montant calculé : 45000 FCFA"_s);
        // The notice depends only on whether a tariff was read, not on which dates are chosen.
        QCOMPARE(sheet.findChild<QLabel *>(u"avisTarif"_s)->isVisible(), avis);
        sheet.choisirDepart(QDate(2025, 3, 9));
        QCOMPARE(sheet.montant(), montant);
        QCOMPARE(texte->text(), ligne);
        QCOMPARE(sheet.findChild<QLabel *>(u"avisTarif"_s)->isVisible(), avis);
        sheet.sauvegarder();
        QTRY_VERIFY(sauve);
        // The total sent is the row's amount: kept, computed, or 0.
        QCOMPARE(s.server.requestsTo(u"modifier_reservation.php"_s).value(0).json().value(u"montant_total"_s),
                 QJsonValue(montant));
    }

    void conferenceSheetSendsItsHoursAndKeepsOpenOnFailure()
    {
        SignedInSession s(1);
        // Every save of a conference change fails with HTTP 500.
        s.server.on(u"modifier_reservation_salle.php"_s, FakeReply::html(500));
        ReservationSalle r;
        r.id = 30;
        r.debut = QDateTime(QDate(2025, 3, 6), QTime(9, 0));
        r.fin = QDateTime(QDate(2025, 3, 6), QTime(17, 0));
        bool sauve = false;
        ModifierSalleSheet sheet(r, SalleConference(), s.auth, [&] { sauve = true; });
        sheet.show();
        // A start at 17:30, past the old 17:00 end, pushes the end to 18:30, one hour after the
        // new start; the former eight-hour length is not kept.
        sheet.choisirDebut(QDateTime(QDate(2025, 3, 6), QTime(17, 30)));
        QCOMPARE(sheet.fin(), QDateTime(QDate(2025, 3, 6), QTime(18, 30)));
        // An end equal to the start is refused locally, and nothing is sent.
        sheet.choisirFin(sheet.debut());
        sheet.sauvegarder();
        QCOMPARE(::messageShown(&sheet), u"L'heure de fin doit être après le début"_s);
        QCOMPARE(s.server.requests().size(), 0);
        sheet.choisirFin(QDateTime(QDate(2025, 3, 6), QTime(19, 0)));
        sheet.sauvegarder();
        // The HTTP 500 is reported as a server error on the sheet itself.
        QTRY_COMPARE(::messageShown(&sheet), u"Erreur serveur"_s);
        // After the failure the callback is never run and the sheet stays open.
        QVERIFY(!sauve);
        QVERIFY(sheet.isVisible());
        // Times go out as ISO text with milliseconds; people default to 1 and the notes are empty.
        QCOMPARE(s.server.requestsTo(u"modifier_reservation_salle.php"_s).value(0).body,
                 QByteArray(R"({"id":30,"debut":"2025-03-06T17:30:00.000","fin":"2025-03-06T19:00:00.000",)"
                            R"("nb_personnes":1,"notes":""})"));
    }

    void arrivalIsCheckedInThenReloaded_data()
    {
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << true << u"Check-in de DIALLO Awa enregistré"_s;
        QTest::newRow("refused") << false << u"Erreur lors du check-in"_s;
    }
    void arrivalIsCheckedInThenReloaded()
    {
        QFETCH(bool, accepte);
        QFETCH(QString, message);
        SignedInSession s(1);
        servirHotel(s.server);
        s.server.on(u"changer_statut_reservation.php"_s,
                    accepte ? FakeReply::success(QJsonValue()) : FakeReply::error(u"Non"_s));
        PlanningScreen screen(s.auth, 1, u"nav_1_1"_s);
        screen.resize(900, 700);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        auto *arrivees = screen.findChild<ArriveesTab *>();
        // The arrivals list draws its cards with a CardDelegate; emitting its signal stands for a
        // click on the card's button.
        auto *delegue = qobject_cast<CardDelegate *>(arrivees->liste()->itemDelegate());
        // Row 0 is reservation 5, and "checkin" names the button action.
        Q_EMIT delegue->buttonClicked(arrivees->liste()->model()->index(0, 0), u"checkin"_s);
        // The confirmation names the guest and room 101.
        QCOMPARE(dernier(&screen)->findChild<QLabel *>(u"texteConfirmation"_s)->text(),
                 u"Enregistrer l'arrivée de DIALLO Awa en chambre 101 ?"_s);
        repondre(&screen, u"oui"_s);
        QTRY_COMPARE(::messageShown(&screen), message);
        // A check-in is a status change to checked_in for reservation 5.
        QCOMPARE(s.server.requestsTo(u"changer_statut_reservation.php"_s).value(0).body,
                 QByteArray(R"({"id":5,"statut":"checked_in"})"));
        // Only an accepted check-in reloads the planning.
        QTRY_COMPARE(s.server.count(u"get_chambres.php"_s), accepte ? 2 : 1);
    }

    // The departure is said once, in the departures' words, and stays said once the planning has reloaded.
    void departureGoesThroughTheCheckout()
    {
        SignedInSession s(1);
        servirHotel(s.server);
        // Stay 9 ties reservation 6 to client 5, with the identity details the check-out reads.
        s.server.on(u"get_sejours.php"_s,
                    FakeReply::json(jsonText(
                        "{'status':'success','data':[{'id':9,'hotel_id':1,'client_id':5,'reservation_id':6,"
                        "'chambre_numero':'001','client_nom':'KONE','client_prenom':'Issa',"
                        "'client_nationalite':'Malienne','client_type_piece':'passeport',"
                        "'client_numero_piece':'P1','client_date_naissance':'1980-01-01',"
                        "'client_lieu_naissance':'Bamako','client_profession':'Chauffeur'}]}")));
        s.server.on(
            u"get_clients.php"_s,
            FakeReply::json(jsonText("{'status':'success','data':[{'id':5,'nom':'KONE','prenom':'Issa',"
                                     "'date_delivrance':'2020-01-15','lieu_delivrance':'Bamako'}]}")));
        // Empty folio, no debts and empty hotel settings, so the check-out dialog can finish
        // loading.
        s.server.on(u"get_folio_reservation.php"_s, FakeReply::success(QJsonValue()));
        s.server.on(u"get_creances.php"_s, FakeReply::success(QJsonArray()));
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{{u"hotel"_s, QJsonObject()}}));
        s.server.on(u"save_sejour.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        s.server.on(u"changer_statut_reservation.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        PlanningScreen screen(s.auth, 2, u"nav_1_1"_s);
        screen.resize(900, 700);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        auto *departs = screen.findChild<DepartsTab *>();
        auto *delegue = qobject_cast<CardDelegate *>(departs->liste()->itemDelegate());
        // Row 0 of the departures is reservation 6, KONE Issa in room 001.
        Q_EMIT delegue->buttonClicked(departs->liste()->model()->index(0, 0), u"checkout"_s);
        // The total of 40000 is written with a narrow no-break space between thousands and a
        // no-break space before FCFA.
        QCOMPARE(
            dernier(&screen)->findChild<QLabel *>(u"texteConfirmation"_s)->text(),
            u"Enregistrer le départ de KONE Issa de la chambre 001 ?\n\nMontant total : 40\u202F000\u00A0FCFA"_s);
        repondre(&screen, u"oui"_s);
        // The status is never set directly: the check-out gate reads the stay and the clients first, and
        // its dialog settles the folio.
        QTRY_VERIFY(s.server.count(u"get_sejours.php"_s) > 0);
        QTRY_VERIFY(s.server.count(u"get_clients.php"_s) > 0);
        // Nothing is written until the check-out dialog is validated.
        QCOMPARE(s.server.count(u"changer_statut_reservation.php"_s), 0);
        CheckoutSejourDialog *checkout = nullptr;
        // Waits until the dialog exists and has finished its reads.
        QTRY_VERIFY((checkout = screen.findChild<CheckoutSejourDialog *>()) && !checkout->chargement());
        // Counting conference reads detects the planning reload that follows the check-out.
        const int lectures = s.server.count(u"get_reservations_salles.php"_s);
        checkout->findChild<QPushButton *>(u"validerCheckout"_s)->click();
        // Validating writes the status exactly once.
        QTRY_COMPARE(s.server.count(u"changer_statut_reservation.php"_s), 1);
        QTRY_COMPARE(s.server.count(u"get_reservations_salles.php"_s), lectures + 1);
        // All requests have been answered before the message is read.
        QTRY_VERIFY(!s.waiting());
        QCOMPARE(::messageShown(&screen), u"Check-out de KONE Issa confirmé"_s);
        // The bar shown after the reload uses the theme's negative colour.
        QCOMPARE(MessageBar::current(&screen)->background(), AppTheme::negative());
    }

    // The demo hotel over the window: bars across both edges, today's column and the weekends.
    void screenshots()
    {
        // Without a folder there is nothing to save, so the case is skipped rather than failed.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        // The demo hotel is opened as a receptionniste, on the test's date.
        DemoSession demo(u"receptionniste"_s, maintenant.date());
        // On failure, the hotel's error is reported as the reason.
        QVERIFY2(demo.hotel.isLoaded(), qPrintable(demo.hotel.error()));
        AuthService &auth = demo.auth;
        // A wide and a narrow size, each with tab 0 and tab 1.
        for (const QSize taille : {QSize(1400, 800), QSize(560, 800)}) {
            for (int onglet : {0, 1}) {
                PlanningScreen screen(auth, onglet, u"nav_1_1"_s);
                screen.resize(taille);
                screen.show();
                // The demo hotel may be slow to load, so the wait allows up to 15 s.
                QTRY_COMPARE_WITH_TIMEOUT(page(screen)->state(), TabPage::State::Content, 15000);
                Screenshots::inBothThemes([&](bool dark) {
                    // A short wait before each capture in the chosen theme.
                    QTest::qWait(50);
                    const QString nom = u"planning_%1_%2_%3"_s.arg(onglet)
                                            .arg(taille.width())
                                            .arg(dark ? u"sombre"_s : u"clair"_s);
                    QVERIFY(Screenshots::save(&screen, nom));
                    // The window's right edge, where bars run beyond the last day.
                    QScrollBar *defilement = screen.findChild<GanttChart *>()->horizontalScrollBar();
                    // Scrolls to the right edge for the "_fin" shot, then back to 0 so the next
                    // theme's first shot starts at the left.
                    defilement->setValue(defilement->maximum());
                    QVERIFY(Screenshots::save(&screen, nom + u"_fin"_s));
                    defilement->setValue(0);
                });
            }
        }
    }
};

// Creates the application and runs every private slot as a test case.
QTEST_MAIN(PlanningScreenTest)
#include "planning_screen_test.moc"
