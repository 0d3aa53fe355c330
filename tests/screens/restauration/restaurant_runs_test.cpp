// A bill transferred to a room against a server that keeps what it records (its folio lines carry no
// posting reference): the close and the posting are one run of the session, which ends when the user
// leaves the restaurant while a step is out, whatever becomes of that step's reply; the restaurant opened
// again shows what is still out or owed and offers only a check or the missing step.
#include "restaurant_fixture.h"

#include "screens/restauration/commande/commande_detail.h"
#include "services/facturation_service.h"
#include "services/session_runs.h"
#include "support/money_hotel.h"
#include "support/outcome.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/user_steps.h"
#include "widgets/async.h"

#include <QDialog>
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
    // room is read again: another guest in the room, or none, and nothing is sent; the charge stays owed
    // and shown until it is confirmed collected at the front desk. A posting the lost attempt made is found
    // on that stay's folio whoever holds the room now.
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
            QTRY_VERIFY(salle.bouton(u"reglerHorsFolio"_s));
            QVERIFY(!salle.bouton(u"reessayerReport"_s));
            const QString occupant = ensuite ? u"occupée par DIALLO Moussa"_s : u"libre"_s;
            QCOMPARE(simple(salle.f.find<QLabel>(u"run_1"_s)->text()),
                     u"Commande T2 (KABORE Awa, chambre 12) : 6 500 FCFA absents de tout folio — KABORE Awa "
                     u"n'occupe plus aucune chambre ; la chambre 12 est %1 : la commande reste à encaisser "
                     u"à la réception"_s.arg(occupant));
            // The sheet offers the same, and no settlement.
            CommandeDetail *d = salle.fiche();
            QTRY_VERIFY(salle.bouton(u"reglerHorsFolio_fiche"_s));
            QVERIFY(!d->findChild<QWidget *>(u"piedCommande"_s)->isVisible());
            QVERIFY(FacturationService::horsFolio(*salle.runs().run(cle)));
        }
        QCOMPARE(salle.runs().run(cle).has_value(), !poste);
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

    // A bill to room 12 is for the stay that holds it: read right before the close, a stay gone (the room
    // empty or another guest's) or moved to another room closes nothing. The order stays open for another
    // settlement, nothing is kept, and the waiter is told who is in the room now.
    void aCloseToARoomItsStayHasLeftClosesNothing_data()
    {
        QTest::addColumn<std::optional<int>>("nouveau"); // the stay in room 12 now
        QTest::addColumn<bool>("demenage");              // KABORE Awa moved to room 14
        QTest::addColumn<QString>("constat");
        QTest::newRow("checked out, room empty")
            << std::optional<int>() << false
            << u"KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est libre"_s;
        QTest::newRow("checked out, another guest in")
            << std::optional(77) << false
            << u"KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est occupée par DIALLO Moussa"_s;
        QTest::newRow("moved to room 14")
            << std::optional<int>() << true
            << u"KABORE Awa occupe maintenant la chambre 14 ; la chambre 12 est libre"_s;
    }
    void aCloseToARoomItsStayHasLeftClosesNothing()
    {
        QFETCH(std::optional<int>, nouveau);
        QFETCH(bool, demenage);
        QFETCH(QString, constat);
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        CommandeDetail *d = salle.fiche();
        QVERIFY(d);
        // Between the room picked in the sheet and "Transférer", at another desk.
        if (demenage)
            salle.hotel.changerDeChambre(42, u"14"_s);
        else
            salle.hotel.changerDeSejour(u"12"_s, nouveau);
        salle.cloturer(chambre12(), u"chambre"_s);
        QCOMPARE(salle.f.message(), u"Commande non clôturée : %1. Rien n'a été envoyé ; choisissez un autre "
                                    u"règlement."_s.arg(constat));
        QCOMPARE(salle.f.s.server.count(u"cloturer_commande_restaurant.php"_s), 0);
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QCOMPARE(salle.hotel.commandeRestaurant(1)[u"statut"_s], u"ouverte"_s);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
        // Still open: the sheet offers its settlements again.
        QTRY_VERIFY(d->findChild<QWidget *>(u"piedCommande"_s)->isVisible());
        if (demenage) {
            // The waiter picks the room the guest is in now: charged there, once.
            salle.cloturer(ChambreOccupee{.reservationId = 42,
                                          .chambreNumero = u"14"_s,
                                          .clientNom = u"KABORE"_s,
                                          .clientPrenom = u"Awa"_s},
                           u"chambre"_s);
            QCOMPARE(salle.reglement(), u"payee chambre 14"_s);
            QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 42).size(), 1);
        }
    }

    // The guest checks out while the close is on its way (after the stay was read, before the posting): the
    // order is closed to the room, and its bill reaches no folio. It stays owed and shown, with the guest,
    // room and amount, on the screen's bar and the order's sheet, after a restart too, and a user without
    // the right sees it without any button. Only a user with the right confirms it was collected at the
    // front desk, in a question that names who confirms what; a "no" keeps it.
    void aChargeWhoseGuestLeftStaysOwedUntilConfirmed()
    {
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        QObject::connect(&salle.f.s.server, &FakeServer::requestReceived, &salle.f.fenetre,
                         [&salle](const RecordedRequest &r) {
                             if (r.script == u"cloturer_commande_restaurant.php")
                                 salle.hotel.changerDeSejour(u"12"_s, std::nullopt);
                         });
        salle.cloturer(chambre12(), u"chambre"_s);
        QCOMPARE(salle.reglement(), u"payee chambre 12"_s);
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QCOMPARE(
            salle.f.message(),
            u"Commande clôturée sur la chambre 12 mais absente de tout folio : KABORE Awa n'occupe plus "
            u"aucune chambre ; la chambre 12 est libre : la commande reste à encaisser à la réception"_s);
        const QString ligne = u"Commande T2 (KABORE Awa, chambre 12) : 6 500 FCFA absents de tout folio — "
                              u"KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est libre : la "
                              u"commande reste à encaisser à la réception"_s;
        QTRY_VERIFY(salle.bouton(u"reglerHorsFolio"_s));
        QCOMPARE(simple(salle.f.find<QLabel>(u"run_1"_s)->text()), ligne);
        const std::optional<SessionRuns::Run> garde = salle.runs().run(cle);
        QVERIFY(garde && FacturationService::horsFolio(*garde));
        // What the room check-out matches the charge on.
        QCOMPARE(garde->data.value(u"chambre"_s), u"12"_s);
        QCOMPARE(garde->data.value(u"reservation_id"_s), 42);
        QCOMPARE(garde->data.value(u"client"_s), u"KABORE Awa"_s);
        // A settlement asked all the same sends nothing and says why.
        salle.cloturer(std::nullopt, u"especes"_s);
        QCOMPARE(
            simple(salle.f.message()),
            u"Rien n'a été envoyé : la commande T2 est clôturée sur la chambre 12 et reste à encaisser à "
            u"la réception (6 500 FCFA)."_s);
        delete salle.f.ecran.data();

        // The application started again by a waiter: the charge is there, without any button.
        salle.f.s.prefs.set(u"user_role"_s, u"restauration"_s);
        {
            AuthService serveuse;
            serveuse.chargerSession();
            auto *ecran = new RestaurantionScreen(serveuse, 0, u"nav_5_2"_s, &salle.f.fenetre);
            salle.f.fenetre.layout()->addWidget(ecran);
            QTRY_VERIFY(salle.f.find<QLabel>(u"run_1"_s));
            QCOMPARE(simple(salle.f.find<QLabel>(u"run_1"_s)->text()),
                     ligne + u". Un responsable confirmera ici son règlement."_s);
            QVERIFY(!salle.bouton(u"reglerHorsFolio"_s));
            QVERIFY(!salle.bouton(u"reessayerReport"_s));
            QVERIFY(!serveuse.runs().all().isEmpty());
            delete ecran;
        }

        // Started again by the administrator: confirmed, after a "no" that keeps it.
        salle.f.s.prefs.set(u"user_role"_s, u"admin"_s);
        AuthService admin;
        admin.chargerSession();
        auto *ecran = new RestaurantionScreen(admin, 0, u"nav_5_3"_s, &salle.f.fenetre);
        salle.f.fenetre.layout()->addWidget(ecran);
        QTRY_VERIFY(salle.bouton(u"reglerHorsFolio"_s));
        const auto question = [&salle]() -> QDialog * {
            clickAsUser(salle.bouton(u"reglerHorsFolio"_s));
            QDialog *q = nullptr;
            return QTest::qWaitFor([&] {
                return (q = salle.f.find<QDialog>(u"confirmationHorsFolio"_s)) && q->isVisible();
            })
                       ? q
                       : nullptr;
        };
        QDialog *non = question();
        QVERIFY(non);
        QCOMPARE(
            simple(non->findChild<QLabel *>(u"texteConfirmation"_s)->text()),
            u"Vous, Administrateur, confirmez que les 6 500 FCFA dus par KABORE Awa (chambre 12) pour "
            u"« Commande T2 », absents de tout folio, ont été encaissés ou pris en charge à la réception. "
            u"Le serveur n'en garde aucune trace : ce poste cessera seulement de les montrer."_s);
        clickAsUser(non->findChild<QPushButton *>(u"non"_s));
        QTRY_VERIFY(salle.bouton(u"reglerHorsFolio"_s) && salle.bouton(u"reglerHorsFolio"_s)->isEnabled());
        QVERIFY(admin.runs().run(cle));
        QDialog *oui = question();
        QVERIFY(oui);
        clickAsUser(oui->findChild<QPushButton *>(u"oui"_s));
        QTRY_VERIFY(!admin.runs().run(cle));
        QCOMPARE(simple(salle.f.message()),
                 u"Commande T2 : 6 500 FCFA dus par KABORE Awa (chambre 12) réglés à la réception, confirmé "
                 u"par Administrateur"_s);
        QTRY_VERIFY(!salle.f.find<QWidget>(u"reportsChambre"_s)->isVisible());
        QCOMPARE(salle.f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        delete ecran;
    }

    // The guest moves to room 14 while the close is on its way: the stay's folio is the same, and the bill
    // is posted through the room it holds now; the user is told so.
    void aChargeFollowsItsStayToAnotherRoom()
    {
        Salle salle;
        QVERIFY(salle.f.ouvrir());
        QObject::connect(&salle.f.s.server, &FakeServer::requestReceived, &salle.f.fenetre,
                         [&salle](const RecordedRequest &r) {
                             if (r.script == u"cloturer_commande_restaurant.php")
                                 salle.hotel.changerDeChambre(42, u"14"_s);
                         });
        salle.cloturer(chambre12(), u"chambre"_s);
        QCOMPARE(salle.reglement(), u"payee chambre 12"_s);
        QCOMPARE(salle.f.s.server.requestsTo(u"transferer_vers_folio.php"_s).size(), 1);
        QCOMPARE(salle.f.s.server.requestsTo(u"transferer_vers_folio.php"_s)
                     .at(0)
                     .json()[u"chambre_numero"_s]
                     .toString(),
                 u"14"_s);
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s, 42).size(), 1);
        QCOMPARE(salle.f.message(),
                 u"Commande transférée sur chambre 12 : report fait sur la chambre 14, que le "
                 u"séjour occupe maintenant"_s);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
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

    // Two bills of room 12 alike to the franc, on one table (the same folio line: this server keeps no
    // posting reference). A's posting is refused, or not sent since the room's stay could not be read
    // before it, and B's goes through; then "Réessayer le report" on A: it reaches the server and the
    // folio holds a line for each bill, never A said transferred on B's line. Or A's posting is left
    // unknown: B's waits for it and sends nothing, and once A is checked and found absent, both retried
    // end as two lines.
    void twoEqualBillsOfOneStayEndAsTwoLines_data()
    {
        QTest::addColumn<QString>("premier"); // what becomes of A's posting
        QTest::addColumn<int>("envois");      // postings that reached the server in the end
        QTest::newRow("A refused") << u"refused"_s << 3;
        QTest::newRow("A not sent, the stay unreadable") << u"not sent"_s << 2;
        QTest::newRow("A unknown, then found absent") << u"unknown"_s << 3;
    }
    void twoEqualBillsOfOneStayEndAsTwoLines()
    {
        QFETCH(QString, premier);
        QFETCH(int, envois);
        const QString report = u"transferer_vers_folio.php"_s;
        Salle salle;
        // Order 2, B: the same guest on the same table, the same articles.
        QJsonObject b = salle.hotel.commandesRestaurant.at(0).toObject();
        b[u"id"_s] = 2;
        salle.hotel.commandesRestaurant.append(b);
        QVERIFY(salle.f.ouvrir());
        if (premier == u"refused")
            salle.hotel.panne(report, Panne::Refusee);
        else if (premier == u"unknown")
            salle.hotel.panne(report, Panne::CoupeeAvant);
        else // the rooms read once the close is made: the posting's own check of the stay
            salle.hotel.relectureEnPanne(u"cloturer_commande_restaurant.php"_s, 1,
                                         u"get_chambres_occupees.php"_s, 1);
        salle.cloturer(chambre12(), u"chambre"_s);
        QCOMPARE(salle.runs().run(cle)->state,
                 premier == u"unknown" ? SessionRuns::State::Unknown : SessionRuns::State::Owed);

        awaitOutcome(salle.f.actions().cloturer(2, chambre12(), u"chambre"_s).then([] { return true; }));
        const QString cleB = RestaurantService::cleRun(2);
        if (premier == u"unknown") {
            // B's line could not be told from A's: B waits, nothing sent; A checked, found absent.
            QVERIFY(
                simple(salle.f.message())
                    .endsWith(u"un report identique (6 500 FCFA, « Restaurant — T2 (KABORE Awa) ») sur le "
                              u"folio de ce séjour n'est pas encore confirmé : vérifiez-le d'abord. Rien "
                              u"n'a été envoyé."_s));
            QCOMPARE(salle.f.s.server.count(report), 1);
            QCOMPARE(salle.runs().run(cleB)->state, SessionRuns::State::Owed);
            salle.f.horloge.advance(120);
            QVERIFY(salle.presser(u"verifierReport"_s));
            QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s).size(), 0);
        } else {
            QCOMPARE(salle.f.message(), u"Commande transférée sur chambre 12"_s);
            QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s).size(), 1);
        }
        QVERIFY(salle.presser(u"reessayerReport"_s)); // A's
        QTRY_COMPARE(salle.f.message(), u"Commande transférée sur chambre 12"_s);
        QTRY_VERIFY(!salle.runs().run(cle));
        if (premier == u"unknown") {
            QTRY_VERIFY(salle.f.find<QPushButton>(u"reessayerReport_2"_s));
            clickAsUser(salle.f.find<QPushButton>(u"reessayerReport_2"_s));
            QTRY_VERIFY(!salle.runs().run(cleB));
            QCOMPARE(salle.f.message(), u"Commande transférée sur chambre 12"_s);
        }
        QCOMPARE(salle.hotel.lignesFolio(u"restaurant"_s).size(), 2);
        QCOMPARE(salle.f.s.server.count(report), envois);
        QVERIFY(salle.runs().runs(RestaurantService::module).isEmpty());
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
