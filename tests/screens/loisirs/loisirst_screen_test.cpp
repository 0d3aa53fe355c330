// The pool and the game room against the fake server and a ticket printer on a loopback port: entries of
// a resident, an outside visitor and a group at their tariffs with their tickets, bookings of a game with
// their end and price, a booking sent once however often it is pressed, a refused or overlapping booking
// that keeps its dialog, an entry whose reply was lost, and a load that fails; a visitor's exit and the end
// of a game session with their payment, charged to a room once whatever reply is lost, and a refusal.
#include "base/formatters.h"
#include "documents/ticket_printer_service.h"
#include "screens/loisirs/jeux/page_accueil.h"
#include "screens/loisirs/jeux/reservation_jeu_dialog.h"
#include "screens/loisirs/jeux/salle_jeu_tab.h"
#include "screens/loisirs/loisirst_screen.h"
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/reglement/reglement_loisir_dialog.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "screens/shell/module_tab_bar.h"
#include "services/session_runs.h"
#include "support/catalogue_steps.h"
#include "support/demo_session.h"
#include "support/escpos_read_back.h"
#include "support/json_text.h"
#include "support/pannes_ecriture.h"
#include "support/pannes_lecture.h"
#include "support/printer_peer.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/card_grid_view.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/notice_box.h"
#include "widgets/tab_page.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The fixed moment the test clock is set to: 20:30, half an hour into reservationDuSoir's
// 20:00–21:00 slot. cardSaysHowLong measures its durations against it, so 19:05 gives 1h25.
const QDateTime maintenant(QDate(2026, 3, 1), QTime(20, 30));

// Row 0 of the game grid, bookable at 3000 an hour, so three hours cost 9000 in
// billiardsBookedAcrossMidnight. Like the server's replies, it sends "disponible" as the string
// "1" rather than a boolean.
const QJsonObject billard{{u"id"_s, 1},
                          {u"nom"_s, u"Billard américain"_s},
                          {u"type"_s, u"billard"_s},
                          {u"tarif_heure"_s, 3000},
                          {u"disponible"_s, u"1"_s}};
// Row 1 of the grid. Its "disponible" of "0" makes it the game in use that gameInUseStillBooks
// opens.
const QJsonObject pingPong{{u"id"_s, 2},
                           {u"nom"_s, u"Ping-pong"_s},
                           {u"type"_s, u"ping_pong"_s},
                           {u"tarif_heure"_s, 2000},
                           {u"disponible"_s, u"0"_s}};
// Booked tonight from 20:00 to 21:00.
const QJsonObject reservationDuSoir{{u"id"_s, 73},
                                    {u"equipement_id"_s, 1},
                                    {u"equipement_nom"_s, u"Billard américain"_s},
                                    {u"client_nom"_s, u"KONAN Yao"_s},
                                    {u"debut"_s, u"2026-03-01 20:00:00"_s},
                                    {u"fin"_s, u"2026-03-01 21:00:00"_s},
                                    {u"tarif"_s, 3000},
                                    {u"statut"_s, u"confirme"_s}};
// An outside visitor in the pool since 19:00 at the 3000 outside tariff, under id 160. As the only
// entry Hotel serves, it puts the pool tab's badge at 1.
const QJsonObject dejaPresent{{u"id"_s, 160},
                              {u"client_nom"_s, u"MOREL Camille"_s},
                              {u"type_client"_s, u"externe"_s},
                              {u"heure_entree"_s, u"2026-03-01 19:00:00"_s},
                              {u"tarif"_s, 3000},
                              {u"statut"_s, u"present"_s}};

// Builds the get_loisirs.php reply from its three lists. The defaults keep the two games and the
// evening booking, so a caller that only changes the pool list leaves the game room as Hotel
// serves it.
FakeReply loisirs(const QJsonArray &acces, const QJsonArray &equipements = {billard, pingPong},
                  const QJsonArray &reservations = {reservationDuSoir})
{
    return FakeReply::success(QJsonObject{
        {u"acces_piscine"_s, acces}, {u"equipements"_s, equipements}, {u"reservations"_s, reservations}});
}

// In the pool since 19:00, a guest of room 203 whose entry costs 2000.
const QJsonObject residentPresent{{u"id"_s, 161},
                                  {u"reservation_id"_s, 109},
                                  {u"client_nom"_s, u"NDIAYE Bérénice"_s},
                                  {u"type_client"_s, u"resident"_s},
                                  {u"heure_entree"_s, u"2026-03-01 19:00:00"_s},
                                  {u"tarif"_s, 2000},
                                  {u"chambre_numero"_s, u"203"_s},
                                  {u"statut"_s, u"present"_s}};
// A game whose tariff is 0. Its running session partieEchecs is the "nothing to pay" case of
// gameSessionEnded.
const QJsonObject echecs{{u"id"_s, 6},
                         {u"nom"_s, u"Jeu d'échecs géant"_s},
                         {u"type"_s, u"autre"_s},
                         {u"tarif_heure"_s, 0},
                         {u"disponible"_s, u"0"_s}};
// A free game, played since 20:00.
const QJsonObject partieEchecs{{u"id"_s, 74},
                               {u"equipement_id"_s, 6},
                               {u"equipement_nom"_s, u"Jeu d'échecs géant"_s},
                               {u"client_nom"_s, u"BA Ousmane"_s},
                               {u"debut"_s, u"2026-03-01 20:00:00"_s},
                               {u"fin"_s, u"2026-03-01 22:00:00"_s},
                               {u"tarif"_s, 0},
                               {u"statut"_s, u"confirme"_s}};

// Hotel is the fixture each test starts from: fake server routes for the screen's reads, a clock
// fixed at maintenant, and printer prefs aimed at a PrinterPeer on loopback. Members are destroyed
// in reverse order, so the screen (declared last) goes before the session it was built on.
struct Hotel
{
    // horloge is declared first, so the clock is fixed before the printer peer and the session
    // exist.
    Hotel()
        : horloge(maintenant)
    {
        // The default pool list holds one present visitor and the games use loisirs' defaults.
        // Tests that need other data replace this route, or Bassin replaces it with live lists.
        s.server.on(u"get_loisirs.php"_s, loisirs({dejaPresent}));
        // Resident entry is free, outside 3000 and group 2000. poolEntryAtItsTariff expects
        // exactly these as the tarif sent and printed.
        s.server.on(
            u"get_tarifs_piscine.php"_s,
            FakeReply::success(jsonObject("{'tarif_resident':0,'tarif_externe':3000,'tarif_groupe':2000}")));
        // The hotel's name is what poolEntryAtItsTariff looks for on the printed ticket, in either
        // case, with the accent gone.
        s.server.on(u"get_parametres.php"_s,
                    FakeReply::success(QJsonObject{
                        {u"hotel"_s, jsonObject("{'nom':'Hôtel Les Cocotiers',"
                                                "'adresse':'Boulevard de la Marina',"
                                                "'ville':'Cotonou','telephone':'21 30 00 00'}")}}));
        // A single occupied room, 203 under reservation 109. This is why the dialog helpers wait
        // for a room list of exactly one entry.
        s.server.on(
            u"get_chambres_occupees.php"_s,
            FakeReply::success(QJsonArray{jsonObject("{'reservation_id':109,'chambre_numero':'203',"
                                                     "'client_nom':'NDIAYE','client_prenom':'Bérénice'}")}));
        s.prefs.set(u"tp_actif"_s, true);
        s.prefs.set(u"tp_type"_s, u"wifi"_s);
        s.prefs.set(u"tp_ip"_s, u"127.0.0.1"_s);
        s.prefs.set(u"tp_port"_s, imprimante.port());
        // The printer service's cached settings are cleared so that the prefs just set are the
        // ones used. The destructor clears them again so the next test does not start from this
        // test's port.
        TicketPrinterService::configCache.reset();
    }
    ~Hotel() { TicketPrinterService::configCache.reset(); }

    // Replaces any screen opened earlier, opens on tab onglet, and returns only once that tab's
    // page has reached Content. A tab whose read fails would never return from here, so
    // aFailedReadFailsOnlyTheTabThatNeedsIt builds its screen itself.
    LoisirstScreen &ouvrir(int onglet)
    {
        screen = std::make_unique<LoisirstScreen>(s.auth, onglet, u"nav_6_1"_s);
        screen->resize(900, 700);
        screen->show();
        // QTRY_COMPARE returns from the enclosing function when it fails, so it runs inside a void
        // lambda here: ouvrir itself returns a reference.
        [&] { QTRY_COMPARE(screen->page(onglet)->state(), TabPage::State::Content); }();
        return *screen;
    }

    TestClock horloge;
    PrinterPeer imprimante;
    SignedInSession s;
    std::unique_ptr<LoisirstScreen> screen;
};

// The pool and game room as the server keeps them: an exit or an end sets the record's status and mode, a
// posting adds a line to the folio of reservation 109 (a line carries no reference of its origin); one
// write can be made to go wrong.
struct Bassin
{
    // Replaces Hotel's get_loisirs route with one that reads Bassin's arrays on each request, so
    // every reload sees what the write handlers changed. The pool starts with two present visitors
    // (badge 2) and the game room with three games and two running sessions.
    explicit Bassin(Hotel &h)
        : server(h.s.server)
    {
        acces = {dejaPresent, residentPresent};
        equipements = {billard, pingPong, echecs};
        reservations = {reservationDuSoir, partieEchecs};
        server.on(u"get_loisirs.php"_s,
                  [this](const RecordedRequest &) { return loisirs(acces, equipements, reservations); });
        // The folio of reservation 109 is rebuilt from the current folio array on each read, with
        // no payments.
        server.on(u"get_folio_reservation.php"_s, [this](const RecordedRequest &) {
            return FakeReply::success(
                QJsonObject{{u"id"_s, 900}, {u"lignes"_s, folio}, {u"paiements"_s, QJsonArray()}});
        });
        // Exits and session ends share one handler shape. The first matches acces by "acces_id",
        // the second matches reservations by "reservation_id".
        regler(u"enregistrer_sortie_piscine.php"_s, acces, u"acces_id"_s, u"sorti"_s);
        regler(u"terminer_reservation_loisir.php"_s, reservations, u"reservation_id"_s, u"termine"_s);
        // The planned fault decides on its own whether the posting is kept and what reply goes
        // back. That is why a Coupee posting in poolExitSettled still leaves exactly one folio
        // line. Line ids count up from 500, and the amount is the request's prix_unitaire.
        server.on(u"transferer_vers_folio.php"_s, [this](const RecordedRequest &r) {
            const PannesEcriture::Panne panne = pannes.recevoir(u"transferer_vers_folio.php"_s);
            if (PannesEcriture::enregistree(panne)) {
                const QJsonObject corps = r.json();
                folio.append(QJsonObject{{u"id"_s, 500 + folio.size()},
                                         {u"type"_s, corps[u"type"_s]},
                                         {u"description"_s, corps[u"description"_s]},
                                         {u"montant"_s, corps[u"prix_unitaire"_s]}});
            }
            return PannesEcriture::reponse(panne, FakeReply::success(QJsonValue()));
        });
    }

    // Registers a handler for script that, when the fault lets the write land, sets statut and the
    // request's mode_reglement on the row of liste whose id equals the body's cle. liste is
    // captured by reference to a Bassin member, so Bassin has to stay alive while the server can
    // still call this handler.
    void regler(const QString &script, QJsonArray &liste, const QString &cle, const QString &statut)
    {
        server.on(script, [this, script, &liste, cle, statut](const RecordedRequest &r) {
            const PannesEcriture::Panne panne = pannes.recevoir(script);
            // A body whose id matches no row changes nothing, yet still gets the success reply
            // unless a fault says otherwise.
            if (PannesEcriture::enregistree(panne))
                for (qsizetype i = 0; i < liste.size(); ++i) {
                    QJsonObject o = liste.at(i).toObject();
                    if (o[u"id"_s].toInteger() != r.json()[cle].toInteger())
                        continue;
                    // When the body carries no mode_reglement, the looked-up value is Undefined.
                    // Inserting Undefined into a QJsonObject removes the key, so a free session
                    // ends with no mode on its row.
                    o.insert(u"statut"_s, statut);
                    o.insert(u"mode_reglement"_s, r.json()[u"mode_reglement"_s]);
                    liste.replace(i, o);
                }
            // The success reply names the same amounts, 3000, whatever row was settled.
            return PannesEcriture::reponse(
                panne,
                FakeReply::json(jsonText("{'status':'success','montant_ttc':3000,'montant_ht':3000}")));
        });
    }

    // Returns the first row of liste with that id, or an empty object when none has it. A missing
    // row then reads as empty fields rather than failing.
    QJsonObject ligne(const QJsonArray &liste, qint64 id) const
    {
        for (const QJsonValue &v : liste)
            if (v[u"id"_s].toInteger() == id)
                return v.toObject();
        return {};
    }

    FakeServer &server;
    PannesEcriture pannes;
    QJsonArray acces, equipements, reservations, folio;
};

// Turns the raw bytes the printer peer received into the text of each printed line, dropping the
// ESC/POS control codes, so tickets can be searched as plain text.
QStringList lignes(const QByteArray &octets)
{
    QStringList texte;
    for (const Printed &p : printed(octets))
        texte.append(p.text);
    return texte;
}

// Opens the pool entry dialog from its tab's button, its rooms loaded.
NouvelleEntreeDialog *ouvrirEntree(LoisirstScreen &screen)
{
    // Tab 0 of the screen is the pool tab.
    auto *tab = qobject_cast<PiscineTab *>(screen.vue(0));
    tab->bouton()->click();
    auto *dialog = screen.findChild<NouvelleEntreeDialog *>();
    // The dialog's room list has loaded once it holds Hotel's single room 203. The wait sits in a
    // void lambda because QTRY_COMPARE returns on failure.
    [&] { QTRY_COMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->count(), 1); }();
    return dialog;
}

// Opens the booking of the game at row by a tap on its card, its rooms loaded.
ReservationJeuDialog *ouvrirReservation(LoisirstScreen &screen, int row)
{
    // The tap goes to the centre of the card's visual rect in the grid's viewport, as a real mouse
    // click would.
    auto *grille = qobject_cast<SalleJeuTab *>(screen.vue(1))->grille();
    const QModelIndex index = grille->model()->index(row, 0);
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(index).center());
    auto *dialog = screen.findChild<ReservationJeuDialog *>();
    // A tap on a card may open no dialog (doublePressBooksOnce relies on this while a booking is
    // in flight), so the room wait is skipped when none is found.
    if (dialog)
        [&] { QTRY_COMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->count(), 1); }();
    return dialog;
}

// An outside client's booking at a start time for a number of hours.
void choisirExterne(ReservationJeuDialog *dialog, const QString &nom, QTime debut, int heures)
{
    // The dialog starts at one hour, so reaching heures needs heures − 1 presses of "plus". Three
    // hours means two presses, one hour none.
    dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
    QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), nom);
    dialog->findChild<QTimeEdit *>(u"heureDebut"_s)->setTime(debut);
    for (int h = 1; h < heures; ++h)
        dialog->findChild<QToolButton *>(u"plus"_s)->click();
}
} // namespace

// Each private slot is one test run by QTest. A slot named X_data feeds X one run per row, which X
// reads back with QFETCH.
class LoisirstScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each kind of visitor at its tariff: the request as it is sent, the entry first in the list with the
    // server's id, and its ticket as the printer receives it.
    void poolEntryAtItsTariff_data()
    {
        // "origine" picks the room (interne) or the outside path. "type" is the visitor chip, left
        // empty for a resident. "corps" is the exact request body expected, and "typeImprime" is
        // the visitor type as printed on the ticket.
        QTest::addColumn<QString>("origine");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("client");
        QTest::addColumn<double>("tarif");
        QTest::addColumn<QString>("typeImprime");
        // A resident chosen by room: free entry, sent with room 203 and reservation 109.
        QTest::newRow("resident") << u"interne"_s << QString()
                                  << jsonText(
                                         "{'client_nom':'NDIAYE Bérénice','type':'resident','chambre_numero':"
                                         "'203','tarif':0.0,'reservation_id':109}")
                                  << u"NDIAYE Bérénice"_s << 0.0 << u"Resident"_s;
        // The outside visitor is typed as "  DIALLO Awa " further on. The body expects the trimmed
        // name and a null room.
        QTest::newRow("outside visitor")
            << u"externe"_s << u"externe"_s
            << jsonText("{'client_nom':'DIALLO Awa','type':'externe','chambre_numero':"
                        "null,'tarif':3000.0}")
            << u"DIALLO Awa"_s << 3000.0 << u"Externe"_s;
        QTest::newRow("group") << u"externe"_s << u"groupe"_s
                               << jsonText("{'client_nom':'DIALLO Awa','type':'groupe','chambre_numero':null,"
                                           "'tarif':2000.0}")
                               << u"DIALLO Awa"_s << 2000.0 << u"Groupe"_s;
    }
    // Each row: one entry through the dialog, checked against the request body, the updated list
    // and badge, and the bytes the printer receives.
    void poolEntryAtItsTariff()
    {
        QFETCH(QString, origine);
        QFETCH(QString, type);
        QFETCH(QByteArray, corps);
        QFETCH(QString, client);
        QFETCH(double, tarif);
        QFETCH(QString, typeImprime);
        Hotel h;
        // The id comes back as the string "171". The list check below expects the number 171, so a
        // string id has to be read as well as a numeric one (ticketThatCannotReachThePrinter sends
        // a number).
        h.s.server.on(u"enregistrer_entree_piscine.php"_s,
                      FakeReply::json(jsonText("{'status':'success','id':'171'}")));
        LoisirstScreen &screen = h.ouvrir(0);
        // One visitor present before the entry: Hotel's dejaPresent.
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 1);
        NouvelleEntreeDialog *dialog = ouvrirEntree(screen);
        // With neither a room nor a name chosen yet, the dialog cannot be sent.
        QVERIFY(!dialog->submitButton()->isEnabled());
        if (origine == u"interne"_s) {
            dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
        } else {
            dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
            dialog->findChild<FilterChips *>(u"typeVisiteur"_s)->chip(type)->click();
            // Choosing the visitor chip shows that type's day price before anything is sent: 3000
            // outside, 2000 group.
            QCOMPARE(dialog->findChild<QLabel *>(u"tarif"_s)->text(),
                     u"Tarif : %1 / journée"_s.arg(Formatters::montant(tarif)));
            QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"  DIALLO Awa "_s);
        }
        QVERIFY(dialog->submitButton()->isEnabled());
        dialog->submitButton()->click();

        QTRY_COMPARE(messageShown(&screen), u"Entrée enregistrée pour "_s + client);
        QCOMPARE(h.s.server.requestsTo(u"enregistrer_entree_piscine.php"_s).at(0).body, corps);
        // The new entry is put first in the list, under the server's id rather than a local one.
        QCOMPARE(screen.acces().first().id, 171);
        QCOMPARE(screen.acces().first().statut, u"present"_s);
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 2);

        auto *ticket = screen.findChild<TicketDialog *>();
        QVERIFY(ticket);
        ticket->findChild<QPushButton *>(u"imprimer"_s)->click();
        // The printer peer's bytes are only read once the printer client has closed the
        // connection, so the whole ticket has arrived.
        QTRY_VERIFY(h.imprimante.clientClosed());
        const QString texte = lignes(h.imprimante.received()).join(u'\n');
        QVERIFY2(texte.contains(u"ACCES PISCINE"_s), qPrintable(texte));
        QVERIFY(texte.contains(u"Hotel Les Cocotiers"_s) || texte.contains(u"HOTEL LES COCOTIERS"_s));
        // The name is compared in the form the printer service gives it, so an accented name such
        // as the resident's matches what is printed.
        QVERIFY(texte.contains(TicketPrinterService::_ascii(client)));
        QVERIFY(texte.contains(typeImprime));
        // The total line uses the printer service's own number format, so the resident's free
        // entry is checked as well as the paid ones.
        QVERIFY(texte.contains(u"TOTAL : "_s + TicketPrinterService::_fmt(tarif)));
    }

    // A read of the occupied rooms that fails is no hotel without guests: the pool entry's and the game
    // booking's room choice say they could not read the rooms, and why, never "Aucune chambre occupée"
    // (a resident would be entered as an outside visitor, at the outside price); "Externe" stays, and
    // "Réessayer" reads the rooms again.
    void aFailedRoomReadIsNoEmptyHotel_data()
    {
        // "jeu" picks the game booking dialog when true and the pool entry dialog when false. Each
        // is crossed with the read faults PannesLecture gives it, named by the first lambda and
        // filled by the second.
        QTest::addColumn<bool>("jeu");
        QTest::addColumn<PannesLecture::Panne>("panne");
        PannesLecture::lignesSansDonnees<bool>(
            {false, true}, [](const bool &jeu) { return jeu ? u"game booking"_s : u"pool entry"_s; },
            [](QTestData &row, const bool &jeu, PannesLecture::Panne panne) { row << jeu << panne; });
    }
    void aFailedRoomReadIsNoEmptyHotel()
    {
        QFETCH(bool, jeu);
        QFETCH(PannesLecture::Panne, panne);
        Hotel h;
        LoisirstScreen &screen = h.ouvrir(jeu ? 1 : 0);
        const QJsonArray chambres{jsonObject("{'reservation_id':109,'chambre_numero':'203',"
                                             "'client_nom':'NDIAYE','client_prenom':'Bérénice'}")};
        // The rooms route is swapped in after the screen has loaded, so only the dialog's own read
        // of the rooms meets the fault.
        h.s.server.on(u"get_chambres_occupees.php"_s, PannesLecture::reponse(panne, chambres));
        FormDialog *dialog = nullptr;
        if (jeu)
            dialog = screen.ouvrirReservation(screen.equipements().first());
        else
            dialog = screen.ouvrirNouvelleEntree();
        NoticeBox *echec = nullptr;
        // The assignment sits inside QTRY_VERIFY so the notice found is kept for the retry below.
        QTRY_VERIFY((echec = readFailureShown(dialog, u"echecChambres"_s)));
        QCOMPARE(echec->title(), u"Impossible de lire les chambres occupées"_s);
        QVERIFY(!echec->text().isEmpty());
        // The "no occupied room" label stays hidden: a failed read is not shown as an empty hotel.
        QVERIFY(!dialog->findChild<QWidget *>(u"aucuneChambre"_s)->isVisible());
        QVERIFY(!dialog->submitButton()->isEnabled());
        // The failure notice belongs to the room choice only. Switching to an outside client hides
        // it, and switching back shows it again.
        dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
        QVERIFY(!readFailureShown(dialog, u"echecChambres"_s));
        dialog->findChild<QAbstractButton *>(u"origine_interne"_s)->click();
        QVERIFY(readFailureShown(dialog, u"echecChambres"_s));

        // The rooms are served correctly again before "Réessayer" is pressed, so the second read
        // fills the list with room 203.
        h.s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(chambres));
        echec->findChild<QPushButton *>(u"reessayerChambres"_s)->click();
        auto *liste = dialog->findChild<QComboBox *>(u"chambre"_s);
        QTRY_VERIFY(liste->isVisible());
        QCOMPARE(liste->count(), 1);
        QVERIFY(!readFailureShown(dialog, u"echecChambres"_s));
        dialog->close();
    }

    // 22:30 for three hours: the end is 01:30 the next day, the price three hours.
    void billiardsBookedAcrossMidnight()
    {
        Hotel h;
        h.s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::success(QJsonValue()));
        LoisirstScreen &screen = h.ouvrir(1);
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 0);
        QVERIFY(dialog);
        // 22:30 plus three hours crosses midnight. The end is 01:30 the next day, and the price is
        // 3 × 3000 = 9000.
        choisirExterne(dialog, u"  konan yao "_s, QTime(22, 30), 3);
        // Left, the name takes its written form.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        lineEditOf(dialog, u"nomClient"_s)->setFocus();
        dialog->findChild<QTimeEdit *>(u"heureDebut"_s)->setFocus();
        QCOMPARE(lineEditOf(dialog, u"nomClient"_s)->text(), u"KONAN YAO"_s);
        QCOMPARE(dialog->recapHoraire(), u"Début : 22:30  →  fin : 01:30"_s);
        QVERIFY(
            dialog->findChild<NoticeBox *>(u"recapitulatif"_s)->text().contains(Formatters::montant(9000)));
        dialog->submitButton()->click();

        QTRY_COMPARE(messageShown(&screen), u"Réservation confirmée pour KONAN YAO"_s);
        // The end is sent on the next day. There is no room for an outside client, and the tariff
        // is the whole price, not the hourly rate.
        QCOMPARE(
            h.s.server.requestsTo(u"creer_reservation_loisir.php"_s).at(0).body,
            jsonText(
                "{'equipement_id':1,'equipement_nom':'Billard américain','client_nom':'KONAN YAO',"
                "'chambre_numero':null,'debut':'2026-03-01T22:30:00.000','fin':'2026-03-02T01:30:00.000',"
                "'tarif':9000.0}"));
        // Once booked, the billiard table is shown as no longer available.
        QVERIFY(!screen.equipements().at(0).disponible);
        // The new booking is added last and keeps its three hours.
        QCOMPARE(screen.reservations().last().nbHeures(), 3);
        QVERIFY(screen.findChild<TicketDialog *>());
    }

    // Confirmed with Return from inside the name field, which was never left: the name as typed, trimmed.
    void aNameConfirmedFromItsFieldIsSentAsTyped()
    {
        Hotel h;
        h.s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::success(QJsonValue()));
        LoisirstScreen &screen = h.ouvrir(1);
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 0);
        QVERIFY(dialog);
        // With one hour no "plus" press is made, and the name is never left, so its written form
        // is never applied.
        choisirExterne(dialog, u"  konan yao "_s, QTime(22, 30), 1);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QLineEdit *nom = lineEditOf(dialog, u"nomClient"_s);
        nom->setFocus();
        // Return sends the dialog from inside the field. The name goes out trimmed but in the case
        // it was typed in.
        QTest::keyClick(nom, Qt::Key_Return);

        QTRY_COMPARE(messageShown(&screen), u"Réservation confirmée pour konan yao"_s);
        QCOMPARE(h.s.server.requestsTo(u"creer_reservation_loisir.php"_s)
                     .at(0)
                     .json()
                     .value(u"client_nom")
                     .toString(),
                 u"konan yao"_s);
    }

    void lengthStaysBetweenOneAndEightHours()
    {
        Hotel h;
        LoisirstScreen &screen = h.ouvrir(1);
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 0);
        auto *moins = dialog->findChild<QToolButton *>(u"moins"_s);
        auto *plus = dialog->findChild<QToolButton *>(u"plus"_s);
        // At the one-hour minimum, "moins" is disabled from the start.
        QVERIFY(!moins->isEnabled());
        // Ten increments are asked for but the length stops at 8, and "plus" then goes disabled.
        for (int i = 0; i < 10; ++i)
            dialog->setNbHeures(dialog->nbHeures() + 1);
        QCOMPARE(dialog->nbHeures(), 8);
        QVERIFY(!plus->isEnabled());
        // Switching to an outside client forgets the room chosen; back, the name typed.
        dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
        QVERIFY(dialog->submitButton()->isEnabled());
        dialog->setOrigine(u"externe"_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
        // A name made only of spaces does not count, so the dialog still cannot be sent.
        QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"   "_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
        QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"X"_s);
        dialog->setOrigine(u"interne"_s);
        // Back on the room side, the room chosen earlier is gone (index −1) and the name typed
        // meanwhile has been cleared too.
        QCOMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->currentIndex(), -1);
        QVERIFY(lineEditOf(dialog, u"nomClient"_s)->text().isEmpty());
    }

    // Pressed twice while the booking is on its way: sent once; the game is not offered meanwhile.
    void doublePressBooksOnce()
    {
        Hotel h;
        // The reply is held back 300 ms, so both clicks and the Return key below arrive while the
        // first booking is still on its way.
        h.s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::success(QJsonValue()).delayedBy(300ms));
        LoisirstScreen &screen = h.ouvrir(1);
        auto *tab = qobject_cast<SalleJeuTab *>(screen.vue(1));
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 0);
        choisirExterne(dialog, u"DIALLO"_s, QTime(22, 0), 1);
        dialog->submitButton()->click();
        dialog->submitButton()->click();
        QTest::keyClick(dialog, Qt::Key_Return);
        // The spy starts after the send, so it only counts taps on the game's card made while the
        // booking is in flight, and there must be none.
        QSignalSpy reserver(tab, &SalleJeuTab::reserver);
        CardGridView *grille = tab->grille();
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                          grille->visualRect(grille->model()->index(0, 0)).center());
        QCOMPARE(reserver.size(), 0);

        QTRY_COMPARE(messageShown(&screen), u"Réservation confirmée pour DIALLO"_s);
        // The wait after the confirmation leaves time for a late second request to reach the
        // server before the count is checked.
        QTest::qWait(100);
        QCOMPARE(h.s.server.count(u"creer_reservation_loisir.php"_s), 1);
    }

    // A refusal keeps the dialog with its choices, and nothing changes on screen.
    void refusedBookingKeepsTheDialog()
    {
        Hotel h;
        // The server refuses with a reason, which the dialog is expected to show after "Erreur :
        // ".
        h.s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::error(u"Jeu en maintenance"_s));
        LoisirstScreen &screen = h.ouvrir(1);
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 0);
        choisirExterne(dialog, u"DIALLO"_s, QTime(22, 0), 2);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Erreur : Jeu en maintenance"_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nbHeures(), 2);
        QCOMPARE(lineEditOf(dialog, u"nomClient"_s)->text(), u"DIALLO"_s);
        // Nothing is applied locally on a refusal: the game stays available, the list keeps its
        // single booking, and no ticket is offered.
        QVERIFY(screen.equipements().at(0).disponible);
        QCOMPARE(screen.reservations().size(), 1);
        QVERIFY(!screen.findChild<TicketDialog *>());
    }

    // A slot that shares a moment with a booking of the game is refused before anything is sent; one that
    // starts when the other ends is not.
    void overlappingSlotIsRefused_data()
    {
        // The billiard table is booked 20:00–21:00. Row "inside" asks 20:30–21:30 and "around"
        // asks 19:00–22:00, both sharing time with it. "right after" (21:00–22:00) and "right
        // before" (19:00–20:00) only touch its ends, so slots are compared as half-open intervals.
        QTest::addColumn<QTime>("debut");
        QTest::addColumn<int>("heures");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("inside") << QTime(20, 30) << 1 << true;
        QTest::newRow("around") << QTime(19, 0) << 3 << true;
        QTest::newRow("right after") << QTime(21, 0) << 1 << false;
        QTest::newRow("right before") << QTime(19, 0) << 1 << false;
    }
    void overlappingSlotIsRefused()
    {
        QFETCH(QTime, debut);
        QFETCH(int, heures);
        QFETCH(bool, refuse);
        Hotel h;
        h.s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::success(QJsonValue()));
        LoisirstScreen &screen = h.ouvrir(1);
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 0);
        // The dialog lists the game's existing slot before any choice is made.
        QVERIFY(dialog->findChild<QLabel *>(u"dejaReserve"_s)->text().contains(u"20:00 – 21:00"_s));
        choisirExterne(dialog, u"DIALLO"_s, debut, heures);
        dialog->submitButton()->click();
        if (refuse) {
            QTRY_COMPARE(messageShown(dialog),
                         u"Ce créneau chevauche la réservation de KONAN Yao (20:00 – 21:00)"_s);
            // The short wait would catch a request sent after the message appeared. The count must
            // still be 0.
            QTest::qWait(50);
            QCOMPARE(h.s.server.count(u"creer_reservation_loisir.php"_s), 0);
            QVERIFY(dialog->isVisible());
        } else {
            QTRY_COMPARE(h.s.server.count(u"creer_reservation_loisir.php"_s), 1);
        }
    }

    // A game in use still opens its booking, with the notice on top.
    void gameInUseStillBooks()
    {
        Hotel h;
        LoisirstScreen &screen = h.ouvrir(1);
        // Row 1 is the ping-pong table, sent as unavailable. Its dialog opens all the same,
        // showing the "jeuOccupe" notice.
        ReservationJeuDialog *dialog = ouvrirReservation(screen, 1);
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<NoticeBox *>(u"jeuOccupe"_s));
    }

    void noGameShowsTheHelpPage()
    {
        Hotel h;
        // All three lists are empty. The game tab shows its help page, and no visitor is counted
        // on the pool tab.
        h.s.server.on(u"get_loisirs.php"_s, loisirs({}, {}, {}));
        LoisirstScreen &screen = h.ouvrir(1);
        QVERIFY(qobject_cast<SalleJeuTab *>(screen.vue(1))->pageAccueil());
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 0);
    }

    void gridColumnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("colonnes");
        // Going by the row names, the grid is 32 pixels narrower than the tab, so 451 and 452 put
        // the grid on either side of 420 pixels. There the column count goes from 2 to 4.
        QTest::newRow("grid 419 wide") << 451 << 2;
        QTest::newRow("grid 420 wide") << 452 << 4;
    }
    void gridColumnsFollowTheWidth()
    {
        QFETCH(int, largeur);
        QFETCH(int, colonnes);
        // The tab is built on its own with just the billiard table, with no screen or server
        // involved.
        SalleJeuTab tab;
        tab.setDonnees({EquipementLoisir::fromJson(billard)}, {}, {});
        tab.resize(largeur, 400);
        tab.show();
        QTRY_COMPARE(tab.grille()->columnCount(), colonnes);
    }

    // Each read fails in turn: no entry is taken on tariffs that could not be read, no list of visitors or
    // of games passes for an empty one, no game is booked against bookings that could not be read. The
    // other tab works; "Réessayer" reads again.
    void aFailedReadFailsOnlyTheTabThatNeedsIt_data()
    {
        using PannesLecture::Panne;
        // "enEchec" lists the tabs whose page must fail. "presents" is the pool badge expected
        // while they fail.
        QTest::addColumn<QString>("script");
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QList<int>>("enEchec");
        QTest::addColumn<int>("presents");
        for (const Panne panne : PannesLecture::toutes) {
            const QString nom = PannesLecture::nom(panne);
            // Tariffs whose "data" is no record stand for an unreadable one.
            QTest::newRow(qPrintable(u"tariffs, "_s + nom))
                << u"get_tarifs_piscine.php"_s << PannesLecture::reponse(panne, {}) << QList<int>{0} << 1;
            // An unreadable row is no fault of the whole reply here. It is tried per list in the
            // three rows below.
            if (panne == Panne::LigneIllisible)
                continue;
            // A failed read of the shared leisure lists fails both tabs and leaves no visitor
            // counted.
            QTest::newRow(qPrintable(u"leisure lists, "_s + nom))
                << u"get_loisirs.php"_s << PannesLecture::reponse(panne, {}) << QList<int>{0, 1} << 0;
        }
        const auto illisible = &PannesLecture::avecLigneIllisible;
        // One unreadable pool entry fails the pool tab alone. The game tab stays usable, but the
        // badge reads 0.
        QTest::newRow("pool entries, unreadable row")
            << u"get_loisirs.php"_s << loisirs(illisible({dejaPresent})) << QList<int>{0} << 0;
        // An unreadable game or booking fails only the game tab. The pool list loaded, so the
        // badge still reads 1.
        QTest::newRow("games, unreadable row")
            << u"get_loisirs.php"_s << loisirs({dejaPresent}, illisible({billard, pingPong})) << QList<int>{1}
            << 1;
        QTest::newRow("bookings, unreadable row")
            << u"get_loisirs.php"_s
            << loisirs({dejaPresent}, {billard, pingPong}, illisible({reservationDuSoir})) << QList<int>{1}
            << 1;
    }
    void aFailedReadFailsOnlyTheTabThatNeedsIt()
    {
        QFETCH(QString, script);
        QFETCH(FakeReply, reponse);
        QFETCH(QList<int>, enEchec);
        QFETCH(int, presents);
        Hotel h;
        // The faulty reply is queued for the first request only. The retry below then meets
        // Hotel's standing route and succeeds.
        h.s.server.enqueue(script, reponse);
        // The screen is built here rather than through Hotel::ouvrir, which would wait forever for
        // a page that fails.
        LoisirstScreen screen(h.s.auth, 0, u"nav_6_1"_s);
        screen.resize(900, 700);
        screen.show();
        ModuleTabBar *barre = screen.findChild<ModuleTabBar *>();
        for (int onglet : {0, 1}) {
            barre->setCurrentIndex(onglet);
            const bool echoue = enEchec.contains(onglet);
            QTRY_COMPARE(screen.page(onglet)->state(),
                         echoue ? TabPage::State::Failed : TabPage::State::Content);
            // A failed tab has no view at all, and a working one always has one.
            QCOMPARE(screen.vue(onglet) == nullptr, echoue);
        }
        QCOMPARE(barre->badge(0), presents);
        // The tab that still works opens its dialog or lists its two games despite the other's
        // failure.
        if (!enEchec.contains(0)) {
            barre->setCurrentIndex(0);
            NouvelleEntreeDialog *entree = ouvrirEntree(screen);
            QVERIFY(entree);
            entree->reject();
        }
        if (!enEchec.contains(1)) {
            barre->setCurrentIndex(1);
            QCOMPARE(qobject_cast<SalleJeuTab *>(screen.vue(1))->grille()->model()->rowCount(), 2);
        }
        barre->setCurrentIndex(enEchec.first());
        QTest::mouseClick(screen.page(enEchec.first())->findChild<QPushButton *>(u"retryButton"_s),
                          Qt::LeftButton);
        // Two requests to the script: the failed first one and the retry.
        QTRY_COMPARE(h.s.server.count(script), 2);
        QTRY_COMPARE(screen.page(barre->currentIndex())->state(), TabPage::State::Content);
        // After the retry, the tariffs, the two games and the one visitor all come from Hotel's
        // routes.
        QCOMPARE(screen.tarifs().tarifExterne, 3000.0);
        QCOMPARE(screen.equipements().size(), 2);
        QCOMPARE(barre->badge(0), 1);
    }

    // The reply to an entry is lost and the list does not hold it yet: the dialog says it is too soon to
    // tell, and stays. Closed
    // and opened again for the same visitor, the entry is looked for first: the server holds it now, so it
    // is recorded and not sent a second time.
    void lostEntryReplyIsLookedForWhenOpenedAgain()
    {
        Hotel h;
        // The entry request gets no answer, so the screen cannot tell whether the server recorded
        // it.
        h.s.server.on(u"enregistrer_entree_piscine.php"_s, FakeReply::timeOut());
        LoisirstScreen &screen = h.ouvrir(0);
        NouvelleEntreeDialog *dialog = ouvrirEntree(screen);
        dialog->setOrigine(u"externe"_s);
        QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"DIALLO Awa"_s);
        dialog->submitButton()->click();
        // The dialog says it is too soon to tell and stays open, rather than reporting either
        // success or failure.
        QTRY_COMPARE(messageShown(dialog), Api::WriteText::tooSoon);
        QVERIFY(dialog->isVisible());
        dialog->reject();

        // The server's own record of the lost entry: the id 171 it gave it and a time after the
        // send.
        QJsonObject recue = dejaPresent;
        recue.insert(u"id"_s, 171);
        recue.insert(u"client_nom"_s, u"DIALLO Awa"_s);
        recue.insert(u"heure_entree"_s, u"2026-03-01 21:00:05"_s);
        h.s.server.on(u"get_loisirs.php"_s, loisirs({dejaPresent, recue}));
        // Waits until the rejected dialog is really gone, so the next search finds the new one.
        QTRY_VERIFY(!screen.findChild<NouvelleEntreeDialog *>());
        dialog = ouvrirEntree(screen);
        dialog->setOrigine(u"externe"_s);
        QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"DIALLO Awa"_s);
        // The same outside visitor is sent again. The entry is found in the reloaded list, so it
        // is taken as recorded and the request count stays at 1.
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(&screen), u"Entrée enregistrée pour DIALLO Awa"_s);
        QCOMPARE(h.s.server.count(u"enregistrer_entree_piscine.php"_s), 1);
        // Found without its reply, the entry is shown as the server lists it, under its id.
        const auto entreesDiallo = [&screen] {
            return std::count_if(screen.acces().cbegin(), screen.acces().cend(), [](const AccesPiscine &a) {
                return a.id == 171 && a.clientNom == u"DIALLO Awa"_s;
            });
        };
        QTRY_COMPARE(entreesDiallo(), 1);
        // The found entry replaces any local one: two entries in all, not three, and the badge
        // counts two.
        QCOMPARE(screen.acces().size(), 2);
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 2);
    }

    // The printer cannot be reached: said in red; the entry stays recorded.
    void ticketThatCannotReachThePrinter()
    {
        Hotel h;
        // The printer port is swapped for one where nothing listens. The cache is cleared again
        // because Hotel's constructor already cleared it for the working port.
        h.s.prefs.set(u"tp_port"_s, closedPort());
        TicketPrinterService::configCache.reset();
        h.s.server.on(u"enregistrer_entree_piscine.php"_s,
                      FakeReply::json(jsonText("{'status':'success','id':172}")));
        LoisirstScreen &screen = h.ouvrir(0);
        NouvelleEntreeDialog *dialog = ouvrirEntree(screen);
        dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
        dialog->submitButton()->click();
        QTRY_VERIFY(screen.findChild<TicketDialog *>());
        screen.findChild<TicketDialog *>()->imprimer();
        // Only the start of the message is compared, because the port in it changes from run to
        // run.
        QTRY_VERIFY(messageShown(&screen).startsWith(u"Connexion WiFi impossible (127.0.0.1:"_s));
        QCOMPARE(MessageBar::current(&screen)->background(), MessageBar::colorOf(MessageBar::Failure));
        QCOMPARE(screen.acces().first().id, 172);
    }

    // A visitor's exit, settled in the mode chosen; a resident's charged to the room: the exit recorded
    // once and its price posted once to the folio under "piscine:<id>", whichever reply is lost. The
    // visitor leaves the list, the settlement's ticket is offered.
    void poolExitSettled_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("perdue"); // the write whose reply is lost once
        QTest::addColumn<QString>("message");
        // The outside visitor (id 160) pays cash. No folio posting is expected.
        QTest::newRow("outside visitor, cash") << qint64(160) << u"especes"_s << QString()
                                               << u"Sortie enregistrée pour MOREL Camille — Espèces"_s;
        // The resident (id 161) is charged to room 203 while the posting's reply is lost. The exit
        // must still be sent once and the posting kept once.
        QTest::newRow("resident to the room, posting reply lost")
            << qint64(161) << u"chambre"_s << u"transferer_vers_folio.php"_s
            << u"Sortie enregistrée pour NDIAYE Bérénice — Chambre 203"_s;
        // The exit's own reply is lost this time. The exit must not be sent again, and the posting
        // must still go out once.
        QTest::newRow("resident to the room, exit reply lost")
            << qint64(161) << u"chambre"_s << u"enregistrer_sortie_piscine.php"_s
            << u"Sortie enregistrée pour NDIAYE Bérénice — Chambre 203"_s;
    }
    void poolExitSettled()
    {
        QFETCH(qint64, id);
        QFETCH(QString, mode);
        QFETCH(QString, perdue);
        QFETCH(QString, message);
        Hotel h;
        Bassin b(h);
        // The fault hits only the first write to that script.
        if (!perdue.isEmpty())
            b.pannes.prevoir(perdue, PannesEcriture::Panne::Coupee);
        LoisirstScreen &screen = h.ouvrir(0);
        // Bassin serves two present visitors, so the badge starts at 2.
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 2);
        auto *tab = qobject_cast<PiscineTab *>(screen.vue(0));
        const int rang =
            rowStartingWith(tab->presents()->vue(), b.ligne(b.acces, id)[u"client_nom"_s].toString());
        QVERIFY(pressCardButton(tab->presents()->vue(), rang, u"sortie"_s));
        auto *dialog = screen.findChild<ReglementLoisirDialog *>();
        QVERIFY(dialog);
        // The amount shown is the row's tariff: 3000 for the outside visitor, 2000 for the
        // resident.
        QCOMPARE(dialog->findChild<QLabel *>(u"montant"_s)->text(),
                 u"Montant : "_s + Formatters::montant(b.ligne(b.acces, id)[u"tarif"_s].toDouble()));
        // Charging to the room is offered only to the resident, whose entry carries a room.
        QCOMPARE(dialog->modes().contains(u"chambre"_s), id == 161);
        QCOMPARE(dialog->findChild<FilterChips *>(u"modesReglement"_s)->current(), u"especes"_s);
        dialog->findChild<FilterChips *>(u"modesReglement"_s)->chip(mode)->click();
        dialog->submitButton()->click();

        QTRY_COMPARE(messageShown(&screen), message);
        // One exit request whatever reply was lost, with the body naming the entry and the chosen
        // mode.
        QCOMPARE(h.s.server.count(u"enregistrer_sortie_piscine.php"_s), 1);
        QCOMPARE(
            h.s.server.requestsTo(u"enregistrer_sortie_piscine.php"_s).first().body,
            jsonText("{'acces_id':" + QByteArray::number(id) + ",'mode_reglement':'" + mode.toUtf8() + "'}"));
        QCOMPARE(b.ligne(b.acces, id)[u"statut"_s], u"sorti"_s);
        if (mode == u"chambre"_s) {
            const auto postes = h.s.server.requestsTo(u"transferer_vers_folio.php"_s);
            QCOMPARE(postes.size(), 1);
            // The posting carries "piscine:<id>" as its source reference and "loisirs" as its
            // type. The folio line made from it keeps neither.
            QCOMPARE(postes.first().json()[u"source_ref"_s], u"piscine:161"_s);
            QCOMPARE(postes.first().json()[u"type"_s], u"loisirs"_s);
            QCOMPARE(b.folio.size(), 1);
            // The resident's 2000 arrives in the folio through the request's prix_unitaire.
            QCOMPARE(b.folio.first()[u"montant"_s].toDouble(), 2000.0);
        } else {
            QCOMPARE(h.s.server.count(u"transferer_vers_folio.php"_s), 0);
        }
        // The settled visitor leaves the list and the badge drops to 1.
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 1);
        QCOMPARE(tab->presents()->count(), 1);
        QVERIFY(screen.findChild<TicketDialog *>());
    }

    // Leaving the module while the exit is on its way: the run goes on below the screen and posts the
    // charge to the room once the exit is recorded.
    void roomPostingOutlivesTheScreen()
    {
        Hotel h;
        Bassin b(h);
        // Retenue holds the exit's reply on the server until it is released, which lets the screen
        // be closed while the exit is unanswered.
        b.pannes.prevoir(u"enregistrer_sortie_piscine.php"_s, PannesEcriture::Panne::Retenue);
        LoisirstScreen &screen = h.ouvrir(0);
        ReglementLoisirDialog *dialog = screen.ouvrirSortie(161);
        dialog->choisirMode(u"chambre"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(h.s.server.heldCount(u"enregistrer_sortie_piscine.php"_s), 1);
        // The screen is destroyed while the exit is still held.
        h.screen.reset();
        // Releasing the exit lets the run finish without the screen. The room posting then follows
        // on its own, exactly once.
        h.s.server.release(u"enregistrer_sortie_piscine.php"_s);
        QTRY_COMPARE(b.folio.size(), 1);
        QCOMPARE(h.s.server.count(u"transferer_vers_folio.php"_s), 1);
        QCOMPARE(b.folio.first()[u"description"_s], u"Piscine — NDIAYE Bérénice"_s);
    }

    // A refused exit keeps the visitor present, and the dialog with the server's reason.
    void refusedExitKeepsTheVisitor()
    {
        Hotel h;
        Bassin b(h);
        // Refusee makes the server refuse the exit, with "Refusé pour le test" as its reason.
        b.pannes.prevoir(u"enregistrer_sortie_piscine.php"_s, PannesEcriture::Panne::Refusee);
        LoisirstScreen &screen = h.ouvrir(0);
        ReglementLoisirDialog *dialog = screen.ouvrirSortie(160);
        dialog->choisirMode(u"especes"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Erreur : Refusé pour le test"_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badge(0), 2);
        QCOMPARE(qobject_cast<PiscineTab *>(screen.vue(0))->presents()->count(), 2);
        // A refused exit is not recorded on the server either, so the visitor is still "present"
        // there.
        QCOMPARE(b.ligne(b.acces, 160)[u"statut"_s], u"present"_s);
        QVERIFY(!screen.findChild<TicketDialog *>());
    }

    // A session ended and paid; a free game ended with nothing to pay, no mode sent. The game is free
    // again and the session leaves the list.
    void gameSessionEnded_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("message");
        // The paid session of the billiard table, id 73. Its body carries the chosen mode.
        QTest::newRow("mobile money") << qint64(73) << u"mobile_money"_s
                                      << jsonText("{'reservation_id':73,'mode_reglement':'mobile_money'}")
                                      << u"Session terminée pour KONAN Yao — Mobile Money"_s;
        // The free chess session, id 74. The dialog offers no mode and the body carries only the
        // booking id.
        QTest::newRow("nothing to pay") << qint64(74) << QString() << jsonText("{'reservation_id':74}")
                                        << u"Session terminée pour BA Ousmane"_s;
    }
    void gameSessionEnded()
    {
        QFETCH(qint64, id);
        QFETCH(QString, mode);
        QFETCH(QByteArray, corps);
        QFETCH(QString, message);
        Hotel h;
        Bassin b(h);
        LoisirstScreen &screen = h.ouvrir(1);
        auto *tab = qobject_cast<SalleJeuTab *>(screen.vue(1));
        // Bassin serves two running sessions: the billiard booking and the chess game.
        QCOMPARE(tab->sessions()->count(), 2);
        const int rang =
            rowStartingWith(tab->sessions()->vue(), b.ligne(b.reservations, id)[u"client_nom"_s].toString());
        QVERIFY(pressCardButton(tab->sessions()->vue(), rang, u"terminer"_s));
        auto *dialog = screen.findChild<ReglementLoisirDialog *>();
        QVERIFY(dialog);
        // A session with nothing to pay shows no payment modes and the "rienAPayer" notice
        // instead. A paid one shows modes and no notice.
        QCOMPARE(dialog->modes().isEmpty(), mode.isEmpty());
        QCOMPARE(dialog->findChild<NoticeBox *>(u"rienAPayer"_s) != nullptr, mode.isEmpty());
        if (!mode.isEmpty())
            dialog->choisirMode(mode);
        dialog->submitButton()->click();

        QTRY_COMPARE(messageShown(&screen), message);
        QCOMPARE(h.s.server.requestsTo(u"terminer_reservation_loisir.php"_s).first().body, corps);
        // Neither session carries a room, so nothing is posted to a folio.
        QCOMPARE(h.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QCOMPARE(tab->sessions()->count(), 1);
        // The game of the ended session is looked up by its equipement_id and must be available
        // again.
        const int jeu = b.ligne(b.reservations, id)[u"equipement_id"_s].toInt();
        for (const EquipementLoisir &e : screen.equipements())
            if (e.id == jeu)
                QVERIFY(e.disponible);
        QVERIFY(screen.findChild<TicketDialog *>());
    }

    // A session ended early no longer holds the rest of its slot: the game can be booked for it.
    void endedSessionFreesTheRestOfItsSlot()
    {
        Hotel h;
        Bassin b(h);
        h.s.server.on(u"creer_reservation_loisir.php"_s, FakeReply::success(QJsonValue()));
        LoisirstScreen &screen = h.ouvrir(1);
        // Booking 73 held the billiard table until 21:00. Ending it at 20:30 frees the half hour
        // left.
        ReglementLoisirDialog *fin = screen.ouvrirFinSession(73);
        fin->choisirMode(u"especes"_s);
        fin->submitButton()->click();
        QTRY_VERIFY(screen.findChild<TicketDialog *>());
        screen.findChild<TicketDialog *>()->reject();
        ReservationJeuDialog *dialog = screen.ouvrirReservation(screen.equipements().at(0));
        QTRY_COMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->count(), 1);
        // The "already booked" line is hidden: the ended booking no longer counts against the
        // game.
        QVERIFY(dialog->findChild<QLabel *>(u"dejaReserve"_s)->isHidden());
        // 20:30–21:30 is the slot refused as "inside" in overlappingSlotIsRefused. It now goes
        // through.
        choisirExterne(dialog, u"DIALLO"_s, QTime(20, 30), 1);
        dialog->submitButton()->click();
        QTRY_COMPARE(h.s.server.count(u"creer_reservation_loisir.php"_s), 1);
    }

    // A card says since when and for how long; an entry stamped later than the clock has been in for no
    // time yet; a card that cannot be ended says why in place of its time.
    void cardSaysHowLong_data()
    {
        QTest::addColumn<QDateTime>("debut");
        QTest::addColumn<QString>("etat");
        QTest::addColumn<QString>("detail");
        // 19:05 to the clock's 20:30 is 85 minutes, shown as 1h25.
        QTest::newRow("in since 19:05")
            << QDateTime(maintenant.date(), QTime(19, 5)) << QString() << u"Depuis 19:05 · 1h25"_s;
        // An entry at 20:40 lies after the clock's 20:30. The negative time is shown as 0 min.
        QTest::newRow("stamped later than the clock")
            << QDateTime(maintenant.date(), QTime(20, 40)) << QString() << u"Depuis 20:40 · 0 min"_s;
        // A card with a state shows that state where its duration would be, after the start time.
        QTest::newRow("being recorded")
            << QDateTime(maintenant.date(), QTime(20, 29)) << u"en cours d'enregistrement…"_s
            << u"Depuis 20:29 · en cours d'enregistrement…"_s;
    }
    void cardSaysHowLong()
    {
        QFETCH(QDateTime, debut);
        QFETCH(QString, etat);
        QFETCH(QString, detail);
        EnCours carte;
        carte.debut = debut;
        carte.etat = etat;
        QCOMPARE(carte.detail(maintenant), detail);
    }

    // The demo hotel's two tabs and two dialogs, in both themes.
    void screenshots()
    {
        // The test is skipped unless a screenshot folder is set in the environment.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        DemoSession demo(u"loisirs"_s);
        QVERIFY2(demo.hotel.isLoaded(), qPrintable(demo.hotel.error()));
        // Held by the session above the tabs: a posting to a room owed, a game's end not confirmed.
        const auto garder = [&](const QString &cle, const QJsonObject &data, SessionRuns::State etat) {
            const Api::WriteOutcome fin = etat == SessionRuns::State::Owed
                                              ? Api::WriteOutcome::refused(u"Refusé par le serveur"_s)
                                              : Api::WriteOutcome::unanswered(Api::WriteText::tooSoon);
            // Waits until the run has finished, so the screens below open with it already settled.
            QCoro::waitFor(demo.auth.runs().start(
                {.key = cle, .module = LoisirstService::module, .data = data},
                [fin, etat](SessionRuns::Progress run) -> QCoro::Task<Api::WriteOutcome> {
                    run.at(etat == SessionRuns::State::Owed ? u"Report sur la chambre 104"_s
                                                            : u"Règlement"_s);
                    co_return fin;
                }));
        };
        garder(u"piscine:9001"_s,
               {{u"quoi"_s, u"Sortie de DIALLO Mariam"_s}, {u"montant"_s, 2000}, {u"chambre"_s, u"104"_s}},
               SessionRuns::State::Owed);
        garder(u"loisirs:9002"_s, {{u"quoi"_s, u"Session Baby-foot (KOFFI Marc)"_s}, {u"montant"_s, 3000}},
               SessionRuns::State::Unknown);
        // Three window sizes, including a narrow one, for each of the two tabs.
        for (const QSize taille : {QSize(1366, 768), QSize(1920, 1080), QSize(520, 800)}) {
            for (int onglet : {0, 1}) {
                LoisirstScreen screen(demo.auth, onglet, u"nav_6_1"_s);
                screen.resize(taille);
                screen.show();
                QTRY_COMPARE_WITH_TIMEOUT(screen.page(onglet)->state(), TabPage::State::Content, 15000);
                // Tab 0 shows the pool entry dialog and tab 1 the booking of the first game.
                QDialog *dialog = onglet == 0 ? static_cast<QDialog *>(screen.ouvrirNouvelleEntree())
                                              : screen.ouvrirReservation(screen.equipements().at(0));
                QTest::qWait(300);
                const QString nom = u"loisirs_%1_%2"_s.arg(onglet).arg(taille.width());
                Screenshots::inBothThemes([&](bool dark) {
                    QTest::qWait(50);
                    const QString theme = dark ? u"sombre"_s : u"clair"_s;
                    // The dialog is hidden while the screen behind it is saved, then shown again
                    // for its own shot.
                    dialog->hide();
                    QVERIFY(Screenshots::save(&screen, nom + u'_' + theme));
                    dialog->show();
                    QTest::qWait(50);
                    QVERIFY(Screenshots::save(dialog, nom + u"_dialogue_"_s + theme));
                });
                dialog->reject();
                // The settlement of a visitor present, of a session running.
                ReglementLoisirDialog *reglement = nullptr;
                // On the pool tab, a present visitor with something to pay is picked. On the game
                // tab, the first active session that carries a room.
                if (onglet == 0) {
                    for (const AccesPiscine &a : screen.acces())
                        if (a.statut == u"present"_s && a.tarif > 0)
                            reglement = screen.ouvrirSortie(a.id);
                } else {
                    for (const ReservationLoisir &r : screen.reservations())
                        if (r.estActive() && r.chambreNumero && !reglement)
                            reglement = screen.ouvrirFinSession(r.id);
                }
                // A tab with no such visitor or session gets no settlement shot.
                if (!reglement)
                    continue;
                QTest::qWait(200);
                Screenshots::inBothThemes([&](bool dark) {
                    QTest::qWait(50);
                    QVERIFY(Screenshots::save(reglement,
                                              nom + u"_reglement_"_s + (dark ? u"sombre"_s : u"clair"_s)));
                });
                reglement->reject();
            }
        }
        // The game room of a hotel without games.
        SalleJeuTab aide;
        // With no games at all, the tab shows its help page.
        aide.setDonnees({}, {}, {});
        aide.resize(700, 1100);
        aide.show();
        Screenshots::inBothThemes([&](bool dark) {
            QTest::qWait(50);
            QVERIFY(Screenshots::save(&aide, u"loisirs_aide_"_s + (dark ? u"sombre"_s : u"clair"_s)));
        });
    }
};

// QTEST_MAIN supplies a main that creates the Qt application and runs every test slot in order.
// The .moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(LoisirstScreenTest)
#include "loisirst_screen_test.moc"
