// A game booking and a pool entry at the desk against a server that keeps what it records, when the reply
// is lost (after the server recorded it, before, or an HTTP 500 page after): whatever the desk does next
// (presses again, cancels and books the same client a minute later, retypes the name in other letters),
// the server holds the booking or the entry once, and none is lost. Meanwhile the game's card says the
// booking is being recorded; the booking dialog lists the bookings the server holds, read again when it
// opens, and an overlap is judged on them. A session booked for later comes into "Sessions en cours" when
// its hour comes, the tab shown all along.
#include "base/formatters.h"
#include "screens/loisirs/jeux/reservation_jeu_dialog.h"
#include "screens/loisirs/jeux/salle_jeu_tab.h"
#include "screens/loisirs/loisirst_screen.h"
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "services/write_once.h"
#include "support/money_hotel.h"
#include "support/screen_checks.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/card_grid_view.h"
#include "widgets/filter_chips.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace LoisirsUneFoisTests {
namespace {
using Panne = PannesEcriture::Panne;

const QJsonObject pingPong{{u"id"_s, 2},
                           {u"nom"_s, u"Ping-pong"_s},
                           {u"type"_s, u"ping_pong"_s},
                           {u"tarif_heure"_s, 2000},
                           {u"disponible"_s, u"1"_s}};

// A booking of the ping-pong table by a client, today from debut to fin.
QJsonObject partie(int id, const QString &client, QTime debut, QTime fin)
{
    const auto moment = [](QTime t) { return u"2026-03-01 "_s + t.toString(u"HH:mm:ss"_s); };
    return QJsonObject{{u"id"_s, id},
                       {u"equipement_id"_s, 2},
                       {u"equipement_nom"_s, u"Ping-pong"_s},
                       {u"client_nom"_s, client},
                       {u"debut"_s, moment(debut)},
                       {u"fin"_s, moment(fin)},
                       {u"tarif"_s, 2000},
                       {u"statut"_s, u"confirme"_s}};
}

// What the desk does once the outcome was left unknown.
const QString presserEncore = u"press again"_s;
const QString rouvrirUneMinuteApres = u"reopen at the next minute"_s;
const QString retaperAutrement = u"retype in another case"_s;

struct Guichet
{
    Guichet()
        : hotel(s.server)
    {
        hotel.hotel = QJsonObject{{u"nom"_s, u"Hôtel du Lac"_s}, {u"devise"_s, u"FCFA"_s}};
        hotel.equipementsLoisirs = {pingPong};
        fenetre.resize(1000, 760);
        (new QVBoxLayout(&fenetre))->setContentsMargins(0, 0, 0, 0);
        fenetre.show();
    }

    bool ouvrir(int onglet)
    {
        ecran = new LoisirstScreen(s.auth, onglet, u"nav_6_1"_s, &fenetre);
        fenetre.layout()->addWidget(ecran);
        return QTest::qWaitFor([&] { return ecran->page(onglet)->state() == TabPage::State::Content; });
    }

    // The entry or the booking (the ping-pong table from now for an hour) of an outside client, typed.
    QPointer<FormDialog> saisir(bool piscine, const QString &nom)
    {
        FormDialog *dialog = nullptr;
        if (piscine) {
            dialog = ecran->ouvrirNouvelleEntree();
        } else {
            dialog = ecran->ouvrirReservation(ecran->equipements().at(0));
            [&] { QTRY_COMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->count(), 1); }();
        }
        clickAsUser(dialog->findChild<QWidget *>(u"origine_externe"_s));
        typeAsUser(dialog, u"nomClient"_s, nom);
        return dialog;
    }

    // The entry of the guest of room 12 (KABORE Awa, whose stay is of two), chosen among the rooms.
    QPointer<FormDialog> saisirResident()
    {
        FormDialog *dialog = ecran->ouvrirNouvelleEntree();
        auto *chambres = dialog->findChild<QComboBox *>(u"chambre"_s);
        [&] { QTRY_COMPARE(chambres->count(), 1); }();
        chambres->setCurrentIndex(0);
        return dialog;
    }

    // The client's next write: the same fields (the game from 20:30, as the first), or others (a group's
    // entry, the game an hour later).
    static void ensuite(FormDialog *dialog, bool piscine, bool autre)
    {
        if (piscine && autre)
            dialog->findChild<FilterChips *>(u"typeVisiteur"_s)->chip(u"groupe"_s)->click();
        else if (!piscine)
            dialog->findChild<QTimeEdit *>(u"heureDebut"_s)->setTime(autre ? QTime(21, 30) : QTime(20, 30));
    }

    // DIALLO Awa as the dialog writes the name (the game's in capitals), or the guest of room 12.
    static QString client(bool piscine, bool resident = false)
    {
        if (resident)
            return u"KABORE Awa"_s;
        return piscine ? u"DIALLO Awa"_s : u"DIALLO AWA"_s;
    }

    // The write of the first press, as the desk is told of it.
    static QString premiere(bool piscine, bool resident = false)
    {
        if (!piscine)
            return u"la réservation de Ping-pong pour %1 de 20:30 à 21:30"_s.arg(client(piscine));
        return u"l'entrée de "_s + client(piscine, resident);
    }

    // Presses the dialog's action and waits for its outcome (a press that records closes the dialog); the
    // ticket offered is not printed.
    void presser(const QPointer<FormDialog> &dialog)
    {
        clickAsUser(dialog->submitButton());
        [&] { QTRY_VERIFY(!dialog || !dialog->isBusy()); }();
        if (auto *ticket = ecran->findChild<TicketDialog *>())
            ticket->reject();
    }

    SalleJeuTab *jeux() const { return qobject_cast<SalleJeuTab *>(ecran->vue(1)); }
    PiscineTab *piscine() const { return qobject_cast<PiscineTab *>(ecran->vue(0)); }
    // The ping-pong table's card as it reads out.
    QString carteDuJeu() const { return jeux()->grille()->model()->index(0, 0).data().toString(); }
    // The cards of DIALLO Awa, in whatever letters, among those in progress.
    int cartesDiallo(bool bassin) const
    {
        const QAbstractItemModel *cartes =
            (bassin ? piscine()->presents() : jeux()->sessions())->vue()->model();
        int n = 0;
        for (int rang = 0; rang < cartes->rowCount(); ++rang)
            n += Formatters::cleNom(cartes->index(rang, 0).data().toString()).startsWith(u"diallo awa") ? 1
                                                                                                        : 0;
        return n;
    }
    // What the server holds for DIALLO Awa (or another client), in whatever letters.
    QJsonArray enregistres(bool bassin, const QString &client = u"diallo awa"_s) const
    {
        QJsonArray tenus;
        for (const QJsonValue &v : bassin ? hotel.accesPiscine : hotel.reservationsLoisirs)
            if (Formatters::cleNom(v[u"client_nom"_s].toString()) == client)
                tenus.append(v);
        return tenus;
    }

    TestClock horloge{QDateTime(QDate(2026, 3, 1), QTime(20, 30))};
    SignedInSession s{1};
    MoneyHotel hotel;
    QWidget fenetre;
    QPointer<LoisirstScreen> ecran;
};
} // namespace

class LoisirsUneFoisTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gameBookingGoesOnceWhateverTheDeskDoesNext_data()
    {
        MoneyHotel::lignesInconnuEtSuite({presserEncore, rouvrirUneMinuteApres, retaperAutrement});
    }
    void gameBookingGoesOnceWhateverTheDeskDoesNext() { uneFois(false); }

    void poolEntryGoesOnceWhateverTheDeskDoesNext_data()
    {
        MoneyHotel::lignesInconnuEtSuite({presserEncore, rouvrirUneMinuteApres, retaperAutrement});
    }
    void poolEntryGoesOnceWhateverTheDeskDoesNext() { uneFois(true); }

    // An entry or a booking whose reply was lost (recorded, or not), the dialog put away; then the desk
    // refreshes the list ("Actualiser"). That read settles the first one and says so: recorded, the list
    // shows it and the next write, of the same fields (the second guest of room 12, the same visitor) or
    // not, is planned on a list that holds it: another write, which reaches the server (a game's same
    // slot is refused as taken, never said booked); not recorded, the next write goes as the first.
    void aRefreshThatShowsTheEarlierOneSettlesIt_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<bool>("resident");
        QTest::addColumn<bool>("enregistree"); // the first one reached the server
        QTest::addColumn<bool>("autre");       // the next write's fields differ
        for (const bool enregistree : {true, false}) {
            const char *premiere = enregistree ? "recorded" : "not recorded";
            QTest::addRow("room 12's second guest, first %s", premiere)
                << true << true << enregistree << false;
            for (const bool autre : {false, true}) {
                const char *ensuite = autre ? "other fields" : "equal fields";
                QTest::addRow("pool, first %s, %s", premiere, ensuite)
                    << true << false << enregistree << autre;
                QTest::addRow("game, first %s, %s", premiere, ensuite)
                    << false << false << enregistree << autre;
            }
        }
    }
    void aRefreshThatShowsTheEarlierOneSettlesIt()
    {
        QFETCH(bool, piscine);
        QFETCH(bool, resident);
        QFETCH(bool, enregistree);
        QFETCH(bool, autre);
        const QString script =
            piscine ? u"enregistrer_entree_piscine.php"_s : u"creer_reservation_loisir.php"_s;
        const QString client = resident ? u"kabore awa"_s : u"diallo awa"_s;
        Guichet g;
        g.hotel.chambresOccupees = {QJsonObject{{u"reservation_id"_s, 42},
                                                {u"chambre_numero"_s, u"12"_s},
                                                {u"client_nom"_s, u"KABORE"_s},
                                                {u"client_prenom"_s, u"Awa"_s}}};
        g.hotel.panne(script, enregistree ? Panne::Coupee : Panne::CoupeeAvant);
        g.hotel.relectureEnPanne(script, 1, u"get_loisirs.php"_s, 1);
        const int onglet = piscine ? 0 : 1;
        QVERIFY(g.ouvrir(onglet));
        QPointer<FormDialog> dialog = resident ? g.saisirResident() : g.saisir(piscine, u"DIALLO Awa"_s);
        g.presser(dialog);
        QVERIFY(dialog->isToVerify());
        dialog->reject(); // "Annuler": the write stays unknown
        QTRY_VERIFY(dialog.isNull());
        g.horloge.advance(120);

        g.ecran->page(onglet)->refreshAction()->trigger(); // "Actualiser"
        QTRY_COMPARE(
            messageColoured(g.ecran),
            enregistree ? u"vert|"_s + Api::WriteText::settledRecorded(Guichet::premiere(piscine, resident))
                        : u"orange|"_s + Api::WriteText::settledAbsent(Guichet::premiere(piscine, resident)));
        QTRY_COMPARE(g.ecran->page(onglet)->state(), TabPage::State::Content);
        QCOMPARE(g.s.server.count(script), 1);
        if (!piscine)
            QVERIFY(!g.carteDuJeu().contains(u"en cours d'enregistrement…"_s));

        dialog = resident ? g.saisirResident() : g.saisir(piscine, u"DIALLO Awa"_s);
        if (!piscine && enregistree)
            QTRY_VERIFY(dialog->findChild<QLabel *>(u"dejaReserve"_s)->text().contains(u"20:30 – 21:30"_s));
        Guichet::ensuite(dialog, piscine, autre);
        g.presser(dialog);
        if (!piscine && enregistree && !autre) {
            // The slot the list shows taken: refused, nothing sent, never said booked.
            QCOMPARE(messageShown(dialog), u"Ce créneau chevauche la réservation de %1 (20:30 – 21:30)"_s.arg(
                                               Guichet::client(false)));
            QCOMPARE(g.s.server.count(script), 1);
            QCOMPARE(g.enregistres(piscine).size(), 1);
            return;
        }
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(messageShown(g.ecran),
                 (piscine ? u"Entrée enregistrée pour "_s : u"Réservation confirmée pour "_s) +
                     Guichet::client(piscine, resident));
        QCOMPARE(g.s.server.count(script), 2);
        QCOMPARE(g.enregistres(piscine, client).size(), enregistree ? 2 : 1);
    }

    // While the first write's outcome stays unknown (its list cannot be read), another write for the same
    // visitor, or on the same game that day, is not sent: the desk is told which one waits and offered
    // "Vérifier". The same fields are the first one retried. Once the list can be read, the check finds the
    // first recorded: the same write is done without being sent again; another is told of the first, and
    // its next press, planned on the list read again, reaches the server.
    void anotherWriteWaitsForOneLeftUnknown_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<bool>("autre");
        QTest::newRow("pool, equal fields") << true << false;
        QTest::newRow("pool, a group's entry") << true << true;
        QTest::newRow("game, the same slot") << false << false;
        QTest::newRow("game, an hour later") << false << true;
    }
    void anotherWriteWaitsForOneLeftUnknown()
    {
        QFETCH(bool, piscine);
        QFETCH(bool, autre);
        const QString script =
            piscine ? u"enregistrer_entree_piscine.php"_s : u"creer_reservation_loisir.php"_s;
        Guichet g;
        g.hotel.panne(script, Panne::Coupee);
        // From the write on, the list cannot be read until the test says so.
        QObject::connect(&g.s.server, &FakeServer::requestReceived, &g.fenetre,
                         [&](const RecordedRequest &r) {
                             if (r.script == script)
                                 g.hotel.lecturesEnPanneJusquaLevee(u"get_loisirs.php"_s);
                         });
        QVERIFY(g.ouvrir(piscine ? 0 : 1));
        QPointer<FormDialog> dialog = g.saisir(piscine, u"DIALLO Awa"_s);
        g.presser(dialog);
        QVERIFY(dialog->isToVerify());
        dialog->reject();
        QTRY_VERIFY(dialog.isNull());
        g.horloge.advance(120);

        dialog = g.saisir(piscine, u"DIALLO Awa"_s);
        Guichet::ensuite(dialog, piscine, autre);
        g.presser(dialog);
        QVERIFY(dialog->isToVerify());
        QCOMPARE(messageColoured(dialog),
                 u"rouge|"_s +
                     (autre ? Api::WriteText::heldBy(Guichet::premiere(piscine)) : Api::WriteText::unknown));
        QCOMPARE(g.s.server.count(script), 1);

        g.hotel.lecturesRetablies(u"get_loisirs.php"_s);
        g.presser(dialog); // "Vérifier"
        if (autre) {
            QCOMPARE(messageColoured(dialog),
                     u"orange|"_s + Api::WriteText::earlierMadeOf(Guichet::premiere(piscine)));
            QVERIFY(!dialog->isToVerify());
            // The list read again shows the first one: the next press is planned on it.
            QTRY_COMPARE(g.cartesDiallo(piscine), 1);
            g.presser(dialog);
        }
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(g.s.server.count(script), autre ? 2 : 1);
        QCOMPARE(g.enregistres(piscine).size(), autre ? 2 : 1);
    }

    // A booking made at another desk after the screen was read: the booking dialog lists it when it
    // opens; one made after the dialog opened is found when the booking is confirmed. Either way an
    // overlapping slot is refused and nothing is sent.
    void overlapIsJudgedOnTheBookingsReadAgain()
    {
        Guichet g;
        QVERIFY(g.ouvrir(1));
        g.hotel.reservationsLoisirs = {partie(80, u"KONAN Yao"_s, QTime(20, 0), QTime(21, 0))};
        QPointer<FormDialog> dialog = g.saisir(false, u"DIALLO Awa"_s);
        auto *dejaReserve = dialog->findChild<QLabel *>(u"dejaReserve"_s);
        QTRY_COMPARE(dejaReserve->text(), u"Déjà réservé : 20:00 – 21:00 (KONAN Yao)"_s);
        g.presser(dialog);
        QCOMPARE(messageShown(dialog), u"Ce créneau chevauche la réservation de KONAN Yao (20:00 – 21:00)"_s);

        dialog->findChild<QTimeEdit *>(u"heureDebut"_s)->setTime(QTime(21, 0));
        g.hotel.reservationsLoisirs.append(partie(81, u"BA Ousmane"_s, QTime(21, 30), QTime(22, 30)));
        g.presser(dialog);
        QCOMPARE(messageShown(dialog),
                 u"Ce créneau chevauche la réservation de BA Ousmane (21:30 – 22:30)"_s);
        QTRY_VERIFY(dejaReserve->text().contains(u"21:30 – 22:30 (BA Ousmane)"_s));
        QCOMPARE(g.s.server.count(u"creer_reservation_loisir.php"_s), 0);
        QVERIFY(dialog->isVisible());
    }

    // A session booked for 21:00 while the tab shows the game room at 20:30: it comes into "Sessions en
    // cours" when its hour comes, without the tab being left or read again, and its card says its slot is
    // over at 22:00. The screen waits for each moment once, armed again after each.
    void aSessionComesWhenItsHourComes()
    {
        Guichet g;
        g.hotel.reservationsLoisirs = {partie(80, u"KONAN Yao"_s, QTime(21, 0), QTime(22, 0))};
        QVERIFY(g.ouvrir(1));
        EnCoursListe *sessions = g.jeux()->sessions();
        QCOMPARE(sessions->count(), 0);
        auto *attente = g.ecran->findChild<QTimer *>(u"attenteSessions"_s);
        QVERIFY(attente && attente->isActive() && attente->isSingleShot());
        QCOMPARE(attente->intervalAsDuration(), 30min + 500ms);
        const int lectures = g.s.server.count(u"get_loisirs.php"_s);

        g.horloge.set(QDateTime(QDate(2026, 3, 1), QTime(21, 0, 0, 500)));
        attente->start(0);
        QTRY_COMPARE(sessions->count(), 1);
        const QModelIndex carte = sessions->vue()->model()->index(0, 0);
        QVERIFY(carte.data().toString().startsWith(u"KONAN Yao, Ping-pong, 21:00 – 22:00 · 0 min"_s));
        QCOMPARE(attente->intervalAsDuration(), 60min);

        g.horloge.set(QDateTime(QDate(2026, 3, 1), QTime(22, 0, 0, 500)));
        attente->start(0);
        QTRY_VERIFY(!attente->isActive());
        QCOMPARE(sessions->count(), 1);
        QVERIFY(sessions->vue()->model()->index(0, 0).data().toString().contains(u"créneau terminé"_s));
        QCOMPARE(g.s.server.count(u"get_loisirs.php"_s), lectures);
    }

private:
    void uneFois(bool piscine)
    {
        QFETCH(Panne, panne);
        QFETCH(bool, relectureEnPanne);
        QFETCH(QString, ensuite);
        const QString script =
            piscine ? u"enregistrer_entree_piscine.php"_s : u"creer_reservation_loisir.php"_s;
        Guichet g;
        g.hotel.panne(script, panne);
        if (relectureEnPanne)
            g.hotel.relectureEnPanne(script, 1, u"get_loisirs.php"_s, 1);
        QVERIFY(g.ouvrir(piscine ? 0 : 1));

        QPointer<FormDialog> dialog = g.saisir(piscine, u"DIALLO Awa"_s);
        g.presser(dialog);
        QVERIFY(dialog->isToVerify());
        QCOMPARE(dialog->submitButton()->accessibleName(), u"Vérifier"_s);
        QVERIFY(messageShown(dialog).startsWith(u"Résultat inconnu"_s));
        if (!piscine)
            QVERIFY(g.carteDuJeu().endsWith(u"en cours d'enregistrement…"_s));
        // The slow script finishes while the desk decides what to do.
        g.hotel.finirLesEcrituresLentes();

        if (ensuite != presserEncore) {
            dialog->reject();
            QTRY_VERIFY(dialog.isNull());
            if (!piscine)
                QVERIFY(g.carteDuJeu().endsWith(u"en cours d'enregistrement…"_s));
            if (ensuite == rouvrirUneMinuteApres)
                g.horloge.advance(60);
            dialog = g.saisir(piscine, ensuite == retaperAutrement ? u"diallo awa"_s : u"DIALLO Awa"_s);
            if (!piscine)
                QTRY_VERIFY(
                    dialog->findChild<QLabel *>(u"dejaReserve"_s)->text().contains(u"20:30 – 21:30"_s));
        }
        g.presser(dialog);
        // Sent again only once the server could have finished and shows nothing: lost before it recorded.
        const bool perdueAvant = panne == Panne::CoupeeAvant;
        QCOMPARE(g.s.server.count(script), perdueAvant && ensuite == rouvrirUneMinuteApres ? 2 : 1);

        // Time passes: the desk presses until the dialog closes, or until it tells of the booking an earlier
        // attempt recorded for another slot.
        g.horloge.advance(120);
        const auto anterieure = [&] {
            return messageShown(dialog).startsWith(u"Une tentative précédente"_s);
        };
        for (int i = 0; i < 3 && dialog && !anterieure(); ++i)
            g.presser(dialog);

        QCOMPARE(g.enregistres(piscine).size(), 1);
        QCOMPARE(g.s.server.count(script), perdueAvant ? 2 : 1);
        QTRY_COMPARE(g.cartesDiallo(piscine), 1);
        if (!piscine)
            QVERIFY(!g.carteDuJeu().contains(u"en cours d'enregistrement…"_s));
        // A booking reopened shows the game's bookings read again: the one an earlier attempt recorded is
        // listed, and the next press, planned on that list, is another booking (a minute later, or the
        // same slot retyped), never taken for it.
        const bool autreReservation = !piscine && !perdueAvant && ensuite != presserEncore;
        if (!autreReservation) {
            QVERIFY(dialog.isNull());
            // Said under the name the server holds it under.
            const QString client = g.enregistres(piscine).first()[u"client_nom"_s].toString();
            QCOMPARE(messageShown(g.ecran),
                     (piscine ? u"Entrée enregistrée pour "_s : u"Réservation confirmée pour "_s) + client);
            return;
        }
        // The booking recorded at 20:30 (under the name as the field wrote it) is told and listed;
        // confirmed anyway, the slot overlaps it: nothing more is sent.
        const QString client = g.enregistres(piscine).first()[u"client_nom"_s].toString();
        QCOMPARE(messageColoured(dialog),
                 u"orange|"_s + Api::WriteText::earlierMadeOf(
                                    u"la réservation de Ping-pong pour %1 de 20:30 à 21:30"_s.arg(client)));
        QTRY_COMPARE(dialog->findChild<QLabel *>(u"dejaReserve"_s)->text(),
                     u"Déjà réservé : 20:30 – 21:30 (%1)"_s.arg(client));
        g.presser(dialog);
        QCOMPARE(messageShown(dialog),
                 u"Ce créneau chevauche la réservation de %1 (20:30 – 21:30)"_s.arg(client));
        QCOMPARE(g.s.server.count(script), 1);
        QCOMPARE(ReservationLoisir::fromJson(g.enregistres(piscine).first().toObject()).debut.time(),
                 QTime(20, 30));
    }
};
} // namespace LoisirsUneFoisTests

QTEST_MAIN(LoisirsUneFoisTests::LoisirsUneFoisTest)
#include "loisirs_une_fois_test.moc"
