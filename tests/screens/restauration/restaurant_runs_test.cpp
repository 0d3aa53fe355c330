// A bill transferred to a room against a server that keeps what it records (its folio lines carry no
// posting reference): the close and the posting are one run of the session, which ends when the user
// leaves the restaurant while a step is out, whatever becomes of that step's reply; the restaurant opened
// again shows what is still out or owed and offers only a check or the missing step.
#include "restaurant_fixture.h"

#include "screens/restauration/commande/commande_detail.h"
#include "services/session_runs.h"
#include "support/money_hotel.h"
#include "support/outcome.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/user_steps.h"
#include "widgets/async.h"

#include <QPushButton>

namespace RestaurantRunsTests {
using namespace restaurant;
namespace {
using Panne = PannesEcriture::Panne;

const QString cle = u"restaurant:1"_s;

// French amounts group digits with a narrow space: written plain here.
QString simple(QString texte)
{
    return texte.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
}

// Order 1 on table T2 for the guest of room 12: two beers and a dish, all sent to the kitchen (6 500).
struct Salle
{
    Salle()
        : hotel(f.s.server)
    {
        hotel.hotel = QJsonObject{{u"nom"_s, u"Hôtel du Lac"_s}, {u"devise"_s, u"FCFA"_s}};
        hotel.menuRestaurant = menu();
        hotel.tablesRestaurant = {table(2, u"T2"_s, u"salle"_s, u"occupee"_s, 1)};
        hotel.commandesRestaurant = {commande(
            1, 2, u"T2"_s,
            {ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true),
             ligne(42, 2, u"Poulet braisé"_s, u"plat"_s, 1, 4500, true)},
            u"ouverte"_s, u"2026-03-01 08:30:00"_s,
            {{u"client_nom"_s, u"KABORE Awa"_s}, {u"chambre_numero"_s, u"12"_s}, {u"reservation_id"_s, 42}})};
    }

    SessionRuns &runs() { return f.s.auth.runs(); }
    bool enVol() { return runs().inFlight(cle); }

    // The restaurant's screen goes (another module is opened) as soon as a write to script reaches the
    // server: its step is then out.
    void quitterPendant(const QString &script)
    {
        QObject::connect(&f.s.server, &FakeServer::requestReceived, &f.fenetre,
                         [this, script](const RecordedRequest &r) {
                             if (r.script == script && f.ecran)
                                 delete f.ecran.data();
                         });
    }

    // "Transférer" on order 1 to room 12, as the order sheet sends it.
    void transferer() { Async::run(f.ecran, f.actions().cloturer(1, chambre12(), u"chambre"_s)); }

    QPushButton *bouton(const QString &nom) { return f.find<QPushButton>(nom + u"_1"_s); }

    // Presses what the restaurant offers for order 1 until nothing is left out or owed: a check later
    // than the server could have taken, the missing step, or the close itself when the order is still open.
    void allerAuBout()
    {
        for (int tour = 0; tour < 4; ++tour) {
            const std::optional<SessionRuns::Run> run = runs().run(cle);
            if (!run && hotel.commandeRestaurant(1)[u"statut"_s] == u"payee"_s)
                return;
            if (!run) {
                awaitOutcome(f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
                continue;
            }
            // The bar is drawn anew as the run changes: its button is taken once it shows.
            const QString nom =
                run->state == SessionRuns::State::Unknown ? u"verifierReport"_s : u"reessayerReport"_s;
            if (run->state == SessionRuns::State::Unknown)
                f.horloge.advance(120);
            [&] { QTRY_VERIFY(bouton(nom) && bouton(nom)->isVisible()); }();
            clickAsUser(bouton(nom));
            [&] { QTRY_VERIFY(!enVol()); }();
        }
    }

    // The order's sheet, opened from the screen.
    CommandeDetail *fiche()
    {
        f.actions().ouvrirDetail(1);
        CommandeDetail *d = nullptr;
        return QTest::qWaitFor([&] { return (d = f.fenetre.findChild<CommandeDetail *>()) != nullptr; })
                   ? d
                   : nullptr;
    }

    // A close or a posting asked for order 1 and its outcome awaited.
    void cloturer(std::optional<ChambreOccupee> chambre, const QString &mode)
    {
        awaitOutcome(f.actions().cloturer(1, std::move(chambre), mode).then([] { return true; }));
    }

    // A button of the bar (or of the order's sheet, "fiche_1"), once it shows, pressed; its outcome awaited.
    bool presser(const QString &nom)
    {
        if (!QTest::qWaitFor([&] { return bouton(nom) && bouton(nom)->isVisible(); }))
            return false;
        clickAsUser(bouton(nom));
        return QTest::qWaitFor([&] { return !enVol(); });
    }

    // What the server holds for order 1: its status and mode ("payee especes"), and the room it was
    // charged to ("payee chambre 12").
    QString reglement()
    {
        const QJsonObject c = hotel.commandeRestaurant(1);
        const QString mode = c[u"mode_reglement"_s].toString();
        return c[u"statut"_s].toString() + u' ' + mode +
               (mode == u"chambre" ? u' ' + c[u"chambre_numero"_s].toString() : QString());
    }

    Fixture f;
    MoneyHotel hotel;
};

ChambreOccupee chambre14()
{
    return ChambreOccupee{
        .reservationId = 43, .chambreNumero = u"14"_s, .clientNom = u"DIALLO"_s, .clientPrenom = u"Moussa"_s};
}
} // namespace

class RestaurantRunsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step's reply late (recorded, no reply), recorded only after the client has read back, lost
    // after the server recorded it, lost before, or refused; each time the user leaves the restaurant while
    // the step is out and opens it again: the screen made anew tells the truth (nothing left, a check, or
    // the posting owed), and in the end the order is paid to the room once and the folio holds its line
    // once.
    void closeThenPostingEndsOnce_data()
    {
        QTest::addColumn<QString>("etape");
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<QString>("offert"); // what the restaurant opened again offers for order 1
        const QString cloture = u"cloturer_commande_restaurant.php"_s,
                      report = u"transferer_vers_folio.php"_s;
        const QString rien, verifier = u"verifierReport"_s, reessayer = u"reessayerReport"_s;
        QTest::newRow("close late") << cloture << Panne::Tardive << rien;
        QTest::newRow("close recorded after the read-back") << cloture << Panne::Lente << verifier;
        QTest::newRow("close lost after it was recorded") << cloture << Panne::Coupee << rien;
        QTest::newRow("close lost before") << cloture << Panne::CoupeeAvant << verifier;
        QTest::newRow("close refused") << cloture << Panne::Refusee << rien;
        QTest::newRow("posting late") << report << Panne::Tardive << rien;
        QTest::newRow("posting recorded after the read-back") << report << Panne::Lente << verifier;
        QTest::newRow("posting lost after it was recorded") << report << Panne::Coupee << rien;
        QTest::newRow("posting lost before") << report << Panne::CoupeeAvant << verifier;
        QTest::newRow("posting refused") << report << Panne::Refusee << reessayer;
    }
    void closeThenPostingEndsOnce()
    {
        QFETCH(QString, etape);
        QFETCH(Panne, panne);
        QFETCH(QString, offert);
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        salle.hotel.panne(etape, panne);
        salle.quitterPendant(etape);
        salle.transferer();
        QTRY_VERIFY(salle.f.ecran.isNull());
        QTRY_VERIFY(!salle.enVol());
        salle.hotel.finirLesEcrituresLentes();

        QVERIFY(salle.f.ouvrir());
        auto *bandeau = salle.f.find<QWidget>(u"reportsChambre"_s);
        if (offert.isEmpty()) {
            QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
            QVERIFY(!bandeau->isVisible());
        } else {
            QVERIFY(salle.bouton(offert));
            QTRY_VERIFY(salle.bouton(offert)->isVisible());
            // A check is offered while the outcome is unknown, never a second sending.
            QCOMPARE(bool(salle.bouton(u"reessayerReport"_s)), offert == u"reessayerReport");
        }
        salle.allerAuBout();

        const QJsonObject payee = salle.hotel.commandeRestaurant(1);
        QCOMPARE(payee[u"statut"_s], u"payee"_s);
        QCOMPARE(payee[u"mode_reglement"_s], u"chambre"_s);
        QCOMPARE(payee[u"chambre_numero"_s], u"12"_s);
        const QJsonArray lignes = salle.hotel.lignesFolio(u"restaurant"_s);
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(lignes.first()[u"montant"_s].toDouble(), 6500.0);
        QCOMPARE(lignes.first()[u"description"_s], u"Restaurant — T2 (KABORE Awa)"_s);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
        QVERIFY(!salle.f.find<QLabel>(u"run_1"_s));
    }

    // A close to room 12 whose reply was lost is kept by the session; the guest then pays in cash or by
    // card, or the waiter picks another room. Nothing is sent while the close is kept: the sheet shows the
    // close and offers only its check, a settlement asked all the same is refused and says what is held.
    // Once checked, the server holds one settlement: the room's with its one folio line when the close had
    // been made, else the one then asked for.
    void aKeptCloseIsSettledNoOtherWay_data()
    {
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("autreChambre");
        QTest::addColumn<QString>("fin"); // what the server holds for order 1 in the end
        for (const auto &[nom, panne, fermee] :
             {std::tuple{"lost before it was recorded", Panne::CoupeeAvant, false},
              std::tuple{"recorded after the read-back", Panne::Lente, true}}) {
            const QString chambre = u"payee chambre 12"_s;
            QTest::addRow("%s, then cash", nom)
                << panne << u"especes"_s << false << (fermee ? chambre : u"payee especes"_s);
            QTest::addRow("%s, then card", nom)
                << panne << u"carte"_s << false << (fermee ? chambre : u"payee carte"_s);
            QTest::addRow("%s, then room 14", nom)
                << panne << u"chambre"_s << true << (fermee ? chambre : u"payee chambre 14"_s);
        }
    }
    void aKeptCloseIsSettledNoOtherWay()
    {
        QFETCH(Panne, panne);
        QFETCH(QString, mode);
        QFETCH(bool, autreChambre);
        QFETCH(QString, fin);
        Salle salle;
        salle.hotel.chambresOccupees = chambresOccupees();
        QVERIFY(salle.f.ouvrir());
        salle.hotel.panne(u"cloturer_commande_restaurant.php"_s, panne);
        salle.cloturer(chambre12(), u"chambre"_s);
        QVERIFY(
            salle.f.message().startsWith(u"Clôture non confirmée : le report sur la chambre 12 attend"_s));
        QCOMPARE(salle.runs().run(cle)->state, SessionRuns::State::Unknown);
        salle.hotel.finirLesEcrituresLentes();

        // The sheet shows the kept close with its check, and no settlement.
        CommandeDetail *d = salle.fiche();
        QVERIFY(d);
        QTRY_VERIFY(salle.bouton(u"verifierReport_fiche"_s));
        QVERIFY(salle.bouton(u"verifierReport_fiche"_s)->isVisible());
        QVERIFY(!d->findChild<QWidget *>(u"piedCommande"_s)->isVisible());
        QVERIFY(!salle.bouton(u"reessayerReport_fiche"_s));

        // Asked all the same (a dialog left open, another view): nothing is sent, and the message names the
        // close that is held, not the settlement asked for.
        const std::optional<ChambreOccupee> chambre =
            autreChambre ? std::optional(chambre14()) : std::nullopt;
        salle.cloturer(chambre, mode);
        QCOMPARE(salle.f.message(),
                 u"Rien n'a été envoyé : la clôture de la commande T2 sur la chambre 12 n'est "
                 u"pas confirmée. Vérifiez-la d'abord."_s);
        QCOMPARE(salle.f.s.server.count(u"cloturer_commande_restaurant.php"_s), 1);
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        const std::optional<SessionRuns::Run> garde = salle.runs().run(cle);
        QVERIFY(garde);
        QCOMPARE(garde->data.value(u"mode"_s), u"chambre"_s);
        QCOMPARE(garde->data.value(u"chambre"_s), u"12"_s);

        // Checked once the server could have finished: the close made is posted to room 12 (the bar then
        // offers the posting); a close not made lets the sheet offer the settlement again.
        salle.f.horloge.advance(120);
        QVERIFY(salle.presser(u"verifierReport_fiche"_s));
        if (salle.runs().run(cle))
            QVERIFY(salle.presser(u"reessayerReport"_s));
        QVERIFY(!salle.runs().run(cle));
        if (salle.hotel.commandeRestaurant(1)[u"statut"_s] == u"ouverte"_s) {
            QTRY_VERIFY(d->findChild<QWidget *>(u"piedCommande"_s)->isVisible());
            salle.cloturer(chambre, mode);
        }
        QCOMPARE(salle.reglement(), fin);
        QCOMPARE(salle.f.s.server.count(u"cloturer_commande_restaurant.php"_s),
                 fin == u"payee chambre 12" ? 1 : 2);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 42).size(), fin == u"payee chambre 12" ? 1 : 0);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 43).size(), fin == u"payee chambre 14" ? 1 : 0);
    }

    // The order's sheet lives on the window: when the screen goes while the sheet is open and the close is
    // out, the run goes on to its end and the sheet closes, never reading the orders gone with the screen.
    void aSheetOpenWhenTheScreenGoesClosesWithIt()
    {
        Salle salle;
        salle.hotel.chambresOccupees = chambresOccupees();
        QVERIFY(salle.f.ouvrir());
        QPointer<CommandeDetail> d = salle.fiche();
        QVERIFY(d);
        salle.quitterPendant(u"cloturer_commande_restaurant.php"_s);
        salle.transferer();
        QTRY_VERIFY(!salle.f.ecran);
        QTRY_VERIFY(!salle.enVol());
        QTRY_VERIFY(d.isNull());
        QCOMPARE(salle.reglement(), u"payee chambre 12"_s);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 42).size(), 1);
    }

    // A posting owed or unknown is for the stay the bill was charged to. Before each retry the stay in the
    // room is read again: another guest in the room, or none, and nothing is sent; the bar offers the
    // charge to the front desk. A posting the lost attempt made is found on that stay's folio whoever holds
    // the room now.
    void aRetriedPostingReachesOnlyItsStay_data()
    {
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<int>("ensuite"); // the stay that holds room 12 before the retry, 0 for none
        QTest::addColumn<bool>("poste");  // the lost attempt had reached the folio
        QTest::newRow("refused, then another guest checked in") << Panne::Refusee << 77 << false;
        QTest::newRow("refused, then the room emptied") << Panne::Refusee << 0 << false;
        QTest::newRow("lost before, then another guest checked in") << Panne::CoupeeAvant << 77 << false;
        QTest::newRow("recorded after the read-back, then another guest") << Panne::Lente << 77 << true;
    }
    void aRetriedPostingReachesOnlyItsStay()
    {
        QFETCH(Panne, panne);
        QFETCH(int, ensuite);
        QFETCH(bool, poste);
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        salle.hotel.panne(u"transferer_vers_folio.php"_s, panne);
        salle.cloturer(chambre12(), u"chambre"_s);
        salle.hotel.finirLesEcrituresLentes();
        salle.hotel.changerDeSejour(u"12"_s, ensuite ? std::optional(ensuite) : std::nullopt);
        salle.f.horloge.advance(120);
        if (salle.runs().run(cle)->state == SessionRuns::State::Unknown)
            QVERIFY(salle.presser(u"verifierReport"_s));
        if (!poste) {
            QVERIFY(salle.presser(u"reessayerReport"_s));
            QTRY_VERIFY(salle.bouton(u"remettreReception"_s));
            QVERIFY(!salle.bouton(u"reessayerReport"_s));
            QVERIFY(
                simple(salle.f.find<QLabel>(u"run_1"_s)->text())
                    .endsWith(
                        u"non reportée sur la chambre 12 (6 500 FCFA) : le client a quitté la chambre"_s));
            // The sheet offers the same, and no settlement.
            CommandeDetail *d = salle.fiche();
            QTRY_VERIFY(salle.bouton(u"remettreReception_fiche"_s));
            QVERIFY(!d->findChild<QWidget *>(u"piedCommande"_s)->isVisible());
            clickAsUser(salle.bouton(u"remettreReception"_s));
        }
        QVERIFY(!salle.runs().run(cle));
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 1);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 42).size(), poste ? 1 : 0);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 77).size(), 0);
        QCOMPARE(salle.reglement(), u"payee chambre 12"_s);
    }

    // While the posting is out, the bar says so and offers nothing; two retries of an owed posting pressed
    // together send it once.
    void aPostingOutIsShownAndTwoRetriesSendOnce()
    {
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        salle.hotel.panne(u"transferer_vers_folio.php"_s, Panne::Refusee);
        awaitOutcome(salle.f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QCOMPARE(salle.f.message(),
                 u"Commande clôturée, mais non reportée sur la chambre 12 : Refusé pour le test"_s);
        QTRY_VERIFY(salle.bouton(u"reessayerReport"_s));
        auto *texte = salle.f.find<QLabel>(u"run_1"_s);
        QCOMPARE(simple(texte->text()), u"Commande T2 non reportée sur la chambre 12 (6 500 FCFA)"_s);

        salle.hotel.panne(u"transferer_vers_folio.php"_s, Panne::Retenue);
        auto premier = salle.f.actions().reprendre(1, SessionRuns::Mode::Attempt);
        auto second = salle.f.actions().reprendre(1, SessionRuns::Mode::Attempt);
        QTRY_COMPARE(salle.f.s.server.heldCount(u"transferer_vers_folio.php"_s), 1);
        QTRY_VERIFY(salle.f.find<QLabel>(u"run_1"_s));
        QCOMPARE(salle.f.find<QLabel>(u"run_1"_s)->text(),
                 u"Commande T2 — report sur la chambre 12 en cours…"_s);
        QVERIFY(!salle.bouton(u"reessayerReport"_s));
        QVERIFY(!salle.bouton(u"verifierReport"_s));
        salle.f.s.server.release(u"transferer_vers_folio.php"_s);
        awaitOutcome(std::move(premier).then([] { return true; }));
        awaitOutcome(std::move(second).then([] { return true; }));
        QCOMPARE(salle.f.message(), u"Commande transférée sur chambre 12"_s);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s).size(), 1);
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 2);
    }

    // However a run ends, the bar leaves with its last row: a bar with nothing in it never stays on
    // screen.
    void theBarLeavesWithItsLastRun_data()
    {
        QTest::addColumn<QString>("etape");
        QTest::addColumn<bool>("reessayer"); // the posting owed is tried again, and goes through
        QTest::newRow("close refused") << u"cloturer_commande_restaurant.php"_s << false;
        QTest::newRow("posting refused, then tried again") << u"transferer_vers_folio.php"_s << true;
    }
    void theBarLeavesWithItsLastRun()
    {
        QFETCH(QString, etape);
        QFETCH(bool, reessayer);
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        auto *bandeau = salle.f.find<QWidget>(u"reportsChambre"_s);
        salle.hotel.panne(etape, Panne::Refusee);
        awaitOutcome(salle.f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        if (reessayer) {
            QTRY_VERIFY(salle.bouton(u"reessayerReport"_s));
            QVERIFY(bandeau->isVisible());
            clickAsUser(salle.bouton(u"reessayerReport"_s));
            QTRY_COMPARE(salle.f.message(), u"Commande transférée sur chambre 12"_s);
        }
        QTRY_VERIFY(!salle.enVol());
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
        QTRY_VERIFY(!bandeau->isVisible());
        QVERIFY(!salle.f.find<QLabel>(u"run_1"_s));
    }

    // An order another desk settled meanwhile: nothing is sent, the mode it was settled in is named, and no
    // posting follows.
    void anOrderSettledOnAnotherDeskIsLeftAlone_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("chambre");
        QTest::addColumn<QString>("message");
        QTest::newRow("in cash") << u"especes"_s << QString() << u"Commande déjà encaissée (Espèces)"_s;
        QTest::newRow("to another room")
            << u"chambre"_s << u"14"_s << u"Commande déjà encaissée (chambre 14)"_s;
    }
    void anOrderSettledOnAnotherDeskIsLeftAlone()
    {
        QFETCH(QString, mode);
        QFETCH(QString, chambre);
        QFETCH(QString, message);
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        QJsonObject reglee = salle.hotel.commandeRestaurant(1);
        reglee.insert(u"statut"_s, u"payee"_s);
        reglee.insert(u"mode_reglement"_s, mode);
        if (!chambre.isEmpty())
            reglee.insert(u"chambre_numero"_s, chambre);
        salle.hotel.commandesRestaurant = {reglee};
        awaitOutcome(salle.f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QCOMPARE(salle.f.message(), message);
        QCOMPARE(salle.f.s.server.count(u"cloturer_commande_restaurant.php"_s), 0);
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
    }

    // The day's history cannot be read before the close: nothing is sent, and the user is told why.
    void aCloseWithoutTheHistorySaysNothingWasSent()
    {
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        salle.hotel.lecturesEnPanne(u"get_historique_restaurant.php"_s, 1);
        awaitOutcome(salle.f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QCOMPARE(salle.f.message(),
                 u"Commande T2 non clôturée : l'historique du jour, qui montre si elle est déjà "
                 u"encaissée, n'a pas pu être lu. Rien n'a été envoyé ; réessayez."_s);
        QCOMPARE(salle.f.s.server.count(u"cloturer_commande_restaurant.php"_s), 0);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
    }

    // A charge whose guest has left the room is not posted to whoever is there now: the bar offers to hand
    // it to the front desk, which forgets it and says so.
    void aChargeWhoseGuestHasLeftGoesToTheFrontDesk()
    {
        Salle salle;
        salle.hotel.chambresOccupees = {};
        QVERIFY(salle.f.ouvrir());
        awaitOutcome(salle.f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QTRY_VERIFY(salle.bouton(u"remettreReception"_s));
        QVERIFY(!salle.bouton(u"reessayerReport"_s));
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        clickAsUser(salle.bouton(u"remettreReception"_s));
        QCOMPARE(simple(salle.f.message()),
                 u"Commande T2 remise à la réception : 6 500 FCFA à régler par le client de la chambre 12"_s);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
        QTRY_VERIFY(!salle.f.find<QWidget>(u"reportsChambre"_s)->isVisible());
    }

    // What is unknown outlives the application: a session made anew on the same preferences (the
    // application closed and opened again) finds the posting to check, and a check sends nothing.
    void anUnknownPostingOutlivesTheApplication()
    {
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        salle.hotel.panne(u"transferer_vers_folio.php"_s, Panne::Lente);
        awaitOutcome(salle.f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QVERIFY(salle.f.message().startsWith(u"Report sur la chambre 12 non confirmé : Résultat inconnu"_s));
        salle.hotel.finirLesEcrituresLentes();
        delete salle.f.ecran.data();

        AuthService relance;
        relance.chargerSession();
        const std::optional<SessionRuns::Run> garde = relance.runs().run(cle);
        QVERIFY(garde);
        QCOMPARE(garde->state, SessionRuns::State::Unknown);
        RestaurantService service(relance);
        salle.f.horloge.advance(120);
        QVERIFY(QCoro::waitFor(service.reprendre(1, SessionRuns::Mode::Check)).done());
        QVERIFY(!relance.runs().run(cle));
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s).size(), 1);
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 1);
    }

    // The bar in each of its states (a posting on its way, one to check, one owed), in both themes, at a
    // laptop's and a wide screen's size: pictures for a look by eye.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        const QList<std::pair<QString, Panne>> etats{
            {u"en_cours"_s, Panne::Retenue}, {u"verifier"_s, Panne::Lente}, {u"reessayer"_s, Panne::Refusee}};
        for (const QSize taille : {QSize(1366, 768), QSize(1920, 1080)})
            for (const auto &[nom, panne] : etats) {
                Salle salle;
                salle.f.fenetre.resize(taille);
                QVERIFY(salle.f.ouvrir());
                salle.hotel.panne(u"transferer_vers_folio.php"_s, panne);
                salle.transferer();
                if (panne == Panne::Retenue)
                    QTRY_COMPARE(salle.f.s.server.heldCount(u"transferer_vers_folio.php"_s), 1);
                else
                    QTRY_VERIFY(!salle.enVol() && salle.runs().run(cle));
                Screenshots::inBothThemes([&](bool dark) {
                    QTest::qWait(100);
                    QVERIFY(Screenshots::save(&salle.f.fenetre, u"restaurant_report_%1_%2_%3"_s.arg(nom)
                                                                    .arg(taille.width())
                                                                    .arg(dark ? u"sombre"_s : u"clair"_s)));
                });
                salle.f.s.server.release(u"transferer_vers_folio.php"_s);
                QTRY_VERIFY(!salle.enVol());
            }
    }
};

} // namespace RestaurantRunsTests

QTEST_MAIN(RestaurantRunsTests::RestaurantRunsTest)
#include "restaurant_runs_test.moc"
