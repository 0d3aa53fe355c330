// The reservations screen: chips, counts, search, badges, its load states, the check-in, and a booking
// made through the wizard showing in the list.
#include "screens/hebergements/nouvelle_reservation/caution_section.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/reservations/reservation_card.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/pannes_lecture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace ReservationsScreenTests {
namespace {
// Reservations 1 to 6 are pending, confirmed, checked in, checked out, cancelled and checked in.
// Room numbers 12, 112 and B2 drive the search rows. Only reservation 1 carries amounts, and only
// 1, 3 and 6 carry a source. With 4 filtered out as checked out, five are listed.
const char *sixReservations =
    "{'status':'success','data':["
    "{'id':1,'hotel_id':1,'chambre_id':12,'chambre_numero':'12','client_nom':'OUEDRAOGO','client_prenom':'"
    "Awa',"
    "'statut':'en_attente','date_arrivee':'2026-03-05 14:00:00','date_depart':'2026-03-07 11:00:00',"
    "'montant_total':50000,'caution_montant':5000,'source':'booking'},"
    "{'id':2,'hotel_id':1,'chambre_id':30,'chambre_numero':'112','client_nom':'MARTIN','client_prenom':'Paul'"
    ","
    "'statut':'confirmee','date_arrivee':'2026-03-07 14:00:00','date_depart':'2026-03-08 11:00:00'},"
    "{'id':3,'hotel_id':1,'chambre_id':31,'chambre_numero':'B2','client_nom':'TRAORE','client_prenom':'Issa',"
    "'statut':'checked_in','date_arrivee':'2026-03-01 14:00:00','date_depart':'2026-03-04 11:00:00',"
    "'source':'walk_in'},"
    "{'id':4,'hotel_id':1,'chambre_id':20,'chambre_numero':'20','client_nom':'KABORE','client_prenom':'Ali',"
    "'statut':'checked_out','date_arrivee':'2026-02-20 14:00:00','date_depart':'2026-02-22 11:00:00'},"
    "{'id':5,'hotel_id':1,'chambre_id':21,'chambre_numero':'21','client_nom':'SAWADOGO','client_prenom':'Ali'"
    ","
    "'statut':'annulee','date_arrivee':'2026-03-02 14:00:00','date_depart':'2026-03-03 11:00:00'},"
    "{'id':6,'hotel_id':1,'chambre_id':5,'chambre_numero':'5','client_nom':'ZONGO','client_prenom':'Eva',"
    "'statut':'checked_in','date_arrivee':'2026-03-03 14:00:00','date_depart':'2026-03-06 11:00:00',"
    "'source':'telephone'}]}";

// Two meeting-room bookings in room Baobab, one en_cours and one confirmee. With this data, the
// meeting-room badge in badges() reads 1.
const char *reunions = "{'status':'success','data':["
                       "{'id':1,'salle_id':1,'salle_nom':'Baobab','client_nom':'SONABEL','statut':'en_cours',"
                       "'debut':'2026-03-01 08:00:00','fin':'2026-03-01 18:00:00'},"
                       "{'id':2,'salle_id':1,'salle_nom':'Baobab','client_nom':'ONEA','statut':'confirmee',"
                       "'debut':'2026-03-02 08:00:00','fin':'2026-03-02 18:00:00'}]}";
// Each test gets a signed-in session whose fake server answers the three reads the screen makes
// when it opens. A later on() for the same script replaces the reply set here, as the empty-view
// and failure tests rely on.
struct Hotel
{
    Hotel()
    {
        // The member s is already built when this body runs, because members are initialised
        // before the constructor body.
        s.server.on(u"get_reservations.php"_s, FakeReply::json(jsonText(sixReservations)));
        s.server.on(u"get_reservations_salles.php"_s, FakeReply::json(jsonText(reunions)));
        s.server.on(u"get_salles_conference.php"_s,
                    FakeReply::success(jsonArray("[{'id':1,'nom':'Baobab','capacite':40}]")));
    }
    SignedInSession s{1};
};

TabPage *page(ReservationsScreen &screen)
{
    // Returns the rooms tab, which holds the reservation list, its empty view and the rooms badge
    // data.
    return screen.findChild<TabPage *>(u"pageChambres"_s);
}

// The text of the empty view, and whether its button shows.
std::pair<QString, bool> vide(ReservationsScreen &screen)
{
    // Keeps the last label starting with "Aucune". The text stays empty if no such label exists.
    QString texte;
    for (QLabel *l : page(screen)->findChildren<QLabel *>())
        if (l->text().startsWith(u"Aucune"_s))
            texte = l->text();
    // isVisibleTo the page gives the button's visibility relative to the page, so the check also
    // works in tests that never show the screen.
    return {texte, screen.findChild<QWidget *>(u"creerReservation"_s)->isVisibleTo(page(screen))};
}

// Presses a card's action in the list as a user would.
void presser(ReservationsScreen &screen, int ligne, const QString &action)
{
    auto *liste = screen.findChild<CardListView *>(u"listeReservations"_s);
    auto *carte = qobject_cast<CardDelegate *>(liste->itemDelegate());
    const QModelIndex index = liste->model()->index(ligne, 0);
    // Shrinking the row rectangle by margin plus padding on each side gives the inner rectangle
    // handed to buttons(), so the rectangles returned map to viewport coordinates.
    const int bord = CardDelegate::margin + CardDelegate::padding;
    const QRect interieur = liste->visualRect(index).adjusted(bord, bord, -bord, -bord);
    for (const auto &b : carte->buttons(interieur, index))
        if (b.id == action) {
            // The click goes to the viewport, so it passes through the view's normal mouse
            // handling down to the delegate.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, b.rect.center());
            return;
        }
    QFAIL("no such action on that card");
}
} // namespace

class ReservationsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chipsAndSearch_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QList<int>>("montres");
        // Latest arrival first: 2 (7 March), 1 (5th), 6 (3rd), 5 (2nd), 3 (1st). Reservation 4 is
        // checked out and is never shown, and the cancelled reservation 5 does appear under
        // "toutes".
        QTest::newRow("all, latest arrival first") << u"toutes"_s << QString() << QList<int>{2, 1, 6, 5, 3};
        QTest::newRow("pending") << u"en_attente"_s << QString() << QList<int>{1};
        QTest::newRow("in") << u"checked_in"_s << QString() << QList<int>{6, 3};
        // Case is ignored for the guest name, and the search spans surname and first name: "zongo
        // e" matches "ZONGO Eva".
        QTest::newRow("lower-case name") << u"toutes"_s << u"zongo e"_s << QList<int>{6};
        // The room number matches as a substring, so "12" finds rooms 12 and 112. The
        // latest-arrival order still holds.
        QTest::newRow("12 finds 12 and 112") << u"toutes"_s << u"12"_s << QList<int>{2, 1};
        QTest::newRow("room number as typed") << u"toutes"_s << u"B2"_s << QList<int>{3};
        // The room number, unlike the name, is matched with its case: "B2" finds reservation 3 but
        // "b2" finds nothing.
        QTest::newRow("room number in another case") << u"toutes"_s << u"b2"_s << QList<int>{};
        QTest::newRow("checked out never listed") << u"toutes"_s << u"kabore"_s << QList<int>{};
        // The chip and the search combine. Awa's booking is pending, so under the confirmed chip
        // nothing is left.
        QTest::newRow("chip and search") << u"confirmee"_s << u"awa"_s << QList<int>{};
    }
    void chipsAndSearch()
    {
        QFETCH(QString, chip);
        QFETCH(QString, recherche);
        QFETCH(QList<int>, montres);
        Hotel h;
        ReservationsScreen screen(h.s.auth);
        // The fake server answers asynchronously, so the test waits for the load to end before
        // reading counts.
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        const QMap<QString, int> avant = screen.compteurs();
        screen.findChild<FilterChips *>(u"chipsStatut"_s)->chip(chip)->click();
        QTest::keyClicks(screen.findChild<QLineEdit *>(u"recherche"_s), recherche);
        QCOMPARE(idsOf(screen.filtrees()), montres);
        // The page state follows the filtered list: Empty when nothing matches, Content otherwise.
        QCOMPARE(page(screen)->state(), montres.isEmpty() ? TabPage::State::Empty : TabPage::State::Content);
        // The counts are over everything not checked out, whatever is typed.
        QCOMPARE(screen.compteurs(), avant);
        // Five listed. Pending 1 and confirmed 1 are reservations 1 and 2, and the two checked_in
        // are 3 and 6. Since QMap equality is exact, no other status key, cancelled included, may
        // be present.
        const QMap<QString, int> attendus{
            {u"toutes"_s, 5}, {u"en_attente"_s, 1}, {u"confirmee"_s, 1}, {u"checked_in"_s, 2}};
        QCOMPARE(avant, attendus);
        // The chip's accessible name carries its count in brackets.
        QCOMPARE(screen.findChild<FilterChips *>(u"chipsStatut"_s)->chip(u"checked_in"_s)->accessibleName(),
                 u"Check-in (2)"_s);
    }

    void emptyViewDependsOnTheSearchOnly()
    {
        Hotel h;
        // A lone pending booking with no room number or guest name still loads, and the page shows
        // Content.
        h.s.server.on(
            u"get_reservations.php"_s,
            FakeReply::success(jsonArray("[{'id':1,'hotel_id':1,'chambre_id':3,'statut':'en_attente',"
                                         "'date_arrivee':'2026-03-05 14:00:00'}]")));
        ReservationsScreen screen(h.s.auth);
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        screen.findChild<FilterChips *>(u"chipsStatut"_s)->chip(u"confirmee"_s)->click();
        // Under the confirmed chip the single pending booking is hidden, so the page goes Empty.
        QCOMPARE(page(screen)->state(), TabPage::State::Empty);
        QCOMPARE(vide(screen), std::pair(u"Aucune réservation"_s, true));
        QTest::keyClicks(screen.findChild<QLineEdit *>(u"recherche"_s), u"x"_s);
        // Once text is typed, the empty message turns into "not found" wording and the create
        // button hides. The chip alone keeps the plain wording and the button.
        QCOMPARE(vide(screen), std::pair(u"Aucune réservation trouvée"_s, false));
    }

    // Each tab shows the load running, then its own outcome: a failed read is a failure on the tab that
    // shows it ("Réessayer"), never an empty hotel nor a wait without end, and the other tab stays shown.
    void aFailedReadFailsOnlyItsTab_data()
    {
        // Builds the rows behind the script and panne columns fetched below, one kind of failure
        // per row for each of the three reads.
        PannesLecture::scriptsSansDonnees(
            {u"get_reservations.php"_s, u"get_reservations_salles.php"_s, u"get_salles_conference.php"_s});
    }
    void aFailedReadFailsOnlyItsTab()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Hotel h;
        // Only the chosen script fails; the other two keep the Hotel replies.
        h.s.server.on(script, PannesLecture::reponse(panne, {}));
        ReservationsScreen screen(h.s.auth);
        auto *salles = screen.findChild<TabPage *>(u"pageSalles"_s);
        // Right after construction the meeting-room tab is already Loading, so the reads start in
        // the constructor.
        QCOMPARE(salles->state(), TabPage::State::Loading);
        // Only get_reservations.php feeds the rooms tab. A failure of either meeting-room script
        // fails the meeting-room tab.
        const bool chambres = script == u"get_reservations.php"_s;
        TabPage *echouee = chambres ? page(screen) : salles;
        TabPage *lue = chambres ? salles : page(screen);
        QTRY_COMPARE(echouee->state(), TabPage::State::Failed);
        QTRY_COMPARE(lue->state(), TabPage::State::Content);
        // The failed tab keeps no data, rather than showing an empty hotel.
        QVERIFY(chambres ? screen.reservations().isEmpty() : screen.salles().isEmpty());

        // All three good replies are restored before retrying, so the retry on the failed tab
        // alone must bring it back without disturbing the other.
        h.s.server.on(u"get_reservations.php"_s, FakeReply::json(jsonText(sixReservations)));
        h.s.server.on(u"get_reservations_salles.php"_s, FakeReply::json(jsonText(reunions)));
        h.s.server.on(u"get_salles_conference.php"_s,
                      FakeReply::success(jsonArray("[{'id':1,'nom':'Baobab','capacite':40}]")));
        echouee->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_COMPARE(echouee->state(), TabPage::State::Content);
        QTRY_COMPARE(lue->state(), TabPage::State::Content);
        // Five, which is the six reservations minus the checked-out one.
        QCOMPARE(screen.filtrees().size(), 5);
        QCOMPARE(screen.salles().size(), 1);
        QCOMPARE(screen.reservationsSalles().size(), 2);
    }

    // A quiet reload that fails keeps the cards and the counts on screen.
    void aFailedQuietReloadKeepsTheCards()
    {
        Hotel h;
        ReservationsScreen screen(h.s.auth);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        h.s.server.on(u"get_reservations.php"_s, FakeReply::timeOut());
        // The second load is quiet (charger(true)); it times out after the first load has filled
        // the list.
        screen.charger(true);
        // Two requests: the one the constructor makes and the quiet reload.
        QTRY_COMPARE(h.s.server.count(u"get_reservations.php"_s), 2);
        QTRY_VERIFY(MessageBar::current(&screen));
        // The failure only raises a message bar. The page stays in Content with the five cards and
        // the count of 5.
        QCOMPARE(page(screen)->state(), TabPage::State::Content);
        QCOMPARE(screen.filtrees().size(), 5);
        QCOMPARE(screen.compteurs().value(u"toutes"_s), 5);
    }

    void theLatestLoadStartedWins()
    {
        Hotel h;
        // Queued replies are served once each, in order, before the on() reply. The three loads
        // thus get answers delayed by 100 ms, delayed by 500 ms, and an immediate one holding only
        // id 9.
        h.s.server.enqueue(u"get_reservations.php"_s,
                           FakeReply::json(jsonText(sixReservations)).delayedBy(100ms));
        h.s.server.enqueue(u"get_reservations.php"_s,
                           FakeReply::json(jsonText(sixReservations)).delayedBy(500ms));
        h.s.server.on(
            u"get_reservations.php"_s,
            FakeReply::success(jsonArray("[{'id':9,'hotel_id':1,'chambre_id':3,'statut':'confirmee',"
                                         "'date_arrivee':'2026-03-05 14:00:00'}]")));
        ReservationsScreen screen(h.s.auth);
        screen.charger();
        // With the constructor's load this makes three loads in a row; the last started answers
        // first.
        screen.charger(true);
        QTRY_COMPARE(h.s.server.count(u"get_reservations.php"_s), 3);
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // Waiting past the 500 ms reply lets both older answers arrive. The list must still hold
        // only id 9, so answers from superseded loads are dropped.
        QTest::qWait(700);
        QCOMPARE(idsOf(screen.reservations()), QList<int>{9});
    }

    void badges()
    {
        Hotel h;
        // The 200 ms delay keeps the load running long enough to see both badges hidden before it
        // ends.
        h.s.server.on(u"get_reservations.php"_s, FakeReply::json(jsonText(sixReservations)).delayedBy(200ms));
        ReservationsScreen screen(h.s.auth);
        screen.show();
        auto *chambres = screen.findChild<QLabel *>(u"badgeChambres"_s);
        auto *salles = screen.findChild<QLabel *>(u"badgeSalles"_s);
        QVERIFY(!chambres->isVisible() && !salles->isVisible());
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        QVERIFY(chambres->isVisible() && salles->isVisible());
        // The rooms badge shows 2, the two checked-in reservations 3 and 6. The meeting-room badge
        // shows 1.
        QCOMPARE(chambres->text(), u"2"_s);
        QCOMPARE(salles->text(), u"1"_s);
        // A silent reload that fails keeps the last counts known.
        h.s.server.enqueue(u"get_reservations.php"_s, FakeReply::html(500));
        screen.charger(true);
        QTRY_VERIFY(MessageBar::current(page(screen)));
        QVERIFY(chambres->isVisible() && salles->isVisible());
        // The quiet reload failed, so both badges stay shown with their last counts.
        QCOMPARE(chambres->text(), u"2"_s);
        // Both hide while a load runs; none checked in, no badge.
        h.s.server.on(
            u"get_reservations.php"_s,
            FakeReply::success(jsonArray("[{'id':9,'hotel_id':1,'chambre_id':3,'statut':'confirmee',"
                                         "'date_arrivee':'2026-03-05 14:00:00'}]"))
                .delayedBy(200ms));
        screen.charger();
        // A non-quiet load hides both badges at once, before its answer arrives.
        QVERIFY(!chambres->isVisible() && !salles->isVisible());
        QTRY_COMPARE(idsOf(screen.reservations()), QList<int>{9});
        // The single confirmed booking has nobody checked in, so the rooms badge stays hidden. The
        // meeting-room data is unchanged, so its badge shows again.
        QVERIFY(!chambres->isVisible());
        QVERIFY(salles->isVisible());
    }

    void checkInPostsTheStatusAndReloadsSilently_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<MessageBar::Kind>("genre");
        // Both rows reload the list silently afterwards. Only the message text and the bar colour
        // differ, chosen by the reply.
        QTest::newRow("done") << FakeReply::json(jsonText("{'status':'success'}")) << u"Check-in effectué"_s
                              << MessageBar::Success;
        QTest::newRow("refused") << FakeReply::error(u"Non"_s) << u"Erreur lors du check-in"_s
                                 << MessageBar::Failure;
    }
    void checkInPostsTheStatusAndReloadsSilently()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(QString, message);
        QFETCH(MessageBar::Kind, genre);
        Hotel h;
        h.s.server.on(u"changer_statut_reservation.php"_s, reponse);
        ReservationsScreen screen(h.s.auth);
        // A fixed size lays out the list rows before presser computes button positions.
        screen.resize(640, 900);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        QList<TabPage::State> etats;
        // Records every state the rooms page passes through from the click on.
        connect(page(screen), &TabPage::stateChanged, this, [&](TabPage::State e) { etats.append(e); });
        // Row 1 holds reservation 1 because the list is ordered 2, 1, 6, 5, 3.
        presser(screen, 1, u"checked_in"_s); // reservation 1, pending
        QTRY_COMPARE(h.s.server.count(u"changer_statut_reservation.php"_s), 1);
        // The request body is compact JSON with exactly the id and the new status.
        QCOMPARE(h.s.server.requestsTo(u"changer_statut_reservation.php"_s).first().body,
                 QByteArray(R"({"id":1,"statut":"checked_in"})"));
        // A second read of the reservations is the reload that follows the post, made on success
        // and on refusal alike.
        QTRY_COMPARE(h.s.server.count(u"get_reservations.php"_s), 2);
        QTRY_VERIFY(MessageBar::current(&screen) != nullptr);
        QCOMPARE(MessageBar::current(&screen)->text(), message);
        QCOMPARE(MessageBar::current(&screen)->background(), MessageBar::colorOf(genre));
        QTRY_VERIFY(!etats.isEmpty());
        // The reload is silent: the page changes state but never passes through Loading.
        QVERIFY(!etats.contains(TabPage::State::Loading));
    }

    // Both open the check-out gate, which reads the stay and the clients before any dialog; the status is
    // never set from the card.
    void checkOutAndStayGoThroughTheGate()
    {
        Hotel h;
        ReservationsScreen screen(h.s.auth);
        screen.resize(640, 900);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // Row 2 holds reservation 6. Pressing Check-out reads the clients once and the stays at
        // least once.
        presser(screen, 2, u"checked_out"_s); // reservation 6, checked in
        QTRY_COMPARE(h.s.server.count(u"get_clients.php"_s), 1);
        QTRY_VERIFY(h.s.server.count(u"get_sejours.php"_s) > 0);
        // Séjour on the same card reads the clients again, making two reads. Neither action posts
        // a status.
        presser(screen, 2, u"sejour"_s);
        QTRY_COMPARE(h.s.server.count(u"get_clients.php"_s), 2);
        QCOMPARE(h.s.server.count(u"changer_statut_reservation.php"_s), 0);
    }

    void aBookingForANewGuestShowsOnItsCard()
    {
        Hotel h;
        // Holds each body sent to save_reservation.php. The reservations handler builds its rows
        // from these, so the list shows exactly what the wizard sent.
        QList<QJsonObject> enregistrees;
        h.s.server.on(
            u"chambres_disponibles.php"_s,
            FakeReply::success(jsonArray("[{'id':12,'hotel_id':1,'numero':'12','tarif_base':25000}]")));
        h.s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray()));
        h.s.server.on(u"save_reservation.php"_s, [&](const RecordedRequest &r) {
            enregistrees.append(r.json());
            return FakeReply::json(jsonText("{'status':'success','message':'Réservation enregistrée'}"));
        });
        // The server lists what it saved, as a confirmed booking.
        h.s.server.on(u"get_reservations.php"_s, [&](const RecordedRequest &) {
            QJsonArray rows;
            for (const QJsonObject &b : enregistrees)
                rows.append(QJsonObject{{u"id"_s, 77},
                                        {u"hotel_id"_s, 1},
                                        {u"chambre_id"_s, b[u"chambre_id"_s]},
                                        {u"chambre_numero"_s, u"12"_s},
                                        {u"client_nom"_s, b[u"client_nom"_s]},
                                        {u"client_prenom"_s, b[u"client_prenom"_s]},
                                        {u"date_arrivee"_s, b[u"date_arrivee"_s].toString() + u" 14:00:00"_s},
                                        {u"date_depart"_s, b[u"date_depart"_s].toString() + u" 14:00:00"_s},
                                        {u"statut"_s, u"confirmee"_s},
                                        {u"montant_total"_s, b[u"montant_total"_s]},
                                        {u"caution_montant"_s, b[u"caution_montant"_s]},
                                        {u"caution_mode"_s, b[u"caution_mode"_s]}});
            return FakeReply::success(rows);
        });
        ReservationsScreen screen(h.s.auth);
        screen.resize(640, 900);
        screen.show();
        // Nothing is saved yet, so the handler returns no rows and the page is Empty, which makes
        // the create button visible.
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Empty);
        screen.findChild<QPushButton *>(u"creerReservation"_s)->click();
        auto *form = screen.findChild<NouvelleReservationForm *>();
        QVERIFY(form);
        // true picks the arrival date and false the departure.
        form->choisirDate(true, QDate(2026, 3, 9));
        form->choisirDate(false, QDate(2026, 3, 11));
        form->continuer();
        // The available rooms come from an asynchronous read, which must finish before a room can
        // be picked.
        QTRY_VERIFY(form->chambresDisponibles().has_value());
        form->choisirChambre(form->chambresDisponibles()->first());
        form->continuer();
        form->findChild<TextField *>(u"nom"_s)->setText(u"dupont"_s);
        form->findChild<TextField *>(u"prenom"_s)->setText(u"jean"_s);
        form->continuer();
        auto *caution = form->findChild<CautionSection *>();
        caution->setPercue(true);
        caution->findChild<MoneyField *>(u"cautionMontant"_s)->setText(u"5000"_s);
        form->findChild<BusyButton *>(u"suivant"_s)->click();
        // The QPointer turns null when the form is deleted, which is how the closing of the wizard
        // is detected.
        QPointer<NouvelleReservationForm> garde(form);
        QTRY_VERIFY(garde.isNull());
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // The message comes from the save reply's 'message' field.
        QCOMPARE(MessageBar::current(&screen)->text(), u"Réservation enregistrée"_s);
        const QList<Reservation> montrees = screen.filtrees();
        QCOMPARE(montrees.size(), 1);
        const Reservation &r = montrees.first();
        // The surname typed in lower case is shown in capitals before the first name, which keeps
        // its case.
        QCOMPARE(r.clientNomComplet(), u"DUPONT jean"_s);
        QCOMPARE(ReservationCard::nuits(r), 2);
        QCOMPARE(r.statutLabel(), u"Confirmée"_s);
        QCOMPARE(r.cautionMontant, 5000.0);
        // 50000 is 2 nights at the room's base rate of 25000, as sent by the form and echoed back
        // by the server.
        QCOMPARE(r.montantTotal, 50000.0);
        QCOMPARE(screen.findChild<FilterChips *>(u"chipsStatut"_s)->chip(u"confirmee"_s)->accessibleName(),
                 u"Confirmées (1)"_s);
    }

    void everyControlHasAName()
    {
        Hotel h;
        ReservationsScreen screen(h.s.auth);
        screen.resize(640, 900);
        screen.show();
        QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
        // The list is computed a second time only to name the unnamed controls in the failure
        // message.
        QVERIFY2(controlsWithoutName(&screen).isEmpty(),
                 qPrintable(controlsWithoutName(&screen).join(u", "_s)));
    }

    void screenshots()
    {
        // Runs only when a screenshots folder is set; otherwise the test is skipped.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            // One Hotel per theme serves both sizes, and each size builds a fresh screen on it.
            Hotel h;
            for (const QSize taille : {QSize(1200, 900), QSize(480, 900)}) {
                // Widths above 1000 are named wide; the 480-pixel width is named narrow.
                const QString largeur = taille.width() > 1000 ? u"wide"_s : u"narrow"_s;
                ReservationsScreen screen(h.s.auth);
                screen.resize(taille);
                screen.show();
                QTRY_COMPARE(page(screen)->state(), TabPage::State::Content);
                // Gives the event loop 100 ms after the load before the capture.
                QTest::qWait(100);
                QVERIFY(Screenshots::save(&screen, u"reservations-%1-%2"_s.arg(largeur, theme)));
                // The confirmed chip plus the "zz" search leaves nothing, so the second capture
                // shows the "not found" empty view.
                screen.findChild<FilterChips *>(u"chipsStatut"_s)->chip(u"confirmee"_s)->click();
                QTest::keyClicks(screen.findChild<QLineEdit *>(u"recherche"_s), u"zz"_s);
                QVERIFY(Screenshots::save(&screen, u"reservations-empty-%1-%2"_s.arg(largeur, theme)));
            }
        });
    }
};

} // namespace ReservationsScreenTests

QTEST_MAIN(ReservationsScreenTests::ReservationsScreenTest)
#include "reservations_screen_test.moc"
