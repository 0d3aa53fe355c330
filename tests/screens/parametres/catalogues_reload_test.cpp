// The settings screen's catalogue pages: a list that could not be read fails its own page only, with no
// count and nothing that creates or fills the catalogue over it; pool tariffs that could not be read offer
// no save; once loaded, a refresh of one page reads again only the lists that page shows, and the page
// keeps its search over the fresh lists.
#include "screens/parametres/housekeeping/housekeeping_tab.h"
#include "screens/parametres/housekeeping/personnel_hk_tab.h"
#include "screens/parametres/jeux/jeux_hotel_tab.h"
#include "screens/parametres/piscine/piscine_param_tab.h"
#include "screens/parametres/restaurant/config_resto_tab.h"
#include "screens/parametres/restaurant/tables_sub_tab.h"
#include "support/pannes_lecture.h"
#include "support/parametres_fixture.h"
#include "support/test_clock.h"
#include "widgets/card_grid_view.h"
#include "widgets/page_catalogue.h"
#include "widgets/search_field.h"
#include "widgets/sous_onglets.h"
#include "widgets/state_view.h"
#include "widgets/tab_page.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>

#include <map>

using namespace Qt::StringLiterals;

namespace CataloguesReloadTests {
// The catalogue page whose card list is named nom.
PageCatalogue *catalogue(QWidget *ecran, const QString &nom)
{
    for (PageCatalogue *page : ecran->findChildren<PageCatalogue *>())
        if (page->vue()->objectName() == nom)
            return page;
    return nullptr;
}

// The buttons a user can press on the page, by name.
QStringList boutons(QWidget *page)
{
    QStringList noms;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(page))
            noms.append(b->objectName());
    return noms;
}
} // namespace CataloguesReloadTests

class CataloguesReloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each list read fails in turn: its page shows "Réessayer" and nothing else (no empty catalogue, no
    // count, no button that creates or fills it), every other page shows its list, and "Réessayer" reads
    // its page's lists again. The lists of the settings reply fail by an unreadable row; the others every
    // way.
    void aFailedListFailsOnlyItsPage_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<PannesLecture::Panne>("panne");
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("badgeCompte"); // the tab's badge counts this list
        using Lecture = std::tuple<QString, int, QString, bool>;
        PannesLecture::lignes<Lecture>(
            {{u"get_salles_conference.php"_s, 1, u"listeSalles"_s, false},
             {u"get_tables_restaurant.php"_s, 2, u"listeTables"_s, true},
             {u"get_serveurs_restaurant.php"_s, 2, u"listeServeurs"_s, false},
             {u"get_agents_hk.php"_s, 3, u"listePersonnel"_s, true},
             {u"get_articles_pressing.php"_s, 3, u"listeArticlesPressing"_s, false},
             {u"get_jeux_hotel.php"_s, 4, u"listeJeux"_s, true}},
            [](const Lecture &l) { return std::get<0>(l); },
            [](QTestData &ligne, const Lecture &l, PannesLecture::Panne panne) {
                ligne << std::get<0>(l) << panne << std::get<1>(l) << std::get<2>(l) << std::get<3>(l);
            });
        const auto illisible = PannesLecture::Panne::LigneIllisible;
        QTest::newRow("rooms of the settings reply, unreadable row")
            << u"chambres"_s << illisible << 1 << u"listeChambres"_s << true;
        QTest::newRow("room types of the settings reply, unreadable row")
            << u"types_chambres"_s << illisible << 1 << u"listeTypes"_s << false;
        QTest::newRow("users of the settings reply, unreadable row")
            << u"utilisateurs"_s << illisible << 6 << u"listeUtilisateurs"_s << true;
    }
    void aFailedListFailsOnlyItsPage()
    {
        using namespace CataloguesReloadTests;
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        QFETCH(int, onglet);
        QFETCH(QString, liste);
        QFETCH(bool, badgeCompte);
        TestClock horloge;
        ParametresFixture f;
        const std::map<QString, QJsonArray *> cles{{u"chambres"_s, &f.chambres},
                                                   {u"types_chambres"_s, &f.types},
                                                   {u"utilisateurs"_s, &f.utilisateurs}};
        const bool dansLeReglage = cles.contains(script);
        const QJsonArray lus = dansLeReglage ? *cles.at(script) : QJsonArray();
        if (dansLeReglage)
            *cles.at(script) = PannesLecture::avecLigneIllisible(lus);
        else
            f.session.server.enqueue(script, PannesLecture::reponse(panne, {}));
        EcranParametres e(f, onglet);
        QVERIFY(e.tab<QWidget>());
        QTRY_VERIFY(!f.session.waiting());

        PageCatalogue *enPanne = catalogue(&e.screen, liste);
        QVERIFY(enPanne);
        QVERIFY(enPanne->enEchec());
        QCOMPARE(enPanne->etatVide(), QString());
        QCOMPARE(boutons(enPanne), QStringList{u"retryButton"_s});
        QCOMPARE(e.screen.badge(onglet)->isVisible(), !badgeCompte);
        if (auto *onglets = qobject_cast<SousOnglets *>(enPanne->parentWidget()->parentWidget())) {
            QWidget *compte =
                onglets->barre()->tabButton(onglets->pages()->indexOf(enPanne), QTabBar::RightSide);
            QVERIFY(!compte || !compte->isVisibleTo(onglets->barre()));
        }
        // Rooms are added and named under their types: without the types, their page fails with them.
        PageCatalogue *chambres = catalogue(&e.screen, u"listeChambres"_s);
        for (PageCatalogue *page : e.screen.findChildren<PageCatalogue *>())
            QVERIFY2(page == enPanne ||
                         (enPanne == catalogue(&e.screen, u"listeTypes"_s) && page == chambres) ||
                         !page->enEchec(),
                     qPrintable(page->vue()->objectName()));
        QCOMPARE(e.screen.tables().size(), liste == u"listeTables"_s ? 0 : 4);
        QCOMPARE(e.screen.findChild<TabPage *>(u"pagePiscine"_s)->state(), TabPage::State::Content);

        // The settings reply is shared for a moment: "Réessayer" is pressed past it.
        horloge.advance(1);
        if (dansLeReglage)
            *cles.at(script) = lus;
        const int lectures = f.session.server.count(dansLeReglage ? u"get_parametres.php"_s : script);
        enPanne->etatEchec()->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_VERIFY(!enPanne->enEchec());
        QCOMPARE(f.session.server.count(dansLeReglage ? u"get_parametres.php"_s : script), lectures + 1);
        QVERIFY(e.screen.badge(onglet)->isVisible());
        QVERIFY(!enPanne->etatVide().isEmpty() || enPanne->vue()->model()->rowCount() > 0);
    }

    // Room types that could not be read are no invitation to create them first: the rooms page, which
    // adds a room under a type, fails with "Réessayer" in place of "Créez d'abord des types de chambre",
    // whether the first load or a refresh of the page met the failure; "Réessayer" brings both back.
    void failedRoomTypesNeverAskToCreateThemFirst_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<FakeReply>("reponse"); // to the refresh's settings read
        const FakeReply aucune = FakeReply::html(500);
        QTest::newRow("unreadable type row, first load") << u"ligne"_s << aucune;
        QTest::newRow("types not a list, refresh") << u"liste"_s << aucune;
        QTest::newRow("HTTP 500, refresh") << QString() << FakeReply::html(500);
        QTest::newRow("refused, refresh") << QString() << FakeReply::error(u"Session expirée"_s);
        QTest::newRow("unreadable body, refresh") << QString() << FakeReply::json(QByteArray("{\"status\":"));
        QTest::newRow("time-out, refresh") << QString() << FakeReply::timeOut();
    }
    void failedRoomTypesNeverAskToCreateThemFirst()
    {
        using namespace CataloguesReloadTests;
        QFETCH(QString, cas);
        QFETCH(FakeReply, reponse);
        TestClock horloge;
        ParametresFixture f;
        const QJsonArray types = f.types;
        if (cas == u"ligne"_s)
            f.types = PannesLecture::avecLigneIllisible(types);
        EcranParametres e(f, 1);
        QVERIFY(e.tab<QWidget>());
        QTRY_VERIFY(!f.session.waiting());
        PageCatalogue *chambres = catalogue(&e.screen, u"listeChambres"_s);
        if (cas != u"ligne"_s) {
            QVERIFY(!chambres->enEchec());
            // The settings reply is shared for a moment: the refresh comes past it.
            horloge.advance(1);
            if (cas == u"liste"_s)
                f.session.server.enqueue(u"get_parametres.php"_s, FakeReply::success(QJsonObject{
                                                                      {u"hotel"_s, f.hotel},
                                                                      {u"chambres"_s, f.chambres},
                                                                      {u"types_chambres"_s, u"aucun"_s},
                                                                      {u"utilisateurs"_s, f.utilisateurs}}));
            else
                f.session.server.enqueue(u"get_parametres.php"_s, reponse);
            e.screen.findChild<TabPage *>(u"pageHebergement"_s)->reload();
            QTRY_VERIFY(catalogue(&e.screen, u"listeTypes"_s)->enEchec());
            QTRY_VERIFY(!f.session.waiting());
        }
        QVERIFY(catalogue(&e.screen, u"listeTypes"_s)->enEchec());
        QVERIFY(chambres->enEchec());
        QCOMPARE(boutons(chambres), QStringList{u"retryButton"_s});
        QVERIFY(!chambres->findChild<QWidget *>(u"avertissementTypes"_s)->isVisibleTo(chambres));

        horloge.advance(1);
        f.types = types;
        chambres->etatEchec()->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_VERIFY(!chambres->enEchec());
        QVERIFY(!catalogue(&e.screen, u"listeTypes"_s)->enEchec());
        QVERIFY(!chambres->findChild<QWidget *>(u"avertissementTypes"_s)->isVisibleTo(chambres));
        QCOMPARE(e.screen.chambres().size(), 3);
    }

    // Tariffs that could not be read are never shown as stored ones (0 / 5 000 / 5 000) nor saved over
    // them: the page fails with "Réessayer", which reads them again.
    void failedPoolTariffsOfferNoSave_data()
    {
        PannesLecture::pannesDUneLecture();
    }
    void failedPoolTariffsOfferNoSave()
    {
        QFETCH(PannesLecture::Panne, panne);
        ParametresFixture f;
        // A tariffs reply whose "data" is no record stands for an unreadable one.
        f.session.server.enqueue(u"get_tarifs_piscine.php"_s, PannesLecture::reponse(panne, {}));
        EcranParametres e(f, 5);
        QVERIFY(e.tab<QWidget>());
        auto *page = e.screen.findChild<TabPage *>(u"pagePiscine"_s);
        QTRY_COMPARE(page->state(), TabPage::State::Failed);
        QVERIFY(!e.screen.findChild<PiscineParamTab *>());
        QCOMPARE(e.screen.findChild<TabPage *>(u"pageJeux"_s)->state(), TabPage::State::Content);
        QCOMPARE(e.screen.jeux().size(), 3);
        page->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        auto *tab = e.screen.findChild<PiscineParamTab *>();
        QVERIFY(tab);
        QCOMPARE(tab->tarifsSaisis()->tarifExterne, 5000.0);
        QCOMPARE(f.session.server.count(u"save_tarifs_piscine.php"_s), 0);
    }

    void aRefreshReadsOnlyWhatItsPageShows_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("lectures");
        QTest::newRow("restaurant") << 2 << u"pageRestauration"_s
                                    << QStringList{u"get_serveurs_restaurant.php"_s,
                                                   u"get_tables_restaurant.php"_s};
        QTest::newRow("housekeeping") << 3 << u"pageHousekeeping"_s
                                      << QStringList{u"get_agents_hk.php"_s, u"get_articles_pressing.php"_s};
        QTest::newRow("games") << 4 << u"pageJeux"_s << QStringList{u"get_jeux_hotel.php"_s};
    }

    void aRefreshReadsOnlyWhatItsPageShows()
    {
        QFETCH(int, onglet);
        QFETCH(QString, page);
        QFETCH(QStringList, lectures);
        ParametresFixture f;
        EcranParametres e(f, onglet);
        QVERIFY(e.tab<QWidget>());
        const qsizetype avant = f.session.server.requests().size();
        f.tables.removeFirst();
        f.personnel.removeFirst();
        f.jeux.removeFirst();
        e.screen.findChild<TabPage *>(page)->reload();
        QTRY_COMPARE(f.session.server.requests().size(), avant + lectures.size());
        QTRY_COMPARE(e.screen.findChild<TabPage *>(page)->state(), TabPage::State::Content);
        QStringList lus;
        for (const RecordedRequest &r : f.session.server.requests().mid(avant))
            lus.append(r.script);
        lus.sort();
        QCOMPARE(lus, lectures);
    }

    void theSearchStaysOverTheFreshList()
    {
        ParametresFixture f;
        EcranParametres e(f, 2);
        auto *resto = e.tab<ConfigRestoTab>();
        QVERIFY(resto);
        resto->tables()->recherche()->setText(u"t"_s);
        QCOMPARE(resto->tables()->filtrees().size(), 2);
        f.tables.removeFirst();
        e.screen.findChild<TabPage *>(u"pageRestauration"_s)->reload();
        QTRY_COMPARE(e.screen.tables().size(), 3);
        QCOMPARE(resto->tables()->recherche()->text(), u"t"_s);
        QCOMPARE(resto->tables()->filtrees().size(), 1);
        QCOMPARE(e.screen.badge(2)->text(), u"3"_s);
    }
};

QTEST_MAIN(CataloguesReloadTest)
#include "catalogues_reload_test.moc"
