// The stock screen against a small store room on the fake server: its one read, the counts on its tab
// band, a read that fails, and silent reads that keep the user's tab, search, filters and place.
#include "screens/stock/mouvements/mouvements_tab.h"
#include "screens/stock/produits/stock_actuel_tab.h"
#include "screens/stock/stock_fixture.h"
#include "support/test_clock.h"
#include "widgets/card_delegate.h"
#include "widgets/filter_chips.h"
#include "widgets/tab_page.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Builds a bare supply record with only an id, a status and an empty list of lines, which is all
// the band count reads; inventaireBrut below has the same shape for inventories.
QJsonObject approBrute(int id, const QString &statut)
{
    return QJsonObject{{u"id"_s, id}, {u"statut"_s, statut}, {u"lignes"_s, QJsonArray{}}};
}

QJsonObject inventaireBrut(int id, const QString &statut)
{
    return QJsonObject{{u"id"_s, id}, {u"statut"_s, statut}, {u"lignes"_s, QJsonArray{}}};
}

// The counts the band shows, -1 where there is no badge.
QList<int> badgesEcran(const StockScreen &ecran)
{
    QList<int> comptes;
    // Only these four tabs are read, in this order, so the movements tab never appears in the
    // result; a badge of zero or less reads as -1, the same as no badge.
    for (auto onglet : {StockScreen::OngletStock, StockScreen::OngletAppros, StockScreen::OngletFournisseurs,
                        StockScreen::OngletInventaires})
        comptes.append(ecran.badge(onglet) > 0 ? ecran.badge(onglet) : -1);
    return comptes;
}

QLineEdit *rechercheDe(QWidget *tab, const QString &nom)
{
    return tab->findChild<QLineEdit *>(nom);
}
} // namespace

class StockScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row feeds the four lists the fixture serves and the badge counts expected for stock,
    // supplies, suppliers and inventories.
    void bandCountsWhatWaits_data()
    {
        QTest::addColumn<QJsonArray>("produits");
        QTest::addColumn<QJsonArray>("appros");
        QTest::addColumn<QJsonArray>("fournisseurs");
        QTest::addColumn<QJsonArray>("inventaires");
        QTest::addColumn<QList<int>>("attendu");
        // Castel sits exactly at its minimum and Eau has zero of a zero minimum, so both are
        // alerts, while Coca at 10 against 2 is not, which gives the stock badge of 2.
        const QJsonArray produits{produitJson(1, u"Castel"_s, u"biere"_s, 5, 5),
                                  produitJson(2, u"Eau"_s, u"eau"_s, 0, 0),
                                  produitJson(3, u"Coca"_s, u"soft"_s, 10, 2)};
        // Of three supply statuses and two inventory statuses, the row expects a count of 1 on
        // each band, and one supplier gives a supplier badge of 1.
        QTest::newRow("at the minimum, and nothing with no minimum, are alerts")
            << produits
            << QJsonArray{approBrute(1, u"commande"_s), approBrute(2, u"partiel"_s), approBrute(3, u"recu"_s)}
            << QJsonArray{QJsonObject{{u"id"_s, 1}, {u"nom"_s, u"SOBEBRA"_s}}}
            << QJsonArray{inventaireBrut(1, u"en_cours"_s), inventaireBrut(2, u"cloture"_s)}
            << QList<int>{2, 1, 1, 1};
        // A single product above its minimum and empty lists leave every tab without a badge.
        QTest::newRow("nothing waits")
            << QJsonArray{produitJson(3, u"Coca"_s, u"soft"_s, 10, 2)} << QJsonArray{} << QJsonArray{}
            << QJsonArray{} << QList<int>{-1, -1, -1, -1};
    }
    void bandCountsWhatWaits()
    {
        QFETCH(QJsonArray, produits);
        QFETCH(QJsonArray, appros);
        QFETCH(QJsonArray, fournisseurs);
        QFETCH(QJsonArray, inventaires);
        QFETCH(QList<int>, attendu);
        // The fixture's lists must be filled before ouvrir, since the screen reads them once when
        // it opens.
        StockFixture f;
        f.produits = produits;
        f.appros = appros;
        f.fournisseurs = fournisseurs;
        f.inventaires = inventaires;
        const auto ecran = f.ouvrir();
        QCOMPARE(badgesEcran(*ecran), attendu);
        // One read of the stock, the configuration beside it.
        QCOMPARE(f.s.server.count(u"get_stock.php"_s), 1);
        QCOMPARE(f.s.server.count(u"get_parametres.php"_s), 1);
        QCOMPARE(ecran->config()->nom, u"Hôtel Les Cocotiers"_s);
    }

    void aStockWithoutAListReadsItEmpty()
    {
        StockFixture f;
        // The reply has a null movement list and no inventory key at all; the screen must read
        // both as empty lists rather than fail, and the lone Eau at zero of zero still counts as
        // one alert.
        f.s.server.on(u"get_stock.php"_s,
                      FakeReply::success(
                          QJsonObject{{u"produits"_s, QJsonArray{produitJson(1, u"Eau"_s, u"eau"_s, 0, 0)}},
                                      {u"mouvements"_s, QJsonValue::Null}}));
        const auto ecran = f.ouvrir();
        QCOMPARE(ecran->donnees().produits.size(), 1);
        QVERIFY(ecran->donnees().inventaires.isEmpty());
        QVERIFY(ecran->donnees().mouvements.isEmpty());
        QCOMPARE(badgesEcran(*ecran), (QList<int>{1, -1, -1, -1}));
        QCOMPARE(ecran->page(StockScreen::OngletStock)->state(), TabPage::State::Content);
    }

    void noCountWhileTheFirstReadRuns()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Eau"_s, u"eau"_s, 0, 0)};
        // The delayed reply keeps the first read running long enough to check the screen while it
        // loads.
        f.s.server.enqueue(u"get_stock.php"_s, FakeReply::success(f.agregat()).delayedBy(300ms));
        StockScreen ecran(f.s.auth, 0, u"nav_10_1"_s);
        QVERIFY(ecran.enChargement());
        QCOMPARE(ecran.page(StockScreen::OngletStock)->state(), TabPage::State::Loading);
        // Badges stay hidden while loading, even though the data on its way holds one alert, and
        // appear only once the read ends.
        QCOMPARE(badgesEcran(ecran), (QList<int>{-1, -1, -1, -1}));
        QTRY_VERIFY(!ecran.enChargement());
        QCOMPARE(badgesEcran(ecran), (QList<int>{1, -1, -1, -1}));
    }

    // A read that fails is not a store room with nothing in it: the tabs say so and offer to try again.
    void aFailedReadOffersToTryAgain()
    {
        StockFixture f;
        // With the stock read failing, both the opened movements tab and the stock tab show the
        // failure, not an empty page.
        f.stockEnPanne = true;
        const auto ecran = f.ouvrir(StockScreen::OngletMouvements);
        TabPage *page = ecran->page(StockScreen::OngletMouvements);
        QCOMPARE(page->state(), TabPage::State::Failed);
        QCOMPARE(ecran->page(StockScreen::OngletStock)->state(), TabPage::State::Failed);
        QCOMPARE(page->failureDetail(), u"Base indisponible"_s);

        // The failure is cleared and one movement added before the retry, so a single shown
        // movement proves the retry read anew.
        f.stockEnPanne = false;
        f.mouvements = {mouvementJson(u"Eau"_s, u"sortie"_s, 6, u"Vente"_s)};
        page->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        QCOMPARE(ecran->mouvementsTab()->mouvementsAffiches().size(), 1);
    }

    // After a change the lists are read again silently: a failure then leaves them on screen, in red.
    void aFailedSilentReadKeepsTheLists()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Eau"_s, u"eau"_s, 10, 2)};
        const auto ecran = f.ouvrir();
        // charger(true) is the silent read; the count reaching 2 shows it ran before the error
        // message and the kept list are checked.
        f.stockEnPanne = true;
        ecran->charger(true);
        QTRY_COMPARE(f.s.server.count(u"get_stock.php"_s), 2);
        QTRY_VERIFY(messageShown(ecran.get()).contains(u"Base indisponible"_s));
        QCOMPARE(ecran->page(StockScreen::OngletStock)->state(), TabPage::State::Content);
        QCOMPARE(ecran->stockActuelTab()->produitsAffiches().size(), 1);
    }

    void theReadStartedLastIsShown()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Ancien"_s, u"eau"_s, 10, 2)};
        // The first read answers after 400 ms while the second, started just after with new data,
        // answers at once, so the older reply arrives last.
        f.s.server.enqueue(u"get_stock.php"_s, FakeReply::success(f.agregat()).delayedBy(400ms));
        StockScreen ecran(f.s.auth, 0, u"nav_10_1"_s);
        f.produits = {produitJson(1, u"Nouveau"_s, u"eau"_s, 10, 2)};
        ecran.charger(true);
        QTRY_VERIFY(!ecran.enChargement());
        QCOMPARE(ecran.donnees().produits.first().nom, u"Nouveau"_s);
        // The first read's late reply is dropped.
        QTest::qWait(600);
        QCOMPARE(ecran.donnees().produits.first().nom, u"Nouveau"_s);
    }

    void theMainWindowMovesTheTabWithoutReading()
    {
        StockFixture f;
        const auto ecran = f.ouvrir(StockScreen::OngletMouvements);
        QCOMPARE(ecran->ongletCourant(), int(StockScreen::OngletMouvements));
        // Moving the tab from outside must change the current tab only; the short wait gives any
        // read it might start time to be counted.
        ecran->setOngletInitial(StockScreen::OngletAppros);
        QCOMPARE(ecran->ongletCourant(), int(StockScreen::OngletAppros));
        QTest::qWait(50);
        QCOMPARE(f.s.server.count(u"get_stock.php"_s), 1);
    }

    void aSilentReadKeepsSearchFiltersAndPlace()
    {
        // The reads it waits for come, however slow the machine: no time-out of theirs runs out while
        // their reply is on its way (this test is about what a read that came keeps, not about one lost).
        const TimeScale sansDelai(1000);
        StockFixture f;
        // Sixty beers make the list long enough to scroll; Eau is there to be removed by both the
        // filter and the search.
        for (int i = 1; i <= 60; ++i)
            f.produits.append(produitJson(i, u"Bière %1"_s.arg(i), u"biere"_s, 20, 2));
        f.produits.append(produitJson(99, u"Eau"_s, u"eau"_s, 20, 2));
        const auto ecran = f.ouvrir();
        ecran->show();
        StockActuelTab *tab = ecran->stockActuelTab();
        tab->findChild<FilterChips *>(u"filtresCategorie"_s)->chip(u"biere"_s)->click();
        // The search is typed in capitals with an accent, so matching all sixty "Bière" names
        // needs a case-insensitive search.
        rechercheDe(tab, u"rechercheProduit"_s)->setText(u"BIÈRE"_s);
        auto *liste = tab->findChild<CardListView *>(u"listeProduits"_s);
        // The scroll bar clamps its value to its range, so the test waits until the laid-out list
        // can scroll past 200 before setting it.
        QTRY_VERIFY(liste->verticalScrollBar()->maximum() > 200);
        liste->verticalScrollBar()->setValue(200);

        f.produits.append(produitJson(100, u"Bière 100"_s, u"biere"_s, 20, 2));
        // The count before the silent read lets attendreRelecture wait for a call beyond it.
        const int avant = f.s.server.count(u"get_stock.php"_s);
        ecran->charger(true);
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        // Sixty beers plus the new Bière 100 make 61, which shows the new data came in under the
        // kept filter and search.
        QCOMPARE(tab->produitsAffiches().size(), 61);
        QCOMPARE(rechercheDe(tab, u"rechercheProduit"_s)->text(), u"BIÈRE"_s);
        QCOMPARE(tab->findChild<FilterChips *>(u"filtresCategorie"_s)->current(), u"biere"_s);
        QCOMPARE(liste->verticalScrollBar()->value(), 200);
        QCOMPARE(ecran->ongletCourant(), int(StockScreen::OngletStock));
    }

    void aTabComesBackAfresh()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Eau"_s, u"eau"_s, 0, 0), produitJson(2, u"Coca"_s, u"soft"_s, 9, 1)};
        const auto ecran = f.ouvrir();
        StockActuelTab *tab = ecran->stockActuelTab();
        rechercheDe(tab, u"rechercheProduit"_s)->setText(u"eau"_s);
        QCOMPARE(tab->produitsAffiches().size(), 1);
        // Leaving the stock tab and coming back resets it: the search is cleared and both products
        // show again.
        ecran->setOngletInitial(StockScreen::OngletMouvements);
        ecran->setOngletInitial(StockScreen::OngletStock);
        QCOMPARE(rechercheDe(tab, u"rechercheProduit"_s)->text(), QString());
        QCOMPARE(tab->produitsAffiches().size(), 2);
    }
};

// QTEST_MAIN supplies main and runs each private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(StockScreenTest)
#include "stock_screen_test.moc"
