// The stay dialog against the fake server: tying a stay to a reservation and the exact body it saves,
// the stay without reservations, a reservation without a client, the refusals and a failed save.
#include "models/reservation.h"
#include "screens/hebergements/sejours/sejour_dialog.h"
#include "services/sejours_service.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "widgets/date_field.h"
#include "widgets/message_bar.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace SejourDialogTests {
namespace {
// The stored stay links client 11 and reservation 30, which is not among the offered reservations.
// Its entry carries a time, its exit 'plus tard' is not a date, and its destination has spaces
// around it. The expected bodies show the entry cut to its day, the exit left out and the
// destination trimmed.
Sejour sejour()
{
    return Sejour::fromJson(jsonObject(
        "{'id':5,'hotel_id':1,'client_id':11,'reservation_id':30,'chambre_numero':'101',"
        "'date_entree':'2026-03-04 14:00:00','date_sortie':'plus tard','motif_voyage':'affaires',"
        "'moyen_transport':'bus','origine':'Bobo','destination':' Lome ','plaque_immatriculation':'11 AB "
        "2233',"
        "'notes':'Client fidele','client_telephone':'70 11 22 33','client_profession':'Enseignante',"
        "'client_type_piece':'cnib','client_nom':'OUEDRAOGO','client_prenom':'Awa'}"));
}

// Reservation 31 has client 42 and a confirmed status. Reservation 32 has no client_id and is used
// to check the refusal of a reservation without a client.
QList<Reservation> reservations()
{
    return {
        Reservation::fromJson(jsonObject(
            "{'id':31,'hotel_id':1,'chambre_id':1,'chambre_numero':'204','client_id':42,'client_nom':'KABORE'"
            ","
            "'client_prenom':'Jean','date_arrivee':'2026-03-10 12:00:00','date_depart':'2026-03-13 11:00:00',"
            "'statut':'confirmee'}")),
        Reservation::fromJson(
            jsonObject("{'id':32,'hotel_id':1,'chambre_id':2,'chambre_numero':'305','client_nom':'INCONNU',"
                       "'date_arrivee':'2026-03-11 12:00:00','date_depart':'2026-03-12 11:00:00'}"))};
}

struct Fixture
{
    // By default the dialog gets both reservations and a save that succeeds with no data; tests
    // pass an empty list or an error reply to change either.
    explicit Fixture(QList<Reservation> liste = reservations(),
                     FakeReply reponse = FakeReply::success(QJsonValue()))
    {
        session.server.on(u"save_sejour.php"_s, reponse);
        fenetre.resize(900, 900);
        fenetre.show();
        // The callback counts successful saves. The dialog is a child of fenetre, which deletes
        // it.
        dialog = new SejourDialog(
            sejour(), liste, service, [this] { ++enregistrements; }, &fenetre);
        dialog->show();
    }
    void enregistrer() const
    {
        dialog->submitButton()->click();
        // A fixed wait rather than QTRY, because these calls are used where no request must
        // follow, and QTRY cannot wait for something that must not happen.
        QTest::qWait(50);
    }

    SignedInSession session;
    // Built from session.auth, so it must stay declared after session. Reverse destruction then
    // removes fenetre and the dialog before the service and the session.
    SejoursService service{session.auth};
    QWidget fenetre;
    SejourDialog *dialog;
    int enregistrements = 0;
};
} // namespace

class SejourDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tyingTheStayToAReservation()
    {
        Fixture f;
        // The stay's reservation is no longer offered (cancelled): nothing is chosen and the save waits.
        auto *liste = f.dialog->findChild<QComboBox *>(u"reservation"_s);
        // Reservation 30 is not in the list, so nothing is selected and the save must wait.
        QCOMPARE(liste->currentIndex(), -1);
        QCOMPARE(liste->itemText(0), u"KABORE Jean  —  Ch. 204  [Confirmée]"_s);
        // The stored exit 'plus tard' does not read as a date, so the field starts empty.
        QCOMPARE(f.dialog->findChild<DateField *>(u"sortie"_s)->text(), QString());
        QCOMPARE(f.dialog->findChild<TextField *>(u"contact"_s)->text(), u"70 11 22 33"_s);
        f.enregistrer();
        QCOMPARE(f.session.server.count(u"save_sejour.php"_s), 0);

        // Choosing reservation 31 fills the room and both dates from it, shown as dd/MM/yyyy.
        f.dialog->onReservationChanged(31);
        QCOMPARE(f.dialog->findChild<TextField *>(u"chambre"_s)->text(), u"204"_s);
        QCOMPARE(f.dialog->findChild<DateField *>(u"entree"_s)->text(), u"10/03/2026"_s);
        QCOMPARE(f.dialog->findChild<DateField *>(u"sortie"_s)->text(), u"13/03/2026"_s);
        f.dialog->submitButton()->click();
        QTRY_COMPARE(f.enregistrements, 1);
        // client_id becomes 42 from reservation 31 in place of 11, the dates go as ISO days, and
        // the destination goes trimmed.
        QCOMPARE(
            f.session.server.requestsTo(u"save_sejour.php"_s).at(0).body,
            jsonText(
                "{'id':5,'client_id':42,'reservation_id':31,'chambre_numero':'204','origine':'Bobo',"
                "'destination':'Lome','motif_voyage':'affaires','moyen_transport':'bus',"
                "'plaque_immatriculation':'11 AB 2233','date_entree':'2026-03-10',"
                "'date_sortie':'2026-03-13','notes':'Client fidele','contact_permanent':'70 11 22 33'}"));
        QTRY_VERIFY(!f.dialog->isVisible());
    }

    void withoutReservationsTheStayKeepsItsOwn()
    {
        Fixture f{QList<Reservation>{}};
        // With no reservations a label replaces the combo box, and the stay keeps client 11 and
        // reservation 30.
        QVERIFY(f.dialog->findChild<QLabel *>(u"aucuneReservation"_s));
        QVERIFY(!f.dialog->findChild<QComboBox *>(u"reservation"_s));
        f.dialog->submitButton()->click();
        QTRY_COMPARE(f.enregistrements, 1);
        // An entry stored with a time goes back as its day; an unreadable exit is left out.
        QCOMPARE(
            f.session.server.requestsTo(u"save_sejour.php"_s).at(0).body,
            jsonText(
                "{'id':5,'client_id':11,'reservation_id':30,'chambre_numero':'101','origine':'Bobo',"
                "'destination':'Lome','motif_voyage':'affaires','moyen_transport':'bus',"
                "'plaque_immatriculation':'11 AB 2233','date_entree':'2026-03-04','notes':'Client fidele',"
                "'contact_permanent':'70 11 22 33'}"));
        // Every control in the window must carry an accessible name.
        QVERIFY2(controlsWithoutName(&f.fenetre).isEmpty(),
                 qPrintable(controlsWithoutName(&f.fenetre).join(u", "_s)));
    }

    void reservationWithoutClient()
    {
        Fixture f;
        f.dialog->onReservationChanged(32);
        QVERIFY(f.dialog->findChild<QLabel *>(u"sansClient"_s)->isVisible());
        f.enregistrer();
        QCOMPARE(f.session.server.count(u"save_sejour.php"_s), 0);
        // The refusal is shown on the dialog's message bar, and nothing reaches the server.
        QVERIFY(MessageBar::current(f.dialog));
        QCOMPARE(MessageBar::current(f.dialog)->text(),
                 u"La réservation sélectionnée n'a pas de fiche client liée"_s);
    }

    void exitBeforeEntryRefused()
    {
        Fixture f{QList<Reservation>{}};
        // An exit on 3 March, before the 4 March entry, is refused with an error on the field. An
        // exit on the entry day itself is then accepted.
        f.dialog->setSortie(QDate(2026, 3, 3));
        f.enregistrer();
        QCOMPARE(f.session.server.count(u"save_sejour.php"_s), 0);
        QVERIFY(!f.dialog->findChild<DateField *>(u"sortie"_s)->error().isEmpty());
        f.dialog->setSortie(QDate(2026, 3, 4));
        f.dialog->submitButton()->click();
        QTRY_COMPARE(f.enregistrements, 1);
    }

    void failedSaveKeepsTheDialog()
    {
        // An empty reservations list and a save the server answers with an error.
        Fixture f({}, FakeReply::error(u"Refusé"_s));
        f.dialog->findChild<TextField *>(u"chambre"_s)->setText(u"110"_s);
        f.dialog->submitButton()->click();
        QTRY_VERIFY(MessageBar::current(f.dialog));
        QCOMPARE(MessageBar::current(f.dialog)->text(), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->findChild<TextField *>(u"chambre"_s)->text(), u"110"_s);
        // After the failed save the dialog stays open with the typed room kept, and the callback
        // never runs.
        QCOMPARE(f.enregistrements, 0);
    }
};

} // namespace SejourDialogTests

QTEST_MAIN(SejourDialogTests::SejourDialogTest)
#include "sejour_dialog_test.moc"
