// The room check-out: its figures, the invoice it previews, the payment, the receivable and the closing,
// each step checked and never repeated once the server accepted it.
#include "documents/facture_pdf.h"
#include "models/config_hotel.h"
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/pdf_read_back.h"
#include "support/reservation_fixture.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/filter_chips.h"
#include "widgets/kpi_figure.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/text_field.h"

#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString ok = u"{'status':'success'}"_s;

// A room at 11 800 with tax at 18 %, a laundry line at 10 %, one night.
const char *folioRni =
    "{'id':'7','chambre_numero':'12','client_nom':'KABORE','client_prenom':'Awa',"
    "'date_arrivee':'2026-06-10 12:00:00','date_depart':'2026-06-11 12:00:00','lignes':["
    "{'id':1,'type':'nuitee','description':'Nuitée ch. 12','quantite':'1','prix_unitaire':'11800',"
    "'montant':'11800','taux_tva':'0'},"
    "{'id':2,'type':'blanchisserie','description':'Pressing','quantite':'1','prix_unitaire':'5500',"
    "'montant':'5500','taux_tva':'10'}],'paiements':[]}";
// Tourist tax of 1 000 a night on top of the prices.
const char *hotelRni = "{'regime_fiscal':'RNI','tva_hebergement':'18','tva_autres':'10','tdt':'1000',"
                       "'tdt_incluse':'0','chambres_prix_ttc':'1','services_prix_ttc':'1','devise':'FCFA'}";
const char *sejour = "[{'id':9,'hotel_id':1,'client_id':5,'reservation_id':42,'chambre_numero':'12',"
                     "'client_nom':'KABORE','client_prenom':'Awa','client_telephone':'70112233',"
                     "'motif_voyage':'affaires','moyen_transport':'avion','origine':'Bobo','date_entree':"
                     "'2026-06-10','contact_permanent':'76000000'}]";

QJsonObject folioSans(double montant)
{
    return QJsonObject{{u"id"_s, 7},
                       {u"date_arrivee"_s, u"2026-06-10 12:00:00"_s},
                       {u"date_depart"_s, u"2026-06-11 12:00:00"_s},
                       {u"lignes"_s, QJsonArray{QJsonObject{{u"id"_s, 1},
                                                            {u"type"_s, u"nuitee"_s},
                                                            {u"description"_s, u"Nuitée"_s},
                                                            {u"montant"_s, montant}}}}};
}

// Amounts as the screens write them, with plain spaces, to compare with the invoice's text.
QString plain(QString texte)
{
    return texte.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
}

struct Checkout
{
    explicit Checkout(const QJsonObject &folio, const char *hotel = "{}", double caution = 0,
                      const QString &modeCaution = {})
    {
        s.server.on(u"get_folio_reservation.php"_s, FakeReply::success(folio));
        s.server.on(u"get_sejours.php"_s, FakeReply::success(jsonArray(sejour)));
        s.server.on(u"get_parametres.php"_s,
                    FakeReply::success(QJsonObject{{u"hotel"_s, jsonObject(hotel)}}));
        for (const QString &script : {u"payer_folio.php"_s, u"cloturer_folio.php"_s, u"save_sejour.php"_s,
                                      u"changer_statut_reservation.php"_s, u"enregistrer_creance.php"_s})
            s.server.on(script, FakeReply::json(jsonText(ok.toUtf8())));
        fenetre.resize(900, 800);
        fenetre.show();
        dialog = new CheckoutSejourDialog(
            s.auth, reservationEnCours(caution, modeCaution), [this] { ++termine; }, &fenetre);
        dialog->show();
    }
    // Loaded, on the "Paiement" tab.
    bool charge()
    {
        if (!QTest::qWaitFor([this] { return !dialog->chargement(); }))
            return false;
        find<QTabWidget>(u"onglets"_s)->setCurrentIndex(2);
        return true;
    }
    template <typename T> T *find(const QString &name) { return dialog->findChild<T *>(name); }
    QString texte(const QString &name) { return plain(find<QLabel>(name)->text()); }
    void taper(const QString &montant) { find<MoneyField>(u"montantRecu"_s)->lineEdit()->setText(montant); }
    BusyButton *valider() { return find<BusyButton>(u"validerCheckout"_s); }
    void lancer(BusyButton *bouton)
    {
        bouton->click();
        QVERIFY(QTest::qWaitFor([this] { return !dialog->enCours(); }));
    }
    QStringList scripts() const
    {
        QStringList liste;
        for (const RecordedRequest &r : s.server.requests())
            if (r.method == "POST")
                liste << r.script;
        return liste;
    }

    SignedInSession s{1};
    QWidget fenetre;
    QPointer<CheckoutSejourDialog> dialog;
    int termine = 0;
};
} // namespace

class CheckoutSejourDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void invoiceTabAndPrintedInvoiceTellTheSameFigures()
    {
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        const QStringList attendus{u"15 000 FCFA"_s, u"2 300 FCFA"_s, u"17 300 FCFA"_s, u"1 000 FCFA"_s,
                                   u"18 300 FCFA"_s};
        const QStringList noms{u"total_Total HT"_s, u"total_TVA"_s, u"total_Total TTC"_s, u"total_TDT"_s,
                               u"total_Total à payer"_s};
        auto *facture = c.find<QWidget>(u"totauxFacture"_s);
        for (qsizetype i = 0; i < noms.size(); ++i) {
            auto *label = facture->findChild<QLabel *>(noms[i]);
            QVERIFY2(label, qPrintable(noms[i]));
            QCOMPARE(plain(label->text()), attendus[i]);
        }
        QCOMPARE(plain(c.find<KpiFigure>(u"soldeEntete"_s)->value()), u"18 300 FCFA"_s);
        QCOMPARE(c.texte(u"soldeAEncaisserTexte"_s), u"Solde à encaisser : 18 300 FCFA"_s);
        // The payment tab ends on the amount to pay, without the total with tax.
        auto *paiement = c.find<QWidget>(u"totauxPaiement"_s);
        QVERIFY(!paiement->findChild<QLabel *>(u"total_Total TTC"_s));
        QCOMPARE(plain(paiement->findChild<QLabel *>(u"total_Total à payer"_s)->text()), u"18 300 FCFA"_s);

        ConfigHotel config = ConfigHotel::fromJson(jsonObject(hotelRni), QString());
        for (const QString &format : {u"A4"_s, u"A5"_s}) {
            config.formatFacture = format;
            const PdfReadBack pdf(FacturePdf::document(Folio::fromJson(jsonObject(folioRni)), config,
                                                       u"Ali"_s, u"Réceptionniste"_s, {},
                                                       QDate(2026, 6, 11)));
            const QString texte = pdf.allText();
            for (const QString &montant : attendus)
                QVERIFY2(texte.contains(montant), qPrintable(format + u": "_s + montant));
        }
    }

    void previewOpensTheInvoice()
    {
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        c.find<QPushButton>(u"voirFacture"_s)->click();
        PdfPreviewDialog *apercu = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            apercu = c.fenetre.window()->findChild<PdfPreviewDialog *>();
            return apercu != nullptr;
        }));
        QCOMPARE(apercu->windowTitle().contains(u"Facture — Ch. 12"_s), true);
        if (!Screenshots::folder().isEmpty()) {
            QTest::qWait(1500);
            Screenshots::save(apercu, u"checkout-apercu-facture"_s);
        }
        apercu->close();
    }

    void cashWithChangeRunsEveryStepInOrder()
    {
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        QCOMPARE(c.find<MoneyField>(u"montantRecu"_s)->text(), u"18300"_s);
        c.taper(u"20000"_s);
        QVERIFY(c.find<QWidget>(u"monnaie"_s)->isVisibleTo(c.dialog));
        QCOMPARE(c.texte(u"monnaieTexte"_s), u"Monnaie à rendre : 1 700 FCFA"_s);
        c.lancer(c.valider());
        QCOMPARE(c.scripts(), (QStringList{u"payer_folio.php"_s, u"cloturer_folio.php"_s,
                                           u"save_sejour.php"_s, u"changer_statut_reservation.php"_s}));
        const QJsonObject paiement = c.s.server.requestsTo(u"payer_folio.php"_s).at(0).json();
        QCOMPARE(paiement.value(u"folio_id"_s).toInt(), 7);
        QCOMPARE(paiement.value(u"mode"_s).toString(), u"especes"_s);
        QCOMPARE(paiement.value(u"montant"_s).toDouble(), 18300.0);
        QVERIFY(paiement.value(u"reference"_s).isNull());
        const QJsonObject sejourEnvoye = c.s.server.requestsTo(u"save_sejour.php"_s).at(0).json();
        QCOMPARE(sejourEnvoye.value(u"id"_s).toInt(), 9);
        QCOMPARE(sejourEnvoye.value(u"date_sortie"_s).toString(), u"2026-06-11"_s);
        QCOMPARE(sejourEnvoye.value(u"motif_voyage"_s).toString(), u"affaires"_s);
        QCOMPARE(sejourEnvoye.value(u"contact_permanent"_s).toString(), u"76000000"_s);
        const QJsonObject statut = c.s.server.requestsTo(u"changer_statut_reservation.php"_s).at(0).json();
        QCOMPARE(statut.value(u"statut"_s).toString(), u"checked_out"_s);
        QCOMPARE(statut.value(u"id"_s).toInt(), 42);
        QCOMPARE(c.termine, 1);
        QVERIFY(!c.dialog->isVisible());
    }

    void amountBelowWhatIsDueCannotValidate()
    {
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        c.taper(u"18299"_s);
        QVERIFY(!c.valider()->isEnabled());
        QVERIFY(c.find<QPushButton>(u"reglerSolde"_s)->isVisibleTo(c.dialog));
        c.taper(u"abc"_s);
        QVERIFY(!c.valider()->isEnabled());
    }

    void depositIsCountedOnce_data()
    {
        QTest::addColumn<double>("caution");
        QTest::addColumn<QString>("aEncaisser");
        QTest::addColumn<QList<double>>("paiements");
        QTest::addColumn<QStringList>("modes");
        QTest::newRow("part of the due")
            << 5000.0 << u"Solde à encaisser : 13 300 FCFA"_s << QList<double>{5000, 13300}
            << QStringList{u"mobile_money"_s, u"especes"_s};
        // The deposit covers it: "Solde réglé", closable without a payment.
        QTest::newRow("whole due") << 25000.0 << QString() << QList<double>{18300}
                                   << QStringList{u"mobile_money"_s};
    }
    void depositIsCountedOnce()
    {
        QFETCH(double, caution);
        QFETCH(QString, aEncaisser);
        QFETCH(QList<double>, paiements);
        QFETCH(QStringList, modes);
        Checkout c(jsonObject(folioRni), hotelRni, caution, u"mobile_money"_s);
        QVERIFY(c.charge());
        QVERIFY(c.find<QWidget>(u"cautionBandeau"_s));
        if (aEncaisser.isEmpty()) {
            QVERIFY(c.find<QWidget>(u"soldeRegle"_s));
            QVERIFY(!c.find<MoneyField>(u"montantRecu"_s));
        } else {
            QCOMPARE(c.texte(u"soldeAEncaisserTexte"_s), aEncaisser);
        }
        QVERIFY(c.valider()->isEnabled());
        c.lancer(c.valider());
        const QList<RecordedRequest> envoyes = c.s.server.requestsTo(u"payer_folio.php"_s);
        QCOMPARE(envoyes.size(), paiements.size());
        for (qsizetype i = 0; i < envoyes.size(); ++i) {
            QCOMPARE(envoyes[i].json().value(u"montant"_s).toDouble(), paiements[i]);
            QCOMPARE(envoyes[i].json().value(u"mode"_s).toString(), modes[i]);
        }
        QCOMPARE(c.termine, 1);
    }

    void amountDueIsWholeFcfa()
    {
        Checkout c(folioSans(1181.18));
        QVERIFY(c.charge());
        QCOMPARE(c.find<MoneyField>(u"montantRecu"_s)->text(), u"1181"_s);
        QVERIFY(c.valider()->isEnabled());
        c.lancer(c.valider());
        QCOMPARE(c.s.server.requestsTo(u"payer_folio.php"_s).at(0).json().value(u"montant"_s).toDouble(),
                 1181.0);
    }

    void cardPaymentSendsItsReference()
    {
        Checkout c(folioSans(100000));
        QVERIFY(c.charge());
        c.find<FilterChips>(u"modesPaiement"_s)->chip(u"carte"_s)->click();
        c.taper(u"150000"_s);
        QVERIFY(!c.find<QWidget>(u"monnaie"_s)->isVisibleTo(c.dialog));
        c.find<TextField>(u"reference"_s)->setText(u"  TX-99 "_s);
        c.lancer(c.valider());
        const QJsonObject paiement = c.s.server.requestsTo(u"payer_folio.php"_s).at(0).json();
        QCOMPARE(paiement.value(u"montant"_s).toDouble(), 100000.0);
        QCOMPARE(paiement.value(u"mode"_s).toString(), u"carte"_s);
        QCOMPARE(paiement.value(u"reference"_s).toString(), u"TX-99"_s);
    }

    void failedStepStopsAndRetryResumesThere_data()
    {
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QString>("message");
        QTest::newRow("payment") << u"payer_folio.php"_s << u"Le paiement n'a pas pu être enregistré"_s;
        QTest::newRow("closing") << u"cloturer_folio.php"_s << u"le folio n'a pas pu être clôturé"_s;
        QTest::newRow("stay") << u"save_sejour.php"_s << u"le séjour n'a pas pu être enregistré"_s;
        QTest::newRow("status") << u"changer_statut_reservation.php"_s << u"n'a pas pu passer en check-out"_s;
    }
    void failedStepStopsAndRetryResumesThere()
    {
        QFETCH(QString, refuse);
        QFETCH(QString, message);
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        c.s.server.enqueue(refuse, FakeReply::error(u"Erreur"_s));
        c.lancer(c.valider());
        QVERIFY(c.dialog->isVisible());
        QCOMPARE(c.termine, 0);
        QVERIFY2(c.find<ErrorBox>(u"erreurCheckout"_s)->message().contains(message),
                 qPrintable(c.find<ErrorBox>(u"erreurCheckout"_s)->message()));
        const QStringList ordre{u"payer_folio.php"_s, u"cloturer_folio.php"_s, u"save_sejour.php"_s,
                                u"changer_statut_reservation.php"_s};
        QCOMPARE(c.scripts(), ordre.mid(0, ordre.indexOf(refuse) + 1));
        // The amount can no longer change once the payment is on the folio.
        QCOMPARE(c.find<MoneyField>(u"montantRecu"_s)->isEnabled(), refuse == u"payer_folio.php"_s);

        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.scripts(), ordre.mid(0, ordre.indexOf(refuse) + 1) + ordre.mid(ordre.indexOf(refuse)));
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), refuse == u"payer_folio.php"_s ? 2 : 1);
    }

    void creditNeedsTheAdministrator()
    {
        Checkout c(folioSans(100000));
        QVERIFY(c.charge());
        c.s.server.on(u"enregistrer_creance.php"_s, [](const RecordedRequest &r) {
            return r.json().value(u"admin_mot_passe"_s).toString() == u"secret"_s
                       ? FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"id"_s, 31}})
                       : FakeReply::error(u"Identifiants administrateur invalides"_s, 403);
        });
        c.find<FilterChips>(u"modesPaiement"_s)->chip(u"credit"_s)->click();
        auto *credit = c.find<BusyButton>(u"enregistrerCredit"_s);
        QVERIFY(credit->isVisibleTo(c.dialog));
        QCOMPARE(c.find<TextField>(u"identite"_s)->text(), u"70112233"_s);
        c.taper(u"40000"_s);
        QCOMPARE(c.texte(u"creanceMontant"_s), u"60 000 FCFA"_s);
        c.find<TextField>(u"adminLogin"_s)->setText(u"admin"_s);
        c.find<TextField>(u"adminMotPasse"_s)->setText(u"   "_s);
        QVERIFY(!credit->isEnabled());
        QVERIFY(!c.find<QPushButton>(u"reglerSolde"_s)->isVisibleTo(c.dialog));

        c.find<TextField>(u"adminMotPasse"_s)->setText(u"faux"_s);
        c.lancer(credit);
        QVERIFY(c.dialog->isVisible());
        QCOMPARE(c.find<ErrorBox>(u"erreurCheckout"_s)->message(),
                 u"Identifiants administrateur invalides"_s);
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 0);
        QCOMPARE(c.find<TextField>(u"adminLogin"_s)->text(), u"admin"_s);

        c.find<TextField>(u"adminMotPasse"_s)->setText(u"secret"_s);
        c.lancer(credit);
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.s.server.count(u"enregistrer_creance.php"_s), 2);
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 1);
        const QJsonObject creance = c.s.server.requestsTo(u"enregistrer_creance.php"_s).at(1).json();
        QCOMPARE(creance.value(u"service"_s).toString(), u"hebergement"_s);
        QCOMPARE(creance.value(u"reference_id"_s).toInt(), 42);
        QCOMPARE(creance.value(u"montant_total"_s).toDouble(), 60000.0);
        QCOMPARE(creance.value(u"client_identite"_s).toString(), u"70112233"_s);
        QCOMPARE(creance.value(u"notes"_s).toString(), u"Checkout chambre 12"_s);
        const QJsonObject paiement = c.s.server.requestsTo(u"payer_folio.php"_s).at(0).json();
        QCOMPARE(paiement.value(u"montant"_s).toDouble(), 40000.0);
        QCOMPARE(paiement.value(u"mode"_s).toString(), u"especes"_s);
    }

    void refusedCreditWithoutMessageSaysAuthorisationRefused()
    {
        Checkout c(folioSans(100000));
        QVERIFY(c.charge());
        c.s.server.on(u"enregistrer_creance.php"_s, FakeReply::json(jsonText("{'status':'error'}")));
        c.find<FilterChips>(u"modesPaiement"_s)->chip(u"credit"_s)->click();
        c.taper(QString());
        c.find<TextField>(u"adminLogin"_s)->setText(u"admin"_s);
        c.find<TextField>(u"adminMotPasse"_s)->setText(u"x"_s);
        c.lancer(c.find<BusyButton>(u"enregistrerCredit"_s));
        QCOMPARE(c.find<ErrorBox>(u"erreurCheckout"_s)->message(), u"Autorisation refusée"_s);
        QCOMPARE(c.s.server.requestsTo(u"enregistrer_creance.php"_s)
                     .at(0)
                     .json()
                     .value(u"montant_total"_s)
                     .toDouble(),
                 100000.0);
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 0);
    }

    void withoutFolioOnlyTheStayAndStatusAreSent()
    {
        Checkout c(QJsonObject{});
        c.s.server.on(u"get_folio_reservation.php"_s, FakeReply::error(u"Aucun folio"_s));
        delete c.dialog;
        c.dialog = new CheckoutSejourDialog(
            c.s.auth, reservationEnCours(), [&c] { ++c.termine; }, &c.fenetre);
        c.dialog->show();
        QVERIFY(c.charge());
        QVERIFY(c.find<QLabel>(u"pasDeFolio"_s));
        QVERIFY(c.find<QLabel>(u"aucunFolioPaiement"_s));
        c.lancer(c.valider());
        QCOMPARE(c.scripts(), (QStringList{u"save_sejour.php"_s, u"changer_statut_reservation.php"_s}));
    }

    void overpaidFolioIsClosedWithoutPayment()
    {
        QJsonObject folio = folioSans(50000);
        folio.insert(u"paiements"_s,
                     QJsonArray{QJsonObject{{u"id"_s, 1}, {u"mode"_s, u"carte"_s}, {u"montant"_s, 60000}}});
        Checkout c(folio);
        QVERIFY(c.charge());
        QCOMPARE(plain(c.find<KpiFigure>(u"soldeEntete"_s)->value()), u"-10 000 FCFA"_s);
        c.lancer(c.valider());
        QCOMPARE(c.scripts(), (QStringList{u"cloturer_folio.php"_s, u"save_sejour.php"_s,
                                           u"changer_statut_reservation.php"_s}));
    }

    void everyControlIsNamedAndEachTabIsShot()
    {
        Checkout c(jsonObject(folioRni), hotelRni, 5000, u"especes"_s);
        QVERIFY(c.charge());
        auto *onglets = c.find<QTabWidget>(u"onglets"_s);
        for (int i = 0; i < onglets->count(); ++i) {
            onglets->setCurrentIndex(i);
            QCOMPARE(controlsWithoutName(c.dialog).join(u", "_s), QString());
        }
        if (Screenshots::folder().isEmpty())
            return;
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"-sombre"_s : u"-clair"_s;
            for (int i = 0; i < onglets->count(); ++i) {
                onglets->setCurrentIndex(i);
                QTest::qWait(50);
                Screenshots::save(c.dialog, u"checkout-"_s + QString::number(i) + theme);
            }
            c.find<FilterChips>(u"modesPaiement"_s)->chip(u"credit"_s)->click();
            c.taper(u"5000"_s);
            QTest::qWait(50);
            Screenshots::save(c.dialog, u"checkout-credit"_s + theme);
            c.find<FilterChips>(u"modesPaiement"_s)->chip(u"especes"_s)->click();
            c.taper(u"20000"_s);
            QTest::qWait(50);
            Screenshots::save(c.dialog, u"checkout-monnaie"_s + theme);
            c.dialog->resize(480, 600);
            QTest::qWait(50);
            Screenshots::save(c.dialog, u"checkout-etroit"_s + theme);
            c.dialog->resize(600, 720);
        });
    }
};

QTEST_MAIN(CheckoutSejourDialogTest)
#include "checkout_sejour_dialog_test.moc"
