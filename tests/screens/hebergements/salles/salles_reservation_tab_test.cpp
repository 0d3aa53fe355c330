// The conference-room bookings tab against the fake server: counts and filters, the actions of each card
// with the requests they send, the booking of a room and the check-out with payment or credit.
#include "base/formatters.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "screens/hebergements/salles/reservation_salle_dialog.h"
#include "screens/hebergements/salles/salle_checkout_dialog.h"
#include "screens/hebergements/salles/salles_reservation_tab.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace SallesReservationTabTests {
namespace {
ReservationSalle location(int id, const QString &statut, const QString &salle = u"Salle Baobab"_s)
{
    ReservationSalle r;
    r.id = id;
    r.salleId = 10 + id;
    r.salleNom = salle;
    r.clientNom = u"Client %1"_s.arg(id);
    r.entreprise = u"SONABEL"_s;
    r.debut = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    r.fin = QDateTime(QDate(2026, 3, 2), QTime(13, 0));
    r.tarif = 59000;
    r.nbPersonnes = 25;
    r.statut = statut;
    return r;
}

QList<ReservationSalle> locations(const QStringList &statuts)
{
    QList<ReservationSalle> liste;
    for (int i = 0; i < statuts.size(); ++i)
        liste.append(location(i + 1, statuts[i]));
    return liste;
}

SalleConference salle(int id, const QString &statut)
{
    SalleConference s;
    s.id = id;
    s.nom = u"Salle %1"_s.arg(id);
    s.code = u"S%1"_s.arg(id);
    s.statut = statut;
    s.tarifHeure = 15000;
    return s;
}

// A "RNI" hotel whose rooms are priced tax included at 18 %.
FakeReply parametres()
{
    return FakeReply::success(jsonObject(
        "{'hotel':{'nom':'Hôtel Kadiogo','regime_fiscal':'RNI','tva_autres':'18','salles_prix_ttc':'1'}}"));
}

const FakeReply succes = FakeReply::json(jsonText("{'status':'success'}"));
const QString terminer = u"terminer_reservation_salle.php"_s;
const QString creance = u"enregistrer_creance.php"_s;
// Answers the confirmation the tab asks.
void repondre(QWidget &onglet, const QString &bouton, QString *texte = nullptr)
{
    QMessageBox *question = nullptr;
    QTRY_VERIFY((question = onglet.findChild<QMessageBox *>(u"confirmation"_s)) != nullptr);
    if (texte)
        *texte = question->windowTitle() + u'|' + question->text() + u'|' +
                 question->findChild<QPushButton *>(u"oui"_s)->text();
    question->findChild<QPushButton *>(bouton)->click();
}

// A booking as a desk makes it in the dialog: the client as typed, the hall of that rank among the free
// ones, two hours on 2 March from the hour given, a cash deposit of 5 000.
struct Location
{
    QString client;
    int salle = 0;
    int heure = 14;
};

struct Onglet
{
    explicit Onglet(const QStringList &statuts, QList<SalleConference> salles = {})
        : reservations(locations(statuts))
        , tab(s.auth, reservations, std::move(salles), SallesReservationTab::actionsServeur(s.auth))
    {
        tab.resize(640, 600);
        tab.show();
    }

    // The server holds the tab's bookings, in a "RNI" hotel whose rooms are priced tax included at 18 %.
    void servirLocations(MoneyHotel &serveur) const
    {
        serveur.hotel = jsonObject("{'nom':'Hôtel Kadiogo','regime_fiscal':'RNI','tva_autres':'18',"
                                   "'salles_prix_ttc':'1'}");
        for (const ReservationSalle &r : std::as_const(reservations))
            serveur.reservationsSalles.append(QJsonObject{{u"id"_s, r.id},
                                                          {u"salle_id"_s, r.salleId},
                                                          {u"salle_nom"_s, r.salleNom},
                                                          {u"client_nom"_s, r.clientNom},
                                                          {u"debut"_s, u"2026-03-02 09:00:00"_s},
                                                          {u"fin"_s, u"2026-03-02 13:00:00"_s},
                                                          {u"tarif"_s, r.tarif},
                                                          {u"statut"_s, r.statut}});
    }

    SalleCheckoutDialog *ouvrirCheckout(int id)
    {
        tab.confirmerCheckout(id);
        if (!QTest::qWaitFor([this] { return tab.findChild<SalleCheckoutDialog *>() != nullptr; }, 5000))
            return nullptr;
        return tab.findChild<SalleCheckoutDialog *>();
    }

    SignedInSession s;
    QList<ReservationSalle> reservations;
    SallesReservationTab tab;
};

QPointer<ReservationSalleDialog> ouvrirReservation(SallesReservationTab &tab, const Location &l)
{
    tab.findChild<QPushButton *>(u"reserver"_s)->click();
    auto *dialog = tab.findChild<ReservationSalleDialog *>();
    dialog->findChild<QComboBox *>(u"salle"_s)->setCurrentIndex(l.salle);
    QTest::keyClicks(dialog->findChild<TextField *>(u"client"_s)->lineEdit(), l.client);
    dialog->setDebut(QDateTime(QDate(2026, 3, 2), QTime(l.heure, 0)));
    dialog->setFin(QDateTime(QDate(2026, 3, 2), QTime(l.heure + 2, 0)));
    dialog->findChild<QCheckBox *>(u"cautionPercue"_s)->click();
    dialog->findChild<MoneyField *>(u"cautionMontant"_s)->setText(u"5000"_s);
    return QPointer<ReservationSalleDialog>(dialog);
}

// Presses the dialog's action and waits until its request has ended; the press that books closes the
// dialog, which is deleted while the wait looks at it.
void presser(QPointer<ReservationSalleDialog> dialog)
{
    QVERIFY(dialog->submitButton()->isEnabled());
    dialog->submitButton()->click();
    QTRY_VERIFY(!dialog || !dialog->isBusy());
}

void payer(SalleCheckoutDialog *dialog, const QString &mode, const QString &verse, const QString &login = {},
           const QString &motPasse = {})
{
    dialog->choisirMode(mode);
    QLineEdit *champ = dialog->findChild<MoneyField *>(u"montantVerse"_s)->lineEdit();
    champ->clear();
    QTest::keyClicks(champ, verse);
    auto *mdp = dialog->findChild<TextField *>(u"adminMotPasse"_s)->lineEdit();
    auto *identifiant = dialog->findChild<TextField *>(u"adminLogin"_s)->lineEdit();
    identifiant->setText(login);
    mdp->setText(motPasse);
}
} // namespace
} // namespace SallesReservationTabTests

Q_DECLARE_METATYPE(SallesReservationTabTests::Location)

namespace SallesReservationTabTests {

class SallesReservationTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsAndFilters_data()
    {
        QTest::addColumn<QStringList>("statuts");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("actives");
        QTest::addColumn<QString>("enCours"); // empty: no pill
        QTest::addColumn<QString>("confirmees");
        QTest::addColumn<QList<int>>("listees");
        const QStringList quatre{u"confirmee"_s, u"en_cours"_s, u"terminee"_s, u"annulee"_s};
        QTest::newRow("one of each") << quatre << u"toutes"_s << u"2 actives"_s << u"1 en cours"_s
                                     << u"1 confirmées"_s << QList<int>{1, 2};
        QTest::newRow("started only") << quatre << u"en_cours"_s << u"2 actives"_s << u"1 en cours"_s
                                      << u"1 confirmées"_s << QList<int>{2};
        QTest::newRow("none started") << QStringList{u"confirmee"_s, u"terminee"_s} << u"en_cours"_s
                                      << u"1 actives"_s << QString() << u"1 confirmées"_s << QList<int>{};
        QTest::newRow("unknown status is active")
            << QStringList{u"reportee"_s} << u"toutes"_s << u"1 actives"_s << QString() << u"0 confirmées"_s
            << QList<int>{1};
        QTest::newRow("nothing") << QStringList{} << u"toutes"_s << u"0 actives"_s << QString()
                                 << u"0 confirmées"_s << QList<int>{};
    }
    void countsAndFilters()
    {
        QFETCH(QStringList, statuts);
        QFETCH(QString, filtre);
        QFETCH(QString, actives);
        QFETCH(QString, enCours);
        QFETCH(QString, confirmees);
        QFETCH(QList<int>, listees);
        Onglet o(statuts);
        o.tab.findChild<FilterChips *>(u"filtres"_s)->chip(filtre)->click();
        QCOMPARE(o.tab.filtre(), filtre);
        QCOMPARE(o.tab.findChild<QLabel *>(u"pillActives"_s)->text(), actives);
        QCOMPARE(o.tab.findChild<QLabel *>(u"pillEnCours"_s)->isVisible(), !enCours.isEmpty());
        if (!enCours.isEmpty())
            QCOMPARE(o.tab.findChild<QLabel *>(u"pillEnCours"_s)->text(), enCours);
        QCOMPARE(o.tab.findChild<QLabel *>(u"pillConfirmees"_s)->text(), confirmees);
        QCOMPARE(idsOf(o.tab.filtrees()), listees);
        QCOMPARE(o.tab.findChild<QListView *>()->model()->rowCount(), listees.size());
        QCOMPARE(o.tab.findChild<QLabel *>(u"aucuneReservation"_s)->isVisible(), listees.isEmpty());
    }

    void cardActionsFollowTheStatus_data()
    {
        QTest::addColumn<QString>("statut");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("booked") << u"confirmee"_s << QStringList{u"checkin"_s, u"annuler"_s};
        QTest::newRow("started") << u"en_cours"_s << QStringList{u"checkout"_s, u"annuler"_s};
        QTest::newRow("unknown") << u"reportee"_s << QStringList{u"annuler"_s};
    }
    void cardActionsFollowTheStatus()
    {
        QFETCH(QString, statut);
        QFETCH(QStringList, actions);
        Onglet o({statut});
        auto *liste = o.tab.findChild<QListView *>();
        auto *delegue = qobject_cast<CardDelegate *>(liste->itemDelegate());
        const QModelIndex index = liste->model()->index(0, 0);
        QStringList vues;
        for (const CardDelegate::Button &b : delegue->buttons(QRect(0, 0, 600, 100), index))
            vues << b.id;
        QCOMPARE(vues, actions);
        // The card tells a screen reader what it shows.
        QVERIFY(index.data().toString().contains(u"Client 1 — SONABEL"_s));
    }

    // Each step of the check-in is told apart: a booking that started is never reported as a failed
    // check-in because its room's status got no reply.
    void checkInStartsTheBooking_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<FakeReply>("reponseSalle");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << succes << succes << u"en_cours"_s
                                  << u"Check-in effectué — Salle Baobab en cours"_s;
        QTest::newRow("refused") << FakeReply::error(u"Non"_s) << succes << u"confirmee"_s
                                 << u"Erreur lors du check-in"_s;
        QTest::newRow("room status without reply")
            << succes << FakeReply::drop() << u"en_cours"_s
            << u"Check-in effectué — Salle Baobab en cours, mais la salle n'a pas pu être marquée occupée"_s;
    }
    void checkInStartsTheBooking()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(FakeReply, reponseSalle);
        QFETCH(QString, statut);
        QFETCH(QString, message);
        Onglet o({u"confirmee"_s});
        o.s.server.on(terminer, reponse);
        o.s.server.on(u"changer_statut_salle.php"_s, reponseSalle);
        o.tab.confirmerCheckin(1);
        QString question;
        repondre(o.tab, u"oui"_s, &question);
        QCOMPARE(question,
                 u"Check-in — Démarrer la séance ?|Confirmer le check-in de \"Client 1\" dans Salle "
                 "Baobab ?|Check-in"_s);
        QTRY_COMPARE(messageShown(&o.tab), message);
        QCOMPARE(o.reservations[0].statut, statut);
        QCOMPARE(o.s.server.requestsTo(terminer).value(0).body, "{\"id\":1,\"statut\":\"en_cours\"}");
        if (statut == u"en_cours")
            QCOMPARE(o.s.server.requestsTo(u"changer_statut_salle.php"_s).value(0).body,
                     "{\"salle_id\":11,\"statut\":\"occupee\"}");
    }

    void cancellation_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<int>("requetes");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << u"oui"_s << succes << 1 << u"annulee"_s << QString();
        QTest::newRow("refused") << u"oui"_s << FakeReply::error(u"Non"_s) << 1 << u"en_cours"_s
                                 << u"Erreur lors de l'annulation — la réservation est maintenue"_s;
        QTest::newRow("server down") << u"oui"_s << FakeReply::html(500) << 1 << u"en_cours"_s
                                     << u"Erreur lors de l'annulation — la réservation est maintenue"_s;
        QTest::newRow("not confirmed") << u"non"_s << succes << 0 << u"en_cours"_s << QString();
    }
    void cancellation()
    {
        QFETCH(QString, bouton);
        QFETCH(FakeReply, reponse);
        QFETCH(int, requetes);
        QFETCH(QString, statut);
        QFETCH(QString, message);
        Onglet o({u"en_cours"_s});
        o.s.server.on(terminer, reponse);
        o.tab.confirmerAnnulation(1);
        QString question;
        repondre(o.tab, bouton, &question);
        QCOMPARE(question,
                 u"Annuler la réservation ?|Voulez-vous annuler la réservation de \"Client 1\" dans "
                 "Salle Baobab ?|Annuler"_s);
        if (requetes > 0) {
            QTRY_COMPARE(o.s.server.count(terminer), requetes);
            QTRY_COMPARE(o.reservations[0].statut, statut);
        }
        QTest::qWait(50);
        QCOMPARE(o.s.server.count(terminer), requetes);
        QCOMPARE(o.reservations[0].statut, statut);
        QCOMPARE(messageShown(&o.tab), message);
        if (requetes > 0)
            QCOMPARE(o.s.server.requestsTo(terminer).value(0).body, "{\"id\":1,\"statut\":\"annulee\"}");
        // A cancelled booking leaves the list.
        QCOMPARE(o.tab.filtrees().isEmpty(), statut == u"annulee");
    }

    // A check-out left a money step of the booking unknown (its end, or the receivable of its credit) and
    // the check-out dialog was put away: "Annuler" on the card sends nothing, names the step and offers its
    // check. The check still unknown keeps the booking held; the end found shows the booking ended; the
    // receivable found, or either found absent, lets the cancellation go, once asked.
    void aBookingWhoseCheckOutIsUnknownIsNotCancelled_data()
    {
        QTest::addColumn<QString>("etape");
        QTest::addColumn<QString>("verification");
        for (const char *etape : {"end", "receivable"})
            for (const char *verification : {"still unknown", "found", "absent"})
                QTest::addRow("%s, %s", etape, verification)
                    << QString::fromUtf8(etape) << QString::fromUtf8(verification);
    }
    void aBookingWhoseCheckOutIsUnknownIsNotCancelled()
    {
        QFETCH(QString, etape);
        QFETCH(QString, verification);
        TestClock horloge(QDateTime(QDate(2026, 3, 2), QTime(15, 0)));
        Onglet o({u"en_cours"_s});
        MoneyHotel serveur(o.s.server);
        o.servirLocations(serveur);
        // The step's reply is lost after the server recorded it (its read-back failing) or before.
        const bool fin = etape == u"end";
        const QString script = fin ? terminer : creance;
        const bool absente = verification == u"absent";
        serveur.panne(script, absente ? MoneyHotel::Panne::CoupeeAvant : MoneyHotel::Panne::Coupee);
        if (!absente)
            serveur.relectureEnPanne(script, 1,
                                     fin ? u"get_reservations_salles.php"_s : u"get_creances.php"_s, 1);
        SalleCheckoutDialog *checkout = o.ouvrirCheckout(1);
        QVERIFY(checkout);
        QTRY_VERIFY(!checkout->chargement());
        if (fin)
            payer(checkout, u"carte"_s, u"59000"_s);
        else
            payer(checkout, u"credit"_s, u"20000"_s, MoneyHotel::adminLogin, MoneyHotel::adminMotPasse);
        checkout->submitButton()->click();
        QTRY_VERIFY(!checkout->isBusy());
        QVERIFY(checkout->aVerifier());
        checkout->reject();
        horloge.advance(120);
        const qsizetype ecrits = o.s.server.count(terminer) + o.s.server.count(creance);
        if (verification == u"still unknown")
            serveur.lecturesEnPanne(u"get_reservations_salles.php"_s, 1);

        // Held: the step is named, its check offered; nothing is sent.
        const QString libelle =
            fin ? u"Fin de la réservation"_s : u"Créance de "_s + Formatters::montant(39000);
        o.tab.confirmerAnnulation(1);
        QDialog *question = nullptr;
        QTRY_VERIFY((question = o.tab.findChild<QDialog *>(u"confirmation"_s)) != nullptr);
        QVERIFY(!qobject_cast<QMessageBox *>(question));
        QCOMPARE(question->findChild<QLabel *>(u"texteConfirmation"_s)->text(),
                 u"La réservation de \"Client 1\" ne peut pas être annulée : une étape de son check-out est "
                 "restée sans réponse (%1). Vérifiez-la d'abord : rien ne sera envoyé."_s.arg(libelle));
        question->findChild<QPushButton *>(u"oui"_s)->click(); // "Vérifier"
        QTRY_VERIFY(!o.s.waiting());
        QCOMPARE(o.s.server.count(terminer) + o.s.server.count(creance), ecrits);

        if (verification == u"still unknown") {
            QCOMPARE(messageColoured(&o.tab), u"rouge|"_s + libelle + u" : "_s + Api::WriteText::unknown);
            o.tab.confirmerAnnulation(1);
            QTRY_VERIFY(o.tab.findChild<QDialog *>(u"confirmation"_s) != nullptr);
            QVERIFY(!qobject_cast<QMessageBox *>(o.tab.findChild<QDialog *>(u"confirmation"_s)));
            // The server ended it (or holds the receivable): the desk does not know it yet, and sent nothing.
            QCOMPARE(o.reservations[0].statut, u"en_cours"_s);
            QCOMPARE(serveur.reservationsSalles.at(0)[u"statut"_s].toString(),
                     fin ? u"terminee"_s : u"en_cours"_s);
            return;
        }
        if (fin && !absente) {
            // Ended on the server: the card says so, and offers no cancellation.
            QCOMPARE(
                messageColoured(&o.tab),
                u"vert|Fin de la réservation : enregistré sur le serveur ; les montants en tiennent compte."_s);
            QCOMPARE(o.reservations[0].statut, u"terminee"_s);
            QVERIFY(o.tab.filtrees().isEmpty());
            QCOMPARE(serveur.reservationsSalles.at(0)[u"statut"_s].toString(), u"terminee"_s);
            return;
        }
        QCOMPARE(
            messageColoured(&o.tab),
            u"orange|"_s + libelle + u" : "_s +
                (absente
                     ? Api::WriteText::absent
                     : u"enregistré sur le serveur ; les montants en tiennent compte. Validez à nouveau."_s));
        // Settled: the cancellation is asked, and goes once confirmed.
        o.tab.confirmerAnnulation(1);
        repondre(o.tab, u"oui"_s);
        QTRY_COMPARE(o.reservations[0].statut, u"annulee"_s);
        QCOMPARE(serveur.reservationsSalles.at(0)[u"statut"_s].toString(), u"annulee"_s);
        QCOMPARE(o.s.server.count(terminer) + o.s.server.count(creance), ecrits + 1);
    }

    void bookingNeedsAFreeRoom_data()
    {
        QTest::addColumn<QList<SalleConference>>("salles");
        QTest::addColumn<QString>("message");
        QTest::newRow("no room") << QList<SalleConference>{}
                                 << u"Aucune salle configurée — ajoutez des salles dans Paramètres"_s;
        QTest::newRow("none free") << QList<SalleConference>{salle(1, u"occupee"_s),
                                                             salle(2, u"hors_service"_s)}
                                   << u"Aucune salle disponible pour le moment"_s;
    }
    void bookingNeedsAFreeRoom()
    {
        QFETCH(QList<SalleConference>, salles);
        QFETCH(QString, message);
        Onglet o({}, salles);
        o.tab.findChild<QPushButton *>(u"reserver"_s)->click();
        QCOMPARE(messageShown(&o.tab), message);
        QVERIFY(!o.tab.findChild<ReservationSalleDialog *>());
    }

    void newBookingComesFirst()
    {
        TestClock horloge(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        Onglet o({u"confirmee"_s}, {salle(1, u"occupee"_s), salle(2, u"libre"_s), salle(3, u"disponible"_s)});
        o.s.server.on(u"get_reservations_salles.php"_s, FakeReply::success(QJsonArray{}));
        o.s.server.on(u"reserver_salle_conference.php"_s,
                      FakeReply::json(jsonText("{'status':'success','id':88}")));
        o.tab.findChild<QPushButton *>(u"reserver"_s)->click();
        auto *dialog = o.tab.findChild<ReservationSalleDialog *>();
        QVERIFY(dialog);
        // Only the free rooms are offered.
        auto *salles = dialog->findChild<QComboBox *>(u"salle"_s);
        QCOMPARE(salles->count(), 2);
        salles->setCurrentIndex(1);
        QTest::keyClicks(dialog->findChild<TextField *>(u"client"_s)->lineEdit(), u"Ministere"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(o.reservations.size(), 2);
        QCOMPARE(o.reservations[0].id, 88);
        QCOMPARE(o.reservations[0].statut, u"confirmee"_s);
        QCOMPARE(o.reservations[0].salleNom, u"Salle 3"_s);
        QCOMPARE(idsOf(o.tab.filtrees()), (QList<int>{88, 1}));
        QCOMPARE(o.tab.findChild<QLabel *>(u"pillActives"_s)->text(), u"2 actives"_s);
    }

    // A booking whose outcome was left unknown, then the user's next move: pressing again, or "Annuler"
    // and a new booking for the same client and period, in the same hall or another. Until the first is
    // settled only "Vérifier" is offered and nothing is sent; the same booking found closes the dialog and
    // shows in the tab; found recorded in the other hall, the first is said as the server holds it (never
    // a taken slot of the client's own) and the next press books the other hall, deliberately. Each booking
    // and its deposit reach the server once, none is lost.
    void aBookingGoesOnceWhateverTheUserDoesNext_data()
    {
        MoneyHotel::lignesInconnuEtSuite({u"same input"_s, u"other hall"_s, u"reopen"_s});
    }
    void aBookingGoesOnceWhateverTheUserDoesNext()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, relectureEnPanne);
        QFETCH(QString, ensuite);
        TestClock horloge(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        Onglet o({}, {salle(1, u"libre"_s), salle(2, u"disponible"_s)});
        MoneyHotel serveur(o.s.server);
        serveur.panne(u"reserver_salle_conference.php"_s, panne);
        if (relectureEnPanne)
            serveur.relectureEnPanne(u"reserver_salle_conference.php"_s, 1, u"get_reservations_salles.php"_s,
                                     1);
        QPointer<ReservationSalleDialog> dialog = ouvrirReservation(o.tab, {u"SONABEL"_s});
        presser(dialog);
        QVERIFY(dialog->isToVerify());
        QCOMPARE(dialog->submitButton()->accessibleName(), u"Vérifier"_s);
        const bool autreSalle = ensuite == u"other hall";
        if (ensuite != u"same input") {
            dialog->reject();
            QTRY_VERIFY(dialog.isNull());
            dialog = ouvrirReservation(o.tab, {u"SONABEL"_s, autreSalle ? 1 : 0});
            // The same client: the first is checked before anything is sent, whatever the hall.
            QCOMPARE(dialog->submitButton()->accessibleName(), u"Vérifier"_s);
        }
        // What the dialog says of the first booking, as the server holds it, while it is on screen.
        QStringList avertissements;
        const auto presserEtLire = [&dialog, &avertissements] {
            presser(dialog);
            if (!dialog)
                return;
            if (const QString texte = messageColoured(dialog);
                texte.startsWith(u"orange|") && texte.contains(u"(la réservation"))
                avertissements.append(texte);
        };
        presserEtLire();
        QCOMPARE(o.s.server.count(u"reserver_salle_conference.php"_s), 1);

        // The slow script ends, time passes: the user presses until the dialog closes.
        serveur.finirLesEcrituresLentes();
        horloge.advance(120);
        for (int i = 0; i < 4 && dialog; ++i)
            presserEtLire();
        QTRY_VERIFY(dialog.isNull());
        const bool premiereTenue = panne != MoneyHotel::Panne::CoupeeAvant;
        QCOMPARE(serveur.reservationsSalles.size(), premiereTenue && autreSalle ? 2 : 1);
        for (const QJsonValue &tenue : std::as_const(serveur.reservationsSalles))
            QCOMPARE(tenue[u"caution_montant"_s].toDouble(), 5000.0);
        QCOMPARE(avertissements.size(), premiereTenue && autreSalle ? 1 : 0);
        if (!avertissements.isEmpty())
            QVERIFY2(avertissements[0].contains(u"(la réservation de SONABEL (Salle 1), le 02/03/2026 "
                                                "de 14:00 à 16:00, avec une caution de 5"_s),
                     qPrintable(avertissements[0]));
        // Sent a second time only when the server never recorded the first, or for the other hall.
        QCOMPARE(o.s.server.count(u"reserver_salle_conference.php"_s), premiereTenue && !autreSalle ? 1 : 2);
        // The booking the dialog closed on shows first in the tab, as the server holds it.
        const QJsonObject derniere = serveur.reservationsSalles.last().toObject();
        QCOMPARE(idsOf(o.tab.filtrees()), (QList<int>{derniere[u"id"_s].toInt()}));
        QCOMPARE(o.reservations[0].salleId, derniere[u"salle_id"_s].toInt());
    }

    // A booking of a client left unknown, the dialog closed; time passes and the earlier attempt is found
    // recorded, found absent once the server could have finished, or not known yet (the script still
    // running); the desk may refresh the reservations screen (whose read settles the attempt, or shows it
    // without settling it when the read that would decide it fails); then a dialog opened anew books: the
    // same, another client whose name begins alike, the same client typed another way, another hall, another
    // period. Each booking and its deposit reach the server once, none is lost, and the screen says what the
    // server holds; a booking planned on a list that showed the first is another one, and reaches the server
    // too (which refuses the slot the first already holds).
    void eachBookingOfAClientGoesOnce_data()
    {
        MoneyHotel::lignesLectureEtSuite<Location>({{"the same", {u"SONABEL"_s}},
                                                    {"another client", {u"SONABEL Bobo"_s, 1}},
                                                    {"the same typed another way", {u" sonabel "_s}},
                                                    {"another hall", {u"SONABEL"_s, 1}},
                                                    {"another period", {u"SONABEL"_s, 0, 17}}});
    }
    void eachBookingOfAClientGoesOnce()
    {
        QFETCH(QString, precedente);
        QFETCH(QString, lecture);
        QFETCH(Location, suivante);
        TestClock horloge(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        Onglet o({}, {salle(1, u"libre"_s), salle(2, u"disponible"_s)});
        MoneyHotel serveur(o.s.server);
        // Recorded with its reply lost (its read-back failing), lost before it ran, or still running when
        // the next booking is made: a slow script, recorded once the client has given up, checked too soon
        // to tell.
        const bool premiereTenue = precedente != u"absent";
        const bool inconnue = precedente == u"unknown";
        const MoneyHotel::Panne panne = inconnue        ? MoneyHotel::Panne::Lente
                                        : premiereTenue ? MoneyHotel::Panne::Coupee
                                                        : MoneyHotel::Panne::CoupeeAvant;
        const QString reserver = u"reserver_salle_conference.php"_s, lire = u"get_reservations_salles.php"_s;
        serveur.panne(reserver, panne);
        if (precedente == u"found")
            serveur.relectureEnPanne(reserver, 1, lire, 1);
        QPointer<ReservationSalleDialog> dialog = ouvrirReservation(o.tab, {u"SONABEL"_s});
        presser(dialog);
        QVERIFY(dialog->isToVerify());
        dialog->reject();
        QTRY_VERIFY(dialog.isNull());
        if (!inconnue)
            horloge.advance(120);

        // The reservations screen read again (or not): the next booking is made from its tab, planned on
        // the bookings it shows.
        SallesReservationTab *onglet = &o.tab;
        const bool luSansRegler = lecture == MoneyHotel::sansRegler;
        std::unique_ptr<ReservationsScreen> ecran;
        if (lecture != u"no read") {
            o.s.server.on(
                u"get_salles_conference.php"_s,
                FakeReply::json(jsonText("{'status':'success','data':[{'id':1,'nom':'Salle 1','code':"
                                         "'S1','statut':'libre','tarif_heure':15000},{'id':2,'nom':"
                                         "'Salle 2','code':'S2','statut':'disponible','tarif_heure':"
                                         "15000}]}")));
            if (luSansRegler)
                serveur.montrerSansRegler(lire, serveur.reservationsSalles);
            ecran = std::make_unique<ReservationsScreen>(o.s.auth);
            ecran->resize(900, 700);
            ecran->show();
            ecran->findChild<QTabBar *>(u"ongletsReservations"_s)->setCurrentIndex(1);
            QTRY_COMPARE(ecran->findChild<TabPage *>(u"pageChambres"_s)->state(), TabPage::State::Empty);
            if (!inconnue && !luSansRegler)
                QTRY_COMPARE(
                    messageColoured(ecran.get()),
                    MoneyHotel::reglee(precedente, u"la réservation de SONABEL (Salle 1), le 02/03/2026 "
                                                   u"de 14:00 à 16:00, avec une caution de "_s +
                                                       Formatters::montant(5000)));
            else
                QTRY_VERIFY(!o.s.waiting());
            onglet = ecran->findChild<SallesReservationTab *>();
            QCOMPARE(onglet->filtrees().size(), precedente == u"found" ? 1 : 0);
        }
        // Settled by the screen's read: nothing of the client waits to be checked.
        const bool regle = lecture == u"list read" && !inconnue;

        dialog = ouvrirReservation(*onglet, suivante);
        const bool memeClient = suivante.client.trimmed().compare(u"SONABEL"_s, Qt::CaseInsensitive) == 0;
        const bool memeReservation = memeClient && suivante.salle == 0 && suivante.heure == 14;
        // The same booking planned on the bookings as they were when it was sent is that booking; planned on
        // a list that shows it, it is another.
        const bool memeEcriture = memeReservation && !luSansRegler && !regle;
        // The client's attempt, whatever the hall or period now: only a check is offered.
        QCOMPARE(dialog->submitButton()->accessibleName(),
                 memeClient && !regle ? u"Vérifier"_s : u"Confirmer la réservation"_s);
        const qsizetype envois = o.s.server.count(reserver);
        presser(dialog);
        if (memeClient && !regle) {
            QCOMPARE(o.s.server.count(reserver), envois);
            if (inconnue) {
                // Too soon to tell: said so, the form stays free, nothing sent; then the script ends.
                QVERIFY2(messageColoured(dialog).startsWith(
                             u"rouge|Une réservation précédente de ce client attend"_s),
                         qPrintable(messageColoured(dialog)));
                QCOMPARE(dialog->submitButton()->accessibleName(), u"Vérifier"_s);
                QVERIFY(dialog->findChild<QComboBox *>(u"salle"_s)->isEnabled());
                serveur.finirLesEcrituresLentes();
                horloge.advance(120);
                presser(dialog);
                QCOMPARE(o.s.server.count(reserver), envois);
            }
            if (!memeEcriture || !premiereTenue) {
                // Another booking recorded, or none: said as the server holds it, never a success; the
                // input is kept and the next press sends this one.
                QVERIFY(dialog);
                // The client's bookings read again: the one the server recorded is said when it falls on
                // this period.
                const QString dit = messageColoured(dialog);
                const QString relu =
                    !premiereTenue ? QString()
                    : suivante.heure == 14
                        ? u"Sur cette période, %1 a déjà : Salle 1, le 02/03/2026 de 14:00 à 16:00."_s.arg(
                              suivante.client.trimmed())
                        : u"Aucune réservation de ce client sur cette période."_s;
                QVERIFY2(ditApresRelecture(dit,
                                           premiereTenue
                                               ? u"(la réservation de SONABEL (Salle 1), le 02/03/2026 de "
                                                 "14:00 à 16:00"_s
                                               : u"pas été enregistrée"_s,
                                           relu),
                         qPrintable(dit));
                QCOMPARE(dialog->submitButton()->accessibleName(), u"Confirmer la réservation"_s);
                presser(dialog);
            }
        }
        // The same hall and slot as the first, planned on a list that shows it: sent, and the server says
        // the slot is taken.
        if (premiereTenue && memeReservation && !memeEcriture) {
            QVERIFY(dialog);
            QCOMPARE(messageColoured(dialog), u"rouge|Créneau déjà réservé"_s);
            dialog->reject();
        }
        QTRY_VERIFY(dialog.isNull());
        // The booking the dialog closed on shows first in the tab.
        QCOMPARE(onglet->filtrees().at(0).id, serveur.reservationsSalles.last()[u"id"_s].toInt());
        // A slow first script ends in any case, here after the other client's booking.
        serveur.finirLesEcrituresLentes();

        QStringList attendues;
        if (premiereTenue)
            attendues.append(u"SONABEL, 1, 14:00"_s);
        if (!memeReservation || !premiereTenue)
            attendues.append(u"%1, %2, %3:00"_s.arg(suivante.client.trimmed())
                                 .arg(suivante.salle + 1)
                                 .arg(suivante.heure));
        QStringList tenues;
        for (const QJsonValue &r : std::as_const(serveur.reservationsSalles)) {
            QCOMPARE(r[u"caution_montant"_s].toDouble(), 5000.0);
            tenues.append(u"%1, %2, %3"_s.arg(r[u"client_nom"_s].toString())
                              .arg(r[u"salle_id"_s].toInt())
                              .arg(r[u"debut"_s].toString().mid(11, 5)));
        }
        tenues.sort();
        attendues.sort();
        QCOMPARE(tenues, attendues);
        // The first attempt, then each booking it was not, the refused one of the same slot included.
        QCOMPARE(o.s.server.count(reserver), 1 + attendues.size() - (premiereTenue ? 1 : 0) +
                                                 (premiereTenue && memeReservation && !memeEcriture ? 1 : 0));
    }

    void paidCheckOutEndsTheBooking()
    {
        Onglet o({u"en_cours"_s, u"en_cours"_s});
        MoneyHotel serveur(o.s.server);
        o.servirLocations(serveur);
        SalleCheckoutDialog *dialog = o.ouvrirCheckout(2);
        QVERIFY(dialog);
        // A second press while it is open opens nothing more.
        o.tab.confirmerCheckout(2);
        o.tab.confirmerCheckout(1);
        QCOMPARE(o.tab.findChildren<SalleCheckoutDialog *>().size(), 1);
        QTRY_VERIFY(!dialog->chargement());
        payer(dialog, u"carte"_s, u"59000"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(o.reservations[1].statut, u"terminee"_s);
        QCOMPARE(o.s.server.requestsTo(terminer).value(0).body,
                 "{\"id\":2,\"mode_reglement\":\"carte\",\"tarif_ht\":50000.0,\"taux_tva\":18.0,"
                 "\"montant_tva\":9000.0,\"montant_ttc\":59000.0,\"montant_paye\":59000.0,\"client_"
                 "identite\":null}");
        QCOMPARE(o.s.server.count(creance), 0);
        QCOMPARE(messageShown(&o.tab), u"Check-out effectué — Salle Baobab libérée"_s);
        QCOMPARE(MessageBar::current(&o.tab)->background(), AppTheme::closed());
        QCOMPARE(o.reservations[0].statut, u"en_cours"_s);
        QCOMPARE(idsOf(o.tab.filtrees()), QList<int>{1});
    }

    void closedCheckOutSendsNothing()
    {
        Onglet o({u"en_cours"_s});
        o.s.server.on(u"get_parametres.php"_s, parametres());
        SalleCheckoutDialog *dialog = o.ouvrirCheckout(1);
        QVERIFY(dialog);
        dialog->reject();
        QTest::qWait(50);
        QCOMPARE(o.s.server.count(terminer), 0);
        QCOMPARE(o.s.server.count(creance), 0);
        QCOMPARE(o.reservations[0].statut, u"en_cours"_s);
    }

    void everyControlIsNamed()
    {
        Onglet o({u"confirmee"_s, u"en_cours"_s});
        QCOMPARE(controlsWithoutName(&o.tab), QStringList());
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            Onglet o({u"confirmee"_s, u"en_cours"_s, u"terminee"_s, u"reportee"_s});
            o.reservations[1].cautionMontant = 20000;
            o.reservations[1].salleNom = u"Salle des fêtes Kadiogo"_s;
            o.reservations[3].entreprise = QString();
            o.tab.actualiser();
            o.tab.resize(900, 520);
            QVERIFY(Screenshots::save(&o.tab, u"salles_tab_large_"_s + theme));
            o.tab.resize(420, 520);
            QVERIFY(Screenshots::save(&o.tab, u"salles_tab_etroit_"_s + theme));
            o.tab.setFiltre(u"en_cours"_s);
            o.reservations.clear();
            o.tab.actualiser();
            QVERIFY(Screenshots::save(&o.tab, u"salles_tab_vide_"_s + theme));
        });
    }
};

} // namespace SallesReservationTabTests

QTEST_MAIN(SallesReservationTabTests::SallesReservationTabTest)
#include "salles_reservation_tab_test.moc"
