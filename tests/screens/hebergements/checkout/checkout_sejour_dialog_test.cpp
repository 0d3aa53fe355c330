// The room check-out: its figures, the invoice it previews, the payment, the receivable and the closing,
// each step checked and never repeated once the server accepted it.
#include "base/clock.h"
#include "base/formatters.h"
#include "documents/facture_pdf.h"
#include "models/config_hotel.h"
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"
#include "services/loisirst_service.h"
#include "services/restaurant_service.h"
#include "services/unknown_steps.h"
#include "services/write_once.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/pannes_lecture.h"
#include "support/pdf_read_back.h"
#include "support/reservation_fixture.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/error_box.h"
#include "widgets/filter_chips.h"
#include "widgets/kpi_figure.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/runs_bar.h"
#include "widgets/state_view.h"
#include "widgets/text_field.h"

#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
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
        : caution(caution)
        , modeCaution(modeCaution)
    {
        serveur.folio = folio;
        serveur.sejours = jsonArray(sejour);
        serveur.hotel = jsonObject(hotel);
        fenetre.resize(900, 800);
        fenetre.show();
        ouvrir();
    }
    // A dialog opened anew on the reservation (the first, or after the last one was closed).
    void ouvrir()
    {
        delete dialog;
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
    // The "Réessayer" of a load that failed, once it shows; nullptr when it does not.
    QPushButton *reessayer()
    {
        auto *etats = find<StateView>(u"chargement"_s);
        const auto bouton = [&] {
            auto *b = etats->findChild<QPushButton *>();
            return b && b->isVisibleTo(dialog) ? b : nullptr;
        };
        return QTest::qWaitFor([&] { return bouton() != nullptr; }) ? bouton() : nullptr;
    }
    QString texte(const QString &name) { return plain(find<QLabel>(name)->text()); }
    void taper(const QString &montant) { find<MoneyField>(u"montantRecu"_s)->lineEdit()->setText(montant); }
    BusyButton *valider() { return find<BusyButton>(u"validerCheckout"_s); }
    // The main action as the mode asks: "Enregistrer le crédit", else "Valider le check-out".
    BusyButton *principal()
    {
        auto *credit = find<BusyButton>(u"enregistrerCredit"_s);
        return credit->isVisibleTo(dialog) ? credit : valider();
    }
    void lancer(BusyButton *bouton)
    {
        bouton->click();
        QVERIFY(QTest::qWaitFor([this] { return !dialog || !dialog->enCours(); }, 20000));
    }
    // Credit: part paid now, the rest authorised by the administrator.
    void credit(const QString &verse)
    {
        find<FilterChips>(u"modesPaiement"_s)->chip(u"credit"_s)->click();
        taper(verse);
        find<TextField>(u"adminLogin"_s)->setText(MoneyHotel::adminLogin);
        find<TextField>(u"adminMotPasse"_s)->setText(MoneyHotel::adminMotPasse);
    }
    QStringList scripts() const
    {
        QStringList liste;
        for (const RecordedRequest &r : s.server.requests())
            if (r.method == "POST")
                liste << r.script;
        return liste;
    }
    QString erreur() { return find<ErrorBox>(u"erreurCheckout"_s)->message(); }
    // Order 57 of table 3 (12 500) closed to room chambre for the stay of reservationId, its posting to
    // the folio going wrong that way: the session keeps the charge.
    void chargerLaChambre(int reservationId, const QString &chambre, MoneyHotel::Panne panne)
    {
        serveur.commandesRestaurant.append(QJsonObject{{u"id"_s, 57},
                                                       {u"table_id"_s, QJsonValue()},
                                                       {u"table_numero"_s, u"3"_s},
                                                       {u"statut"_s, u"ouverte"_s},
                                                       {u"created_at"_s, u"2026-06-10 20:00:00"_s},
                                                       {u"lignes"_s, QJsonArray{}}});
        serveur.panne(u"transferer_vers_folio.php"_s, panne);
        RestaurantService service(s.auth);
        const Api::WriteOutcome issue =
            QCoro::waitFor(service.cloturer({.commandeId = 57,
                                             .ouverture = Clock::now().date(),
                                             .mode = u"chambre"_s,
                                             .table = u"3"_s,
                                             .montant = 12500,
                                             .facture = 12500,
                                             .description = u"Restaurant — Table 3"_s,
                                             .chambre = ChambreOccupee{.reservationId = reservationId,
                                                                       .chambreNumero = chambre,
                                                                       .clientNom = u"KABORE"_s,
                                                                       .clientPrenom = u"Awa"_s}}));
        QVERIFY(!issue.done());
        QVERIFY(s.auth.runs().run(RestaurantService::cleRun(57)));
    }
    // The pool exit of entry 161 (2 000) of the stay of reservationId in room chambre settled to the
    // room, its posting to the folio going wrong that way: the session keeps the charge.
    void chargerLaPiscine(int reservationId, const QString &chambre, const QString &client,
                          MoneyHotel::Panne panne)
    {
        serveur.accesPiscine.append(QJsonObject{{u"id"_s, 161},
                                                {u"reservation_id"_s, reservationId},
                                                {u"client_nom"_s, client},
                                                {u"type_client"_s, u"resident"_s},
                                                {u"heure_entree"_s, u"2026-06-10 19:00:00"_s},
                                                {u"tarif"_s, 2000},
                                                {u"chambre_numero"_s, chambre},
                                                {u"statut"_s, u"present"_s}});
        if (panne != MoneyHotel::Panne::Aucune)
            serveur.panne(u"transferer_vers_folio.php"_s, panne);
        LoisirstService service(s.auth);
        const LoisirstService::Reglement issue =
            QCoro::waitFor(service.reglerSortie(AccesPiscine{.id = 161,
                                                             .reservationId = reservationId,
                                                             .clientNom = client,
                                                             .typeClient = u"resident"_s,
                                                             .tarif = 2000,
                                                             .chambreNumero = chambre,
                                                             .statut = u"present"_s},
                                                u"chambre"_s));
        QVERIFY(issue.reglement.done());
        QVERIFY(issue.report && !issue.report->done());
        QVERIFY(s.auth.runs().run(LoisirstService::cleSortie(161)));
    }
    bool chargesVisibles() { return find<QWidget>(u"chargesSejour"_s)->isVisibleTo(dialog); }
    // The main actions on show: "Vérifier" alone while a step of the folio is unknown.
    QStringList actions()
    {
        QStringList visibles;
        for (const QString &nom :
             {u"reglerSolde"_s, u"enregistrerCredit"_s, u"validerCheckout"_s, u"verifier"_s})
            if (find<QPushButton>(nom)->isVisibleTo(dialog))
                visibles << nom;
        return visibles;
    }
    // The payments and receivables the server holds, as "mode montant" and "credit montant".
    QStringList argent() const
    {
        QStringList tenu;
        for (const QJsonValue &p : serveur.paiements())
            tenu << p[u"mode"_s].toString() + u' ' + QString::number(p[u"montant"_s].toDouble());
        for (const QJsonValue &c : serveur.creances)
            tenu << u"credit "_s + QString::number(c[u"montant_total"_s].toDouble());
        return tenu;
    }

    SignedInSession s{1};
    MoneyHotel serveur{s.server};
    double caution;
    QString modeCaution;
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

    // Placed once for its loaded size: it does not grow past it when its content arrives, and its actions
    // stay inside it, also in credit mode with every field shown.
    void loadedDialogKeepsItsSizeAndActions()
    {
        Checkout c(jsonObject(folioRni), hotelRni, 5000, u"especes"_s);
        const QSize avant = c.dialog->size();
        QVERIFY(c.charge());
        c.credit(u"1000"_s);
        QCOMPARE(c.dialog->size(), avant);
        QVERIFY(c.dialog->width() <= 600 && c.dialog->height() <= 720);
        for (const QString &nom : {u"annuler"_s, u"enregistrerCredit"_s}) {
            auto *bouton = c.find<QPushButton>(nom);
            QVERIFY2(c.dialog->rect().contains(QRect(bouton->mapTo(c.dialog, QPoint(0, 0)), bouton->size())),
                     qPrintable(nom));
        }
    }

    // While a step is out with the server the dialog stays, locked: neither "Annuler", closing the window
    // nor Escape puts it away, so that what became of the payment is always told.
    void dialogStaysWhileAStepIsOut()
    {
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        c.serveur.panne(u"payer_folio.php"_s, MoneyHotel::Panne::Retenue);
        c.valider()->click();
        QTRY_COMPARE(c.s.server.heldCount(u"payer_folio.php"_s), 1);
        QVERIFY(c.dialog->enCours());
        QVERIFY(!c.find<QPushButton>(u"annuler"_s)->isEnabled());
        QTest::keyClick(c.dialog, Qt::Key_Escape);
        c.dialog->close();
        c.dialog->reject();
        QVERIFY(c.dialog && c.dialog->isVisible());
        c.s.server.release(u"payer_folio.php"_s);
        QVERIFY(QTest::qWaitFor([&] { return !c.dialog || !c.dialog->enCours(); }, 20000));
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.serveur.paiements().size(), 1);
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

    // The printed invoice is made on the settings the dialog read when it opened, whatever becomes of a
    // read of them at preview time: never on default settings (no tourist tax, no VAT), in disagreement
    // with the figures on screen.
    void previewPrintsOnTheSettingsTheDialogRead_data()
    {
        PannesLecture::scriptsSansDonnees({u"get_parametres.php"_s});
    }
    void previewPrintsOnTheSettingsTheDialogRead()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        c.s.server.on(script, PannesLecture::reponse(panne, {}));
        c.find<QPushButton>(u"voirFacture"_s)->click();
        PdfPreviewDialog *apercu = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            apercu = c.fenetre.window()->findChild<PdfPreviewDialog *>();
            return apercu && apercu->document() &&
                   apercu->document()->status() == QPdfDocument::Status::Ready;
        }));
        const QString texte = plain(apercu->document()->getAllText(0).text()).simplified();
        QVERIFY2(texte.contains(u"18 300 FCFA"_s), qPrintable(texte));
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

    // The deposit taken at booking is recorded on the folio once, as "Caution", and deducted once: a
    // deposit the folio already holds (as the server puts it there) is neither recorded nor deducted again.
    void depositIsCountedOnce_data()
    {
        QTest::addColumn<double>("caution");
        QTest::addColumn<bool>("surFolio");
        QTest::addColumn<QString>("aEncaisser");
        QTest::addColumn<QList<double>>("paiements");
        QTest::addColumn<QStringList>("modes");
        QTest::newRow("part of the due")
            << 5000.0 << false << u"Solde à encaisser : 13 300 FCFA"_s << QList<double>{5000, 13300}
            << QStringList{u"mobile_money"_s, u"especes"_s};
        // The deposit covers it: "Solde réglé", closable without a payment.
        QTest::newRow("whole due") << 25000.0 << false << QString() << QList<double>{18300}
                                   << QStringList{u"mobile_money"_s};
        QTest::newRow("already on the folio") << 5000.0 << true << u"Solde à encaisser : 13 300 FCFA"_s
                                              << QList<double>{13300} << QStringList{u"especes"_s};
    }
    void depositIsCountedOnce()
    {
        QFETCH(double, caution);
        QFETCH(bool, surFolio);
        QFETCH(QString, aEncaisser);
        QFETCH(QList<double>, paiements);
        QFETCH(QStringList, modes);
        QJsonObject folio = jsonObject(folioRni);
        if (surFolio)
            folio.insert(u"paiements"_s, QJsonArray{QJsonObject{{u"id"_s, 1},
                                                                {u"mode"_s, u"mobile_money"_s},
                                                                {u"montant"_s, caution},
                                                                {u"reference"_s, u"Caution"_s}}});
        Checkout c(folio, hotelRni, caution, u"mobile_money"_s);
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
        QCOMPARE(c.serveur.nombre(c.serveur.paiements(), u"reference"_s, u"Caution"_s), 1);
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
        QTest::addColumn<QString>("etape");
        QTest::newRow("payment") << u"payer_folio.php"_s << u"Paiement"_s;
        QTest::newRow("closing") << u"cloturer_folio.php"_s << u"Clôture du folio"_s;
        QTest::newRow("stay") << u"save_sejour.php"_s << u"Séjour"_s;
        QTest::newRow("status") << u"changer_statut_reservation.php"_s << u"Check-out de la réservation"_s;
    }
    void failedStepStopsAndRetryResumesThere()
    {
        QFETCH(QString, refuse);
        QFETCH(QString, etape);
        Checkout c(jsonObject(folioRni), hotelRni);
        QVERIFY(c.charge());
        c.serveur.panne(refuse, MoneyHotel::Panne::Refusee);
        c.lancer(c.valider());
        QVERIFY(c.dialog->isVisible());
        QCOMPARE(c.termine, 0);
        QVERIFY2(c.erreur().startsWith(etape + u" : Refusé pour le test"_s), qPrintable(c.erreur()));
        const QStringList ordre{u"payer_folio.php"_s, u"cloturer_folio.php"_s, u"save_sejour.php"_s,
                                u"changer_statut_reservation.php"_s};
        QCOMPARE(c.scripts(), ordre.mid(0, ordre.indexOf(refuse) + 1));
        // Once the payment is on the folio the dialog shows what the server holds: nothing left to collect.
        QCOMPARE(c.find<QWidget>(u"soldeRegle"_s) != nullptr, refuse != u"payer_folio.php"_s);

        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        // The retry starts at the first step the server does not show done; the stay, saved again, stays
        // one stay.
        QCOMPARE(c.scripts(), ordre.mid(0, ordre.indexOf(refuse) + 1) +
                                  ordre.mid(std::min<qsizetype>(ordre.indexOf(refuse), 2)));
        QCOMPARE(c.serveur.nombre(c.serveur.sejours, u"reservation_id"_s, 42), 1);
        QCOMPARE(c.serveur.paiements().size(), 1);
    }

    void creditNeedsTheAdministrator()
    {
        Checkout c(folioSans(100000));
        QVERIFY(c.charge());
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
        QCOMPARE(c.erreur(), u"Créance : Identifiants administrateur invalides"_s);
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
        c.credit(QString());
        c.lancer(c.find<BusyButton>(u"enregistrerCredit"_s));
        QCOMPARE(c.erreur(), u"Créance : Autorisation refusée"_s);
        QCOMPARE(c.s.server.requestsTo(u"enregistrer_creance.php"_s)
                     .at(0)
                     .json()
                     .value(u"montant_total"_s)
                     .toDouble(),
                 100000.0);
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 0);
    }

    // However the server says that a stay has no folio, the check-out says "Pas de folio" and sends only
    // the stay and its status: nothing is paid into or closed on a folio it could not name.
    void withoutFolioOnlyTheStayAndStatusAreSent_data()
    {
        QTest::addColumn<QByteArray>("reponse");
        QTest::newRow("null data") << jsonText("{'status':'success','data':null}");
        QTest::newRow("no data") << jsonText("{'status':'success'}");
        QTest::newRow("false") << jsonText("{'status':'success','data':false}");
        QTest::newRow("empty list") << jsonText("{'status':'success','data':[]}");
        QTest::newRow("empty object") << jsonText("{'status':'success','data':{}}");
        QTest::newRow("folio without id")
            << jsonText("{'status':'success','data':{'chambre_numero':'12','date_arrivee':'2026-06-10',"
                        "'lignes':[],'paiements':[]}}");
    }
    void withoutFolioOnlyTheStayAndStatusAreSent()
    {
        QFETCH(QByteArray, reponse);
        Checkout c(QJsonObject{});
        QVERIFY(c.charge());
        c.s.server.on(u"get_folio_reservation.php"_s, FakeReply::json(reponse));
        c.ouvrir();
        QVERIFY(c.charge());
        QVERIFY(c.find<QLabel>(u"pasDeFolio"_s)->isVisibleTo(c.dialog));
        QVERIFY(!c.find<KpiFigure>(u"soldeEntete"_s)->isVisibleTo(c.dialog));
        QVERIFY(c.find<QLabel>(u"aucunFolio"_s));
        QVERIFY(c.find<QLabel>(u"aucunFolioPaiement"_s));
        c.lancer(c.valider());
        QCOMPARE(c.scripts(), (QStringList{u"save_sejour.php"_s, u"changer_statut_reservation.php"_s}));
        QCOMPARE(c.termine, 1);
    }

    // Charges on a folio that carries no id are no absence of folio: the check-out cannot open on them.
    void aFolioWithChargesButNoIdIsNotNoFolio()
    {
        Checkout c(QJsonObject{});
        QJsonObject sansId = folioSans(15000);
        sansId.remove(u"id"_s);
        QVERIFY(c.charge());
        c.s.server.on(u"get_folio_reservation.php"_s, FakeReply::success(sansId));
        c.ouvrir();
        QVERIFY(c.reessayer());
        QVERIFY(c.dialog->chargement());
        QVERIFY(!c.find<QLabel>(u"pasDeFolio"_s));
    }

    // A folio, a stay or tax settings that could not be read never open the check-out: the failed state
    // says so and "Réessayer" reads again.
    void failedReadShowsTheFailedState_data()
    {
        QTest::addColumn<QString>("lecture");
        QTest::newRow("folio") << u"get_folio_reservation.php"_s;
        QTest::newRow("stays") << u"get_sejours.php"_s;
        QTest::newRow("tax settings") << u"get_parametres.php"_s;
        QTest::newRow("receivables") << u"get_creances.php"_s;
    }
    void failedReadShowsTheFailedState()
    {
        QFETCH(QString, lecture);
        Checkout c(folioSans(100000));
        QVERIFY(c.charge()); // the first dialog's reads are all answered before the next fail
        c.serveur.lecturesEnPanne(lecture, 1);
        c.ouvrir();
        QPushButton *reessayer = c.reessayer();
        QVERIFY(reessayer);
        QVERIFY(c.dialog->chargement());
        QVERIFY(!c.find<QLabel>(u"pasDeFolio"_s));
        reessayer->click();
        QVERIFY(c.charge());
        QVERIFY(!c.find<QLabel>(u"pasDeFolio"_s)->isVisibleTo(c.dialog));
        QCOMPARE(c.texte(u"soldeAEncaisserTexte"_s), u"Solde à encaisser : 100 000 FCFA"_s);
    }

    // Each write of a credit check-out (the receivable, the deposit, the payment, the closing, the stay,
    // the status), in turn answered after the time-out, cut off before or after the server recorded it,
    // or refused, with the dialog closed and opened again or not between attempts: the server ends with
    // each record once, and the dialog says "done" only then.
    void everyWriteOnceWhateverBecomesOfItsReply_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("rang");
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<bool>("rouvrir");
        const QList<std::tuple<const char *, QString, int>> ecritures{
            {"receivable", u"enregistrer_creance.php"_s, 1},
            {"deposit", u"payer_folio.php"_s, 1},
            {"payment", u"payer_folio.php"_s, 2},
            {"closing", u"cloturer_folio.php"_s, 1},
            {"stay", u"save_sejour.php"_s, 1},
            {"status", u"changer_statut_reservation.php"_s, 1}};
        const auto pannes = MoneyHotel::pannesEssayees();
        for (const auto &[nom, script, rang] : ecritures)
            for (const auto &[comment, panne] : pannes)
                for (bool rouvrir : {false, true})
                    QTest::newRow(qPrintable(u"%1 %2%3"_s.arg(QLatin1StringView(nom), comment,
                                                              rouvrir ? u", reopened"_s : QString())))
                        << script << rang << panne << rouvrir;
    }
    void everyWriteOnceWhateverBecomesOfItsReply()
    {
        QFETCH(QString, script);
        QFETCH(int, rang);
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, rouvrir);
        TestClock horloge(QDateTime::currentDateTime());
        // 100 000 due, 30 000 deposit taken in cash at booking, 40 000 paid now, the rest on credit.
        Checkout c(folioSans(100000), "{}", 30000, u"especes"_s);
        c.serveur.panne(script, panne, rang);
        QVERIFY(c.charge());
        QCOMPARE(c.texte(u"soldeAEncaisserTexte"_s), u"Solde à encaisser : 70 000 FCFA"_s);
        for (int tentative = 0; tentative < 4 && c.termine == 0; ++tentative) {
            if (tentative > 0 && rouvrir) {
                c.dialog->reject();
                c.ouvrir();
            }
            // Each attempt comes once the server could have finished the one before.
            horloge.advance(120);
            QVERIFY(c.charge());
            if (c.dialog->aVerifier())
                c.lancer(c.find<BusyButton>(u"verifier"_s));
            if (c.find<MoneyField>(u"montantRecu"_s))
                c.credit(u"40000"_s);
            QVERIFY2(c.principal()->isEnabled(), qPrintable(c.erreur()));
            c.lancer(c.principal());
            // Never reported done while the dialog still shows a step that did not go through.
            QCOMPARE(c.termine == 1, !c.dialog || !c.dialog->isVisible());
        }
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.serveur.creances.size(), 1);
        QCOMPARE(c.serveur.creances.at(0)[u"montant_total"_s].toDouble(), 30000.0);
        QCOMPARE(c.serveur.paiements().size(), 2);
        QCOMPARE(c.serveur.nombre(c.serveur.paiements(), u"reference"_s, u"Caution"_s), 1);
        QCOMPARE(c.serveur.nombre(c.serveur.paiements(), u"montant"_s, 40000.0), 1);
        QCOMPARE(c.serveur.folio[u"statut"_s].toString(), u"cloture"_s);
        QCOMPARE(c.serveur.nombre(c.serveur.sejours, u"reservation_id"_s, 42), 1);
        QCOMPARE(c.serveur.statuts.value(42), u"checked_out"_s);
    }

    // A lost reply whose read-back fails too: the dialog says the outcome is unknown and offers to check,
    // and checking sends nothing.
    void unknownOutcomeOffersACheckNotASecondPayment()
    {
        Checkout c(folioSans(100000));
        QVERIFY(c.charge());
        c.serveur.panne(u"payer_folio.php"_s, MoneyHotel::Panne::Coupee);
        c.serveur.relectureEnPanne(u"payer_folio.php"_s, 1, u"get_folio_reservation.php"_s, 2);
        c.lancer(c.valider());
        QVERIFY(c.dialog->aVerifier());
        QVERIFY2(c.erreur().contains(u"Résultat inconnu"_s), qPrintable(c.erreur()));
        QVERIFY(!c.valider()->isVisibleTo(c.dialog));
        c.lancer(c.find<BusyButton>(u"verifier"_s));
        QVERIFY(!c.dialog->aVerifier());
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 1);
        QVERIFY(c.find<QWidget>(u"soldeRegle"_s));
        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 1);
    }

    // A cash payment of the whole 100 000 whose outcome is left unknown (its read-back fails too), then
    // what the desk does next. Whatever it picks, and in a dialog opened again or after a restart, only
    // "Vérifier" is offered until a read made after the settle time decides; pressed too soon, it keeps the
    // step unknown. Then the server holds each payment and receivable once, and the folio closes at
    // exactly what it owed: the late payment counted at what the server holds, or the new choice alone.
    void unknownPaymentHoldsTheFolioWhateverComesNext_data()
    {
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<QString>("suite");
        QTest::addColumn<QStringList>("attendu"); // when the first payment did not reach the server
        const QList<std::pair<QString, MoneyHotel::Panne>> pannes{
            {u"late"_s, MoneyHotel::Panne::Lente},
            {u"lost after recording"_s, MoneyHotel::Panne::Coupee},
            {u"lost before"_s, MoneyHotel::Panne::CoupeeAvant},
            {u"5xx after recording"_s, MoneyHotel::Panne::ErreurApres}};
        const QList<std::pair<QString, QStringList>> suites{
            {u"same input"_s, {u"especes 100000"_s}},
            {u"other mode"_s, {u"credit 100000"_s}},
            {u"other amount"_s, {u"especes 80000"_s, u"credit 20000"_s}},
            {u"reopen"_s, {u"especes 100000"_s}},
            {u"restart"_s, {u"especes 100000"_s}}};
        for (const auto &[nom, panne] : pannes)
            for (const auto &[suite, attendu] : suites)
                QTest::newRow(qPrintable(nom + u", "_s + suite)) << panne << suite << attendu;
    }
    void unknownPaymentHoldsTheFolioWhateverComesNext()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(QString, suite);
        QFETCH(QStringList, attendu);
        TestClock horloge(QDateTime::currentDateTime());
        Checkout c(folioSans(100000));
        c.serveur.panne(u"payer_folio.php"_s, panne);
        c.serveur.relectureEnPanne(u"payer_folio.php"_s, 1, u"get_folio_reservation.php"_s, 1);
        QVERIFY(c.charge());
        c.lancer(c.valider());
        QVERIFY(c.dialog->isVisible());
        QVERIFY(c.dialog->aVerifier());
        QCOMPARE(c.actions(), QStringList{u"verifier"_s});

        // "Vérifier" at once: what the server does not show yet may still land, so it stays unknown.
        const bool enregistre = MoneyHotel::Panne::Coupee == panne || MoneyHotel::Panne::ErreurApres == panne;
        if (!enregistre) {
            c.lancer(c.find<BusyButton>(u"verifier"_s));
            QVERIFY(c.dialog->aVerifier());
            QVERIFY2(c.erreur().contains(Api::WriteText::tooSoon), qPrintable(c.erreur()));
        }
        c.serveur.finirLesEcrituresLentes();
        horloge.advance(120);

        if (suite == u"reopen"_s || suite == u"restart"_s) {
            c.dialog->reject();
            if (suite == u"restart"_s)
                Api::WriteOnce::forgetEverything(); // only the preferences outlive the application
            c.ouvrir();
            QVERIFY(c.charge());
        }
        // Another mode or amount picked meanwhile changes nothing: the step is checked first. (A payment
        // the records show already, read when it was recorded or when the dialog opened after it landed,
        // leaves nothing to collect and no form to pick from.)
        const bool formulaire = c.find<MoneyField>(u"montantRecu"_s) != nullptr;
        const bool rouvertApres =
            panne == MoneyHotel::Panne::Lente && (suite == u"reopen"_s || suite == u"restart"_s);
        QCOMPARE(formulaire, !enregistre && !rouvertApres);
        if (formulaire && suite == u"other mode"_s)
            c.credit(QString());
        else if (formulaire && suite == u"other amount"_s)
            c.credit(u"80000"_s);
        QVERIFY(c.dialog->aVerifier());
        QCOMPARE(c.actions(), QStringList{u"verifier"_s});
        QCOMPARE(c.s.server.count(u"enregistrer_creance.php"_s), 0);

        c.lancer(c.find<BusyButton>(u"verifier"_s));
        QVERIFY2(!c.dialog->aVerifier(), qPrintable(c.erreur()));
        const bool arrive = enregistre || panne == MoneyHotel::Panne::Lente;
        // Found, the late payment settles the folio; absent, the desk chooses anew.
        QCOMPARE(c.find<QWidget>(u"soldeRegle"_s) != nullptr, arrive);
        if (!arrive && suite == u"other mode"_s)
            c.credit(QString());
        else if (!arrive && suite == u"other amount"_s)
            c.credit(u"80000"_s);
        QVERIFY2(c.principal()->isEnabled(), qPrintable(c.erreur()));
        c.lancer(c.principal());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.argent(), arrive ? QStringList{u"especes 100000"_s} : attendu);
        QCOMPARE(c.serveur.folio[u"statut"_s].toString(), u"cloture"_s);
        QVERIFY(!Api::UnknownSteps::of(Api::endpoint(c.s.auth), u"folio:7"_s));
    }

    // The application stopped while a payment was out: the step it kept before sending is found at the
    // next start (a saved preferences file), and only a check is offered until the records decide.
    void paymentOutWhenTheApplicationStoppedIsCheckedFirst()
    {
        TestClock horloge(QDateTime::currentDateTime());
        Checkout c(folioSans(100000));
        QVERIFY(c.charge());
        c.dialog->reject();
        const QJsonObject retenu{
            {u"libelle"_s, u"Paiement de 100 000 FCFA"_s},
            {u"ecriture"_s,
             QJsonObject{{u"etape"_s, u"paiement"_s}, {u"mode"_s, u"especes"_s}, {u"montant"_s, 100000}}},
            {u"avant"_s, QJsonArray{}},
            {u"concluant_apres"_s, horloge.now().addSecs(60).toString(Qt::ISODateWithMs)},
            {u"message"_s,
             u"L'application s'est arrêtée pendant l'envoi : résultat inconnu. Vérifiez avant de réessayer."_s}};
        c.s.prefs.set(Api::UnknownSteps::preferencesKey(Api::endpoint(c.s.auth).base, u"1"_s),
                      QString::fromUtf8(QJsonDocument(QJsonObject{{u"folio:7"_s, retenu}}).toJson()));
        // The payment the application never heard back about is on the folio.
        c.serveur.folio.insert(
            u"paiements"_s,
            QJsonArray{QJsonObject{{u"id"_s, 500}, {u"mode"_s, u"especes"_s}, {u"montant"_s, 100000}}});
        c.ouvrir();
        QVERIFY(c.charge());
        QCOMPARE(c.actions(), QStringList{u"verifier"_s});
        QVERIFY2(c.erreur().startsWith(u"Paiement de 100 000 FCFA : L'application s'est arrêtée"_s),
                 qPrintable(c.erreur()));
        c.lancer(c.find<BusyButton>(u"verifier"_s));
        QVERIFY(!c.dialog->aVerifier());
        QVERIFY(c.find<QWidget>(u"soldeRegle"_s));
        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.s.server.count(u"payer_folio.php"_s), 0);
    }

    // A restaurant bill charged to the room, whose posting this workstation still holds (owed, or
    // unknown), is named with its amount, and keeps the folio open: the desk settles it first with the
    // module's own take-up, then the check-out collects and closes with the charge on the folio.
    void aChargeHeldForTheStayIsSettledBeforeTheFolioCloses_data()
    {
        QTest::addColumn<bool>("piscine"); // a pool exit charged to the room, else a bill
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<QStringList>("boutons"); // pressed in turn, on the charge's line
        QTest::addColumn<int>("reports");         // postings the server received in the end
        QTest::newRow("owed: posting refused")
            << false << MoneyHotel::Panne::Refusee << QStringList{u"reessayerReport"_s} << 2;
        QTest::newRow("unknown: recorded, reply lost")
            << false << MoneyHotel::Panne::Coupee << QStringList{u"verifierReport"_s} << 1;
        QTest::newRow("unknown: lost before recording")
            << false << MoneyHotel::Panne::CoupeeAvant
            << QStringList{u"verifierReport"_s, u"reessayerReport"_s} << 2;
        QTest::newRow("pool exit, owed: posting refused")
            << true << MoneyHotel::Panne::Refusee << QStringList{u"reessayerReport"_s} << 2;
        QTest::newRow("pool exit, unknown: lost before recording")
            << true << MoneyHotel::Panne::CoupeeAvant
            << QStringList{u"verifierReport"_s, u"reessayerReport"_s} << 2;
    }
    void aChargeHeldForTheStayIsSettledBeforeTheFolioCloses()
    {
        QFETCH(bool, piscine);
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(QStringList, boutons);
        QFETCH(int, reports);
        TestClock horloge(QDateTime::currentDateTime());
        Checkout c(folioSans(10000));
        // The read-back right after a lost reply fails too: the posting stays unknown.
        if (panne != MoneyHotel::Panne::Refusee)
            c.serveur.relectureEnPanne(u"transferer_vers_folio.php"_s, 1, u"get_folio_reservation.php"_s, 1);
        if (piscine)
            c.chargerLaPiscine(42, u"12"_s, u"KABORE Awa"_s, panne);
        else
            c.chargerLaChambre(42, u"12"_s, panne);
        const QString cle = piscine ? LoisirstService::cleSortie(161) : RestaurantService::cleRun(57);
        const QString suffixe = QString(cle).replace(u':', u'_');
        const double montant = piscine ? 2000 : 12500;
        c.ouvrir();
        QVERIFY(c.charge());
        QVERIFY(c.chargesVisibles());
        const QString ligne = plain(c.find<QLabel>(u"run_"_s + suffixe)->text());
        const QString debut =
            piscine ? u"Piscine — KABORE Awa — 2 000 FCFA : "_s : u"Restaurant — Table 3 — 12 500 FCFA : "_s;
        QVERIFY2(ligne.startsWith(debut), qPrintable(ligne));
        QVERIFY(c.dialog->chargesBloquent());
        c.taper(u"10000"_s);
        QVERIFY(!c.valider()->isEnabled());
        // Nor does the run itself move money on the folio meanwhile.
        CheckoutSejourService::Saisie saisie;
        saisie.recu = 10000;
        const auto refus =
            QCoro::waitFor(CheckoutSejourService(c.s.auth, reservationEnCours()).executer(saisie));
        QCOMPARE(refus.outcome.message, CheckoutSejourService::chargesAvant);
        QCOMPARE(c.scripts().filter(u"folio"_s), QStringList{u"transferer_vers_folio.php"_s});

        horloge.advance(120);
        for (const QString &bouton : boutons) {
            auto *b = c.find<QPushButton>(bouton + u'_' + suffixe);
            QVERIFY2(b, qPrintable(bouton));
            b->click();
            QTRY_VERIFY(!c.s.auth.runs().inFlight(cle));
        }
        QTRY_VERIFY(!c.chargesVisibles());
        const QString total = QString::number(10000 + montant, 'f', 0);
        QTRY_COMPARE(plain(c.find<KpiFigure>(u"soldeEntete"_s)->value()),
                     plain(Formatters::montant(10000 + montant)));
        QVERIFY(!c.dialog->chargesBloquent());
        QCOMPARE(c.s.server.count(u"transferer_vers_folio.php"_s), reports);

        c.taper(total);
        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.argent(), QStringList{u"especes "_s + total});
        QCOMPARE(c.serveur.lignesFolio(piscine ? u"loisirs"_s : u"restaurant"_s).size(), 1);
        QCOMPARE(c.serveur.folio[u"statut"_s].toString(), u"cloture"_s);
    }

    // The guest who held room 12 before (stay 8) checked out while their pool exit was charged to the room:
    // the amount reached no folio, and this workstation keeps it until it is confirmed collected. It is
    // that stay's, none of the check-out of the guest in room 12 now: it neither shows nor holds it.
    void theChargeOfAGuestWhoLeftDoesNotHoldTheNextGuestsCheckOut()
    {
        Checkout c(folioSans(10000));
        c.serveur.chambresOccupees = QJsonArray{QJsonObject{{u"reservation_id"_s, 8},
                                                            {u"chambre_numero"_s, u"12"_s},
                                                            {u"client_nom"_s, u"ZANGA"_s},
                                                            {u"client_prenom"_s, u"Ali"_s}}};
        const QJsonArray arrivee{QJsonObject{{u"reservation_id"_s, 42},
                                             {u"chambre_numero"_s, u"12"_s},
                                             {u"client_nom"_s, u"KABORE"_s},
                                             {u"client_prenom"_s, u"Awa"_s}}};
        QObject::connect(&c.s.server, &FakeServer::requestReceived, &c.fenetre,
                         [&c, arrivee](const RecordedRequest &r) {
                             if (r.script == u"enregistrer_sortie_piscine.php")
                                 c.serveur.chambresOccupees = arrivee;
                         });
        c.chargerLaPiscine(8, u"12"_s, u"ZANGA Ali"_s, MoneyHotel::Panne::Aucune);
        const std::optional<SessionRuns::Run> garde = c.s.auth.runs().run(LoisirstService::cleSortie(161));
        QVERIFY(garde && FacturationService::horsFolio(*garde));
        c.ouvrir();
        QVERIFY(c.charge());
        QVERIFY(!c.chargesVisibles());
        QVERIFY(!c.dialog->chargesBloquent());
        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.serveur.folio[u"statut"_s].toString(), u"cloture"_s);
        QCOMPARE(c.serveur.lignesFolio(u"loisirs"_s).size(), 0);
        QCOMPARE(c.s.server.count(u"transferer_vers_folio.php"_s), 0);
        QVERIFY(c.s.auth.runs().run(LoisirstService::cleSortie(161)));
    }

    // A charge this workstation holds for another stay (room 104) is none of this check-out's business.
    void aChargeHeldForAnotherStayDoesNotHoldTheCheckOut()
    {
        Checkout c(folioSans(10000));
        c.serveur.chambresOccupees.append(QJsonObject{
            {u"reservation_id"_s, 8}, {u"chambre_numero"_s, u"104"_s}, {u"client_nom"_s, u"ZANGA"_s}});
        c.chargerLaChambre(8, u"104"_s, MoneyHotel::Panne::Refusee);
        c.ouvrir();
        QVERIFY(c.charge());
        QVERIFY(!c.chargesVisibles());
        c.lancer(c.valider());
        QCOMPARE(c.termine, 1);
        QCOMPARE(c.serveur.folio[u"statut"_s].toString(), u"cloture"_s);
        QVERIFY(c.s.auth.runs().run(RestaurantService::cleRun(57)));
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
