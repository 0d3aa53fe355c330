// The settings screen's catalogue pages once loaded: a refresh of one reads again only the lists that page
// shows, and the page keeps its search over the fresh lists.
#include "screens/parametres/housekeeping/housekeeping_tab.h"
#include "screens/parametres/housekeeping/personnel_hk_tab.h"
#include "screens/parametres/jeux/jeux_hotel_tab.h"
#include "screens/parametres/restaurant/config_resto_tab.h"
#include "screens/parametres/restaurant/tables_sub_tab.h"
#include "support/parametres_fixture.h"
#include "widgets/search_field.h"
#include "widgets/tab_page.h"

using namespace Qt::StringLiterals;

class CataloguesReloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
