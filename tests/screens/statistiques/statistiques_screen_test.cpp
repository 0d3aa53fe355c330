// The statistics screen against the fake server: the period and the one before it read in one request,
// the presets and the picked dates, the tax report of the period alone, a failed read with "Réessayer",
// an empty period, and a period changed while a load runs.
#include "screens/statistiques/kpi/kpi_tab.h"
#include "screens/statistiques/periode_selector.h"
#include "screens/statistiques/rapports/rapports_tab.h"
#include "screens/statistiques/revenus/revenus_tab.h"
#include "screens/statistiques/statistiques_screen.h"
#include "services/rapports_session.h"
#include "support/demo_session.h"
#include "support/pannes_lecture.h"
#include "support/pdf_read_back.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/filter_chips.h"
#include "widgets/tab_page.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace statistiques_screen_test {
const QDateTime maintenant(QDate(2026, 3, 1), QTime(10, 0));

// One row a day from the query's first to its last day: 20 rooms, occupied as occupees(day) says, and
// 10 000 of lodging before tax per occupied room.
FakeReply jours(const RecordedRequest &request, const std::function<int(QDate)> &occupees)
{
    const QDate debut = QDate::fromString(request.query.queryItemValue(u"date_debut"_s), Qt::ISODate);
    const QDate fin = QDate::fromString(request.query.queryItemValue(u"date_fin"_s), Qt::ISODate);
    QJsonArray rows;
    for (QDate d = debut; d <= fin; d = d.addDays(1)) {
        const int occ = occupees(d);
        rows.append(QJsonObject{{u"date"_s, d.toString(Qt::ISODate)},
                                {u"nb_occupees"_s, occ},
                                {u"nb_chambres"_s, 20},
                                {u"revenu_hebergement"_s, occ * 11800},
                                {u"revenu_hebergement_ht"_s, occ * 10000},
                                {u"revenu_restaurant"_s, 10000},
                                {u"revenu_bar"_s, 5000}});
    }
    return FakeReply::success(rows);
}

struct Hotel
{
    // Before the first day of March, 10 rooms a night; from it, occupied(day).
    explicit Hotel(std::function<int(QDate)> occupees = [](QDate d) { return d.day() % 2 ? 12 : 8; })
        : horloge(maintenant)
    {
        s.server.on(u"get_statistiques.php"_s, [occupees](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"rapports"_s) == u"1")
                return FakeReply::success(QJsonObject{{u"rapports"_s, QJsonArray()}});
            return jours(r, occupees);
        });
        s.server.on(u"get_stat_taxes.php"_s, FakeReply::success(QJsonObject{{u"total_ttc"_s, 1000}}));
    }

    StatistiquesScreen &ouvrir(int onglet = 0)
    {
        screen = std::make_unique<StatistiquesScreen>(s.auth, onglet, u"nav_8_1"_s);
        screen->resize(1100, 800);
        screen->show();
        [&] { QTRY_VERIFY(!screen->chargementTaxes()); }();
        return *screen;
    }

    // The range of the daily rows last asked for.
    std::pair<QString, QString> plageDemandee() const
    {
        const QList<RecordedRequest> lectures = s.server.requestsTo(u"get_statistiques.php"_s);
        for (auto it = lectures.crbegin(); it != lectures.crend(); ++it)
            if (it->query.hasQueryItem(u"date_debut"_s))
                return {it->query.queryItemValue(u"date_debut"_s), it->query.queryItemValue(u"date_fin"_s)};
        return {};
    }

    TestClock horloge;
    SignedInSession s;
    std::unique_ptr<StatistiquesScreen> screen;
};

KpiTab *kpi(StatistiquesScreen &screen)
{
    return qobject_cast<KpiTab *>(screen.vue(0));
}
class StatistiquesScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opened, the screen shows the 30 days ending today against the 30 before, read in one request with
    // the generated reports; the tax report covers the period alone.
    void opensOnThirtyDaysAgainstThePrevious()
    {
        Hotel h;
        StatistiquesScreen &screen = h.ouvrir();
        QCOMPARE(h.s.server.count(u"get_statistiques.php"_s), 2); // the rows and the reports
        QCOMPARE(h.plageDemandee(), std::pair(u"2026-01-01"_s, u"2026-03-01"_s));
        const RecordedRequest taxes = h.s.server.requestsTo(u"get_stat_taxes.php"_s).constLast();
        QCOMPARE(taxes.query.queryItemValue(u"date_debut"_s), u"2026-01-31"_s);
        QCOMPARE(taxes.query.queryItemValue(u"date_fin"_s), u"2026-03-01"_s);
        QVERIFY(screen.statTaxes().has_value());
        QVERIFY(screen.selecteur()->preset(30)->isChecked());
        QVERIFY(!screen.selecteur()->preset(7)->isChecked());
        QCOMPARE(screen.joursPeriode().size(), 30);
        QCOMPARE(screen.joursPeriodePrecedente().size(), 30);
        QCOMPARE(screen.joursPeriodePrecedente().first().date, QDate(2026, 1, 1));
        QCOMPARE(screen.page(0)->state(), TabPage::State::Content);
        QVERIFY(kpi(screen));
    }

    // Every way of choosing a period: the rows asked for (the period and the one before), and the preset
    // shown.
    void choosingAPeriod_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QString>("depuis");
        QTest::addColumn<int>("preset");
        QTest::newRow("7 days") << u"7"_s << QDate(2026, 2, 23) << QDate(2026, 3, 1) << u"2026-02-16"_s << 7;
        QTest::newRow("3 months") << u"90"_s << QDate(2025, 12, 2) << QDate(2026, 3, 1) << u"2025-09-03"_s
                                  << 90;
        QTest::newRow("30 days again reloads")
            << u"30"_s << QDate(2026, 1, 31) << QDate(2026, 3, 1) << u"2026-01-01"_s << 30;
        QTest::newRow("a start picked after the end")
            << u"debut 2026-03-01"_s << QDate(2026, 3, 1) << QDate(2026, 3, 1) << u"2026-02-28"_s << 0;
        QTest::newRow("an end picked before the start")
            << u"fin 2026-01-10"_s << QDate(2026, 1, 10) << QDate(2026, 1, 10) << u"2026-01-09"_s << 0;
        QTest::newRow("a start picked")
            << u"debut 2026-02-15"_s << QDate(2026, 2, 15) << QDate(2026, 3, 1) << u"2026-01-31"_s << 0;
    }
    void choosingAPeriod()
    {
        QFETCH(QString, action);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QString, depuis);
        QFETCH(int, preset);
        Hotel h;
        StatistiquesScreen &screen = h.ouvrir();
        const int lectures = h.s.server.count(u"get_statistiques.php"_s);
        PeriodeSelector *selecteur = screen.selecteur();
        if (action.startsWith(u"debut "))
            selecteur->choisirDebut(QDate::fromString(action.mid(6), Qt::ISODate));
        else if (action.startsWith(u"fin "))
            selecteur->choisirFin(QDate::fromString(action.mid(4), Qt::ISODate));
        else
            QTest::mouseClick(selecteur->preset(action.toInt()), Qt::LeftButton);
        QTRY_COMPARE(h.s.server.count(u"get_statistiques.php"_s), lectures + 2);
        QTRY_VERIFY(!screen.chargementTaxes());
        QCOMPARE(screen.debut(), debut);
        QCOMPARE(screen.fin(), fin);
        QCOMPARE(h.plageDemandee(), std::pair(depuis, fin.toString(Qt::ISODate)));
        for (int jours : PeriodeSelector::presets)
            QCOMPARE(selecteur->preset(jours)->isChecked(), jours == preset);
        QCOMPARE(screen.joursPeriode().size(), debut.daysTo(fin) + 1);
        QCOMPARE(screen.joursPeriodePrecedente().size(), debut.daysTo(fin) + 1);
        QCOMPARE(screen.page(0)->state(), TabPage::State::Content);
    }

    // Shown again after midnight, the period that ended yesterday is no preset any more.
    void afterMidnightNoPreset()
    {
        Hotel h;
        StatistiquesScreen &screen = h.ouvrir();
        screen.hide();
        h.horloge.advance(24 * 3600);
        screen.show();
        QCOMPARE(screen.fin(), QDate(2026, 3, 1));
        for (int jours : PeriodeSelector::presets)
            QVERIFY(!screen.selecteur()->preset(jours)->isChecked());
    }

    // Left open past midnight: back at the window, the period that ended yesterday is no preset any more.
    void leftOpenPastMidnightNoPreset()
    {
        Hotel h;
        StatistiquesScreen &screen = h.ouvrir();
        QVERIFY(std::ranges::any_of(PeriodeSelector::presets, [&](int jours) {
            return screen.selecteur()->preset(jours)->isChecked();
        }));
        h.horloge.advance(24 * 3600);
        QEnterEvent retour(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(screen.selecteur(), &retour);
        for (int jours : PeriodeSelector::presets)
            QVERIFY(!screen.selecteur()->preset(jours)->isChecked());
    }

    // The daily rows fail in turn and show "Impossible de charger" and "Réessayer" on the tabs that show
    // them only, never zeros that pass for a period without figures; the taxes work, and "Réessayer" reads
    // again. (A reports list that fails fails the list alone: below.)
    void aFailedReadFailsOnlyTheTabsThatShowIt_data()
    {
        using PannesLecture::Panne;
        QTest::addColumn<bool>("rapports");
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QList<int>>("enEchec");
        for (const Panne panne : PannesLecture::toutes)
            QTest::newRow(qPrintable(u"daily rows, "_s + PannesLecture::nom(panne)))
                << false << PannesLecture::reponse(panne, {}) << QList<int>{0, 1, 2};
        QTest::newRow("daily rows, refused")
            << false << FakeReply::error(u"Base indisponible"_s) << QList<int>{0, 1, 2};
    }

    // When only the reports list cannot be read, the reports tab keeps the period's summary, its cash
    // state and "Générer le rapport PDF", whose figures were read: the list alone says it could not be
    // read, and why, with "Réessayer", which reads the list again (and only the list).
    void aFailedReportsListFailsOnlyTheList_data()
    {
        using PannesLecture::Panne;
        QTest::addColumn<FakeReply>("reponse");
        for (const Panne panne : PannesLecture::sansDonnees) {
            // Both reads ask the same script, whose oldest wait a time-out would end: the reports' reply is
            // lost with its connection instead, as "refused" is.
            if (panne != Panne::SansReponse)
                QTest::newRow(qPrintable(PannesLecture::nom(panne))) << PannesLecture::reponse(panne, {});
        }
        QTest::newRow("refused by the server") << FakeReply::error(u"Base indisponible"_s);
        QTest::newRow("data null") << FakeReply::success(QJsonValue());
        QTest::newRow("data a list of rows") << FakeReply::success(QJsonArray{QJsonObject{{u"id"_s, 4}}});
    }
    void aFailedReportsListFailsOnlyTheList()
    {
        QFETCH(FakeReply, reponse);
        Hotel h;
        bool enPanne = true;
        const QJsonObject rapport{
            {u"id"_s, 4}, {u"type"_s, u"mensuel"_s}, {u"date"_s, u"2026-02-28 18:00:00"_s}};
        h.s.server.on(u"get_statistiques.php"_s, [&](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"rapports"_s) != u"1")
                return jours(r, [](QDate) { return 10; });
            return enPanne ? reponse : FakeReply::success(QJsonObject{{u"rapports"_s, QJsonArray{rapport}}});
        });
        StatistiquesScreen &screen = h.ouvrir(2);
        for (int onglet : {0, 1, 2, 3})
            QCOMPARE(screen.page(onglet)->state(), TabPage::State::Content);
        auto *tab = qobject_cast<RapportsTab *>(screen.vue(2));
        QVERIFY(tab);
        QVERIFY(tab->findChild<QWidget *>(u"resumePeriode"_s)->isVisible());
        QVERIFY(tab->findChild<QWidget *>(u"etatCaisse"_s)->isVisible());
        QVERIFY(tab->generer()->isVisible());
        QVERIFY(tab->generer()->isEnabled());
        NoticeBox *echec = readFailureShown(tab, u"echecRapports"_s);
        QVERIFY(echec);
        QCOMPARE(echec->title(), u"Impossible de lire la liste des rapports"_s);
        QVERIFY(!echec->text().isEmpty());
        QVERIFY(tab->lignesRapports().isEmpty());
        const int lectures = h.s.server.count(u"get_statistiques.php"_s);

        enPanne = false;
        echec->findChild<QPushButton *>(u"reessayerRapports"_s)->click();
        QTRY_COMPARE(tab->lignesRapports().size(), 1);
        QCOMPARE(tab->lignesRapports().first()->objectName(), u"rapport_4"_s);
        QVERIFY(!readFailureShown(tab, u"echecRapports"_s));
        // The screen keeps the list read again, for the tab made anew when it comes back on screen.
        QCOMPARE(screen.rapportsGeneres().size(), 1);
        QCOMPARE(h.s.server.count(u"get_statistiques.php"_s), lectures + 1);
    }

    // The reports list as the server writes it: a hotel without reports answers an empty "data" list,
    // and a row the client cannot read is left out, and said, while the others show; either way the tab
    // shows the period and "Générer le rapport PDF". "statut" is not kept, and a date that is no date is
    // now.
    void reportsListAsTheServerWritesIt_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("quand"); // when the first report shown was made
        const QJsonObject mensuel{
            {u"id"_s, 4}, {u"type"_s, u"mensuel"_s}, {u"date"_s, u"2026-02-28 18:00:00"_s}};
        QTest::newRow("no report: an empty list")
            << QJsonValue(QJsonArray()) << QStringList{} << QString() << QString();
        QTest::newRow("unreadable rows among readable ones")
            << QJsonValue(QJsonObject{
                   {u"rapports"_s, QJsonArray{mensuel, QJsonObject{{u"id"_s, u"7b"_s}},
                                              QJsonObject{{u"id"_s, 5}, {u"type"_s, 3}}, u"ligne"_s}}})
            << QStringList{u"rapport_4"_s} << u"3 rapports illisibles non affichés"_s
            << u"Aujourd'hui à 18:00"_s;
        QTest::newRow("numeric statut and date")
            << QJsonValue(
                   QJsonObject{{u"rapports"_s,
                                QJsonArray{QJsonObject{{u"id"_s, 6}, {u"statut"_s, 1}, {u"date"_s, 20260228}},
                                           u"ligne"_s}}})
            << QStringList{u"rapport_6"_s} << u"1 rapport illisible non affiché"_s
            << u"Aujourd'hui à 10:00"_s;
    }
    void reportsListAsTheServerWritesIt()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QStringList, lignes);
        QFETCH(QString, note);
        QFETCH(QString, quand);
        Hotel h;
        h.s.server.on(u"get_statistiques.php"_s, [&](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"rapports"_s) == u"1")
                return FakeReply::success(data);
            return jours(r, [](QDate) { return 10; });
        });
        StatistiquesScreen &screen = h.ouvrir(2);
        QCOMPARE(screen.page(2)->state(), TabPage::State::Content);
        auto *tab = qobject_cast<RapportsTab *>(screen.vue(2));
        QVERIFY(tab);
        QVERIFY(tab->generer()->isVisible());
        QVERIFY(tab->generer()->isEnabled());
        QStringList vues;
        for (QWidget *ligne : tab->lignesRapports())
            vues << ligne->objectName();
        QCOMPARE(vues, lignes);
        auto *illisibles = tab->findChild<QLabel *>(u"rapportsIllisibles"_s);
        QCOMPARE(illisibles ? illisibles->text() : QString(), note);
        if (!lignes.isEmpty())
            QCOMPARE(tab->lignesRapports().first()->findChild<QLabel *>(u"quand"_s)->text(), quand);
    }
    void aFailedReadFailsOnlyTheTabsThatShowIt()
    {
        QFETCH(bool, rapports);
        QFETCH(FakeReply, reponse);
        QFETCH(QList<int>, enEchec);
        Hotel h;
        bool enPanne = true;
        h.s.server.on(u"get_statistiques.php"_s, [&](const RecordedRequest &r) {
            const bool lectureRapports = r.query.queryItemValue(u"rapports"_s) == u"1";
            if (enPanne && lectureRapports == rapports)
                return reponse;
            if (lectureRapports)
                return FakeReply::success(QJsonObject{{u"rapports"_s, QJsonArray()}});
            return jours(r, [](QDate) { return 10; });
        });
        StatistiquesScreen screen(h.s.auth, 0, u"nav_8_1"_s);
        screen.resize(1100, 800);
        screen.show();
        QTRY_VERIFY(!screen.chargementTaxes());
        for (int onglet : {0, 1, 2, 3})
            QCOMPARE(screen.page(onglet)->state(),
                     enEchec.contains(onglet) ? TabPage::State::Failed : TabPage::State::Content);
        QVERIFY(!screen.chargement());
        QVERIFY(screen.statTaxes().has_value());
        QCOMPARE(kpi(screen) != nullptr, !enEchec.contains(0));
        if (kpi(screen))
            QCOMPARE(kpi(screen)->cartes().first()->valeur(), u"50.0%"_s);
        enPanne = false;
        // "Réessayer" of the failed tab, which the user opens.
        screen.page(enEchec.first())->findChild<QPushButton *>(u"retryButton"_s)->click();
        for (int onglet : {0, 1, 2, 3})
            QTRY_COMPARE(screen.page(onglet)->state(), TabPage::State::Content);
        QCOMPARE(kpi(screen)->cartes().first()->valeur(), u"50.0%"_s);
    }

    // A period with no figures is no failure: zeros, and "–" for the best and the weakest day.
    void emptyPeriodShowsZeros()
    {
        Hotel h;
        h.s.server.on(u"get_statistiques.php"_s, [](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"rapports"_s) == u"1")
                return FakeReply::success(QJsonObject{{u"rapports"_s, QJsonArray()}});
            return FakeReply::success(QJsonArray());
        });
        StatistiquesScreen &screen = h.ouvrir();
        QCOMPARE(screen.page(0)->state(), TabPage::State::Content);
        KpiTab *tab = kpi(screen);
        QCOMPARE(tab->cartes().at(0)->valeur(), u"0.0%"_s);
        QCOMPARE(tab->cartes().at(3)->tendance(), QString());
        QCOMPARE(tab->recap(u"Nb chambres total"_s), u"0 chambres"_s);
        QCOMPARE(tab->recap(u"Meilleur jour"_s), u"–"_s);
    }

    // The period changed while the first load runs: the figures shown are those of the period shown,
    // whichever reply comes last.
    void latestPeriodWins()
    {
        Hotel h;
        h.s.server.on(u"get_statistiques.php"_s, [](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"rapports"_s) == u"1")
                return FakeReply::success(QJsonObject{{u"rapports"_s, QJsonArray()}});
            // The 30 days' rows come late, with another occupancy than the 7 days'.
            const bool trenteJours = r.query.queryItemValue(u"date_debut"_s) == u"2026-01-01"_s;
            FakeReply reponse = jours(r, [trenteJours](QDate) { return trenteJours ? 4 : 16; });
            return trenteJours ? reponse.delayedBy(400ms) : reponse;
        });
        StatistiquesScreen screen(h.s.auth, 0, u"nav_8_1"_s);
        screen.show();
        QTest::mouseClick(screen.selecteur()->preset(7), Qt::LeftButton);
        QTRY_COMPARE(screen.page(0)->state(), TabPage::State::Content);
        QTRY_COMPARE(h.s.server.count(u"get_stat_taxes.php"_s), 1);
        QTest::qWait(600); // the late reply of the 30 days arrives, and is dropped
        QCOMPARE(screen.debut(), QDate(2026, 2, 23));
        QCOMPARE(screen.joursPeriode().size(), 7);
        QCOMPARE(kpi(screen)->cartes().first()->valeur(), u"80.0%"_s);
        QCOMPARE(h.s.server.count(u"get_stat_taxes.php"_s), 1);
    }

    // Closings of a cash desk that could not be read leave its revenue the server's own: the revenue tab
    // says which above its figures, and so do the reports tab and the report made there; with every
    // closing read, neither says anything.
    void closingsNotReadAreSaid_data()
    {
        QTest::addColumn<QString>("enPanne");
        QTest::addColumn<QString>("avis");
        QTest::newRow("the pool's not read")
            << u"piscine"_s
            << u"Les arrêts de caisse Piscine n'ont pas pu être lus : les revenus de cette caisse sont ceux "
               u"que le serveur a comptés, sans ses arrêts de caisse."_s;
        QTest::newRow("every closing read") << QString() << QString();
    }
    void closingsNotReadAreSaid()
    {
        QFETCH(QString, enPanne);
        QFETCH(QString, avis);
        Hotel h;
        h.s.server.on(u"get_historique_arrets.php"_s, [enPanne](const RecordedRequest &r) {
            return r.query.queryItemValue(u"service"_s) == enPanne ? FakeReply::html(500)
                                                                   : FakeReply::success(QJsonArray());
        });
        StatistiquesScreen &screen = h.ouvrir(1);
        QCOMPARE(screen.arretsNonLus(), enPanne.isEmpty() ? QStringList() : QStringList{enPanne});
        auto *revenus = qobject_cast<RevenusTab *>(screen.vue(1));
        QVERIFY(revenus);
        auto *boite = revenus->findChild<NoticeBox *>(u"arretsNonLus"_s);
        QCOMPARE(boite && boite->isVisible() ? boite->text() : QString(), avis);

        screen.setOngletInitial(2);
        RapportsTab *rapports = nullptr;
        QTRY_VERIFY((rapports = qobject_cast<RapportsTab *>(screen.vue(2))));
        QTRY_VERIFY(rapports->generer()->isEnabled());
        boite = rapports->findChild<NoticeBox *>(u"arretsNonLus"_s);
        QCOMPARE(boite->isVisible() ? boite->text() : QString(), avis);
        rapports->generer()->click();
        QTRY_COMPARE(rapports->rapports().size(), 1);
        const std::optional<QByteArray> pdf =
            RapportsSession::de(h.s.auth).pdf(rapports->rapports().first().id);
        QVERIFY(pdf);
        const QString texte = PdfReadBack(*pdf).allText();
        if (avis.isEmpty())
            QVERIFY(!texte.contains(u"Arrêts de caisse non lus"_s));
        else
            QVERIFY2(texte.contains(u"Arrêts de caisse non lus Les arrêts de caisse Piscine"_s),
                     qPrintable(texte));
    }

    // Asked again for another tab within the minute, the screen moves there and keeps its period; the same
    // tab again leaves the one chosen by hand.
    void anotherTabKeepsThePeriod()
    {
        Hotel h;
        StatistiquesScreen &screen = h.ouvrir(0);
        screen.changerPeriode(QDate(2026, 2, 1), QDate(2026, 2, 10));
        QTRY_VERIFY(!screen.chargementTaxes());
        const int lectures = int(h.s.server.requests().size());
        screen.setOngletInitial(1);
        QCOMPARE(screen.ongletCourant(), 1);
        QTRY_VERIFY(qobject_cast<RevenusTab *>(screen.vue(1)));
        QCOMPARE(qobject_cast<RevenusTab *>(screen.vue(1))->nbJours(), u"10 jour(s)"_s);
        QCOMPARE(int(h.s.server.requests().size()), lectures);
        QCOMPARE(screen.debut(), QDate(2026, 2, 1));
    }

    // The demo hotel's year of figures, each tab wide and narrow, in both themes.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        DemoSession demo(u"admin"_s);
        QVERIFY2(demo.hotel.isLoaded(), qPrintable(demo.hotel.error()));
        for (const QSize taille : {QSize(1300, 900), QSize(620, 900)}) {
            for (int jours : {30, 90}) {
                for (int onglet : {0, 1}) {
                    StatistiquesScreen screen(demo.auth, onglet, u"nav_8_1"_s);
                    screen.resize(taille);
                    screen.show();
                    QTRY_COMPARE_WITH_TIMEOUT(screen.page(onglet)->state(), TabPage::State::Content, 15000);
                    if (jours != 30) {
                        QTest::mouseClick(screen.selecteur()->preset(jours), Qt::LeftButton);
                        QTRY_COMPARE_WITH_TIMEOUT(screen.page(onglet)->state(), TabPage::State::Content,
                                                  15000);
                    }
                    QTest::qWait(200);
                    const QString nom =
                        u"statistiques_%1_%2j_%3"_s.arg(onglet).arg(jours).arg(taille.width());
                    Screenshots::inBothThemes([&](bool dark) {
                        QTest::qWait(100);
                        const QString theme = dark ? u"sombre"_s : u"clair"_s;
                        QVERIFY(Screenshots::save(&screen, nom + u'_' + theme));
                        auto *defilement = screen.vue(onglet)->findChild<QScrollArea *>();
                        defilement->verticalScrollBar()->setValue(defilement->verticalScrollBar()->maximum());
                        QTest::qWait(100);
                        QVERIFY(Screenshots::save(&screen, nom + u"_bas_"_s + theme));
                        defilement->verticalScrollBar()->setValue(0);
                    });
                }
            }
        }
    }
};

} // namespace statistiques_screen_test

QTEST_MAIN(statistiques_screen_test::StatistiquesScreenTest)
#include "statistiques_screen_test.moc"
