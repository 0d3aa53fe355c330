// Inventories against a small store room on the fake server: one created, counted line by line with its
// gaps, closed onto the stock once, another cancelled; counts the server refuses kept and marked; closing
// the counting with counts not saved asks first; the inventory sheet read back from its PDF.
#include "base/formatters.h"
#include "documents/inventaire_pdf.h"
#include "screens/stock/inventaires/inventaire_card_delegate.h"
#include "screens/stock/inventaires/inventaire_detail.h"
#include "screens/stock/inventaires/inventaires_tab.h"
#include "screens/stock/inventaires/saisie_inventaire_dialog.h"
#include "screens/stock/inventaires/saisie_inventaire_model.h"
#include "screens/stock/stock_fixture.h"
#include "support/pdf_read_back.h"
#include "support/screenshots.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/pdf_preview_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {
// Builds one inventory line as the server sends it, with the line id reused as the product id so
// that line n points at product n from remplirInventaires; a Null count stands for a line not yet
// counted.
QJsonObject ligneInventaire(int id, const QString &nom, double systeme, double prix, const QJsonValue &compte)
{
    return QJsonObject{{u"id"_s, id},
                       {u"produit_id"_s, id},
                       {u"produit_nom"_s, nom},
                       {u"produit_unite"_s, u"bouteille"_s},
                       {u"qte_systeme"_s, systeme},
                       {u"prix_achat_moyen"_s, prix},
                       {u"qte_comptee"_s, compte}};
}

// Builds one inventory with a fixed start time and author; every status other than "en_cours",
// "annule" included, also gets a closing time, which the "cancelled, dated" card row relies on.
QJsonObject inventaireJson(int id, const QString &statut, const QJsonArray &lignes, const QString &notes = {})
{
    QJsonObject i{{u"id"_s, id},
                  {u"statut"_s, statut},
                  {u"date_debut"_s, u"2026-03-01 07:30:00"_s},
                  {u"notes"_s, notes},
                  {u"created_by_nom"_s, u"ADJOVI Rodrigue"_s},
                  {u"lignes"_s, lignes}};
    // An open inventory carries no closing time; the "closed without its date" card row removes it
    // by hand to reach that case on a closed one.
    if (statut != u"en_cours")
        i.insert(u"date_cloture"_s, u"2026-03-01 12:00:00"_s);
    return i;
}

// Three products, so an inventory created against them has three lines; the later checks read
// Castel, Flag and Sel back with stocks of 12, 10 and 3 for the lines nobody counted.
void remplirInventaires(StockFixture &f)
{
    f.produits = {produitJson(1, u"Castel"_s, u"biere"_s, 12, 5, 400),
                  produitJson(2, u"Flag"_s, u"biere"_s, 10, 5, 700),
                  produitJson(3, u"Sel"_s, u"consommable"_s, 3, 1, 0)};
}

// The message bar's text, while the bar's time (scaled down with the time-outs) has not run out.
// The next message the screen shows, put away once read: a message stays on screen for seconds, so the
// one read before would otherwise pass for the next one.
QString messageInventaire(QWidget *widget)
{
    // The lambda stores each polled text by reference, so when the wait ends this holds the last
    // one read.
    QString texte;
    // None in time is an empty text, which the caller compares.
    (void)QTest::qWaitFor([&] { return !(texte = messageShown(widget)).isEmpty(); }, 5000);
    if (MessageBar *barre = MessageBar::current(widget))
        barre->hide();
    return texte;
}

// Asks the tab to open the counting for each open inventory, then returns the first counting
// dialog under the screen, or null when none opened.
SaisieInventaireDialog *ouvrirSaisie(StockScreen &ecran)
{
    for (const StockInventaire &i : ecran.donnees().inventaires)
        if (i.estEnCours())
            Q_EMIT ecran.inventairesTab()->saisir(i);
    return ecran.findChild<SaisieInventaireDialog *>();
}

// Puts the text straight on the model with no editor in between; saving is left to
// enregistrerLigne, which the tests call separately.
void taperCompte(SaisieInventaireDialog *dialog, int row, const QString &texte)
{
    dialog->modele()->setTexte(row, texte);
}

// Precondition: the screen already holds at least one inventory, since first() is taken on the
// list without a check.
StockInventaire premierInventaire(const StockScreen &ecran)
{
    return ecran.donnees().inventaires.first();
}
} // namespace

// Each slot builds its own StockFixture or widgets, so no server state, message or dialog carries
// from one test to the next.
class InventairesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows cover an empty list, a single closed inventory (singular label) and three with one open
    // (plural label).
    void theToolBarCountsAndKeepsOneOpen_data()
    {
        QTest::addColumn<QJsonArray>("inventaires");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("enCours");
        QTest::newRow("none") << QJsonArray{} << u"0 inventaire"_s << false;
        QTest::newRow("one closed") << QJsonArray{inventaireJson(1, u"cloture"_s, {})} << u"1 inventaire"_s
                                    << false;
        QTest::newRow("three, one open")
            << QJsonArray{inventaireJson(3, u"en_cours"_s, {}), inventaireJson(2, u"cloture"_s, {}),
                          inventaireJson(1, u"cloture"_s, {})}
            << u"3 inventaires"_s << true;
    }
    // Checks the count label, that the open-inventory panel and the "new" button are never visible
    // together, and that the empty placeholder shows only for an empty list.
    void theToolBarCountsAndKeepsOneOpen()
    {
        QFETCH(QJsonArray, inventaires);
        QFETCH(QString, nombre);
        QFETCH(bool, enCours);
        InventairesTab tab;
        // The array is wrapped under "inventaires" and parsed by StockAgregat, the same path a
        // server payload takes.
        tab.setInventaires(StockAgregat::fromJson({{u"inventaires"_s, inventaires}}).inventaires);
        QCOMPARE(tab.findChild<QLabel *>(u"nombreInventaires"_s)->text(), nombre);
        // isVisibleTo(&tab) is used because the tab is never shown, so plain isVisible would be
        // false for every child.
        QCOMPARE(tab.findChild<QWidget *>(u"inventaireEnCours"_s)->isVisibleTo(&tab), enCours);
        QCOMPARE(tab.findChild<QPushButton *>(u"nouvelInventaire"_s)->isVisibleTo(&tab), !enCours);
        QCOMPARE(tab.findChild<QWidget *>(u"aucunInventaire"_s)->isVisibleTo(&tab), inventaires.isEmpty());
    }

    // Each row gives the status label, the progress text and the button labels at full action
    // width and at one pixel less.
    void cards_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("etat");
        QTest::addColumn<QString>("avancement");
        QTest::addColumn<QStringList>("large");
        QTest::addColumn<QStringList>("etroit");
        QJsonArray douze;
        for (int i = 1; i <= 12; ++i)
            douze.append(ligneInventaire(i, u"P"_s, 1, 1, i <= 3 ? QJsonValue(1) : QJsonValue::Null));
        QTest::newRow("open, a quarter counted")
            << inventaireJson(1, u"en_cours"_s, douze) << u"En cours"_s << u"3/12 articles"_s
            << QStringList{u"Saisir les quantités"_s, u"Annuler"_s, u"Clôturer"_s}
            << QStringList{u"Saisir"_s, u"Annuler"_s, u"Clôturer"_s};
        QTest::newRow("closed") << inventaireJson(2, u"cloture"_s, douze) << u"Clôturé"_s
                                << u"3/12 articles"_s << QStringList{u"Détail"_s, u"PDF"_s}
                                << QStringList{u"Détail"_s, u"PDF"_s};
        // The server dates a cancellation like a closing: still neither a detail nor a sheet to print.
        QTest::newRow("cancelled, dated") << inventaireJson(4, u"annule"_s, douze) << u"Annulé"_s
                                          << u"3/12 articles"_s << QStringList{} << QStringList{};
        // A closed inventory without a closing time and with no lines: 0/0 and no buttons at
        // either width.
        QJsonObject sansDate = inventaireJson(3, u"cloture"_s, {});
        sansDate.remove(u"date_cloture"_s);
        QTest::newRow("closed without its date")
            << sansDate << u"Clôturé"_s << u"0/0 articles"_s << QStringList{} << QStringList{};
    }
    // The status and progress come from static helpers; the buttons need a model index, so the
    // inventory is put in a one-row model.
    void cards()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, etat);
        QFETCH(QString, avancement);
        QFETCH(QStringList, large);
        QFETCH(QStringList, etroit);
        const StockInventaire i = StockInventaire::fromJson(row);
        QCOMPARE(InventaireCardDelegate::etat(i), etat);
        QCOMPARE(InventaireCardDelegate::avancement(i), avancement);
        // One column is enough; its value does not matter, the delegate only needs row 0 to reach
        // the record.
        RecordTableModel<StockInventaire> modele(
            {{u"I"_s, [](const StockInventaire &r) { return r.notes; }}});
        modele.setRecords({i});
        InventaireCardDelegate delegue(modele);
        const auto textes = [&](int largeur) {
            QStringList liste;
            for (const CardDelegate::Button &b :
                 delegue.buttons(QRect(0, 0, largeur, 300), modele.index(0, 0)))
                liste.append(b.text);
            return liste;
        };
        // At exactly largeurActions the long labels are expected, and at largeurActions - 1 the
        // short ones, so the switch point is that width.
        QCOMPARE(textes(InventaireCardDelegate::largeurActions), large);
        QCOMPARE(textes(InventaireCardDelegate::largeurActions - 1), etroit);
    }

    // The full path: create after a confirmation, count two of three lines, close the counting,
    // then close the inventory onto the stock.
    void createCountAndClose()
    {
        StockFixture f;
        remplirInventaires(f);
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        // Creating asks a confirmation first; the answer is queued before the click so the
        // question is met at once.
        answerNextConfirmation(true);
        ecran->findChild<QPushButton *>(u"creerInventaire"_s)->click();
        QCOMPARE(messageInventaire(ecran.get()), u"Inventaire créé — saisissez les quantités comptées"_s);
        // The first request to the script is the creation, sent with empty notes.
        QCOMPARE(f.s.server.requestsTo(u"save_inventaire.php"_s).first().body,
                 jsonText("{'action':'creer','notes':''}"));
        // The list is filled by the read that follows the creation, so it is awaited rather than
        // checked at once.
        QTRY_COMPARE(ecran->donnees().inventaires.size(), 1);
        // The tab's badge counts the one open inventory.
        QCOMPARE(ecran->badge(StockScreen::OngletInventaires), 1);

        SaisieInventaireDialog *dialog = ouvrirSaisie(*ecran);
        QVERIFY(dialog);
        SaisieInventaireModel *m = dialog->modele();
        // One row per product of the fixture.
        QCOMPARE(m->rowCount(), 3);
        // The gap follows what is typed, saved or not.
        const QList<std::tuple<QString, QString, QColor>> gaps{
            {u"10"_s, u"-2"_s, AppTheme::negative()},
            {u"12"_s, u"+0"_s, AppTheme::positive()},
            {u"12,5"_s, u"+0.5"_s, AppTheme::pending()},
            {QString(), u"—"_s, AppTheme::current().mutedText}};
        for (const auto &[texte, ecart, couleur] : gaps) {
            taperCompte(dialog, 0, texte);
            QCOMPARE(m->data(m->index(0, SaisieInventaireModel::ColEcart)).toString(), ecart);
            QCOMPARE(
                m->data(m->index(0, SaisieInventaireModel::ColEcart), Qt::ForegroundRole).value<QColor>(),
                couleur);
        }
        // Two rows are typed and saved; row 2 (Sel) is left without a count.
        taperCompte(dialog, 0, u"11"_s);
        dialog->enregistrerLigne(0);
        taperCompte(dialog, 1, u"9,25"_s);
        dialog->enregistrerLigne(1);
        // Saves answer asynchronously, so the test waits until no row is left unsaved.
        QTRY_COMPARE(m->nonEnregistrees(), 0);
        const auto envois = f.s.server.requestsTo(u"save_inventaire.php"_s);
        // Request 0 was the creation, so 1 and 2 are the line saves in the order sent; the count
        // goes out as a double (11.0) under the model's own line id.
        QCOMPARE(envois.at(1).body, jsonText(("{'action':'maj_ligne','ligne_id':" +
                                              QByteArray::number(m->ligne(0).id) + ",'qte_comptee':11.0}")));
        // "9,25" typed with a comma is sent as 9.25.
        QCOMPARE(envois.at(2).json().value(u"qte_comptee"_s).toDouble(), 9.25);
        QVERIFY(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());

        // The read count is taken before closing the counting so that attendreRelecture can wait
        // for a read made after it.
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->findChild<QPushButton *>(u"fermerSaisieBas"_s)->click();
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        // After the reread the inventory reports two lines counted, matching the two saves.
        QCOMPARE(premierInventaire(*ecran).nbLignesSaisies(), 2);

        answerNextConfirmation(true);
        // Closing the inventory asks a confirmation too, hence the answer queued just above.
        Q_EMIT ecran->inventairesTab()->cloturer(premierInventaire(*ecran));
        QCOMPARE(messageInventaire(ecran.get()), u"Inventaire clôturé — stock mis à jour"_s);
        QTRY_VERIFY(!premierInventaire(*ecran).estEnCours());
        // The counts became the stock; the line not counted kept its own.
        QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 11.0);
        QCOMPARE(f.produit(2).value(u"stock_actuel"_s).toDouble(), 9.25);
        QCOMPARE(f.produit(3).value(u"stock_actuel"_s).toDouble(), 3.0);
        // With no inventory open any more, the badge drops to zero.
        QCOMPARE(ecran->badge(StockScreen::OngletInventaires), 0);
    }

    // A closing whose reply was lost is decided on the inventory read back: closed, it is not sent again.
    void aLostClosingIsReadBack()
    {
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(9, u"en_cours"_s, {ligneInventaire(1, u"Castel"_s, 12, 400, 10)})};
        // The closing reply is lost here; the test still expects the success message and only one
        // request to the closing script, with the count applied to the stock.
        f.clotureSansReponse = true;
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        answerNextConfirmation(true);
        Q_EMIT ecran->inventairesTab()->cloturer(premierInventaire(*ecran));
        QCOMPARE(messageInventaire(ecran.get()), u"Inventaire clôturé — stock mis à jour"_s);
        QCOMPARE(f.s.server.count(u"cloturer_inventaire.php"_s), 1);
        // The single counted line (10) became Castel's stock.
        QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 10.0);
    }

    // A closing pressed again while the first is still out joins it instead of closing the inventory a
    // second time: nothing more is read or sent, and both learn that it is closed.
    void aClosingPressedAgainWhileOutIsSentOnce()
    {
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(9, u"en_cours"_s, {ligneInventaire(1, u"Castel"_s, 12, 400, 10)})};
        // A slow script: the first closing is recorded only as its reply goes, so that until then the
        // inventory reads open.
        std::optional<RecordedRequest> premiere;
        // The first request is kept and answered with a held reply without being applied; any
        // later one would be closed straight away through f.cloturer.
        f.s.server.on(u"cloturer_inventaire.php"_s, [&](const RecordedRequest &r) {
            if (premiere)
                return f.cloturer(r);
            premiere = r;
            return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}).heldUntilReleased();
        });
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        const StockInventaire inventaire = premierInventaire(*ecran);
        answerNextConfirmation(true);
        Q_EMIT ecran->inventairesTab()->cloturer(inventaire);
        // Waits until the first closing is held, so the second press surely happens while it is
        // still out.
        QTRY_COMPARE(f.s.server.heldCount(u"cloturer_inventaire.php"_s), 1);

        answerNextConfirmation(true);
        Q_EMIT ecran->inventairesTab()->cloturer(inventaire);
        // The second press starts no read of the stock.
        QVERIFY(!f.s.waiting(u"get_stock.php"_s));
        // The kept request is applied to the fixture before the reply is released, so the read
        // that follows finds the inventory closed.
        f.cloturer(*premiere);
        f.s.server.release(u"cloturer_inventaire.php"_s);
        QCOMPARE(messageInventaire(ecran.get()), u"Inventaire clôturé — stock mis à jour"_s);
        QTRY_VERIFY(!f.s.waiting());
        // Only one request reached the script, so the second press never sent its own.
        QCOMPARE(f.s.server.count(u"cloturer_inventaire.php"_s), 1);
        QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 10.0);
    }

    // Declined first, then accepted: only the accepted cancellation reaches the server.
    void anInventoryCancelledAfterAQuestion()
    {
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(9, u"en_cours"_s, {ligneInventaire(1, u"Castel"_s, 12, 400, 10)})};
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        answerNextConfirmation(false);
        Q_EMIT ecran->inventairesTab()->annuler(premierInventaire(*ecran));
        // A short wait gives a wrongly sent request time to show up before the count of zero is
        // checked.
        QTest::qWait(100);
        QCOMPARE(f.s.server.count(u"annuler_inventaire.php"_s), 0);

        answerNextConfirmation(true);
        Q_EMIT ecran->inventairesTab()->annuler(premierInventaire(*ecran));
        QCOMPARE(messageInventaire(ecran.get()), u"Inventaire annulé"_s);
        // The cancellation names the inventory by its id.
        QCOMPARE(f.s.server.requestsTo(u"annuler_inventaire.php"_s).first().json().value(u"inventaire_id"_s),
                 QJsonValue(9));
        QTRY_VERIFY(ecran->donnees().inventaires.isEmpty());
        // Cancelling leaves the stock as it was: Castel keeps 12, not the counted 10.
        QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 12.0);
    }

    // "Nouvel inventaire" whose reply was lost: found recorded later, found absent once the server could
    // have finished, or left unknown while the stock cannot be read; meanwhile the inventory it made is
    // still open, or was closed or cancelled. The desk refreshes the tab before pressing again, or not.
    // Pressed again, it makes the inventory asked for: an open one made by the first press is it; one
    // closed or cancelled since is not, and a new one is made. A refresh that shows the first settles it
    // and says so once: then no second inventory is opened beside it. Never "Inventaire créé" with nothing
    // made and none open.
    void aLaterCreationIsNeverTakenForAnEarlierOne_data()
    {
        // avant is what became of the first press, devenu what became of the inventory it made,
        // regle the label the refresh gives, creations the number of requests expected at the
        // script.
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("devenu");
        QTest::addColumn<bool>("vu");       // the tab refreshed before the next press
        QTest::addColumn<QString>("regle"); // what the refresh says of the first: "vert", "orange"
        QTest::addColumn<int>("creations");
        // Each row is used twice, unseen and seen, for twelve rows; creations is 1 only where the
        // inventory made by the first press is still open, since the second press then adopts it.
        const QList<std::tuple<const char *, const char *, int, const char *>> lignes{
            {"found", "open", 1, "vert"},        {"found", "closed", 2, "orange"},
            {"found", "cancelled", 2, "orange"}, {"absent", "none", 2, "orange"},
            {"unknown", "open", 1, "vert"},      {"unknown", "closed", 2, "orange"}};
        for (const auto &[avant, devenu, creations, regle] : lignes)
            for (const bool vu : {false, true})
                QTest::addRow("%s, %s%s", avant, devenu, vu ? ", seen" : "")
                    << QString::fromUtf8(avant) << QString::fromUtf8(devenu) << vu << QString::fromUtf8(regle)
                    << creations;
    }
    void aLaterCreationIsNeverTakenForAnEarlierOne()
    {
        QFETCH(QString, avant);
        QFETCH(QString, devenu);
        QFETCH(bool, vu);
        QFETCH(QString, regle);
        QFETCH(int, creations);
        // The test clock is created before the fixture so that advancing it below moves the time
        // the screen sees.
        TestClock horloge(QDateTime::currentDateTime());
        StockFixture f;
        remplirInventaires(f);
        const QString script = u"save_inventaire.php"_s;
        // "absent" rows cut the request with CoupeeAvant, every other row with Coupee; where the
        // first press must have made an inventory, the test checks the fixture holds one.
        f.pannes.prevoir(script, avant == u"absent" ? PannesEcriture::Panne::CoupeeAvant
                                                    : PannesEcriture::Panne::Coupee);
        // From the creation on, the stock cannot be read until the test lifts it: the first press stays
        // unknown, whichever read comes first.
        f.couperApresEcriture = true;
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        // A press, its message, and the screen's read that follows it, shown before the next step.
        const auto creer = [&] {
            QSignalSpy lectures(ecran.get(), &StockScreen::charge);
            answerNextConfirmation(true);
            Q_EMIT ecran->inventairesTab()->creer();
            const QString dit = messageInventaire(ecran.get());
            if (dit.startsWith(u"Inventaire créé"_s) || dit.startsWith(u"Création non confirmée"_s))
                (void)QTest::qWaitFor([&] { return !lectures.isEmpty() && !f.s.waiting(); });
            if (MessageBar *barre = MessageBar::current(ecran.get())) // the screen's own read that failed
                barre->hide();
            return dit;
        };
        // With the reads cut, the first press is always left unknown.
        QVERIFY(creer().startsWith(u"Création non confirmée : Résultat inconnu"_s));
        horloge.advance(120);
        // Turns the first inventory into what devenu names: "closed" rewrites its status,
        // "cancelled" removes it from the fixture, "open" leaves it.
        if (devenu != u"none") {
            QCOMPARE(f.inventaires.size(), 1);
            QJsonObject fait = f.inventaires.first().toObject();
            if (devenu == u"closed") {
                fait.insert(u"statut"_s, u"cloture"_s);
                f.inventaires.replace(0, fait);
            } else if (devenu == u"cancelled") {
                f.inventaires.removeAt(0);
            }
        }
        // While the stock still cannot be read, a second press sends nothing: the script count
        // stays at 1.
        if (avant == u"unknown") {
            // Nothing is made while the first stays unknown.
            QVERIFY(creer().startsWith(u"Création non confirmée : Résultat inconnu"_s));
            QCOMPARE(f.s.server.count(script), 1);
        }
        // From here on the stock can be read again.
        f.lecturesCoupees = false;
        const bool ouvert = devenu == u"open";
        if (vu) {
            // "Actualiser" shows what became of the first, and says so once.
            const QString creation = u"la création d'un inventaire"_s;
            // actualiser returns the label and the text joined by '|': "vert" pairs with
            // settledRecorded, "orange" with settledAbsent.
            QCOMPARE(f.actualiser(*ecran, StockScreen::OngletInventaires),
                     regle + u'|' +
                         (regle == u"vert" ? Api::WriteText::settledRecorded(creation)
                                           : Api::WriteText::settledAbsent(creation)));
        }
        // Only a seen refresh with the first still open says one is already open; unseen and open,
        // the press adopts that inventory and says created, which is why creations is 1 there too.
        QCOMPARE(creer(), vu && ouvert ? u"Un inventaire est déjà en cours"_s
                                       : u"Inventaire créé — saisissez les quantités comptées"_s);
        QCOMPARE(f.s.server.count(script), creations);
        // One inventory open, the one asked for, and the tab shows it.
        const auto ouverts = [](const QList<StockInventaire> &liste) {
            return std::count_if(liste.cbegin(), liste.cend(),
                                 [](const StockInventaire &i) { return i.estEnCours(); });
        };
        QTRY_COMPARE(ouverts(ecran->donnees().inventaires), 1);
        QCOMPARE(ouverts(ecran->inventairesTab()->inventaires()), 1);
    }

    // The fixture has no products, so creating stops with a message and sends nothing.
    void anInventoryNeedsProducts()
    {
        StockFixture f;
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        ecran->findChild<QPushButton *>(u"creerInventaire"_s)->click();
        QCOMPARE(messageInventaire(ecran.get()), u"Aucun produit en stock pour créer un inventaire"_s);
        QCOMPARE(f.s.server.count(u"save_inventaire.php"_s), 0);
    }

    // A count the server refuses stays typed, marked not saved, and is said in red; closing then asks.
    void aRefusedCountIsKeptAndClosingAsks()
    {
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(9, u"en_cours"_s,
                                        {ligneInventaire(21, u"Castel"_s, 12, 400, QJsonValue::Null),
                                         ligneInventaire(22, u"Flag"_s, 10, 700, QJsonValue::Null)})};
        // Only the first save gets this error; later saves get the fixture's usual answer.
        f.s.server.enqueue(u"save_inventaire.php"_s, FakeReply::error(u"Base verrouillée"_s));
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        SaisieInventaireDialog *dialog = ouvrirSaisie(*ecran);
        SaisieInventaireModel *m = dialog->modele();
        taperCompte(dialog, 0, u"7"_s);
        dialog->enregistrerLigne(0);
        // The message names the product whose count was refused.
        QCOMPARE(messageInventaire(dialog), u"Quantité non enregistrée : Castel"_s);
        QTRY_COMPARE(m->etat(0), SaisieInventaireModel::Echec);
        QCOMPARE(m->texte(0), u"7"_s);
        // The refused row is the one row left unsaved, which is what makes the closing ask.
        QCOMPARE(m->nonEnregistrees(), 1);

        // "Fermer" with a count not saved: asked, and kept open on "Annuler".
        answerNextConfirmation(false);
        dialog->findChild<QPushButton *>(u"fermerSaisieBas"_s)->click();
        // With "Annuler" answered, the dialog is still the screen's child and keeps the typed 7.
        QCOMPARE(ecran->findChild<SaisieInventaireDialog *>(), dialog);
        QCOMPARE(m->texte(0), u"7"_s);

        // Saved again, it goes through; then closing asks nothing.
        dialog->enregistrerLigne(0);
        QTRY_COMPARE(m->etat(0), SaisieInventaireModel::Intacte);
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->findChild<QPushButton *>(u"fermerSaisieBas"_s)->click();
        QTRY_VERIFY(!ecran->findChild<SaisieInventaireDialog *>());
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
    }

    // Goes through a real editor, so the dialog is shown and keys are typed into the cell editor.
    void returnSavesAndGoesOn()
    {
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(9, u"en_cours"_s,
                                        {ligneInventaire(21, u"Castel"_s, 12, 400, QJsonValue::Null),
                                         ligneInventaire(22, u"Flag"_s, 10, 700, QJsonValue::Null)})};
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        SaisieInventaireDialog *dialog = ouvrirSaisie(*ecran);
        dialog->show();
        QTableView *table = dialog->table();
        table->setFocus();
        table->setCurrentIndex(dialog->modele()->index(0, SaisieInventaireModel::ColCompte));
        table->edit(table->currentIndex());
        QLineEdit *editeur = nullptr;
        // The editor opens asynchronously, so the test waits for a line edit to appear in the
        // viewport.
        QTRY_VERIFY((editeur = table->viewport()->findChild<QLineEdit *>()) != nullptr);
        QTest::keyClicks(editeur, u"12a,5"_s);
        QCOMPARE(dialog->modele()->texte(0), u"12,5"_s); // only digits, "." and ","
        // Return saves the row and moves the current index to row 1.
        QTest::keyClick(editeur, Qt::Key_Return);
        QTRY_COMPARE(f.s.server.count(u"save_inventaire.php"_s), 1);
        QCOMPARE(
            f.s.server.requestsTo(u"save_inventaire.php"_s).first().json().value(u"qte_comptee"_s).toDouble(),
            12.5);
        QTRY_COMPARE(table->currentIndex().row(), 1);
        QTRY_COMPARE(dialog->modele()->etat(0), SaisieInventaireModel::Intacte);
        dialog->reject();
    }

    // The question's first line is singular for one counted line and plural for two.
    void closingAsksWhatWasCounted_data()
    {
        QTest::addColumn<int>("comptees");
        QTest::addColumn<QString>("texte");
        QTest::newRow("one") << 1 << u"1 article saisi.\nLes écarts seront appliqués au stock."_s;
        QTest::newRow("two") << 2 << u"2 articles saisis.\nLes écarts seront appliqués au stock."_s;
    }
    // The first comptees lines of three are counted; the question is read from the confirmation
    // and answered "non".
    void closingAsksWhatWasCounted()
    {
        QFETCH(int, comptees);
        QFETCH(QString, texte);
        StockFixture f;
        remplirInventaires(f);
        QJsonArray lignes;
        for (int i = 1; i <= 3; ++i)
            lignes.append(ligneInventaire(i, u"P"_s, 1, 1, i <= comptees ? QJsonValue(1) : QJsonValue::Null));
        f.inventaires = {inventaireJson(9, u"en_cours"_s, lignes)};
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        QString question;
        // Queued before the emit so it runs while the question is up: it finds the visible
        // confirmation, keeps its text and clicks "non".
        QTimer::singleShot(0, [&question] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"confirmation"_s && w->isVisible()) {
                    question = w->findChild<QLabel *>(u"texteConfirmation"_s)->text();
                    w->findChild<QPushButton *>(u"non"_s)->click();
                }
        });
        Q_EMIT ecran->inventairesTab()->cloturer(premierInventaire(*ecran));
        QTRY_COMPARE(question, texte);
        // After "non" nothing reaches the closing script.
        QCOMPARE(f.s.server.count(u"cloturer_inventaire.php"_s), 0);
    }

    // Cells are name, system quantity, count, gap and value gap.
    void detailCells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("cellules");
        // System 10, counted 9.25: gap -0.75, times the price of 400 gives -300.
        QTest::newRow("counted below, priced")
            << ligneInventaire(1, u"Castel"_s, 10, 400, 9.25)
            << QStringList{u"Castel\n400 FCFA/u"_s, u"10"_s, u"9.25"_s, u"-0.75"_s, u"-300"_s};
        // A price of 0 drops the price from the name and shows a dash for the value gap, while the
        // gap is still +0.
        QTest::newRow("counted, no price") << ligneInventaire(2, u"Sel"_s, 3, 0, 3)
                                           << QStringList{u"Sel"_s, u"3"_s, u"3"_s, u"+0"_s, u"—"_s};
        QTest::newRow("not counted") << ligneInventaire(3, u"Flag"_s, 10, 700, QJsonValue::Null)
                                     << QStringList{u"Flag\n700 FCFA/u"_s, u"10"_s, u"—"_s, u"—"_s, u"—"_s};
    }
    void detailCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, cellules);
        // Builds the cells straight from one parsed line, without any widget.
        QCOMPARE(InventaireDetail::cellules(StockInventaireLigne::fromJson(row)), cellules);
    }

    // The sheet read back: dates and author, one row per line, and a summary that adds the rows up.
    void theSheetReadsBack()
    {
        const StockInventaire inventaire = StockInventaire::fromJson(inventaireJson(
            7, u"cloture"_s,
            {ligneInventaire(1, u"Castel"_s, 12, 400, 10), ligneInventaire(2, u"Flag"_s, 10, 700, 10),
             ligneInventaire(3, u"Sel"_s, 3, 0, 4), ligneInventaire(4, u"Tonic"_s, 8, 500, QJsonValue::Null)},
            u"Inventaire mensuel"_s));
        // The generated PDF is parsed back to text so its content can be checked.
        PdfReadBack pdf(InventairePdf::generer(inventaire));
        QVERIFY(pdf.readable());
        // 595 by 842 points is an A4 page.
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        const QString texte = pdf.allText();
        // Castel's row: price 400, system value 12 x 400 = 4 800, counted 10, gap -2, value -800.
        // Flag's gap is +0, Sel has no price, Tonic was not counted.
        for (
            const QString &attendu :
            {u"Rapport d'inventaire #7"_s,
             u"Début : 01/03/2026 07:30 · Clôturé : 01/03/2026 12:00 · Par : ADJOVI Rodrigue"_s,
             u"Note : Inventaire mensuel"_s, u"Castel bouteille 400 4 800 10 -2 -800"_s,
             u"Flag bouteille 700 7 000 10 +0 +0"_s, u"Sel bouteille — — 4 +1 —"_s,
             u"Tonic bouteille 500 4 000 — — —"_s,
             // 4 800 + 7 000 + 4 000; counted gaps -800 and +0 (the salt has no price).
             u"Articles : 4 · Saisis : 3 · Écarts : 2 · Val. stock sys. : 15 800 FCFA · Impact écarts : -800 FCFA"_s})
            QVERIFY2(texte.contains(attendu), qPrintable(attendu + u"\n---\n"_s + texte));
        // The file name carries the inventory id and its start day.
        QCOMPARE(InventairePdf::nomFichier(inventaire), u"inventaire_7_2026-03-01.pdf"_s);
    }

    void aSheetWithoutNotesOrAuthor()
    {
        // An empty author with no notes: the info line has no "Par" part and the sheet has no note
        // line.
        QJsonObject row = inventaireJson(8, u"cloture"_s, {ligneInventaire(1, u"Castel"_s, 2, 100, 5)});
        row.insert(u"created_by_nom"_s, QString());
        const StockInventaire inventaire = StockInventaire::fromJson(row);
        QCOMPARE(InventairePdf::ligneInfos(inventaire),
                 u"Début : 01/03/2026 07:30  ·  Clôturé : 01/03/2026 12:00"_s);
        const QString texte = PdfReadBack(InventairePdf::generer(inventaire)).allText();
        QVERIFY(!texte.contains(u"Note :"_s));
        // Counted 5 against a system quantity of 2 at price 100: +3 x 100 gives +300.
        QVERIFY(texte.contains(u"Impact écarts : +300 FCFA"_s));
    }

    // 120 lines must spill over at least three pages, with the last line and the summary on the
    // last one.
    void aLongSheetFlowsOverPages()
    {
        QJsonArray lignes;
        for (int i = 1; i <= 120; ++i)
            lignes.append(ligneInventaire(i, u"Produit %1"_s.arg(i), 5, 100, 4));
        const StockInventaire inventaire = StockInventaire::fromJson(inventaireJson(9, u"cloture"_s, lignes));
        PdfReadBack pdf(InventairePdf::generer(inventaire));
        QVERIFY(pdf.pageCount() >= 3);
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains(u"Articles : 120"_s));
        QVERIFY(pdf.text(pdf.pageCount() - 1).contains(u"Produit 120"_s));
    }

    // Exporting from the card opens a preview titled with the inventory number.
    void theSheetIsPreviewedFromItsCard()
    {
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(7, u"cloture"_s, {ligneInventaire(1, u"Castel"_s, 12, 400, 10)})};
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        ecran->inventairesTab()->exporterPdf(premierInventaire(*ecran));
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = ecran->findChild<PdfPreviewDialog *>()) != nullptr);
        QCOMPARE(apercu->windowTitle(), u"Rapport d'inventaire #7"_s);
        apercu->close();
    }

    // Runs only when a screenshot folder is set; takes the tab and the counting in both themes,
    // then the sheet.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        StockFixture f;
        remplirInventaires(f);
        f.inventaires = {inventaireJson(9, u"en_cours"_s,
                                        {ligneInventaire(1, u"Castel"_s, 12, 400, 10),
                                         ligneInventaire(2, u"Flag"_s, 10, 700, QJsonValue::Null),
                                         ligneInventaire(3, u"Sel"_s, 3, 0, QJsonValue::Null)},
                                        u"Inventaire de fin de mois"_s),
                         inventaireJson(7, u"cloture"_s, {ligneInventaire(1, u"Castel"_s, 12, 400, 12)})};
        const auto ecran = f.ouvrir(StockScreen::OngletInventaires);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            ecran->resize(1100, 700);
            QCoreApplication::processEvents();
            Screenshots::save(ecran.get(), u"stock_inventaires_"_s + theme);
            SaisieInventaireDialog *saisie = ouvrirSaisie(*ecran);
            // A count is typed on row 1 for the picture and cleared before reject, so both theme
            // passes start from the same dialog state.
            taperCompte(saisie, 1, u"12,5"_s);
            saisie->show();
            QCoreApplication::processEvents();
            Screenshots::save(saisie, u"stock_saisie_"_s + theme);
            taperCompte(saisie, 1, QString());
            saisie->reject();
            // Runs pending deferred deletions now, so any dialog queued for deletion is gone
            // before the next pass's lookup.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        // The first inventory here is the open one, id 9, with its note and two uncounted lines.
        PdfReadBack(InventairePdf::generer(premierInventaire(*ecran))).shoot(u"stock_inventaire_pdf"_s);
    }
};

// Creates the application object that the widget tests need and runs every slot of the class.
QTEST_MAIN(InventairesTest)
#include "inventaires_test.moc"
