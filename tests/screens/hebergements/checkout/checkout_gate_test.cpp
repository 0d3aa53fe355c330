// The way to a check-out: the stay's identity record checked first; and the completion of a stay.
#include "screens/hebergements/checkout/checkout_gate.h"
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"
#include "screens/hebergements/checkout/completer_sejour_dialog.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/pannes_lecture.h"
#include "support/reservation_fixture.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "widgets/app_theme.h"
#include "widgets/message_bar.h"
#include "widgets/state_view.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Header that every incomplete-stay message begins with, ending in a blank line; each data row
// appends its own list or sentence after it.
const QString entete = u"Veuillez compléter le séjour avant d'enregistrer la sortie du client.\n\n"_s;

// A stay record that passes the gate on its own: the "profession" row removes only the profession
// and expects only Profession to be listed, so the empty motif_voyage here is not counted as
// missing. The birth date '1985-3' has a one-digit month, which the completion form shows as
// 1985-03.
QJsonObject sejourComplet()
{
    return jsonObject(
        "{'id':9,'hotel_id':1,'client_id':5,'reservation_id':42,'chambre_numero':'12',"
        "'client_nom':'KABORE','client_prenom':'Awa','client_nationalite':'Burkinabè',"
        "'client_type_piece':'cnib','client_numero_piece':'B123','client_date_naissance':'1985-3',"
        "'client_lieu_naissance':'Koudougou','client_profession':'Comptable','motif_voyage':'',"
        "'moyen_transport':'avion','origine':'Bobo','notes':'Vue sur cour'}");
}
// Client record that supplies the telephone and the date and place of issue. Its type_piece is not
// one of the completion form's choices, so the form opens it as "—" and sends it back empty.
QJsonObject clientComplet()
{
    return jsonObject(
        "{'id':5,'nom':'KABORE','prenom':'Awa','telephone':'70112233',"
        "'date_delivrance':'2020-01-15','lieu_delivrance':'Ouagadougou','type_piece':'passeport_x'}");
}

// A signed-in session whose fake server answers every read the gate makes, plus a shown window
// that acts as parent for the dialogs the gate opens. Tests override a script after construction
// with a later on() call.
struct Guichet
{
    Guichet(std::optional<QJsonObject> sejour, const QJsonObject &client = clientComplet())
    {
        // A missing stay becomes an empty list, which is the "Séjour introuvable" case in
        // completionWithoutStayWarns.
        s.server.on(u"get_sejours.php"_s, FakeReply::success(sejour ? QJsonArray{*sejour} : QJsonArray{}));
        s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray{client}));
        // No folio, as the hotel's server says it: a success without data.
        s.server.on(u"get_folio_reservation.php"_s, FakeReply::success(QJsonValue()));
        s.server.on(u"get_creances.php"_s, FakeReply::success(QJsonArray()));
        // The hotel settings are answered with an empty hotel object.
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{{u"hotel"_s, QJsonObject()}}));
        fenetre.resize(900, 760);
        fenetre.show();
    }
    // Polls for up to 10 s for a child of type T with that objectName under the window. It returns
    // nullptr on timeout, so the caller's QVERIFY fails instead of dereferencing null.
    template <typename T> T *dialogue(const QString &name)
    {
        T *trouve = nullptr;
        // The assignment inside the predicate keeps the pointer that was found last.
        if (!QTest::qWaitFor([&] { return (trouve = fenetre.findChild<T *>(name)) != nullptr; }, 10000))
            return nullptr;
        return trouve;
    }

    // fenetre is declared after s, so C++ destroys it, and the dialogs parented to it, before the
    // session.
    SignedInSession s{1};
    QWidget fenetre;
};

// Takes the object by value, so the caller's record is left unchanged. A key that is absent is
// simply not removed. Rows use it to make a field missing.
QJsonObject sans(QJsonObject objet, std::initializer_list<QString> cles)
{
    for (const QString &cle : cles)
        objet.remove(cle);
    return objet;
}
} // namespace

class CheckoutGateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One missing field gives "Champ manquant" followed by a single bullet. Two give the plural
    // heading, with the stay's Nationalité before the client's Lieu de délivrance. Three give up
    // on the list and send the desk to the "Séjour" form instead.
    void missingItemsAreListed_data()
    {
        QTest::addColumn<QJsonObject>("sejour");
        QTest::addColumn<QJsonObject>("client");
        QTest::addColumn<QString>("message");
        QTest::newRow("profession") << sans(sejourComplet(), {u"client_profession"_s}) << clientComplet()
                                    << entete + u"Champ manquant :\n• Profession"_s;
        QJsonObject client = clientComplet();
        // An empty string counts as missing, unlike the single space in
        // blankTextCountsAsPresentAndNoStayMissesEverything.
        client.insert(u"lieu_delivrance"_s, QString());
        QTest::newRow("two, in table order")
            << sans(sejourComplet(), {u"client_nationalite"_s}) << client
            << entete + u"Champs manquants :\n• Nationalité\n• Lieu de délivrance de la pièce"_s;
        QTest::newRow("three") << sans(sejourComplet(), {u"client_nationalite"_s, u"client_profession"_s,
                                                         u"client_lieu_naissance"_s})
                               << clientComplet()
                               << entete + u"Plusieurs informations obligatoires sont manquantes. Ouvrez le "
                                           "formulaire \"Séjour\" pour les renseigner."_s;
    }
    // The alert must appear with exactly the expected text, and no check-out dialog may open
    // behind it. Screenshots are taken only for the "profession" row. Pressing "ok" then closes
    // the alert.
    void missingItemsAreListed()
    {
        QFETCH(QJsonObject, sejour);
        QFETCH(QJsonObject, client);
        QFETCH(QString, message);
        Guichet g(sejour, client);
        // No completion callback is given, since an incomplete stay never reaches the check-out.
        QCoro::waitFor(CheckoutGate::ouvrirCheckout(&g.fenetre, g.s.auth, reservationEnCours(), {}));
        auto *alerte = g.dialogue<QDialog>(u"sejourIncomplet"_s);
        QVERIFY(alerte);
        QCOMPARE(alerte->findChild<QLabel *>(u"messageIncomplet"_s)->text(), message);
        QVERIFY(!g.fenetre.findChild<CheckoutSejourDialog *>());
        if (QTest::currentDataTag() == QByteArray("profession"))
            Screenshots::inBothThemes([&](bool dark) {
                Screenshots::save(alerte, dark ? u"gate-incomplet-sombre"_s : u"gate-incomplet-clair"_s);
            });
        alerte->findChild<QPushButton *>(u"ok"_s)->click();
    }

    // A single space is treated as a value, so the otherwise complete record yields an empty list.
    // With neither stay nor client, all 8 checked items are reported.
    void blankTextCountsAsPresentAndNoStayMissesEverything()
    {
        QJsonObject sejour = sejourComplet();
        sejour.insert(u"client_type_piece"_s, u" "_s);
        QCOMPARE(CheckoutGate::champsManquants(Sejour::fromJson(sejour), Client::fromJson(clientComplet())),
                 QStringList());
        QCOMPARE(CheckoutGate::champsManquants(std::nullopt, std::nullopt).size(), 8);
    }

    // A complete stay goes straight to the check-out dialog, with no alert. The folio read answers
    // with no data, so only the stay save and the status change are answered here.
    void completeStayOpensTheCheckout()
    {
        Guichet g(sejourComplet());
        int termine = 0;
        QCoro::waitFor(
            CheckoutGate::ouvrirCheckout(&g.fenetre, g.s.auth, reservationEnCours(), [&] { ++termine; }));
        auto *checkout = g.dialogue<CheckoutSejourDialog>(u"checkoutSejourDialog"_s);
        QVERIFY(checkout);
        QVERIFY(!g.fenetre.findChild<QDialog *>(u"sejourIncomplet"_s));
        // The button is clicked only once loading has finished.
        QVERIFY(QTest::qWaitFor([&] { return !checkout->chargement(); }, 10000));
        g.s.server.on(u"save_sejour.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        g.s.server.on(u"changer_statut_reservation.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        checkout->findChild<QPushButton *>(u"validerCheckout"_s)->click();
        // The callback passed to ouvrirCheckout runs exactly once, after the check-out succeeds.
        QVERIFY(QTest::qWaitFor([&] { return termine == 1; }, 10000));
        QVERIFY(MessageBar::current(&g.fenetre));
        QCOMPARE(MessageBar::current(&g.fenetre)->text(), u"Check-out effectué — folio clôturé"_s);
    }

    // With no stay on the server, the completion opens no form and only reports on the window's
    // message bar.
    void completionWithoutStayWarns()
    {
        Guichet g(std::nullopt);
        QCoro::waitFor(CheckoutGate::completerSejour(&g.fenetre, g.s.auth, reservationEnCours()));
        QVERIFY(!g.fenetre.findChild<CompleterSejourDialog *>());
        QVERIFY(MessageBar::current(&g.fenetre));
        QCOMPARE(MessageBar::current(&g.fenetre)->text(), u"Séjour introuvable pour cette réservation"_s);
    }

    // A read that failed is no verdict on the stay: the gate shows neither "Séjour incomplet" nor the
    // check-out, the completion neither "Séjour introuvable" nor a form that would send back empty what it
    // could not read; "Réessayer" reads again and goes on with what the server holds.
    void aFailedReadIsNoVerdict_data()
    {
        // Rows come from PannesLecture, one for each failure of each of the two reads.
        PannesLecture::scriptsSansDonnees({u"get_sejours.php"_s, u"get_clients.php"_s});
    }
    // Each read failure first blocks the gate and then blocks the completion. "Réessayer" is
    // pressed only after both reads and both saves have been re-armed. The form then submits the
    // client values the server holds, not blanks.
    void aFailedReadIsNoVerdict()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Guichet g(sejourComplet());
        g.s.server.on(script, PannesLecture::reponse(panne, {}));
        // The same lookup is reused for both attempts.
        const auto echec = [&g] { return g.dialogue<QDialog>(u"echecLectureSejour"_s); };

        QCoro::waitFor(CheckoutGate::ouvrirCheckout(&g.fenetre, g.s.auth, reservationEnCours(), {}));
        // A QPointer lets QTRY_VERIFY(!dialogue) detect that the dialog was deleted, not merely
        // hidden.
        QPointer<QDialog> dialogue = echec();
        QVERIFY(dialogue);
        QCOMPARE(dialogue->findChild<StateView *>()->failureTitle(),
                 u"Impossible de lire le séjour et le client"_s);
        QVERIFY(!g.fenetre.findChild<QDialog *>(u"sejourIncomplet"_s));
        QVERIFY(!g.fenetre.findChild<CheckoutSejourDialog *>());
        dialogue->findChild<QPushButton *>(u"fermer"_s)->click();
        QTRY_VERIFY(!dialogue);

        QCoro::waitFor(CheckoutGate::completerSejour(&g.fenetre, g.s.auth, reservationEnCours()));
        dialogue = echec();
        QVERIFY(dialogue);
        QVERIFY(!g.fenetre.findChild<CompleterSejourDialog *>());
        // No "Séjour introuvable" message may appear on the window's bar.
        QVERIFY(!MessageBar::current(&g.fenetre));

        g.s.server.on(u"get_sejours.php"_s, FakeReply::success(QJsonArray{sejourComplet()}));
        g.s.server.on(u"get_clients.php"_s, FakeReply::success(QJsonArray{clientComplet()}));
        g.s.server.on(u"save_sejour.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        g.s.server.on(u"save_client.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        dialogue->findChild<QPushButton *>(u"retryButton"_s)->click();
        auto *d = g.dialogue<CompleterSejourDialog>(u"completerSejourDialog"_s);
        QVERIFY(d);
        d->findChild<QPushButton *>(u"submitButton"_s)->click();
        QTRY_COMPARE(g.s.server.count(u"save_client.php"_s), 1);
        const QJsonObject client = g.s.server.requestsTo(u"save_client.php"_s).at(0).json();
        QCOMPARE(client.value(u"date_delivrance"_s).toString(), u"2020-01-15"_s);
        QCOMPARE(client.value(u"lieu_delivrance"_s).toString(), u"Ouagadougou"_s);
        QCOMPARE(client.value(u"telephone"_s).toString(), u"70112233"_s);
    }

    // Whatever the gate showed (the check-out, the completion, the alert of an incomplete stay, the
    // failure of a read) and however it was closed, the dialogs it opened are gone for good: switching the
    // theme afterwards repolishes every widget the style sheet knows, and must find none of them dead.
    void themeSwitchAfterTheGateClosed_data()
    {
        // completion chooses completerSejour over ouvrirCheckout. lectureEchoue makes the client
        // read fail. dialogue and bouton name the dialog to wait for and the button that closes
        // it.
        QTest::addColumn<bool>("completion");
        QTest::addColumn<QJsonObject>("sejour");
        QTest::addColumn<bool>("lectureEchoue");
        QTest::addColumn<QString>("dialogue");
        QTest::addColumn<QString>("bouton");
        QTest::newRow("check-out cancelled")
            << false << sejourComplet() << false << u"checkoutSejourDialog"_s << u"annuler"_s;
        QTest::newRow("check-out closed by its cross")
            << false << sejourComplet() << false << u"checkoutSejourDialog"_s << u"fermer"_s;
        QTest::newRow("incomplete stay") << false << sans(sejourComplet(), {u"client_profession"_s}) << false
                                         << u"sejourIncomplet"_s << u"ok"_s;
        QTest::newRow("read failed") << false << sejourComplet() << true << u"echecLectureSejour"_s
                                     << u"fermer"_s;
        QTest::newRow("completion cancelled")
            << true << sejourComplet() << false << u"completerSejourDialog"_s << u"cancelButton"_s;
    }
    void themeSwitchAfterTheGateClosed()
    {
        QFETCH(bool, completion);
        QFETCH(QJsonObject, sejour);
        QFETCH(bool, lectureEchoue);
        QFETCH(QString, dialogue);
        QFETCH(QString, bouton);
        // The dialogs are polished under the application's style sheet, as in the running application.
        AppTheme::apply(false);
        Guichet g(sejour);
        if (lectureEchoue)
            g.s.server.on(u"get_clients.php"_s, FakeReply::error(u"Refus"_s));
        QCoro::waitFor(completion
                           ? CheckoutGate::completerSejour(&g.fenetre, g.s.auth, reservationEnCours())
                           : CheckoutGate::ouvrirCheckout(&g.fenetre, g.s.auth, reservationEnCours(), {}));
        auto *ouvert = g.dialogue<QDialog>(dialogue);
        QVERIFY(ouvert);
        QAbstractButton *fermer = nullptr;
        // The button may appear only once loading ends, so it is polled with qWaitFor's default
        // timeout.
        QVERIFY(QTest::qWaitFor(
            [&] { return (fermer = ouvert->findChild<QAbstractButton *>(bouton)) != nullptr; }));
        fermer->click();
        // Every dialog must be deleted, not just hidden, before the theme switch runs.
        QTRY_VERIFY(g.fenetre.findChildren<QDialog *>().isEmpty());

        // A dialog left in the style sheet's records after its deletion is read here, and crashes.
        AppTheme::apply(true);
        AppTheme::apply(false);
    }

    // The completion form is prefilled from both records: the contact comes from the client's
    // telephone and the nationality from the stay.
    void completionOpensWithTheClientsValues()
    {
        Guichet g(sejourComplet());
        QCoro::waitFor(CheckoutGate::completerSejour(&g.fenetre, g.s.auth, reservationEnCours()));
        auto *d = g.dialogue<CompleterSejourDialog>(u"completerSejourDialog"_s);
        QVERIFY(d);
        QCOMPARE(d->findChild<TextField *>(u"contactPermanent"_s)->text(), u"70112233"_s);
        QCOMPARE(d->findChild<TextField *>(u"nationalite"_s)->text(), u"Burkinabè"_s);
        // A type outside the eight opens as none; an empty reason as "Autre"; 1985-3 as year and month.
        QCOMPARE(d->findChild<QComboBox *>(u"typePiece"_s)->currentText(), u"—"_s);
        QCOMPARE(d->findChild<QComboBox *>(u"motif"_s)->currentText(), u"Autre"_s);
        // The stored "1985-3" is rebuilt with a two-digit month.
        QCOMPARE(d->dateNaissanceStr(), u"1985-03"_s);
        QCOMPARE(d->sejourSaisi().clientTypePiece, std::nullopt);
        // No control may come back from controlsWithoutName.
        QCOMPARE(controlsWithoutName(d).join(u", "_s), QString());
        Screenshots::inBothThemes([&](bool dark) {
            QTest::qWait(50);
            Screenshots::save(d, dark ? u"completer-sejour-sombre"_s : u"completer-sejour-clair"_s);
        });
    }

    // An empty message means both saves are accepted. Otherwise it is the error expected on the
    // dialog's own bar.
    void completionClosesOnlyWhenBothRecordsAreSaved_data()
    {
        QTest::addColumn<bool>("sejourOk");
        QTest::addColumn<bool>("clientOk");
        QTest::addColumn<QString>("message");
        QTest::newRow("both") << true << true << QString();
        QTest::newRow("stay refused") << false << true << u"Erreur lors de la sauvegarde"_s;
        QTest::newRow("client refused") << true << false << u"Erreur lors de la sauvegarde du client"_s;
    }
    // In every row the client save is sent once, even when the stay save is refused. The dialog
    // closes, calls the reload callback and reports success only when both saves are accepted.
    void completionClosesOnlyWhenBothRecordsAreSaved()
    {
        QFETCH(bool, sejourOk);
        QFETCH(bool, clientOk);
        QFETCH(QString, message);
        Guichet g(sejourComplet());
        // Builds either a success JSON reply or an error reply with the text "Refus".
        const auto reponse = [](bool accepte) {
            return accepte ? FakeReply::json(jsonText("{'status':'success'}")) : FakeReply::error(u"Refus"_s);
        };
        g.s.server.on(u"save_sejour.php"_s, reponse(sejourOk));
        g.s.server.on(u"save_client.php"_s, reponse(clientOk));
        int recharge = 0;
        QCoro::waitFor(
            CheckoutGate::completerSejour(&g.fenetre, g.s.auth, reservationEnCours(), [&] { ++recharge; }));
        // A QPointer is used because the dialog may be deleted once it closes after success.
        QPointer<CompleterSejourDialog> d = g.dialogue<CompleterSejourDialog>(u"completerSejourDialog"_s);
        QVERIFY(d);
        // The surrounding spaces must be stripped before the stay is sent, as checked below.
        d->findChild<TextField *>(u"origine"_s)->setText(u"  Banfora "_s);
        d->findChild<QPushButton *>(u"submitButton"_s)->click();
        QVERIFY(QTest::qWaitFor(
            [&] { return g.s.server.count(u"save_client.php"_s) == 1 && (!d || !d->isBusy()); }));
        QCOMPARE(g.s.server.requestsTo(u"save_sejour.php"_s).at(0).json().value(u"origine"_s).toString(),
                 u"Banfora"_s);
        const QJsonObject client = g.s.server.requestsTo(u"save_client.php"_s).at(0).json();
        QCOMPARE(client.value(u"date_naissance"_s).toString(), u"1985-03"_s);
        // The unrecognised type_piece opened as none, so it is sent as an empty string.
        QCOMPARE(client.value(u"type_piece"_s).toString(), QString());
        QCOMPARE(client.value(u"nationalite"_s).toString(), u"Burkinabè"_s);
        if (message.isEmpty()) {
            QVERIFY(QTest::qWaitFor([&] { return !d || !d->isVisible(); }));
            QCOMPARE(recharge, 1);
            QCOMPARE(MessageBar::current(&g.fenetre)->text(), u"Séjour complété avec succès"_s);
        } else {
            QVERIFY(d && d->isVisible());
            QCOMPARE(recharge, 0);
            // On refusal, the error appears on the dialog's own message bar, not the window's.
            QCOMPARE(MessageBar::current(d)->text(), message);
        }
    }
};

QTEST_MAIN(CheckoutGateTest)
#include "checkout_gate_test.moc"
