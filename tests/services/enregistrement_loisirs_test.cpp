// Pool entries and game bookings recorded once against the fake server: a reply that never came leaves
// the attempt pending, and the server's list decides whether it is done, may be sent again, or is still
// unknown; a refusal is final and nothing is looked for.
#include "services/enregistrement_loisirs.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// FakeReply is used as a QTest column type, which needs a declared metatype.
Q_DECLARE_METATYPE(FakeReply)

namespace {
// Noon on a fixed day: the test clock's start, the entries' local ids and the moment the server
// times are compared against.
const QDateTime midi(QDate(2026, 3, 1), QTime(12, 0));

// The local pool entry; its id comes from midi in milliseconds since the epoch.
AccesPiscine entree()
{
    return AccesPiscine{.id = midi.toMSecsSinceEpoch(),
                        .clientNom = u"MOREL Camille"_s,
                        .typeClient = u"externe"_s,
                        .heureEntree = midi,
                        .tarif = 3000.0,
                        .statut = u"present"_s};
}

// A two-hour billiards booking on equipment 1, the same game, client and slot as billardServeur.
ReservationLoisir billard()
{
    return ReservationLoisir{.id = midi.toMSecsSinceEpoch(),
                             .equipementId = 1,
                             .equipementNom = u"Billard"_s,
                             .clientNom = u"KONAN Yao"_s,
                             .debut = midi,
                             .fin = midi.addSecs(2 * 3600),
                             .tarif = 6000.0,
                             .statut = u"confirme"_s};
}

// The leisure lists as the server holds them.
FakeReply loisirs(const QJsonArray &acces, const QJsonArray &reservations = {})
{
    // The reply's data object holds the three lists; the equipment list is always empty here.
    return FakeReply::success(QJsonObject{
        {u"acces_piscine"_s, acces}, {u"equipements"_s, QJsonArray{}}, {u"reservations"_s, reservations}});
}

// A pool entry as the server lists it, with its entry time as text.
QJsonObject entreeServeur(int id, const QString &heure, const QString &nom = u"MOREL Camille"_s)
{
    return {{u"id"_s, id},
            {u"client_nom"_s, nom},
            {u"type_client"_s, u"externe"_s},
            {u"heure_entree"_s, heure},
            {u"tarif"_s, 3000},
            {u"statut"_s, u"present"_s}};
}

// The server's copy of billard(): same equipment, client, start and end.
const QJsonObject billardServeur{{u"id"_s, 90},
                                 {u"equipement_id"_s, 1},
                                 {u"client_nom"_s, u"KONAN Yao"_s},
                                 {u"debut"_s, u"2026-03-01 12:00:00"_s},
                                 {u"fin"_s, u"2026-03-01 14:00:00"_s},
                                 {u"statut"_s, u"confirme"_s}};

using Etat = IssueEnregistrement::Etat;

// A success reply delayed by two seconds, which these tests treat as a lost reply.
const FakeReply perdue = FakeReply::success(QJsonValue()).delayedBy(2s);
} // namespace

// Etat is used as a QTest column type, which needs a declared metatype.
Q_DECLARE_METATYPE(IssueEnregistrement::Etat)

class EnregistrementLoisirsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A success with the id as text '57' is read as 57; a refusal keeps its message; an HTML 500
    // is a refusal too.
    void answeredAtOnce_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<Etat>("etat");
        QTest::addColumn<QString>("message");
        QTest::newRow("recorded") << FakeReply::json(jsonText("{'status':'success','id':'57'}"))
                                  << Etat::Enregistre << QString();
        QTest::newRow("refused") << FakeReply::error(u"Piscine fermée"_s) << Etat::Refuse
                                 << u"Piscine fermée"_s;
        QTest::newRow("server error") << FakeReply::html(500) << Etat::Refuse << QString();
    }
    // The server answered: nothing is looked for, nothing stays pending.
    void answeredAtOnce()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(Etat, etat);
        QFETCH(QString, message);
        TestClock horloge(midi);
        SignedInSession s;
        s.server.on(u"enregistrer_entree_piscine.php"_s, reponse);
        EnregistrementLoisirs enregistrement(s.auth);
        // The second argument lists the ids already known; empty here, {12} below.
        const IssueEnregistrement issue = QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {}));
        QCOMPARE(issue.etat, etat);
        if (!message.isEmpty())
            QCOMPARE(issue.message, message);
        if (etat == Etat::Enregistre)
            QCOMPARE(issue.id, std::optional<qint64>(57));
        // An answered attempt is never left pending, and the list is never read.
        QVERIFY(!enregistrement.enAttente(entree()));
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 0);
    }

    // The reply is lost: the server's list is read at once. An entry like this one, new and made since the
    // attempt, is the one: it is recorded, with the server's id, and never sent again. One already known,
    // or one from long before, is another visitor's.
    void lostReplyLooksForTheEntry_data()
    {
        // Found only when the id is new, the time is after the attempt and the name matches: id 12
        // is in the known list, 09:00 is before the attempt, and "AUTRE" is another name; each of
        // those is absent.
        QTest::addColumn<QJsonArray>("liste");
        QTest::addColumn<Etat>("etat");
        QTest::addColumn<qint64>("id");
        QTest::newRow("found") << QJsonArray{entreeServeur(61, u"2026-03-01 12:00:30"_s)} << Etat::Enregistre
                               << qint64(61);
        QTest::newRow("only an entry known before")
            << QJsonArray{entreeServeur(12, u"2026-03-01 12:00:30"_s)} << Etat::Absent << qint64(0);
        QTest::newRow("only an older entry")
            << QJsonArray{entreeServeur(61, u"2026-03-01 09:00:00"_s)} << Etat::Absent << qint64(0);
        QTest::newRow("another visitor")
            << QJsonArray{entreeServeur(61, u"2026-03-01 12:00:30"_s, u"AUTRE"_s)} << Etat::Absent
            << qint64(0);
    }
    void lostReplyLooksForTheEntry()
    {
        QFETCH(QJsonArray, liste);
        QFETCH(Etat, etat);
        QFETCH(qint64, id);
        TestClock horloge(midi);
        TimeScale rapide(0.02);
        SignedInSession s;
        s.server.on(u"enregistrer_entree_piscine.php"_s, perdue);
        s.server.on(u"get_loisirs.php"_s, loisirs(liste));
        EnregistrementLoisirs enregistrement(s.auth);
        const IssueEnregistrement issue = QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {12}));
        QCOMPARE(issue.etat, etat);
        // The list is read exactly once per lost reply.
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 1);
        if (etat == Etat::Enregistre) {
            QCOMPARE(issue.id, std::optional<qint64>(id));
            QVERIFY(!enregistrement.enAttente(entree()));
        } else {
            // Absent: the message says the entry was not recorded, and it stays pending for the
            // next send.
            QVERIFY(issue.message.contains(u"n'a pas été enregistrée"_s));
            QVERIFY(enregistrement.enAttente(entree()));
        }
        // Within one call, the entry is never sent a second time.
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 1);
    }

    // Sent again after a lost reply: looked for first. Still unreadable: nothing is sent; then found:
    // recorded without a second send; a different entry meanwhile is sent at once.
    void pendingEntryIsLookedForBeforeItIsSentAgain()
    {
        TestClock horloge(midi);
        TimeScale rapide(0.02);
        SignedInSession s;
        s.server.on(u"enregistrer_entree_piscine.php"_s, perdue);
        // An HTML 503 leaves the list unreadable, so the outcome is unknown.
        s.server.on(u"get_loisirs.php"_s, FakeReply::html(503));
        EnregistrementLoisirs enregistrement(s.auth);
        IssueEnregistrement issue = QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {}));
        QCOMPARE(issue.etat, Etat::Inconnu);
        QVERIFY(issue.message.contains(u"impossible de savoir"_s));

        // Sent again while the list is still unreadable: it stays unknown, and the send count
        // stays at 1.
        issue = QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {}));
        QCOMPARE(issue.etat, Etat::Inconnu);
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 1);

        // Another name makes this entry not the pending one, so it is sent at once and recorded.
        AccesPiscine autre = entree();
        autre.clientNom = u"DIALLO Awa"_s;
        s.server.on(u"enregistrer_entree_piscine.php"_s,
                    FakeReply::json(jsonText("{'status':'success','id':70}")));
        QCOMPARE(QCoro::waitFor(enregistrement.enregistrerEntree(autre, {})).etat, Etat::Enregistre);
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 2);

        // The list now shows id 61 at 12:00:30, so the pending entry is recorded with that id
        // without a second send.
        s.server.on(u"get_loisirs.php"_s, loisirs({entreeServeur(61, u"2026-03-01 12:00:30"_s)}));
        issue = QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {}));
        QCOMPARE(issue.etat, Etat::Enregistre);
        QCOMPARE(issue.id, std::optional<qint64>(61));
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 2);
        QVERIFY(!enregistrement.enAttente(entree()));
    }

    // Known absent after a lost reply: the next send looks once more, then sends.
    void absentEntryIsSentAgainAfterALastLook()
    {
        TestClock horloge(midi);
        TimeScale rapide(0.02);
        SignedInSession s;
        s.server.on(u"enregistrer_entree_piscine.php"_s, perdue);
        s.server.on(u"get_loisirs.php"_s, loisirs({}));
        EnregistrementLoisirs enregistrement(s.auth);
        // Absent after the lost reply; the next call reads the list again (two reads in all), then
        // sends and is recorded with id 62.
        QCOMPARE(QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {})).etat, Etat::Absent);
        s.server.on(u"enregistrer_entree_piscine.php"_s,
                    FakeReply::json(jsonText("{'status':'success','id':62}")));
        const IssueEnregistrement issue = QCoro::waitFor(enregistrement.enregistrerEntree(entree(), {}));
        QCOMPARE(issue.etat, Etat::Enregistre);
        QCOMPARE(issue.id, std::optional<qint64>(62));
        QCOMPARE(s.server.count(u"get_loisirs.php"_s), 2);
        QCOMPARE(s.server.count(u"enregistrer_entree_piscine.php"_s), 2);
    }

    // A booking is known by its game, its client and its slot.
    void lostBookingReplyLooksForTheBooking_data()
    {
        QTest::addColumn<QJsonArray>("liste");
        QTest::addColumn<Etat>("etat");
        QTest::newRow("found") << QJsonArray{billardServeur} << Etat::Enregistre;
        // The same booking ending at 13:00 instead of 14:00 is another slot, so it is absent.
        QJsonObject autreCreneau = billardServeur;
        autreCreneau.insert(u"fin"_s, u"2026-03-01 13:00:00"_s);
        QTest::newRow("another slot") << QJsonArray{autreCreneau} << Etat::Absent;
    }
    void lostBookingReplyLooksForTheBooking()
    {
        QFETCH(QJsonArray, liste);
        QFETCH(Etat, etat);
        TestClock horloge(midi);
        TimeScale rapide(0.02);
        SignedInSession s;
        s.server.on(u"creer_reservation_loisir.php"_s, perdue);
        s.server.on(u"get_loisirs.php"_s, loisirs({}, liste));
        EnregistrementLoisirs enregistrement(s.auth);
        QCOMPARE(QCoro::waitFor(enregistrement.creerReservation(billard())).etat, etat);
        // The booking stays pending unless it was found.
        QCOMPARE(enregistrement.enAttente(billard()), etat != Etat::Enregistre);
        if (etat == Etat::Enregistre)
            return;

        // Pressed again: looked for first; found now, it is not sent a second time.
        s.server.on(u"get_loisirs.php"_s, loisirs({}, {billardServeur}));
        QCOMPARE(QCoro::waitFor(enregistrement.creerReservation(billard())).etat, Etat::Enregistre);
        QCOMPARE(s.server.count(u"creer_reservation_loisir.php"_s), 1);
    }
};

// QTEST_MAIN creates a full application, unlike the GUI-less main of the other service tests.
QTEST_MAIN(EnregistrementLoisirsTest)
#include "enregistrement_loisirs_test.moc"
