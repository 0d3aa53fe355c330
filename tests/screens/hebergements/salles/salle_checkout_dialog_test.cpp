// The settlement of a conference-room booking: its figures under each tax regime, what may be confirmed,
// the credit's authorisation and the invoice preview.
#include "screens/hebergements/salles/salle_checkout_dialog.h"
#include "services/write_once.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/pdf_read_back.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/state_view.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Hotel settings under the RNI regime, with 18 % tax on other services and room prices given tax
// included. The values are strings, as the fake server returns them.
const char *rniTtc = "{'nom':'Hôtel Kadiogo','regime_fiscal':'RNI','tva_autres':'18','salles_prix_ttc':'1'}";

// The booking to settle is id 12, four hours from 09:00 to 13:00 on 2 March, priced 59000 and
// still en_cours. A deposit mode is added only when a deposit was taken, so a zero deposit carries
// no mode.
QJsonObject location(double caution = 0)
{
    QJsonObject r{{u"id"_s, 12},
                  {u"salle_id"_s, 3},
                  {u"salle_nom"_s, u"Salle Baobab"_s},
                  {u"client_nom"_s, u"SONABEL"_s},
                  {u"client_telephone"_s, u"70 11 22 33"_s},
                  {u"debut"_s, u"2026-03-02 09:00:00"_s},
                  {u"fin"_s, u"2026-03-02 13:00:00"_s},
                  {u"tarif"_s, 59000},
                  {u"statut"_s, u"en_cours"_s},
                  {u"caution_montant"_s, caution}};
    if (caution > 0)
        r.insert(u"caution_mode"_s, u"especes"_s);
    return r;
}

// Amounts as shown, with plain spaces in place of the narrow ones.
QString lu(const QLabel *label)
{
    // Returns "<absent>" for a missing label, so a comparison fails with a readable value instead
    // of dereferencing null. It also turns the U+202F narrow spaces in amounts into plain ones, so
    // rows can be written as "59 000 FCFA".
    return label ? QString(label->text()).replace(QChar(0x202F), u' ') : u"<absent>"_s;
}

QLabel *label(const QWidget &dialog, const QString &nom)
{
    return dialog.findChild<QLabel *>(nom);
}

// A conference check-out on a server that keeps the booking and the receivables.
struct Salle
{
    // Seeds the fake server with the hotel settings and the one booking, then shows a 900 × 800
    // parent window and opens the dialog inside it. The dialog starts reading at once, so charge
    // must be awaited before any figure is checked.
    explicit Salle(const QJsonObject &hotel = jsonObject(rniTtc), double caution = 0)
        : caution(caution)
    {
        serveur.hotel = hotel;
        serveur.reservationsSalles = QJsonArray{location(caution)};
        fenetre.resize(900, 800);
        fenetre.show();
        ouvrir();
    }
    void ouvrir()
    {
        // The previous dialog is deleted first, so only one is open at a time. The new one is
        // always built from the original en_cours booking JSON, not from what the server now
        // holds, so a change on the server reaches it only through its own reads.
        delete dialog;
        dialog = new SalleCheckoutDialog(s.auth, ReservationSalle::fromJson(location(caution)), &fenetre);
        // Counts termine signals; every test that completes a check-out expects exactly one,
        // however many attempts or reopenings it takes.
        QObject::connect(dialog, &SalleCheckoutDialog::termine, &fenetre, [this] { ++terminees; });
        dialog->show();
    }
    bool charge()
    {
        // True once loading has ended, false if qWaitFor times out.
        return QTest::qWaitFor([this] { return !dialog->chargement(); });
    }
    void payer(const QString &mode, const QString &verse, const QString &login = {},
               const QString &motPasse = {})
    {
        // Sets the mode, the paid amount and both admin fields on every call, so an empty login or
        // password clears what an earlier call set.
        dialog->choisirMode(mode);
        QLineEdit *champ = dialog->findChild<MoneyField *>(u"montantVerse"_s)->lineEdit();
        champ->setText(verse);
        dialog->findChild<TextField *>(u"adminLogin"_s)->lineEdit()->setText(login);
        dialog->findChild<TextField *>(u"adminMotPasse"_s)->lineEdit()->setText(motPasse);
    }
    void envoyer()
    {
        dialog->submitButton()->click();
        // Waits up to 10 seconds. A null QPointer, for a dialog that was deleted, also ends the
        // wait. A failing QVERIFY here returns from this helper only, not from the test.
        QVERIFY(QTest::qWaitFor([this] { return !dialog || !dialog->isBusy(); }, 10000));
    }
    // Reads the status from the fake server, not from the dialog.
    QString etat() const { return serveur.reservationsSalles.at(0)[u"statut"_s].toString(); }
    // The booking as another desk ends it, with what it recorded as paid.
    void termineeAilleurs(double paye)
    {
        // Rewrites the server's booking as ended with the given amount paid, while the open dialog
        // still holds the en_cours copy it loaded.
        QJsonObject r = serveur.reservationsSalles.at(0).toObject();
        r.insert(u"statut"_s, u"terminee"_s);
        r.insert(u"montant_paye"_s, paye);
        serveur.reservationsSalles = QJsonArray{r};
    }
    QStringList ecritures() const
    {
        QStringList liste;
        // Only POST requests count as writes and the reads stay out, so an empty list proves
        // nothing was recorded.
        for (const RecordedRequest &r : s.server.requests())
            if (r.method == "POST")
                liste << r.script;
        return liste;
    }

    SignedInSession s;
    MoneyHotel serveur{s.server};
    double caution;
    QWidget fenetre;
    // QPointer, so the helpers see null if the dialog is deleted, a case that envoyer and the
    // write loop both allow for.
    QPointer<SalleCheckoutDialog> dialog;
    int terminees = 0;
};
} // namespace

class SalleCheckoutDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With prices tax included, 59000 / 1.18 gives 50000 before tax and 9000 of tax. With tax
    // added, 59000 × 0.18 = 10620 for an invoice of 69620. At rate 0 the recap still shows, with 0
    // tax, and any regime other than "RNI" hides it and invoices the tariff as is. Each row
    // expects the paid field prefilled with the whole invoice.
    void figuresFollowTheTaxRegime_data()
    {
        QTest::addColumn<QByteArray>("hotel");
        QTest::addColumn<QString>("facture");
        QTest::addColumn<QString>("ht");
        QTest::addColumn<QString>("tvaLibelle");
        QTest::addColumn<QString>("tva");
        QTest::addColumn<QString>("verse");
        QTest::newRow("tax included at 18 %") << QByteArray(rniTtc) << u"59 000 FCFA"_s << u"50 000 FCFA"_s
                                              << u"TVA (18 %)"_s << u"9 000 FCFA"_s << u"59000"_s;
        QTest::newRow("tax added at 18 %")
            << QByteArray("{'regime_fiscal':'RNI','tva_autres':'18','salles_prix_ttc':'0'}")
            << u"69 620 FCFA"_s << u"59 000 FCFA"_s << u"TVA (18 %)"_s << u"10 620 FCFA"_s << u"69620"_s;
        QTest::newRow("regime at rate 0")
            << QByteArray("{'regime_fiscal':'RNI','tva_autres':'0'}") << u"59 000 FCFA"_s << u"59 000 FCFA"_s
            << u"TVA (0 %)"_s << u"0 FCFA"_s << u"59000"_s;
        // The regime is compared exactly: lower case is another regime.
        QTest::newRow("other regime")
            << QByteArray("{'regime_fiscal':'rni','tva_autres':'18'}") << u"59 000 FCFA"_s << QString()
            << QString() << QString() << u"59000"_s;
    }
    void figuresFollowTheTaxRegime()
    {
        QFETCH(QByteArray, hotel);
        QFETCH(QString, facture);
        QFETCH(QString, ht);
        QFETCH(QString, tvaLibelle);
        QFETCH(QString, tva);
        QFETCH(QString, verse);
        Salle c(jsonObject(hotel));
        QVERIFY(c.charge());
        const SalleCheckoutDialog &dialog = *c.dialog;
        QCOMPARE(lu(label(dialog, u"montantFacture"_s)), facture);
        QCOMPARE(dialog.findChild<MoneyField *>(u"montantVerse"_s)->text(), verse);
        // Paid in full by default: nothing remains, on green with a tick.
        QCOMPARE(lu(label(dialog, u"montantRestant"_s)), u"0 FCFA"_s);
        QCOMPARE(label(dialog, u"bandeauIcone"_s)->accessibleName(), u"Réglé"_s);
        QCOMPARE(dialog.submitButton()->isEnabled(), true);
        QWidget *recap = dialog.findChild<QWidget *>(u"recapTva"_s);
        // The recap is visible exactly when the row has a before-tax figure; the rows without one
        // stop here.
        QCOMPARE(recap->isVisibleTo(&dialog), !ht.isEmpty());
        if (ht.isEmpty())
            return;
        QCOMPARE(lu(label(dialog, u"totalHt"_s)), ht);
        QCOMPARE(lu(label(dialog, u"montantTva"_s)), tva);
        QCOMPARE(lu(label(dialog, u"totalTtc"_s)), facture);
        bool libelleVu = false;
        // The rate's wording is not on a named label, so it is looked for among all the labels of
        // the recap.
        for (const QLabel *l : recap->findChildren<QLabel *>())
            libelleVu = libelleVu || l->text() == tvaLibelle;
        QVERIFY(libelleVu);
    }

    // One net amount due, as at the room check-out: what is left after the deposit is paid in full, or its
    // rest left on credit with an administrator's authorisation.
    void whatMayBeConfirmed_data()
    {
        // The amount due is 59000, or 39000 after a 20000 deposit. Paying less leaves a rest
        // (40000 leaves 19000) and cannot be confirmed, while overpaying is allowed and leaves 0.
        // An empty or unreadable amount leaves all 59000 due. Credit changes the banner, needs a
        // non-blank password and a readable amount, and can take a blank payment after the
        // deposit, leaving 39000.
        QTest::addColumn<double>("caution");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("motPasse");
        QTest::addColumn<bool>("permis");
        QTest::addColumn<QString>("bandeau");
        QTest::addColumn<QString>("reste");
        QTest::newRow("paid in full") << 0.0 << u"especes"_s << u"59000"_s << QString() << QString() << true
                                      << u"Montant restant"_s << u"0 FCFA"_s;
        QTest::newRow("more than due") << 0.0 << u"carte"_s << u"60000"_s << QString() << QString() << true
                                       << u"Montant restant"_s << u"0 FCFA"_s;
        QTest::newRow("part paid") << 0.0 << u"mobile_money"_s << u"40000"_s << QString() << QString()
                                   << false << u"Montant restant"_s << u"19 000 FCFA"_s;
        QTest::newRow("what is left once the deposit is taken")
            << 20000.0 << u"especes"_s << u"39000"_s << QString() << QString() << true << u"Montant restant"_s
            << u"0 FCFA"_s;
        QTest::newRow("emptied") << 0.0 << u"especes"_s << QString() << QString() << QString() << false
                                 << u"Montant restant"_s << u"59 000 FCFA"_s;
        QTest::newRow("not an amount") << 0.0 << u"virement"_s << u"59000x"_s << QString() << QString()
                                       << false << u"Montant restant"_s << u"59 000 FCFA"_s;
        QTest::newRow("credit without authorisation")
            << 0.0 << u"credit"_s << u"40000"_s << u"admin"_s << u"  "_s << false << u"Créance enregistrée"_s
            << u"19 000 FCFA"_s;
        QTest::newRow("credit authorised") << 0.0 << u"credit"_s << u"40000"_s << u"admin"_s << u"secret"_s
                                           << true << u"Créance enregistrée"_s << u"19 000 FCFA"_s;
        // The deposit is paid already: it never becomes part of the receivable.
        QTest::newRow("credit after a deposit")
            << 20000.0 << u"credit"_s << QString() << u"admin"_s << u"secret"_s << true
            << u"Créance enregistrée"_s << u"39 000 FCFA"_s;
        QTest::newRow("credit of an unreadable amount")
            << 0.0 << u"credit"_s << u"abc"_s << u"admin"_s << u"secret"_s << false
            << u"Créance enregistrée"_s << u"59 000 FCFA"_s;
    }
    void whatMayBeConfirmed()
    {
        QFETCH(double, caution);
        QFETCH(QString, mode);
        QFETCH(QString, verse);
        QFETCH(QString, login);
        QFETCH(QString, motPasse);
        QFETCH(bool, permis);
        QFETCH(QString, bandeau);
        QFETCH(QString, reste);
        Salle c(jsonObject(rniTtc), caution);
        QVERIFY(c.charge());
        c.payer(mode, verse, login, motPasse);
        // The chosen mode is read back, then the enabled state, the banner, the rest and the
        // button, which reads "Enregistrer le crédit" only in credit mode.
        QCOMPARE(c.dialog->mode(), mode);
        QCOMPARE(c.dialog->peutValider(), permis);
        QCOMPARE(c.dialog->submitButton()->isEnabled(), permis);
        QCOMPARE(label(*c.dialog, u"bandeauTexte"_s)->text(), bandeau);
        QCOMPARE(lu(label(*c.dialog, u"montantRestant"_s)), reste);
        QCOMPARE(c.dialog->submitButton()->text(),
                 mode == u"credit" ? u"Enregistrer le crédit"_s : u"Valider le paiement"_s);
    }

    // The receivable first, then the end with the figures: a refused authorisation ends nothing.
    void creditRecordsTheReceivableBeforeTheEnd()
    {
        // With a 20000 deposit, the balance to collect and the prefilled amount are both 39000.
        // The client identity stays hidden until credit is chosen, and is then filled from the
        // name and phone.
        Salle c(jsonObject(rniTtc), 20000);
        QVERIFY(c.charge());
        QCOMPARE(lu(label(*c.dialog, u"soldeAEncaisser"_s)), u"39 000 FCFA"_s);
        QCOMPARE(c.dialog->findChild<MoneyField *>(u"montantVerse"_s)->text(), u"39000"_s);
        auto *identite = c.dialog->findChild<TextField *>(u"identiteClient"_s);
        QVERIFY(!identite->isVisibleTo(c.dialog));
        // With a wrong password the receivable is refused with the server's reason, so no end is
        // sent and the booking stays en_cours.
        c.payer(u"credit"_s, u"9000"_s, u"admin"_s, u"faux"_s);
        QCOMPARE(identite->text(), u"SONABEL - 70 11 22 33"_s);
        c.envoyer();
        QVERIFY(c.dialog->isVisible());
        QCOMPARE(MessageBar::current(c.dialog)->text(), u"Créance : Identifiants administrateur invalides"_s);
        QCOMPARE(c.s.server.count(u"terminer_reservation_salle.php"_s), 0);
        QCOMPARE(c.etat(), u"en_cours"_s);

        // With the right password, the receivable of 39000 − 9000 = 30000 goes through and then
        // the end. value(1) is the second receivable request, since the first was refused.
        c.dialog->findChild<TextField *>(u"adminMotPasse"_s)->lineEdit()->setText(MoneyHotel::adminMotPasse);
        c.envoyer();
        QCOMPARE(c.terminees, 1);
        QCOMPARE(c.etat(), u"terminee"_s);
        QCOMPARE(c.s.server.requestsTo(u"enregistrer_creance.php"_s).value(1).body,
                 "{\"service\":\"salle_conference\",\"reference_id\":12,\"client_nom\":\"SONABEL\","
                 "\"client_identite\":\"SONABEL - 70 11 22 33\",\"montant_total\":30000.0,\"admin_login\":"
                 "\"admin\",\"admin_mot_passe\":\"secret\",\"notes\":\"Checkout salle Salle Baobab\"}");
        // Paid in all: the deposit and what was paid now, the receivable being the rest.
        QCOMPARE(c.s.server.requestsTo(u"terminer_reservation_salle.php"_s).value(0).body,
                 "{\"id\":12,\"mode_reglement\":\"credit\",\"tarif_ht\":50000.0,\"taux_tva\":18.0,"
                 "\"montant_tva\":9000.0,\"montant_ttc\":59000.0,\"montant_paye\":29000.0,"
                 "\"client_identite\":\"SONABEL - 70 11 22 33\"}");
    }

    // A booking, tax settings or receivables that could not be read never open the check-out.
    void failedReadShowsTheFailedState_data()
    {
        QTest::addColumn<QString>("lecture");
        QTest::newRow("booking") << u"get_reservations_salles.php"_s;
        QTest::newRow("tax settings") << u"get_parametres.php"_s;
        QTest::newRow("receivables") << u"get_creances.php"_s;
    }
    void failedReadShowsTheFailedState()
    {
        QFETCH(QString, lecture);
        Salle c;
        QVERIFY(c.charge()); // the first dialog's reads are all answered before the next fail
        // The first dialog has loaded, so the one failure set here falls on the new dialog's read
        // of that script.
        c.serveur.lecturesEnPanne(lecture, 1);
        c.ouvrir();
        // Both the retry button's existence and its visibility are awaited, and submit stays
        // disabled until a retry has loaded everything.
        QTRY_VERIFY(c.dialog->findChild<QPushButton *>(u"retryButton"_s) &&
                    c.dialog->findChild<QPushButton *>(u"retryButton"_s)->isVisibleTo(c.dialog));
        QVERIFY(!c.dialog->submitButton()->isEnabled());
        c.dialog->findChild<QPushButton *>(u"retryButton"_s)->click();
        QVERIFY(c.charge());
        QVERIFY(c.dialog->submitButton()->isEnabled());
    }

    // The receivable and the end, each in turn answered after the time-out, cut off after or before the
    // server recorded it, or refused, with the dialog closed and opened again or not: the booking ends
    // once with one receivable, and the dialog says "done" only then.
    void everyWriteOnceWhateverBecomesOfItsReply_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<bool>("rouvrir");
        const QList<std::pair<const char *, QString>> ecritures{{"receivable", u"enregistrer_creance.php"_s},
                                                                {"end", u"terminer_reservation_salle.php"_s}};
        // Rows cross both writes with each failure MoneyHotel tries, with the dialog reopened
        // between attempts or not. Each name joins the write, the failure's description and the
        // reopening.
        const auto pannes = MoneyHotel::pannesEssayees();
        for (const auto &[nom, script] : ecritures)
            for (const auto &[comment, panne] : pannes)
                for (bool rouvrir : {false, true})
                    QTest::newRow(qPrintable(u"%1 %2%3"_s.arg(QLatin1StringView(nom), comment,
                                                              rouvrir ? u", reopened"_s : QString())))
                        << script << panne << rouvrir;
    }
    void everyWriteOnceWhateverBecomesOfItsReply()
    {
        QFETCH(QString, script);
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, rouvrir);
        // A clock of its own, started from the real time, so advance can move it past the time the
        // server needs to settle.
        TestClock horloge(QDateTime::currentDateTime());
        Salle c(jsonObject(rniTtc), 20000);
        c.serveur.panne(script, panne);
        // At most three attempts, stopping as soon as termine fires. After each one, the dialog is
        // gone or hidden exactly when the check-out is done.
        for (int tentative = 0; tentative < 3 && c.terminees == 0; ++tentative) {
            if (tentative > 0 && rouvrir)
                c.ouvrir();
            // Each attempt comes once the server could have finished the one before.
            horloge.advance(120);
            QVERIFY(c.charge());
            // A dialog holding an unknown write only offers to verify, so the credit is filled in
            // only when it is not in that state.
            if (!c.dialog->aVerifier())
                c.payer(u"credit"_s, u"9000"_s, MoneyHotel::adminLogin, MoneyHotel::adminMotPasse);
            QVERIFY(c.dialog->submitButton()->isEnabled());
            c.envoyer();
            QCOMPARE(c.terminees == 1, !c.dialog || !c.dialog->isVisible());
        }
        // Whatever the failure, the booking ends once, becomes terminee and gets one receivable of
        // 30000: the 39000 due less the 9000 paid.
        QCOMPARE(c.terminees, 1);
        QCOMPARE(c.etat(), u"terminee"_s);
        QCOMPARE(c.serveur.creances.size(), 1);
        QCOMPARE(c.serveur.creances.at(0)[u"montant_total"_s].toDouble(), 30000.0);
    }

    // The booking ended at another desk, before the dialog opened or while it was open: the dialog says
    // so with what the server holds, records nothing (neither the receivable nor an end) and never reports
    // a check-out done.
    void bookingEndedAtAnotherDeskRecordsNothing_data()
    {
        QTest::addColumn<bool>("pendant");
        QTest::newRow("before the dialog opened") << false;
        QTest::newRow("while it was open") << true;
    }
    void bookingEndedAtAnotherDeskRecordsNothing()
    {
        QFETCH(bool, pendant);
        Salle c(jsonObject(rniTtc), 20000);
        QVERIFY(c.charge());
        if (pendant) {
            c.payer(u"credit"_s, u"9000"_s, MoneyHotel::adminLogin, MoneyHotel::adminMotPasse);
            c.termineeAilleurs(59000);
            c.envoyer();
        } else {
            c.termineeAilleurs(59000);
            c.ouvrir();
            QVERIFY(c.charge());
        }
        QVERIFY(c.dialog && c.dialog->isVisible());
        QVERIFY(c.dialog->termineeAilleurs());
        const QString attendu =
            u"Réservation déjà terminée : le serveur enregistre 59 000 FCFA payés. Rien n'a été enregistré ici."_s;
        QCOMPARE(lu(c.dialog->findChild<StateView *>()->emptyLabel()), attendu);
        QVERIFY(!c.dialog->submitButton()->isEnabled());
        QCOMPARE(c.ecritures(), QStringList());
        QCOMPARE(c.terminees, 0);
    }

    // The end of the booking (the cash it carries) left unknown, its read-back failing too, then what the
    // desk does next: only "Vérifier" until a read made after the settle time decides, whatever is picked,
    // reopened or restarted. The booking then ends once, with the settlement that reached the server, and
    // a receivable only for a credit chosen after the first end proved absent.
    void unknownEndHoldsTheBookingWhateverComesNext_data()
    {
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<QString>("suite");
        // Four failures of the end call, each crossed with four next steps.
        const QList<std::pair<QString, MoneyHotel::Panne>> pannes{
            {u"late"_s, MoneyHotel::Panne::Lente},
            {u"lost after recording"_s, MoneyHotel::Panne::Coupee},
            {u"lost before"_s, MoneyHotel::Panne::CoupeeAvant},
            {u"5xx after recording"_s, MoneyHotel::Panne::ErreurApres}};
        for (const auto &[nom, panne] : pannes)
            for (const QString &suite : {u"same input"_s, u"other mode"_s, u"reopen"_s, u"restart"_s})
                QTest::newRow(qPrintable(nom + u", "_s + suite)) << panne << suite;
    }
    void unknownEndHoldsTheBookingWhateverComesNext()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(QString, suite);
        TestClock horloge(QDateTime::currentDateTime());
        Salle c(jsonObject(rniTtc), 20000);
        c.serveur.panne(u"terminer_reservation_salle.php"_s, panne);
        // The end's read-back fails once and so does the bookings read, so the first send leaves
        // the end's fate unknown.
        c.serveur.relectureEnPanne(u"terminer_reservation_salle.php"_s, 1, u"get_reservations_salles.php"_s,
                                   1);
        QVERIFY(c.charge());
        c.envoyer(); // 39 000 in cash, the deposit making up the 59 000
        QVERIFY(c.dialog->isVisible());
        QVERIFY(c.dialog->aVerifier());
        QCOMPARE(c.dialog->submitButton()->text(), u"Vérifier"_s);

        // Coupee and ErreurApres have reached the server. Lente and CoupeeAvant have not yet, so
        // an immediate check cannot decide and says it is too soon.
        const bool enregistre = MoneyHotel::Panne::Coupee == panne || MoneyHotel::Panne::ErreurApres == panne;
        if (!enregistre) {
            c.envoyer(); // too soon: still unknown
            QVERIFY(c.dialog->aVerifier());
            QVERIFY(MessageBar::current(c.dialog)->text().contains(Api::WriteText::tooSoon));
        }
        // Lets the slow write land, then moves the clock past the settle time so the next read can
        // decide.
        c.serveur.finirLesEcrituresLentes();
        horloge.advance(120);
        if (suite == u"reopen"_s || suite == u"restart"_s) {
            // forgetEverything clears WriteOnce's memory for the restart row; the dialog must
            // still come back on "Vérifier".
            if (suite == u"restart"_s)
                Api::WriteOnce::forgetEverything();
            c.ouvrir();
            QVERIFY(c.charge());
        }
        // Even with credit picked, the dialog stays on "Vérifier".
        if (suite == u"other mode"_s)
            c.payer(u"credit"_s, u"9000"_s, MoneyHotel::adminLogin, MoneyHotel::adminMotPasse);
        QVERIFY(c.dialog->aVerifier());
        QCOMPARE(c.dialog->submitButton()->text(), u"Vérifier"_s);

        c.envoyer();
        // Lente counts as arrived, since its write was let through above. Only CoupeeAvant never
        // reached the server, so the check proves it absent and the dialog returns to normal input
        // for a second end.
        const bool arrive = enregistre || panne == MoneyHotel::Panne::Lente;
        QCOMPARE(c.terminees, arrive ? 1 : 0);
        if (!arrive) {
            QVERIFY(!c.dialog->aVerifier());
            if (suite == u"other mode"_s)
                c.payer(u"credit"_s, u"9000"_s, MoneyHotel::adminLogin, MoneyHotel::adminMotPasse);
            c.envoyer();
        }
        QCOMPARE(c.terminees, 1);
        QCOMPARE(c.etat(), u"terminee"_s);
        // There are two end requests only when the first was lost before recording. Only when
        // credit was then picked are 29000 paid (the 20000 deposit plus 9000) with one receivable;
        // otherwise the 59000 settlement stands with none.
        QCOMPARE(c.s.server.count(u"terminer_reservation_salle.php"_s), arrive ? 1 : 2);
        const bool credit = !arrive && suite == u"other mode"_s;
        QCOMPARE(c.serveur.reservationsSalles.at(0)[u"montant_paye"_s].toDouble(),
                 credit ? 29000.0 : 59000.0);
        QCOMPARE(c.serveur.creances.size(), credit ? 1 : 0);
    }

    void invoiceIsPreviewed()
    {
        Salle c;
        QVERIFY(c.charge());
        QLineEdit *champ = c.dialog->findChild<MoneyField *>(u"montantVerse"_s)->lineEdit();
        // The PDF is generated directly and read back. It must hold 50 000, 9 000 and 59 000,
        // which are the before-tax, tax and total figures under the tax-included settings.
        champ->clear();
        QTest::keyClicks(champ, u"50000"_s);

        const QByteArray pdf = QCoro::waitFor(c.dialog->genererPdf());
        PdfReadBack facture(pdf);
        QVERIFY(facture.readable());
        QVERIFY2(facture.contains(u"50 000 FCFA"_s) && facture.contains(u"9 000 FCFA"_s) &&
                     facture.contains(u"59 000 FCFA"_s),
                 qPrintable(facture.text()));

        // The preview opens as a child of the parent window, and closing it leaves the check-out
        // open.
        c.dialog->findChild<QPushButton *>(u"voirFacture"_s)->click();
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = c.fenetre.findChild<PdfPreviewDialog *>()) != nullptr);
        QCOMPARE(apercu->windowTitle(), u"Facture — Salle Baobab"_s);
        apercu->close();
        QVERIFY(c.dialog->isVisible());
    }

    void everyControlIsNamed()
    {
        Salle c(jsonObject(rniTtc), 20000);
        QVERIFY(c.charge());
        // Credit mode shows the admin and identity fields, so they are checked for names too.
        c.dialog->choisirMode(u"credit"_s);
        QCOMPARE(controlsWithoutName(c.dialog), QStringList());
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            // One dialog is paid in part by a 20000 deposit, and one is in credit mode with 40000
            // paid and no credentials. The short wait runs pending events before the capture.
            Salle paye(jsonObject(rniTtc), 20000);
            QVERIFY(paye.charge());
            QVERIFY(Screenshots::save(paye.dialog, u"salle_checkout_paye_"_s + theme));
            Salle credit;
            QVERIFY(credit.charge());
            credit.payer(u"credit"_s, u"40000"_s);
            QTest::qWait(20);
            QVERIFY(Screenshots::save(credit.dialog, u"salle_checkout_credit_"_s + theme));
        });
    }
};

QTEST_MAIN(SalleCheckoutDialogTest)
#include "salle_checkout_dialog_test.moc"
