// The reports tab against the fake server: the period's summary and cash state from the receivables (a
// failed read said as such, a negative cash value kept), a report generated, listed first and previewed,
// the server's reports after it, and the generated ones gone in a session into another hotel.
#include "base/formatters.h"
#include "screens/statistiques/rapports/rapports_tab.h"
#include "support/json_text.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/material_icons.h"
#include "widgets/pdf_preview_dialog.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace rapports_tab_test {

const QDateTime maintenant(QDate(2026, 3, 31), QTime(10, 0));

// 31 March: 100 000 of revenue (lodging 80 000, restaurant 20 000), 4 rooms of 10 occupied.
QList<StatJour> unJour()
{
    return {StatJour(QDate(2026, 3, 31), 4, 10, 80000, 70000, 20000, 0, 0, 0, 0, 0)};
}

struct Bureau
{
    Bureau()
        : horloge(maintenant)
        , s(1)
    {
        // 150 000 granted in the period; 20 000 repaid in it on a receivable of February.
        s.server.on(u"get_creances.php"_s,
                    FakeReply::success(
                        QJsonDocument::fromJson(
                            jsonText("[{'id':1,'montant_total':150000,'created_at':'2026-03-31 08:00:00',"
                                     "'reglements':[]},"
                                     "{'id':2,'montant_total':50000,'created_at':'2026-02-10 08:00:00',"
                                     "'reglements':[{'id':9,'montant':20000,'created_at':'2026-03-31 "
                                     "09:00:00'}]}]"))
                            .array()));
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{
                                                 {u"hotel"_s, QJsonObject{{u"nom"_s, u"Hôtel du Lac"_s}}}}));
    }

    RapportsTab &ouvrir(QList<StatJour> jours = unJour(), QList<RapportGenere> serveur = {})
    {
        tab = std::make_unique<RapportsTab>(s.auth, std::move(jours), QDate(2026, 3, 31), QDate(2026, 3, 31),
                                            std::move(serveur));
        tab->resize(700, 1000);
        tab->show();
        return *tab;
    }

    QString texte(const QString &nom) const { return tab->findChild<QLabel *>(nom)->text(); }

    TestClock horloge;
    SignedInSession s;
    std::unique_ptr<RapportsTab> tab;
};

} // namespace rapports_tab_test

class RapportsTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryAndCash()
    {
        using namespace rapports_tab_test;
        Bureau b;
        RapportsTab &tab = b.ouvrir();
        QCOMPARE(b.texte(u"titreResume"_s), u"Rapport journalier"_s);
        QCOMPARE(b.texte(u"datesResume"_s), u"mardi 31 mars 2026"_s);
        QCOMPARE(b.texte(u"badgeJours"_s), u"1 JOUR"_s);
        QCOMPARE(b.texte(u"kpi0"_s), u"40.0%"_s);
        QCOMPARE(b.texte(u"kpi1"_s), u"4 / 10"_s);
        QTRY_VERIFY(tab.caisse().creditAccorde.has_value());
        QCOMPARE(*tab.caisse().creditAccorde, 150000.0);
        QCOMPARE(*tab.caisse().creditRecupere, 20000.0);
        // The same figure as the report's: negative, never raised to 0.
        QCOMPARE(b.texte(u"valeurCaisse"_s), Formatters::montant(-30000));
        Screenshots::inBothThemes([&](bool dark) {
            QCoreApplication::processEvents(); // the layout after the theme change
            Screenshots::save(&tab, dark ? u"rapports-tab-dark"_s : u"rapports-tab-light"_s);
        });
    }

    // The card's average of occupied rooms is the one the report's PDF prints: 16.5 reads 17, not 16.
    void occupiedRoomsAsTheReportPrintsThem()
    {
        using namespace rapports_tab_test;
        Bureau b;
        b.ouvrir({StatJour(QDate(2026, 3, 30), 16, 30, 0, 0, 0, 0, 0, 0, 0, 0),
                  StatJour(QDate(2026, 3, 31), 17, 30, 0, 0, 0, 0, 0, 0, 0, 0)});
        QCOMPARE(b.texte(u"kpi1"_s), u"17 / 30"_s);
    }

    void failedReceivablesAreSaidSo()
    {
        using namespace rapports_tab_test;
        Bureau b;
        b.s.server.on(u"get_creances.php"_s, FakeReply::html(500));
        RapportsTab &tab = b.ouvrir();
        QTRY_COMPARE(b.texte(u"creditAccorde"_s), u"Non disponible"_s);
        QCOMPARE(b.texte(u"creditRecupere"_s), u"Non disponible"_s);
        QCOMPARE(b.texte(u"valeurCaisse"_s), u"Non disponible"_s);
        QVERIFY(!tab.caisse().valeurCaisse());
    }

    void emptyPeriod()
    {
        using namespace rapports_tab_test;
        Bureau b;
        RapportsTab &tab = b.ouvrir({});
        QVERIFY(!tab.findChild<QLabel *>(u"titreResume"_s));
        QVERIFY(!tab.generer()->isEnabled());
    }

    // Generated, the report comes first with its document, before the server's; a session into another
    // hotel no longer lists it.
    void generatedListedFirstThenGoneInAnotherHotel()
    {
        using namespace rapports_tab_test;
        Bureau b;
        const QList<RapportGenere> serveur{RapportGenere(7, u"mensuel"_s, maintenant.addDays(-3))};
        RapportsTab &tab = b.ouvrir(unJour(), serveur);
        QTRY_VERIFY(tab.caisse().creditAccorde.has_value());
        QTest::mouseClick(tab.generer(), Qt::LeftButton);
        QTRY_COMPARE(tab.rapports().size(), 2);
        QCOMPARE(tab.rapports().first().id, maintenant.toMSecsSinceEpoch());
        QCOMPARE(tab.rapports().first().type, u"periode"_s);
        QCOMPARE(tab.rapports().last().id, 7);
        QTRY_VERIFY(tab.findChild<PdfPreviewDialog *>());
        QVERIFY(tab.lignesRapports().first()->findChild<QToolButton *>(u"pdf"_s)->isEnabled());
        QVERIFY(!tab.lignesRapports().last()->findChild<QToolButton *>(u"pdf"_s)->isEnabled());
        QVERIFY(!tab.generer()->isBusy());

        // Another visit of the tab in the same session still lists it.
        RapportsTab &encore = b.ouvrir(unJour(), serveur);
        QCOMPARE(encore.rapports().size(), 2);

        b.s.auth.deconnecter();
        b.s.prefs.set(u"auth_token"_s, u"autre"_s);
        b.s.prefs.set(u"hotel_id"_s, 2);
        b.s.auth.chargerSession();
        RapportsTab &ailleurs = b.ouvrir(unJour(), {});
        QVERIFY(ailleurs.rapports().isEmpty());
    }

    // Left while the hotel's name is read for the report: the tab is not touched again, and the report,
    // made from the period pressed on, is still listed by the next visit.
    void leftWhileTheReportIsMade()
    {
        using namespace rapports_tab_test;
        Bureau b;
        b.s.server.on(u"get_parametres.php"_s,
                      FakeReply::success(QJsonObject{{u"hotel"_s, QJsonObject{{u"nom"_s, u"Lac"_s}}}})
                          .heldUntilReleased());
        RapportsTab &tab = b.ouvrir();
        QTRY_VERIFY(tab.caisse().creditAccorde.has_value());
        QTest::mouseClick(tab.generer(), Qt::LeftButton);
        QTRY_COMPARE(b.s.server.count(u"get_parametres.php"_s), 1);
        b.tab.reset();
        QCOMPARE(b.s.server.release(u"get_parametres.php"_s), 1);
        QTRY_VERIFY(!b.s.waiting());
        QCoreApplication::processEvents();
        RapportsTab &encore = b.ouvrir(unJour(), {});
        QCOMPARE(encore.rapports().size(), 1);
        QCOMPARE(encore.rapports().first().type, u"periode"_s);
    }

    void whenMade_data()
    {
        QTest::addColumn<int>("heures");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("23 hours, the day before") << 23 << u"Aujourd'hui à 11:00"_s;
        QTest::newRow("30 hours") << 30 << u"Hier à 04:00"_s;
        QTest::newRow("49 hours") << 49 << u"29 mars 2026 à 09:00"_s;
    }
    void whenMade()
    {
        using namespace rapports_tab_test;
        QFETCH(int, heures);
        QFETCH(QString, attendu);
        QCOMPARE(RapportsTab::quand(maintenant.addSecs(-3600 * heures), maintenant), attendu);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<char16_t>("icone");
        // A month's report has its own calendar, not the daily report's.
        QTest::newRow("mensuel") << u"mensuel"_s << u"Rapport mensuel"_s << MaterialIcons::calendarMonth;
        QTest::newRow("annuel") << u"annuel"_s << u"Rapport annuel"_s << MaterialIcons::barChart;
        QTest::newRow("periode") << u"periode"_s << u"Rapport de période"_s << MaterialIcons::pictureAsPdf;
        QTest::newRow("unlisted") << u"hebdo"_s << u"Rapport journalier"_s << MaterialIcons::calendarToday;
    }
    void kinds()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(char16_t, icone);
        QCOMPARE(RapportsTab::genre(type).label, label);
        QCOMPARE(RapportsTab::genre(type).icone, icone);
    }
};

QTEST_MAIN(RapportsTabTest)
#include "rapports_tab_test.moc"
