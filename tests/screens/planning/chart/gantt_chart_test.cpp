// The occupancy chart: where each bar lies, what the pointer finds at any scroll position, and the
// detail dialog that a tap opens with its actions.
#include "screens/planning/chart/gantt_chart.h"
#include "screens/planning/chart/reservation_dialogs.h"
#include "support/test_clock.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Monday 3 March 2025.
const QDate lundi(2025, 3, 3);

// Shorthand for an hour on a day of 2025, in March unless told otherwise. For example, le(25, 14,
// 2) is 25 February at 14:00.
QDateTime le(int jour, int heure = 0, int mois = 3)
{
    return QDateTime(QDate(2025, mois, jour), QTime(heure, 0));
}

Chambre chambre(int id, const QString &numero, int etage)
{
    Chambre c;
    c.id = id;
    c.numero = numero;
    c.etage = etage;
    return c;
}

// Every reservation shares the same guest and total, so tooltips and dialogs differ only by dates,
// status and deposit.
Reservation reservation(int id, int chambreId, QDateTime arrivee, QDateTime depart, const QString &statut,
                        double caution = 0)
{
    Reservation r;
    r.id = id;
    r.chambreId = chambreId;
    r.clientNom = u"DIALLO"_s;
    r.clientPrenom = u"Awa"_s;
    r.dateArrivee = arrivee;
    r.dateDepart = depart;
    r.statut = statut;
    r.cautionMontant = caution;
    r.montantTotal = 45000;
    return r;
}

// Each conference booking is for room 7 on 5 March, 08:05 to 12:30. The dialog test expects "08:05
// – 12:30", and the bar fills a single column.
ReservationSalle location(int id, const QString &statut, std::optional<QString> entreprise = std::nullopt)
{
    ReservationSalle r;
    r.id = id;
    r.salleId = 7;
    r.clientNom = u"KONE"_s;
    r.entreprise = std::move(entreprise);
    r.debut = le(5, 8).addSecs(5 * 60);
    r.fin = le(5, 12).addSecs(30 * 60);
    r.statut = statut;
    return r;
}

// Id 7 matches the bookings' salleId, so their bars find a row.
SalleConference salle()
{
    SalleConference s;
    s.id = 7;
    s.nom = u"Salle Baobab"_s;
    s.code = u"BAO"_s;
    return s;
}

// Returns null when the dialog does not offer the button, which the tests compare against nullptr.
QPushButton *bouton(QWidget *dialog, const QString &nom)
{
    return dialog->findChild<QPushButton *>(nom);
}
} // namespace

class GanttChartTest : public QObject
{
    Q_OBJECT

private:
    // Two rooms on floors 2 and 0, one conference room; the window of 28 days from Monday 3 March.
    void remplir(GanttChart &chart, QList<Reservation> reservations, QList<ReservationSalle> locations = {})
    {
        // A fixed size keeps the visible area and scroll range the same in every test.
        chart.resize(900, 600);
        chart.setFenetre(QDateTime(lundi, QTime(0, 0)), 28);
        chart.setDonnees({chambre(1, u"201"_s, 2), chambre(2, u"001"_s, 0)}, std::move(reservations),
                         {salle()}, std::move(locations));
    }

    // The clock is optional so init can build a fresh one for each test, pinned to Wednesday 5
    // March 2025 at 10:00, and cleanup can destroy it.
    std::optional<TestClock> _clock;

private Q_SLOTS:
    void init() { _clock.emplace(QDateTime(QDate(2025, 3, 5), QTime(10, 0))); }
    void cleanup() { _clock.reset(); }

    void columnsFollowCalendarDatesAndWindowEdges_data()
    {
        QTest::addColumn<QDateTime>("debut");
        QTest::addColumn<QDateTime>("fin");
        QTest::addColumn<int>("nbJours");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e"); // -1: no bar
        // `s` is the first column and `e` is one past the last. 4 March from a Monday 3 March is
        // column 1, and leaving on the 7th ends at 4, three nights. Bars are clipped to [0,
        // nbJours]. Reversed dates give the arrival day alone. When nothing of the stay falls
        // inside the window, there is no result.
        QTest::newRow("inside, hours ignored") << le(4, 14) << le(7, 11) << 28 << 1 << 4;
        QTest::newRow("from before the window") << le(25, 14, 2) << le(5, 11) << 28 << 0 << 2;
        QTest::newRow("beyond the window") << le(28) << le(10, 0, 4) << 28 << 25 << 28;
        QTest::newRow("across both edges") << le(1) << le(20) << 7 << 0 << 7;
        QTest::newRow("same day fills one column") << le(6, 9) << le(6, 17) << 28 << 3 << 4;
        QTest::newRow("departure before arrival") << le(6, 14) << le(4, 11) << 28 << 3 << 4;
        QTest::newRow("leaves on the first day") << le(1) << le(3, 11) << 28 << 0 << -1;
        QTest::newRow("arrives after the last day") << le(31) << le(2, 0, 4) << 28 << 0 << -1;
        QTest::newRow("arrives on the last day") << le(30) << le(2, 0, 4) << 28 << 27 << 28;
    }
    void columnsFollowCalendarDatesAndWindowEdges()
    {
        QFETCH(QDateTime, debut);
        QFETCH(QDateTime, fin);
        QFETCH(int, nbJours);
        QFETCH(int, s);
        QFETCH(int, e);
        // Works on calendar dates only: hours do not move a bar.
        const auto colonnes = GanttChart::colonnes(lundi, debut, fin, nbJours);
        if (e < 0) {
            QVERIFY(!colonnes);
            return;
        }
        QVERIFY(colonnes);
        QCOMPARE(colonnes->first, s);
        QCOMPARE(colonnes->second, e);
    }

    void barsLieOnTheirRoomsRowAtTheirColumns()
    {
        GanttChart chart;
        // Room 201 (floor 2) is listed first but drawn under floor 0's room 001.
        remplir(chart,
                {reservation(10, 1, le(4, 14), le(7, 11), u"confirmee"_s),
                 reservation(11, 2, le(25, 14, 2), le(5, 11), u"checked_in"_s),
                 reservation(12, 99, le(4), le(6), u"confirmee"_s)},
                {location(20, u"confirmee"_s)});
        // Rows: floor 0 (28), room 001 (48), floor 2 (28), room 201 (48), conference header (28), salle.
        const int x0 = GanttChart::largeurLabels;
        const int y0 = GanttChart::hauteurEntete;
        // Columns are 58 px wide. A bar sits 2 px in from each column edge and 7 px down in a 48
        // px row, so it is 34 high. Reservation 11 is clipped to columns 0–1 and lies in room
        // 001's row, just under the floor-0 header.
        QCOMPARE(chart.rectReservation(11), QRect(x0 + 2, y0 + 28 + 7, 2 * 58 - 4, 34));
        // Reservation 10 spans columns 1–3 in room 201, below floor 0's header and row (28 + 48)
        // and floor 2's header.
        QCOMPARE(chart.rectReservation(10), QRect(x0 + 58 + 2, y0 + 28 + 48 + 28 + 7, 3 * 58 - 4, 34));
        // The conference bar comes after two floor blocks of 76 (28 + 48) and the conference
        // header. It is in column 2, the 5th, and one column wide: 58 − 4 = 54.
        QCOMPARE(chart.rectReservationSalle(20), QRect(x0 + 2 * 58 + 2, y0 + 2 * 76 + 28 + 7, 54, 34));
        // No room 99: no bar.
        QVERIFY(!chart.rectReservation(12));
        // Width is 28 columns of 58. Height adds 52 to three 28 px headers and three 48 px rows.
        QCOMPARE(chart.tailleContenu(), QSize(28 * 58, 52 + 3 * 28 + 3 * 48));
    }

    void noConferenceRowsWithoutConferenceRooms()
    {
        GanttChart chart;
        chart.setFenetre(QDateTime(lundi, QTime(0, 0)), 7);
        chart.setDonnees({chambre(1, u"101"_s, 1)}, {}, {}, {location(20, u"confirmee"_s)});
        // Seven days give 406 px. With no conference rooms there is no conference header row, and
        // a booking for an unknown room draws nothing.
        QCOMPARE(chart.tailleContenu(), QSize(406, 52 + 28 + 48));
        QVERIFY(!chart.rectReservationSalle(20));
    }

    void pointerFindsBarsAtAnyScrollPosition()
    {
        GanttChart chart;
        remplir(chart, {reservation(10, 1, le(14), le(20), u"confirmee"_s),
                        reservation(11, 1, le(16), le(18), u"en_attente"_s)});
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Bar rectangles are in viewport coordinates, so scrolling three columns moves the bar 174
        // px to the left.
        const QRect avant = *chart.rectReservation(10);
        chart.horizontalScrollBar()->setValue(3 * 58);
        const QRect apres = *chart.rectReservation(10);
        QCOMPARE(apres, avant.translated(-3 * 58, 0));
        // The later reservation lies on top where they overlap.
        const QPoint dessus = chart.rectReservation(11)->center();
        QCOMPARE(chart.infoBulle(dessus).section(u'\n', 1, 1), u"En attente"_s);
        QTest::mouseMove(chart.viewport(), dessus);
        // Hover is updated from mouse events, so the check waits for it to take effect.
        QTRY_COMPARE(chart.reservationSurvolee(), std::optional(11));
        // Five pixels inside 10's left edge, two columns before 11 begins, only reservation 10 is
        // under the pointer.
        QTest::mouseMove(chart.viewport(), QPoint(apres.left() + 5, apres.center().y()));
        QTRY_COMPARE(chart.reservationSurvolee(), std::optional(10));
        // Over the frozen labels, nothing is found even where a scrolled bar lies beneath.
        chart.horizontalScrollBar()->setValue(14 * 58);
        QVERIFY(chart.infoBulle(QPoint(50, chart.rectReservation(10)->center().y())).isEmpty());
        // Moving over the label area clears the hovered reservation.
        QTest::mouseMove(chart.viewport(), QPoint(50, 10));
        QTRY_COMPARE(chart.reservationSurvolee(), std::nullopt);
    }

    void tooltipsSayGuestStatusNightsAndDeposit_data()
    {
        QTest::addColumn<double>("caution");
        QTest::addColumn<QString>("texte");
        QTest::newRow("no deposit") << 0.0 << u"DIALLO Awa\nConfirmée\n3 nuit(s)"_s;
        // The deposit line appears only for a non-zero deposit. The amount is grouped with a
        // narrow no-break space and joined to the currency with a no-break space.
        QTest::newRow("deposit")
            << 20000.0 << u"DIALLO Awa\nConfirmée\n3 nuit(s)\n🛡 Caution : 20\u202F000\u00A0FCFA"_s;
    }
    void tooltipsSayGuestStatusNightsAndDeposit()
    {
        QFETCH(double, caution);
        QFETCH(QString, texte);
        // 14:00 on the 10th to 11:00 on the 13th: three nights.
        QCOMPARE(GanttChart::infoBulleReservation(
                     reservation(1, 1, le(10, 14), le(13, 11), u"confirmee"_s, caution)),
                 texte);
    }

    void conferenceTooltip()
    {
        ReservationSalle r = location(1, u"en_cours"_s);
        r.typeLocation = u"demi_journee"_s;
        // The rental type and the status are translated and joined by " · " on the line after the
        // client's name.
        QCOMPARE(GanttChart::infoBulleReservationSalle(r), u"KONE\nDemi-journée · En cours"_s);
    }

    void tapOpensTheRoomDialogWiredToTheCallbacks_data()
    {
        QTest::addColumn<QString>("statut");
        QTest::addColumn<bool>("annulable");
        QTest::newRow("confirmed") << u"confirmee"_s << true;
        // A cancelled booking still shows the cancel action. Only a checked-in one loses it.
        QTest::newRow("cancelled still offers it") << u"annulee"_s << true;
        QTest::newRow("checked in") << u"checked_in"_s << false;
    }
    void tapOpensTheRoomDialogWiredToTheCallbacks()
    {
        QFETCH(QString, statut);
        QFETCH(bool, annulable);
        GanttChart chart;
        remplir(chart, {reservation(10, 1, le(10, 14), le(12, 11), statut)});
        std::optional<std::pair<int, QString>> modifiee;
        std::optional<int> annulee;
        chart.onModifier = [&](Reservation r, Chambre c) { modifiee = std::pair{r.id, c.numero}; };
        chart.onAnnuler = [&](Reservation r) { annulee = r.id; };
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Scrolling five columns checks that a click is mapped through the scroll offset. The bar
        // (columns 7–8) is still visible.
        chart.horizontalScrollBar()->setValue(5 * 58);
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.rectReservation(10)->center());
        // The dialog is created as a child of the chart, so it is found there.
        auto *dialog = chart.findChild<ReservationDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(u"puceDetail"_s)->text(), u"Ch. 201"_s);
        // Calendar nights: 14:00 on the 10th to 11:00 on the 12th is two nights.
        QCOMPARE(dialog->findChild<QLabel *>(u"valeur_Nuits"_s)->text(), u"2 nuit(s)"_s);
        QCOMPARE(bouton(dialog, u"annulerReservation"_s) != nullptr, annulable);
        // Watches the dialog so its deletion after "modifier" can be awaited.
        QPointer<QDialog> garde(dialog);
        bouton(dialog, u"modifier"_s)->click();
        // The modify callback receives the reservation together with its room, here room 201.
        QCOMPARE(modifiee, std::optional(std::pair{10, u"201"_s}));
        QVERIFY(!annulee);
        QTRY_VERIFY(!garde);
        if (!annulable)
            return;
        // The first dialog is gone, so a second tap opens a new one for the cancel action.
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.rectReservation(10)->center());
        dialog = chart.findChild<ReservationDialog *>();
        bouton(dialog, u"annulerReservation"_s)->click();
        QCOMPARE(annulee, std::optional(10));
    }

    void conferenceDialogOffersWhatItsStatusAllows_data()
    {
        QTest::addColumn<QString>("statut");
        QTest::addColumn<bool>("modifiable");
        QTest::addColumn<bool>("annulable");
        QTest::newRow("confirmed") << u"confirmee"_s << true << true;
        QTest::newRow("running") << u"en_cours"_s << true << false;
        QTest::newRow("finished") << u"terminee"_s << false << false;
        QTest::newRow("cancelled") << u"annulee"_s << false << false;
    }
    void conferenceDialogOffersWhatItsStatusAllows()
    {
        QFETCH(QString, statut);
        QFETCH(bool, modifiable);
        QFETCH(bool, annulable);
        GanttChart chart;
        ReservationSalle r = location(20, statut);
        // A resident's room number is shown as its own detail line.
        r.chambreNumero = u"12"_s;
        remplir(chart, {}, {r});
        std::optional<QString> modifiee;
        chart.onModifierSalle = [&](ReservationSalle, SalleConference s) { modifiee = s.nom; };
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, chart.rectReservationSalle(20)->center());
        auto *dialog = chart.findChild<SalleReservationDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(u"titreDetail"_s)->text(), u"KONE"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"valeur_Horaire"_s)->text(), u"08:05 – 12:30"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"valeur_Chambre"_s)->text(), u"Résident ch. 12"_s);
        // With no company set, the company line is left out rather than shown empty.
        QVERIFY(!dialog->findChild<QLabel *>(u"valeur_Entreprise"_s));
        QVERIFY(bouton(dialog, u"fermer"_s));
        QCOMPARE(bouton(dialog, u"modifier"_s) != nullptr, modifiable);
        QCOMPARE(bouton(dialog, u"annulerReservation"_s) != nullptr, annulable);
        if (modifiable) {
            bouton(dialog, u"modifier"_s)->click();
            // The modify callback receives the conference room matched by id, identified here by
            // its name.
            QCOMPARE(modifiee, std::optional(u"Salle Baobab"_s));
        }
    }
};

// QTEST_MAIN provides main() and runs each private slot in turn. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(GanttChartTest)
#include "gantt_chart_test.moc"
