// The booking wizard: its date, room and client steps, the deposit, and what it sends and shows.
#include "base/formatters.h"
#include "screens/hebergements/clients/choix_client.h"
#include "screens/hebergements/nouvelle_reservation/caution_section.h"
#include "screens/hebergements/nouvelle_reservation/nouvelle_reservation_form.h"
#include "screens/hebergements/reservations/reservations_screen.h"
#include "services/relecture.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/pannes_lecture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/filter_chips.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/state_view.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
const QDate lundi(2026, 3, 9);
const QDateTime maintenant(QDate(2026, 3, 1), QTime(9, 0));

const char *deuxChambres =
    "{'status':'success','data':["
    "{'id':12,'hotel_id':1,'numero':'12','etage':1,'type':'superieure','tarif_base':25000,'capacite':2},"
    "{'id':14,'hotel_id':1,'numero':'14','etage':1,'type':'standard','tarif_base':15000,'capacite':1}]}";

QJsonArray clients(int n)
{
    QJsonArray rows;
    for (int i = 1; i <= n; ++i)
        rows.append(QJsonObject{{u"id"_s, i},
                                {u"nom"_s, u"NOM%1"_s.arg(i)},
                                {u"prenom"_s, i % 2 ? u"Awa"_s : u"Paul"_s},
                                {u"telephone"_s, u"7000%1"_s.arg(i, 2, 10, QChar(u'0'))}});
    return rows;
}

Client client(int id, const QString &nom, const QString &prenom, const QString &telephone)
{
    Client c;
    c.id = id;
    c.nom = nom;
    c.prenom = prenom;
    c.telephone = telephone;
    return c;
}
BusyButton *suivant(NouvelleReservationForm &form)
{
    return form.findChild<BusyButton *>(u"suivant"_s);
}

TextField *champ(NouvelleReservationForm &form, const QString &nom)
{
    return form.findChild<TextField *>(nom);
}

// A server with two free rooms and the twelve clients.
struct Hotel
{
    Hotel()
    {
        s.server.on(u"chambres_disponibles.php"_s, FakeReply::json(jsonText(deuxChambres)));
        s.server.on(u"get_clients.php"_s, FakeReply::success(clients(12)));
        // Read before a booking is sent, so that a lost reply can be told from a booking made meanwhile.
        s.server.on(u"get_reservations.php"_s, FakeReply::success(QJsonArray{}));
    }
    SignedInSession s{1};
};

// Dates chosen, room 12 taken: the form stands on the client step.
void jusquAuClient(NouvelleReservationForm &form)
{
    form.choisirDate(true, lundi);
    form.choisirDate(false, lundi.addDays(2));
    form.continuer();
    QTRY_VERIFY(form.chambresDisponibles().has_value());
    form.choisirChambre(form.chambresDisponibles()->first());
    form.continuer();
    QCOMPARE(form.etape(), 3);
}

// A booking of the given room for ZONGO, with a cash deposit of 10 000, ready to be confirmed.
void jusquALaConfirmation(NouvelleReservationForm &form, int chambre)
{
    form.choisirDate(true, lundi);
    form.choisirDate(false, lundi.addDays(2));
    form.continuer();
    QTRY_VERIFY(form.chambresDisponibles().has_value());
    form.choisirChambre(form.chambresDisponibles()->at(chambre));
    form.continuer();
    champ(form, u"nom"_s)->setText(u"ZONGO"_s);
    form.continuer();
    auto *section = form.findChild<CautionSection *>();
    section->setPercue(true);
    section->findChild<MoneyField *>(u"cautionMontant"_s)->setText(u"10000"_s);
}

// Presses the main action and waits until its request has ended.
void presser(NouvelleReservationForm &form)
{
    QVERIFY(suivant(form)->isEnabled());
    suivant(form)->click();
    QTRY_VERIFY(!suivant(form)->isBusy());
}

// A booking as a desk makes it: the guest typed as new, or found in the register and picked, the room of
// that rank among the free ones, two nights from the Monday so many weeks on, a cash deposit of 10 000.
struct Reservation1
{
    QString nom;
    QString prenom;
    bool duRegistre = false;
    int chambre = 0;
    int semaines = 0;
};

void jusquALaConfirmation(NouvelleReservationForm &form, const Reservation1 &r)
{
    const QDate arrivee = lundi.addDays(7 * r.semaines);
    form.choisirDate(true, arrivee);
    form.choisirDate(false, arrivee.addDays(2));
    form.continuer();
    QTRY_VERIFY(form.chambresDisponibles().has_value());
    form.choisirChambre(form.chambresDisponibles()->at(r.chambre));
    form.continuer();
    if (r.duRegistre) {
        form.findChild<QLineEdit *>(u"rechercheClient"_s)->setText(r.nom + u' ' + r.prenom);
        QTRY_COMPARE(form.clientsSuggeres().size(), 1);
        form.selectionnerClient(form.clientsSuggeres().first());
    } else {
        champ(form, u"nom"_s)->setText(r.nom);
        champ(form, u"prenom"_s)->setText(r.prenom);
    }
    form.continuer();
    auto *section = form.findChild<CautionSection *>();
    section->setPercue(true);
    section->findChild<MoneyField *>(u"cautionMontant"_s)->setText(u"10000"_s);
}

// The bookings the server holds, each as "NOM Prénom, room, arrival, deposit", in its order.
QStringList tenues(const MoneyHotel &hotel)
{
    QStringList liste;
    for (const QJsonValue &r : hotel.reservations)
        liste.append(
            u"%1 %2, %3, %4, %5"_s.arg(r[u"client_nom"_s].toString(), r[u"client_prenom"_s].toString())
                .arg(r[u"chambre_id"_s].toInt())
                .arg(r[u"date_arrivee"_s].toString().left(10))
                .arg(r[u"caution_montant"_s].toDouble()));
    return liste;
}

} // namespace

Q_DECLARE_METATYPE(Reservation1)

class NouvelleReservationFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datesGateTheFirstStep_data()
    {
        QTest::addColumn<int>("jours");
        QTest::addColumn<bool>("permis");
        QTest::addColumn<bool>("nuitsVisibles");
        QTest::newRow("same day") << 0 << false << false;
        QTest::newRow("departure before arrival") << -2 << false << false;
        QTest::newRow("one night") << 1 << true << true;
    }
    void datesGateTheFirstStep()
    {
        QFETCH(int, jours);
        QFETCH(bool, permis);
        QFETCH(bool, nuitsVisibles);
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        QVERIFY(!suivant(form)->isEnabled());
        form.choisirDate(true, lundi);
        form.choisirDate(false, lundi.addDays(jours));
        QCOMPARE(suivant(form)->isEnabled(), permis);
        QCOMPARE(form.findChild<QLabel *>(u"nuits"_s)->isVisibleTo(&form), nuitsVisibles);
    }

    void anArrivalOnOrAfterTheDepartureMovesTheDeparture()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        form.choisirDate(false, lundi);
        form.choisirDate(true, lundi);
        QCOMPARE(form.dateDepart(), lundi.addDays(1));
        form.choisirDate(true, lundi.addDays(5));
        QCOMPARE(form.dateDepart(), lundi.addDays(6));
        // An earlier arrival leaves the departure alone.
        form.choisirDate(true, lundi);
        QCOMPARE(form.dateDepart(), lundi.addDays(6));
        QCOMPARE(form.nbNuits(), 6);
    }

    void pickerBounds()
    {
        TestClock clock(maintenant);
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        QCalendarWidget *calendrier = form.ouvrirCalendrier(true);
        QCOMPARE(calendrier->minimumDate(), maintenant.date().addDays(-30));
        QCOMPARE(calendrier->maximumDate(), maintenant.date().addDays(365));
        QCOMPARE(calendrier->selectedDate(), maintenant.date());
        // A date 31 days back cannot be picked: the calendar keeps its bound.
        calendrier->setSelectedDate(maintenant.date().addDays(-31));
        QCOMPARE(calendrier->selectedDate(), maintenant.date().addDays(-30));
        Q_EMIT calendrier->clicked(maintenant.date().addDays(-30));
        QCOMPARE(form.dateArrivee(), maintenant.date().addDays(-30));
        // The departure opens a day after the arrival; after the last allowed day it opens on the bound.
        calendrier = form.ouvrirCalendrier(false);
        QCOMPARE(calendrier->selectedDate(), maintenant.date().addDays(-29));
        form.choisirDate(true, maintenant.date().addDays(365));
        form.choisirDate(false, maintenant.date().addDays(366));
        calendrier = form.ouvrirCalendrier(false);
        QCOMPARE(calendrier->selectedDate(), maintenant.date().addDays(365));
    }

    void changingADateClearsTheRoomAndReloads()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        jusquAuClient(form);
        form.precedent();
        form.precedent();
        QCOMPARE(form.etape(), 1);
        form.choisirDate(false, lundi.addDays(3));
        QVERIFY(!form.chambreChoisie());
        QVERIFY(!form.chambresDisponibles());
        form.continuer();
        QTRY_COMPARE(h.s.server.count(u"chambres_disponibles.php"_s), 2);
        QCOMPARE(
            h.s.server.requestsTo(u"chambres_disponibles.php"_s).last().query.queryItemValue(u"depart"_s),
            u"2026-03-12"_s);
        QTRY_VERIFY(form.chambresDisponibles().has_value());
        QVERIFY(!suivant(form)->isEnabled());
    }

    void backAndForwardWithTheSameDatesKeepsTheRoom()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        jusquAuClient(form);
        form.precedent();
        form.precedent();
        form.continuer();
        QTRY_COMPARE(h.s.server.count(u"chambres_disponibles.php"_s), 2);
        QCOMPARE(form.chambreChoisie()->id, 12);
        QVERIFY(suivant(form)->isEnabled());
    }

    void aStaleFreeRoomReplyDoesNotReplaceTheNewerList()
    {
        Hotel h;
        // The first dates' read answers late, after the read for the new dates.
        h.s.server.on(u"chambres_disponibles.php"_s, [](const RecordedRequest &r) {
            const bool premieres = r.query.queryItemValue(u"depart"_s) == u"2026-03-11"_s;
            return premieres ? FakeReply::json(jsonText(deuxChambres)).delayedBy(400ms)
                             : FakeReply::success(jsonArray("[{'id':30,'hotel_id':1,'numero':'30'}]"));
        });
        NouvelleReservationForm form(h.s.auth, {});
        form.choisirDate(true, lundi);
        form.choisirDate(false, lundi.addDays(2));
        form.continuer();
        form.precedent();
        form.choisirDate(false, lundi.addDays(4));
        form.continuer();
        QTRY_VERIFY(form.chambresDisponibles().has_value());
        QTest::qWait(600);
        QCOMPARE(form.chambresDisponibles()->size(), 1);
        QCOMPARE(form.chambresDisponibles()->first().id, 30);
    }

    // A free-room read that failed is no "no room free": the step says it could not read them, with
    // "Réessayer", and offers no room to go on with; the register's read likewise is no empty register.
    void aFailedReadIsNoAnswer_data()
    {
        PannesLecture::scriptsSansDonnees({u"chambres_disponibles.php"_s, u"get_clients.php"_s});
    }
    void aFailedReadIsNoAnswer()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Hotel h;
        h.s.server.on(script, PannesLecture::reponse(panne, {}));
        NouvelleReservationForm form(h.s.auth, {});
        form.resize(600, 800);
        form.show();
        form.choisirDate(true, lundi);
        form.choisirDate(false, lundi.addDays(2));
        form.continuer();
        const FakeReply bonne = script == u"get_clients.php"_s ? FakeReply::success(clients(12))
                                                               : FakeReply::json(jsonText(deuxChambres));
        if (script == u"chambres_disponibles.php"_s) {
            auto *etat = form.findChild<StateView *>(u"chambresEtat"_s);
            QTRY_COMPARE(etat->failureTitle(), u"Impossible de lire les chambres disponibles"_s);
            QTRY_VERIFY(etat->findChild<QPushButton *>(u"retryButton"_s) &&
                        etat->findChild<QPushButton *>(u"retryButton"_s)->isVisibleTo(&form));
            QVERIFY(!form.findChild<QLabel *>(u"chambresVide"_s)->isVisibleTo(&form));
            QVERIFY(!form.findChild<QLabel *>(u"chambresCompte"_s)->isVisibleTo(&form));
            QVERIFY(!form.chambresDisponibles());
            QVERIFY(!suivant(form)->isEnabled());
            h.s.server.on(script, bonne);
            etat->findChild<QPushButton *>(u"retryButton"_s)->click();
            QTRY_VERIFY(form.chambresDisponibles().has_value());
            QCOMPARE(form.chambresDisponibles()->size(), 2);
            return;
        }
        QTRY_VERIFY(form.chambresDisponibles().has_value());
        form.choisirChambre(form.chambresDisponibles()->first());
        form.continuer();
        auto *echec = form.findChild<QWidget *>(u"echecClients"_s);
        QTRY_VERIFY(echec->isVisibleTo(&form));
        QVERIFY(!form.findChild<QLineEdit *>(u"rechercheClient"_s)->isVisibleTo(&form));
        QVERIFY(!form.findChild<QLabel *>(u"aucunClient"_s)->isVisibleTo(&form));
        h.s.server.on(script, bonne);
        form.findChild<QPushButton *>(u"reessayerClients"_s)->click();
        QTRY_VERIFY(!form.clientsSuggeres().isEmpty());
        QVERIFY(!echec->isVisibleTo(&form));
        QVERIFY(form.findChild<QLineEdit *>(u"rechercheClient"_s)->isVisibleTo(&form));
    }

    void suggestions_data()
    {
        QList<Client> douze;
        for (const QJsonValue &row : clients(12))
            douze.append(Client::fromJson(row.toObject()));
        QTest::addColumn<QList<Client>>("liste");
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QList<int>>("trouves");
        QTest::newRow("empty: the first five") << douze << QString() << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("a letter: at most six") << douze << u"a"_s << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("name in any case") << douze << u"nom1 AWA"_s << QList<int>{1};
        QTest::newRow("digits find the telephone") << douze << u"0012"_s << QList<int>{12};
        QTest::newRow("nothing") << douze << u"zzz"_s << QList<int>{};
        QTest::newRow("name before telephone, list order")
            << QList<Client>{client(1, u"X"_s, QString(), u"0707"_s),
                             client(2, u"A07"_s, QString(), QString())}
            << u"07"_s << QList<int>{1, 2};
    }
    void suggestions()
    {
        QFETCH(QList<Client>, liste);
        QFETCH(QString, recherche);
        QFETCH(QList<int>, trouves);
        QCOMPARE(idsOf(ChoixClient::filtrer(liste, recherche, 6, 5)), trouves);
    }

    void searchBoxOpensOnTypingAndStaysOpenWithoutMatch()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        jusquAuClient(form);
        QTRY_COMPARE(h.s.server.count(u"get_clients.php"_s), 1);
        auto *recherche = form.findChild<QLineEdit *>(u"rechercheClient"_s);
        auto *suggestions = form.findChild<QListView *>(u"suggestions"_s);
        QTRY_VERIFY(!form.clientsSuggeres().isEmpty());
        QTest::mouseClick(recherche, Qt::LeftButton);
        QVERIFY(suggestions->isVisibleTo(&form));
        QCOMPARE(suggestions->model()->rowCount(), 5);
        QTest::keyClicks(recherche, u"zzz"_s);
        QVERIFY(suggestions->isVisibleTo(&form));
        QCOMPARE(suggestions->model()->rowCount(), 0);
        recherche->clear();
        QVERIFY(!suggestions->isVisibleTo(&form));
        // The clients are read once per wizard.
        form.precedent();
        form.continuer();
        QTest::qWait(50);
        QCOMPARE(h.s.server.count(u"get_clients.php"_s), 1);
    }

    void takingAndDroppingAClient()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        jusquAuClient(form);
        Client sansNom = client(7, QString(), u"Awa"_s, u"70"_s);
        form.selectionnerClient(sansNom);
        QCOMPARE(form.clientId(), 7);
        QVERIFY(form.findChild<QWidget *>(u"clientChoisi"_s)->isVisibleTo(&form));
        // A client without a family name blocks the step until one is typed.
        QVERIFY(!suivant(form)->isEnabled());
        champ(form, u"nom"_s)->setText(u"Kaboré"_s);
        QVERIFY(suivant(form)->isEnabled());
        form.deselectionnerClient();
        QVERIFY(!form.clientId());
        for (const QString &nom : {u"nom"_s, u"prenom"_s, u"telephone"_s, u"nationalite"_s, u"piece"_s})
            QVERIFY(champ(form, nom)->text().isEmpty());
        QVERIFY(form.findChild<QLineEdit *>(u"rechercheClient"_s)->text().isEmpty());
    }

    void namesAreWrittenTheHouseWayOnLeavingTheField()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        form.show();
        jusquAuClient(form);
        QLineEdit *nom = champ(form, u"nom"_s)->lineEdit();
        QLineEdit *prenom = champ(form, u"prenom"_s)->lineEdit();
        form.activateWindow(); // without a window manager, nothing else makes the window active
        QVERIFY(QTest::qWaitForWindowActive(&form));
        nom->setFocus();
        QTest::keyClicks(nom, u"  dupont "_s);
        prenom->setFocus();
        QTest::keyClicks(prenom, u"jean  marie"_s);
        nom->setFocus();
        QCOMPARE(nom->text(), u"DUPONT"_s);
        QCOMPARE(prenom->text(), u"Jean Marie"_s);
    }

    void personsNeverBelowOne()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        jusquAuClient(form);
        auto *moins = form.findChild<QToolButton *>(u"moinsPersonnes"_s);
        QVERIFY(!moins->isEnabled());
        form.findChild<QToolButton *>(u"plusPersonnes"_s)->click();
        QVERIFY(moins->isEnabled());
        moins->click();
        QVERIFY(!moins->isEnabled());
    }

    void body_data()
    {
        QTest::addColumn<bool>("existant");
        QTest::addColumn<bool>("caution");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QByteArray>("corps");
        const QByteArray communs = R"("hotel_id":1,"chambre_id":12,"date_arrivee":"2026-03-09",)"
                                   R"("date_depart":"2026-03-11","nb_personnes":2,"source":"telephone",)"
                                   R"("montant_total":50000.0,"notes":"Lit bébé",)";
        const QByteArray nouveau =
            R"({"client_nom":"DUPONT","client_prenom":"Jean","client_tel":"70 11 22 33",)"
            R"("client_nationalite":"Burkinabè","client_piece":"B123",)";
        QTest::newRow("new client, no deposit")
            << false << false << u"999"_s << nouveau + communs + R"("caution_montant":0,"caution_mode":""})";
        QTest::newRow("existing client")
            << true << false << QString()
            << R"({"client_id":4,)" + communs + R"("caution_montant":0,"caution_mode":""})";
        QTest::newRow("cash deposit, nothing typed")
            << false << true << QString()
            << nouveau + communs + R"("caution_montant":0.0,"caution_mode":"especes"})";
        QTest::newRow("cash deposit typed the French way")
            << false << true << u"20 000,5"_s
            << nouveau + communs + R"("caution_montant":20000.5,"caution_mode":"especes"})";
    }
    void body()
    {
        QFETCH(bool, existant);
        QFETCH(bool, caution);
        QFETCH(QString, montant);
        QFETCH(QByteArray, corps);
        Hotel h;
        h.s.server.on(u"save_reservation.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        int enregistrees = 0;
        NouvelleReservationForm form(h.s.auth, [&] { ++enregistrees; });
        jusquAuClient(form);
        if (existant)
            form.selectionnerClient(client(4, u"OUEDRAOGO"_s, u"Awa"_s, u"76"_s));
        champ(form, u"nom"_s)->setText(u" dupont "_s);
        champ(form, u"prenom"_s)->setText(u"Jean "_s);
        champ(form, u"telephone"_s)->setText(u"70 11 22 33"_s);
        champ(form, u"nationalite"_s)->setText(u"Burkinabè"_s);
        champ(form, u"piece"_s)->setText(u"B123"_s);
        form.findChild<QToolButton *>(u"plusPersonnes"_s)->click();
        form.findChild<FilterChips *>(u"sources"_s)->chip(u"telephone"_s)->click();
        form.findChild<QPlainTextEdit *>(u"notes"_s)->setPlainText(u" Lit bébé\n"_s);
        form.continuer();
        auto *section = form.findChild<CautionSection *>();
        // What was typed before switching the deposit off is not sent.
        section->setPercue(true);
        section->findChild<MoneyField *>(u"cautionMontant"_s)->setText(montant);
        section->setMode(u"carte"_s);
        section->setMode(u"especes"_s);
        section->setPercue(caution);
        if (caution)
            section->findChild<MoneyField *>(u"cautionMontant"_s)->setText(montant);
        QVERIFY(suivant(form)->isEnabled());
        suivant(form)->click();
        QTRY_COMPARE(enregistrees, 1);
        QCOMPARE(h.s.server.requestsTo(u"save_reservation.php"_s).first().body, corps);
        QCOMPARE(MessageBar::current(&form)->text(), u"Réservation créée avec succès"_s);
    }

    void aDepositThatIsNotANumberCannotBeSent_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("letters") << u"abc"_s;
        QTest::newRow("negative") << u"-500"_s;
        QTest::newRow("two decimal marks") << u"1.000,5"_s;
    }
    void aDepositThatIsNotANumberCannotBeSent()
    {
        QFETCH(QString, texte);
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        jusquAuClient(form);
        champ(form, u"nom"_s)->setText(u"Zongo"_s);
        form.continuer();
        auto *section = form.findChild<CautionSection *>();
        section->setPercue(true);
        section->findChild<MoneyField *>(u"cautionMontant"_s)->setText(texte);
        QVERIFY(!suivant(form)->isEnabled());
        // Switching the deposit off empties the field and lets the booking go; the mode stays.
        section->setMode(u"mobile_money"_s);
        section->setPercue(false);
        QVERIFY(suivant(form)->isEnabled());
        section->setPercue(true);
        QVERIFY(section->findChild<MoneyField *>(u"cautionMontant"_s)->text().isEmpty());
        QCOMPARE(section->mode(), u"mobile_money"_s);
    }

    void aRefusalKeepsEverythingAndLetsTheUserSendAgain_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("message");
        QTest::newRow("server's message")
            << FakeReply::error(u"Chambre déjà réservée"_s) << u"Chambre déjà réservée"_s;
        QTest::newRow("no message") << FakeReply::json(jsonText("{'status':'error'}")) << u"Erreur"_s;
        QTest::newRow("script missing") << FakeReply::html(404) << u"Erreur"_s;
    }
    void aRefusalKeepsEverythingAndLetsTheUserSendAgain()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(QString, message);
        Hotel h;
        h.s.server.on(u"save_reservation.php"_s, reponse);
        int enregistrees = 0;
        NouvelleReservationForm form(h.s.auth, [&] { ++enregistrees; });
        jusquAuClient(form);
        champ(form, u"nom"_s)->setText(u"ZONGO"_s);
        form.continuer();
        suivant(form)->click();
        QVERIFY(!suivant(form)->isEnabled());
        QTRY_VERIFY(suivant(form)->isEnabled());
        QCOMPARE(MessageBar::current(&form)->text(), message);
        QCOMPARE(MessageBar::current(&form)->background(), MessageBar::colorOf(MessageBar::Failure));
        QCOMPARE(enregistrees, 0);
        QCOMPARE(form.etape(), 4);
        QCOMPARE(champ(form, u"nom"_s)->text(), u"ZONGO"_s);
        // A refusal is the server's verdict: it is not looked for among the reservations afterwards.
        QCOMPARE(h.s.server.count(u"get_reservations.php"_s), 1);
        QCOMPARE(suivant(form)->accessibleName(), u"Confirmer la réservation"_s);
    }

    // A booking whose outcome was left unknown, then the user's next move: pressing again, or the sheet
    // closed and opened again for the same guest, with the same room or another. Until the first is
    // settled only "Vérifier" is offered and nothing is sent; the same booking found closes the wizard;
    // found recorded for the other room, the first is said as the server holds it and the next press books
    // the other room, deliberately. Each booking and its deposit reach the server once, none is lost.
    void aBookingGoesOnceWhateverTheUserDoesNext_data()
    {
        MoneyHotel::lignesInconnuEtSuite({u"same input"_s, u"other room"_s, u"reopen"_s});
    }
    void aBookingGoesOnceWhateverTheUserDoesNext()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, relectureEnPanne);
        QFETCH(QString, ensuite);
        TestClock horloge(maintenant);
        SignedInSession s{1};
        MoneyHotel hotel(s.server);
        hotel.chambresLibres = jsonObject(deuxChambres)[u"data"_s].toArray();
        hotel.panne(u"save_reservation.php"_s, panne);
        // The read-back right after the write fails as well: nothing tells the outcome yet.
        if (relectureEnPanne)
            hotel.relectureEnPanne(u"save_reservation.php"_s, 1, u"get_reservations.php"_s, 1);
        int enregistrees = 0;
        auto form = std::make_unique<NouvelleReservationForm>(s.auth, [&] { ++enregistrees; });
        jusquALaConfirmation(*form, 0);
        presser(*form);
        QCOMPARE(enregistrees, 0);
        // Locked as sent: only a check is offered.
        QCOMPARE(suivant(*form)->accessibleName(), u"Vérifier"_s);
        QVERIFY(!form->findChild<QPushButton *>(u"precedent"_s)->isEnabled());
        QVERIFY(MessageBar::current(form.get()));
        QCOMPARE(MessageBar::current(form.get())->background(), MessageBar::colorOf(MessageBar::Failure));

        const bool autreChambre = ensuite == u"other room";
        if (ensuite != u"same input") {
            form = std::make_unique<NouvelleReservationForm>(s.auth, [&] { ++enregistrees; });
            jusquALaConfirmation(*form, autreChambre ? 1 : 0);
            // The same guest: the earlier attempt is checked before anything else is sent.
            QCOMPARE(suivant(*form)->accessibleName(), u"Vérifier"_s);
        }
        // What the wizard says of the first booking, as the server holds it, while it is on screen.
        QStringList avertissements;
        form->show();
        const auto presserEtLire = [&] {
            presser(*form);
            if (const QString texte = messageColoured(form.get());
                form->isVisible() && texte.startsWith(u"orange|") && texte.contains(u"(la réservation"))
                avertissements.append(texte);
        };
        const qsizetype envois = s.server.count(u"save_reservation.php"_s);
        presserEtLire();
        QCOMPARE(s.server.count(u"save_reservation.php"_s), envois);

        // The slow script ends, time passes: the user presses until the wizard closes.
        hotel.finirLesEcrituresLentes();
        horloge.advance(120);
        for (int i = 0; i < 4 && enregistrees == 0; ++i)
            presserEtLire();
        QCOMPARE(enregistrees, 1);
        const bool premiereTenue = panne != MoneyHotel::Panne::CoupeeAvant;
        QStringList attendues;
        if (premiereTenue)
            attendues.append(u"ZONGO , 12, 2026-03-09, 10000"_s);
        if (!premiereTenue || autreChambre)
            attendues.append(u"ZONGO , %1, 2026-03-09, 10000"_s.arg(autreChambre ? 14 : 12));
        QCOMPARE(tenues(hotel), attendues);
        // The other room went only once the user was told of the first, as the server holds it.
        QCOMPARE(avertissements.size(), premiereTenue && autreChambre ? 1 : 0);
        if (!avertissements.isEmpty())
            QVERIFY2(avertissements[0].contains(u"ZONGO, chambre 12, du 09/03/2026 au 11/03/2026"_s),
                     qPrintable(avertissements[0]));
        // Only a write the server never recorded, or the other room, was sent a second time.
        QCOMPARE(s.server.count(u"save_reservation.php"_s), premiereTenue && !autreChambre ? 1 : 2);
    }

    // A booking of a new guest left unknown, the sheet closed; time passes and the earlier attempt is
    // found recorded, found absent once the server could have finished, or not known yet (the script
    // still running); the desk may refresh the reservations screen (whose read settles the attempt, or
    // shows it without settling it when the read that would decide it fails); then a wizard opened anew over
    // it books: the same, another guest of the same family name, the same guest picked from the register
    // (the server made a client of them), another room, other dates. Each booking and its deposit reach the
    // server once, none is lost, and the screen says what the server holds; a booking planned on a list
    // that showed the first is another one, and reaches the server too.
    void eachBookingOfAGuestGoesOnce_data()
    {
        MoneyHotel::lignesLectureEtSuite<Reservation1>(
            {{"the same", {u"ZONGO"_s, u"Paul"_s}},
             {"another of the family", {u"ZONGO"_s, u"Awa"_s, false, 1, 0}},
             {"picked from the register", {u"ZONGO"_s, u"Paul"_s, true, 0, 0}},
             {"another room", {u"ZONGO"_s, u"Paul"_s, false, 1, 0}},
             {"other dates", {u"ZONGO"_s, u"Paul"_s, false, 0, 1}}},
            [](const Reservation1 &r) { return r.duRegistre; });
    }
    void eachBookingOfAGuestGoesOnce()
    {
        QFETCH(QString, precedente);
        QFETCH(QString, lecture);
        QFETCH(Reservation1, suivante);
        TestClock horloge(maintenant);
        SignedInSession s{1};
        MoneyHotel hotel(s.server);
        hotel.chambresLibres = jsonObject(deuxChambres)[u"data"_s].toArray();
        s.server.on(u"get_salles_conference.php"_s, FakeReply::success(QJsonArray{}));
        // Recorded with its reply lost (its read-back failing), lost before it ran, or still running when
        // the next booking is made: a slow script, recorded once the client has given up, checked too soon
        // to tell.
        const bool premiereTenue = precedente != u"absent";
        const bool inconnue = precedente == u"unknown";
        const MoneyHotel::Panne panne = inconnue        ? MoneyHotel::Panne::Lente
                                        : premiereTenue ? MoneyHotel::Panne::Coupee
                                                        : MoneyHotel::Panne::CoupeeAvant;
        hotel.panne(u"save_reservation.php"_s, panne);
        if (precedente == u"found")
            hotel.relectureEnPanne(u"save_reservation.php"_s, 1, u"get_reservations.php"_s, 1);
        int enregistrees = 0;
        auto form = std::make_unique<NouvelleReservationForm>(s.auth, [&] { ++enregistrees; });
        jusquALaConfirmation(*form, Reservation1{u"ZONGO"_s, u"Paul"_s});
        presser(*form);
        QCOMPARE(suivant(*form)->accessibleName(), u"Vérifier"_s);
        form->findChild<QToolButton *>(u"fermer"_s)->click();
        if (!inconnue)
            horloge.advance(120);

        // The reservations screen read again (or not) under the next wizard: the bookings it shows are
        // what the next booking is planned on.
        QList<Reservation> montrees;
        const bool luSansRegler = lecture == MoneyHotel::sansRegler;
        std::unique_ptr<ReservationsScreen> ecran;
        if (lecture != u"no read") {
            if (luSansRegler)
                hotel.montrerSansRegler(u"get_reservations.php"_s, hotel.reservations);
            ecran = std::make_unique<ReservationsScreen>(s.auth);
            ecran->resize(900, 700);
            ecran->show();
            auto *page = ecran->findChild<TabPage *>(u"pageChambres"_s);
            QTRY_COMPARE(page->state(),
                         precedente == u"found" ? TabPage::State::Content : TabPage::State::Empty);
            const QString premier = u"la réservation de ZONGO Paul, chambre 12, du 09/03/2026 au 11/03/2026, "
                                    u"avec une caution de "_s +
                                    Formatters::montant(10000);
            if (!inconnue && !luSansRegler)
                QTRY_COMPARE(messageColoured(ecran.get()), MoneyHotel::reglee(precedente, premier));
            else
                QTRY_VERIFY(!s.waiting());
            montrees = ecran->reservations();
        }
        // Settled by the screen's read: nothing of the guest waits to be checked.
        const bool regle = lecture == u"list read" && !inconnue;

        form = std::make_unique<NouvelleReservationForm>(
            s.auth, [&] { ++enregistrees; }, nullptr, montrees);
        jusquALaConfirmation(*form, suivante);
        const bool memeClient = suivante.prenom == u"Paul";
        const bool memeReservation = memeClient && suivante.chambre == 0 && suivante.semaines == 0;
        // The guest's attempt, whatever the room or dates now, typed or picked: only a check is offered.
        QCOMPARE(suivant(*form)->accessibleName(),
                 memeClient && !regle ? u"Vérifier"_s : u"Confirmer la réservation"_s);
        const qsizetype envois = s.server.count(u"save_reservation.php"_s);
        presser(*form);
        // The same booking planned on the bookings as they were when it was sent is that booking; planned on
        // a list that shows it, it is another.
        const bool memeEcriture = memeReservation && !luSansRegler;
        if (memeClient && !regle) {
            QCOMPARE(s.server.count(u"save_reservation.php"_s), envois);
            if (inconnue) {
                // Too soon to tell: said so, the steps stay free, nothing sent; then the script ends.
                QVERIFY2(messageColoured(form.get())
                             .startsWith(u"rouge|Une réservation précédente de ce client attend"_s),
                         qPrintable(messageColoured(form.get())));
                QCOMPARE(suivant(*form)->accessibleName(), u"Vérifier"_s);
                QVERIFY(form->findChild<QPushButton *>(u"precedent"_s)->isEnabled());
                hotel.finirLesEcrituresLentes();
                horloge.advance(120);
                presser(*form);
                QCOMPARE(s.server.count(u"save_reservation.php"_s), envois);
            }
            if (memeEcriture && premiereTenue) {
                // The same booking: the wizard closes on it.
                QCOMPARE(enregistrees, 1);
                QCOMPARE(messageColoured(form.get()),
                         u"vert|Réservation de ce client pour ces dates déjà enregistrée"_s);
            } else {
                // Another booking recorded, or none: said as the server holds it, never a success; the
                // input is kept and the next press sends this one.
                QCOMPARE(enregistrees, 0);
                // The guest's bookings read again: the one the server recorded is said when it falls on
                // these dates.
                const QString dit = messageColoured(form.get());
                const QString relu =
                    !premiereTenue ? QString()
                    : suivante.semaines == 0
                        ? u"Sur ces dates, ZONGO Paul a déjà : chambre 12, du 09/03/2026 au 11/03/2026."_s
                        : u"Aucune réservation de ce client sur ces dates."_s;
                QVERIFY2(ditApresRelecture(dit,
                                           premiereTenue
                                               ? u"(la réservation de ZONGO Paul, chambre 12, du 09/03/2026 "
                                                 "au 11/03/2026, avec une caution de "_s
                                               : u"pas été enregistrée"_s,
                                           relu),
                         qPrintable(dit));
                QCOMPARE(suivant(*form)->accessibleName(), u"Confirmer la réservation"_s);
                QCOMPARE(form->etape(), 4);
                presser(*form);
            }
        }
        QCOMPARE(enregistrees, 1);
        // A slow first script ends in any case, here after the other guest's booking.
        hotel.finirLesEcrituresLentes();

        QStringList attendues;
        if (premiereTenue)
            attendues.append(u"ZONGO Paul, 12, 2026-03-09, 10000"_s);
        if (!memeEcriture || !premiereTenue || regle)
            attendues.append(u"ZONGO %1, %2, %3, 10000"_s.arg(suivante.prenom)
                                 .arg(suivante.chambre == 0 ? 12 : 14)
                                 .arg(lundi.addDays(7 * suivante.semaines).toString(Qt::ISODate)));
        QStringList tenuesParLeServeur = tenues(hotel);
        tenuesParLeServeur.sort();
        attendues.sort();
        QCOMPARE(tenuesParLeServeur, attendues);
        // The guest picked is the client the first attempt made: no second one.
        if (suivante.duRegistre)
            QCOMPARE(hotel.nombre(hotel.clients, u"prenom"_s, u"Paul"_s), 1);
        // The first attempt, then each booking it was not.
        QCOMPARE(s.server.count(u"save_reservation.php"_s), 1 + attendues.size() - (premiereTenue ? 1 : 0));
    }

    // A booking left unknown; a wizard opened for the same guest offers "Vérifier"; meanwhile the
    // reservations screen is read again and settles the first as recorded. The press on "Vérifier" sends
    // nothing: it learns that the booking it looks for was made.
    void aCheckOfABookingSettledMeanwhileSaysItWasMade()
    {
        TestClock horloge(maintenant);
        SignedInSession s{1};
        MoneyHotel hotel(s.server);
        hotel.chambresLibres = jsonObject(deuxChambres)[u"data"_s].toArray();
        s.server.on(u"get_salles_conference.php"_s, FakeReply::success(QJsonArray{}));
        hotel.panne(u"save_reservation.php"_s, MoneyHotel::Panne::Coupee);
        hotel.relectureEnPanne(u"save_reservation.php"_s, 1, u"get_reservations.php"_s, 1);
        int enregistrees = 0;
        auto form = std::make_unique<NouvelleReservationForm>(s.auth, [&] { ++enregistrees; });
        jusquALaConfirmation(*form, Reservation1{u"ZONGO"_s, u"Paul"_s});
        presser(*form);
        form->findChild<QToolButton *>(u"fermer"_s)->click();
        horloge.advance(120);
        form = std::make_unique<NouvelleReservationForm>(s.auth, [&] { ++enregistrees; });
        jusquALaConfirmation(*form, Reservation1{u"ZONGO"_s, u"Paul"_s});
        QCOMPARE(suivant(*form)->accessibleName(), u"Vérifier"_s);

        ReservationsScreen ecran(s.auth);
        ecran.show();
        QTRY_VERIFY(messageColoured(&ecran).startsWith(u"vert|"_s));
        // "Vérifier" learns the booking the list showed was this one: made, and nothing sent again.
        presser(*form);
        QCOMPARE(messageColoured(form.get()), u"vert|Réservation de ce client pour ces dates déjà enregistrée"_s);
        QCOMPARE(s.server.count(u"save_reservation.php"_s), 1);
    }

    void aCheckThatCannotReadKeepsTheWizardLocked()
    {
        TestClock horloge(maintenant);
        SignedInSession s{1};
        MoneyHotel hotel(s.server);
        hotel.chambresLibres = jsonObject(deuxChambres)[u"data"_s].toArray();
        hotel.panne(u"save_reservation.php"_s, MoneyHotel::Panne::ErreurApres);
        hotel.relectureEnPanne(u"save_reservation.php"_s, 1, u"get_reservations.php"_s, 2);
        int enregistrees = 0;
        NouvelleReservationForm form(s.auth, [&] { ++enregistrees; });
        jusquALaConfirmation(form, 0);
        presser(form);
        presser(form);
        QCOMPARE(MessageBar::current(&form)->text(), Api::WriteText::unknown);
        QCOMPARE(suivant(form)->accessibleName(), u"Vérifier"_s);
        QCOMPARE(s.server.count(u"save_reservation.php"_s), 1);
        presser(form);
        QCOMPARE(enregistrees, 1);
        QCOMPARE(hotel.reservations.size(), 1);
    }

    void closingWhileSavingShowsNothing()
    {
        Hotel h;
        h.s.server.on(u"save_reservation.php"_s,
                      FakeReply::json(jsonText("{'status':'success'}")).delayedBy(200ms));
        int enregistrees = 0;
        QWidget fenetre;
        auto *form = NouvelleReservationForm::ouvrir(&fenetre, h.s.auth, [&] { ++enregistrees; });
        jusquAuClient(*form);
        champ(*form, u"nom"_s)->setText(u"ZONGO"_s);
        form->continuer();
        suivant(*form)->click();
        QPointer<NouvelleReservationForm> garde(form);
        form->findChild<QToolButton *>(u"fermer"_s)->click();
        QTRY_VERIFY(garde.isNull());
        QTRY_COMPARE(h.s.server.count(u"save_reservation.php"_s), 1);
        QTest::qWait(300);
        QCOMPARE(enregistrees, 0);
        QVERIFY(MessageBar::current(&fenetre) == nullptr);
    }

    void everyControlHasAName()
    {
        Hotel h;
        NouvelleReservationForm form(h.s.auth, {});
        form.resize(600, 800);
        form.show();
        QVERIFY2(controlsWithoutName(&form).isEmpty(), qPrintable(controlsWithoutName(&form).join(u", "_s)));
        jusquAuClient(form);
        QTRY_VERIFY(!form.clientsSuggeres().isEmpty());
        QTest::mouseClick(form.findChild<QLineEdit *>(u"rechercheClient"_s), Qt::LeftButton);
        QVERIFY2(controlsWithoutName(&form).isEmpty(), qPrintable(controlsWithoutName(&form).join(u", "_s)));
        form.selectionnerClient(client(3, u"NOM3"_s, u"Awa"_s, u"70003"_s));
        form.continuer();
        form.findChild<CautionSection *>()->setPercue(true);
        QVERIFY2(controlsWithoutName(&form).isEmpty(), qPrintable(controlsWithoutName(&form).join(u", "_s)));
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            TestClock clock(maintenant);
            Hotel h;
            for (const QSize taille : {QSize(1200, 820), QSize(480, 820)}) {
                const QString largeur = taille.width() > 1000 ? u"wide"_s : u"narrow"_s;
                QWidget fenetre;
                fenetre.resize(taille);
                fenetre.show();
                auto *form = NouvelleReservationForm::ouvrir(&fenetre, h.s.auth, {});
                QTest::qWait(400);
                const auto cliche = [&](int etape) {
                    QTest::qWait(100);
                    return Screenshots::save(&fenetre, u"wizard-%1-%2-%3"_s.arg(etape).arg(largeur, theme));
                };
                QVERIFY(cliche(1));
                form->choisirDate(true, lundi);
                form->choisirDate(false, lundi.addDays(2));
                form->continuer();
                QTRY_VERIFY(form->chambresDisponibles().has_value());
                form->choisirChambre(form->chambresDisponibles()->first());
                QVERIFY(cliche(2));
                form->continuer();
                QTRY_COMPARE(h.s.server.count(u"get_clients.php"_s) > 0, true);
                QTest::mouseClick(form->findChild<QLineEdit *>(u"rechercheClient"_s), Qt::LeftButton);
                QVERIFY(cliche(3));
                form->selectionnerClient(client(3, u"NOM3"_s, u"Awa"_s, u"70003"_s));
                form->continuer();
                form->findChild<CautionSection *>()->setPercue(true);
                form->findChild<CautionSection *>()
                    ->findChild<MoneyField *>(u"cautionMontant"_s)
                    ->setText(u"10000"_s);
                QVERIFY(cliche(4));
            }
        });
    }
};

QTEST_MAIN(NouvelleReservationFormTest)
#include "nouvelle_reservation_form_test.moc"
