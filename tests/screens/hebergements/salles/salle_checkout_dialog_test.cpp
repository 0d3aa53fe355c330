// The settlement of a conference-room booking: its figures under each tax regime, what may be confirmed,
// the credit's authorisation and the invoice preview.
#include "screens/hebergements/salles/salle_checkout_dialog.h"
#include "support/accessibility.h"
#include "support/pdf_read_back.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "widgets/busy_button.h"
#include "widgets/filter_chips.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
ConfigHotel config(const QString &regime, double taux, bool prixTtc)
{
    ConfigHotel c;
    c.nom = u"Hôtel Kadiogo"_s;
    c.regimeFiscal = regime;
    c.tvaAutres = taux;
    c.sallesPrixTtc = prixTtc;
    return c;
}

ReservationSalle location(double caution = 0)
{
    ReservationSalle r;
    r.id = 12;
    r.salleId = 3;
    r.salleNom = u"Salle Baobab"_s;
    r.clientNom = u"SONABEL"_s;
    r.clientTelephone = u"70 11 22 33"_s;
    r.debut = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    r.fin = QDateTime(QDate(2026, 3, 2), QTime(13, 0));
    r.tarif = 59000;
    r.statut = u"en_cours"_s;
    r.cautionMontant = caution;
    r.cautionMode = caution > 0 ? u"especes"_s : QString();
    return r;
}

// Amounts as shown, with plain spaces in place of the narrow ones.
QString lu(const QLabel *label)
{
    return label ? QString(label->text()).replace(QChar(0x202F), u' ') : u"<absent>"_s;
}

QLabel *label(const QWidget &dialog, const QString &nom)
{
    return dialog.findChild<QLabel *>(nom);
}
} // namespace

class SalleCheckoutDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figuresFollowTheTaxRegime_data()
    {
        QTest::addColumn<ConfigHotel>("hotel");
        QTest::addColumn<QString>("facture");
        QTest::addColumn<QString>("ht");
        QTest::addColumn<QString>("tvaLibelle");
        QTest::addColumn<QString>("tva");
        QTest::addColumn<QString>("verse");
        QTest::newRow("tax included at 18 %")
            << config(u"RNI"_s, 18, true) << u"59 000 FCFA"_s << u"50 000 FCFA"_s << u"TVA (18 %)"_s
            << u"9 000 FCFA"_s << u"59000"_s;
        QTest::newRow("tax added at 18 %")
            << config(u"RNI"_s, 18, false) << u"69 620 FCFA"_s << u"59 000 FCFA"_s << u"TVA (18 %)"_s
            << u"10 620 FCFA"_s << u"69620"_s;
        QTest::newRow("regime at rate 0") << config(u"RNI"_s, 0, true) << u"59 000 FCFA"_s << u"59 000 FCFA"_s
                                          << u"TVA (0 %)"_s << u"0 FCFA"_s << u"59000"_s;
        // The regime is compared exactly: lower case is another regime.
        QTest::newRow("other regime") << config(u"rni"_s, 18, true) << u"59 000 FCFA"_s << QString()
                                      << QString() << QString() << u"59000"_s;
    }
    void figuresFollowTheTaxRegime()
    {
        QFETCH(ConfigHotel, hotel);
        QFETCH(QString, facture);
        QFETCH(QString, ht);
        QFETCH(QString, tvaLibelle);
        QFETCH(QString, tva);
        QFETCH(QString, verse);
        SignedInSession s;
        SalleCheckoutDialog dialog(location(), hotel, s.auth);
        QCOMPARE(lu(label(dialog, u"montantFacture"_s)), facture);
        QCOMPARE(dialog.findChild<MoneyField *>(u"montantVerse"_s)->text(), verse);
        // Paid in full by default: nothing remains, on green with a tick.
        QCOMPARE(lu(label(dialog, u"montantRestant"_s)), u"0 FCFA"_s);
        QCOMPARE(label(dialog, u"bandeauIcone"_s)->accessibleName(), u"Réglé"_s);
        QCOMPARE(dialog.submitButton()->isEnabled(), true);
        QWidget *recap = dialog.findChild<QWidget *>(u"recapTva"_s);
        QCOMPARE(recap != nullptr, !ht.isEmpty());
        if (!recap)
            return;
        QCOMPARE(lu(label(dialog, u"totalHt"_s)), ht);
        QCOMPARE(lu(label(dialog, u"montantTva"_s)), tva);
        QCOMPARE(lu(label(dialog, u"totalTtc"_s)), facture);
        bool libelleVu = false;
        for (const QLabel *l : recap->findChildren<QLabel *>())
            libelleVu = libelleVu || l->text() == tvaLibelle;
        QVERIFY(libelleVu);
    }

    void whatMayBeConfirmed_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("motPasse");
        QTest::addColumn<bool>("permis");
        QTest::addColumn<QString>("bandeau");
        QTest::addColumn<QString>("reste");
        QTest::newRow("paid in full") << u"especes"_s << u"59000"_s << QString() << QString() << true
                                      << u"Montant restant"_s << u"0 FCFA"_s;
        QTest::newRow("more than due") << u"carte"_s << u"60000"_s << QString() << QString() << true
                                       << u"Montant restant"_s << u"0 FCFA"_s;
        // A booking ends paid, or with its rest as an authorised credit: never part paid without one.
        QTest::newRow("part paid") << u"mobile_money"_s << u"40000"_s << QString() << QString() << false
                                   << u"Montant restant"_s << u"19 000 FCFA"_s;
        QTest::newRow("emptied") << u"especes"_s << QString() << QString() << QString() << false
                                 << u"Montant restant"_s << u"59 000 FCFA"_s;
        QTest::newRow("not an amount") << u"virement"_s << u"59000x"_s << QString() << QString() << false
                                       << u"Montant restant"_s << u"59 000 FCFA"_s;
        QTest::newRow("credit without authorisation")
            << u"credit"_s << u"40000"_s << u"admin"_s << u"  "_s << false << u"Créance enregistrée"_s
            << u"19 000 FCFA"_s;
        QTest::newRow("credit authorised") << u"credit"_s << u"40000"_s << u"admin"_s << u"secret"_s << true
                                           << u"Créance enregistrée"_s << u"19 000 FCFA"_s;
        QTest::newRow("credit of everything") << u"credit"_s << QString() << u"admin"_s << u"secret"_s << true
                                              << u"Créance enregistrée"_s << u"59 000 FCFA"_s;
        QTest::newRow("credit of an unreadable amount")
            << u"credit"_s << u"abc"_s << u"admin"_s << u"secret"_s << false << u"Créance enregistrée"_s
            << u"59 000 FCFA"_s;
    }
    void whatMayBeConfirmed()
    {
        QFETCH(QString, mode);
        QFETCH(QString, verse);
        QFETCH(QString, login);
        QFETCH(QString, motPasse);
        QFETCH(bool, permis);
        QFETCH(QString, bandeau);
        QFETCH(QString, reste);
        SignedInSession s;
        SalleCheckoutDialog dialog(location(), config(u"RNI"_s, 18, true), s.auth);
        QSignalSpy confirme(&dialog, &SalleCheckoutDialog::confirme);
        dialog.findChild<FilterChips *>(u"modesPaiement"_s)->chip(mode)->click();
        QCOMPARE(dialog.mode(), mode);
        QLineEdit *champ = dialog.findChild<MoneyField *>(u"montantVerse"_s)->lineEdit();
        champ->clear();
        QTest::keyClicks(champ, verse);
        QTest::keyClicks(dialog.findChild<TextField *>(u"adminLogin"_s)->lineEdit(), login);
        QTest::keyClicks(dialog.findChild<TextField *>(u"adminMotPasse"_s)->lineEdit(), motPasse);
        QCOMPARE(dialog._peutValider(), permis);
        QCOMPARE(dialog.submitButton()->isEnabled(), permis);
        QCOMPARE(label(dialog, u"bandeauTexte"_s)->text(), bandeau);
        QCOMPARE(lu(label(dialog, u"montantRestant"_s)), reste);
        QCOMPARE(dialog.submitButton()->text(),
                 mode == u"credit" ? u"Enregistrer le crédit"_s : u"Valider le paiement"_s);
        dialog.submitButton()->click();
        QCOMPARE(confirme.size(), permis ? 1 : 0);
    }

    void creditCarriesTheAuthorisation()
    {
        SignedInSession s;
        SalleCheckoutDialog dialog(location(), config(u"RNI"_s, 18, true), s.auth);
        auto *identite = dialog.findChild<TextField *>(u"identiteClient"_s);
        QVERIFY(!identite->isVisibleTo(&dialog));
        dialog.choisirMode(u"credit"_s);
        QVERIFY(identite->isVisibleTo(&dialog));
        QCOMPARE(identite->text(), u"SONABEL - 70 11 22 33"_s);
        QTest::keyClicks(dialog.findChild<TextField *>(u"adminLogin"_s)->lineEdit(), u" admin "_s);
        QTest::keyClicks(dialog.findChild<TextField *>(u"adminMotPasse"_s)->lineEdit(), u"secret"_s);
        // Back to cash: what was typed stays, and goes with the result.
        dialog.choisirMode(u"especes"_s);
        QCOMPARE(identite->text(), u"SONABEL - 70 11 22 33"_s);
        const SallePaiementResult r = dialog._resultat();
        QCOMPARE(r.modeReglement, u"especes"_s);
        QCOMPARE(r.montantPaye, 59000.0);
        QCOMPARE(r.tarifHt, 50000.0);
        QCOMPARE(r.tauxTva, 18.0);
        QCOMPARE(r.montantTva, 9000.0);
        QCOMPARE(r.montantTtc, 59000.0);
        QCOMPARE(r.clientIdentite, std::optional(u"SONABEL - 70 11 22 33"_s));
        QCOMPARE(r.adminLogin, std::optional(u"admin"_s));
        QCOMPARE(r.adminMotPasse, std::optional(u"secret"_s));
    }

    void depositIsShownApart_data()
    {
        QTest::addColumn<double>("caution");
        QTest::addColumn<QString>("aEncaisser");
        QTest::newRow("part of the invoice") << 20000.0 << u"39 000 FCFA"_s;
        QTest::newRow("more than the invoice") << 80000.0 << u"0 FCFA"_s;
    }
    void depositIsShownApart()
    {
        QFETCH(double, caution);
        QFETCH(QString, aEncaisser);
        SignedInSession s;
        SalleCheckoutDialog dialog(location(caution), config(u"RNI"_s, 18, true), s.auth);
        QVERIFY(dialog.findChild<QWidget *>(u"caution"_s));
        QCOMPARE(lu(label(dialog, u"soldeAEncaisser"_s)), aEncaisser);
        // The amount still defaults to the whole invoice.
        QCOMPARE(dialog.findChild<MoneyField *>(u"montantVerse"_s)->text(), u"59000"_s);
        QCOMPARE(lu(label(dialog, u"montantRestant"_s)), u"0 FCFA"_s);
    }

    void invoiceIsPreviewed()
    {
        SignedInSession s;
        QWidget fenetre;
        fenetre.resize(900, 800);
        fenetre.show();
        SalleCheckoutDialog dialog(location(), config(u"RNI"_s, 18, true), s.auth, &fenetre);
        dialog.show();
        QLineEdit *champ = dialog.findChild<MoneyField *>(u"montantVerse"_s)->lineEdit();
        champ->clear();
        QTest::keyClicks(champ, u"50000"_s);

        const QByteArray pdf = QCoro::waitFor(dialog._genererPdf());
        PdfReadBack facture(pdf);
        QVERIFY(facture.readable());
        QVERIFY2(facture.contains(u"50 000 FCFA"_s) && facture.contains(u"9 000 FCFA"_s) &&
                     facture.contains(u"59 000 FCFA"_s),
                 qPrintable(facture.text()));

        dialog.findChild<QPushButton *>(u"voirFacture"_s)->click();
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = fenetre.findChild<PdfPreviewDialog *>()) != nullptr);
        QCOMPARE(apercu->windowTitle(), u"Facture — Salle Baobab"_s);
        apercu->close();
        QVERIFY(dialog.isVisible());
    }

    void everyControlIsNamed()
    {
        SignedInSession s;
        SalleCheckoutDialog dialog(location(20000), config(u"RNI"_s, 18, true), s.auth);
        dialog.choisirMode(u"credit"_s);
        QCOMPARE(controlsWithoutName(&dialog), QStringList());
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        SignedInSession s;
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            SalleCheckoutDialog paye(location(20000), config(u"RNI"_s, 18, true), s.auth);
            paye.show();
            QVERIFY(Screenshots::save(&paye, u"salle_checkout_paye_"_s + theme));
            SalleCheckoutDialog credit(location(), config(u"RNI"_s, 18, true), s.auth);
            credit.show();
            credit.choisirMode(u"credit"_s);
            QLineEdit *champ = credit.findChild<MoneyField *>(u"montantVerse"_s)->lineEdit();
            champ->clear();
            QTest::keyClicks(champ, u"40000"_s);
            credit.adjustSize();
            QTest::qWait(20);
            QVERIFY(Screenshots::save(&credit, u"salle_checkout_credit_"_s + theme));
        });
    }
};

QTEST_MAIN(SalleCheckoutDialogTest)
#include "salle_checkout_dialog_test.moc"
