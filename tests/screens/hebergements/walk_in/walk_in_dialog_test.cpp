// The walk-in check-in against the fake server: client search, free rooms and the amount, the exact
// request for a known and a new client, refusals before sending, a failed check-in kept on screen, and a
// second attempt after a time-out that finds the guest already checked in.
#include "base/formatters.h"
#include "screens/hebergements/sejours/chambres_sous_onglet.h"
#include "screens/hebergements/walk_in/walk_in_dialog.h"
#include "services/relecture.h"
#include "services/sejours_service.h"
#include "services/write_once.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/pannes_lecture.h"
#include "support/screen_checks.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/date_field.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/notice_box.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace WalkInDialogTests {
namespace {
const char *clients =
    "{'status':'success','data':["
    "{'id':1,'nom':'OUEDRAOGO','prenom':'Awa','telephone':'70 11 22 33','nationalite':'Burkinabe'},"
    "{'id':2,'nom':'KABORE','prenom':'Jean','telephone':'76 00 00 01'},"
    "{'id':3,'nom':'SANOU','prenom':'Ali'},"
    "{'id':4,'nom':'ZONGO','prenom':'Marie','telephone':'70 99 88 77'},"
    "{'id':5,'nom':'TRAORE','prenom':'Moussa'}]}";

const char *chambres = "{'status':'success','data':["
                       "{'id':7,'numero':'101','type':'Standard','tarif_base':'15000'},"
                       "{'id':8,'numero':'102','tarif_base':0}]}";

struct Fixture
{
    explicit Fixture(const FakeReply &lectureClients = FakeReply::json(jsonText(clients)))
    {
        session.server.on(u"get_clients.php"_s, lectureClients);
        session.server.on(u"chambres_disponibles.php"_s, FakeReply::json(jsonText(chambres)));
        session.server.on(u"get_sejours.php"_s, FakeReply::success(QJsonArray()));
        fenetre.resize(900, 900);
        fenetre.show();
        dialog = new WalkInDialog(
            service, [this] { ++enregistrements; }, &fenetre);
        dialog->show();
    }
    template <typename T> T *champ(const QString &nom) const { return dialog->findChild<T *>(nom); }
    void remplir(const QString &nom, const QString &texte) const { champ<TextField>(nom)->setText(texte); }

    TestClock horloge{QDateTime(QDate(2026, 3, 30), QTime(10, 0))};
    SignedInSession session;
    SejoursService service{session.auth};
    QWidget fenetre;
    WalkInDialog *dialog;
    int enregistrements = 0;
};

// A walk-in against a server that keeps the stays: room 101 was already taken by the same client this
// morning, and checked out since.
struct WalkIn
{
    WalkIn()
    {
        serveur.clients = jsonObject(clients)[u"data"_s].toArray();
        serveur.chambresLibres = jsonObject(chambres)[u"data"_s].toArray();
        serveur.sejours = jsonArray("[{'id':9,'hotel_id':1,'client_id':3,'chambre_numero':'101',"
                                    "'date_entree':'2026-03-30','date_sortie':'2026-03-30'}]");
        fenetre.resize(900, 900);
        fenetre.show();
        ouvrir();
    }
    void ouvrir()
    {
        delete dialog;
        dialog = new WalkInDialog(
            service, [this] { ++enregistrements; }, &fenetre);
        dialog->show();
        QTRY_VERIFY(!dialog->clientsEnChargement());
        dialog->setRecherche(u"sanou"_s);
        dialog->selectionnerClient(dialog->clientsFiltres().at(0));
        dialog->setDepart(QDate(2026, 4, 1));
        QTRY_COMPARE(dialog->chambres().size(), 2);
        dialog->choisirChambre(7);
    }
    void envoyer()
    {
        dialog->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isBusy(), 10000);
    }
    // The check-in recorded, its reply lost and its read-back failing: its outcome is unknown.
    void envoyerSansReponse()
    {
        serveur.panne(u"walk_in_checkin.php"_s, MoneyHotel::Panne::Coupee);
        serveur.relectureEnPanne(u"walk_in_checkin.php"_s, 1, u"get_sejours.php"_s, 1);
        envoyer();
    }
    int nouveauxSejours() const { return serveur.nombre(serveur.sejours, u"chambre_numero"_s, u"101"_s) - 1; }

    TestClock horloge{QDateTime(QDate(2026, 3, 30), QTime(10, 0))};
    SignedInSession session;
    MoneyHotel serveur{session.server};
    SejoursService service{session.auth};
    QWidget fenetre;
    QPointer<WalkInDialog> dialog;
    int enregistrements = 0;
};

// A check-in as a desk makes it: the guest typed as new, or found in the register and picked, the room
// of that id, two nights from the day so many days on, for 50 000.
struct Arrivee
{
    QString nom;
    QString prenom;
    bool duRegistre = false;
    int chambre = 7;
    int decalage = 0;
};

void remplir(WalkInDialog &dialog, const Arrivee &a)
{
    QTRY_VERIFY(!dialog.clientsEnChargement());
    if (a.duRegistre) {
        dialog.setRecherche(a.nom + u' ' + a.prenom);
        QTRY_COMPARE(dialog.clientsFiltres().size(), 1);
        dialog.selectionnerClient(dialog.clientsFiltres().first());
    } else {
        dialog.setModeNouveau(true);
        dialog.findChild<TextField *>(u"nom"_s)->setText(a.nom);
        dialog.findChild<TextField *>(u"prenom"_s)->setText(a.prenom);
    }
    const QDate arrivee = Clock::now().date().addDays(a.decalage);
    if (a.decalage != 0) {
        dialog.setArrivee(arrivee);
        QTRY_VERIFY(!dialog.chambresEnChargement());
    }
    dialog.setDepart(arrivee.addDays(2));
    QTRY_VERIFY(!dialog.chambresEnChargement());
    QCOMPARE(dialog.chambres().size(), 2);
    dialog.choisirChambre(a.chambre);
    dialog.findChild<MoneyField *>(u"montant"_s)->setText(u"50000"_s);
}

// The stays the server holds, each as "NOM Prénom, room, entry day".
QStringList tenus(const MoneyHotel &hotel)
{
    QStringList liste;
    for (const QJsonValue &s : hotel.sejours)
        liste.append(u"%1 %2, %3, %4"_s.arg(s[u"client_nom"_s].toString(), s[u"client_prenom"_s].toString(),
                                            s[u"chambre_numero"_s].toString(),
                                            s[u"date_entree"_s].toString()));
    return liste;
}

QStringList noms(const QList<Client> &liste)
{
    QStringList resultat;
    for (const Client &c : liste)
        resultat.append(c.nom);
    return resultat;
}
} // namespace
} // namespace WalkInDialogTests

Q_DECLARE_METATYPE(WalkInDialogTests::Arrivee)

namespace WalkInDialogTests {

class WalkInDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientSearch_data()
    {
        QTest::addColumn<QString>("requete");
        QTest::addColumn<QStringList>("trouves");
        QTest::newRow("empty query") << QString() << QStringList();
        QTest::newRow("one letter, first three only")
            << u"o"_s << QStringList{u"OUEDRAOGO"_s, u"KABORE"_s, u"SANOU"_s};
        QTest::newRow("upper case typed") << u"MARIE"_s << QStringList{u"ZONGO"_s};
        QTest::newRow("telephone as stored") << u"99 88"_s << QStringList{u"ZONGO"_s};
        QTest::newRow("nothing") << u"xyz"_s << QStringList();
    }
    void clientSearch()
    {
        QFETCH(QString, requete);
        QFETCH(QStringList, trouves);
        Fixture f;
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.dialog->setRecherche(requete);
        QCOMPARE(noms(f.dialog->clientsFiltres()), trouves);
    }

    // A read that failed is said with "Réessayer", never as an empty answer: not an empty register, in
    // which the guest would be created a second time (no search, no "Aucun client trouvé.", no new client
    // offered), nor "Aucune chambre disponible pour ces dates.".
    void aFailedReadIsNoEmptyAnswer_data()
    {
        PannesLecture::scriptsSansDonnees({u"get_clients.php"_s, u"chambres_disponibles.php"_s});
    }
    void aFailedReadIsNoEmptyAnswer()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        const bool clientsEnPanne = script == u"get_clients.php"_s;
        Fixture f(clientsEnPanne ? PannesLecture::reponse(panne, {}) : FakeReply::json(jsonText(clients)));
        if (!clientsEnPanne) {
            QTRY_VERIFY(!f.dialog->clientsEnChargement());
            f.session.server.on(script, PannesLecture::reponse(panne, {}));
            f.dialog->setDepart(QDate(2026, 4, 1));
            auto *echec = f.champ<QWidget>(u"echecChambres"_s);
            QTRY_VERIFY(echec->isVisibleTo(f.dialog));
            QVERIFY(f.dialog->chambres().isEmpty());
            f.session.server.on(script, FakeReply::json(jsonText(chambres)));
            f.champ<QPushButton>(u"reessayerChambres"_s)->click();
            QTRY_COMPARE(f.dialog->chambres().size(), 2);
            QVERIFY(!echec->isVisibleTo(f.dialog));
            return;
        }
        auto *echec = f.champ<QWidget>(u"echecClients"_s);
        QTRY_VERIFY(echec->isVisibleTo(f.dialog));
        QVERIFY(!f.dialog->clientsEnChargement());
        QVERIFY(!f.champ<QLineEdit>(u"rechercheClient"_s)->isVisibleTo(f.dialog));
        QVERIFY(!f.champ<QWidget>(u"aucunClient"_s)->isVisibleTo(f.dialog));
        QVERIFY(!f.champ<QPushButton>(u"creerClient"_s)->isVisibleTo(f.dialog));

        f.session.server.on(script, FakeReply::json(jsonText(clients)));
        f.champ<QPushButton>(u"reessayerClients"_s)->click();
        QTRY_VERIFY(!echec->isVisibleTo(f.dialog));
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.dialog->setRecherche(u"marie"_s);
        QCOMPARE(noms(f.dialog->clientsFiltres()), QStringList{u"ZONGO"_s});
        QVERIFY(f.champ<QPushButton>(u"creerClient"_s)->isVisibleTo(f.dialog));
    }

    // An empty register, read as such, finds nothing and says so.
    void anEmptyRegisterFindsNothing()
    {
        Fixture f(FakeReply::success(QJsonArray()));
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.dialog->setRecherche(u"awa"_s);
        QVERIFY(f.champ<QWidget>(u"aucunClient"_s)->isVisibleTo(f.dialog));
        QVERIFY(!f.champ<QWidget>(u"echecClients"_s)->isVisibleTo(f.dialog));
    }

    // Arrival today, departure two days on across the month's end: two calendar nights at the room's rate.
    void knownClientExactRequest()
    {
        Fixture f;
        f.session.server.on(u"walk_in_checkin.php"_s, FakeReply::success(QJsonValue()));
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.dialog->setRecherche(u"kab"_s);
        f.dialog->selectionnerClient(f.dialog->clientsFiltres().at(0));
        QCOMPARE(f.champ<QLineEdit>(u"rechercheClient"_s)->text(), QString());
        // The chosen client's box is as tall as its two lines, however tall the form around it.
        QWidget *choisi = f.champ<QWidget>(u"clientChoisi"_s);
        // The layout settles over a few turns of the event loop, more of them in a slow build.
        QTRY_VERIFY2(choisi->height() <= choisi->sizeHint().height(),
                     qPrintable(QString::number(choisi->height())));
        // Nor is there a gap under it for the new client's form, which is not shown.
        QWidget *pile = choisi;
        while (pile && !qobject_cast<QStackedWidget *>(pile))
            pile = pile->parentWidget();
        QVERIFY(pile);
        QTRY_VERIFY2(pile->height() <=
                         static_cast<QStackedWidget *>(pile)->currentWidget()->sizeHint().height(),
                     qPrintable(QString::number(pile->height())));
        f.dialog->setDepart(QDate(2026, 4, 1));
        QTRY_COMPARE(f.dialog->chambres().size(), 2);
        const RecordedRequest demande = f.session.server.requestsTo(u"chambres_disponibles.php"_s).at(0);
        QCOMPARE(demande.target,
                 QByteArray("/api/chambres_disponibles.php?arrivee=2026-03-30&depart=2026-04-01"));
        f.dialog->choisirChambre(7);
        QCOMPARE(f.champ<MoneyField>(u"montant"_s)->text(), u"30000"_s);
        f.champ<QAbstractButton>(u"plus"_s)->click();
        f.champ<QComboBox>(u"motif"_s)->setCurrentIndex(1);
        f.remplir(u"origine"_s, u"  Bobo-Dioulasso "_s);
        f.dialog->submitButton()->click();
        QTRY_COMPARE(f.enregistrements, 1);
        QCOMPARE(f.session.server.requestsTo(u"walk_in_checkin.php"_s).at(0).body,
                 jsonText("{'client_id':2,'chambre_id':7,'chambre_numero':'101','date_arrivee':'2026-03-30',"
                          "'date_depart':'2026-04-01','nb_personnes':2,'montant_total':30000.0,"
                          "'motif_voyage':'tourisme','moyen_transport':'autre','origine':'Bobo-Dioulasso',"
                          "'destination':'','plaque_immatriculation':'','notes':''}"));
        QTRY_VERIFY(!f.dialog->isVisible());
        QVERIFY(MessageBar::current(&f.fenetre));
        QCOMPARE(MessageBar::current(&f.fenetre)->text(), u"Séjour enregistré avec succès"_s);
    }

    // The room chosen in the list goes out with its id, whether the server wrote it as a number or as
    // its text (once read as 0, the check-in left with "chambre_id" 0).
    void chosenRoomKeepsItsId_data()
    {
        QTest::addColumn<QByteArray>("reponse");
        QTest::newRow("number") << jsonText(
            "{'status':'success','data':[{'id':7,'numero':101,'tarif_base':15000}]}");
        QTest::newRow("text") << jsonText(
            "{'status':'success','data':[{'id':'7','numero':'101','tarif_base':'15000'}]}");
    }
    void chosenRoomKeepsItsId()
    {
        QFETCH(QByteArray, reponse);
        Fixture f;
        f.session.server.on(u"chambres_disponibles.php"_s, FakeReply::json(reponse));
        f.session.server.on(u"walk_in_checkin.php"_s, FakeReply::success(QJsonValue()));
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.dialog->setRecherche(u"kab"_s);
        f.dialog->selectionnerClient(f.dialog->clientsFiltres().at(0));
        f.dialog->setDepart(QDate(2026, 4, 1));
        QTRY_COMPARE(f.dialog->chambres().size(), 1);
        auto *liste = f.champ<QComboBox>(u"chambre"_s);
        QCOMPARE(liste->count(), 1);
        liste->setCurrentIndex(0);
        Q_EMIT liste->activated(0);
        QCOMPARE(f.champ<MoneyField>(u"montant"_s)->text(), u"30000"_s);
        f.dialog->submitButton()->click();
        QTRY_COMPARE(f.session.server.count(u"walk_in_checkin.php"_s), 1);
        const QJsonObject envoi = f.session.server.requestsTo(u"walk_in_checkin.php"_s).at(0).json();
        QCOMPARE(envoi.value(u"chambre_id"_s).toInt(), 7);
        QCOMPARE(envoi.value(u"chambre_numero"_s).toString(), u"101"_s);
    }

    void newClientExactRequest()
    {
        Fixture f;
        f.session.server.on(u"walk_in_checkin.php"_s, FakeReply::success(QJsonValue()));
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.champ<QPushButton>(u"creerClient"_s)->click();
        f.remplir(u"nom"_s, u" diallo "_s);
        f.remplir(u"prenom"_s, u"fatou"_s);
        f.remplir(u"nationalite"_s, u"Guinéenne"_s);
        f.champ<QComboBox>(u"typePiece"_s)->setCurrentIndex(3);
        f.remplir(u"numeroPiece"_s, u"P998877"_s);
        f.dialog->setDepart(QDate(2026, 3, 31));
        QTRY_COMPARE(f.dialog->chambres().size(), 2);
        // A room without a rate leaves the amount to the user, who types it the French way.
        f.dialog->choisirChambre(8);
        QCOMPARE(f.champ<MoneyField>(u"montant"_s)->text(), QString());
        f.champ<MoneyField>(u"montant"_s)->setText(u"150 000"_s);
        f.dialog->submitButton()->click();
        QTRY_COMPARE(f.enregistrements, 1);
        QCOMPARE(
            f.session.server.requestsTo(u"walk_in_checkin.php"_s).at(0).body,
            jsonText("{'nom':'diallo','prenom':'fatou','telephone':'','nationalite':'Guinéenne',"
                     "'type_piece':'passeport','numero_piece':'P998877','chambre_id':8,"
                     "'chambre_numero':'102','date_arrivee':'2026-03-30','date_depart':'2026-03-31',"
                     "'nb_personnes':1,'montant_total':150000.0,'motif_voyage':'autre',"
                     "'moyen_transport':'autre','origine':'','destination':'','plaque_immatriculation':'',"
                     "'notes':''}"));
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("no client") << 0 << u"Sélectionnez un client ou créez-en un nouveau"_s;
        QTest::newRow("new client without name") << 1 << QString();
        QTest::newRow("no departure") << 2 << u"Veuillez sélectionner la date de départ"_s;
        QTest::newRow("departure before arrival") << 3 << QString();
        QTest::newRow("no room chosen") << 4 << QString();
        QTest::newRow("amount that does not read") << 5 << QString();
    }
    void refusedBeforeSending()
    {
        QFETCH(int, cas);
        QFETCH(QString, message);
        Fixture f;
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        if (cas > 0) {
            f.dialog->setModeNouveau(true);
            if (cas != 1)
                f.remplir(u"nom"_s, u"DIALLO"_s);
        }
        if (cas == 1 || cas >= 4) {
            f.dialog->setDepart(QDate(2026, 4, 2));
            QTRY_COMPARE(f.dialog->chambres().size(), 2);
        }
        if (cas == 1 || cas == 5)
            f.dialog->choisirChambre(7);
        if (cas == 3)
            f.dialog->setDepart(QDate(2026, 3, 29));
        if (cas == 5)
            f.champ<MoneyField>(u"montant"_s)->setText(u"150 000 F"_s);
        f.dialog->submitButton()->click();
        QTest::qWait(50);
        QCOMPARE(f.session.server.count(u"walk_in_checkin.php"_s), 0);
        QVERIFY(f.dialog->isVisible());
        if (!message.isEmpty()) {
            QVERIFY(MessageBar::current(f.dialog));
            QCOMPARE(MessageBar::current(f.dialog)->text(), message);
        }
        if (cas == 1)
            QCOMPARE(f.champ<TextField>(u"nom"_s)->error(), u"Requis"_s);
        if (cas == 3) {
            // No free rooms are asked for a departure before the arrival.
            QVERIFY(!f.champ<DateField>(u"depart"_s)->error().isEmpty());
            QCOMPARE(f.session.server.count(u"chambres_disponibles.php"_s), 0);
        }
    }

    // The dates changed while the first free-rooms request ran: its late answer is dropped.
    void latestFreeRoomsWin()
    {
        Fixture f;
        f.session.server.on(u"chambres_disponibles.php"_s, [](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"depart"_s) == u"2026-04-01")
                return FakeReply::json(jsonText("{'status':'success','data':[{'id':1,'numero':'OLD'}]}"))
                    .delayedBy(400ms);
            return FakeReply::json(jsonText(chambres));
        });
        f.dialog->setDepart(QDate(2026, 4, 1));
        f.dialog->setDepart(QDate(2026, 4, 3));
        QTRY_COMPARE(f.dialog->chambres().size(), 2);
        QTRY_COMPARE(f.session.server.count(u"chambres_disponibles.php"_s), 2);
        QTest::qWait(600);
        QCOMPARE(f.dialog->chambres().size(), 2);
        QVERIFY(!f.dialog->chambresEnChargement());
    }

    void changingADateDropsTheRoomAndAmount()
    {
        Fixture f;
        f.dialog->setDepart(QDate(2026, 4, 1));
        QTRY_COMPARE(f.dialog->chambres().size(), 2);
        f.dialog->choisirChambre(7);
        QCOMPARE(f.champ<MoneyField>(u"montant"_s)->text(), u"30000"_s);
        f.dialog->setArrivee(QDate(2026, 3, 31));
        QCOMPARE(f.champ<MoneyField>(u"montant"_s)->text(), QString());
        QTRY_COMPARE(f.session.server.count(u"chambres_disponibles.php"_s), 2);
        QTRY_COMPARE(f.dialog->chambres().size(), 2);
        f.dialog->choisirChambre(7);
        QCOMPARE(f.champ<MoneyField>(u"montant"_s)->text(), u"15000"_s);
    }

    void failedCheckInKeepsTheForm()
    {
        Fixture f;
        f.session.server.on(u"walk_in_checkin.php"_s, FakeReply::error(u"Chambre déjà occupée"_s));
        f.session.server.on(u"get_sejours.php"_s, FakeReply::success(QJsonArray()));
        QTRY_VERIFY(!f.dialog->clientsEnChargement());
        f.dialog->setModeNouveau(true);
        f.remplir(u"nom"_s, u"DIALLO"_s);
        f.dialog->setDepart(QDate(2026, 4, 1));
        QTRY_COMPARE(f.dialog->chambres().size(), 2);
        f.dialog->choisirChambre(7);
        f.dialog->submitButton()->click();
        // A modal "Erreur" with the server's text and "OK", over the form.
        QTRY_VERIFY(f.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s));
        auto *erreur = f.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s);
        QCOMPARE(erreur->windowTitle(), u"Erreur"_s);
        QCOMPARE(erreur->text(), u"Chambre déjà occupée"_s);
        QCOMPARE(erreur->icon(), QMessageBox::Critical);
        QVERIFY(erreur->isModal());
        QCOMPARE(erreur->buttons().size(), 1);
        QCOMPARE(erreur->buttons().first()->text(), u"OK"_s);
        erreur->buttons().first()->click();
        QTRY_VERIFY(!f.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s));
        QVERIFY(f.dialog->isVisible());
        QVERIFY(f.dialog->submitButton()->isEnabled());
        QCOMPARE(f.champ<TextField>(u"nom"_s)->text(), u"DIALLO"_s);
        QCOMPARE(f.enregistrements, 0);
        QVERIFY2(controlsWithoutName(f.dialog).isEmpty(),
                 qPrintable(controlsWithoutName(f.dialog).join(u", "_s)));
    }

    // The check-in answered after the time-out, cut off after or before the server recorded it, or
    // refused, with the dialog closed and opened again or not: the guest is checked in once, and the
    // stay of the same room, day and client checked out this morning is no evidence of it.
    void checkedInOnceWhateverBecomesOfTheReply_data() { MoneyHotel::lignesPannesEtReouverture(); }
    void checkedInOnceWhateverBecomesOfTheReply()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, rouvrir);
        WalkIn w;
        w.serveur.panne(u"walk_in_checkin.php"_s, panne);
        for (int tentative = 0; tentative < 3 && w.enregistrements == 0; ++tentative) {
            if (tentative > 0 && rouvrir) {
                w.dialog->reject();
                w.ouvrir();
            }
            // Each attempt comes once the server could have finished the one before.
            w.horloge.advance(120);
            w.envoyer();
            QCOMPARE(w.enregistrements == 1, !w.dialog || !w.dialog->isVisible());
        }
        QCOMPARE(w.enregistrements, 1);
        QCOMPARE(w.nouveauxSejours(), 1);
    }

    // A check-in left unknown, then "Annuler", the dialog opened again for the same guest and dates, and
    // the same room or another: only "Vérifier" is offered and nothing is sent until the first is settled;
    // the same check-in found closes the dialog; found recorded in the other room, the first is said as
    // the server holds it (never "Séjour enregistré avec succès" for a room the guest is not in) and the
    // next press checks the guest in the other room, deliberately. Each stay reaches the server once.
    void anotherRoomForTheSameGuestWaitsForTheUnknownCheckIn_data()
    {
        MoneyHotel::lignesInconnuEtSuite({u"other room"_s, u"reopen"_s});
    }
    void anotherRoomForTheSameGuestWaitsForTheUnknownCheckIn()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, relectureEnPanne);
        QFETCH(QString, ensuite);
        WalkIn w;
        w.serveur.panne(u"walk_in_checkin.php"_s, panne);
        if (relectureEnPanne)
            w.serveur.relectureEnPanne(u"walk_in_checkin.php"_s, 1, u"get_sejours.php"_s, 1);
        w.envoyer();
        QVERIFY(w.dialog->aVerifier());
        w.dialog->reject();
        w.ouvrir();
        const bool autreChambre = ensuite == u"other room";
        if (autreChambre)
            w.dialog->choisirChambre(8);
        // The same guest: the first is checked before anything is sent, whatever the room.
        QCOMPARE(w.dialog->submitButton()->text(), u"Vérifier"_s);
        // What the dialog says of the first check-in, as the server holds it, while it is on screen.
        QStringList avertissements;
        const auto envoyerEtLire = [&w, &avertissements] {
            if (auto *erreur = w.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s))
                erreur->buttons().first()->click();
            w.envoyer();
            if (const QString texte = messageColoured(w.dialog);
                w.dialog->isVisible() && texte.startsWith(u"orange|") && texte.contains(u"(le séjour"))
                avertissements.append(texte);
        };
        envoyerEtLire();
        QCOMPARE(w.session.server.count(u"walk_in_checkin.php"_s), 1);
        // The server finishes, time passes: the user goes on until the dialog closes.
        w.serveur.finirLesEcrituresLentes();
        w.horloge.advance(120);
        for (int i = 0; i < 4 && w.enregistrements == 0; ++i)
            envoyerEtLire();
        QCOMPARE(w.enregistrements, 1);
        const bool premiereTenue = panne != MoneyHotel::Panne::CoupeeAvant;
        // This morning's stay, the first when the server recorded it, and the other room's.
        QCOMPARE(w.serveur.nombre(w.serveur.sejours, u"client_id"_s, 3), 2 + (premiereTenue && autreChambre));
        QCOMPARE(w.serveur.nombre(w.serveur.sejours, u"chambre_numero"_s, u"102"_s), autreChambre ? 1 : 0);
        QCOMPARE(avertissements.size(), premiereTenue && autreChambre ? 1 : 0);
        if (!avertissements.isEmpty())
            QVERIFY2(avertissements[0].contains(u"(le séjour de SANOU Ali en chambre 101, du 30/03/2026 au "
                                                "01/04/2026, pour 30"_s),
                     qPrintable(avertissements[0]));
        QCOMPARE(w.session.server.count(u"walk_in_checkin.php"_s), premiereTenue && !autreChambre ? 1 : 2);
    }

    // A check-in of a new guest left unknown, the dialog closed; time passes and the earlier attempt is
    // found recorded, found absent once the server could have finished, or not known yet (the script
    // still running); the desk may refresh the stays list (whose read settles the attempt, or shows it
    // without settling it when the read that would decide it fails); then a dialog opened anew over the
    // list checks in: the same, another guest of the same family name, the same guest picked from the
    // register (the server made a client of them), another room, other dates. Each stay reaches the server
    // once, none is lost, and the screen says what the server holds; a check-in planned on a list that
    // showed the first is another one, and reaches the server too.
    void eachCheckInOfAGuestGoesOnce_data()
    {
        MoneyHotel::lignesLectureEtSuite<Arrivee>(
            {{"the same", {u"SANOU"_s, u"Issa"_s}},
             {"another of the family", {u"SANOU"_s, u"Awa"_s, false, 8}},
             {"picked from the register", {u"SANOU"_s, u"Issa"_s, true}},
             {"another room", {u"SANOU"_s, u"Issa"_s, false, 8}},
             {"other dates", {u"sanou"_s, u"issa "_s, false, 7, 1}}},
            [](const Arrivee &a) { return a.duRegistre; });
    }
    void eachCheckInOfAGuestGoesOnce()
    {
        QFETCH(QString, precedente);
        QFETCH(QString, lecture);
        QFETCH(Arrivee, suivante);
        TestClock horloge{QDateTime(QDate(2026, 3, 30), QTime(10, 0))};
        SignedInSession session;
        MoneyHotel serveur{session.server};
        serveur.clients = jsonObject(clients)[u"data"_s].toArray();
        serveur.chambresLibres = jsonObject(chambres)[u"data"_s].toArray();
        // Recorded with its reply lost (its read-back failing), lost before it ran, or still running when
        // the next check-in is made: a slow script, recorded once the client has given up, checked too soon
        // to tell.
        const bool premiereTenue = precedente != u"absent";
        const bool inconnue = precedente == u"unknown";
        const MoneyHotel::Panne panne = inconnue        ? MoneyHotel::Panne::Lente
                                        : premiereTenue ? MoneyHotel::Panne::Coupee
                                                        : MoneyHotel::Panne::CoupeeAvant;
        serveur.panne(u"walk_in_checkin.php"_s, panne);
        if (precedente == u"found")
            serveur.relectureEnPanne(u"walk_in_checkin.php"_s, 1, u"get_sejours.php"_s, 1);
        SejoursService service{session.auth};
        QWidget fenetre;
        fenetre.resize(900, 900);
        fenetre.show();
        int enregistrements = 0;
        const auto ouvrir = [&](const QList<Sejour> &montres) {
            auto *dialog = new WalkInDialog(
                service, [&] { ++enregistrements; }, &fenetre, montres);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return QPointer<WalkInDialog>(dialog);
        };
        // A dialog that closes on its success is gone at the end of the wait.
        const auto envoyer = [](const QPointer<WalkInDialog> &dialog) {
            QVERIFY(dialog->submitButton()->isEnabled());
            dialog->submitButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isBusy(), 10000);
        };
        QPointer<WalkInDialog> dialog = ouvrir({});
        remplir(*dialog, Arrivee{u"SANOU"_s, u"Issa"_s});
        envoyer(dialog);
        QVERIFY(dialog->aVerifier());
        dialog->reject();
        QTRY_VERIFY(dialog.isNull());
        if (!inconnue)
            horloge.advance(120);

        // The stays list read again (or not) under the next dialog: the stays it shows are what the next
        // check-in is planned on.
        QList<Sejour> montres;
        const bool luSansRegler = lecture == MoneyHotel::sansRegler;
        std::unique_ptr<ChambresSousOnglet> liste;
        if (lecture != u"no read") {
            if (luSansRegler)
                serveur.montrerSansRegler(u"get_sejours.php"_s, serveur.sejours);
            liste = std::make_unique<ChambresSousOnglet>(session.auth);
            liste->resize(900, 600);
            liste->show();
            QTRY_COMPARE(liste->findChild<TabPage *>()->state(), premiereTenue && precedente != u"unknown"
                                                                     ? TabPage::State::Content
                                                                     : TabPage::State::Empty);
            const QString premier =
                u"le séjour de SANOU Issa en chambre 101, du 30/03/2026 au 01/04/2026, pour "_s +
                Formatters::montant(50000);
            if (!inconnue && !luSansRegler)
                QTRY_COMPARE(messageColoured(liste.get()), MoneyHotel::reglee(precedente, premier));
            else
                QTRY_VERIFY(!session.waiting());
            montres = liste->filtres();
        }
        // Settled by the list's read: nothing of the guest waits to be checked.
        const bool regle = lecture == u"list read" && !inconnue;

        dialog = ouvrir(montres);
        remplir(*dialog, suivante);
        const bool memeClient = suivante.prenom.trimmed().compare(u"Issa"_s, Qt::CaseInsensitive) == 0;
        const bool memeSejour = memeClient && suivante.chambre == 7 && suivante.decalage == 0;
        // The guest's attempt, whatever the room or dates now, typed or picked: only a check is offered.
        QCOMPARE(dialog->submitButton()->text(),
                 memeClient && !regle ? u"Vérifier"_s : u"Enregistrer le séjour"_s);
        const qsizetype envois = session.server.count(u"walk_in_checkin.php"_s);
        envoyer(dialog);
        // The same check-in planned on the stays as they were when it was sent is that check-in; planned on
        // a list that shows it, it is another.
        const bool memeEcriture = memeSejour && !luSansRegler;
        if (memeClient && !regle) {
            QCOMPARE(session.server.count(u"walk_in_checkin.php"_s), envois);
            if (inconnue) {
                // Too soon to tell: said so, the form stays free, nothing sent; then the script ends.
                QVERIFY2(
                    messageColoured(dialog).startsWith(u"rouge|Un séjour précédent de ce client attend"_s),
                    qPrintable(messageColoured(dialog)));
                QCOMPARE(dialog->submitButton()->text(), u"Vérifier"_s);
                QVERIFY(dialog->findChild<QComboBox *>(u"chambre"_s)->isEnabled());
                serveur.finirLesEcrituresLentes();
                horloge.advance(120);
                envoyer(dialog);
                QCOMPARE(session.server.count(u"walk_in_checkin.php"_s), envois);
            }
            if (memeEcriture && premiereTenue) {
                // The same check-in: the dialog closes on it.
                QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
                QCOMPARE(messageColoured(&fenetre), u"vert|Séjour enregistré avec succès"_s);
            } else {
                // Another stay recorded, or none: said as the server holds it, never a success; the input
                // is kept and the next press sends this one.
                QCOMPARE(enregistrements, 0);
                QTRY_VERIFY(!dialog->isBusy());
                QVERIFY2(messageColoured(dialog).startsWith(u"orange|"_s),
                         qPrintable(messageColoured(dialog)));
                QVERIFY2(messageColoured(dialog).contains(
                             premiereTenue ? u"(le séjour de SANOU Issa en chambre 101, du "
                                             "30/03/2026 au 01/04/2026, pour 50"_s
                                           : u"pas été enregistré"_s),
                         qPrintable(messageColoured(dialog)));
                // The guest's stays read again: the one the server recorded, still running over these nights,
                // is shown.
                auto *sejours = dialog->findChild<NoticeBox *>(u"sejoursClient"_s);
                QCOMPARE(sejours->isVisibleTo(dialog), premiereTenue);
                if (premiereTenue)
                    QCOMPARE(sejours->text(), u"chambre 101, depuis le 30/03/2026 (en cours)."_s);
                QVERIFY(!dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s));
                QCOMPARE(dialog->submitButton()->text(), u"Enregistrer le séjour"_s);
                envoyer(dialog);
            }
        }
        QCOMPARE(enregistrements, 1);
        // A slow first script ends in any case, here after the other guest's check-in.
        serveur.finirLesEcrituresLentes();

        QStringList attendus;
        if (premiereTenue)
            attendus.append(u"SANOU Issa, 101, 2026-03-30"_s);
        if (!memeEcriture || !premiereTenue || regle)
            attendus.append(u"SANOU %1, %2, %3"_s.arg(
                memeClient ? suivante.prenom.trimmed() : u"Awa"_s,
                suivante.chambre == 7 ? u"101"_s : u"102"_s,
                QDate(2026, 3, 30).addDays(suivante.decalage).toString(Qt::ISODate)));
        QStringList tenusParLeServeur = tenus(serveur);
        tenusParLeServeur.sort();
        attendus.sort();
        QCOMPARE(tenusParLeServeur, attendus);
        // The guest picked is the client the first attempt made: no second one.
        if (suivante.duRegistre)
            QCOMPARE(serveur.nombre(serveur.clients, u"prenom"_s, u"Issa"_s), 1);
        // The first attempt, then each stay it was not.
        QCOMPARE(session.server.count(u"walk_in_checkin.php"_s),
                 1 + attendus.size() - (premiereTenue ? 1 : 0));
    }

    // A check-in left unknown; a dialog opened again for the same guest offers "Vérifier"; meanwhile the
    // stays list is read again and settles the first as recorded. The press on "Vérifier" sends nothing: it
    // learns that the check-in it looks for was made.
    void aCheckOfACheckInSettledMeanwhileSaysItWasMade()
    {
        WalkIn w;
        w.envoyerSansReponse();
        QVERIFY(w.dialog->aVerifier());
        w.dialog->reject();
        w.horloge.advance(120);
        w.ouvrir();
        QCOMPARE(w.dialog->submitButton()->text(), u"Vérifier"_s);

        ChambresSousOnglet liste(w.session.auth);
        liste.show();
        QTRY_VERIFY(messageColoured(&liste).startsWith(u"vert|"_s));
        // "Vérifier" learns the check-in the list showed was this one: made, and nothing sent again.
        w.envoyer();
        QTRY_COMPARE(w.enregistrements, 1);
        QCOMPARE(w.session.server.count(u"walk_in_checkin.php"_s), 1);
    }

    // A check-in whose reply was lost and which the server does not show yet: "Vérifier" lets it be sent
    // again only once the server could have finished; sooner, it stays unknown and sends nothing.
    void checkedCheckInSaysAbsentOnlyOnceItCouldTell_data() { MoneyHotel::lignesVerification(); }
    void checkedCheckInSaysAbsentOnlyOnceItCouldTell()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(int, attente);
        QFETCH(int, issue);
        WalkIn w;
        w.serveur.panne(u"walk_in_checkin.php"_s, panne);
        w.envoyer();
        QVERIFY(w.dialog->aVerifier());
        QCOMPARE(MessageBar::current(w.dialog)->text(), Api::WriteText::tooSoon);
        w.horloge.advance(attente);
        w.serveur.finirLesEcrituresLentes();
        w.envoyer(); // "Vérifier"
        QCOMPARE(w.session.server.count(u"walk_in_checkin.php"_s), 1);
        switch (Api::WriteOutcome::Kind(issue)) {
        case Api::WriteOutcome::Kind::Unknown:
            QVERIFY(w.dialog->aVerifier());
            QCOMPARE(MessageBar::current(w.dialog)->text(), Api::WriteText::tooSoon);
            QCOMPARE(w.enregistrements, 0);
            break;
        case Api::WriteOutcome::Kind::NotDone:
            // Said not recorded, and the form is free to send it again, once.
            QVERIFY(!w.dialog->aVerifier());
            QCOMPARE(w.dialog->submitButton()->text(), u"Enregistrer le séjour"_s);
            QTRY_VERIFY(w.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s));
            QCOMPARE(w.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s)->text(), Api::WriteText::absent);
            w.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s)->buttons().first()->click();
            QTRY_VERIFY(!w.dialog->findChild<QMessageBox *>(u"erreurWalkIn"_s));
            QCOMPARE(w.enregistrements, 0);
            w.envoyer();
            QCOMPARE(w.enregistrements, 1);
            QCOMPARE(w.session.server.count(u"walk_in_checkin.php"_s), 2);
            break;
        case Api::WriteOutcome::Kind::Done:
            QCOMPARE(w.enregistrements, 1);
            break;
        }
        QCOMPARE(w.nouveauxSejours(), issue == int(Api::WriteOutcome::Kind::Unknown) ? 0 : 1);
    }

    // A lost reply whose read-back fails: the dialog says the outcome is unknown, locks the form and
    // offers to check, which sends nothing.
    void unknownCheckInOffersACheck()
    {
        WalkIn w;
        w.envoyerSansReponse();
        QVERIFY(w.dialog->aVerifier());
        QVERIFY(MessageBar::current(w.dialog)->text().startsWith(u"Résultat inconnu"_s));
        QCOMPARE(w.dialog->submitButton()->text(), u"Vérifier"_s);
        QVERIFY(!w.dialog->findChild<QComboBox *>(u"chambre"_s)->isEnabled());
        w.envoyer();
        QCOMPARE(w.enregistrements, 1);
        QCOMPARE(w.session.server.count(u"walk_in_checkin.php"_s), 1);
    }

    void personsNeverBelowOne()
    {
        Fixture f;
        auto *moins = f.champ<QAbstractButton>(u"moins"_s);
        QVERIFY(!moins->isEnabled());
        f.champ<QAbstractButton>(u"plus"_s)->click();
        QVERIFY(moins->isEnabled());
        moins->click();
        QCOMPARE(f.dialog->nbPersonnes(), 1);
        QVERIFY(!moins->isEnabled());
    }
};

} // namespace WalkInDialogTests

QTEST_MAIN(WalkInDialogTests::WalkInDialogTest)
#include "walk_in_dialog_test.moc"
