// The store room's writes that move stock or make a record go once: a withdrawal, a new purchase order, a
// reception, a new supplier, a payment or a debt on its account and a new inventory, each answered after
// the time-out, cut off after or before the server recorded it, refused, or cut off with its read back
// failing. The user presses until it is done, and the server ends with the movement, entry or record
// exactly once; a write is never sent again while its outcome is unknown, and its dialog stays while it is
// out.
#include "base/clock.h"
#include "base/formatters.h"
#include "screens/stock/commandes/appro_form_dialog.h"
#include "screens/stock/commandes/appros_tab.h"
#include "screens/stock/commandes/reception_dialog.h"
#include "screens/stock/fournisseurs/ecriture_compte_dialog.h"
#include "screens/stock/fournisseurs/fournisseur_form_dialog.h"
#include "screens/stock/fournisseurs/fournisseurs_tab.h"
#include "screens/stock/mouvements/retrait_defectueux_dialog.h"
#include "screens/stock/produits/stock_actuel_tab.h"
#include "screens/stock/stock_fixture.h"
#include "support/test_clock.h"
#include "widgets/money_field.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace EcrituresStockTests {
enum class Ecriture
{
    Retrait,
    Commande,
    Reception,
    Fournisseur,
    Paiement,
    Debit,
    Inventaire,
};
} // namespace EcrituresStockTests
Q_DECLARE_METATYPE(EcrituresStockTests::Ecriture)

namespace EcrituresStockTests {
namespace {
using Panne = PannesEcriture::Panne;

struct Cas
{
    const char *nom;
    Ecriture ecriture;
    QString script;
    int onglet;
    // What the write filled by ouvrir is to the user ("%1": today), and what the screen says once it is
    // done; none for the writes whose record takes no other write.
    QString libelle = {};
    QString dit = {};
};

const QList<Cas> &cas()
{
    static const QList<Cas> liste{
        {"withdrawal", Ecriture::Retrait, u"save_mouvement_stock.php"_s, StockScreen::OngletStock,
         u"le retrait de 2 bouteille de Castel"_s, u"Retrait défectueux enregistré"_s},
        {"purchase order", Ecriture::Commande, u"save_appro.php"_s, StockScreen::OngletAppros,
         u"la commande du %1 de 1 ligne(s) pour "_s + Formatters::montant(3000), u"Commande enregistrée"_s},
        {"reception", Ecriture::Reception, u"recevoir_appro.php"_s, StockScreen::OngletAppros},
        {"supplier", Ecriture::Fournisseur, u"save_fournisseur.php"_s, StockScreen::OngletFournisseurs},
        {"payment", Ecriture::Paiement, u"save_fournisseur_credit.php"_s, StockScreen::OngletFournisseurs,
         u"le paiement de "_s + Formatters::montant(500), u"Paiement enregistré"_s},
        {"debt", Ecriture::Debit, u"save_fournisseur_credit.php"_s, StockScreen::OngletFournisseurs,
         u"le débit de "_s + Formatters::montant(500), u"Débit enregistré"_s},
        {"inventory", Ecriture::Inventaire, u"save_inventaire.php"_s, StockScreen::OngletInventaires},
    };
    return liste;
}

QString libelle(const Cas &c)
{
    return c.libelle.contains(u"%1"_s) ? c.libelle.arg(Formatters::dateNum(Clock::now().date())) : c.libelle;
}

const Cas &casDe(Ecriture e)
{
    return *std::find_if(cas().cbegin(), cas().cend(), [e](const Cas &c) { return c.ecriture == e; });
}

// Two products, a supplier owed 1,000, and its order 50 of 10 Castel at 500 not yet received.
void remplir(StockFixture &f)
{
    f.produits = {produitJson(1, u"Castel"_s, u"biere"_s, 20, 5, 500),
                  produitJson(2, u"Vin"_s, u"alcool"_s, 1, 2, 1000)};
    f.fournisseurs = {QJsonObject{{u"id"_s, 7},
                                  {u"nom"_s, u"SOBEBRA"_s},
                                  {u"solde_credit"_s, 1000},
                                  {u"credits"_s, QJsonArray{}},
                                  {u"emballages"_s, QJsonArray{}}}};
    f.appros = {QJsonObject{{u"id"_s, 50},
                            {u"fournisseur_id"_s, 7},
                            {u"fournisseur_nom"_s, u"SOBEBRA"_s},
                            {u"date_commande"_s, u"2026-03-01"_s},
                            {u"statut"_s, u"commande"_s},
                            {u"total_ht"_s, 5000},
                            {u"lignes"_s, QJsonArray{QJsonObject{{u"id"_s, 11},
                                                                 {u"produit_id"_s, 1},
                                                                 {u"produit_nom"_s, u"Castel"_s},
                                                                 {u"produit_unite"_s, u"bouteille"_s},
                                                                 {u"qte_commandee"_s, 10},
                                                                 {u"qte_recue"_s, 0},
                                                                 {u"prix_unitaire"_s, 500}}}}}};
}

int compter(const QJsonArray &lignes, const std::function<bool(const QJsonObject &)> &test)
{
    return int(std::count_if(lignes.cbegin(), lignes.cend(),
                             [&](const QJsonValue &v) { return test(v.toObject()); }));
}

// How many times the server holds what the write makes.
int tenu(const StockFixture &f, Ecriture e)
{
    const QJsonArray credits = f.fournisseur(7).value(u"credits"_s).toArray();
    switch (e) {
    case Ecriture::Retrait:
        return compter(f.mouvements, [](const QJsonObject &m) { return m[u"type"_s] == u"defectueux"_s; });
    case Ecriture::Commande:
        return int(f.appros.size()) - 1;
    case Ecriture::Reception:
        return compter(credits, [](const QJsonObject &c) { return c[u"motif"_s] == u"Réception"_s; });
    case Ecriture::Fournisseur:
        return compter(f.fournisseurs,
                       [](const QJsonObject &c) { return c[u"nom"_s] == u"Brasserie du Sud"_s; });
    case Ecriture::Paiement:
        return compter(credits, [](const QJsonObject &c) { return c[u"type"_s] == u"paiement"_s; });
    case Ecriture::Debit:
        return compter(credits, [](const QJsonObject &c) { return c[u"type"_s] == u"debit"_s; });
    case Ecriture::Inventaire:
        return int(f.inventaires.size());
    }
    return -1;
}

// Opens the write's dialog as the user does and fills it: 2 Castel withdrawn, 6 Castel ordered at 500, 500
// paid or owed; with autre, other figures (3, 7, 450).
FormDialog *ouvrir(StockScreen &ecran, Ecriture e, bool autre = false)
{
    FournisseursTab *fournisseurs = ecran.fournisseursTab();
    switch (e) {
    case Ecriture::Retrait: {
        QMenu *menu =
            ecran.stockActuelTab()->ouvrirMenu(ecran.stockActuelTab()->produits().first(), QPoint());
        menu->actions().at(1)->trigger();
        menu->close();
        auto *dialog = ecran.findChild<RetraitDefectueuxDialog *>();
        lineEditOf(dialog, u"quantiteRetrait"_s)->setText(autre ? u"3"_s : u"2"_s);
        dialog->findChild<QPlainTextEdit *>(u"motifRetrait"_s)->setPlainText(u"Casse"_s);
        return dialog;
    }
    case Ecriture::Commande: {
        ecran.findChild<QPushButton *>(u"creerCommande"_s)->click();
        auto *dialog = ecran.findChild<ApproFormDialog *>();
        dialog->ajouterLigne();
        dialog->findChildren<MoneyField *>(u"qteLigne"_s)
            .first()
            ->lineEdit()
            ->setText(autre ? u"7"_s : u"6"_s);
        dialog->findChildren<MoneyField *>(u"prixLigne"_s).first()->lineEdit()->setText(u"500"_s);
        return dialog;
    }
    case Ecriture::Reception:
        Q_EMIT ecran.approsTab()->receptionner(ecran.donnees().appros.first());
        return ecran.findChild<ReceptionDialog *>();
    case Ecriture::Fournisseur: {
        fournisseurs->findChild<QPushButton *>(u"nouveauFournisseur"_s)->click();
        auto *dialog = fournisseurs->findChild<FournisseurFormDialog *>();
        lineEditOf(dialog, u"nomFournisseur"_s)->setText(u"Brasserie du Sud"_s);
        return dialog;
    }
    case Ecriture::Paiement:
    case Ecriture::Debit: {
        fournisseurs->choisir(7);
        fournisseurs->ouvrirEcriture(e == Ecriture::Paiement ? u"paiement"_s : u"debit"_s);
        auto *dialog = fournisseurs->findChild<EcritureCompteDialog *>();
        lineEditOf(dialog, u"montantEcriture"_s)->setText(autre ? u"450"_s : u"500"_s);
        return dialog;
    }
    case Ecriture::Inventaire:
        break;
    }
    return nullptr;
}

// The user's press on the write's action: in its dialog, opened and filled unless it still is open, or on
// "Créer un inventaire" and its confirmation. Returns once the outcome is on screen, with the dialog
// while it stays; done tells that the screen took the write for done.
struct Appui
{
    QPointer<FormDialog> dialog;
    bool fait = false;
};
Appui appuyer(StockScreen &ecran, StockFixture &f, Ecriture e, QPointer<FormDialog> dialog)
{
    if (e == Ecriture::Inventaire) {
        answerNextConfirmation(true);
        ecran.findChild<QPushButton *>(u"creerInventaire"_s)->click();
        QString message;
        if (!QTest::qWaitFor([&] { return !(message = messageShown(&ecran)).isEmpty() && !f.s.waiting(); }))
            return {};
        MessageBar::current(&ecran)->hide();
        // Made by this press, or by an earlier one that the screen's read then showed.
        return {nullptr,
                message.startsWith(u"Inventaire créé"_s) ||
                    message.endsWith(Api::WriteText::settledRecorded(u"la création d'un inventaire"_s))};
    }
    if (!dialog || !dialog->isVisible())
        dialog = ouvrir(ecran, e);
    dialog->submitButton()->click();
    if (!QTest::qWaitFor([&] { return !dialog || !dialog->isBusy(); }))
        return {dialog, false};
    const bool reste = dialog && dialog->isVisible();
    return {reste ? dialog : nullptr, !reste};
}
} // namespace

class EcrituresStockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachWriteLandsOnce_data()
    {
        QTest::addColumn<Ecriture>("ecriture");
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<bool>("relectureEnPanne");
        const QList<std::tuple<const char *, Panne, bool>> pannes{
            {"late", Panne::Tardive, false},
            {"cut off after", Panne::Coupee, false},
            {"cut off before", Panne::CoupeeAvant, false},
            {"refused", Panne::Refusee, false},
            {"cut off, read back fails", Panne::Coupee, true}};
        for (const Cas &c : cas())
            for (const auto &[nom, panne, relecture] : pannes)
                QTest::addRow("%s, %s", c.nom, nom) << c.ecriture << panne << relecture;
    }
    void eachWriteLandsOnce()
    {
        QFETCH(Ecriture, ecriture);
        QFETCH(Panne, panne);
        QFETCH(bool, relectureEnPanne);
        const Cas &c = casDe(ecriture);
        TestClock horloge(QDateTime::currentDateTime());
        StockFixture f;
        remplir(f);
        f.pannes.prevoir(c.script, panne);
        // The stock cannot be read from the write on, until the first press has ended.
        f.couperApresEcriture = relectureEnPanne;
        const auto ecran = f.ouvrir(c.onglet);

        Appui appui;
        for (int essai = 0; essai < 3 && !appui.fait; ++essai) {
            // Each press comes once the server could have finished the write before.
            horloge.advance(120);
            appui = appuyer(*ecran, f, ecriture, appui.dialog);
            // While the outcome is unknown, the dialog stays, locked, and offers to check.
            if (appui.dialog && relectureEnPanne && essai == 0) {
                QVERIFY(appui.dialog->isToVerify());
                QCOMPARE(appui.dialog->submitButton()->text(), u"Vérifier"_s);
            }
            f.lecturesCoupees = false;
        }
        QVERIFY(appui.fait);
        QCOMPARE(tenu(f, ecriture), 1);
        // Sent again only after the server said no, or its records showed nothing.
        QCOMPARE(f.s.server.count(c.script), PannesEcriture::enregistree(panne) ? 1 : 2);
        if (ecriture == Ecriture::Retrait)
            QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 18.0);
        if (ecriture == Ecriture::Reception)
            QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 30.0);
    }

    // A first write whose reply was lost, its dialog put away: recorded, not recorded, or still unknown
    // (the stock cannot be read). The desk refreshes the tab before the next write, or not; the next write
    // is the same or of other figures, on the same record (the product, the supplier's orders, the
    // supplier's account). While the first is unknown nothing is sent, and another write is told which one
    // waits. A refresh that shows it settles it and says so once: the next write, of the same figures or
    // not, is another one and reaches the server. Shown by a refresh whose settling read failed, it is
    // still another write, planned on what the desk saw: told what the server recorded, it goes on the
    // next press. Not seen, the same figures are the first retried (sent once); other figures are told
    // what the server recorded, and go on the next press.
    void aLaterWriteIsNeverTakenForAnEarlierOne_data()
    {
        QTest::addColumn<Ecriture>("ecriture");
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("vu"); // "", "seen", "seen, unsettled"
        QTest::addColumn<bool>("autre");
        for (const Cas &c : cas()) {
            if (c.dit.isEmpty())
                continue;
            for (const QString &avant : {u"recorded"_s, u"absent"_s, u"unknown"_s})
                for (const QString &vu : {QString(), u"seen"_s, u"seen, unsettled"_s})
                    for (const bool autre : {false, true})
                        if (vu.isEmpty() || avant != u"unknown")
                            QTest::addRow("%s, %s%s, %s", c.nom, qPrintable(avant),
                                          qPrintable(vu.isEmpty() ? vu : u", "_s + vu),
                                          autre ? "other figures" : "same figures")
                                << c.ecriture << avant << vu << autre;
        }
    }
    void aLaterWriteIsNeverTakenForAnEarlierOne()
    {
        QFETCH(Ecriture, ecriture);
        QFETCH(QString, avant);
        QFETCH(QString, vu);
        QFETCH(bool, autre);
        const Cas &c = casDe(ecriture);
        TestClock horloge(QDateTime::currentDateTime());
        StockFixture f;
        remplir(f);
        const bool enregistre = avant != u"absent";
        f.pannes.prevoir(c.script, enregistre ? Panne::Coupee : Panne::CoupeeAvant);
        // From the write on, the stock cannot be read until the test lifts it.
        f.couperApresEcriture = true;
        const auto ecran = f.ouvrir(c.onglet);
        QPointer<FormDialog> dialog = ouvrir(*ecran, ecriture);
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->isToVerify() && !dialog->isBusy());
        dialog->reject(); // "Annuler": the write stays unknown, the dialog goes
        QTRY_VERIFY(!dialog);
        horloge.advance(120);
        if (avant != u"unknown")
            f.lecturesCoupees = false;
        const QString premiere = libelle(c);
        const bool regle = vu == u"seen";
        if (!vu.isEmpty()) {
            // "Actualiser" shows what became of the first and, when it can read it again, says so once.
            const QString dit = enregistre ? u"vert|"_s + Api::WriteText::settledRecorded(premiere)
                                           : u"orange|"_s + Api::WriteText::settledAbsent(premiere);
            QCOMPARE(f.actualiser(*ecran, StockScreen::Onglet(c.onglet), !regle), regle ? dit : QString());
        }

        dialog = ouvrir(*ecran, ecriture, autre);
        const auto appuyer = [&] {
            dialog->submitButton()->click();
            QTRY_VERIFY(!dialog || !dialog->isBusy());
        };
        appuyer();
        if (avant == u"unknown") {
            QVERIFY(dialog && dialog->isToVerify());
            QCOMPARE(dialog->submitButton()->text(), u"Vérifier"_s);
            QCOMPARE(messageShown(dialog),
                     autre ? Api::WriteText::heldBy(premiere) : Api::WriteText::unknown);
            QCOMPARE(f.s.server.count(c.script), 1);
            return;
        }
        if (enregistre && vu.isEmpty() && !autre) {
            // The first, retried on the record as it was shown: found, done, not sent again.
            QTRY_VERIFY(!dialog);
            QCOMPARE(messageShown(ecran.get()), c.dit);
            QCOMPARE(f.s.server.count(c.script), 1);
            QCOMPARE(tenu(f, ecriture), 1);
            return;
        }
        if (enregistre && !regle) {
            // Another write than the one recorded: told what the server recorded, not sent.
            QVERIFY(dialog && !dialog->isToVerify());
            QVERIFY(
                messageColoured(dialog).startsWith(u"orange|"_s + Api::WriteText::earlierMadeOf(premiere)));
            QCOMPARE(f.s.server.count(c.script), 1);
            appuyer();
        }
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(messageShown(ecran.get()), c.dit);
        QCOMPARE(f.s.server.count(c.script), 2);
        QCOMPARE(tenu(f, ecriture), enregistre ? 2 : 1);
    }

    // While its write is out the dialog stays: "Annuler" is off, and neither Escape nor closing the
    // window puts it away; its outcome is told in it once the reply comes.
    void aDialogStaysWhileItsWriteIsOut_data()
    {
        QTest::addColumn<Ecriture>("ecriture");
        for (const Cas &c : cas())
            if (c.ecriture != Ecriture::Inventaire)
                QTest::newRow(c.nom) << c.ecriture;
    }
    void aDialogStaysWhileItsWriteIsOut()
    {
        QFETCH(Ecriture, ecriture);
        const Cas &c = casDe(ecriture);
        StockFixture f;
        remplir(f);
        f.pannes.prevoir(c.script, Panne::Retenue);
        const auto ecran = f.ouvrir(c.onglet);
        const QPointer<FormDialog> dialog = ouvrir(*ecran, ecriture);
        dialog->submitButton()->click();
        QTRY_COMPARE(f.s.server.heldCount(c.script), 1);

        QVERIFY(dialog->isBusy());
        QVERIFY(!dialog->cancelButton()->isEnabled());
        dialog->reject();
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        QVERIFY(dialog->isVisible());

        f.s.server.release(c.script);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(tenu(f, ecriture), 1);
    }
};

} // namespace EcrituresStockTests

QTEST_MAIN(EcrituresStockTests::EcrituresStockTest)
#include "ecritures_stock_test.moc"
