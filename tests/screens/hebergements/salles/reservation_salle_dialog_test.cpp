// Booking a conference room: the price of each rental type, the required fields, the period's order, the
// deposit, the request as the server receives it and the failures that keep the dialog open.
#include "base/formatters.h"
#include "screens/hebergements/salles/reservation_salle_dialog.h"
#include "services/parametres_service.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Builds the one room the tests offer. Only the hourly rate varies: the half-day rate of 60000 and
// the day rate of 100000 stay fixed, so the price rows can vary the hourly rounding without
// touching the flat rates.
SalleConference salle(double tarifHeure = 15000)
{
    SalleConference s;
    s.id = 4;
    s.nom = u"Salle Baobab"_s;
    s.code = u"SB"_s;
    s.capacite = 40;
    s.tarifHeure = tarifHeure;
    s.tarifDemiJournee = 60000;
    s.tarifJournee = 100000;
    return s;
}

// Times on 2 March 2026, the day after the clock that init sets, so every booked period falls
// after the test's now.
QDateTime le2Mars(int heure, int minute)
{
    return QDateTime(QDate(2026, 3, 2), QTime(heure, minute));
}

// The creation through the parameters service, as the reservations screen makes it, and its check.
ReservationSalleDialog::Reserver serveur(AuthService &auth)
{
    // The lambda keeps a reference to auth, so the session passed in must outlive the dialog. In
    // the tests the SignedInSession is declared before the dialog and so is destroyed after it. A
    // fresh ParametresService is built on each call.
    return [&auth](ReservationSalle r, QList<ReservationSalle> montrees) {
        return ParametresService(auth).creerReservationSalleUneFois(r, montrees);
    };
}

// Same capture rule as serveur; this one routes to the service's check of the booking instead of
// its creation.
ReservationSalleDialog::Reserver verification(AuthService &auth)
{
    return [&auth](ReservationSalle r, QList<ReservationSalle> montrees) {
        return ParametresService(auth).verifierReservationSalle(r, montrees);
    };
}

// A creation that says it was made, for the dialogs that send nothing.
ReservationSalleDialog::Reserver faite()
{
    // Always reports a made write with id 1 and never touches a server, so a dialog given it for
    // both creation and check can be built without a session.
    return [](ReservationSalle, QList<ReservationSalle>) -> QCoro::Task<Api::Creation> {
        co_return Api::Creation{Api::WriteOutcome::made(), 1};
    };
}

// Picks index 0, the only room, and types the client key by key so the field's text handling runs.
// It then sets a 90-minute period from 14:00 to 15:30, which prices at 22500 on the default rate
// of 15000 an hour.
void remplir(ReservationSalleDialog &dialog, const QString &client)
{
    dialog.findChild<QComboBox *>(u"salle"_s)->setCurrentIndex(0);
    QTest::keyClicks(dialog.findChild<TextField *>(u"client"_s)->lineEdit(), client);
    dialog.setDebut(le2Mars(14, 0));
    dialog.setFin(le2Mars(15, 30));
}
} // namespace

class ReservationSalleDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts on a clock frozen at 1 March 2026, 09:00:42; the default period keeps those
    // 42 seconds.
    void init() { _horloge.emplace(QDateTime(QDate(2026, 3, 1), QTime(9, 0, 42))); }
    // Resetting the optional destroys the clock, so no test runs on another's time.
    void cleanup() { _horloge.reset(); }

    // Hourly rows price the minutes pro rata and round to the unit: 15000 × 59/60 = 14750, 10000 ×
    // 50/60 = 8333.33 → 8333, and 90 × 1/60 = 1.5 → 2. A zero period prices 0, and an end an hour
    // before the start prices −15000, with no clamping. The half-day and day rows take the flat
    // rate whatever the span, whether 10 hours or 30 minutes.
    void priceFollowsTypeAndPeriod_data()
    {
        QTest::addColumn<double>("tarifHeure");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QDateTime>("debut");
        QTest::addColumn<QDateTime>("fin");
        QTest::addColumn<double>("tarif");
        QTest::newRow("an hour and a half")
            << 15000.0 << u"heure"_s << le2Mars(14, 0) << le2Mars(15, 30) << 22500.0;
        QTest::newRow("59 minutes") << 15000.0 << u"heure"_s << le2Mars(14, 0) << le2Mars(14, 59) << 14750.0;
        QTest::newRow("50 minutes, rounded")
            << 10000.0 << u"heure"_s << le2Mars(14, 0) << le2Mars(14, 50) << 8333.0;
        QTest::newRow("a half rounds up") << 90.0 << u"heure"_s << le2Mars(14, 0) << le2Mars(14, 1) << 2.0;
        QTest::newRow("no time") << 15000.0 << u"heure"_s << le2Mars(14, 0) << le2Mars(14, 0) << 0.0;
        QTest::newRow("end first") << 15000.0 << u"heure"_s << le2Mars(15, 0) << le2Mars(14, 0) << -15000.0;
        QTest::newRow("half day") << 15000.0 << u"demi_journee"_s << le2Mars(8, 0) << le2Mars(18, 0)
                                  << 60000.0;
        QTest::newRow("day") << 15000.0 << u"journee"_s << le2Mars(14, 0) << le2Mars(14, 30) << 100000.0;
    }
    void priceFollowsTypeAndPeriod()
    {
        QFETCH(double, tarifHeure);
        QFETCH(QString, type);
        QFETCH(QDateTime, debut);
        QFETCH(QDateTime, fin);
        QFETCH(double, tarif);
        // faite serves for both callbacks, since pricing sends nothing.
        ReservationSalleDialog dialog({salle(tarifHeure)}, faite(), faite());
        auto *estimation = dialog.findChild<QWidget *>(u"estimation"_s);
        // No room chosen, not even the only one: no estimate.
        QCOMPARE(dialog.findChild<QComboBox *>(u"salle"_s)->currentIndex(), -1);
        QVERIFY(!estimation->isVisibleTo(&dialog));
        QCOMPARE(dialog.tarifCalcule(), 0.0);

        // The type is selected by its data key, not its label, then the period is set. The
        // estimate must then show and agree in three places: the computed price, the booking the
        // dialog would send and the formatted label.
        dialog.findChild<QComboBox *>(u"salle"_s)->setCurrentIndex(0);
        auto *types = dialog.findChild<QComboBox *>(u"typeLocation"_s);
        types->setCurrentIndex(types->findData(type));
        dialog.setDebut(debut);
        dialog.setFin(fin);
        QVERIFY(estimation->isVisibleTo(&dialog));
        QCOMPARE(dialog.tarifCalcule(), tarif);
        QCOMPARE(dialog.nouvelle().tarif, tarif);
        QCOMPARE(dialog.findChild<QLabel *>(u"montantEstime"_s)->text(), Formatters::montant(tarif));
    }

    // With the clock at 09:00:42, the start moves to the next hour with the seconds kept,
    // 10:00:42, and the end is two hours later, 12:00:42. Once the room is chosen, that prices 2 ×
    // 15000 = 30000.
    void defaultPeriodIsTwoHoursFromNextHour()
    {
        ReservationSalleDialog dialog({salle()}, faite(), faite());
        QCOMPARE(dialog.debut(), QDateTime(QDate(2026, 3, 1), QTime(10, 0, 42)));
        QCOMPARE(dialog.fin(), QDateTime(QDate(2026, 3, 1), QTime(12, 0, 42)));
        dialog.findChild<QComboBox *>(u"salle"_s)->setCurrentIndex(0);
        QCOMPARE(dialog.tarifCalcule(), 30000.0);
    }

    void emptyFormIsMarkedAndNothingSent()
    {
        // One counter stands for both creation and check, so a count of zero proves neither was
        // called.
        int appels = 0;
        const auto compter = [&appels](ReservationSalle,
                                       QList<ReservationSalle>) -> QCoro::Task<Api::Creation> {
            ++appels;
            co_return Api::Creation{Api::WriteOutcome::made(), 1};
        };
        ReservationSalleDialog dialog({salle()}, compter, compter);
        dialog.show();
        // A client of spaces only counts as missing, as does the room left unchosen; both fields
        // show "Requis".
        QTest::keyClicks(dialog.findChild<TextField *>(u"client"_s)->lineEdit(), u"   "_s);
        dialog.submitButton()->click();
        QCOMPARE(dialog.findChild<QLabel *>(u"salleErreur"_s)->text(), u"Requis"_s);
        QVERIFY(dialog.findChild<QLabel *>(u"salleErreur"_s)->isVisible());
        QCOMPARE(dialog.findChild<TextField *>(u"client"_s)->error(), u"Requis"_s);
        QCOMPARE(appels, 0);
        QVERIFY(dialog.isVisible());
    }

    void endBeforeStartIsRefused()
    {
        int appels = 0;
        const auto compter = [&appels](ReservationSalle,
                                       QList<ReservationSalle>) -> QCoro::Task<Api::Creation> {
            ++appels;
            co_return Api::Creation{Api::WriteOutcome::made(), 1};
        };
        ReservationSalleDialog dialog({salle()}, compter, compter);
        dialog.show();
        remplir(dialog, u"SONABEL"_s);
        // An end at 13:59, one minute before the 14:00 start, is refused before any call, with the
        // text in the message bar.
        dialog.setFin(le2Mars(13, 59));
        dialog.submitButton()->click();
        QCOMPARE(messageShown(&dialog), u"L'heure de fin doit être après le début"_s);
        QCOMPARE(appels, 0);
        QVERIFY(dialog.isVisible());
    }

    void bookingIsSentAsTyped()
    {
        SignedInSession s;
        // The bookings read answers with an empty list, so nothing stands in the slot and the
        // creation goes ahead.
        s.server.on(u"get_reservations_salles.php"_s, FakeReply::success(QJsonArray{}));
        s.server.on(u"reserver_salle_conference.php"_s,
                    FakeReply::json(jsonText("{'status':'success','id':'77'}")));
        ReservationSalleDialog dialog({salle()}, serveur(s.auth), verification(s.auth));
        dialog.show();
        // The fields are typed with padding or left empty to show how the body is built. The
        // client is trimmed to "SONABEL", and a phone of spaces goes as null, as do the untouched
        // company and room number. A cleared head count goes as 1, the notes are trimmed, and
        // "12,5" with a comma reads as 12.5.
        remplir(dialog, u"  SONABEL "_s);
        QTest::keyClicks(dialog.findChild<TextField *>(u"telephone"_s)->lineEdit(), u"   "_s);
        dialog.findChild<QLineEdit *>(u"nbPersonnes"_s)->clear();
        dialog.findChild<QPlainTextEdit *>(u"notes"_s)->setPlainText(u" Vidéoprojecteur "_s);
        dialog.findChild<QCheckBox *>(u"cautionPercue"_s)->click();
        QTest::keyClicks(dialog.findChild<MoneyField *>(u"cautionMontant"_s)->lineEdit(), u"12,5"_s);
        dialog.findChild<FilterChips *>(u"cautionMode"_s)->chip(u"carte"_s)->click();
        dialog.submitButton()->click();
        // QTRY_VERIFY spins the event loop until the coroutine has sent the request and the dialog
        // has closed itself as accepted.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The body is compared byte for byte, key order included. Dates go in local ISO form with
        // milliseconds and no zone, and the tariff is the 22500 of the 90-minute period.
        QCOMPARE(
            s.server.requestsTo(u"reserver_salle_conference.php"_s).value(0).body,
            "{\"salle_id\":4,\"client_nom\":\"SONABEL\",\"entreprise\":null,\"client_telephone\":null,"
            "\"chambre_numero\":null,\"debut\":\"2026-03-02T14:00:00.000\",\"fin\":\"2026-03-02T15:30:00."
            "000\","
            "\"type_location\":\"heure\",\"tarif\":22500.0,\"nb_personnes\":1,\"notes\":\"Vidéoprojecteur\","
            "\"caution_montant\":12.5,\"caution_mode\":\"carte\"}");
    }

    void depositAmountMustReadAsOne()
    {
        ReservationSalleDialog dialog({salle()}, faite(), faite());
        auto *percue = dialog.findChild<QCheckBox *>(u"cautionPercue"_s);
        auto *montant = dialog.findChild<MoneyField *>(u"cautionMontant"_s);
        percue->click();
        // Letters make the amount invalid and disable submitting, and a negative amount disables
        // it too. "20 000" with a space reads as 20000, and with no chip picked the mode is
        // especes.
        QTest::keyClicks(montant->lineEdit(), u"abc"_s);
        QVERIFY(!dialog.submitButton()->isEnabled());
        QCOMPARE(montant->error(), u"Montant invalide"_s);
        montant->setText(u"-500"_s);
        QVERIFY(!dialog.submitButton()->isEnabled());
        montant->setText(u"20 000"_s);
        QVERIFY(dialog.submitButton()->isEnabled());
        QCOMPARE(dialog.nouvelle().cautionMontant, 20000.0);
        QCOMPARE(dialog.nouvelle().cautionMode, u"especes"_s);
        // Switched off: no deposit, and the amount is forgotten.
        percue->click();
        QCOMPARE(montant->text(), QString());
        QCOMPARE(dialog.nouvelle().cautionMontant, 0.0);
        QCOMPARE(dialog.nouvelle().cautionMode, QString());
        QVERIFY(dialog.submitButton()->isEnabled());
    }

    void failureKeepsTheDialogOpen_data()
    {
        // A 409 shows the server's message when it has one, and "Créneau déjà réservé" when it has
        // none. Any other failure, a refusal with a message or an HTML 404 alike, shows the one
        // generic connection message, so the server's words appear only for a 409.
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("message");
        QTest::newRow("slot taken, server's words")
            << FakeReply::json(jsonText("{'status':'error','message':'Salle occupée de 14h à 16h'}"), 409)
            << u"Salle occupée de 14h à 16h"_s;
        QTest::newRow("slot taken, no words")
            << FakeReply::json(jsonText("{'status':'error'}"), 409) << u"Créneau déjà réservé"_s;
        QTest::newRow("refused") << FakeReply::json(jsonText("{'status':'error','message':'Non'}"))
                                 << u"Erreur lors de la réservation — vérifiez la connexion"_s;
        QTest::newRow("script missing")
            << FakeReply::html(404) << u"Erreur lors de la réservation — vérifiez la connexion"_s;
    }
    void failureKeepsTheDialogOpen()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(QString, message);
        SignedInSession s;
        s.server.on(u"get_reservations_salles.php"_s, FakeReply::success(QJsonArray{}));
        s.server.on(u"reserver_salle_conference.php"_s, reponse);
        ReservationSalleDialog dialog({salle()}, serveur(s.auth), verification(s.auth));
        dialog.show();
        remplir(dialog, u"SONABEL"_s);
        dialog.submitButton()->click();
        // Waits for the single creation request and for the busy state to end, so the checks below
        // see the dialog after the failure and not while it waits.
        QTRY_VERIFY(s.server.count(u"reserver_salle_conference.php"_s) == 1 && !dialog.isBusy());
        QVERIFY(dialog.isVisible());
        QCOMPARE(messageShown(&dialog), message);
        // The typed client and start survive the failure and submit is enabled again, so the desk
        // can send again without retyping.
        QCOMPARE(dialog.findChild<TextField *>(u"client"_s)->text(), u"SONABEL"_s);
        QCOMPARE(dialog.debut(), le2Mars(14, 0));
        QVERIFY(dialog.submitButton()->isEnabled());
    }

    void everyControlIsNamed()
    {
        ReservationSalleDialog dialog({salle()}, faite(), faite());
        // The deposit is switched on first so that its amount and mode controls are visible and
        // checked as well.
        dialog.findChild<QCheckBox *>(u"cautionPercue"_s)->click();
        QCOMPARE(controlsWithoutName(&dialog), QStringList());
    }

    void screenshots()
    {
        // Screenshots are taken only when a folder is configured; otherwise the test is skipped,
        // not failed.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            // One empty dialog is submitted to show the "Requis" marks. One filled with a deposit
            // is resized to fit before it is saved.
            ReservationSalleDialog vide({salle()}, faite(), faite());
            vide.show();
            vide.submitButton()->click();
            QVERIFY(Screenshots::save(&vide, u"reservation_salle_requis_"_s + theme));
            ReservationSalleDialog rempli({salle()}, faite(), faite());
            rempli.show();
            remplir(rempli, u"SONABEL"_s);
            rempli.findChild<QCheckBox *>(u"cautionPercue"_s)->click();
            QTest::keyClicks(rempli.findChild<MoneyField *>(u"cautionMontant"_s)->lineEdit(), u"20000"_s);
            rempli.adjustSize();
            QVERIFY(Screenshots::save(&rempli, u"reservation_salle_rempli_"_s + theme));
        });
    }

private:
    // Optional so that init can build a fresh clock and cleanup can drop it for each test.
    std::optional<TestClock> _horloge;
};

QTEST_MAIN(ReservationSalleDialogTest)
#include "reservation_salle_dialog_test.moc"
