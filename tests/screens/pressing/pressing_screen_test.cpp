// The laundry against the fake server: orders taken for a room guest and for an outside client, priced
// by service (the exact body), moved one status at a time to delivery, billed once to a room folio even
// after a lost reply, settlements made at another desk or kept across a restart (against the stateful
// hotel), a refused order that keeps its dialog, a failed load, and the tariffs.
#include "base/formatters.h"
#include "screens/loisirs/choix_chambre.h"
#include "screens/pressing/commandes/commande_detail_sheet.h"
#include "screens/pressing/commandes/commandes_pressing_tab.h"
#include "screens/pressing/nouvelle/nouvelle_commande_pressing_dialog.h"
#include "screens/pressing/pressing_screen.h"
#include "screens/pressing/tarifs/tarifs_tab.h"
#include "screens/shell/module_tab_bar.h"
#include "services/facturation_service.h"
#include "services/write_once.h"
#include "support/demo_session.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/pannes_lecture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/async.h"
#include "widgets/bottom_sheet.h"
#include "widgets/filter_chips.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/tab_page.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PressingScreenTests {
namespace {
const QDateTime maintenant(QDate(2026, 3, 1), QTime(10, 0));
const ChambreOccupee chambre203{
    .reservationId = 109, .chambreNumero = u"203"_s, .clientNom = u"NDIAYE"_s, .clientPrenom = u"Bérénice"_s};

QJsonObject objetJson(const QByteArray &texte)
{
    return QJsonDocument::fromJson(jsonText(texte)).object();
}
QJsonArray tableauJson(const char *texte)
{
    return QJsonDocument::fromJson(jsonText(texte)).array();
}

QJsonObject commandeJson(int id, const QString &statut, const QString &chambre = u"203"_s)
{
    return objetJson(QByteArray("{'id':") + QByteArray::number(id) +
                     ",'client_nom':'NDIAYE Bérénice',"
                     "'chambre_numero':'" +
                     chambre.toUtf8() +
                     "','reservation_id':109,"
                     "'date_depot':'2026-03-01 05:00:00','statut':'" +
                     statut.toUtf8() +
                     "',"
                     "'type_service':'lavage','facturee_chambre':0,"
                     "'articles':[{'id':1,'nom':'Chemise','categorie':'haut','quantite':2,"
                     "'tarif_unitaire':1000}]}");
}

// The sheet a click on the order's card in the "Commandes" tab opens, once the card shows.
CommandeDetailSheet *ouvrirFiche(PressingScreen &screen, qint64 id)
{
    const QString nom = u"carte_%1"_s.arg(id);
    // Watched, not only listed: a sheet still closing may be freed meanwhile, and the new one take its
    // address.
    QList<QPointer<CommandeDetailSheet>> avant;
    for (CommandeDetailSheet *fiche : screen.findChildren<CommandeDetailSheet *>())
        avant.append(fiche);
    [&] {
        QWidget *carte = nullptr;
        QTRY_VERIFY2((carte = screen.vue(0)->findChild<QWidget *>(nom)) && carte->isVisible(),
                     qPrintable(nom));
        clickAsUser(carte);
    }();
    for (CommandeDetailSheet *fiche : screen.findChildren<CommandeDetailSheet *>())
        if (std::none_of(avant.cbegin(), avant.cend(), [fiche](const auto &a) { return a == fiche; }))
            return fiche;
    return nullptr;
}

struct Blanchisserie
{
    // The laundry's list is served as it stands, so that what a write records shows in the next read.
    Blanchisserie(const QJsonArray &commandes = {commandeJson(12, u"pret"_s)})
        : horloge(maintenant)
        , commandes(commandes)
    {
        s.server.on(u"get_pressing.php"_s, [this](const RecordedRequest &) {
            if (listeIlisible)
                return FakeReply::html(500);
            return FakeReply::success(QJsonObject{
                {u"commandes"_s, this->commandes},
                {u"catalogue"_s,
                 tableauJson("[{'categorie':'haut','nom':'Chemise','tarif_pressing':1500,'tarif_lavage':1000,"
                             "'tarif_repassage':500,'tarif_nettoyage_sec':2500},"
                             "{'categorie':'linge','nom':'Drap','tarif_pressing':2000,'tarif_lavage':1200},"
                             "{'categorie':'haut','nom':'Drap','tarif_pressing':900,'tarif_lavage':800}]")}});
        });
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{
                                                 {u"hotel"_s, jsonObject("{'nom':'Hôtel Les Cocotiers'}")}}));
        s.server.on(
            u"get_chambres_occupees.php"_s,
            FakeReply::success(QJsonArray{jsonObject("{'reservation_id':109,'chambre_numero':'203',"
                                                     "'client_nom':'NDIAYE','client_prenom':'Bérénice'}")}));
    }

    PressingScreen &ouvrir(int onglet = 0)
    {
        screen = std::make_unique<PressingScreen>(s.auth, onglet, u"nav_7_1"_s);
        screen->resize(900, 700);
        screen->show();
        [&] { QTRY_COMPARE(screen->page(onglet)->state(), TabPage::State::Content); }();
        return *screen;
    }

    CommandesPressingTab *onglet() const { return qobject_cast<CommandesPressingTab *>(screen->vue(0)); }

    // Opens the order's sheet as the user does, with a click on its card.
    CommandeDetailSheet *fiche(qint64 id) { return ouvrirFiche(*screen, id); }

    // The new-order dialog, opened with "Nouvelle".
    NouvelleCommandePressingDialog *nouvelleCommande()
    {
        [&] { clickAsUser(onglet()->boutonNouvelle()); }();
        return screen->findChild<NouvelleCommandePressingDialog *>();
    }

    // Each change of status is answered as the next of reponses says (the last one stays); a delivery
    // recorded by the server counts one payment.
    enum class Reponse
    {
        Repondue,            // recorded and answered
        PerdueApres,         // recorded, then the connection drops
        PerdueAvant,         // the connection drops before anything is recorded
        PerdueListeIlisible, // recorded, the connection drops and the list can no longer be read
        Refusee,             // the server refuses it
    };
    void repondreAuxStatuts(QList<Reponse> suite)
    {
        reponses = std::move(suite);
        s.server.on(u"changer_statut_pressing.php"_s, [this](const RecordedRequest &r) {
            const Reponse reponse = reponses.size() > 1 ? reponses.takeFirst() : reponses.first();
            if (reponse == Reponse::Refusee)
                return FakeReply::error(u"Statut invalide"_s);
            if (reponse != Reponse::PerdueAvant)
                enregistrer(r.json());
            listeIlisible = reponse == Reponse::PerdueListeIlisible;
            return reponse == Reponse::Repondue ? FakeReply::json(jsonObject("{'status':'success'}"))
                                                : FakeReply::drop();
        });
    }
    // A new order is recorded as the server does it (numbered, it and its lines, at the head of the list),
    // unless pannes says its write goes wrong; from the write on, the list cannot be read when illisible.
    void deposer(PannesEcriture &pannes, bool illisible = false)
    {
        s.server.on(u"save_commande_pressing.php"_s, [this, &pannes, illisible](const RecordedRequest &r) {
            const MoneyHotel::Panne p = pannes.recevoir(u"save_commande_pressing.php"_s);
            listeIlisible = listeIlisible || illisible;
            if (!PannesEcriture::enregistree(p))
                return PannesEcriture::reponse(p, {});
            QJsonObject commande = r.json();
            QJsonArray lignes;
            for (const QJsonValue &ligne : commande[u"articles"_s].toArray()) {
                QJsonObject l = ligne.toObject();
                l.insert(u"id"_s, 100 + lignes.size());
                lignes.append(l);
            }
            commande.insert(u"articles"_s, lignes);
            commande.insert(u"id"_s, ++prochainId);
            commande.insert(u"statut"_s, u"depose"_s);
            commande.insert(u"date_depot"_s, u"2026-03-01 10:00:00"_s);
            commandes.prepend(commande);
            return PannesEcriture::reponse(
                p, FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"id"_s, prochainId}}));
        });
    }

    // The new-order dialog of an outside client, DIALLO Awa, with one article of the price list counted.
    QPointer<NouvelleCommandePressingDialog> deposerPour(int article = 0)
    {
        QPointer<NouvelleCommandePressingDialog> dialog = nouvelleCommande();
        dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
        QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"DIALLO Awa"_s);
        dialog->plus(article);
        return dialog;
    }
    // What the server holds, or the screen lists, for DIALLO Awa.
    int deDialloServeur() const
    {
        return int(std::count_if(commandes.cbegin(), commandes.cend(), [](const QJsonValue &c) {
            return c[u"client_nom"_s].toString() == u"DIALLO Awa"_s;
        }));
    }
    int deDialloListees() const
    {
        return int(std::count_if(screen->commandes().cbegin(), screen->commandes().cend(),
                                 [](const CommandePressing &c) { return c.clientNom == u"DIALLO Awa"_s; }));
    }

    void enregistrer(const QJsonObject &changement)
    {
        for (qsizetype i = 0; i < commandes.size(); ++i) {
            QJsonObject c = commandes.at(i).toObject();
            if (c[u"id"_s].toInteger() != changement[u"id"_s].toInteger())
                continue;
            c[u"statut"_s] = changement[u"statut"_s];
            if (changement.contains(u"mode_reglement"_s)) {
                c[u"mode_reglement"_s] = changement[u"mode_reglement"_s];
                ++paiements;
            }
            commandes.replace(i, c);
        }
    }

    TestClock horloge;
    QJsonArray commandes;
    QList<Reponse> reponses;
    bool listeIlisible = false;
    int paiements = 0;
    int prochainId = 40;
    SignedInSession s;
    std::unique_ptr<PressingScreen> screen;
};

// The payment modes a click on "Livrer au client" opens, or nullptr when the order is delivered at once.
ModeReglementDialog *livrer(CommandeDetailSheet *fiche)
{
    QPushButton *bouton = fiche ? fiche->bouton(u"livrer"_s) : nullptr;
    if (!bouton)
        return nullptr;
    bouton->click();
    return fiche->findChild<ModeReglementDialog *>();
}

// The room choice a click on "Facturer sur folio chambre" opens.
ChoisirChambreDialog *choisirChambre(CommandeDetailSheet *fiche)
{
    QPushButton *facturer = fiche ? fiche->bouton(u"facturer"_s) : nullptr;
    if (!facturer)
        return nullptr;
    facturer->click();
    return fiche->findChild<ChoisirChambreDialog *>();
}

void livrerParCarte(Blanchisserie &b, qint64 id)
{
    ModeReglementDialog *dialog = livrer(b.fiche(id));
    QVERIFY(dialog);
    dialog->findChild<QAbstractButton *>(u"mode_carte"_s)->click();
}

// The laundry over the stateful hotel, whose server keeps what is written (the stay of room 12 owns the
// folio): another desk is the test changing what the server holds.
struct HotelPressing
{
    HotelPressing()
        : horloge(maintenant)
        , hotel(s.server)
    {
        QJsonObject commande = commandeJson(12, u"pret"_s, u"12"_s);
        commande[u"reservation_id"_s] = 42;
        hotel.commandesPressing = {commande};
    }

    PressingScreen &ouvrir(AuthService &auth)
    {
        screen = std::make_unique<PressingScreen>(auth, 0, u"nav_7_1"_s);
        screen->resize(900, 700);
        screen->show();
        [&] { QTRY_COMPARE(screen->page(0)->state(), TabPage::State::Content); }();
        return *screen;
    }

    // What another desk's billing leaves on the server: its folio line and the order's mark.
    void factureeAilleurs()
    {
        QJsonArray lignes = hotel.folio[u"lignes"_s].toArray();
        lignes.append(QJsonObject{{u"id"_s, 900},
                                  {u"type"_s, u"blanchisserie"_s},
                                  {u"description"_s, u"Pressing — NDIAYE Bérénice (Lavage)"_s},
                                  {u"montant"_s, 2000}});
        hotel.folio[u"lignes"_s] = lignes;
        changer({{u"facturee_chambre"_s, 1}});
    }
    // What another desk's delivery paid by card leaves.
    void livreeAilleurs() { changer({{u"statut"_s, u"livre"_s}, {u"mode_reglement"_s, u"carte"_s}}); }
    void changer(const QJsonObject &champs)
    {
        QJsonObject commande = hotel.commandePressing(12);
        for (auto it = champs.begin(); it != champs.end(); ++it)
            commande[it.key()] = it.value();
        hotel.commandesPressing[0] = commande;
    }
    // The writes this desk sent.
    int ecritures() const
    {
        return s.server.count(u"changer_statut_pressing.php"_s) +
               s.server.count(u"transferer_vers_folio.php"_s) + s.server.count(u"facturer_pressing.php"_s);
    }

    // The application started again on the saved preferences: a new session object.
    AuthService &redemarrer()
    {
        screen.reset();
        relance = std::make_unique<AuthService>();
        relance->chargerSession();
        return *relance;
    }

    TestClock horloge;
    SignedInSession s;
    MoneyHotel hotel;
    std::unique_ptr<AuthService> relance;
    std::unique_ptr<PressingScreen> screen;
};

// Delivers the order in cash, as the user does on its sheet.
void livrerEnEspeces(PressingScreen &screen, qint64 id)
{
    ModeReglementDialog *dialog = livrer(ouvrirFiche(screen, id));
    QVERIFY(dialog);
    dialog->findChild<QAbstractButton *>(u"mode_especes"_s)->click();
}

// Bills the order to the first room occupied, as the user does on its sheet.
void facturerSurLaChambre(PressingScreen &screen, qint64 id)
{
    ChoisirChambreDialog *dialog = choisirChambre(ouvrirFiche(screen, id));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->choix()->charge());
    dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
    dialog->submitButton()->click();
}
} // namespace

class PressingScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two shirts and a sheet of the "linge" category, washed: the body as sent, the order first in the
    // list with the server's id, the message, and its deposit ticket on screen.
    void newOrderForGuestOrOutsider_data()
    {
        QTest::addColumn<bool>("interne");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("message");
        QTest::newRow("room guest")
            << true
            << jsonText(
                   "{'reservation_id':109,'client_nom':'NDIAYE Bérénice','chambre_numero':'203',"
                   "'type_service':'lavage',"
                   "'articles':[{'nom':'Chemise','categorie':'haut','quantite':2,'tarif_unitaire':1000.0},"
                   "{'nom':'Drap','categorie':'linge','quantite':1,'tarif_unitaire':1200.0}]}")
            << u"Commande enregistrée — NDIAYE Bérénice (Ch. 203)"_s;
        QTest::newRow("outside client")
            << false
            << jsonText(
                   "{'client_nom':'DIALLO Awa','chambre_numero':'','type_service':'lavage',"
                   "'articles':[{'nom':'Chemise','categorie':'haut','quantite':2,'tarif_unitaire':1000.0},"
                   "{'nom':'Drap','categorie':'linge','quantite':1,'tarif_unitaire':1200.0}]}")
            << u"Commande enregistrée — DIALLO Awa"_s;
    }
    void newOrderForGuestOrOutsider()
    {
        QFETCH(bool, interne);
        QFETCH(QByteArray, corps);
        QFETCH(QString, message);
        Blanchisserie b;
        b.s.server.on(u"save_commande_pressing.php"_s,
                      FakeReply::json(jsonText("{'status':'success','id':'31'}")));
        PressingScreen &screen = b.ouvrir();
        NouvelleCommandePressingDialog *dialog = b.nouvelleCommande();
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->findChild<QComboBox *>(u"chambre"_s)->count(), 1);
        dialog->plus(0);
        dialog->setTypeService(u"lavage"_s); // another service empties what was counted
        QCOMPARE(dialog->nbArticles(), 0);
        dialog->plus(0);
        dialog->plus(0);
        dialog->plus(1); // "Drap" of "linge", not the "Drap" of "haut"
        QCOMPARE(dialog->quantite(2), 0);
        QVERIFY(!dialog->submitButton()->isEnabled());
        if (interne) {
            dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
            QVERIFY(dialog->findChild<QWidget *>(u"confirmationChambre"_s)->isVisible());
            QStringList textes;
            for (const QLabel *l : dialog->findChildren<QLabel *>())
                textes.append(l->text());
            QVERIFY(textes.contains(u"Ch. 203 — NDIAYE Bérénice"_s));
        } else {
            dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
            QVERIFY(!dialog->submitButton()->isEnabled());
            QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"  DIALLO Awa "_s);
        }
        QCOMPARE(dialog->total(), 3200.0);
        QVERIFY(dialog->submitButton()->isEnabled());
        dialog->submitButton()->click();

        QTRY_COMPARE(messageShown(&screen), message);
        QCOMPARE(b.s.server.requestsTo(u"save_commande_pressing.php"_s).at(0).body, corps);
        QCOMPARE(screen.commandes().first().id, 31);
        QCOMPARE(screen.commandes().first().statut, u"depose"_s);
        QCOMPARE(b.onglet()->cartes().size(), 2);
        QCOMPARE(screen.findChild<ModuleTabBar *>()->badges(0), (QList<int>{2, 1}));
        QTRY_VERIFY(screen.findChild<PdfPreviewDialog *>());
    }

    void refusedOrderKeepsTheDialog()
    {
        Blanchisserie b;
        b.s.server.on(u"save_commande_pressing.php"_s, FakeReply::error(u"Refusé"_s));
        PressingScreen &screen = b.ouvrir();
        NouvelleCommandePressingDialog *dialog = b.nouvelleCommande();
        QVERIFY(dialog);
        dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
        QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"DIALLO Awa"_s);
        dialog->plus(0);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Erreur : impossible d'enregistrer la commande — Refusé"_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nbArticles(), 1);
        QCOMPARE(screen.commandes().size(), 1);
        QVERIFY(!screen.findChild<PdfPreviewDialog *>());
    }

    // A new order whose reply comes after the time-out, is cut off after or before the server recorded
    // it, or is refused, with the laundry left while it is out or not: pressed until it is done (the
    // laundry opened anew and the order taken again when it does not list it), the laundry holds it once
    // and lists it once.
    void aNewOrderIsRecordedOnce_data()
    {
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<bool>("quitter");
        for (const auto &[nom, panne] : MoneyHotel::pannesEssayees())
            for (bool quitter : {false, true})
                QTest::newRow(qPrintable(nom + (quitter ? u", laundry left while out"_s : QString())))
                    << panne << quitter;
    }
    void aNewOrderIsRecordedOnce()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, quitter);
        Blanchisserie b;
        PannesEcriture pannes;
        pannes.prevoir(u"save_commande_pressing.php"_s, panne);
        b.deposer(pannes);
        // The user opens another module as soon as the first order reaches the server.
        QObject contexte;
        bool parti = false;
        if (quitter)
            QObject::connect(&b.s.server, &FakeServer::requestReceived, &contexte,
                             [&](const RecordedRequest &r) {
                                 if (r.script == u"save_commande_pressing.php" && !std::exchange(parti, true))
                                     b.screen.reset();
                             });
        b.ouvrir();
        QPointer<NouvelleCommandePressingDialog> dialog;
        for (int essai = 0; essai < 4; ++essai) {
            if (!b.screen) {
                QTRY_VERIFY(!b.s.waiting());
                b.ouvrir();
                if (b.deDialloListees() > 0)
                    break;
            }
            if (!dialog)
                dialog = b.deposerPour();
            // Each press comes once the server could have finished the write before.
            b.horloge.advance(120);
            dialog->submitButton()->click();
            QVERIFY(dialog->isBusy());
            QVERIFY(!dialog->cancelButton()->isEnabled());
            QTRY_VERIFY(!dialog || !dialog->isBusy());
            if (!b.screen)
                continue;
            if (!dialog || !dialog->isVisible())
                break;
        }
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(b.deDialloServeur(), 1);
        QCOMPARE(b.s.server.count(u"save_commande_pressing.php"_s),
                 PannesEcriture::enregistree(panne) ? 1 : 2);
        QTRY_COMPARE(b.deDialloListees(), 1);
    }

    // An order for DIALLO Awa whose reply was lost: recorded or not, and the list read back after it could
    // not be read; the dialog is put away. Then the desk refreshes the list (which settles the first order
    // and says so), or does not (the list as it was shown), or cannot (the list still unreadable); and
    // takes the same order again, or one of another article. What the list showed decides: an order taken
    // on a list that shows the first one is another order, and reaches the server; on the list as it was,
    // the same order is the first one retried, and another is told of the first; while the first cannot
    // be told, nothing more is deposited for DIALLO Awa. Said done only of what the server holds.
    void aLaterOrderIsNeverTakenForAnEarlierOne_data()
    {
        QTest::addColumn<bool>("enregistree"); // the first order reached the server
        QTest::addColumn<QString>("lecture");  // what the desk was shown before the next order
        QTest::addColumn<bool>("autre");       // the next order counts another article
        for (const bool enregistree : {true, false})
            for (const char *lecture : {"refreshed", "not refreshed", "unreadable"})
                for (const bool autre : {false, true})
                    QTest::addRow("first %s, %s, %s", enregistree ? "recorded" : "not recorded", lecture,
                                  autre ? "other article" : "same order")
                        << enregistree << QString::fromUtf8(lecture) << autre;
    }
    void aLaterOrderIsNeverTakenForAnEarlierOne()
    {
        QFETCH(bool, enregistree);
        QFETCH(QString, lecture);
        QFETCH(bool, autre);
        const QString script = u"save_commande_pressing.php"_s;
        Blanchisserie b;
        PannesEcriture pannes;
        pannes.prevoir(script, enregistree ? MoneyHotel::Panne::Coupee : MoneyHotel::Panne::CoupeeAvant);
        b.deposer(pannes, true);
        b.ouvrir();
        QPointer<NouvelleCommandePressingDialog> dialog = b.deposerPour();
        const auto appuyer = [&] {
            dialog->submitButton()->click();
            QTRY_VERIFY(!dialog || !dialog->isBusy());
        };
        appuyer();
        QVERIFY(dialog->isToVerify());
        dialog->reject();
        QTRY_VERIFY(!dialog);
        b.horloge.advance(120);
        const QString premiere =
            u"la commande de DIALLO Awa (1 article(s), %1)"_s.arg(Formatters::montant(1500));
        b.listeIlisible = lecture == u"unreadable";
        if (lecture == u"refreshed") {
            b.screen->page(0)->refreshAction()->trigger(); // "Actualiser"
            QTRY_COMPARE(messageColoured(b.screen.get()),
                         enregistree ? u"vert|"_s + Api::WriteText::settledRecorded(premiere)
                                     : u"orange|"_s + Api::WriteText::settledAbsent(premiere));
            QTRY_COMPARE(b.deDialloListees(), enregistree ? 1 : 0);
            // A settled order reads the list once more: the tab shows again once that read is in.
            QTRY_VERIFY(!b.s.waiting() && b.onglet());
        }

        dialog = b.deposerPour(autre ? 1 : 0);
        appuyer();
        if (lecture == u"unreadable") {
            // Nothing more for DIALLO Awa while the first cannot be told: the same order is the first one
            // to check, another is told which one waits.
            QVERIFY(dialog && dialog->isToVerify());
            QCOMPARE(messageColoured(dialog),
                     u"rouge|"_s + (autre ? Api::WriteText::heldBy(premiere) : Api::WriteText::unknown));
            QCOMPARE(b.s.server.count(script), 1);
            b.listeIlisible = false;
            appuyer(); // "Vérifier": sends nothing, whatever it finds
            if (!enregistree) {
                QVERIFY(messageShown(dialog).endsWith(Api::WriteText::absent));
                QCOMPARE(b.s.server.count(script), 1);
                appuyer();
            }
        }
        const bool memeEcriture = lecture != u"refreshed" && !autre;
        if (enregistree && !memeEcriture && lecture != u"refreshed") {
            // Another order than the one recorded: told of it in orange, nothing sent; the list read again
            // shows it, and the next press, planned on it, sends this one.
            QCOMPARE(messageColoured(dialog), u"orange|"_s + Api::WriteText::earlierMadeOf(premiere));
            QCOMPARE(b.s.server.count(script), 1);
            QTRY_COMPARE(b.deDialloListees(), 1);
            appuyer();
        }
        QTRY_VERIFY(!dialog);
        QVERIFY(messageShown(b.screen.get()).startsWith(u"Commande enregistrée — DIALLO Awa"_s));
        const bool uneSeule = enregistree && memeEcriture;
        QCOMPARE(b.s.server.count(script), uneSeule ? 1 : 2);
        QCOMPARE(b.deDialloServeur(), enregistree && !uneSeule ? 2 : 1);
        QTRY_COMPARE(b.deDialloListees(), b.deDialloServeur());
    }

    // One step at a time from the sheet's buttons, then delivery with a payment mode.
    void movedOneStatusAtATimeToDelivery()
    {
        Blanchisserie b({commandeJson(12, u"depose"_s)});
        b.s.server.on(u"changer_statut_pressing.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        PressingScreen &screen = b.ouvrir();
        const QList<std::pair<QString, QString>> etapes{
            {u"demarrer"_s, u"Traitement démarré"_s},
            {u"marquerPret"_s, u"Marqué prêt — client à notifier"_s}};
        for (const auto &[bouton, message] : etapes) {
            CommandeDetailSheet *fiche = b.fiche(12);
            QVERIFY(fiche);
            QCOMPARE(fiche->boutons().size(), 2);
            fiche->bouton(bouton)->click();
            QTRY_COMPARE(messageShown(&screen), message);
        }
        QCOMPARE(screen.commandes().first().statut, u"pret"_s);
        CommandeDetailSheet *fiche = b.fiche(12);
        QVERIFY(fiche);
        QVERIFY(fiche->bouton(u"facturer"_s));
        ModeReglementDialog *mode = livrer(fiche);
        QVERIFY(mode);
        mode->findChild<QAbstractButton *>(u"mode_carte"_s)->click();
        QTRY_COMPARE(messageShown(&screen), u"Livré au client ✓"_s);
        const auto requetes = b.s.server.requestsTo(u"changer_statut_pressing.php"_s);
        QCOMPARE(requetes.size(), 3);
        QCOMPARE(requetes.at(0).body, jsonText("{'id':12,'statut':'en_traitement'}"));
        QCOMPARE(requetes.at(2).body, jsonText("{'id':12,'statut':'livre','mode_reglement':'carte'}"));
        QCOMPARE(screen.commandes().first().dateLivraison, maintenant);
        b.onglet()->setFiltre(u"actives"_s);
        QVERIFY(b.onglet()->cartes().isEmpty());
        b.onglet()->setFiltre(u"livre"_s);
        QCOMPARE(b.onglet()->cartes().size(), 1);
        QCOMPARE(b.fiche(12)->bouton(u"cloture"_s)->text(), u"Livré — clôturé"_s);
    }

    // The delivery takes the payment: a lost reply is decided by the order the server then lists, and
    // the payment is recorded once whatever the user does next.
    void deliveryPaidOnce_data()
    {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("livree");
        using R = Blanchisserie::Reponse;
        QTest::newRow("answered") << int(R::Repondue) << u"Livré au client ✓"_s << true;
        QTest::newRow("lost after the server recorded it")
            << int(R::PerdueApres) << u"Livré au client ✓"_s << true;
        QTest::newRow("lost before anything was recorded: unknown until the server could have finished")
            << int(R::PerdueAvant) << u"Livraison non confirmée : "_s + Api::WriteText::tooSoon << false;
        QTest::newRow("refused: may be delivered again")
            << int(R::Refusee) << u"Erreur : impossible de changer le statut — Statut invalide"_s << false;
    }
    void deliveryPaidOnce()
    {
        QFETCH(int, reponse);
        QFETCH(bool, livree);
        Blanchisserie b;
        b.repondreAuxStatuts({Blanchisserie::Reponse(reponse), Blanchisserie::Reponse::Repondue});
        PressingScreen &screen = b.ouvrir();
        livrerParCarte(b, 12);
        QTRY_VERIFY(!messageShown(&screen).isEmpty());
        QTEST(messageShown(&screen), "message");
        QCOMPARE(screen.commandes().first().statut, livree ? u"livre"_s : u"pret"_s);
        QCOMPARE(b.s.server.count(u"changer_statut_pressing.php"_s), 1);
        if (reponse == int(Blanchisserie::Reponse::PerdueAvant)) {
            // Checked once the server could have finished: evidently not recorded, it may go again.
            MessageBar::current(&screen)->hide();
            b.horloge.advance(120);
            b.fiche(12)->bouton(u"verifier"_s)->click();
            QTRY_COMPARE(messageShown(&screen),
                         u"Erreur : impossible de changer le statut — "_s + Api::WriteText::absent);
        }
        if (!livree) {
            livrerParCarte(b, 12);
            QTRY_COMPARE(messageShown(&screen), u"Livré au client ✓"_s);
            QCOMPARE(b.s.server.count(u"changer_statut_pressing.php"_s), 2);
        }
        QCOMPARE(b.paiements, 1);
        QCOMPARE(b.s.server.requestsTo(u"changer_statut_pressing.php"_s).last().body,
                 jsonText("{'id':12,'statut':'livre','mode_reglement':'carte'}"));
    }

    // The laundry left while a delivery is out and opened again, where the order still reads ready: the
    // delivery is the session's, so the new screen shows it under way on the bar and on the order's sheet,
    // which offers no delivery and no billing; none goes meanwhile, and the screen follows it to its end.
    void aDeliveryOutHoldsTheOrderOnTheLaundryOpenedAnew()
    {
        Blanchisserie b;
        // A slow script: the delivery is recorded only as its reply goes.
        std::optional<RecordedRequest> premiere;
        b.s.server.on(u"changer_statut_pressing.php"_s, [&](const RecordedRequest &r) {
            premiere = r;
            return FakeReply::json(jsonObject("{'status':'success'}")).heldUntilReleased();
        });
        b.ouvrir();
        livrerParCarte(b, 12);
        QTRY_COMPARE(b.s.server.heldCount(u"changer_statut_pressing.php"_s), 1);
        b.screen.reset();

        PressingScreen &screen = b.ouvrir();
        QCOMPARE(screen.commandes().first().statut, u"pret"_s);
        const QString enCours = u"Commande PRESS-00012 (NDIAYE Bérénice) — livraison (Carte) en cours…"_s;
        QTRY_COMPARE(screen.findChild<QLabel *>(u"run_12"_s)->text(), enCours);
        CommandeDetailSheet *fiche = b.fiche(12);
        QCOMPARE(fiche->findChild<QLabel *>(u"etatReglement"_s)->text(), enCours);
        QCOMPARE(fiche->boutons().size(), 1);
        QVERIFY(fiche->bouton(u"reimprimer"_s));
        Async::run(&screen, screen.changerStatut(12, u"livre"_s, u"especes"_s));
        Async::run(&screen, screen.facturerChambre(12, chambre203));

        b.enregistrer(premiere->json());
        b.s.server.release(u"changer_statut_pressing.php"_s);
        QTRY_COMPARE(screen.commandes().first().statut, u"livre"_s);
        QCOMPARE(b.s.server.count(u"changer_statut_pressing.php"_s), 1);
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QCOMPARE(b.paiements, 1);
        QVERIFY(!screen.findChild<QLabel *>(u"run_12"_s));
    }

    // The reply is lost and the list cannot be read back: the delivery is neither reported done nor sent
    // again. The order offers a check in place of delivery and billing; the check finds the delivery
    // once the server answers.
    void unknownDeliveryIsCheckedNotSentAgain()
    {
        Blanchisserie b;
        b.repondreAuxStatuts({Blanchisserie::Reponse::PerdueListeIlisible});
        PressingScreen &screen = b.ouvrir();
        livrerParCarte(b, 12);
        QTRY_VERIFY(messageShown(&screen).startsWith(u"Livraison non confirmée : Résultat inconnu"_s));
        QCOMPARE(screen.commandes().first().statut, u"pret"_s);
        CommandeDetailSheet *fiche = b.fiche(12);
        QVERIFY(fiche->bouton(u"verifier"_s));
        QVERIFY(!fiche->bouton(u"livrer"_s));
        QVERIFY(!fiche->bouton(u"facturer"_s));
        Async::run(&screen, screen.facturerChambre(12, chambre203));

        const int lectures = b.s.server.count(u"get_pressing.php"_s);
        fiche->bouton(u"verifier"_s)->click();
        QTRY_COMPARE(b.s.server.count(u"get_pressing.php"_s), lectures + 1);
        // The message of the delivery already says so: what is awaited is the check's end.
        QTRY_VERIFY(!b.s.auth.runs().inFlight(PressingService::cleRun(12)));
        QVERIFY(messageShown(&screen).startsWith(u"Livraison non confirmée"_s));
        fiche = b.fiche(12);
        QVERIFY(fiche->bouton(u"verifier"_s));

        b.listeIlisible = false;
        fiche->bouton(u"verifier"_s)->click();
        // The check reads the list again, which under a sanitizer on a busy machine can take longer than
        // the default wait.
        QTRY_COMPARE_WITH_TIMEOUT(messageShown(&screen), u"Livré au client ✓"_s, 15000);
        QCOMPARE(screen.commandes().first().statut, u"livre"_s);
        QCOMPARE(b.s.server.count(u"changer_statut_pressing.php"_s), 1);
        QCOMPARE(b.paiements, 1);
        QCOMPARE(b.s.server.count(u"get_folio_reservation.php"_s), 0);
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), 0);
    }

    // The order was billed or delivered at another desk after this list was loaded: the laundry reads the
    // order before it bills or delivers, says what the server holds, sends nothing and shows the order as
    // the server holds it. The server keeps one settlement: one folio line, or one payment.
    void aSettlementMadeAtAnotherDeskIsNotMadeAgain_data()
    {
        QTest::addColumn<bool>("factureeAilleurs");
        QTest::addColumn<bool>("facturerIci");
        QTest::addColumn<QString>("message");
        const QString facturee = u"Commande déjà facturée sur la chambre 12"_s;
        const QString livree = u"Commande déjà livrée (Carte)"_s;
        QTest::newRow("billed there, billed here") << true << true << facturee;
        QTest::newRow("billed there, paid in cash here") << true << false << facturee;
        QTest::newRow("delivered there, paid in cash here") << false << false << livree;
        QTest::newRow("delivered there, billed here") << false << true << livree;
    }
    void aSettlementMadeAtAnotherDeskIsNotMadeAgain()
    {
        QFETCH(bool, factureeAilleurs);
        QFETCH(bool, facturerIci);
        HotelPressing h;
        PressingScreen &screen = h.ouvrir(h.s.auth);
        factureeAilleurs ? h.factureeAilleurs() : h.livreeAilleurs();
        facturerIci ? facturerSurLaChambre(screen, 12) : livrerEnEspeces(screen, 12);
        QTRY_VERIFY(!messageShown(&screen).isEmpty());
        QTEST(messageShown(&screen), "message");
        QCOMPARE(h.ecritures(), 0);
        QCOMPARE(h.hotel.lignesFolio(u"blanchisserie"_s).size(), factureeAilleurs ? 1 : 0);
        const QJsonObject tenue = h.hotel.commandePressing(12);
        QCOMPARE(tenue[u"statut"_s].toString(), factureeAilleurs ? u"pret"_s : u"livre"_s);
        QCOMPARE(tenue[u"mode_reglement"_s].toString(), factureeAilleurs ? QString() : u"carte"_s);
        QVERIFY(!h.s.auth.runs().run(PressingService::cleRun(12)));
        // The list is read again: the order shows as the server holds it.
        QTRY_COMPARE(screen.commandes().first().statut, tenue[u"statut"_s].toString());
        QTRY_COMPARE(screen.commandes().first().factureeChambre, factureeAilleurs);
    }

    // A cash delivery whose reply was lost, read back too soon to tell: the laundry made anew, or the
    // application started again on the saved preferences, keeps it. The order offers only the check (no
    // billing while the payment may still land), on its sheet as on the bar, and nothing else is sent.
    // Checked, the delivery is found once it lands; or, evidently not made once the server could have
    // finished, the order may be billed instead. The server holds one settlement.
    void aDeliveryUnknownHoldsTheOrderAcrossARestart_data()
    {
        QTest::addColumn<bool>("redemarrer");
        QTest::addColumn<bool>("arrive");
        QTest::newRow("new screen, the payment lands") << false << true;
        QTest::newRow("new screen, nothing recorded") << false << false;
        QTest::newRow("restart, the payment lands") << true << true;
        QTest::newRow("restart, nothing recorded") << true << false;
    }
    void aDeliveryUnknownHoldsTheOrderAcrossARestart()
    {
        QFETCH(bool, redemarrer);
        QFETCH(bool, arrive);
        HotelPressing h;
        h.hotel.panne(u"changer_statut_pressing.php"_s,
                      arrive ? MoneyHotel::Panne::Lente : MoneyHotel::Panne::CoupeeAvant);
        livrerEnEspeces(h.ouvrir(h.s.auth), 12);
        QTRY_COMPARE(messageShown(h.screen.get()), u"Livraison non confirmée : "_s + Api::WriteText::tooSoon);
        h.screen.reset();

        AuthService &session = redemarrer ? h.redemarrer() : h.s.auth;
        PressingScreen &screen = h.ouvrir(session);
        QVERIFY(
            screen.findChild<QLabel *>(u"run_12"_s)->text().contains(u"livraison (Espèces) non confirmée"_s));
        QVERIFY(screen.findChild<QPushButton *>(u"verifierReport_12"_s));
        CommandeDetailSheet *fiche = ouvrirFiche(screen, 12);
        QVERIFY(fiche);
        QCOMPARE(fiche->boutons(),
                 (QList<QPushButton *>{fiche->bouton(u"verifier"_s), fiche->bouton(u"reimprimer"_s)}));
        Async::run(&screen, screen.facturerChambre(12, ChambreOccupee{42, u"12"_s, u"KABORE"_s, u"Awa"_s}));
        Async::run(&screen, screen.changerStatut(12, u"livre"_s, u"carte"_s));
        QCOMPARE(h.ecritures(), 1);

        if (arrive)
            h.hotel.finirLesEcrituresLentes();
        else
            h.horloge.advance(120);
        fiche->bouton(u"verifier"_s)->click();
        if (arrive) {
            QTRY_COMPARE(messageShown(&screen), u"Livré au client ✓"_s);
        } else {
            QTRY_COMPARE(messageShown(&screen),
                         u"Erreur : impossible de changer le statut — "_s + Api::WriteText::absent);
            facturerSurLaChambre(screen, 12);
            QTRY_COMPARE(messageShown(&screen), u"Facturé sur le folio chambre 12"_s);
        }
        const QJsonObject tenue = h.hotel.commandePressing(12);
        QCOMPARE(tenue[u"statut"_s].toString(), arrive ? u"livre"_s : u"pret"_s);
        QCOMPARE(tenue[u"mode_reglement"_s].toString(), arrive ? u"especes"_s : QString());
        QCOMPARE(tenue[u"facturee_chambre"_s].toInt(), arrive ? 0 : 1);
        QCOMPARE(h.hotel.lignesFolio(u"blanchisserie"_s).size(), arrive ? 0 : 1);
        QCOMPARE(h.s.server.count(u"changer_statut_pressing.php"_s), 1);
        QVERIFY(!session.runs().run(PressingService::cleRun(12)));
        QTRY_VERIFY(!screen.findChild<QLabel *>(u"run_12"_s));
    }

    // While the rooms load there is nothing to bill to: no "Facturer", not even greyed.
    void noBillingWhileTheRoomsLoad()
    {
        Blanchisserie b;
        b.s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(QJsonArray()).heldUntilReleased());
        b.ouvrir();
        auto *dialog = choisirChambre(b.fiche(12));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->choix()->charge());
        QVERIFY(!dialog->submitButton()->isVisible());
        QTRY_COMPARE(b.s.server.count(u"get_chambres_occupees.php"_s), 1);
        QVERIFY(!dialog->submitButton()->isVisible());
        QCOMPARE(b.s.server.release(u"get_chambres_occupees.php"_s), 1);
    }

    // No room is occupied: the dialog says so and offers no "Facturer".
    void billingWithoutOccupiedRoom()
    {
        Blanchisserie b;
        b.s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(QJsonArray()));
        b.ouvrir();
        auto *dialog = choisirChambre(b.fiche(12));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->choix()->charge());
        QVERIFY(!dialog->submitButton()->isVisible());
        QStringList visibles;
        for (const QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisible())
                visibles.append(l->text());
        QVERIFY(visibles.contains(u"Aucune chambre occupée actuellement."_s));
        QVERIFY(!visibles.contains(u"Sélectionner la chambre à débiter :"_s));
    }

    // A billing left half-way: the posting's reply lost and the folio unreadable, or the line posted on
    // an order the server then would not mark. The order offers only to check the billing, or to take it up
    // (no delivery paid on the spot meanwhile, no second posting, on a folio that keeps no posting
    // reference); taken up, it is billed with one line on the folio, then delivered on the room's folio.
    void billedToTheFolioOnce_data()
    {
        QTest::addColumn<bool>("posteePerdue");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("suite");
        QTest::newRow("posting lost, folio unreadable")
            << true << u"Facturation non confirmée : Résultat inconnu"_s << u"verifier"_s;
        QTest::newRow("posted, marking refused")
            << false << u"Posté sur le folio chambre 203, mais la commande n'a pas pu être marquée facturée"_s
            << u"reessayer"_s;
    }
    void billedToTheFolioOnce()
    {
        QFETCH(bool, posteePerdue);
        QFETCH(QString, message);
        QFETCH(QString, suite);
        Blanchisserie b;
        QJsonArray lignes;
        int lectures = 0;
        b.s.server.on(u"get_folio_reservation.php"_s, [&](const RecordedRequest &) {
            if (++lectures == 2 && posteePerdue)
                return FakeReply::html(500);
            return FakeReply::success(
                QJsonObject{{u"id"_s, 8}, {u"lignes"_s, lignes}, {u"paiements"_s, QJsonArray()}});
        });
        b.s.server.on(u"transferer_vers_folio.php"_s, [&](const RecordedRequest &r) {
            const QJsonObject corps = r.json();
            lignes.append(QJsonObject{{u"id"_s, 500 + lignes.size()},
                                      {u"type"_s, corps[u"type"_s]},
                                      {u"description"_s, corps[u"description"_s]},
                                      {u"montant"_s, corps[u"prix_unitaire"_s]}});
            return posteePerdue ? FakeReply::drop() : FakeReply::json(jsonObject("{'status':'success'}"));
        });
        if (!posteePerdue)
            b.s.server.enqueue(u"facturer_pressing.php"_s, FakeReply::error(u"Indisponible"_s));
        b.s.server.on(u"facturer_pressing.php"_s, [&](const RecordedRequest &) {
            QJsonObject c = b.commandes.at(0).toObject();
            c.insert(u"facturee_chambre"_s, 1);
            b.commandes.replace(0, c);
            return FakeReply::json(jsonObject("{'status':'success'}"));
        });
        b.s.server.on(u"changer_statut_pressing.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
        PressingScreen &screen = b.ouvrir();

        auto *dialog = choisirChambre(b.fiche(12));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->choix()->charge());
        QVERIFY(!dialog->submitButton()->isEnabled());
        dialog->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
        dialog->submitButton()->click();
        QTRY_VERIFY2(messageShown(&screen).startsWith(message), qPrintable(messageShown(&screen)));
        QVERIFY(!screen.commandes().first().factureeChambre);
        CommandeDetailSheet *fiche = b.fiche(12);
        QVERIFY(fiche->bouton(suite));
        QVERIFY(!fiche->bouton(u"livrer"_s));
        QVERIFY(!fiche->bouton(u"facturer"_s));
        Async::run(&screen, screen.facturerChambre(12, chambre203));
        Async::run(&screen, screen.changerStatut(12, u"livre"_s, u"especes"_s));

        // A check finds the line and leaves only the mark to take up.
        if (posteePerdue) {
            fiche->bouton(suite)->click();
            QTRY_VERIFY2(messageShown(&screen).startsWith(u"Posté sur le folio chambre 203"_s),
                         qPrintable(messageShown(&screen)));
            fiche = b.fiche(12);
        }
        fiche->bouton(u"reessayer"_s)->click();
        QTRY_COMPARE(messageShown(&screen), u"Facturé sur le folio chambre 203"_s);
        QVERIFY(screen.commandes().first().factureeChambre);
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(b.s.server.count(u"changer_statut_pressing.php"_s), 0);
        const QJsonObject poste = b.s.server.requestsTo(u"transferer_vers_folio.php"_s).at(0).json();
        QCOMPARE(poste[u"source_ref"_s].toString(), u"pressing:12"_s);
        QCOMPARE(poste[u"type"_s].toString(), u"blanchisserie"_s);
        QCOMPARE(poste[u"description"_s].toString(), u"Pressing — NDIAYE Bérénice (Lavage)"_s);
        QCOMPARE(b.s.server.requestsTo(u"facturer_pressing.php"_s).last().body, jsonText("{'id':12}"));

        // Billed: no billing button, billing again does nothing, and delivery goes on the folio.
        fiche = b.fiche(12);
        QVERIFY(!fiche->bouton(u"facturer"_s));
        const int marques = b.s.server.count(u"facturer_pressing.php"_s);
        Async::run(&screen, screen.facturerChambre(12, chambre203));
        QVERIFY(!livrer(fiche));
        QTRY_COMPARE(messageShown(&screen), u"Livré au client ✓"_s);
        QCOMPARE(b.s.server.requestsTo(u"changer_statut_pressing.php"_s).at(0).body,
                 jsonText("{'id':12,'statut':'livre','mode_reglement':'chambre'}"));
        QCOMPARE(b.s.server.count(u"facturer_pressing.php"_s), marques);
        QCOMPARE(b.s.server.count(u"transferer_vers_folio.php"_s), 1);
    }

    // A read that fails, or a list that cannot be read, shows the failed state on every tab, and
    // "Réessayer" reads again.
    void failedLoadOffersRetry_data()
    {
        QTest::addColumn<FakeReply>("echec");
        QTest::newRow("server error") << FakeReply::html(500);
        QTest::newRow("orders not a list")
            << FakeReply::success(QJsonObject{{u"commandes"_s, u"x"_s}, {u"catalogue"_s, QJsonArray()}});
    }
    void failedLoadOffersRetry()
    {
        QFETCH(FakeReply, echec);
        Blanchisserie b;
        b.s.server.enqueue(u"get_pressing.php"_s, echec);
        auto screen = std::make_unique<PressingScreen>(b.s.auth, 0, u"nav_7_1"_s);
        screen->show();
        QTRY_COMPARE(screen->page(0)->state(), TabPage::State::Failed);
        QCOMPARE(screen->page(1)->state(), TabPage::State::Failed);
        QTest::mouseClick(screen->page(0)->findChild<QPushButton *>(u"retryButton"_s), Qt::LeftButton);
        QTRY_COMPARE(screen->page(0)->state(), TabPage::State::Content);
        QCOMPARE(screen->commandes().size(), 1);
    }

    // The hotel's settings say whether the laundry's prices hold their tax. When they cannot be read the
    // orders do not show (a delivery would be collected without its tax): their tab says why with
    // "Réessayer", while the price list shows. Read again, a delivery shows the tax of the settings read.
    void unreadSettingsFailTheOrdersTab_data()
    {
        PannesLecture::scriptsSansDonnees({u"get_parametres.php"_s});
    }
    void unreadSettingsFailTheOrdersTab()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Blanchisserie b;
        b.s.server.on(script, PannesLecture::reponse(panne, {}));
        b.screen = std::make_unique<PressingScreen>(b.s.auth, 0, u"nav_7_1"_s);
        PressingScreen &screen = *b.screen;
        screen.resize(900, 700);
        screen.show();
        QTRY_COMPARE(screen.page(0)->state(), TabPage::State::Failed);
        QVERIFY2(
            screen.page(0)->failureDetail().startsWith(u"Impossible de lire les paramètres de l'hôtel : "_s),
            qPrintable(screen.page(0)->failureDetail()));
        QCOMPARE(screen.page(1)->state(), TabPage::State::Content);

        b.s.server.on(script,
                      FakeReply::success(QJsonObject{
                          {u"hotel"_s, jsonObject("{'nom':'Hôtel Les Cocotiers','regime_fiscal':'RNI',"
                                                  "'tva_autres':18,'services_prix_ttc':0}")}}));
        QTest::mouseClick(screen.page(0)->findChild<QPushButton *>(u"retryButton"_s), Qt::LeftButton);
        QTRY_COMPARE(screen.page(0)->state(), TabPage::State::Content);
        ModeReglementDialog *modes = livrer(b.fiche(12));
        QVERIFY(modes);
        QStringList recap;
        for (const QLabel *l : modes->findChildren<QLabel *>())
            if (l->objectName().startsWith(u"recap_tva_"_s))
                recap << l->text();
        QVERIFY2(recap.contains(u"Total TTC"_s) && recap.contains(Formatters::montant(2360)),
                 qPrintable(recap.join(u" | "_s)));
    }

    // A deposit ticket is drawn on the hotel's settings read for it: when they cannot be read, the preview
    // says so and why, with "Réessayer", and draws no ticket without its tax, address or telephone; read
    // again, the ticket shows them.
    void ticketOnUnreadSettingsFails_data() { PannesLecture::scriptsSansDonnees({u"get_parametres.php"_s}); }
    void ticketOnUnreadSettingsFails()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Blanchisserie b;
        PressingScreen &screen = b.ouvrir();
        b.s.server.on(script, PannesLecture::reponse(panne, {}));
        CommandeDetailSheet *fiche = b.fiche(12);
        QVERIFY(fiche);
        fiche->bouton(u"reimprimer"_s)->click();
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = screen.findChild<PdfPreviewDialog *>()));
        auto *erreur = apercu->findChild<QLabel *>(u"apercu_pdf_erreur"_s);
        QTRY_VERIFY(erreur->isVisible());
        QVERIFY2(erreur->text().contains(u"Impossible de lire les paramètres de l'hôtel : "_s),
                 qPrintable(erreur->text()));
        QVERIFY(!apercu->document());

        b.s.server.on(script,
                      FakeReply::success(QJsonObject{
                          {u"hotel"_s, jsonObject("{'nom':'Hôtel Les Cocotiers','regime_fiscal':'RNI',"
                                                  "'tva_autres':18,'services_prix_ttc':0,"
                                                  "'adresse':'Boulevard de la Marina','ville':'Cotonou',"
                                                  "'telephone':'21 30 00 00'}")}}));
        apercu->findChild<QPushButton *>(u"apercu_pdf_reessayer"_s)->click();
        QTRY_VERIFY(apercu->document());
        const QString texte = apercu->document()->getAllText(0).text().simplified();
        for (const QString &attendu :
             {u"Boulevard de la Marina - Cotonou"_s, u"Tel : 21 30 00 00"_s, u"TOTAL TTC"_s})
            QVERIFY2(texte.contains(attendu), qPrintable(texte));
        apercu->close();
    }

    // A read of the occupied rooms that fails is no hotel without guests: the new order's and the
    // billing's room pickers say they could not read the rooms, and why, never "Aucune chambre occupée";
    // an outside client's order can still be taken, and "Réessayer" reads the rooms again.
    void aFailedRoomReadIsNoEmptyHotel_data()
    {
        QTest::addColumn<bool>("facturation");
        QTest::addColumn<PannesLecture::Panne>("panne");
        PannesLecture::lignesSansDonnees<bool>(
            {false, true},
            [](const bool &facturation) { return facturation ? u"billing"_s : u"new order"_s; },
            [](QTestData &row, const bool &facturation, PannesLecture::Panne panne) {
                row << facturation << panne;
            });
    }
    void aFailedRoomReadIsNoEmptyHotel()
    {
        QFETCH(bool, facturation);
        QFETCH(PannesLecture::Panne, panne);
        Blanchisserie b;
        b.ouvrir();
        const QJsonArray chambres{jsonObject("{'reservation_id':109,'chambre_numero':'203',"
                                             "'client_nom':'NDIAYE','client_prenom':'Bérénice'}")};
        b.s.server.on(u"get_chambres_occupees.php"_s, PannesLecture::reponse(panne, chambres));
        FormDialog *dialog = nullptr;
        if (facturation)
            dialog = choisirChambre(b.fiche(12));
        else
            dialog = b.nouvelleCommande();
        QVERIFY(dialog);
        NoticeBox *echec = nullptr;
        QTRY_VERIFY((echec = readFailureShown(dialog, u"echecChambres"_s)));
        QCOMPARE(echec->title(), u"Impossible de lire les chambres occupées"_s);
        QVERIFY(!echec->text().isEmpty());
        QVERIFY(!dialog->findChild<QWidget *>(u"aucuneChambre"_s)->isVisible());
        if (auto *nouvelle = qobject_cast<NouvelleCommandePressingDialog *>(dialog)) {
            nouvelle->plus(0);
            QVERIFY(!dialog->submitButton()->isEnabled());
            dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
            QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"DIALLO Awa"_s);
            QVERIFY(dialog->submitButton()->isEnabled());
            dialog->findChild<QAbstractButton *>(u"origine_interne"_s)->click();
            QVERIFY(readFailureShown(dialog, u"echecChambres"_s));
        } else {
            QVERIFY(!dialog->submitButton()->isVisible());
        }

        b.s.server.on(u"get_chambres_occupees.php"_s, FakeReply::success(chambres));
        echec->findChild<QPushButton *>(u"reessayerChambres"_s)->click();
        auto *liste = dialog->findChild<QComboBox *>(u"chambre"_s);
        QTRY_VERIFY(liste->isVisible());
        QCOMPARE(liste->count(), 1);
        QVERIFY(!readFailureShown(dialog, u"echecChambres"_s));
        liste->setCurrentIndex(0);
        QVERIFY(dialog->submitButton()->isVisible());
        QVERIFY(dialog->submitButton()->isEnabled());
        dialog->close();
    }

    void orderAge_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("age");
        QTest::newRow("30 minutes") << 30 << u"À l'instant"_s;
        QTest::newRow("future") << -90 << u"À l'instant"_s;
        QTest::newRow("5 hours") << 300 << u"Il y a 5h"_s;
        QTest::newRow("23 h 59") << 23 * 60 + 59 << u"Il y a 23h"_s;
        QTest::newRow("49 hours") << 49 * 60 << u"Il y a 2j"_s;
    }
    void orderAge()
    {
        QFETCH(int, minutes);
        QFETCH(QString, age);
        QCOMPARE(CommandesPressingTab::age(maintenant.addSecs(-60LL * minutes), maintenant), age);
    }

    // Groups where their category first comes, "–" for a service not offered, short titles when narrow.
    void tariffsGroupedByCategory()
    {
        Blanchisserie b;
        PressingScreen &screen = b.ouvrir(1);
        auto *tarifs = qobject_cast<TarifsTab *>(screen.vue(1));
        QCOMPARE(tarifs->groupes(), (QStringList{u"haut"_s, u"linge"_s}));
        // Headed by the catalogue's label, never by the code.
        QStringList tetes;
        for (const QLabel *l : tarifs->findChildren<QLabel *>(u"groupe"_s))
            tetes.append(l->text());
        QCOMPARE(tetes, (QStringList{u"Hauts"_s, u"Linge"_s}));
        bool tiret = false;
        for (const QLabel *l : tarifs->findChildren<QLabel *>())
            tiret = tiret || l->text() == u"–"_s;
        QVERIFY(tiret);
        QCOMPARE(tarifs->titresColonnes().first(), u"Pressing"_s);
    }

    // The table's own width decides, not the tab's: a tab a little wider than 420 holds a narrower table.
    void tariffTitlesFollowTheTable_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<QStringList>("titres");
        const QStringList longs{u"Pressing"_s, u"Lavage"_s, u"Repassage"_s, u"Nett. sec"_s};
        const QStringList courts{u"Press."_s, u"Lav."_s, u"Rep."_s, u"Sec."_s};
        QTest::newRow("wide") << 900 << longs;
        QTest::newRow("tab wider than 420, its table not") << 440 << courts;
        QTest::newRow("narrow") << 380 << courts;
    }
    void tariffTitlesFollowTheTable()
    {
        QFETCH(int, largeur);
        QFETCH(QStringList, titres);
        Blanchisserie b;
        PressingScreen &screen = b.ouvrir(1);
        auto *tarifs = qobject_cast<TarifsTab *>(screen.vue(1));
        tarifs->resize(largeur, 600);
        QTRY_COMPARE(tarifs->titresColonnes(), titres);
    }

    // The demo hotel's three tabs, an order's sheet and the new-order sheet, wide and narrow, in both
    // themes.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        DemoSession demo(u"pressing"_s);
        QVERIFY2(demo.hotel.isLoaded(), qPrintable(demo.hotel.error()));
        for (const QSize taille : {QSize(1300, 820), QSize(520, 820)}) {
            for (int onglet : {0, 1, 2}) {
                PressingScreen screen(demo.auth, onglet, u"nav_7_1"_s);
                screen.resize(taille);
                screen.show();
                if (onglet < 2)
                    QTRY_COMPARE_WITH_TIMEOUT(screen.page(onglet)->state(), TabPage::State::Content, 15000);
                QTest::qWait(onglet == 2 ? 800 : 100);
                Screenshots::inBothThemes([&](bool dark) {
                    QTest::qWait(50);
                    const QString nom = u"pressing_%1_%2_%3"_s.arg(onglet)
                                            .arg(taille.width())
                                            .arg(dark ? u"sombre"_s : u"clair"_s);
                    QVERIFY(Screenshots::save(&screen, nom));
                    if (onglet != 0)
                        return;
                    // A ready order: its sheet offers delivery and billing.
                    for (const CommandePressing &c : screen.commandes())
                        if (c.statut == u"pret") {
                            ouvrirFiche(screen, c.id);
                            break;
                        }
                    QTest::qWait(400);
                    QVERIFY(Screenshots::save(&screen, nom + u"_fiche"_s));
                    if (auto *sheet = screen.findChild<BottomSheet *>())
                        sheet->dismiss();
                    screen.findChild<CommandesPressingTab *>()->boutonNouvelle()->click();
                    auto *nouvelle = screen.findChild<NouvelleCommandePressingDialog *>();
                    nouvelle->resize(taille.width() < 600 ? 480 : 640, 760);
                    QTest::qWait(300);
                    nouvelle->plus(0);
                    nouvelle->plus(0);
                    nouvelle->plus(3);
                    QTest::qWait(100);
                    QVERIFY(Screenshots::save(nouvelle, nom + u"_nouvelle"_s));
                    nouvelle->close();
                    QTest::qWait(400);
                });
            }
        }
    }

    // An order's sheet while its billing to a room is on its way, and a new order left on "Vérifier", in
    // both themes, at a laptop's and a wide screen's size: pictures for a look by eye.
    void screenshotsOfWritesOut()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        for (const QSize taille : {QSize(1366, 768), QSize(1920, 1080)}) {
            Blanchisserie b;
            b.s.server.on(u"get_folio_reservation.php"_s,
                          FakeReply::success(QJsonObject{
                              {u"id"_s, 8}, {u"lignes"_s, QJsonArray()}, {u"paiements"_s, QJsonArray()}}));
            b.s.server.on(u"transferer_vers_folio.php"_s,
                          FakeReply::json(jsonObject("{'status':'success'}")).heldUntilReleased());
            b.s.server.on(u"facturer_pressing.php"_s, FakeReply::json(jsonObject("{'status':'success'}")));
            PressingScreen &screen = b.ouvrir();
            screen.resize(taille);
            Async::run(&screen, screen.facturerChambre(12, chambre203));
            QTRY_COMPARE(b.s.server.heldCount(u"transferer_vers_folio.php"_s), 1);
            b.fiche(12);
            Screenshots::inBothThemes([&](bool dark) {
                QTest::qWait(400);
                QVERIFY(
                    Screenshots::save(&screen, u"pressing_facturation_en_cours_%1_%2"_s.arg(taille.width())
                                                   .arg(dark ? u"sombre"_s : u"clair"_s)));
            });
            b.s.server.release(u"transferer_vers_folio.php"_s);
            QTRY_VERIFY(!b.s.auth.runs().run(PressingService::cleRun(12)));
            if (auto *sheet = screen.findChild<BottomSheet *>())
                sheet->dismiss();

            // A new order whose reply was lost, the list read back too soon to tell: "Vérifier".
            b.s.server.on(u"save_commande_pressing.php"_s, FakeReply::drop());
            QPointer<NouvelleCommandePressingDialog> dialog = b.nouvelleCommande();
            QVERIFY(dialog);
            dialog->findChild<QAbstractButton *>(u"origine_externe"_s)->click();
            QTest::keyClicks(lineEditOf(dialog, u"nomClient"_s), u"DIALLO Awa"_s);
            dialog->plus(0);
            dialog->plus(1);
            dialog->submitButton()->click();
            QTRY_VERIFY(dialog->isToVerify() && !dialog->isBusy());
            Screenshots::inBothThemes([&](bool dark) {
                QTest::qWait(400);
                QVERIFY(Screenshots::save(dialog, u"pressing_nouvelle_a_verifier_%1_%2"_s.arg(taille.width())
                                                      .arg(dark ? u"sombre"_s : u"clair"_s)));
            });
        }
    }
};
} // namespace PressingScreenTests

QTEST_MAIN(PressingScreenTests::PressingScreenTest)
#include "pressing_screen_test.moc"
