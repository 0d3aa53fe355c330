// The order sheet against the fake server and a ticket printer on a loopback port: lines added, sent to
// the kitchen and taken back, the bill and its one amount, payment, transfer to a room's folio and its
// retry, the two tickets.
#include "restaurant_fixture.h"

#include "documents/addition_restaurant.h"
#include "documents/ticket_printer_service.h"
#include "screens/restauration/commande/article_picker.h"
#include "screens/restauration/commande/articles_choix_model.h"
#include "screens/restauration/commande/commande_detail.h"
#include "screens/restauration/commande/mode_encaissement_dialog.h"
#include "screens/restauration/commande/transfert_chambre_dialog.h"
#include "screens/restauration/commandes/commandes_tab.h"
#include "screens/restauration/nouvelle_commande/nouvelle_commande_dialog.h"
#include "screens/restauration/plan/plan_tables_view.h"
#include "screens/restauration/plan/tables_model.h"
#include "support/demo_hotel.h"
#include "support/outcome.h"
#include "support/printer_peer.h"
#include "support/screenshots.h"
#include "support/temp_preferences.h"
#include "support/ticket_figures.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/form_dialog.h"
#include "widgets/recap_tva.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

using namespace restaurant;

namespace {
// Replaces narrow no-break spaces (U+202F) and no-break spaces (U+00A0) with plain spaces, so an
// amount such as "1 000 FCFA" compares equal to a literal typed with ordinary spaces, whichever
// separator the formatting put between the thousands. texte is taken by value because
// QString::replace changes the string in place and returns it.
QString simple(QString texte)
{
    return texte.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
}

// A hotel that adds 18 % of tax to its service prices.
QJsonObject hotelRni()
{
    // The "services_prix_ttc" flag set to "0" makes menu prices count as before tax, so tax is
    // added on top: in paymentTakesTheBillsAmount a 500 FCFA line becomes 500 + 18 % of 500 = 590
    // FCFA to pay.
    return hotel(
        {{u"regime_fiscal"_s, u"RNI"_s}, {u"tva_hebergement"_s, 18}, {u"services_prix_ttc"_s, u"0"_s}});
}

// Order 1 on table T1 for room 12: the lines given.
QJsonObject avecCommande(const QJsonArray &lignes, const QJsonObject &autres = {})
{
    // Every order built here is for room 12 and its guest; the transfer tests expect exactly "12"
    // and "KABORE Awa" in the folio posting's body.
    QJsonObject chambre{{u"chambre_numero"_s, u"12"_s}, {u"client_nom"_s, u"KABORE Awa"_s}};
    // Keys in autres overwrite these two defaults, since QJsonObject::insert replaces an existing
    // key, and any other keys are added.
    for (auto it = autres.begin(); it != autres.end(); ++it)
        chambre.insert(it.key(), it.value());
    // Order id 1 on table id 1 named T1, open, with a fixed opening time so the replies and
    // tickets built from it are the same on every run.
    return aggregat({}, {commande(1, 1, u"T1"_s, lignes, u"ouverte"_s, u"2026-03-01 08:48:00"_s, chambre)});
}

// The workstation prints on a network printer listening on port.
void imprimante(Fixture &f, quint16 port)
{
    // Switches ticket printing on for the workstation, over the network, to the loopback address
    // where a PrinterPeer listens on port.
    f.s.prefs.set(u"tp_actif"_s, true);
    f.s.prefs.set(u"tp_type"_s, u"wifi"_s);
    f.s.prefs.set(u"tp_ip"_s, u"127.0.0.1"_s);
    f.s.prefs.set(u"tp_port"_s, port);
    // The service caches its printer configuration; without this reset it would keep the settings
    // read before these prefs were set and print elsewhere or not at all.
    TicketPrinterService::configCache.reset();
}

// Waits with QTest::qWaitFor (five seconds by default) until the window holds an order sheet, and
// returns nullptr if none appears, which callers check with QVERIFY. d is assigned inside the
// predicate, so the pointer found on the last poll is the one returned.
CommandeDetail *fiche(const Fixture &f)
{
    CommandeDetail *d = nullptr;
    return QTest::qWaitFor([&] { return (d = f.fenetre.findChild<CommandeDetail *>()) != nullptr; })
               ? d
               : nullptr;
}

// Asks the screen's actions to open the sheet of order commandeId, then waits for that sheet as
// fiche does.
CommandeDetail *ouvrirFiche(Fixture &f, int commandeId)
{
    f.actions().ouvrirDetail(commandeId);
    return fiche(f);
}

// Like fiche but for any widget type, and it also waits until the widget is visible, since a
// dialog can exist as a child before it is shown; returns nullptr on timeout.
template <typename D> D *attendre(const QWidget &fenetre)
{
    D *d = nullptr;
    return QTest::qWaitFor([&] { return (d = fenetre.findChild<D *>()) != nullptr && d->isVisible(); })
               ? d
               : nullptr;
}

// Presses a button painted on a card of a list.
void appuyer(QListView *liste, int row, const QString &id)
{
    // scrollTo comes first because visualRect only gives a usable rectangle for a row in view; a
    // click outside the viewport would hit nothing.
    const QModelIndex index = liste->model()->index(row, 0);
    liste->scrollTo(index);
    auto *delegue = qobject_cast<CardDelegate *>(liste->itemDelegate());
    // The delegate places its buttons inside the card less its margin and padding, so the same
    // inset rectangle must be handed to buttons() for the returned rectangles to match where the
    // buttons are painted.
    const int bord = CardDelegate::margin + CardDelegate::padding;
    const QRect interieur = liste->visualRect(index).adjusted(bord, bord, -bord, -bord);
    for (const CardDelegate::Button &b : delegue->buttons(interieur, index))
        if (b.id == id) {
            // Clicks the centre of the matching button, in viewport coordinates, which is where
            // the view receives its mouse events.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, b.rect.center());
            return;
        }
    // QFAIL inside this helper only returns from appuyer; the calling test records the failure and
    // its following steps still run.
    QFAIL(qPrintable(u"no button "_s + id));
}

// The row of the picker's list that shows the article named nom.
int rangArticle(QListView *liste, const QString &nom)
{
    // Returns the first row whose displayed text starts with the name followed by a comma, so a
    // name does not match a longer name beginning with it; returns -1 when no row matches.
    for (int row = 0; row < liste->model()->rowCount(); ++row)
        if (liste->model()->index(row, 0).data().toString().startsWith(nom + u','))
            return row;
    return -1;
}

// Chooses articles in the picker, one press of "+" each, then adds them.
void choisirArticles(CommandeDetail *d, const QStringList &noms)
{
    // The picker is looked up from the sheet's top-level window rather than among the sheet's own
    // children.
    d->findChild<QPushButton *>(u"ajouterArticles"_s)->click();
    auto *picker = attendre<ArticlePicker>(*d->window());
    QVERIFY(picker);
    auto *liste = picker->findChild<QListView *>(u"articles"_s);
    // A name listed twice gets two presses on the same row, so {"Bière Flag", "Bière Flag"}
    // becomes a single line of quantity 2, as the kitchen test checks.
    for (const QString &nom : noms)
        appuyer(liste, rangArticle(liste, nom), u"plus"_s);
    // The picker's own button carries the same object name as the sheet's; pressing it hands the
    // chosen lines to the order.
    picker->findChild<QPushButton *>(u"ajouterArticles"_s)->click();
}

// Presses "Imprimer" or "Aperçu" in the print choice that opens.
void choisirImpression(const QWidget &fenetre, const QString &choix)
{
    // Waits for any visible dialog, then retries until the dialog named choixImpression exists;
    // choix is the object name of the button pressed in it, for example "imprimer".
    auto *dialogue = attendre<QDialog>(fenetre);
    QTRY_VERIFY(fenetre.findChild<QDialog *>(u"choixImpression"_s));
    fenetre.findChild<QDialog *>(u"choixImpression"_s)->findChild<QPushButton *>(choix)->click();
    Q_UNUSED(dialogue);
}

QStringList lignesAddition(CommandeDetail *d)
{
    // Reads each row of the bill list as displayed, spaces normalised by simple, for example "× 3
    // Bière Flag, 1 500 FCFA".
    auto *liste = d->findChild<QListView *>(u"lignesAddition"_s);
    QStringList lignes;
    for (int row = 0; row < liste->model()->rowCount(); ++row)
        lignes << simple(liste->model()->index(row, 0).data().toString());
    return lignes;
}
} // namespace

// Each test function builds its own Fixture over the fake server, sets the replies it needs with
// on or enqueue before opening the screen, then drives widgets by object name and checks the
// requests the server recorded.
class CommandeDetailTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so a printer configured on one test's loopback port does not
    // stay cached for the next.
    void cleanup() { TicketPrinterService::configCache.reset(); }

    // Creates an order from the floor plan, adds lines, sends them to the kitchen and prints the
    // kitchen ticket on a PrinterPeer, then reads the amounts back from the ESC/POS bytes it
    // received.
    void kitchenTicketHoldsTheLinesJustSent()
    {
        Fixture f(aggregat({table(3, u"T3"_s, u"salle"_s, u"libre"_s)},
                           {commande(99, std::nullopt, QString(), {})}));
        PrinterPeer imprimanteCuisine;
        imprimante(f, imprimanteCuisine.port());
        // Line ids handed out by the fake server start at 501 and grow by one for each added line.
        int prochaineLigne = 500;
        // The new order gets id 70 from this reply, and the sheet opened afterwards must carry
        // that id.
        f.s.server.on(u"save_commande_restaurant.php"_s, ok({{u"id"_s, 70}}));
        f.s.server.on(u"ajouter_ligne_commande.php"_s, [&](const RecordedRequest &) {
            return ok({{u"id"_s, ++prochaineLigne}});
        });
        f.s.server.on(u"valider_lignes_commande.php"_s, ok());
        QVERIFY(f.ouvrir());

        // Table 3 for the guest of room 12.
        auto *vue = f.find<PlanTablesView>(u"planTables"_s);
        // A click on the free table's cell of the plan opens the new-order dialog.
        const QModelIndex t3 = vue->model()->index(1, 0);
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(t3).center());
        auto *dialogue = attendre<NouvelleCommandeDialog>(f.fenetre);
        QVERIFY(dialogue);
        // The room list loads asynchronously; setting index 0 before it has loaded would choose
        // nothing.
        QVERIFY(QTest::qWaitFor([&] { return !dialogue->chargementChambres(); }));
        dialogue->findChild<QComboBox *>(u"chambre"_s)->setCurrentIndex(0);
        dialogue->findChild<QPushButton *>(u"confirmer"_s)->click();
        CommandeDetail *d = fiche(f);
        QVERIFY(d);
        QCOMPARE(d->commandeId(), 70);

        // Two beers and a dish, sent to the kitchen.
        choisirArticles(d, {u"Bière Flag"_s, u"Bière Flag"_s, u"Poulet braisé"_s});
        // The two beers merge into one line, so three picks give two lines in the store.
        QCOMPARE(f.store().commande(70)->lignes.size(), 2);
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"ajouter_ligne_commande.php"_s) == 2; }));
        // The first request carries the merged quantity: article 1, quantite 2, for order 70.
        QCOMPARE(f.s.server.requestsTo(u"ajouter_ligne_commande.php"_s).at(0).body,
                 QByteArray(R"({"commande_id":70,"article_id":1,"quantite":2})"));
        d->findChild<BusyButton *>(u"validerEnvoyer"_s)->click();
        // The send counts as done once the confirmation message shows; the validate request names
        // only the order, not its lines.
        QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Envoyé en cuisine ✓"_s; }));
        QCOMPARE(f.s.server.requestsTo(u"valider_lignes_commande.php"_s).at(0).body,
                 QByteArray(R"({"commande_id":70})"));
        choisirImpression(f.fenetre, u"imprimer"_s);
        // The peer reports the client closed once the service has finished writing, so received()
        // read after this holds the whole ticket.
        QVERIFY(QTest::qWaitFor([&] { return imprimanteCuisine.clientClosed(); }));
        QTRY_COMPARE(f.message(), u"Imprimé ✓"_s);

        const QList<Montant> figures = montantsEscPos(imprimanteCuisine.received());
        QList<Montant> articles;
        // Only labels starting with 'x' (the quantity) are article lines; totals are left out. Two
        // beers at 1 000 give 2 000, the dish 4 500, and TOTAL is 2 000 + 4 500 = 6 500. The
        // labels are printed without accents.
        std::copy_if(figures.cbegin(), figures.cend(), std::back_inserter(articles),
                     [](const Montant &m) { return m.libelle.startsWith(u'x'); });
        QCOMPARE(articles.size(), 2);
        QCOMPARE(articles[0].libelle, u"x2 Biere Flag"_s);
        QCOMPARE(articles[0].valeur, 2000.0);
        QCOMPARE(articles[1].libelle, u"x1 Poulet braise"_s);
        QCOMPARE(articles[1].valeur, 4500.0);
        QCOMPARE(valeur(figures, u"TOTAL"_s), 6500.0);
        // The ticket names the room the order was opened for.
        QVERIFY(find(printed(imprimanteCuisine.received()), u"Ch.12"_s));
    }

    // Each added line is answered 600 ms late while the send is pressed at once, so the send has
    // to wait for the lines' server ids.
    void sendingWaitsForTheLinesOnTheirWay()
    {
        Fixture f(avecCommande({}));
        int prochaineLigne = 600;
        bool envoyeTropTot = false;
        f.s.server.on(u"ajouter_ligne_commande.php"_s, [&](const RecordedRequest &) {
            return ok({{u"id"_s, ++prochaineLigne}}).delayedBy(std::chrono::milliseconds(600));
        });
        // Records whether any line in the store still carried a provisional id at the moment the
        // send reached the server.
        f.s.server.on(u"valider_lignes_commande.php"_s, [&](const RecordedRequest &) {
            const Commande *c = f.store().commande(1);
            envoyeTropTot = std::any_of(c->lignes.cbegin(), c->lignes.cend(), [](const CommandeLigne &l) {
                return RestaurantStore::estProvisoire(l.id);
            });
            return ok();
        });
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        choisirArticles(d, {u"Bière Flag"_s, u"Piña colada"_s});
        // Sent at once, while both lines still wait for the server.
        d->findChild<BusyButton *>(u"validerEnvoyer"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Envoyé en cuisine ✓"_s; }));
        // No line was provisional when the send arrived, and only one send went out.
        QVERIFY(!envoyeTropTot);
        QCOMPARE(f.s.server.count(u"valider_lignes_commande.php"_s), 1);
        const Commande *c = f.store().commande(1);
        QCOMPARE(c->lignes.size(), 2);
        for (const CommandeLigne &ligne : c->lignes) {
            QVERIFY(ligne.valide);
            // Ids above 600 (601 and 602) came from the server, so the provisional ids were
            // replaced before anything else used them.
            QVERIFY(ligne.id > 600);
        }
        QCOMPARE(lignesAddition(d),
                 (QStringList{u"× 1  Bière Flag, 1 000 FCFA"_s, u"× 1  Piña colada, 3 000 FCFA"_s}));
    }

    // Lines still on their way to the server: every action that waits for them goes on once they are in,
    // two "−" alike, and a send with a "−" after it (the send leaves "Envoi…").
    void everyWaitForTheLinesOnTheirWayGoesOn_data()
    {
        QTest::addColumn<bool>("envoyerDAbord");
        QTest::newRow("minus on both lines") << false;
        QTest::newRow("send, then minus") << true;
    }
    void everyWaitForTheLinesOnTheirWayGoesOn()
    {
        QFETCH(bool, envoyerDAbord);
        Fixture f(avecCommande({}));
        int prochaineLigne = 600;
        // Every add is held until released, so both lines stay provisional for as long as the test
        // needs.
        f.s.server.on(u"ajouter_ligne_commande.php"_s, [&](const RecordedRequest &) {
            return ok({{u"id"_s, ++prochaineLigne}}).heldUntilReleased();
        });
        f.s.server.on(u"modifier_ligne_commande.php"_s, ok());
        f.s.server.on(u"valider_lignes_commande.php"_s, ok());
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        choisirArticles(d, {u"Bière Flag"_s, u"Piña colada"_s});
        // Both adds must have reached the server before the actions are tried, so the actions
        // happen while the ids are still provisional.
        QTRY_COMPARE(f.s.server.heldCount(u"ajouter_ligne_commande.php"_s), 2);
        auto *envoyer = d->findChild<BusyButton *>(u"validerEnvoyer"_s);
        auto *bon = d->findChild<QListView *>(u"lignesBon"_s);
        if (envoyerDAbord)
            envoyer->click();
        // With envoyerDAbord only the first line is lowered, after the send; otherwise both lines
        // are lowered.
        appuyer(bon, 0, u"diminuer"_s);
        if (!envoyerDAbord)
            appuyer(bon, 1, u"diminuer"_s);
        // Nothing is modified on the server while the lines' ids are still provisional.
        QCOMPARE(f.s.server.count(u"modifier_ligne_commande.php"_s), 0);

        f.s.server.release(u"ajouter_ligne_commande.php"_s);
        // Once the adds are released each waiting "−" goes out once: one request after a send, two
        // otherwise, each naming a server-given id above 600.
        QTRY_COMPARE(f.s.server.count(u"modifier_ligne_commande.php"_s), envoyerDAbord ? 1 : 2);
        for (const RecordedRequest &r : f.s.server.requestsTo(u"modifier_ligne_commande.php"_s))
            QVERIFY(r.json().value(u"ligne_id"_s).toInt() > 600);
        if (envoyerDAbord) {
            QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Envoyé en cuisine ✓"_s; }));
            // The send button leaves its busy state once the send completes.
            QVERIFY(!envoyer->isBusy());
            QCOMPARE(f.s.server.count(u"valider_lignes_commande.php"_s), 1);
        }
    }

    // "Ajouter (n)" pressed twice in a row, or double-clicked, adds each chosen line once.
    void thePickerAddsItsLinesOnce_data()
    {
        QTest::addColumn<bool>("doubleClic");
        QTest::newRow("double click") << true;
        QTest::newRow("two clicks") << false;
    }
    void thePickerAddsItsLinesOnce()
    {
        QFETCH(bool, doubleClic);
        Fixture f(avecCommande({}));
        int prochaineLigne = 600;
        f.s.server.on(u"ajouter_ligne_commande.php"_s, [&](const RecordedRequest &) {
            return ok({{u"id"_s, ++prochaineLigne}});
        });
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        d->findChild<QPushButton *>(u"ajouterArticles"_s)->click();
        auto *picker = attendre<ArticlePicker>(*d->window());
        QVERIFY(picker);
        auto *liste = picker->findChild<QListView *>(u"articles"_s);
        appuyer(liste, rangArticle(liste, u"Bière Flag"_s), u"plus"_s);
        appuyer(liste, rangArticle(liste, u"Piña colada"_s), u"plus"_s);
        auto *ajouter = picker->findChild<QPushButton *>(u"ajouterArticles"_s);
        // As a desktop delivers a double click: a first click, then a press that is a double click.
        QTest::mouseClick(ajouter, Qt::LeftButton);
        if (doubleClic)
            QTest::mouseDClick(ajouter, Qt::LeftButton);
        else
            QTest::mouseClick(ajouter, Qt::LeftButton);
        // Waits until the session has no request in flight, so a duplicated add would already be
        // counted: two adds, not four.
        QTRY_VERIFY(!f.s.waiting());
        QCOMPARE(f.s.server.count(u"ajouter_ligne_commande.php"_s), 2);
        QTRY_COMPARE(f.store().commande(1)->lignes.size(), 2);
    }

    void billMergesByArticleAndPrice()
    {
        Fixture f(avecCommande({ligne(21, 1, u"Bière Flag"_s, u"boisson"_s, 2, 500, true),
                                ligne(22, 1, u"Bière Flag"_s, u"boisson"_s, 3, 600, true),
                                ligne(23, 1, u"Bière Flag"_s, u"boisson"_s, 1, 500, true)}));
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        QCOMPARE(lignesAddition(d),
                 (QStringList{u"× 3  Bière Flag, 1 500 FCFA"_s, u"× 3  Bière Flag, 1 800 FCFA"_s}));
        QCOMPARE(simple(d->findChild<QLabel *>(u"totalAddition"_s)->text()), u"3 300 FCFA"_s);
    }

    void aDrinkIsTakenBackFromItsFirstSentLine()
    {
        Fixture f(avecCommande({ligne(21, 1, u"Bière Flag"_s, u"boisson"_s, 1, 1000, true),
                                ligne(22, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true),
                                ligne(23, 2, u"Poulet braisé"_s, u"plat"_s, 1, 4500, true)}));
        f.s.server.on(u"modifier_ligne_commande.php"_s, ok());
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        auto *liste = d->findChild<QListView *>(u"lignesAddition"_s);
        // A dish is locked on the bill; a drink offers its return.
        auto *delegue = qobject_cast<CardDelegate *>(liste->itemDelegate());
        // Any rectangle serves here: the dish's card yields no button at all.
        QVERIFY(delegue->buttons(QRect(0, 0, 400, 40), liste->model()->index(1, 0)).isEmpty());
        appuyer(liste, 0, u"retour"_s);
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"modifier_ligne_commande.php"_s) == 1; }));
        QCOMPARE(f.s.server.requestsTo(u"modifier_ligne_commande.php"_s).at(0).body,
                 QByteArray(R"({"commande_id":1,"ligne_id":21,"action":"diminuer"})"));
        QTRY_COMPARE(lignesAddition(d).first(), u"× 2  Bière Flag, 2 000 FCFA"_s);
    }

    void abandonRemovesEachPendingLineInTurn()
    {
        // Three lines, none of them sent yet (last argument false).
        Fixture f(avecCommande({ligne(31, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, false),
                                ligne(32, 2, u"Poulet braisé"_s, u"plat"_s, 1, 4500, false),
                                ligne(33, 4, u"Frites"_s, u"snack"_s, 4, 1500, false)}));
        f.s.server.on(u"modifier_ligne_commande.php"_s, ok());
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        d->findChild<QPushButton *>(u"abandon"_s)->click();
        // Waits for a visible dialog, then for the one named confirmation, whose text counts the
        // three unsent lines.
        auto *question = attendre<QDialog>(f.fenetre);
        QTRY_VERIFY(f.fenetre.findChild<QDialog *>(u"confirmation"_s));
        question = f.fenetre.findChild<QDialog *>(u"confirmation"_s);
        QVERIFY(question->findChild<QLabel *>(u"texteConfirmation"_s)
                    ->text()
                    .startsWith(u"3 article(s) non envoyé(s)"_s));
        // The dialog's buttons are told apart by their text only.
        for (QPushButton *b : question->findChildren<QPushButton *>())
            if (b->text() == u"Abandonner"_s)
                b->click();
        // The deletions go out one after another, in the lines' order: 31, 32, then 33, each with
        // the action "supprimer".
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"modifier_ligne_commande.php"_s) == 3; }));
        QStringList ordre;
        for (const RecordedRequest &r : f.s.server.requestsTo(u"modifier_ligne_commande.php"_s))
            ordre << QString::number(r.json().value(u"ligne_id"_s).toInt()) +
                         r.json().value(u"action"_s).toString();
        QCOMPARE(ordre, (QStringList{u"31supprimer"_s, u"32supprimer"_s, u"33supprimer"_s}));
        QTRY_VERIFY(f.store().commande(1)->lignes.isEmpty());
        // With no line left, the abandon button is hidden.
        QVERIFY(!d->findChild<QPushButton *>(u"abandon"_s)->isVisible());
    }

    // The client's name as saved: emptied, the order reads "Client externe"; the words typed start with
    // a capital, the name already there staying as stored.
    void clientNameIsSaved_data()
    {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<bool>("remplacer"); // what is typed replaces the name, else follows it
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("envoye");
        QTest::addColumn<QString>("entete");
        // Replacing "Jean" with spaces sends an empty name and the header falls back to "Client
        // externe"; appending " kabore" to "jean" capitalises only the typed word, giving "jean
        // Kabore".
        QTest::newRow("emptied") << u"Jean"_s << true << u"   "_s << QString() << u"Client externe"_s;
        QTest::newRow("words typed") << u"jean"_s << false << u" kabore"_s << u"jean Kabore"_s
                                     << u"jean Kabore"_s;
    }
    void clientNameIsSaved()
    {
        QFETCH(QString, stocke);
        QFETCH(bool, remplacer);
        QFETCH(QString, tape);
        QFETCH(QString, envoye);
        QFETCH(QString, entete);
        // Order 5 at the bar, without a table, holding the row's stored name.
        Fixture f(aggregat({}, {commande(5, std::nullopt, u"Bar"_s, {}, u"ouverte"_s,
                                         u"2026-03-01 08:48:00"_s, {{u"client_nom"_s, stocke}})}));
        f.s.server.on(u"update_commande_client.php"_s, ok());
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 5);
        QCOMPARE(d->findChild<QLabel *>(u"client"_s)->text(), stocke);
        d->findChild<QToolButton *>(u"editerClient"_s)->click();
        auto *dialogue = attendre<FormDialog>(f.fenetre);
        QVERIFY(dialogue);
        QLineEdit *nom = dialogue->findChild<TextField *>(u"nomClient"_s)->lineEdit();
        QCOMPARE(nom->text(), stocke);
        // Selecting all makes the typed text replace the name; moving to the end without selecting
        // makes it follow the name.
        if (remplacer)
            nom->selectAll();
        else
            nom->end(false);
        QTest::keyClicks(nom, tape);
        dialogue->submitButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return f.s.server.count(u"update_commande_client.php"_s) == 1; }));
        // The body holds the name trimmed and capitalised; for the emptied row envoye is a null
        // string, so client_nom is sent as "".
        QCOMPARE(f.s.server.requestsTo(u"update_commande_client.php"_s).at(0).body,
                 R"({"commande_id":5,"client_nom":")" + envoye.toUtf8() + R"("})");
        QTRY_COMPARE(d->findChild<QLabel *>(u"client"_s)->text(), entete);
    }

    void anEmptyBillCannotBeClosed()
    {
        // The only line is not sent yet, so it does not count on the bill, which stands at 0.
        Fixture f(avecCommande({ligne(31, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, false)}));
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        auto *payer = d->findChild<QPushButton *>(u"encaisser"_s);
        QCOMPARE(simple(payer->text()), u"Encaisser 0 FCFA"_s);
        QVERIFY(!payer->isEnabled());
        QVERIFY(!d->findChild<QPushButton *>(u"transfertChambre"_s)->isEnabled());
        // Even called directly, past the disabled buttons, closing an order with nothing to pay
        // sends no request.
        awaitOutcome(f.actions().cloturer(1, std::nullopt, u"especes"_s).then([] { return true; }));
        QCOMPARE(f.s.server.count(u"cloturer_commande_restaurant.php"_s), 0);
    }

    void anOrderBeingClosedTakesNoSecondClosing()
    {
        Fixture f(avecCommande({ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 1, 1000, true)}));
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        // The closing is answered 300 ms late so the sheet can be opened while that closing is
        // still in flight.
        f.s.server.on(u"cloturer_commande_restaurant.php"_s, ok().delayedBy(std::chrono::milliseconds(300)));
        QVERIFY(f.ouvrir());
        // Started on the screen without being awaited, so the test goes on while the closing is
        // pending.
        Async::run(f.ecran, f.actions().cloturer(1, std::nullopt, u"especes"_s));
        QVERIFY(
            QTest::qWaitFor([&] { return f.s.server.count(u"cloturer_commande_restaurant.php"_s) == 1; }));
        CommandeDetail *d = ouvrirFiche(f, 1);
        // While the order is being closed, the sheet's footer is disabled.
        QVERIFY(!d->findChild<QWidget *>(u"piedCommande"_s)->isEnabled());
        // A second closing, by card, goes no further than the first: the first still ends with its
        // message and the server counts one closing.
        awaitOutcome(f.actions().cloturer(1, std::nullopt, u"carte"_s).then([] { return true; }));
        QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Commande encaissée ✓"_s; }));
        QCOMPARE(f.s.server.count(u"cloturer_commande_restaurant.php"_s), 1);
    }

    void columnsStandSideBySideFrom600()
    {
        Fixture f;
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        auto *onglets = d->findChild<QTabBar *>(u"ongletsCommande"_s);
        // At 600 px both columns stand side by side and the tab bar is hidden; at 599 px the tabs
        // show with colonneBon alone, and the second tab brings up colonneAddition.
        d->resize(600, d->height());
        QVERIFY(!onglets->isVisible());
        QVERIFY(d->findChild<QWidget *>(u"colonneAddition"_s)->isVisible());
        d->resize(599, d->height());
        QVERIFY(onglets->isVisible());
        QVERIFY(d->findChild<QWidget *>(u"colonneBon"_s)->isVisible());
        QVERIFY(!d->findChild<QWidget *>(u"colonneAddition"_s)->isVisible());
        onglets->setCurrentIndex(1);
        QVERIFY(d->findChild<QWidget *>(u"colonneAddition"_s)->isVisible());
    }

    // One amount everywhere: the payment button, the payment dialog, its tax recap and the printed bill.
    void paymentTakesTheBillsAmount_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("cash") << u"especes"_s;
        QTest::newRow("mobile money") << u"mobile_money"_s;
        QTest::newRow("card") << u"carte"_s;
    }
    void paymentTakesTheBillsAmount()
    {
        QFETCH(QString, mode);
        Fixture f(avecCommande({ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 1, 500, true),
                                ligne(42, 2, u"Poulet braisé"_s, u"plat"_s, 1, 4500, false)}),
                  hotelRni());
        PrinterPeer caisse;
        imprimante(f, caisse.port());
        // The server's closing reply states the same 590.
        f.s.server.on(u"cloturer_commande_restaurant.php"_s, ok({{u"montant_ttc"_s, 590}}));
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        QVERIFY(f.ouvrir(1));
        // Opened from the orders list, the sheet has the hotel's configuration too.
        auto *liste = f.find<QListView>(u"listeCommandes"_s);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(liste->model()->index(0, 0)).center());
        CommandeDetail *d = fiche(f);
        QVERIFY(d);
        auto *payer = d->findChild<QPushButton *>(u"encaisser"_s);
        QCOMPARE(simple(payer->text()), u"Encaisser 590 FCFA"_s);

        // The bill is printed before paying so its ticket figures can be checked against the
        // payment dialog's.
        d->findChild<QPushButton *>(u"imprimerAddition"_s)->click();
        choisirImpression(f.fenetre, u"imprimer"_s);
        QVERIFY(QTest::qWaitFor([&] { return caisse.clientClosed(); }));
        const QList<Montant> ticket = montantsEscPos(caisse.received());

        payer->click();
        auto *dialogue = attendre<ModeEncaissementDialog>(f.fenetre);
        QVERIFY(dialogue);
        QCOMPARE(simple(dialogue->findChild<QLabel *>(u"montant"_s)->text()), u"Montant : 590 FCFA"_s);
        QStringList recap;
        for (QLabel *l : dialogue->findChild<RecapTva *>()->findChildren<QLabel *>())
            recap << simple(l->text());
        // The recap reads label then amount: 500 before tax, 90 of tax, 590 in all, matching the
        // ticket's figures.
        QCOMPARE(recap, (QStringList{u"Sous-total HT"_s, u"500 FCFA"_s, u"TVA 18 %"_s, u"90 FCFA"_s,
                                     u"Total TTC"_s, u"590 FCFA"_s}));
        QCOMPARE(valeur(ticket, u"Sous-total HT"_s), 500.0);
        QCOMPARE(somme(ticket, u"TVA"_s), 90.0);
        QCOMPARE(valeur(ticket, u"TOTAL TTC"_s), 590.0);

        // Pressing a mode's button closes the order with that mode; the body shows no transfer and
        // no room.
        dialogue->findChild<QPushButton *>(u"mode_"_s + mode)->click();
        QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Commande encaissée ✓"_s; }));
        // The success message's colour is compared with a fixed value.
        QCOMPARE(f.couleurMessage(), QColor(0x27AE60));
        QCOMPARE(
            f.s.server.requestsTo(u"cloturer_commande_restaurant.php"_s).at(0).body,
            u"{\"commande_id\":1,\"transfert_chambre\":false,\"chambre_numero\":null,\"mode_reglement\":\"%1\"}"_s
                .arg(mode)
                .toUtf8());
        QCOMPARE(f.s.server.count(u"transferer_vers_folio.php"_s), 0);
        // After payment the sheet closes.
        QTRY_VERIFY(!f.fenetre.findChild<CommandeDetail *>());
    }

    void billPdfAddsUp_data()
    {
        QTest::addColumn<QString>("papier");
        QTest::newRow("58 mm") << u"58"_s;
        QTest::newRow("80 mm") << u"80"_s;
    }
    // For both paper widths the PDF preview must add up: the article lines sum to the pre-tax
    // subtotal, and the subtotal plus the tax lines give TOTAL TTC. Here 2 × 500 + 3 × 600 + 4 499
    // = 1 000 + 1 800 + 4 499 = 7 299, so 18 % of it is not a whole number (1 313.82).
    void billPdfAddsUp()
    {
        QFETCH(QString, papier);
        Fixture f;
        // The ticket's paper width is read from prefs; the cache is reset so the preview uses this
        // value.
        f.s.prefs.set(u"tp_format"_s, papier);
        TicketPrinterService::configCache.reset();
        const ConfigHotel config = ConfigHotel::fromJson(hotelRni(), QString());
        const QList<CommandeLigne> envoyees{{.id = 1,
                                             .articleId = 1,
                                             .articleNom = u"Bière"_s,
                                             .quantite = 2,
                                             .prixUnitaire = 500,
                                             .valide = true},
                                            {.id = 2,
                                             .articleId = 1,
                                             .articleNom = u"Bière"_s,
                                             .quantite = 3,
                                             .prixUnitaire = 600,
                                             .valide = true},
                                            {.id = 3,
                                             .articleId = 2,
                                             .articleNom = u"Poulet"_s,
                                             .quantite = 1,
                                             .prixUnitaire = 4499,
                                             .valide = true}};
        const Commande commande{.id = 1, .tableNumero = u"T1"_s, .serveurNom = u"SOW"_s, .lignes = envoyees};
        // The bill model computes the amount to pay on its own; the printed TOTAL TTC must equal
        // it.
        const AdditionRestaurant addition = AdditionRestaurant::de(commande, config);
        const QByteArray pdf =
            TicketPrinterService::apercuPdf(std::nullopt, std::nullopt, config, u"Hôtel"_s,
                                            AdditionRestaurant::cumuler(envoyees), false, u"SOW"_s, u"T1"_s);
        const QList<Montant> figures = montantsPdf(pdf);
        QCOMPARE(somme(figures, u"x"_s), valeur(figures, u"Sous-total HT"_s));
        QCOMPARE(valeur(figures, u"Sous-total HT"_s) + somme(figures, u"TVA"_s),
                 valeur(figures, u"TOTAL TTC"_s));
        QCOMPARE(valeur(figures, u"Sous-total HT"_s), 7299.0);
        QCOMPARE(valeur(figures, u"TOTAL TTC"_s), addition.aPayer());
    }

    // The transfer's posting to the folio is reported done only when the server confirmed it, and a
    // retry posts only what the folio does not hold yet.
    void transferPostsToTheFolioOnce_data()
    {
        QTest::addColumn<FakeReply>("premierEnvoi");
        QTest::addColumn<bool>("ecritQuandMeme");
        QTest::newRow("answered 500, not written") << FakeReply::html(500) << false;
        QTest::newRow("refused") << FakeReply::error(u"Folio clos"_s) << false;
        QTest::newRow("answered 500, written all the same") << FakeReply::html(500) << true;
    }
    void transferPostsToTheFolioOnce()
    {
        QFETCH(FakeReply, premierEnvoi);
        QFETCH(bool, ecritQuandMeme);
        Fixture f(avecCommande({ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true),
                                ligne(42, 2, u"Poulet braisé"_s, u"plat"_s, 1, 4500, false)}));
        // The folio holds the line once a posting was written.
        bool ecrit = false;
        // Counts posting attempts: the first gets the row's reply, later ones succeed. ecrit turns
        // true on any second posting, or on the first when the row says it was written despite its
        // reply.
        int envois = 0;
        f.s.server.on(u"cloturer_commande_restaurant.php"_s, ok());
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        f.s.server.on(u"transferer_vers_folio.php"_s, [&](const RecordedRequest &) {
            if (++envois > 1 || ecritQuandMeme)
                ecrit = true;
            return envois == 1 ? premierEnvoi : ok();
        });
        // The folio shows the restaurant line only once a posting was written, which is what the
        // screen reads to learn whether an unclear reply wrote it anyway.
        f.s.server.on(u"get_folio_reservation.php"_s, [&](const RecordedRequest &) {
            return folio(ecrit ? QStringList{factureT1} : QStringList());
        });
        QVERIFY(f.ouvrir());
        CommandeDetail *d = ouvrirFiche(f, 1);
        d->findChild<QPushButton *>(u"transfertChambre"_s)->click();
        auto *dialogue = attendre<TransfertChambreDialog>(f.fenetre);
        QVERIFY(QTest::qWaitFor([&] { return !dialogue->chargement(); }));
        // The order's own room is chosen first.
        QCOMPARE(dialogue->findChild<QComboBox *>(u"chambre"_s)->currentIndex(), 0);
        dialogue->findChild<QPushButton *>(u"transferer"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return !f.message().isEmpty(); }));

        const RecordedRequest envoi = f.s.server.requestsTo(u"transferer_vers_folio.php"_s).at(0);
        // Only the sent line counts: 2 × 1 000 is posted as one item of 2 000, with the order's
        // own reference "restaurant:1".
        QCOMPARE(envoi.body,
                 QByteArray(R"x({"chambre_numero":"12","type":"restaurant","description":)x"
                            R"x("Restaurant — T1 (KABORE Awa)","quantite":1,"prix_unitaire":2000.0,)x"
                            R"x("source_ref":"restaurant:1"})x"));
        // The order is closed with "chambre" as its mode and room 12.
        QCOMPARE(
            f.s.server.requestsTo(u"cloturer_commande_restaurant.php"_s).at(0).body,
            QByteArray(
                R"({"commande_id":1,"transfert_chambre":true,"chambre_numero":"12","mode_reglement":"chambre"})"));
        if (ecritQuandMeme) {
            // The folio shows the line: the posting is done, and said so.
            QCOMPARE(f.message(), u"Commande transférée sur chambre 12"_s);
            // No transfer stays pending in the session for the restaurant module.
            QVERIFY(f.s.auth.runs().runs(RestaurantService::module).isEmpty());
            QCOMPARE(envois, 1);
            return;
        }
        QVERIFY(!f.message().contains(u"transférée"_s));
        QCOMPARE(f.couleurMessage(), QColor(0xE74C3C));
        // An unwritten posting leaves exactly one pending run in the session and a retry button on
        // the screen.
        QCOMPARE(f.s.auth.runs().runs(RestaurantService::module).size(), 1);
        // QPointer turns null if the button is deleted, as happens when the theme change below
        // rebuilds the list, instead of dangling.
        QPointer<QPushButton> reessayer = f.find<QPushButton>(u"reessayerReport_1"_s);
        QVERIFY(reessayer);
        QTRY_VERIFY(reessayer->isVisible());
        if (!Screenshots::folder().isEmpty()) {
            Screenshots::inBothThemes([&](bool dark) {
                QTest::qWait(50);
                Screenshots::save(&f.fenetre, u"report_en_attente_%1"_s.arg(dark ? u"sombre"_s : u"clair"_s));
            });
            // A change of theme lays the pending transfers out again, their buttons with them.
            reessayer = f.find<QPushButton>(u"reessayerReport_1"_s);
            QVERIFY(reessayer);
        }

        // Folio reads so far; the retry must add at least one before it posts.
        const int lecturesFolio = f.s.server.count(u"get_folio_reservation.php"_s);
        reessayer->click();
        QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Commande transférée sur chambre 12"_s; }));
        // The folio was read before the retry posted, and the retry posted once.
        QVERIFY(f.s.server.count(u"get_folio_reservation.php"_s) > lecturesFolio);
        QCOMPARE(envois, 2);
        // The retry posts the same body as the first attempt.
        QCOMPARE(f.s.server.requestsTo(u"transferer_vers_folio.php"_s).last().body, envoi.body);
        QVERIFY(f.s.auth.runs().runs(RestaurantService::module).isEmpty());
        // With nothing pending, the area of pending transfers is hidden.
        QTRY_VERIFY(!f.find<QWidget>(u"reportsChambre"_s)->isVisible());
    }

    // A bill closed onto a room whose posting failed is owed by the workstation, not by the screen that
    // closed it: the restaurant screen made anew (another module was chosen meanwhile) still offers it.
    void aPostingOwedOutlivesTheScreenThatClosedTheBill()
    {
        Fixture f(avecCommande({ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true)}));
        bool ecrit = false;
        f.s.server.on(u"cloturer_commande_restaurant.php"_s, ok());
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        // Queued replies are served before the handler: the first posting gets a 500, the later
        // ones reach the handler and are written.
        f.s.server.enqueue(u"transferer_vers_folio.php"_s, FakeReply::html(500));
        f.s.server.on(u"transferer_vers_folio.php"_s, [&](const RecordedRequest &) {
            ecrit = true;
            return ok();
        });
        f.s.server.on(u"get_folio_reservation.php"_s, [&](const RecordedRequest &) {
            return folio(ecrit ? QStringList{factureT1} : QStringList());
        });
        QVERIFY(f.ouvrir());
        // Closes onto room 12 straight through the actions; the failed posting leaves one pending
        // run.
        awaitOutcome(f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QCOMPARE(f.s.auth.runs().runs(RestaurantService::module).size(), 1);

        // Destroys the restaurant screen; f.ouvrir builds a new one over the same session, which
        // must still offer the pending posting.
        delete f.ecran;
        QVERIFY(f.ouvrir());
        auto *reessayer = f.find<QPushButton>(u"reessayerReport_1"_s);
        QVERIFY(reessayer);
        QTRY_VERIFY(reessayer->isVisible());
        reessayer->click();
        QVERIFY(QTest::qWaitFor([&] { return f.message() == u"Commande transférée sur chambre 12"_s; }));
        // Two postings in all: the failed one and the retry.
        QCOMPARE(f.s.server.count(u"transferer_vers_folio.php"_s), 2);
        QVERIFY(f.s.auth.runs().runs(RestaurantService::module).isEmpty());

        // Posted, it is owed no more, by this screen or the next.
        delete f.ecran;
        QVERIFY(f.ouvrir());
        QVERIFY(f.s.auth.runs().runs(RestaurantService::module).isEmpty());
    }

    void aRetryFindsTheLineAlreadyOnTheFolio()
    {
        Fixture f(avecCommande({ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true)}));
        f.s.server.on(u"cloturer_commande_restaurant.php"_s, ok());
        f.s.server.on(u"get_historique_restaurant.php"_s, historique({}));
        f.s.server.on(u"transferer_vers_folio.php"_s, FakeReply::html(500));
        // Before the posting the folio holds no line; it cannot be read just after; later it shows it.
        f.s.server.enqueue(u"get_folio_reservation.php"_s, folio());
        // Both queued folio replies are used up first; every later read gets the handler's folio
        // with the line.
        f.s.server.enqueue(u"get_folio_reservation.php"_s, FakeReply::html(500));
        f.s.server.on(u"get_folio_reservation.php"_s, folio({factureT1}));
        QVERIFY(f.ouvrir());
        awaitOutcome(f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        // The posting's 500 and the unreadable folio leave the outcome not confirmed, with one run
        // pending.
        QVERIFY(f.message().contains(u"non confirmé"_s));
        QCOMPARE(f.s.auth.runs().runs(RestaurantService::module).size(), 1);
        // Resuming the run reads the folio first; it now holds the line, so the run ends as
        // transferred without posting again: one posting in all.
        awaitOutcome(f.actions().reprendre(1, SessionRuns::Mode::Attempt).then([] { return true; }));
        QCOMPARE(f.message(), u"Commande transférée sur chambre 12"_s);
        QCOMPARE(f.s.server.count(u"transferer_vers_folio.php"_s), 1);
        QVERIFY(f.s.auth.runs().runs(RestaurantService::module).isEmpty());
    }

    void aCloseWhoseReplyWasLostIsReadBack_data()
    {
        QTest::addColumn<bool>("fermee");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("envois");
        QTest::newRow("closed after all") << true << u"Commande transférée sur chambre 12"_s << 1;
        // The still-open row expects the closing's error text followed by Api::WriteText::absent,
        // and no posting.
        QTest::newRow("still open") << false << u"Erreur lors de la clôture : "_s + Api::WriteText::absent
                                    << 0;
    }
    void aCloseWhoseReplyWasLostIsReadBack()
    {
        QFETCH(bool, fermee);
        QFETCH(QString, message);
        QFETCH(int, envois);
        Fixture f(avecCommande({ligne(41, 1, u"Bière Flag"_s, u"boisson"_s, 2, 1000, true)}));
        // The closing's reply is lost; the day's history shows whether the server made it.
        bool cloturee = false;
        // cloturee records whether the lost closing was in fact made, as the row says; the reply
        // is a 502 either way.
        f.s.server.on(u"cloturer_commande_restaurant.php"_s, [&](const RecordedRequest &) {
            cloturee = fermee;
            return FakeReply::html(502);
        });
        // History lists the order as paid onto room 12 once closed, otherwise as open with an
        // empty mode.
        f.s.server.on(u"get_historique_restaurant.php"_s, [&](const RecordedRequest &) {
            return historique(
                {commande(1, 1, u"T1"_s, {}, cloturee ? u"payee"_s : u"ouverte"_s, u"2026-03-01 08:48:00"_s,
                          {{u"mode_reglement"_s, cloturee ? u"chambre"_s : QString()},
                           {u"chambre_numero"_s, u"12"_s}})});
        });
        f.s.server.on(u"get_folio_reservation.php"_s, folio());
        f.s.server.on(u"transferer_vers_folio.php"_s, ok());
        QVERIFY(f.ouvrir());
        // After the 502 the history decides: closed, the transfer posts once and reports success;
        // still open, an error and no posting.
        awaitOutcome(f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
        QCOMPARE(f.message(), message);
        QCOMPARE(f.s.server.count(u"cloturer_commande_restaurant.php"_s), 1);
        QCOMPARE(f.s.server.count(u"transferer_vers_folio.php"_s), envois);
        // A second close of the same order sends nothing more once the server's records show it made.
        if (fermee) {
            awaitOutcome(f.actions().cloturer(1, chambre12(), u"chambre"_s).then([] { return true; }));
            QCOMPARE(f.s.server.count(u"cloturer_commande_restaurant.php"_s), 1);
        }
    }

    void pickerOffersAvailableArticlesOfTheCategory_data()
    {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QStringList>("articles");
        QTest::newRow("all, the unavailable left out")
            << u"tous"_s << QString()
            << QStringList{u"Bière Flag"_s, u"Poulet braisé"_s, u"Piña colada"_s, u"Frites"_s};
        QTest::newRow("drinks") << u"boisson"_s << QString() << QStringList{u"Bière Flag"_s};
        QTest::newRow("a snack only under all") << u"plat"_s << QString() << QStringList{u"Poulet braisé"_s};
        // The search is trimmed and ignores case, so " PIÑA " finds "Piña colada", while "pina"
        // finds nothing because ñ and n stay different.
        QTest::newRow("search in any case") << u"tous"_s << u" PIÑA "_s << QStringList{u"Piña colada"_s};
        QTest::newRow("accents are not folded") << u"tous"_s << u"pina"_s << QStringList();
    }
    void pickerOffersAvailableArticlesOfTheCategory()
    {
        QFETCH(QString, categorie);
        QFETCH(QString, recherche);
        QFETCH(QStringList, articles);
        QList<Article> carte;
        for (const QJsonValue &a : menu())
            carte.append(Article::fromJson(a.toObject()));
        // The model is driven directly, without any screen.
        ArticlesChoixModel modele(carte);
        modele.setCategorie(categorie);
        modele.setRecherche(recherche);
        QStringList vus;
        for (int row = 0; row < modele.rowCount(); ++row)
            vus << modele.article(modele.index(row)).nom;
        QCOMPARE(vus, articles);
    }

    void pickerHandsLinesOverInTheOrderFirstChosen()
    {
        QList<Article> carte;
        for (const QJsonValue &a : menu())
            carte.append(Article::fromJson(a.toObject()));
        ArticlesChoixModel modele(carte);
        // The picks for 2 fall back to zero before the last augmenter(2), so the line with
        // articleId 2 comes after the one with articleId 1; total() is 2, one of each, and that
        // second line is unsent at 4 500.
        modele.augmenter(2);
        modele.augmenter(2);
        modele.augmenter(1);
        modele.diminuer(2);
        modele.diminuer(2);
        modele.augmenter(2);
        QCOMPARE(modele.total(), 2);
        const QList<CommandeLigne> lignes = modele.lignes();
        QCOMPARE(lignes.size(), 2);
        QCOMPARE(lignes[0].articleId, 1);
        QCOMPARE(lignes[1].articleId, 2);
        QCOMPARE(lignes[1].prixUnitaire, 4500.0);
        QVERIFY(!lignes[1].valide);
    }

    // The demo hotel's orders in their sheet, wide and narrow, with the picker, the payment and the
    // transfer, in both themes.
    void screenshots()
    {
        // Runs only when a screenshots folder is named; otherwise the test is skipped.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        // Loads the demo hotel and points a temporary set of preferences at its server, with a
        // session for the restaurant role.
        DemoHotel hotel;
        QVERIFY2(hotel.isLoaded(), qPrintable(hotel.error()));
        TempPreferences prefs;
        prefs.set(u"server_url"_s, hotel.url());
        prefs.set(u"auth_token"_s, u"demo"_s);
        prefs.set(u"user_role"_s, u"restauration"_s);
        prefs.set(u"hotel_id"_s, hotel.hotelId());
        AuthService auth;
        auth.chargerSession();
        // Each shot builds its own window and restaurant screen at the given size, waits up to 15
        // s for the store to load, opens the order, then runs ouvrir, if given, whose returned
        // dialog is saved next to the window in both themes.
        const auto prendre = [&](const QString &nom, QSize taille, int commande,
                                 const std::function<QWidget *(CommandeDetail *)> &ouvrir = {}) {
            QWidget fenetre;
            fenetre.resize(taille);
            auto *layout = new QVBoxLayout(&fenetre);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *screen = new RestaurantionScreen(auth, 1, u"nav_5_1"_s, &fenetre);
            layout->addWidget(screen);
            fenetre.show();
            QTRY_VERIFY_WITH_TIMEOUT(screen->store().charge(), 15000);
            screen->findChild<RestaurantActions *>()->ouvrirDetail(commande);
            // Fixed pauses before capturing give the sheet and any dialog time to settle.
            QTest::qWait(400);
            auto *detail = fenetre.findChild<CommandeDetail *>();
            QVERIFY(detail);
            QWidget *dialogue = ouvrir ? ouvrir(detail) : nullptr;
            QTest::qWait(400);
            Screenshots::inBothThemes([&](bool dark) {
                QTest::qWait(80);
                const QString fichier =
                    u"commande_%1_%2_%3"_s.arg(nom).arg(taille.width()).arg(dark ? u"sombre"_s : u"clair"_s);
                QVERIFY(Screenshots::save(&fenetre, fichier));
                if (dialogue)
                    QVERIFY(Screenshots::save(dialogue, fichier + u"_dialogue"_s));
            });
        };
        // Order 4 wide and narrow, on either side of the 600 px width where the columns switch to
        // tabs.
        for (const QSize taille : {QSize(1300, 860), QSize(560, 860)})
            prendre(u"fiche"_s, taille, 4);
        // The picker shot saves only the window, since its callback returns nullptr.
        prendre(u"articles"_s, QSize(1000, 800), 1, [](CommandeDetail *d) -> QWidget * {
            d->findChild<QPushButton *>(u"ajouterArticles"_s)->click();
            QTest::qWait(400);
            return nullptr;
        });
        prendre(u"encaisser"_s, QSize(1000, 800), 4, [](CommandeDetail *d) -> QWidget * {
            d->findChild<QPushButton *>(u"encaisser"_s)->click();
            return attendre<ModeEncaissementDialog>(*d->window());
        });
        prendre(u"chambre"_s, QSize(1000, 800), 2, [](CommandeDetail *d) -> QWidget * {
            d->findChild<QPushButton *>(u"transfertChambre"_s)->click();
            auto *dialogue = attendre<TransfertChambreDialog>(*d->window());
            QTest::qWait(300);
            return dialogue;
        });
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test, each
// _data slot feeding its test's rows.
QTEST_MAIN(CommandeDetailTest)
#include "commande_detail_test.moc"
