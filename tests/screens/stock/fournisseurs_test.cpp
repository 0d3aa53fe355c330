// The suppliers' tab against a small store room on the fake server: the list searched and counted, the
// supplier created, changed and deactivated, its account with payments, returned packaging and debits.
#include "base/formatters.h"
#include "screens/stock/fournisseurs/ecriture_compte_dialog.h"
#include "screens/stock/fournisseurs/fournisseur_detail_panel.h"
#include "screens/stock/fournisseurs/fournisseur_form_dialog.h"
#include "screens/stock/fournisseurs/fournisseur_row_delegate.h"
#include "screens/stock/fournisseurs/fournisseurs_tab.h"
#include "screens/stock/stock_fixture.h"
#include "support/screenshots.h"
#include "widgets/app_theme.h"
#include "widgets/money_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace {
// Builds one packaging line as the server's JSON carries it; the count still out is sent minus
// returned, which the tests below rely on: 48 sent and 24 returned leaves 24 out, and 24 of 24
// leaves none.
QJsonObject emballageFournisseur(int produitId, const QString &nom, int envoyees, int retournees)
{
    return QJsonObject{{u"produit_id"_s, produitId},
                       {u"produit_nom"_s, nom},
                       {u"qte_envoyees"_s, envoyees},
                       {u"qte_retournees"_s, retournees}};
}

// Builds a supplier row with empty contact, email, address and notes, so only the id, name,
// telephone, balance and the optional credit entries and packaging lines differ from one row to
// the next.
QJsonObject fournisseurTab(int id, const QString &nom, const QString &telephone, double solde,
                           const QJsonArray &emballages = {}, const QJsonArray &credits = {})
{
    return QJsonObject{{u"id"_s, id},
                       {u"nom"_s, nom},
                       {u"contact"_s, QString()},
                       {u"telephone"_s, telephone},
                       {u"email"_s, QString()},
                       {u"adresse"_s, QString()},
                       {u"notes"_s, QString()},
                       {u"solde_credit"_s, solde},
                       {u"credits"_s, credits},
                       {u"emballages"_s, emballages}};
}

// Three suppliers. Supplier 1 owes 85000, with one product 24 out and another fully returned.
// Supplier 2 owes nothing and has no packaging. Supplier 3 owes 4500. The two positive balances
// make the "2 en crédit" count, and this order is the order the search rows expect.
void remplirFournisseurs(StockFixture &f)
{
    f.fournisseurs = {
        fournisseurTab(1, u"SOBEBRA"_s, u"+229 21 33 10 10"_s, 85000,
                       QJsonArray{emballageFournisseur(3, u"Béninoise"_s, 48, 24),
                                  emballageFournisseur(4, u"Flag"_s, 24, 24)}),
        fournisseurTab(2, u"Boulangerie du Port"_s, u"97 12 34 56"_s, 0),
        fournisseurTab(3, u"Eaux Possotomè"_s, u"96 00 00 01"_s, 4500),
    };
}

// Reduces suppliers to their names, in list order, so a whole displayed list is checked with one
// QCOMPARE.
QStringList nomsFournisseurs(const QList<Fournisseur> &liste)
{
    QStringList noms;
    for (const Fournisseur &f : liste)
        noms.append(f.nom);
    return noms;
}

// Waits for the silent read that follows a change made through the tab.
bool attendreFournisseurs(StockScreen &ecran, StockFixture &f, int avant)
{
    return StockFixture::attendreRelecture(ecran, avant, f.s.server);
}
} // namespace

// Each slot builds its own StockFixture, so the fake server's data, queued replies and request
// counts never carry over from one test to the next.
class FournisseursTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the text typed and the names expected, in list order. "BOULANG" finding the
    // bakery shows case is ignored. "12 34" matches inside supplier 2's telephone only. The
    // unaccented "possotome" finds nothing. A lone space keeps all three, but every telephone here
    // holds a space, so that row alone does not show whether the text is trimmed.
    void theListIsSearchedByNameOrTelephone_data()
    {
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("everyone") << QString()
                                  << QStringList{u"SOBEBRA"_s, u"Boulangerie du Port"_s, u"Eaux Possotomè"_s};
        QTest::newRow("capitals") << u"BOULANG"_s << QStringList{u"Boulangerie du Port"_s};
        QTest::newRow("digits of a telephone") << u"12 34"_s << QStringList{u"Boulangerie du Port"_s};
        QTest::newRow("accents are not folded") << u"possotome"_s << QStringList{};
        QTest::newRow("a space as typed")
            << u" "_s << QStringList{u"SOBEBRA"_s, u"Boulangerie du Port"_s, u"Eaux Possotomè"_s};
    }
    void theListIsSearchedByNameOrTelephone()
    {
        QFETCH(QString, recherche);
        QFETCH(QStringList, attendu);
        StockFixture f;
        remplirFournisseurs(f);
        // Opens the stock screen already on the suppliers' tab, served the three suppliers above.
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        // The list is read straight after the text is set, with no wait, so the filter must apply
        // at once when the field changes.
        tab->findChild<QLineEdit *>(u"rechercheFournisseur"_s)->setText(recherche);
        QCOMPARE(nomsFournisseurs(tab->fournisseursAffiches()), attendu);
        // The counts are over every supplier, whatever the search.
        QCOMPARE(tab->findChild<QLabel *>(u"nombreFournisseurs"_s)->text(), u"3 fournisseurs"_s);
        // Supplier 2's zero balance is not counted; 85000 and 4500 are.
        QCOMPARE(tab->findChild<QLabel *>(u"fournisseursEnCredit"_s)->text(), u"2 en crédit"_s);
        // isVisibleTo(tab) judges the empty-state widget against the tab, so the check holds
        // whether or not the window is on screen.
        QCOMPARE(tab->findChild<QWidget *>(u"aucunFournisseur"_s)->isVisibleTo(tab), attendu.isEmpty());
    }

    // Each row gives a supplier and the text expected under its name. With nothing owed and
    // nothing out, it is the telephone. Packaging out alone gives the count. A debt and packaging
    // give the amount and the count joined by a bullet. A negative balance with nothing out gives
    // an empty text, not the telephone.
    void rowDetails_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("detail");
        // Three sent and none returned, so three out.
        const QJsonArray troisDehors{emballageFournisseur(3, u"Flag"_s, 3, 0)};
        QTest::newRow("nothing owed, nothing out: the telephone")
            << fournisseurTab(1, u"A"_s, u"97 00"_s, 0) << u"97 00"_s;
        QTest::newRow("nothing owed, three out")
            << fournisseurTab(1, u"A"_s, u"97 00"_s, 0, troisDehors) << u"3 emb."_s;
        QTest::newRow("owed and out") << fournisseurTab(1, u"A"_s, u"97 00"_s, 5000, troisDehors)
                                      << Formatters::montant(5000) + u"  •  3 emb."_s;
        QTest::newRow("below zero, nothing out") << fournisseurTab(1, u"A"_s, u"97 00"_s, -200) << QString();
    }
    void rowDetails()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, detail);
        // detail is static and takes a parsed Fournisseur, so the rule is checked without building
        // a widget.
        QCOMPARE(FournisseurRowDelegate::detail(Fournisseur::fromJson(row)), detail);
    }

    // Built with empty operations and fed the suppliers directly, without the server. At
    // largeurCote the list and the selectionnezFournisseur widget sit side by side. One pixel
    // narrower, only one pane shows: the list, or, once a supplier is chosen, its detail, until
    // the back button brings the list back and clears the choice.
    void theLayoutFollowsTheWidth()
    {
        StockFixture f;
        remplirFournisseurs(f);
        FournisseursTab tab(FournisseursTab::Operations{});
        // StockAgregat::fromJson parses the same JSON the fixture serves, so the tab holds the
        // same Fournisseur values it would get from a read.
        tab.setFournisseurs(
            StockAgregat::fromJson(QJsonObject{{u"fournisseurs"_s, f.fournisseurs}}).fournisseurs);
        tab.show();
        // Processing events after the resize lets the layout react to the new width before any
        // visibility is checked.
        const auto largeur = [&tab](int l) {
            tab.resize(l, 600);
            QCoreApplication::processEvents();
        };
        auto *liste = tab.findChild<QWidget *>(u"listeFournisseursPanneau"_s);
        auto *invitation = tab.findChild<QWidget *>(u"selectionnezFournisseur"_s);
        // Both panes at exactly largeurCote, only one at largeurCote - 1: largeurCote is the
        // smallest width that keeps the side-by-side layout.
        largeur(FournisseursTab::largeurCote);
        QVERIFY(liste->isVisible());
        QVERIFY(invitation->isVisible());
        largeur(FournisseursTab::largeurCote - 1);
        QVERIFY(liste->isVisible());
        QVERIFY(!invitation->isVisible());
        // In the narrow layout, choosing swaps the list for the detail.
        tab.choisir(2);
        QVERIFY(!liste->isVisible());
        QVERIFY(tab.findChild<QWidget *>(u"enteteFournisseur"_s)->isVisible());
        tab.findChild<QToolButton *>(u"retourFournisseurs"_s)->click();
        QVERIFY(liste->isVisible());
        QVERIFY(!tab.choisi());
    }

    void aNewSupplierIsCreatedAndChosen()
    {
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->findChild<QPushButton *>(u"nouveauFournisseur"_s)->click();
        auto *dialog = tab->findChild<FournisseurFormDialog *>();
        QVERIFY(dialog);
        // A name made only of spaces leaves submit disabled, so the name is judged after trimming.
        lineEditOf(dialog, u"nomFournisseur"_s)->setText(u"   "_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
        // The surrounding spaces are dropped when sent: the body below holds the trimmed name.
        lineEditOf(dialog, u"nomFournisseur"_s)->setText(u"  Brasserie du Sud "_s);
        lineEditOf(dialog, u"telephoneFournisseur"_s)->setText(u"90 11 22 33"_s);
        dialog->findChild<QPlainTextEdit *>(u"notesFournisseur"_s)->setPlainText(u"Livre le lundi"_s);
        // The stock reads counted before submitting, so the wait can tell the reread after the
        // save from the first load.
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(ecran.get()), u"Fournisseur créé"_s);
        QVERIFY(attendreFournisseurs(*ecran, f, avant));
        // Untouched fields go as empty strings, the supplier is sent active, and a creation
        // carries no id.
        QCOMPARE(f.s.server.requestsTo(u"save_fournisseur.php"_s).first().body,
                 jsonText("{'nom':'Brasserie du Sud','contact':'','telephone':'90 11 22 33','email':'',"
                          "'adresse':'','notes':'Livre le lundi','actif':true}"));
        // After the reread the new supplier is the chosen one, its panel is built, and the count
        // is now 4.
        QCOMPARE(tab->choisi()->nom, u"Brasserie du Sud"_s);
        QVERIFY(tab->panneau());
        QCOMPARE(tab->findChild<QLabel *>(u"nombreFournisseurs"_s)->text(), u"4 fournisseurs"_s);
    }

    // A refused save keeps the form and what was typed.
    void aRefusedSaveKeepsTheForm()
    {
        StockFixture f;
        remplirFournisseurs(f);
        // Only the first save is refused: the same request sent again later in this test succeeds.
        f.s.server.enqueue(u"save_fournisseur.php"_s, FakeReply::error(u"Refusé"_s));
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(2);
        tab->panneau()->findChild<QPushButton *>(u"modifierFournisseur"_s)->click();
        auto *dialog = tab->findChild<FournisseurFormDialog *>();
        // The edit form opens filled with the chosen supplier's values.
        QCOMPARE(lineEditOf(dialog, u"nomFournisseur"_s)->text(), u"Boulangerie du Port"_s);
        lineEditOf(dialog, u"contactFournisseur"_s)->setText(u"M. Ahouansou"_s);
        dialog->submitButton()->click();
        // The error is shown on the dialog rather than on the screen, and the same dialog object
        // stays open.
        QTRY_COMPARE(messageShown(dialog), u"Erreur"_s);
        QCOMPARE(tab->findChild<FournisseurFormDialog *>(), dialog);
        QCOMPARE(lineEditOf(dialog, u"contactFournisseur"_s)->text(), u"M. Ahouansou"_s);

        // Sent again unchanged, it is a change like another.
        const int avant = f.s.server.count(u"get_stock.php"_s);
        // Waited for, since the button need not be enabled again the moment the refusal comes
        // back.
        QTRY_VERIFY(dialog->submitButton()->isEnabled());
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(ecran.get()), u"Fournisseur modifié"_s);
        QVERIFY(attendreFournisseurs(*ecran, f, avant));
        // An edit carries the supplier's id, 2 here, which the body of a creation lacks.
        QCOMPARE(f.s.server.requestsTo(u"save_fournisseur.php"_s).last().json().value(u"id"_s),
                 QJsonValue(2));
        // After the reread the same supplier is still chosen, now with the new contact.
        QCOMPARE(tab->choisi()->contact, u"M. Ahouansou"_s);
    }

    // Deactivated: no longer chosen, still listed until the stock is next read.
    void aDeletedSupplierStaysListedUntilTheNextRead()
    {
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(3);
        // The delete button asks for confirmation before anything is sent; this answers yes in
        // advance.
        answerNextConfirmation(true);
        tab->panneau()->findChild<QPushButton *>(u"supprimerFournisseur"_s)->click();
        QTRY_COMPARE(messageShown(ecran.get()), u"Fournisseur supprimé"_s);
        QCOMPARE(f.s.server.requestsTo(u"supprimer_fournisseur.php"_s).first().json().value(u"id"_s),
                 QJsonValue(3));
        // Waited for, since the choice is cleared only once the reply is handled.
        QTRY_VERIFY(!tab->choisi());
        // The list keeps all three and only the first stock read was made, so a deletion starts no
        // reread.
        QCOMPARE(tab->fournisseurs().size(), 3);
        QCOMPARE(f.s.server.count(u"get_stock.php"_s), 1);
    }

    void aPaymentTakesBackPackaging()
    {
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(1);
        tab->panneau()->findChild<QPushButton *>(u"paiementFournisseur"_s)->click();
        auto *dialog = tab->findChild<EcritureCompteDialog *>();
        QVERIFY(dialog);
        // Only what is out is offered: the Flag, all returned, is not.
        QVERIFY(lineEditOf(dialog, u"retour_3"_s));
        QVERIFY(!lineEditOf(dialog, u"retour_4"_s));
        QVERIFY(!dialog->submitButton()->isEnabled()); // no amount yet
        lineEditOf(dialog, u"montantEcriture"_s)->setText(u"50 000"_s);
        // No more back than is out.
        lineEditOf(dialog, u"retour_3"_s)->setText(u"30"_s);
        // 30 is more than the 24 out, so submit is disabled and the field gives the limit.
        QVERIFY(!dialog->submitButton()->isEnabled());
        QCOMPARE(dialog->findChild<MoneyField *>(u"retour_3"_s)->error(), u"Au plus 24 en cours"_s);
        lineEditOf(dialog, u"retour_3"_s)->setText(u"20"_s);
        // The reason's surrounding spaces are trimmed in the body below.
        lineEditOf(dialog, u"motifEcriture"_s)->setText(u" Chèque 1042 "_s);
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(ecran.get()), u"Paiement enregistré"_s);
        QVERIFY(attendreFournisseurs(*ecran, f, avant + 1)); // the write reads the account before it is sent
        // "50 000" typed with a space goes as 50000.0, and only the product with a return entered
        // is sent, with 20 returned.
        QCOMPARE(f.s.server.requestsTo(u"save_fournisseur_credit.php"_s).first().body,
                 jsonText("{'fournisseur_id':1,'type':'paiement','montant':50000.0,'motif':'Chèque 1042',"
                          "'emballages':[{'produit_id':3,'qte_retournees':20}]}"));
        // The same supplier, with what the server now holds.
        QCOMPARE(tab->choisi()->id, 1);
        // 85000 - 50000 = 35000, and 24 out less 20 returned leaves 4.
        QCOMPARE(tab->choisi()->soldeCredit, 35000.0);
        QCOMPARE(tab->choisi()->totalEmballagesEnCours(), 4);
        QCOMPARE(tab->panneau()->findChild<QLabel *>(u"soldeFournisseur"_s)->text(),
                 Formatters::montant(35000));
    }

    // A debit offers no packaging returns and sends an empty list.
    void aDebitSendsNoPackaging()
    {
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(2);
        tab->panneau()->findChild<QPushButton *>(u"debitFournisseur"_s)->click();
        auto *dialog = tab->findChild<EcritureCompteDialog *>();
        QVERIFY(!dialog->findChild<QWidget *>(u"emballagesRetournes"_s));
        // Zero is not an amount: submit stays disabled.
        lineEditOf(dialog, u"montantEcriture"_s)->setText(u"0"_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
        lineEditOf(dialog, u"montantEcriture"_s)->setText(u"12500"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(ecran.get()), u"Débit enregistré"_s);
        QCOMPARE(
            f.s.server.requestsTo(u"save_fournisseur_credit.php"_s).first().body,
            jsonText("{'fournisseur_id':2,'type':'debit','montant':12500.0,'motif':'','emballages':[]}"));
        // The fake server's balance for supplier 2 goes from 0 to 12500, so a debit raises what is
        // owed. It is waited for, as it is written once the request is handled.
        QTRY_COMPARE(f.fournisseur(2).value(u"solde_credit"_s).toDouble(), 12500.0);
    }

    // A payment refused by the server keeps the dialog and what was typed, and is not counted.
    void aRefusedPaymentKeepsTheDialog()
    {
        StockFixture f;
        remplirFournisseurs(f);
        // The refusal's text is what the dialog must show word for word.
        f.s.server.enqueue(u"save_fournisseur_credit.php"_s,
                           FakeReply::error(u"Montant supérieur au solde"_s));
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(3);
        // ouvrirEcriture with "paiement" opens the same dialog as the panel's payment button,
        // without going through the panel.
        tab->ouvrirEcriture(u"paiement"_s);
        auto *dialog = tab->findChild<EcritureCompteDialog *>();
        lineEditOf(dialog, u"montantEcriture"_s)->setText(u"9000"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Montant supérieur au solde"_s);
        QCOMPARE(tab->findChild<EcritureCompteDialog *>(), dialog);
        QCOMPARE(lineEditOf(dialog, u"montantEcriture"_s)->text(), u"9000"_s);
        // The fake server's balance is unchanged at 4500.
        QCOMPARE(f.fournisseur(3).value(u"solde_credit"_s).toDouble(), 4500.0);
    }

    // Choosing one supplier after another, and reading again, keeps one panel: the one before goes whole.
    void theDetailIsMadeAgainWithoutLeavingTheOldOne()
    {
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(1);
        // Flushing deferred deletions makes a replaced panel really gone before children are
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The scroll areas after one choice are the baseline. Four more choices, going back to
        // suppliers 1 and 2, must leave the same number.
        const qsizetype zones = tab->findChildren<QScrollArea *>().size();
        for (int id : {2, 3, 1, 2}) {
            tab->choisir(id);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(tab->findChildren<QScrollArea *>().size(), zones);
        QCOMPARE(tab->findChildren<FournisseurDetailPanel *>().size(), 1);
    }

    // What calls for attention draws the card's border in its colour: the account of a supplier owed money
    // red, packaging still out orange; settled, the theme's border.
    void attentionBorders_data()
    {
        // Each row gives the supplier chosen, the card's object name and the colour expected at
        // the top of its border.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("carte");
        QTest::addColumn<QColor>("bord");
        QTest::newRow("owed") << 1 << u"compteFournisseur"_s << AppTheme::negative();
        QTest::newRow("packaging out") << 1 << u"emballagesFournisseur"_s << AppTheme::pending();
        // Supplier 2 owes nothing, so its account card keeps the theme's own border.
        QTest::newRow("nothing owed") << 2 << u"compteFournisseur"_s << AppTheme::current().border;
    }
    void attentionBorders()
    {
        QFETCH(int, id);
        QFETCH(QString, carte);
        QFETCH(QColor, bord);
        // The cards' borders are drawn by the application's style sheet.
        AppTheme::apply(false);
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(id);
        QWidget *boite = tab->panneau()->findChild<QWidget *>(carte);
        QVERIFY(boite);
        // The middle of the top row of the grabbed card lies on its border. rgb() drops alpha, so
        // only the colour is compared.
        const QImage image = boite->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, 0).rgb(), bord.rgb());
    }

    // Deleted at another desk while its payment was being typed: nothing is sent, and the dialog says why
    // rather than that the server does not answer.
    void aPaymentToASupplierJustDeletedIsNotSent()
    {
        StockFixture f;
        remplirFournisseurs(f);
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(3);
        tab->ouvrirEcriture(u"paiement"_s);
        auto *dialog = tab->findChild<EcritureCompteDialog *>();
        // Supplier 3 is removed from the fixture's data after the dialog opened. A payment reads
        // the account before the write is sent, so the removal is found there and no save goes
        // out.
        f.fournisseurs.removeAt(2);
        lineEditOf(dialog, u"montantEcriture"_s)->setText(u"4500"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog),
                     u"Ce fournisseur a été supprimé : rien n'a été enregistré sur son compte."_s);
        QCOMPARE(f.s.server.count(u"save_fournisseur_credit.php"_s), 0);
    }

    // Returns go in the order of the supplier's packaging, each line with its own count, two lines of one
    // product included.
    void returnsFollowThePackagingLines()
    {
        // Two lines for product 7 with a product 3 line between them.
        StockFixture f;
        f.fournisseurs = {fournisseurTab(1, u"SOBEBRA"_s, u"21 33"_s, 85000,
                                         QJsonArray{emballageFournisseur(7, u"Casier 33 cl"_s, 10, 0),
                                                    emballageFournisseur(3, u"Béninoise"_s, 48, 24),
                                                    emballageFournisseur(7, u"Casier 33 cl"_s, 6, 0)})};
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(1);
        tab->ouvrirEcriture(u"paiement"_s);
        auto *dialog = tab->findChild<EcritureCompteDialog *>();
        lineEditOf(dialog, u"montantEcriture"_s)->setText(u"1000"_s);
        // Both retour_7 fields are found by the same name, in the order the lines are laid out.
        const QList<MoneyField *> casiers = dialog->findChildren<MoneyField *>(u"retour_7"_s);
        QCOMPARE(casiers.size(), 2);
        casiers.at(0)->lineEdit()->setText(u"4"_s);
        casiers.at(1)->lineEdit()->setText(u"6"_s);
        lineEditOf(dialog, u"retour_3"_s)->setText(u"2"_s);
        QVERIFY(dialog->submitButton()->isEnabled());
        // retours() keeps the lines' order and does not merge the two product 7 lines: 4 and 6
        // stay apart rather than becoming 10.
        QCOMPARE(dialog->retours(), (QList<EmballageRetour>{{7, 4}, {3, 2}, {7, 6}}));
    }

    // A debit is shown with "+ " and, without a reason, as "Livraison". A payment is shown with "-
    // " and as "Paiement". A given reason replaces either label. A date that parses is shortened
    // to day, month and two-digit year, one that does not is shown as written, and none gives an
    // empty text.
    void accountEntries_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QString>("date");
        QTest::newRow("a debt without reason")
            << jsonObject("{'type':'debit','montant':185000,'created_at':"
                          "'2025-05-27 10:00:00'}")
            << u"Livraison"_s << u"+ "_s + Formatters::montant(185000) << u"27/05/25"_s;
        QTest::newRow("a payment without reason or date")
            << jsonObject("{'type':'paiement','montant':100000}") << u"Paiement"_s
            << u"- "_s + Formatters::montant(100000) << QString();
        QTest::newRow("a reason, a date as written")
            << jsonObject("{'type':'paiement','montant':5,'motif':'Avoir','created_at':'hier'}") << u"Avoir"_s
            << u"- "_s + Formatters::montant(5) << u"hier"_s;
    }
    void accountEntries()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, libelle);
        QFETCH(QString, montant);
        QFETCH(QString, date);
        const FournisseurCredit c = FournisseurCredit::fromJson(row);
        QCOMPARE(FournisseurDetailPanel::libelleEcriture(c), libelle);
        QCOMPARE(FournisseurDetailPanel::montantEcriture(c), montant);
        QCOMPARE(FournisseurDetailPanel::dateEcriture(c.createdAt), date);
    }

    void theAccountShowsFiveEntries()
    {
        // Seven debits, of 1000 to 1006, so the five shown are told apart.
        QJsonArray credits;
        for (int i = 0; i < 7; ++i)
            credits.append(QJsonObject{{u"type"_s, u"debit"_s}, {u"montant"_s, 1000 + i}});
        FournisseurDetailPanel panneau(
            Fournisseur::fromJson(fournisseurTab(1, u"SOBEBRA"_s, QString(), 0, {}, credits)));
        // Only five entry widgets are built from seven entries. With no packaging, the
        // aucunEmballage label is shown instead.
        QCOMPARE(panneau.findChildren<QWidget *>(u"ecritureCompte"_s).size(), 5);
        QVERIFY(panneau.findChild<QLabel *>(u"aucunEmballage"_s));
    }

    void screenshots()
    {
        // Skipped unless a folder is set for the pictures.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        StockFixture f;
        remplirFournisseurs(f);
        // Supplier 1 is given one debit and one payment so its account has entries in the
        // pictures.
        QJsonObject sobebra = f.fournisseurs[0].toObject();
        sobebra.insert(u"credits"_s,
                       QJsonArray{jsonObject("{'type':'debit','montant':185000,'motif':'Livraison bon "
                                             "A-101','created_at':'2025-05-27 10:00:00'}"),
                                  jsonObject("{'type':'paiement','montant':100000,'motif':'Règlement "
                                             "partiel','created_at':'2025-06-08 15:30:00'}")});
        f.fournisseurs[0] = sobebra;
        const auto ecran = f.ouvrir(StockScreen::OngletFournisseurs);
        FournisseursTab *tab = ecran->fournisseursTab();
        tab->choisir(1);
        // The lambda runs once per theme, told whether the dark one is on, and saves the screen
        // wide and narrow, then the payment dialog.
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            // Chosen again at the start of each pass, so both themes picture the same selection.
            tab->choisir(1);
            ecran->resize(1200, 720);
            QCoreApplication::processEvents();
            Screenshots::save(ecran.get(), u"stock_fournisseurs_large_"_s + theme);
            ecran->resize(480, 720);
            QCoreApplication::processEvents();
            Screenshots::save(ecran.get(), u"stock_fournisseurs_etroit_"_s + theme);
            tab->ouvrirEcriture(u"paiement"_s);
            auto *paiement = tab->findChild<EcritureCompteDialog *>();
            paiement->show();
            QCoreApplication::processEvents();
            Screenshots::save(paiement, u"stock_paiement_"_s + theme);
            // Rejecting closes the dialog, and flushing deferred deletions clears it before the
            // next pass looks up a dialog with findChild.
            paiement->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    }
};

// QTEST_MAIN makes the application the widgets need and runs every slot, once for each row of its
// _data slot.
QTEST_MAIN(FournisseursTest)
#include "fournisseurs_test.moc"
