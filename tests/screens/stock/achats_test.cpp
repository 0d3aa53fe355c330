// Purchasing against a small store room on the fake server: orders created with their lines and printed,
// and their reception in one or several deliveries, which must reach the stock and the supplier's account
// once and exactly as typed.
#include "base/clock.h"
#include "base/formatters.h"
#include "documents/bon_commande_pdf.h"
#include "screens/stock/commandes/appro_card_delegate.h"
#include "screens/stock/commandes/appro_form_dialog.h"
#include "screens/stock/commandes/appros_tab.h"
#include "screens/stock/commandes/reception_dialog.h"
#include "screens/stock/stock_fixture.h"
#include "support/pdf_read_back.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/test_clock.h"
#include "widgets/date_field.h"
#include "widgets/error_box.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {
QJsonObject fournisseurAchats(int id, const QString &nom, double solde = 0)
{
    return QJsonObject{{u"id"_s, id},
                       {u"nom"_s, nom},
                       {u"telephone"_s, u"97 00 11 22"_s},
                       {u"solde_credit"_s, solde},
                       {u"credits"_s, QJsonArray{}},
                       {u"emballages"_s, QJsonArray{}}};
}

// An order of a Castel at 500 and a wine at 1000 by the bottle, 10 and 4.5 ordered.
QJsonObject commandeAchats(int id, const QJsonValue &fournisseurId, const QString &statut = u"commande"_s)
{
    QJsonObject appro{{u"id"_s, id},
                      {u"fournisseur_nom"_s, fournisseurId.isNull() ? QString() : u"SOBEBRA"_s},
                      {u"date_commande"_s, u"2026-03-01"_s},
                      {u"statut"_s, statut},
                      {u"total_ht"_s, 9500},
                      {u"lignes"_s, QJsonArray{QJsonObject{{u"id"_s, 11},
                                                           {u"produit_id"_s, 1},
                                                           {u"produit_nom"_s, u"Castel"_s},
                                                           {u"produit_unite"_s, u"bouteille"_s},
                                                           {u"qte_commandee"_s, 10},
                                                           {u"qte_recue"_s, 0},
                                                           {u"prix_unitaire"_s, 500}},
                                               QJsonObject{{u"id"_s, 12},
                                                           {u"produit_id"_s, 2},
                                                           {u"produit_nom"_s, u"Vin"_s},
                                                           {u"produit_unite"_s, u"bouteille"_s},
                                                           {u"qte_commandee"_s, 4.5},
                                                           {u"qte_recue"_s, 0},
                                                           {u"prix_unitaire"_s, 1000}}}}};
    if (!fournisseurId.isNull())
        appro.insert(u"fournisseur_id"_s, fournisseurId);
    return appro;
}

void remplirAchats(StockFixture &f, const QJsonValue &fournisseurId = 7)
{
    f.produits = {produitJson(1, u"Castel"_s, u"biere"_s, 20, 5, 500),
                  produitJson(2, u"Vin"_s, u"alcool"_s, 1, 2, 1000)};
    f.fournisseurs = {fournisseurAchats(7, u"SOBEBRA"_s, 1000)};
    f.appros = {commandeAchats(50, fournisseurId)};
}

QLineEdit *champAchats(QWidget *parent, const QString &nom, int rang)
{
    const auto champs = parent->findChildren<MoneyField *>(nom);
    return rang < champs.size() ? champs.at(rang)->lineEdit() : nullptr;
}

ReceptionDialog *ouvrirReception(StockScreen &ecran, int id)
{
    for (const StockAppro &a : ecran.donnees().appros)
        if (a.id == id)
            Q_EMIT ecran.approsTab()->receptionner(a);
    return ecran.findChild<ReceptionDialog *>();
}

// The stock and what the hotel owes, as the fixture's server holds them after the receptions.
std::tuple<double, double, double> veriteAchats(const StockFixture &f)
{
    return {f.produit(1).value(u"stock_actuel"_s).toDouble(),
            f.produit(2).value(u"stock_actuel"_s).toDouble(),
            f.fournisseur(7).value(u"solde_credit"_s).toDouble()};
}

// Confirms the reception, waits for the dialog to close and for the stock read again then to be on screen,
// and gives the message shown. The reception reads the stock itself (what the order held before, and after
// a lost reply), but only the screen's own read, after the dialog closed, is shown.
QString recevoir(StockScreen &ecran, ReceptionDialog *dialog)
{
    const QPointer<ReceptionDialog> garde(dialog);
    QSignalSpy lectures(&ecran, &StockScreen::charge);
    dialog->submitButton()->click();
    if (!QTest::qWaitFor([&] { return !garde; }))
        return {};
    const QString message = messageShown(&ecran);
    // The message stands whether or not the read that follows it came in time.
    (void)QTest::qWaitFor([&] { return !lectures.isEmpty(); });
    return message;
}
} // namespace

class AchatsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anOrderGoesWithItsLinesAndPrints()
    {
        StockFixture f;
        remplirAchats(f);
        f.appros = {};
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        QVERIFY(ecran->findChild<QWidget *>(u"aucunAppro"_s)->isVisibleTo(ecran->approsTab()));
        ecran->findChild<QPushButton *>(u"creerCommande"_s)->click();
        auto *dialog = ecran->findChild<ApproFormDialog *>();
        QVERIFY(dialog);
        QVERIFY(!dialog->submitButton()->isEnabled()); // no line yet
        auto *fournisseur = dialog->findChild<QComboBox *>(u"fournisseurCommande"_s);
        fournisseur->setCurrentIndex(fournisseur->findData(7));
        lineEditOf(dialog, u"notesCommande"_s)->setText(u"  Livraison mardi  "_s);
        for (int i = 0; i < 3; ++i)
            dialog->ajouterLigne();
        const auto produits = dialog->findChildren<QComboBox *>(u"produitLigne"_s);
        produits[2]->setCurrentIndex(1);
        champAchats(dialog, u"qteLigne"_s, 0)->setText(u"2,5"_s);
        champAchats(dialog, u"prixLigne"_s, 0)->setText(u"1 000"_s);
        // A line with no quantity is left out; a quantity that is no number is refused, not dropped.
        champAchats(dialog, u"prixLigne"_s, 1)->setText(u"300"_s);
        champAchats(dialog, u"qteLigne"_s, 2)->setText(u"1.2.3"_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
        QCOMPARE(dialog->findChildren<MoneyField *>(u"qteLigne"_s)[2]->error(), u"Quantité invalide"_s);
        champAchats(dialog, u"qteLigne"_s, 2)->setText(u"6"_s);
        champAchats(dialog, u"prixLigne"_s, 2)->setText(u"900"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"totalCommande"_s)->text(),
                 u"Total : "_s + Formatters::montant(2500 + 5400));
        const QByteArray jour = Clock::now().date().toString(Qt::ISODate).toUtf8();
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->submitButton()->click();
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));

        QCOMPARE(f.s.server.requestsTo(u"save_appro.php"_s).first().body,
                 jsonText("{'fournisseur_id':7,'date_commande':'" + jour +
                          "','notes':'Livraison mardi',"
                          "'lignes':[{'produit_id':1,'qte_commandee':2.5,'prix_unitaire':1000.0},"
                          "{'produit_id':2,'qte_commandee':6.0,'prix_unitaire':900.0}]}"));
        QCOMPARE(messageShown(ecran.get()), u"Commande enregistrée"_s);
        QCOMPARE(ecran->badge(StockScreen::OngletAppros), 1);

        // Printed: the purchase order of the new order, read back from its preview.
        const StockAppro commande = ecran->donnees().appros.first();
        Q_EMIT ecran->approsTab()->imprimer(commande);
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = ecran->findChild<PdfPreviewDialog *>()) != nullptr);
        QTRY_VERIFY(apercu->document() && apercu->document()->pageCount() > 0);
        const QString texte = apercu->document()->getAllText(0).text();
        for (const QString &attendu :
             {BonCommandePdf::numero(commande.id), u"SOBEBRA"_s, u"Castel"_s, u"Vin"_s})
            QVERIFY2(texte.contains(attendu), qPrintable(attendu));
        QCOMPARE(apercu->windowTitle(), u"Bon de commande "_s + BonCommandePdf::numero(commande.id));
        apercu->close();
    }

    void anOrderNeedsProducts()
    {
        StockFixture f;
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ecran->findChild<QPushButton *>(u"nouvelleCommande"_s)->click();
        QVERIFY(!ecran->findChild<ApproFormDialog *>());
        QCOMPARE(messageShown(ecran.get()), u"Créez d'abord des produits avant de commander"_s);
    }

    void withoutSupplierTheOrderSaysSo()
    {
        StockFixture f;
        remplirAchats(f);
        f.fournisseurs = {};
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ecran->findChild<QPushButton *>(u"nouvelleCommande"_s)->click();
        auto *dialog = ecran->findChild<ApproFormDialog *>();
        QVERIFY(dialog->findChild<QLabel *>(u"aucunFournisseur"_s));
        dialog->ajouterLigne();
        champAchats(dialog, u"qteLigne"_s, 0)->setText(u"3"_s);
        QVERIFY(!dialog->fournisseurId());
        dialog->findChild<QToolButton *>(u"retirerLigne"_s)->click();
        QTRY_COMPARE(dialog->nombreLignes(), 0);
        QVERIFY(!dialog->submitButton()->isEnabled());
        QVERIFY(dialog->findChild<QPushButton *>(u"ajouterUnArticle"_s)->isVisibleTo(dialog));
    }

    void cardTexts_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<QString>("sousTitre");
        QTest::addColumn<int>("boutons");
        const QString total = Formatters::montant(9500);
        QTest::newRow("ordered, two lines") << commandeAchats(1, 7) << u"SOBEBRA"_s << u"Commandé"_s
                                            << u"01/03/2026  •  2 articles  •  "_s + total << 2;
        QTest::newRow("in part, no supplier")
            << commandeAchats(2, QJsonValue::Null, u"partiel"_s) << u"Sans fournisseur"_s << u"Partiel"_s
            << u"01/03/2026  •  2 articles  •  "_s + total << 2;
        QTest::newRow("received: print only") << commandeAchats(3, 7, u"recu"_s) << u"SOBEBRA"_s << u"Reçu"_s
                                              << u"01/03/2026  •  2 articles  •  "_s + total << 1;
        QJsonObject vide = commandeAchats(4, 7, u"annulee"_s);
        vide.insert(u"lignes"_s, QJsonArray{QJsonObject{{u"id"_s, 1}}});
        vide.insert(u"date_commande"_s, u"bientôt"_s);
        QTest::newRow("unknown status, one line, date as written")
            << vide << u"SOBEBRA"_s << u"Commandé"_s << u"bientôt  •  1 article  •  "_s + total << 2;
    }
    void cardTexts()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, titre);
        QFETCH(QString, statut);
        QFETCH(QString, sousTitre);
        QFETCH(int, boutons);
        const StockAppro a = StockAppro::fromJson(row);
        QCOMPARE(ApproCardDelegate::titre(a), titre);
        QCOMPARE(ApproCardDelegate::statutLabel(a.statut), statut);
        QCOMPARE(ApproCardDelegate::sousTitre(a), sousTitre);
        RecordTableModel<StockAppro> modele(
            {{u"Commande"_s, [](const StockAppro &r) { return r.fournisseurNom; }}});
        modele.setRecords({a});
        ApproCardDelegate delegue(modele, [](int) { return true; });
        QCOMPARE(delegue.buttons(QRect(0, 0, 500, 300), modele.index(0, 0)).size(), boutons);
    }

    void theOrderFileNameIsAFileName_data()
    {
        QTest::addColumn<QString>("fournisseur");
        QTest::addColumn<QString>("nom");
        QTest::newRow("spaces") << u"Brasserie du Sud"_s << u"BC-000042_Brasserie_du_Sud.pdf"_s;
        QTest::newRow("a slash no longer names a folder")
            << u"Eaux / Jus SA"_s << u"BC-000042_Eaux___Jus_SA.pdf"_s;
        QTest::newRow("no supplier") << QString() << u"BC-000042.pdf"_s;
    }
    void theOrderFileNameIsAFileName()
    {
        QFETCH(QString, fournisseur);
        QFETCH(QString, nom);
        QJsonObject row = commandeAchats(42, 7);
        row.insert(u"fournisseur_nom"_s, fournisseur);
        QCOMPARE(ApprosTab::nomFichier(StockAppro::fromJson(row)), nom);
    }

    // Two deliveries: the second opens on what remains, 2.25 kept as 2.25, and the stock and the supplier's
    // account end as the server computes them, each delivery counted once.
    void aPartialThenASecondReception()
    {
        StockFixture f;
        remplirAchats(f);
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ReceptionDialog *dialog = ouvrirReception(*ecran, 50);
        QVERIFY(dialog);
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 0)->text(), u"10"_s);
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 1)->text(), u"4.5"_s);
        QCOMPARE(champAchats(dialog, u"prixRecu"_s, 0)->text(), u"500"_s);
        champAchats(dialog, u"qteRecue"_s, 0)->setText(u"6"_s);
        champAchats(dialog, u"qteRecue"_s, 1)->setText(u"2,25"_s);
        dialog->findChildren<QLineEdit *>(u"emballagesRecus"_s)[0]->setText(u"12"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"totalReception"_s)->text(),
                 u"Total : "_s + Formatters::montant(5250));
        QCOMPARE(recevoir(*ecran, dialog), u"Réception enregistrée — stock mis à jour"_s);
        QCOMPARE(f.s.server.requestsTo(u"recevoir_appro.php"_s).first().json().value(u"lignes"_s).toArray(),
                 QJsonDocument::fromJson(
                     jsonText("[{'ligne_id':11,'qte_recue':6,'prix_unitaire':500,'emballages':12},"
                              "{'ligne_id':12,'qte_recue':2.25,'prix_unitaire':1000,"
                              "'emballages':0}]"))
                     .array());
        QCOMPARE(veriteAchats(f), std::make_tuple(26.0, 3.25, 1000.0 + 5250));
        QCOMPARE(ecran->donnees().appros.first().statut, u"partiel"_s);

        dialog = ouvrirReception(*ecran, 50);
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 0)->text(), u"4"_s);
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 1)->text(), u"2.25"_s);
        QCOMPARE(recevoir(*ecran, dialog), u"Réception enregistrée — stock mis à jour"_s);
        QCOMPARE(veriteAchats(f), std::make_tuple(30.0, 5.5, 1000.0 + 9500));
        QCOMPARE(ecran->donnees().appros.first().statut, u"recu"_s);
        QCOMPARE(ecran->donnees().fournisseurs.first().totalEmballagesEnCours(), 12);
        QCOMPARE(ecran->badge(StockScreen::OngletAppros), 0);
    }

    void aReceptionIsRefusedBeforeItIsSent_data()
    {
        QTest::addColumn<QStringList>("quantites");
        QTest::addColumn<QStringList>("prix");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("nothing received") << QStringList{u""_s, u"0"_s} << QStringList{u"500"_s, u"1000"_s}
                                          << u"Entrez au moins une quantité reçue."_s;
        QTest::newRow("a line received without its price")
            << QStringList{u"3"_s, u"1"_s} << QStringList{u"500"_s, u""_s}
            << u"Entrez le prix unitaire de chaque article reçu."_s;
    }
    void aReceptionIsRefusedBeforeItIsSent()
    {
        QFETCH(QStringList, quantites);
        QFETCH(QStringList, prix);
        QFETCH(QString, erreur);
        StockFixture f;
        remplirAchats(f, QJsonValue::Null);
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ReceptionDialog *dialog = ouvrirReception(*ecran, 50);
        // An order without supplier takes no packaging and says nothing of a debit.
        QVERIFY(dialog->findChildren<QLineEdit *>(u"emballagesRecus"_s).isEmpty());
        QVERIFY(!dialog->findChild<QLabel *>(u"noteDebit"_s));
        for (int i = 0; i < 2; ++i) {
            champAchats(dialog, u"qteRecue"_s, i)->setText(quantites[i]);
            champAchats(dialog, u"prixRecu"_s, i)->setText(prix[i]);
        }
        dialog->submitButton()->click();
        QCOMPARE(dialog->erreur(), erreur);
        QTest::qWait(50);
        QCOMPARE(f.s.server.count(u"recevoir_appro.php"_s), 0);
        // Put right, the message goes before the request.
        champAchats(dialog, u"qteRecue"_s, 0)->setText(u"1"_s);
        champAchats(dialog, u"prixRecu"_s, 0)->setText(u"500"_s);
        champAchats(dialog, u"prixRecu"_s, 1)->setText(u"1000"_s);
        QVERIFY(!recevoir(*ecran, dialog).isEmpty());
        QCOMPARE(f.s.server.requestsTo(u"recevoir_appro.php"_s)
                     .first()
                     .json()
                     .value(u"lignes"_s)
                     .toArray()
                     .first()
                     .toObject()
                     .value(u"emballages"_s),
                 QJsonValue(0));
    }

    void aRefusalSaysTheServersReason()
    {
        StockFixture f;
        remplirAchats(f);
        f.s.server.enqueue(u"recevoir_appro.php"_s, FakeReply::error(u"Commande déjà réceptionnée"_s));
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ReceptionDialog *dialog = ouvrirReception(*ecran, 50);
        dialog->submitButton()->click();
        QTRY_COMPARE(dialog->erreur(), u"Commande déjà réceptionnée"_s);
        QCOMPARE(ecran->findChild<ReceptionDialog *>(), dialog);
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 0)->text(), u"10"_s);
    }

    // The server recorded the reception but its reply was lost: the order read back shows it, so the
    // reception counts as done and is not sent again.
    void aLostReplyIsReadBackNotSentAgain()
    {
        StockFixture f;
        remplirAchats(f);
        f.receptionSansReponse = true;
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ReceptionDialog *dialog = ouvrirReception(*ecran, 50);
        QCOMPARE(recevoir(*ecran, dialog), u"Réception enregistrée — stock mis à jour"_s);
        QCOMPARE(f.s.server.count(u"recevoir_appro.php"_s), 1);
        QCOMPARE(veriteAchats(f), std::make_tuple(30.0, 5.5, 1000.0 + 9500));
    }

    // Lost reply and a failed read back: the outcome is unknown, said so; confirming again checks the
    // order first, finds the reception, and sends nothing.
    void aRetryAfterAnUnknownOutcomeSendsOneReception()
    {
        StockFixture f;
        remplirAchats(f);
        f.receptionSansReponse = true;
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ReceptionDialog *dialog = ouvrirReception(*ecran, 50);
        f.s.server.on(u"recevoir_appro.php"_s, [&f](const RecordedRequest &r) {
            const FakeReply reponse = f.recevoirAppro(r);
            f.stockEnPanne = true; // the read back fails too
            return reponse;
        });
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->erreur().startsWith(u"Résultat inconnu"_s));
        QCOMPARE(ecran->findChild<ReceptionDialog *>(), dialog);

        f.stockEnPanne = false;
        QCOMPARE(recevoir(*ecran, dialog), u"Réception enregistrée — stock mis à jour"_s);
        QCOMPARE(f.s.server.count(u"recevoir_appro.php"_s), 1);
        QCOMPARE(veriteAchats(f), std::make_tuple(30.0, 5.5, 1000.0 + 9500));
        QVERIFY(!ecran->findChild<ReceptionDialog *>());
    }

    // A delivery of 6 Castel whose reception's reply was lost: found recorded later, found absent once the
    // server could have finished, or left unknown while the stock cannot be read; the dialog is put away,
    // and the desk refreshes the tab, or not. Then the same reception is pressed again, or the second
    // delivery (4 Castel and 2 wine), or another order's. Each reception reaches the stock once, none is
    // lost, and "Réception enregistrée" is said only of one that was made. A reception entered once a read
    // showed the first is another one, whatever its lines: it is sent.
    void aLaterReceptionIsNeverTakenForAnEarlierOne_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("ensuite");
        // The tab refreshed before the next reception: "", "seen", or "seen, unsettled" (the read that would
        // settle the first failed).
        QTest::addColumn<QString>("vu");
        for (const char *avant : {"found", "absent", "unknown"})
            for (const char *ensuite : {"same", "second delivery", "other order"})
                QTest::addRow("%s, %s", avant, ensuite)
                    << QString::fromUtf8(avant) << QString::fromUtf8(ensuite) << QString();
        for (const char *avant : {"found", "absent"})
            for (const char *vu : {"seen", "seen, unsettled"})
                for (const char *ensuite : {"same", "second delivery"})
                    QTest::addRow("%s, %s, %s", avant, vu, ensuite)
                        << QString::fromUtf8(avant) << QString::fromUtf8(ensuite) << QString::fromUtf8(vu);
    }
    void aLaterReceptionIsNeverTakenForAnEarlierOne()
    {
        QFETCH(QString, avant);
        QFETCH(QString, ensuite);
        QFETCH(QString, vu);
        const bool autreCommande = ensuite == u"other order";
        const bool deuxieme = ensuite == u"second delivery";
        TestClock horloge(QDateTime::currentDateTime());
        StockFixture f;
        remplirAchats(f);
        f.appros.append(commandeAchats(51, 7));
        const QString script = u"recevoir_appro.php"_s;
        f.pannes.prevoir(script, avant == u"absent" ? PannesEcriture::Panne::CoupeeAvant
                                                    : PannesEcriture::Panne::Coupee);
        // The stock cannot be read from the reception on, until the test lifts it.
        f.couperApresEcriture = true;
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        QPointer<ReceptionDialog> dialog = ouvrirReception(*ecran, 50);
        champAchats(dialog, u"qteRecue"_s, 0)->setText(u"6"_s);
        champAchats(dialog, u"qteRecue"_s, 1)->clear();
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->isToVerify() && !dialog->isBusy());
        dialog->reject(); // "Annuler": the reception stays unknown, the dialog goes
        QTRY_VERIFY(!dialog);
        horloge.advance(120);
        // Still unknown at the next press of this order's; another order's reads the stock.
        if (avant != u"unknown" || autreCommande)
            f.lecturesCoupees = false;
        const bool matinEnregistre = avant != u"absent";
        const QString premiere = u"la réception du %1 de 1 ligne(s) pour %2"_s.arg(
            Formatters::dateNum(Clock::now().date()), Formatters::montant(3000));
        const QString dit = matinEnregistre ? u"vert|"_s + Api::WriteText::settledRecorded(premiere)
                                            : u"orange|"_s + Api::WriteText::settledAbsent(premiere);
        const bool regle = vu == u"seen";
        if (!vu.isEmpty()) // "Actualiser" shows what became of the first and, when it can, says so once.
            QCOMPARE(f.actualiser(*ecran, StockScreen::OngletAppros, !regle), regle ? dit : QString());

        dialog = ouvrirReception(*ecran, autreCommande ? 51 : 50);
        if (!autreCommande) {
            champAchats(dialog, u"qteRecue"_s, 0)->setText(deuxieme ? u"4"_s : u"6"_s);
            champAchats(dialog, u"qteRecue"_s, 1)->setText(deuxieme ? u"2"_s : QString());
        }
        const auto appuyer = [&] {
            dialog->submitButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isBusy(), 10000);
        };
        // The stock of Castel and wine, and the receptions sent, once the dialog has closed on success.
        const auto fini = [&](double castel, double vin, int envois) {
            QTRY_VERIFY(!dialog);
            QCOMPARE(messageShown(ecran.get()), u"Réception enregistrée — stock mis à jour"_s);
            QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), castel);
            QCOMPARE(f.produit(2).value(u"stock_actuel"_s).toDouble(), vin);
            QCOMPARE(f.s.server.count(script), envois);
        };
        appuyer();
        if (autreCommande) {
            // The read after it settles the first, said beside it.
            QTRY_COMPARE(messageShown(ecran.get()),
                         u"Réception enregistrée — stock mis à jour. "_s + dit.section(u'|', 1));
            QCOMPARE(f.produit(1).value(u"stock_actuel"_s).toDouble(), 20 + (matinEnregistre ? 6 : 0) + 10);
            QCOMPARE(f.s.server.count(script), 2);
            return;
        }
        if (regle) {
            // Planned on the order as the refresh showed it: another reception, sent.
            const double castel = 20 + (matinEnregistre ? 6 : 0) + (deuxieme ? 4 : 6);
            fini(castel, deuxieme ? 3 : 1, 2);
            return;
        }
        if (avant == u"absent") {
            fini(deuxieme ? 24 : 26, deuxieme ? 3 : 1, 2);
            return;
        }
        if (avant == u"unknown") {
            // Nothing is sent while the first stays unknown; "Vérifier" looks again once it can be read.
            QVERIFY(dialog && dialog->isToVerify());
            QCOMPARE(dialog->erreur(), deuxieme ? Api::WriteText::heldBy(premiere) : Api::WriteText::unknown);
            QCOMPARE(f.s.server.count(script), 1);
            f.lecturesCoupees = false;
            appuyer();
        }
        if (!deuxieme && vu.isEmpty()) {
            fini(26, 1, 1); // the reception found is this one
            return;
        }
        // The first delivery is said recorded, this one not sent (another reception, or one planned on the
        // order as the refresh showed it); the order read again shows it, and each line opens anew on what
        // is left (4 Castel, 4.5 wine): the next press receives that.
        QVERIFY(dialog && dialog->isVisible() && !dialog->isToVerify());
        QCOMPARE(messageColoured(dialog), u"orange|"_s + Api::WriteText::earlierMadeOf(premiere));
        QCOMPARE(dialog->erreur(), QString());
        QVERIFY(
            dialog->findChildren<QLabel *>(u"commandeLigne"_s).value(0)->text().endsWith(u"Déjà reçu : 6"_s));
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 0)->text(), u"4"_s);
        QCOMPARE(champAchats(dialog, u"qteRecue"_s, 1)->text(), u"4.5"_s);
        QCOMPARE(f.s.server.count(script), 1);
        appuyer();
        fini(30, 5.5, 2);
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        StockFixture f;
        remplirAchats(f);
        f.appros.append(commandeAchats(51, 7, u"recu"_s));
        const auto ecran = f.ouvrir(StockScreen::OngletAppros);
        ecran->approsTab()->basculer(50);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            ecran->resize(1100, 700);
            Screenshots::save(ecran.get(), u"stock_commandes_"_s + theme);
            ReceptionDialog *reception = ouvrirReception(*ecran, 50);
            reception->show();
            QCoreApplication::processEvents();
            Screenshots::save(reception, u"stock_reception_"_s + theme);
            reception->reject();
            ecran->findChild<QPushButton *>(u"nouvelleCommande"_s)->click();
            auto *form = ecran->findChild<ApproFormDialog *>();
            form->ajouterLigne();
            form->ajouterLigne();
            form->show();
            QCoreApplication::processEvents();
            Screenshots::save(form, u"stock_commande_form_"_s + theme);
            form->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    }
};

QTEST_MAIN(AchatsTest)
#include "achats_test.moc"
