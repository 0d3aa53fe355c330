// The leisure desk against a server that keeps what it records (its folio lines carry no posting
// reference). A pool exit and the end of a game session charged to a room: the settlement and the posting
// are one run of the session, which ends when the user leaves the module while a step is out, whatever
// becomes of that step's reply; the leisure screen opened again shows what is still out or owed and offers
// only a check or the missing step. What is unknown outlives the application. A game booked or a visitor
// let in at the desk is settled under the id the server gave it, whatever became of the reply. A quiet read
// again that fails, whatever read and however, keeps what the screen showed.
#include "base/formatters.h"
#include "screens/loisirs/jeux/reservation_jeu_dialog.h"
#include "screens/loisirs/jeux/salle_jeu_tab.h"
#include "screens/loisirs/loisirst_screen.h"
#include "screens/loisirs/piscine/nouvelle_entree_dialog.h"
#include "screens/loisirs/piscine/piscine_tab.h"
#include "screens/loisirs/reglement/reglement_loisir_dialog.h"
#include "screens/loisirs/tickets/ticket_dialog.h"
#include "screens/shell/module_tab_bar.h"
#include "services/auth_service.h"
#include "services/charges_sejour.h"
#include "services/facturation_service.h"
#include "services/session_runs.h"
#include "support/catalogue_steps.h"
#include "support/money_hotel.h"
#include "support/screen_checks.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/card_grid_view.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace LoisirsRunsTests {
// How the reply to a booking or an entry goes.
enum class Reponse
{
    AvecId,  // answered with the record's id
    SansId,  // answered, without the id
    Coupee,  // lost after the server recorded it: found in the list at once
    Tardive, // recorded after the client read back: unknown, found when the user sends it again
};

// How a read goes wrong.
enum class Echec
{
    Http500,
    ConnexionRefusee, // the server's machine is up, its web server is not: every read fails
    CorpsIllisible,   // a 200 whose body is a PHP warning, not JSON
    Delai,            // no reply before the time-out
    SansHotel,        // the settings answered, without their "hotel" object
};

} // namespace LoisirsRunsTests

Q_DECLARE_METATYPE(LoisirsRunsTests::Reponse)
Q_DECLARE_METATYPE(LoisirsRunsTests::Echec)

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
const QJsonObject pingPong{{u"id"_s, 2},
                           {u"nom"_s, u"Ping-pong"_s},
                           {u"type"_s, u"ping_pong"_s},
                           {u"tarif_heure"_s, 2000},
                           {u"disponible"_s, u"1"_s}};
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

// French amounts group digits with a narrow space: written plain here.
QString simple(QString texte)
{
    return texte.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
}

// A card of a list of what is in progress, as it reads out.
QString carte(EnCoursListe *liste, int rang)
{
    return liste->vue()->model()->index(rang, 0).data().toString();
}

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
    QString ouvert() const { return piscine ? u"present"_s : u"confirme"_s; }
    // What it is, said when nothing was done, done, and on a line that names the guest apart.
    QString nonFait() const { return piscine ? u"Sortie non enregistrée"_s : u"Session non terminée"_s; }
    QString fait() const { return piscine ? u"Sortie enregistrée"_s : u"Session terminée"_s; }
    QString objet() const { return piscine ? u"Sortie de la piscine"_s : u"Session Billard américain"_s; }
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
        hotel.equipementsLoisirs = {billard, pingPong};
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

    // "Sortie" or "Terminer", charged to the room (of the entry or the booking id, else g's own).
    void regler(const Genre &g, std::optional<qint64> id = std::nullopt)
    {
        ReglementLoisirDialog *dialog =
            g.piscine ? ecran->ouvrirSortie(id.value_or(161)) : ecran->ouvrirFinSession(id.value_or(73));
        QVERIFY(dialog);
        dialog->choisirMode(u"chambre"_s);
        dialog->submitButton()->click();
    }

    // How the reply to the next booking or entry goes.
    void repondre(const QString &script, Reponse reponse)
    {
        if (reponse == Reponse::SansId)
            hotel.sansIdDansLaReponse.insert(script);
        else if (reponse == Reponse::Coupee)
            hotel.panne(script, Panne::Coupee);
        else if (reponse == Reponse::Tardive)
            hotel.panne(script, Panne::Lente);
    }

    // The entry of an outside visitor, typed and ready to be sent.
    NouvelleEntreeDialog *nouvelleEntree(const QString &nom)
    {
        NouvelleEntreeDialog *dialog = ecran->ouvrirNouvelleEntree();
        clickAsUser(dialog->findChild<QWidget *>(u"origine_externe"_s));
        typeAsUser(dialog, u"nomClient"_s, nom);
        return dialog;
    }

    // The booking of the ping-pong table now, for an outside client, typed and ready to be sent.
    ReservationJeuDialog *reservation(const QString &nom)
    {
        ReservationJeuDialog *dialog = ecran->ouvrirReservation(ecran->equipements().at(1));
        [&] { QTRY_COMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->count(), 1); }();
        clickAsUser(dialog->findChild<QWidget *>(u"origine_externe"_s));
        typeAsUser(dialog, u"nomClient"_s, nom);
        return dialog;
    }

    // Sends the dialog; a reply recorded late leaves it on "unknown" until the server has finished, when
    // the user sends it again. The ticket offered is not printed.
    void soumettre(FormDialog *dialog, Reponse reponse)
    {
        QPointer<FormDialog> ouvert(dialog);
        clickAsUser(dialog->submitButton());
        if (reponse == Reponse::Tardive) {
            QTRY_COMPARE(messageShown(dialog), Api::WriteText::tooSoon);
            hotel.finirLesEcrituresLentes();
            horloge.advance(120);
            clickAsUser(dialog->submitButton());
        }
        QTRY_VERIFY(!ouvert || !ouvert->isVisible());
        if (auto *ticket = ecran->findChild<TicketDialog *>())
            ticket->reject();
    }

    // "Sortie" or "Terminer" on the card of the client, paid in cash.
    void reglerCarte(EnCoursListe *liste, const QString &action, const QString &client)
    {
        QVERIFY(pressCardButton(liste->vue(), rowStartingWith(liste->vue(), client), action));
        auto *dialog = ecran->findChild<ReglementLoisirDialog *>();
        QVERIFY(dialog);
        dialog->choisirMode(u"especes"_s);
        clickAsUser(dialog->submitButton());
    }

    PiscineTab *piscine() const { return qobject_cast<PiscineTab *>(ecran->vue(0)); }
    SalleJeuTab *jeux() const { return qobject_cast<SalleJeuTab *>(ecran->vue(1)); }
    bool messageEnRouge() const
    {
        const MessageBar *bar = MessageBar::current(&fenetre);
        return bar && bar->background() == MessageBar::colorOf(MessageBar::Failure);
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
    // The text of the bar's line for g, amounts written with plain spaces.
    QString ligne(const Genre &g) const
    {
        auto *texte = fenetre.findChild<QLabel *>(u"run_"_s + g.suffixe());
        return texte ? simple(texte->text()) : QString();
    }

    // "Réglé à la réception…" pressed on the line of the run named suffixe ("piscine_161"), and the
    // question it asks, once on show.
    QDialog *demanderReglement(const QString &suffixe)
    {
        auto *b = fenetre.findChild<QPushButton *>(u"reglerHorsFolio_"_s + suffixe);
        if (!b)
            return nullptr;
        clickAsUser(b);
        QDialog *question = nullptr;
        return QTest::qWaitFor([&] {
            question = fenetre.findChild<QDialog *>(u"confirmationHorsFolio"_s);
            return question && question->isVisible();
        })
                   ? question
                   : nullptr;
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

// The server stops taking connections, those already open included; started again on its port.
struct ServeurArrete
{
    explicit ServeurArrete(Bassin &c)
        : ecoute(c.s.server.findChild<QTcpServer *>())
        , port(ecoute->serverPort())
    {
        ecoute->close();
        for (QTcpSocket *connexion : c.s.server.findChildren<QTcpSocket *>())
            connexion->abort();
        c.s.auth.network().clearConnectionCache();
    }
    ~ServeurArrete() { ecoute->listen(QHostAddress::LocalHost, port); }

    QTcpServer *ecoute;
    quint16 port;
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

    // Two charges of room 12 alike to the franc (two entries of its guests, two sessions of its guest at
    // the billiard table: the same folio line, and this server keeps no posting reference). A's posting is
    // refused, or not sent since the room's stay could not be read before it, and B's goes through; then
    // "Réessayer le report" on A: it reaches the server and the folio holds a line for each, never A said
    // posted on B's line. Or A's posting is left unknown: B's waits for it and sends nothing, and once A
    // is checked and found absent, both retried end as two lines.
    void twoEqualChargesOfOneStayEndAsTwoLines_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<QString>("premier"); // what becomes of A's posting
        QTest::addColumn<int>("envois");      // postings that reached the server in the end
        for (const bool piscine : {true, false}) {
            const char *genre = piscine ? "pool exits" : "game sessions";
            QTest::addRow("%s, A refused", genre) << piscine << u"refused"_s << 3;
            QTest::addRow("%s, A not sent, the stay unreadable", genre) << piscine << u"not sent"_s << 2;
            QTest::addRow("%s, A unknown, then found absent", genre) << piscine << u"unknown"_s << 3;
        }
    }
    void twoEqualChargesOfOneStayEndAsTwoLines()
    {
        QFETCH(bool, piscine);
        QFETCH(QString, premier);
        QFETCH(int, envois);
        const Genre g{piscine};
        const QString report = u"transferer_vers_folio.php"_s;
        Bassin b;
        // B: the guest's second entry, or the guest's next session at the same table and price.
        QJsonObject seconde = piscine ? resident : partie;
        seconde[u"id"_s] = piscine ? 162 : 74;
        if (!piscine) {
            seconde[u"debut"_s] = u"2026-03-01 21:00:00"_s;
            seconde[u"fin"_s] = u"2026-03-01 22:00:00"_s;
        }
        (piscine ? b.hotel.accesPiscine : b.hotel.reservationsLoisirs).append(seconde);
        const QString cleB = piscine ? LoisirstService::cleSortie(162) : LoisirstService::cleFinSession(74);
        QVERIFY(b.ouvrir(g));
        if (premier == u"refused")
            b.hotel.panne(report, Panne::Refusee);
        else if (premier == u"unknown")
            b.hotel.panne(report, Panne::CoupeeAvant);
        else // the rooms read once the settlement is made: the posting's own check of the stay
            b.hotel.relectureEnPanne(g.script(), 1, u"get_chambres_occupees.php"_s, 1);
        b.regler(g);
        QTRY_VERIFY(b.runs().run(g.cle()) && !b.enVol(g));
        QCOMPARE(b.runs().run(g.cle())->state,
                 premier == u"unknown" ? SessionRuns::State::Unknown : SessionRuns::State::Owed);

        b.regler(g, seconde[u"id"_s].toInteger());
        QTRY_VERIFY(!b.runs().inFlight(cleB) && !b.ecran->findChild<ReglementLoisirDialog *>());
        if (premier == u"unknown") {
            // B's line could not be told from A's: B waits, nothing sent; A checked, found absent.
            QVERIFY(b.message().endsWith(
                u"un report identique (%1, « %2 ») sur le folio de ce séjour n'est pas encore confirmé : "
                u"vérifiez-le d'abord. Rien n'a été envoyé."_s.arg(Formatters::montant(g.montant()),
                                                                   g.description())));
            QCOMPARE(b.s.server.count(report), 1);
            QCOMPARE(b.runs().run(cleB)->state, SessionRuns::State::Owed);
            b.horloge.advance(120);
            QTRY_VERIFY(b.bouton(u"verifierReport"_s, g));
            clickAsUser(b.bouton(u"verifierReport"_s, g));
            QTRY_VERIFY(b.bouton(u"reessayerReport"_s, g));
            // The check's own outcome, which may follow the bar's new button.
            QTRY_VERIFY(b.message().endsWith(Api::WriteText::absent));
            QCOMPARE(b.hotel.lignesFolio(u"loisirs"_s).size(), 0);
        } else {
            QVERIFY(!b.runs().run(cleB));
            QCOMPARE(b.hotel.lignesFolio(u"loisirs"_s).size(), 1);
        }
        const auto reessayer = [&](const QString &cle) {
            const QString nom = u"reessayerReport_"_s + QString(cle).replace(u':', u'_');
            QTRY_VERIFY(b.fenetre.findChild<QPushButton *>(nom));
            // The retry's own outcome is awaited, not the check's message still showing before it.
            if (MessageBar *bar = MessageBar::current(&b.fenetre))
                bar->hide();
            clickAsUser(b.fenetre.findChild<QPushButton *>(nom));
            QTRY_VERIFY(!b.runs().run(cle));
            QTRY_VERIFY(!b.message().isEmpty());
            QVERIFY(!b.messageEnRouge());
        };
        reessayer(g.cle());
        if (premier == u"unknown")
            reessayer(cleB);
        const QJsonArray lignes = b.hotel.lignesFolio(u"loisirs"_s);
        QCOMPARE(lignes.size(), 2);
        for (const QJsonValue &ligne : lignes)
            QCOMPARE(ligne[u"description"_s], g.description());
        QCOMPARE(b.s.server.count(report), envois);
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
        QVERIFY(carte(presents, 0).contains(u"règlement non confirmé : vérifiez-le ci-dessus"_s));
        QVERIFY(!cardButton(presents->vue(), 0, u"sortie"_s));
        QVERIFY(!b.ecran->ouvrirSortie(161));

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

    // A settlement to room 12 is for the stay that holds it: read right before it is sent, a stay gone
    // (the room empty or another guest's) or moved to another room settles nothing. The dialog stays open
    // and tells who is in the room now, the visitor or the session stays open, nothing is kept; the desk
    // then settles it another way.
    void aSettlementToARoomItsStayHasLeftSendsNothing_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<std::optional<int>>("nouveau"); // the stay in room 12 now
        QTest::addColumn<bool>("demenage");              // KABORE Awa moved to room 14
        QTest::addColumn<QString>("constat");
        for (const bool piscine : {true, false}) {
            const char *genre = piscine ? "pool exit" : "game end";
            QTest::addRow("%s, checked out, room empty", genre)
                << piscine << std::optional<int>() << false
                << u"KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est libre"_s;
            QTest::addRow("%s, checked out, another guest in", genre)
                << piscine << std::optional(77) << false
                << u"KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est occupée par DIALLO Moussa"_s;
            QTest::addRow("%s, moved to room 14", genre)
                << piscine << std::optional<int>() << true
                << u"KABORE Awa occupe maintenant la chambre 14 ; la chambre 12 est libre"_s;
        }
    }
    void aSettlementToARoomItsStayHasLeftSendsNothing()
    {
        QFETCH(bool, piscine);
        QFETCH(std::optional<int>, nouveau);
        QFETCH(bool, demenage);
        QFETCH(QString, constat);
        const Genre g{piscine};
        Bassin b;
        QVERIFY(b.ouvrir(g));
        ReglementLoisirDialog *dialog = piscine ? b.ecran->ouvrirSortie(161) : b.ecran->ouvrirFinSession(73);
        QVERIFY(dialog);
        dialog->choisirMode(u"chambre"_s);
        // Between the dialog opened and its confirmation, at the front desk.
        if (demenage)
            b.hotel.changerDeChambre(42, u"14"_s);
        else
            b.hotel.changerDeSejour(u"12"_s, nouveau);
        clickAsUser(dialog->submitButton());
        QTRY_COMPARE(
            messageShown(dialog),
            u"%1 : %2. Rien n'a été envoyé ; choisissez un autre règlement."_s.arg(g.nonFait(), constat));
        QVERIFY(dialog->isVisible());
        QCOMPARE(b.s.server.count(g.script()), 0);
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QCOMPARE(b.enregistrement(g)[u"statut"_s], g.ouvert());
        QVERIFY(b.runs().runs(LoisirstService::module).isEmpty());

        dialog->choisirMode(u"especes"_s);
        clickAsUser(dialog->submitButton());
        QTRY_COMPARE(b.enregistrement(g)[u"statut"_s], g.regle());
        QCOMPARE(b.enregistrement(g)[u"mode_reglement"_s], u"especes"_s);
        QCOMPARE(b.s.server.count(g.script()), 1);
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), 0);
    }

    // The guest checks out after the stay was read and before the posting (while the settlement is on its
    // way, or after a posting refused and before its retry): the visitor leaves or the session ends to the
    // room, and the amount reaches no folio. It stays owed and shown above the tabs with the guest, room
    // and amount, after a restart too; a user without the right sees it without any button, and the check-
    // out of the guest now in the room does not wait on it. Only a user with the right confirms it was
    // collected at the front desk, in a question that names who confirms what; a "no" keeps it.
    void aChargeWhoseGuestLeftStaysOwedUntilConfirmed_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<bool>("reprise");               // the posting refused first, then tried again
        QTest::addColumn<std::optional<int>>("nouveau"); // the stay in room 12 now
        for (const bool piscine : {true, false}) {
            const char *genre = piscine ? "pool exit" : "game end";
            QTest::addRow("%s, left during the settlement", genre)
                << piscine << false << std::optional<int>();
            QTest::addRow("%s, left during the settlement, another guest in", genre)
                << piscine << false << std::optional(77);
            QTest::addRow("%s, left before the posting's retry", genre)
                << piscine << true << std::optional<int>();
        }
    }
    void aChargeWhoseGuestLeftStaysOwedUntilConfirmed()
    {
        QFETCH(bool, piscine);
        QFETCH(bool, reprise);
        QFETCH(std::optional<int>, nouveau);
        const Genre g{piscine};
        Bassin b;
        QVERIFY(b.ouvrir(g));
        if (reprise) {
            b.hotel.panne(u"transferer_vers_folio.php"_s, Panne::Refusee);
        } else {
            QObject::connect(&b.s.server, &FakeServer::requestReceived, &b.fenetre,
                             [&b, &g, nouveau](const RecordedRequest &r) {
                                 if (r.script == g.script())
                                     b.hotel.changerDeSejour(u"12"_s, nouveau);
                             });
        }
        b.regler(g);
        QTRY_VERIFY(!b.ecran->findChild<ReglementLoisirDialog *>());
        if (auto *ticket = b.ecran->findChild<TicketDialog *>())
            ticket->reject();
        const QString constat =
            u"KABORE Awa n'occupe plus aucune chambre ; la chambre 12 est %1 : le montant "
            u"reste à encaisser à la réception"_s.arg(nouveau ? u"occupée par DIALLO Moussa"_s : u"libre"_s);
        if (reprise) {
            QTRY_VERIFY(b.bouton(u"reessayerReport"_s, g));
            b.hotel.changerDeSejour(u"12"_s, nouveau);
            clickAsUser(b.bouton(u"reessayerReport"_s, g));
            QTRY_VERIFY(!b.enVol(g) && b.bouton(u"reglerHorsFolio"_s, g));
            const QString quoi =
                g.piscine ? u"Sortie de KABORE Awa"_s : u"Session Billard américain (KABORE Awa)"_s;
            QTRY_COMPARE(messageColoured(b.ecran), u"rouge|%1 : %2"_s.arg(quoi, constat));
        } else {
            QCOMPARE(messageColoured(b.ecran),
                     u"rouge|%1 pour KABORE Awa — Chambre 12, mais absente de tout folio : %2"_s.arg(
                         g.fait(), constat));
        }
        QCOMPARE(b.enregistrement(g)[u"statut"_s], g.regle());
        QCOMPARE(b.enregistrement(g)[u"mode_reglement"_s], u"chambre"_s);
        QCOMPARE(b.hotel.lignesFolio(u"loisirs"_s).size(), 0);
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), reprise ? 1 : 0);
        const QString ligne = u"%1 (KABORE Awa, chambre 12) : %2 FCFA absents de tout folio — %3"_s.arg(
            g.objet(), g.piscine ? u"2 000"_s : u"3 000"_s, constat);
        QTRY_VERIFY(b.bouton(u"reglerHorsFolio"_s, g));
        QCOMPARE(b.ligne(g), ligne);
        QVERIFY(!b.bouton(u"reessayerReport"_s, g));
        const std::optional<SessionRuns::Run> garde = b.runs().run(g.cle());
        QVERIFY(garde && FacturationService::horsFolio(*garde));
        // The departed stay's charge: the check-out of whoever holds the room now does not wait on it.
        QVERIFY(ChargesSejour::retenues(b.runs(), 77).isEmpty());
        delete b.ecran.data();

        // The application started again by the leisure desk: the charge is there, without any button.
        b.s.prefs.set(u"user_role"_s, u"loisirs"_s);
        {
            AuthService guichet;
            guichet.chargerSession();
            auto *ecran = new LoisirstScreen(guichet, g.piscine ? 0 : 1, u"nav_6_2"_s, &b.fenetre);
            b.fenetre.layout()->addWidget(ecran);
            QTRY_COMPARE(b.ligne(g), ligne + u". Un responsable confirmera ici son règlement."_s);
            QVERIFY(!b.bouton(u"reglerHorsFolio"_s, g));
            QVERIFY(!b.bouton(u"reessayerReport"_s, g));
            QVERIFY(!b.bouton(u"verifierReport"_s, g));
            delete ecran;
        }

        // Started again by the administrator: confirmed, after a "no" that keeps it.
        b.s.prefs.set(u"user_role"_s, u"admin"_s);
        AuthService admin;
        admin.chargerSession();
        auto *ecran = new LoisirstScreen(admin, g.piscine ? 0 : 1, u"nav_6_3"_s, &b.fenetre);
        b.fenetre.layout()->addWidget(ecran);
        QTRY_VERIFY(b.bouton(u"reglerHorsFolio"_s, g));
        QDialog *non = b.demanderReglement(g.suffixe());
        QVERIFY(non);
        QCOMPARE(
            simple(non->findChild<QLabel *>(u"texteConfirmation"_s)->text()),
            u"Vous, Administrateur, confirmez que les %1 FCFA dus par KABORE Awa (chambre 12) pour « %2 », "
            u"absents de tout folio, ont été encaissés ou pris en charge à la réception. Le serveur n'en "
            u"garde aucune trace : ce poste cessera seulement de les montrer."_s.arg(
                g.piscine ? u"2 000"_s : u"3 000"_s, g.objet()));
        clickAsUser(non->findChild<QPushButton *>(u"non"_s));
        QTRY_VERIFY(b.bouton(u"reglerHorsFolio"_s, g) && b.bouton(u"reglerHorsFolio"_s, g)->isEnabled());
        QVERIFY(admin.runs().run(g.cle()));
        QDialog *oui = b.demanderReglement(g.suffixe());
        QVERIFY(oui);
        clickAsUser(oui->findChild<QPushButton *>(u"oui"_s));
        QTRY_VERIFY(!admin.runs().run(g.cle()));
        QCOMPARE(simple(messageShown(ecran)),
                 u"%1 : %2 FCFA dus par KABORE Awa (chambre 12) réglés à la réception, confirmé par "
                 u"Administrateur"_s.arg(g.objet(), g.piscine ? u"2 000"_s : u"3 000"_s));
        QTRY_VERIFY(!b.fenetre.findChild<QWidget *>(u"reglementsEnSuspens"_s)->isVisible());
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), reprise ? 1 : 0);
        QCOMPARE(b.s.server.count(g.script()), 1);
        delete ecran;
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

    // A game booked or a visitor let in at the desk, then ended from its card on the same screen: the end
    // names the record by the id the server holds it under, whatever became of the reply; the server holds
    // the record once, settled in cash.
    void madeThenSettledUnderItsServerId_data()
    {
        QTest::addColumn<bool>("piscine");
        QTest::addColumn<Reponse>("reponse");
        const QList<std::pair<const char *, Reponse>> reponses{
            {"answered with its id", Reponse::AvecId},
            {"answered without an id", Reponse::SansId},
            {"reply lost after it was recorded", Reponse::Coupee},
            {"recorded after the read-back", Reponse::Tardive}};
        for (const bool piscine : {false, true})
            for (const auto &[nom, reponse] : reponses)
                QTest::addRow("%s, %s", piscine ? "pool entry" : "game booking", nom) << piscine << reponse;
    }
    void madeThenSettledUnderItsServerId()
    {
        QFETCH(bool, piscine);
        QFETCH(Reponse, reponse);
        const Genre g{piscine};
        const QString creation =
            piscine ? u"enregistrer_entree_piscine.php"_s : u"creer_reservation_loisir.php"_s;
        Bassin c;
        c.repondre(creation, reponse);
        QVERIFY(c.ouvrir(g));
        FormDialog *dialog = piscine ? static_cast<FormDialog *>(c.nouvelleEntree(u"DIALLO Awa"_s))
                                     : c.reservation(u"DIALLO Awa"_s);
        c.soumettre(dialog, reponse);

        QCOMPARE(c.s.server.count(creation), 1);
        const QJsonArray &liste = piscine ? c.hotel.accesPiscine : c.hotel.reservationsLoisirs;
        QCOMPARE(liste.size(), 2);
        const int id = liste.last()[u"id"_s].toInt();
        EnCoursListe *cartes = piscine ? c.piscine()->presents() : c.jeux()->sessions();
        QTRY_COMPARE(cartes->count(), 2);
        c.reglerCarte(cartes, piscine ? u"sortie"_s : u"terminer"_s, u"DIALLO"_s);
        const auto enregistre = [&] {
            return piscine ? c.hotel.accesPiscineDe(id) : c.hotel.reservationLoisir(id);
        };
        QTRY_COMPARE(enregistre()[u"statut"_s], g.regle());
        QCOMPARE(enregistre()[u"mode_reglement"_s], u"especes"_s);
        const auto fins = c.s.server.requestsTo(g.script());
        QCOMPARE(fins.size(), 1);
        QCOMPARE(fins.first().json()[piscine ? u"acces_id"_s : u"reservation_id"_s].toInt(), id);
        QTRY_COMPARE(cartes->count(), 1);
    }

    // The entry is recorded, its reply gives no id, and the list cannot be read back: the visitor's card
    // says the entry is being recorded and offers no exit. A read again brings the server's id: the exit
    // goes under it.
    void anEntryWithoutItsIdOffersNoExit()
    {
        Bassin c;
        c.hotel.sansIdDansLaReponse.insert(u"enregistrer_entree_piscine.php"_s);
        c.hotel.relectureEnPanne(u"enregistrer_entree_piscine.php"_s, 1, u"get_loisirs.php"_s, 1);
        QVERIFY(c.ouvrir(Genre{true}));
        c.soumettre(c.nouvelleEntree(u"DIALLO Awa"_s), Reponse::SansId);
        QCOMPARE(messageShown(c.ecran), u"Entrée enregistrée pour DIALLO Awa"_s);

        EnCoursListe *presents = c.piscine()->presents();
        const int rang = rowStartingWith(presents->vue(), u"DIALLO Awa"_s);
        QVERIFY(rang >= 0);
        QVERIFY(carte(presents, rang).contains(u"en cours d'enregistrement…"_s));
        QVERIFY(!cardButton(presents->vue(), rang, u"sortie"_s));
        QVERIFY(!c.ecran->ouvrirSortie(c.ecran->acces().first().id));

        c.ecran->page(0)->refresh();
        QTRY_VERIFY(c.piscine() && rowStartingWith(c.piscine()->presents()->vue(), u"DIALLO Awa"_s) >= 0);
        presents = c.piscine()->presents();
        QVERIFY(cardButton(presents->vue(), rowStartingWith(presents->vue(), u"DIALLO Awa"_s), u"sortie"_s));
        c.reglerCarte(presents, u"sortie"_s, u"DIALLO Awa"_s);
        const qint64 id = c.hotel.accesPiscine.last()[u"id"_s].toInteger();
        QTRY_COMPARE(c.hotel.accesPiscineDe(int(id))[u"statut"_s], u"sorti"_s);
        QCOMPARE(c.s.server.requestsTo(u"enregistrer_sortie_piscine.php"_s)
                     .first()
                     .json()[u"acces_id"_s]
                     .toInteger(),
                 id);
    }

    // After the screen has loaded, a charge confirmed collected at the front desk ends a run of the
    // session, and the screen reads again quietly; the read goes wrong. Meanwhile another visitor came in.
    // What could be read again is shown (the newcomer); what could not keeps what was shown: the visitor
    // present, the games, the hotel's prices and name, said in red when a list or the prices could not be
    // read. Both tabs still work, and a new entry is sent at the hotel's price.
    void aQuietReadAgainThatFailsKeepsWhatWasShown_data()
    {
        QTest::addColumn<QString>("lecture"); // empty: every read
        QTest::addColumn<Echec>("echec");
        const QList<std::pair<const char *, Echec>> echecs{{"HTTP 500", Echec::Http500},
                                                           {"unreadable body", Echec::CorpsIllisible},
                                                           {"time-out", Echec::Delai}};
        for (const QString &lecture :
             {u"get_loisirs.php"_s, u"get_tarifs_piscine.php"_s, u"get_parametres.php"_s})
            for (const auto &[nom, echec] : echecs)
                QTest::addRow("%s, %s", qPrintable(lecture), nom) << lecture << echec;
        QTest::newRow("get_parametres.php, no hotel object") << u"get_parametres.php"_s << Echec::SansHotel;
        QTest::newRow("every read, connection refused") << QString() << Echec::ConnexionRefusee;
    }
    void aQuietReadAgainThatFailsKeepsWhatWasShown()
    {
        QFETCH(QString, lecture);
        QFETCH(Echec, echec);
        Bassin c;
        // Owed and on no folio, to be confirmed collected at the front desk: the guest has left room 14.
        QCoro::waitFor(c.runs().start({.key = u"piscine:150"_s,
                                       .module = LoisirstService::module,
                                       .data = {{u"quoi"_s, u"Sortie de DIOP Awa"_s},
                                                {u"montant"_s, 2000},
                                                {u"chambre"_s, u"14"_s},
                                                {u"parti"_s, true}}},
                                      [](SessionRuns::Progress run) -> QCoro::Task<Api::WriteOutcome> {
                                          run.at(u"Report sur la chambre 14"_s);
                                          co_return Api::WriteOutcome::refused(
                                              u"Le séjour a quitté la chambre"_s);
                                      }));
        QVERIFY(c.ouvrir(Genre{true}));
        QCOMPARE(c.ecran->tarifs().tarifExterne, 3000.0);
        c.hotel.accesPiscine.append(QJsonObject{{u"id"_s, 162},
                                                {u"client_nom"_s, u"MOREL Camille"_s},
                                                {u"type_client"_s, u"externe"_s},
                                                {u"heure_entree"_s, u"2026-03-01 20:15:00"_s},
                                                {u"tarif"_s, 3000},
                                                {u"statut"_s, u"present"_s}});
        std::optional<ServeurArrete> arret;
        switch (echec) {
        case Echec::Http500:
            c.s.server.enqueue(lecture, FakeReply::html(500));
            break;
        case Echec::CorpsIllisible:
            c.s.server.enqueue(lecture, FakeReply::json("<br /><b>Warning</b>: mysqli_connect()", 200));
            break;
        case Echec::Delai:
            c.s.server.enqueue(lecture, FakeReply::timeOut());
            break;
        case Echec::SansHotel:
            c.s.server.enqueue(lecture, FakeReply::success(QJsonObject{{u"utilisateurs"_s, QJsonArray()}}));
            break;
        case Echec::ConnexionRefusee:
            arret.emplace(c);
            break;
        }
        QDialog *question = c.demanderReglement(u"piscine_150"_s);
        QVERIFY(question);
        clickAsUser(question->findChild<QPushButton *>(u"oui"_s));

        // A list or the prices that could not be read are said in red; what was read comes in.
        if (lecture != u"get_parametres.php"_s)
            QTRY_VERIFY(c.messageEnRouge());
        if (lecture != u"get_loisirs.php"_s && !arret)
            QTRY_COMPARE(c.piscine()->presents()->count(), 2);
        arret.reset();
        QTRY_VERIFY(!c.s.waiting());
        ModuleTabBar *barre = c.ecran->findChild<ModuleTabBar *>();
        QCOMPARE(c.ecran->page(0)->state(), TabPage::State::Content);
        QVERIFY(rowStartingWith(c.piscine()->presents()->vue(), u"KABORE Awa"_s) >= 0);
        QVERIFY(barre->badge(0) >= 1);
        QCOMPARE(c.ecran->tarifs().tarifResident, 2000.0);
        QCOMPARE(c.ecran->tarifs().tarifExterne, 3000.0);
        QCOMPARE(c.ecran->tarifs().tarifGroupe, 2500.0);
        QCOMPARE(c.ecran->config()->nom, u"Hôtel du Lac"_s);
        barre->setCurrentIndex(1);
        QTRY_COMPARE(c.ecran->page(1)->state(), TabPage::State::Content);
        QVERIFY(!c.jeux()->pageAccueil());
        QCOMPARE(c.jeux()->grille()->model()->rowCount(), 2);
        QCOMPARE(c.jeux()->sessions()->count(), 1);

        barre->setCurrentIndex(0);
        clickAsUser(c.nouvelleEntree(u"DIALLO Awa"_s)->submitButton());
        QTRY_COMPARE(c.s.server.count(u"enregistrer_entree_piscine.php"_s), 1);
        QCOMPARE(
            c.s.server.requestsTo(u"enregistrer_entree_piscine.php"_s).first().json()[u"tarif"_s].toDouble(),
            3000.0);
    }

    // Settings whose reply has no "hotel" object: the screen opens on the default identity, both tabs
    // work, and a booking's ticket is still offered (it takes the workstation's ticket settings).
    void settingsWithoutTheHotelFallBackToTheDefaults()
    {
        Bassin c;
        c.s.server.on(u"get_parametres.php"_s,
                      FakeReply::success(QJsonObject{{u"chambres"_s, QJsonArray()}}));
        QVERIFY(c.ouvrir(Genre{false}));
        QVERIFY(c.ecran->config());
        QCOMPARE(c.ecran->config()->nom, QString());
        QCOMPARE(c.ecran->config()->devise, u"FCFA"_s);
        QCOMPARE(c.ecran->tarifs().tarifExterne, 3000.0);
        QVERIFY(!messageShown(c.ecran).contains(u"Erreur"_s));
        clickAsUser(c.reservation(u"DIALLO Awa"_s)->submitButton());
        QTRY_VERIFY(c.ecran->findChild<TicketDialog *>());
        c.ecran->findChild<ModuleTabBar *>()->setCurrentIndex(0);
        QTRY_COMPARE(c.ecran->page(0)->state(), TabPage::State::Content);
    }
};

} // namespace LoisirsRunsTests

QTEST_MAIN(LoisirsRunsTests::LoisirsRunsTest)
#include "loisirs_runs_test.moc"
