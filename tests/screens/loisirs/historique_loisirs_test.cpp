// The pool and game histories against the fake server: the range chosen by the shortcuts and the date
// chips, the totals on the spot and charged to rooms, each payment mode's label, a reply for an older
// range that arrives after the newer one's, an empty range with totals, and reads that fail.
#include "base/formatters.h"
#include "screens/loisirs/historique/historique_loisirs.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/date_chip.h"

#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace historique_loisirs_test {

// The fixed "now" for every test, 1 March 2026 at 20:30: init starts the test clock on it, so each
// range below counts back from this day, and the still-running entry's duration runs up to it.
const QDateTime maintenant(QDate(2026, 3, 1), QTime(20, 30));

// Builds one closed pool access as the history script sends it: in at 10:00, out at 11:05, tariff
// 3000, status "sorti". The room number stays JSON null unless one is given.
QJsonObject acces(int id, const QString &nom, const QString &type, const QJsonValue &mode,
                  const QJsonValue &chambre = QJsonValue::Null)
{
    return {{u"id"_s, id},
            {u"client_nom"_s, nom},
            {u"type_client"_s, type},
            {u"heure_entree"_s, u"2026-03-01 10:00:00"_s},
            {u"heure_sortie"_s, u"2026-03-01 11:05:00"_s},
            {u"tarif"_s, 3000},
            {u"chambre_numero"_s, chambre},
            {u"statut"_s, u"sorti"_s},
            {u"mode_reglement"_s, mode}};
}

// Wraps a list of accesses and the two totals into a successful reply. Both totals default to
// zero, so a caller that passes only the list gets an answer with no money on it.
FakeReply piscine(const QJsonArray &liste, double surPlace = 0, double chambre = 0)
{
    return FakeReply::success(
        QJsonObject{{u"acces"_s, liste}, {u"total_sur_place"_s, surPlace}, {u"total_chambre"_s, chambre}});
}

// The start date of a recorded request, read from its query string. theLatestRangeWins uses it to
// tell the week's request from today's.
QString debutDemande(const RecordedRequest &r)
{
    return r.query.queryItemValue(u"date_debut"_s);
}

class HistoriqueLoisirsTest : public QObject
{
    Q_OBJECT

    std::optional<TestClock> horloge;
    // Held in optionals so that init and cleanup can build a fresh clock and session for each test
    // function and data row.
    std::optional<SignedInSession> s;
    std::unique_ptr<HistoriquePiscineTab> onglet;

    // Replaces any tab opened before with a new one bound to the session's auth. init must already
    // have emplaced s.
    HistoriquePiscineTab &ouvrir()
    {
        onglet = std::make_unique<HistoriquePiscineTab>(s->auth);
        onglet->resize(700, 600);
        onglet->show();
        return *onglet;
    }

    // Polls through the event loop until the page has left Loading, whichever state it ends in.
    void attendreFin() { QTRY_VERIFY(onglet->page()->state() != TabPage::State::Loading); }

    // Only the last recorded request counts, so after a change of range this returns the newest
    // range asked for, as start then end.
    QStringList datesDemandees() const
    {
        const RecordedRequest &r = s->server.requests().last();
        return {debutDemande(r), r.query.queryItemValue(u"date_fin"_s)};
    }

private Q_SLOTS:
    void init()
    {
        // The clock is set before the session is made, so everything the session builds sees 1
        // March 20:30.
        horloge.emplace(maintenant);
        s.emplace();
    }
    void cleanup()
    {
        // Torn down in reverse order: the tab goes first because it was built on s->auth.
        onglet.reset();
        s.reset();
        horloge.reset();
    }

    void opensOnTheLastSevenDaysWithItsTotals()
    {
        s->server.on(u"get_historique_piscine.php"_s,
                     piscine({acces(1, u"MOREL Camille"_s, u"externe"_s, u"especes"_s),
                              acces(2, u"KONAN Yao"_s, u"resident"_s, u"especes"_s, u"12"_s)},
                             3000, 3000));
        ouvrir();
        attendreFin();
        QCOMPARE(onglet->page()->state(), TabPage::State::Content);
        // The default range is seven days counting today: 23 February through 1 March. Shortcut 1
        // is the one lit.
        QCOMPARE(datesDemandees(), (QStringList{u"2026-02-23"_s, u"2026-03-01"_s}));
        QVERIFY(onglet->barre()->raccourci(1)->isChecked());
        QVERIFY(!onglet->barre()->raccourci(0)->isChecked());
        QCOMPARE(onglet->synthese()->totalTexte(), Formatters::montant(6000));
        QCOMPARE(onglet->synthese()->montantTexte(u"Sur place"_s), Formatters::montant(3000));
        QCOMPARE(onglet->synthese()->montantTexte(u"Chambre"_s), Formatters::montant(3000));
        QCOMPARE(onglet->compteTexte(), u"2 accès"_s);
        QCOMPARE(onglet->cartes()->rowCount(), 2);
        QVERIFY(s->everyRequestSigned());
    }

    void shortcutsAndChipsSetTheRange_data()
    {
        // Each row acts on the period bar through a callable, then gives the dates it expects and
        // the shortcut it expects lit.
        QTest::addColumn<std::function<void(HistoriquePeriodeBar *)>>("choix");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<int>("surligne"); // the highlighted shortcut, -1 for none

        QTest::newRow("Auj.") << std::function([](HistoriquePeriodeBar *b) { b->raccourci(0)->click(); })
                              << QStringList{u"2026-03-01"_s, u"2026-03-01"_s} << 0;
        // February 2026 has 28 days, so 31 January is 29 days before 1 March, which makes 30 days
        // counting both ends.
        QTest::newRow("30 j") << std::function([](HistoriquePeriodeBar *b) { b->raccourci(2)->click(); })
                              << QStringList{u"2026-01-31"_s, u"2026-03-01"_s} << 2;
        // An end of 20 February falls before the default start of 23 February, so the start is
        // pulled to the 20th. That range matches no shortcut, so none is lit.
        QTest::newRow("an end before the start drags the start")
            << std::function([](HistoriquePeriodeBar *b) { b->chipFin()->setDate(QDate(2026, 2, 20)); })
            << QStringList{u"2026-02-20"_s, u"2026-02-20"_s} << -1;
        // The end is set first, which drags the start to the 20th. The start is then moved to the
        // 25th, after that end, so the end follows it to the 25th.
        QTest::newRow("a start after the end drags the end") << std::function([](HistoriquePeriodeBar *b) {
            b->chipFin()->setDate(QDate(2026, 2, 20));
            b->chipDebut()->setDate(QDate(2026, 2, 25));
        }) << QStringList{u"2026-02-25"_s, u"2026-02-25"_s} << -1;
        // Picking a start by chip still lights 30 j when the range it gives equals that shortcut's
        // range.
        QTest::newRow("a start picked 29 days back highlights 30 j")
            << std::function([](HistoriquePeriodeBar *b) { b->chipDebut()->setDate(QDate(2026, 1, 31)); })
            << QStringList{u"2026-01-31"_s, u"2026-03-01"_s} << 2;
    }
    void shortcutsAndChipsSetTheRange()
    {
        QFETCH(std::function<void(HistoriquePeriodeBar *)>, choix);
        QFETCH(QStringList, dates);
        QFETCH(int, surligne);
        s->server.on(u"get_historique_piscine.php"_s, piscine({}));
        ouvrir();
        attendreFin();
        choix(onglet->barre());
        attendreFin();
        // Polled, because the request for the new range can arrive after attendreFin has already
        // seen the previous load's Content state.
        QTRY_COMPARE(datesDemandees(), dates);
        // All three shortcuts are checked: only the expected one may be lit, and -1 lights none.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(onglet->barre()->raccourci(i)->isChecked(), i == surligne);
    }

    void eachPaymentHasItsOwnLabel_data()
    {
        QTest::addColumn<QJsonObject>("entree");
        QTest::addColumn<QString>("reglement");
        QTest::newRow("mobile money")
            << acces(1, u"A"_s, u"externe"_s, u"mobile_money"_s) << u"Mobile Money"_s;
        QTest::newRow("mobile, in short") << acces(1, u"A"_s, u"externe"_s, u"mobile"_s) << u"Mobile Money"_s;
        QTest::newRow("card") << acces(1, u"A"_s, u"groupe"_s, u"carte"_s) << u"Carte"_s;
        QTest::newRow("transfer") << acces(1, u"A"_s, u"externe"_s, u"transfert"_s) << u"Virement"_s;
        QTest::newRow("none recorded") << acces(1, u"A"_s, u"externe"_s, QJsonValue::Null) << u"Espèces"_s;
        // The room number " 12 " is trimmed. A resident with a room shows the room even though the
        // recorded mode is cash.
        QTest::newRow("resident with a room, paid cash")
            << acces(1, u"A"_s, u"resident"_s, u"especes"_s, u" 12 "_s) << u"Chambre 12"_s;
        QTest::newRow("outsider charged to a room without a number")
            << acces(1, u"A"_s, u"externe"_s, u"chambre"_s) << u"Chambre"_s;
    }
    void eachPaymentHasItsOwnLabel()
    {
        QFETCH(QJsonObject, entree);
        QFETCH(QString, reglement);
        // carte is called directly with the record and a time, so the label is checked without any
        // request to the server.
        QCOMPARE(HistoriquePiscineTab::carte(AccesPiscine::fromJson(entree), maintenant).reglement,
                 reglement);
    }

    void anEntryStillInRunsToNow_data()
    {
        QTest::addColumn<QDateTime>("horloge");
        QTest::addColumn<QString>("detail");
        // Entered at 10:00 with no exit: the duration runs to the clock's 20:30, giving 10h30, and
        // the detail ends with that time.
        QTest::newRow("hours in") << maintenant << u"10h30 · 01/03 20:30"_s;
        // The workstation's clock behind the server's: in for no time yet, never a negative duration.
        QTest::newRow("entry later than the clock")
            << QDateTime(QDate(2026, 3, 1), QTime(6, 35)) << u"0 min · 01/03 06:35"_s;
    }

    void anEntryStillInRunsToNow()
    {
        QFETCH(QDateTime, horloge);
        QFETCH(QString, detail);
        QJsonObject entree = acces(1, u""_s, u"externe"_s, u"especes"_s);
        // Dropping heure_sortie makes the entry one still in progress.
        entree.remove(u"heure_sortie"_s);
        const HistoriqueCarte c = HistoriquePiscineTab::carte(AccesPiscine::fromJson(entree), horloge);
        // An empty client name is shown as an em dash.
        QCOMPARE(c.titre, u"—"_s);
        QCOMPARE(c.detail, detail);
    }

    // The reply for the first week arrives after the one for today: today's stays on screen.
    void theLatestRangeWins()
    {
        // The request for the default week is answered 300 ms late, and every other request is
        // answered at once.
        s->server.on(u"get_historique_piscine.php"_s, [](const RecordedRequest &r) {
            if (debutDemande(r) == u"2026-02-23")
                return piscine({acces(1, u"ANCIENNE"_s, u"externe"_s, u"especes"_s)}).delayedBy(300ms);
            return piscine({acces(2, u"RECENTE"_s, u"externe"_s, u"especes"_s)});
        });
        ouvrir();
        // Today is picked while the week's reply is still pending.
        onglet->barre()->raccourci(0)->click();
        QTRY_COMPARE(onglet->page()->state(), TabPage::State::Content);
        QTRY_COMPARE(s->server.requests().size(), 2);
        // Waiting 400 ms, longer than the 300 ms delay, lets the stale reply arrive before the
        // card is checked.
        QTest::qWait(400);
        QCOMPARE(onglet->cartes()->carte(0).titre, u"RECENTE"_s);
        QVERIFY(onglet->barre()->raccourci(0)->isChecked());
    }

    void anEmptyRangeShowsNoTotals()
    {
        // Nonzero totals with no accesses still leave the page Empty.
        s->server.on(u"get_historique_piscine.php"_s, piscine({}, 5000, 2000));
        ouvrir();
        attendreFin();
        QCOMPARE(onglet->page()->state(), TabPage::State::Empty);
    }

    void aFailedReadOffersToRetry_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::newRow("refused") << FakeReply::error(u"Erreur"_s);
        QTest::newRow("HTTP 500") << FakeReply::html(500);
        // One readable access beside one whose id is "x" fails the whole read. No partial list is
        // shown.
        QTest::newRow("an entry without a readable id")
            << piscine({acces(1, u"A"_s, u"externe"_s, u"especes"_s),
                        QJsonObject{{u"id"_s, u"x"_s}, {u"client_nom"_s, u"B"_s}}},
                       3000);
    }
    void aFailedReadOffersToRetry()
    {
        QFETCH(FakeReply, reponse);
        s->server.on(u"get_historique_piscine.php"_s, reponse);
        ouvrir();
        attendreFin();
        QCOMPARE(onglet->page()->state(), TabPage::State::Failed);
        auto *reessayer = onglet->findChild<QPushButton *>(u"retryButton"_s);
        QVERIFY(reessayer);
        // The reply is swapped before the retry. The retry succeeds and asks for the same default
        // range again.
        s->server.on(u"get_historique_piscine.php"_s,
                     piscine({acces(1, u"A"_s, u"externe"_s, u"especes"_s)}));
        reessayer->click();
        QTRY_COMPARE(onglet->page()->state(), TabPage::State::Content);
        QCOMPARE(datesDemandees(), (QStringList{u"2026-02-23"_s, u"2026-03-01"_s}));
    }

    void gameCards_data()
    {
        QTest::addColumn<QJsonObject>("reservation");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reglement");
        QTest::addColumn<QString>("duree");
        const auto resa = [](const QString &nom, const QJsonValue &chambre, int tarif, const QJsonValue &mode,
                             const QString &fin) {
            return QJsonObject{{u"id"_s, 5},
                               {u"equipement_nom"_s, nom},
                               {u"client_nom"_s, u"A"_s},
                               {u"chambre_numero"_s, chambre},
                               {u"debut"_s, u"2026-03-01 18:00:00"_s},
                               {u"fin"_s, fin},
                               {u"tarif"_s, tarif},
                               {u"mode_reglement"_s, mode}};
        };
        // The name is matched without regard to case, so "Grand BILLARD" gives billard. Two hours
        // from 18:00 ends at 20:00.
        QTest::newRow("billiards, any case, two hours")
            << resa(u"Grand BILLARD"_s, QJsonValue::Null, 6000, u"mobile_money"_s, u"2026-03-01 20:00:00"_s)
            << u"billard"_s << u"Mobile Money"_s << u"2h00 · 01/03 20:00"_s;
        // A name holding both words gives console. A room number with no mode and no charge still
        // reads as cash, unlike a pool resident with a room.
        QTest::newRow("console before karaoke, a room at no charge")
            << resa(u"Console karaoké"_s, u"102"_s, 0, QJsonValue::Null, u"2026-03-01 18:45:00"_s)
            << u"console"_s << u"Espèces"_s << u"45 min · 01/03 18:45"_s;
        QTest::newRow("another game charged to a room")
            << resa(u"Fléchettes"_s, QJsonValue::Null, 2000, u"chambre"_s, u"2026-03-01 19:00:00"_s)
            << u"autre"_s << u"Chambre"_s << u"1h00 · 01/03 19:00"_s;
    }
    void gameCards()
    {
        QFETCH(QJsonObject, reservation);
        QFETCH(QString, type);
        QFETCH(QString, reglement);
        QFETCH(QString, duree);
        const ReservationLoisir r = ReservationLoisir::fromJson(reservation);
        QCOMPARE(HistoriqueJeuxTab::typeFromNom(r.equipementNom), type);
        const HistoriqueCarte c = HistoriqueJeuxTab::carte(r);
        QCOMPARE(c.reglement, reglement);
        QCOMPARE(c.detail, duree);
    }

    void theGameHistoryReadsItsOwnScript()
    {
        s->server.on(
            u"get_historique_jeux.php"_s,
            FakeReply::success(QJsonObject{{u"reservations"_s, QJsonArray{}}, {u"total_sur_place"_s, 0}}));
        // This tab is built without ouvrir and loads on its own. The request path carries the
        // /api/ prefix.
        HistoriqueJeuxTab jeux(s->auth);
        QTRY_COMPARE(jeux.page()->state(), TabPage::State::Empty);
        QCOMPARE(s->server.requests().last().path, u"/api/get_historique_jeux.php"_s);
    }
};

} // namespace historique_loisirs_test

using historique_loisirs_test::HistoriqueLoisirsTest;
QTEST_MAIN(HistoriqueLoisirsTest)
#include "historique_loisirs_test.moc"
