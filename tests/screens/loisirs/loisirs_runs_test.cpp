// A pool exit and the end of a game session charged to a room, against a server that keeps what it records
// (its folio lines carry no posting reference): the settlement and the posting are one run of the session,
// which ends when the user leaves the module while a step is out, whatever becomes of that step's reply;
// the leisure screen opened again shows what is still out or owed and offers only a check or the missing
// step. What is unknown outlives the application.
#include "screens/loisirs/loisirst_screen.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/reglement/reglement_loisir_dialog.h"
#include "services/auth_service.h"
#include "services/session_runs.h"
#include "support/catalogue_steps.h"
#include "support/money_hotel.h"
#include "support/screen_checks.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace LoisirsRunsTests {
namespace {
using Panne = PannesEcriture::Panne;

// In the pool since 19:00, the guest of room 12 (reservation 42), whose entry costs 2 000.
const QJsonObject resident{{u"id"_s, 161},
                           {u"reservation_id"_s, 42},
                           {u"client_nom"_s, u"KABORE Awa"_s},
                           {u"type_client"_s, u"resident"_s},
                           {u"heure_entree"_s, u"2026-03-01 19:00:00"_s},
                           {u"tarif"_s, 2000},
                           {u"chambre_numero"_s, u"12"_s},
                           {u"statut"_s, u"present"_s}};
const QJsonObject billard{{u"id"_s, 1},
                          {u"nom"_s, u"Billard américain"_s},
                          {u"type"_s, u"billard"_s},
                          {u"tarif_heure"_s, 3000},
                          {u"disponible"_s, u"0"_s}};
// The same guest at the billiard table from 20:00 to 21:00, 3 000.
const QJsonObject partie{{u"id"_s, 73},
                         {u"reservation_id"_s, 42},
                         {u"equipement_id"_s, 1},
                         {u"equipement_nom"_s, u"Billard américain"_s},
                         {u"client_nom"_s, u"KABORE Awa"_s},
                         {u"chambre_numero"_s, u"12"_s},
                         {u"debut"_s, u"2026-03-01 20:00:00"_s},
                         {u"fin"_s, u"2026-03-01 21:00:00"_s},
                         {u"tarif"_s, 3000},
                         {u"statut"_s, u"confirme"_s}};

// A pool exit or a session's end, as the test names it and the server keeps it.
struct Genre
{
    bool piscine = true;
    QString cle() const { return piscine ? u"piscine:161"_s : u"loisirs:73"_s; }
    QString suffixe() const { return QString(cle()).replace(u':', u'_'); }
    QString script() const
    {
        return piscine ? u"enregistrer_sortie_piscine.php"_s : u"terminer_reservation_loisir.php"_s;
    }
    QString regle() const { return piscine ? u"sorti"_s : u"termine"_s; }
    double montant() const { return piscine ? 2000 : 3000; }
    QString description() const
    {
        return piscine ? u"Piscine — KABORE Awa"_s : u"Salle de jeux — Billard américain (KABORE Awa)"_s;
    }
};

struct Bassin
{
    Bassin()
        : hotel(s.server)
    {
        hotel.hotel = QJsonObject{{u"nom"_s, u"Hôtel du Lac"_s}, {u"devise"_s, u"FCFA"_s}};
        hotel.accesPiscine = {resident};
        hotel.equipementsLoisirs = {billard};
        hotel.reservationsLoisirs = {partie};
        fenetre.resize(1000, 760);
        (new QVBoxLayout(&fenetre))->setContentsMargins(0, 0, 0, 0);
    }

    // The leisure screen on the tab of g, shown and loaded; one opened again takes the place of the one
    // before.
    bool ouvrir(const Genre &g)
    {
        const int onglet = g.piscine ? 0 : 1;
        delete ecran.data();
        ecran = new LoisirstScreen(s.auth, onglet, u"nav_6_1"_s, &fenetre);
        fenetre.layout()->addWidget(ecran);
        fenetre.show();
        return QTest::qWaitFor([&] { return ecran->page(onglet)->state() == TabPage::State::Content; });
    }

    // The screen goes (another module is opened) as soon as a write to script first reaches the server.
    void quitterPendant(const QString &script)
    {
        auto connexion = std::make_shared<QMetaObject::Connection>();
        *connexion = QObject::connect(&s.server, &FakeServer::requestReceived, &fenetre,
                                      [this, script, connexion](const RecordedRequest &r) {
                                          if (r.script != script || !ecran)
                                              return;
                                          QObject::disconnect(*connexion);
                                          delete ecran.data();
                                      });
    }

    // "Sortie" or "Terminer", charged to the room.
    void regler(const Genre &g)
    {
        ReglementLoisirDialog *dialog = g.piscine ? ecran->ouvrirSortie(161) : ecran->ouvrirFinSession(73);
        QVERIFY(dialog);
        dialog->choisirMode(u"chambre"_s);
        dialog->submitButton()->click();
    }

    SessionRuns &runs() { return s.auth.runs(); }
    bool enVol(const Genre &g) { return runs().inFlight(g.cle()); }
    QJsonObject enregistrement(const Genre &g) const
    {
        return g.piscine ? hotel.accesPiscineDe(161) : hotel.reservationLoisir(73);
    }
    QPushButton *bouton(const QString &nom, const Genre &g)
    {
        return fenetre.findChild<QPushButton *>(nom + u'_' + g.suffixe());
    }
    QString message() const
    {
        MessageBar *bar = MessageBar::current(&fenetre);
        return bar ? bar->text() : QString();
    }

    // Presses what the screen offers until nothing is left out or owed: a check later than the server could
    // have taken, the missing step, or the settlement itself when the record is still open.
    void allerAuBout(const Genre &g)
    {
        for (int tour = 0; tour < 4; ++tour) {
            const std::optional<SessionRuns::Run> run = runs().run(g.cle());
            if (!run && enregistrement(g)[u"statut"_s] == g.regle())
                return;
            if (!run) {
                regler(g);
                [&] { QTRY_VERIFY(!ecran->findChild<ReglementLoisirDialog *>()); }();
                continue;
            }
            const QString nom =
                run->state == SessionRuns::State::Unknown ? u"verifierReport"_s : u"reessayerReport"_s;
            if (run->state == SessionRuns::State::Unknown)
                horloge.advance(120);
            [&] { QTRY_VERIFY(bouton(nom, g) && bouton(nom, g)->isVisible()); }();
            clickAsUser(bouton(nom, g));
            [&] { QTRY_VERIFY(!enVol(g)); }();
        }
    }

    // The record settled once, to the room, and the folio holding its one line.
    void verifierFin(const Genre &g)
    {
        const QJsonObject r = enregistrement(g);
        QCOMPARE(r[u"statut"_s], g.regle());
        QCOMPARE(r[u"mode_reglement"_s], u"chambre"_s);
        const QJsonArray lignes = hotel.lignesFolio(u"loisirs"_s);
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(lignes.first()[u"montant"_s].toDouble(), g.montant());
        QCOMPARE(lignes.first()[u"description"_s], g.description());
        QVERIFY(runs().runs(LoisirstService::module).isEmpty());
    }

    TestClock horloge{QDateTime(QDate(2026, 3, 1), QTime(20, 30))};
    SignedInSession s{1};
    MoneyHotel hotel;
    QWidget fenetre;
    QPointer<LoisirstScreen> ecran;
};
} // namespace

class LoisirsRunsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step's reply late (recorded, no reply), recorded only after the client has read back, lost
    // after the server recorded it, lost before, or refused; each time the user leaves the module while the
    // step is out and opens it again: the screen made anew tells the truth (nothing left, a check, or the
    // posting owed, never a second sending while unknown), and in the end the record is settled to the
    // room once and the folio holds its line once.
    void settlementThenPostingEndsOnce_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<bool>("report"); // the posting goes wrong, else the settlement
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<QString>("offert"); // what the screen opened again offers
        const QString rien, verifier = u"verifierReport"_s, reessayer = u"reessayerReport"_s;
        const QList<std::tuple<const char *, Panne, QString, QString>> pannes{
            {"late", Panne::Tardive, rien, rien},
            {"recorded after the read-back", Panne::Lente, verifier, verifier},
            {"lost after it was recorded", Panne::Coupee, rien, rien},
            {"lost before", Panne::CoupeeAvant, verifier, verifier},
            {"refused", Panne::Refusee, rien, reessayer}};
        for (const auto &[nom, panne, surReglement, surReport] : pannes) {
            QTest::addRow("pool exit, %s", nom) << true << false << panne << surReglement;
            QTest::addRow("pool posting, %s", nom) << true << true << panne << surReport;
        }
        QTest::newRow("game end, recorded after the read-back") << false << false << Panne::Lente << verifier;
        QTest::newRow("game posting, lost before") << false << true << Panne::CoupeeAvant << verifier;
        QTest::newRow("game posting, refused") << false << true << Panne::Refusee << reessayer;
    }
    void settlementThenPostingEndsOnce()
    {
        QFETCH(bool, piscine);
        QFETCH(bool, report);
        QFETCH(Panne, panne);
        QFETCH(QString, offert);
        const Genre g{piscine};
        const QString etape = report ? u"transferer_vers_folio.php"_s : g.script();
        Bassin b;
        QVERIFY(b.ouvrir(g));
        b.hotel.panne(etape, panne);
        b.quitterPendant(etape);
        b.regler(g);
        QTRY_VERIFY(b.ecran.isNull());
        QTRY_VERIFY(!b.enVol(g));
        b.hotel.finirLesEcrituresLentes();

        QVERIFY(b.ouvrir(g));
        auto *bandeau = b.fenetre.findChild<QWidget *>(u"reglementsEnSuspens"_s);
        QVERIFY(bandeau);
        if (offert.isEmpty()) {
            QVERIFY(b.runs().runs(LoisirstService::module).isEmpty());
            QVERIFY(!bandeau->isVisible());
        } else {
            QTRY_VERIFY(b.bouton(offert, g) && b.bouton(offert, g)->isVisible());
            QCOMPARE(bool(b.bouton(u"reessayerReport"_s, g)), offert == u"reessayerReport");
        }
        b.allerAuBout(g);
        b.verifierFin(g);
        QTRY_VERIFY(!bandeau->isVisible());
    }

    // The screen made anew while a settlement's outcome is unknown: the bar says so and offers a check,
    // the visitor's card offers nothing meanwhile. The check finds the exit made and leaves the posting
    // owed (a check sends nothing); the retry posts it, and the visitor leaves the list.
    void whatIsHeldIsShownOnTheTab()
    {
        const Genre g{true};
        Bassin b;
        QVERIFY(b.ouvrir(g));
        b.hotel.panne(g.script(), Panne::Lente);
        b.regler(g);
        QTRY_VERIFY(b.runs().run(g.cle()) && !b.enVol(g));
        QVERIFY(b.ouvrir(g));
        auto *texte = b.fenetre.findChild<QLabel *>(u"run_piscine_161"_s);
        QVERIFY(texte);
        QVERIFY2(texte->text().startsWith(u"Sortie de KABORE Awa — règlement non confirmé ("_s),
                 qPrintable(texte->text()));
        QVERIFY(!b.bouton(u"reessayerReport"_s, g));
        auto *presents = qobject_cast<PiscineTab *>(b.ecran->vue(0))->presents();
        QCOMPARE(presents->count(), 1);
        const std::optional<CardDelegate::Button> sortie = cardButton(presents->vue(), 0, u"sortie"_s);
        QVERIFY(sortie && !sortie->enabled);
        QVERIFY(pressCardButton(presents->vue(), 0, u"sortie"_s));
        QVERIFY(!b.ecran->findChild<ReglementLoisirDialog *>());

        b.hotel.finirLesEcrituresLentes();
        b.horloge.advance(120);
        clickAsUser(b.bouton(u"verifierReport"_s, g));
        QTRY_VERIFY(b.bouton(u"reessayerReport"_s, g));
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QTRY_COMPARE(b.message(),
                     u"Sortie de KABORE Awa : report sur la chambre 12 non fait, réessayez le report"_s);
        clickAsUser(b.bouton(u"reessayerReport"_s, g));
        QTRY_VERIFY(!b.runs().run(g.cle()));
        QTRY_COMPARE(b.message(), u"Sortie enregistrée pour KABORE Awa — Chambre 12"_s);
        QTRY_COMPARE(presents->count(), 0);
        b.verifierFin(g);
    }

    // What is unknown outlives the application: a session made anew on the same preferences (the
    // application closed and opened again) lists the posting to check, offers no second sending, and the
    // check posts it once whether or not the server had recorded it.
    void anUnknownPostingOutlivesTheApplication_data()
    {
        QTest::addColumn<Panne>("panne");
        QTest::newRow("recorded after the read-back") << Panne::Lente;
        QTest::newRow("lost before") << Panne::CoupeeAvant;
    }
    void anUnknownPostingOutlivesTheApplication()
    {
        QFETCH(Panne, panne);
        const Genre g{true};
        Bassin b;
        QVERIFY(b.ouvrir(g));
        b.hotel.panne(u"transferer_vers_folio.php"_s, panne);
        b.regler(g);
        QTRY_VERIFY(b.runs().run(g.cle()) && !b.enVol(g));
        QCOMPARE(b.runs().run(g.cle())->state, SessionRuns::State::Unknown);
        b.hotel.finirLesEcrituresLentes();
        delete b.ecran.data();

        AuthService relance;
        relance.chargerSession();
        const std::optional<SessionRuns::Run> garde = relance.runs().run(g.cle());
        QVERIFY(garde);
        QCOMPARE(garde->state, SessionRuns::State::Unknown);
        auto *ecran = new LoisirstScreen(relance, 0, u"nav_6_1"_s, &b.fenetre);
        b.fenetre.layout()->addWidget(ecran);
        QTRY_COMPARE(ecran->page(0)->state(), TabPage::State::Content);
        QVERIFY(b.bouton(u"verifierReport"_s, g));
        QVERIFY(!b.bouton(u"reessayerReport"_s, g));
        b.horloge.advance(120);
        for (const QString &nom : {u"verifierReport"_s, u"reessayerReport"_s}) {
            if (!relance.runs().run(g.cle()))
                break;
            QTRY_VERIFY(b.bouton(nom, g) && b.bouton(nom, g)->isVisible());
            clickAsUser(b.bouton(nom, g));
            QTRY_VERIFY(!relance.runs().inFlight(g.cle()));
        }
        QVERIFY(!relance.runs().run(g.cle()));
        QCOMPARE(b.hotel.lignesFolio(u"loisirs"_s).size(), 1);
        QCOMPARE(b.s.server.count(g.script()), 1);
        delete ecran;
    }
};

} // namespace LoisirsRunsTests

QTEST_MAIN(LoisirsRunsTests::LoisirsRunsTest)
#include "loisirs_runs_test.moc"
