// The taxes tab: loading, a failed read, no tax under the regime, and the full view with the regime's
// rates, the synthesis, the VAT per service type as the report prints it, and the total cards.
#include "documents/pdf_formats.h"
#include "documents/taxes_pdf.h"
#include "pdf/pdf_output.h"
#include "screens/statistiques/statistiques_screen.h"
#include "screens/statistiques/taxes/taxes_tab.h"
#include "support/pdf_read_back.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "widgets/busy_button.h"
#include "widgets/scrolling_row.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace taxes_tab_test {

StatTaxes taxes(QString regime, double tva, double tdt, double tdtUnit = 1000)
{
    return StatTaxes(u"2026-03-01"_s, u"2026-03-31"_s, std::move(regime), u"FCFA"_s, 18, 10, tdtUnit, true,
                     12, 160000, tva, tdt, 160000 + tva + tdt,
                     {LigneTaxeService(u"nuitee"_s, 100000, 18, 18000, 118000),
                      LigneTaxeService(u"restaurant"_s, 50000, 18, 9000, 59000),
                      LigneTaxeService(u"piscine"_s, 10000, 0, 0, 10000)});
}

QString texte(const QWidget &tab, const QString &nom)
{
    const auto *label = tab.findChild<QLabel *>(nom);
    return label ? label->text() : u"<absent>"_s;
}

// A print dialog during which the tab that asked is deleted (its window closed, the module left).
struct SortieQuiFermeLOnglet final : PdfOutput
{
    bool demandee = false;
    bool peutImprimer() const override { return true; }
    bool choisirImprimante(QPrinter &, int, QWidget *parent) override
    {
        demandee = true;
        delete parent;
        return false;
    }
    QString choisirFichier(const QString &, QWidget *) override { return {}; }
};

} // namespace taxes_tab_test

class TaxesTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void states_data()
    {
        QTest::addColumn<bool>("chargement");
        QTest::addColumn<std::optional<StatTaxes>>("stats");
        QTest::addColumn<QString>("message");
        QTest::newRow("loading") << true << std::optional<StatTaxes>()
                                 << u"Chargement des données fiscales…"_s;
        QTest::newRow("failed") << false << std::optional<StatTaxes>()
                                << u"Impossible de charger les données fiscales"_s;
        QTest::newRow("no regime, no TDT")
            << false << std::optional(taxes_tab_test::taxes({}, 0, 0))
            << u"Le régime fiscal configuré (non défini) ne génère pas de TVA, et aucune TDT n'est paramétrée."_s;
    }
    void states()
    {
        QFETCH(bool, chargement);
        QFETCH(std::optional<StatTaxes>, stats);
        QFETCH(QString, message);
        SignedInSession s;
        TaxesTab tab(s.auth, stats, chargement);
        QCOMPARE(taxes_tab_test::texte(tab, u"texteEtat"_s), message);
        // While it loads, the tab shows work under way, not a still picture.
        QCOMPARE(tab.findChild<QProgressBar *>() != nullptr, chargement);
        QVERIFY(!tab.findChild<BusyButton *>(u"imprimer"_s));
    }

    void fullView()
    {
        using namespace taxes_tab_test;
        SignedInSession s;
        TaxesTab tab(s.auth, std::nullopt, true);
        tab.resize(900, 1000);
        tab.show();
        const StatTaxes stats = taxes(u"rni"_s, 27000, 12000, 0);
        tab.setStats(stats, false);
        QCOMPARE(texte(tab, u"regime"_s), u"Régime fiscal : rni"_s);
        QCOMPARE(texte(tab, u"tauxRegime"_s), u"TVA Hébergement/Resto : 18 %  ·  TVA Autres : 10 %"_s);
        QCOMPARE(texte(tab, u"totalTva"_s), TaxesTab::montant(27000, u"FCFA"_s));
        QCOMPARE(texte(tab, u"totalTdt"_s), TaxesTab::montant(12000, u"FCFA"_s));
        QCOMPARE(texte(tab, u"cellule_piscine_2"_s), u"—"_s);
        // The VAT of each service as the report prints it.
        const PdfReadBack pdf(*buildTaxesPdf(u"Lac"_s, stats, QDate(2026, 4, 1)));
        for (const LigneTaxeService &l : stats.services) {
            const QString tva = texte(tab, u"cellule_%1_3"_s.arg(l.type));
            QVERIFY(pdf.allText().contains(
                PdfReadBack::plain(l.label() + u' ' + TaxesTab::montant(l.montantHt, u"FCFA"_s))));
            QVERIFY2(pdf.allText().contains(PdfReadBack::plain(tva)), qPrintable(tva));
        }
        // The VAT column in the size of its row, on the same line.
        QApplication::processEvents();
        for (const LigneTaxeService &l : stats.services) {
            const auto *base = tab.findChild<QLabel *>(u"cellule_%1_1"_s.arg(l.type));
            const auto *tva = tab.findChild<QLabel *>(u"cellule_%1_3"_s.arg(l.type));
            QCOMPARE(tva->font().pixelSize(), base->font().pixelSize());
            QVERIFY(qAbs(tva->geometry().center().y() - base->geometry().center().y()) <= 1);
        }
        QVERIFY(tab.findChild<QWidget *>(u"carteTva"_s));
        QVERIFY(texte(*tab.findChild<QWidget *>(u"carteTdt"_s), u"sousTitre"_s).endsWith(u" — incluse"_s));
        QVERIFY(tab.findChild<BusyButton *>(u"imprimer"_s)->isEnabled());
        Screenshots::inBothThemes([&](bool dark) {
            QCoreApplication::processEvents(); // the layout after the theme change
            Screenshots::save(&tab, dark ? u"taxes-tab-dark"_s : u"taxes-tab-light"_s);
        });
    }

    // Below 600 pixels the table keeps its columns at fixed widths, in smaller type, with the rate written
    // "18%", and scrolls sideways; wider, the service's column takes the room left. Either way every
    // figure stays whole.
    void narrowTableKeepsItsColumnsAndScrolls()
    {
        using namespace taxes_tab_test;
        SignedInSession s;
        const StatTaxes stats = taxes(u"rni"_s, 27000, 12000, 0);
        TaxesTab tab(s.auth, stats, false);
        tab.resize(900, 1000);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        const auto cellule = [&tab](int colonne) {
            return tab.findChild<QLabel *>(u"cellule_nuitee_%1"_s.arg(colonne));
        };
        const auto service = [&tab] { return tab.findChild<QWidget *>(u"service_nuitee"_s); };
        const auto largeurs = [&] {
            QList<int> l{service()->parentWidget()->width()};
            for (int c = 1; c <= 4; ++c)
                l << cellule(c)->width();
            return l;
        };
        QCOMPARE(cellule(2)->text(), u"18 %"_s);
        QVERIFY(!tab.findChild<ScrollingRow *>());
        const int serviceLarge = service()->width();
        const int policeLarge = cellule(1)->fontInfo().pixelSize();
        tab.resize(1100, 1000);
        QTRY_VERIFY(service()->width() > serviceLarge);

        tab.resize(560, 1000);
        QTRY_VERIFY(tab.findChild<ScrollingRow *>());
        QCOMPARE(cellule(2)->text(), u"18%"_s);
        QVERIFY(cellule(1)->fontInfo().pixelSize() < policeLarge);
        const QList<int> etroites = largeurs();
        tab.resize(320, 1000);
        QTRY_COMPARE(largeurs(), etroites);
        auto *defilement = tab.findChild<ScrollingRow *>();
        QTRY_VERIFY(defilement->horizontalScrollBar()->maximum() > 0);
        for (const LigneTaxeService &l : stats.services)
            for (int c = 1; c <= 4; ++c) {
                const QLabel *figure = tab.findChild<QLabel *>(u"cellule_%1_%2"_s.arg(l.type).arg(c));
                QVERIFY2(figure->width() >= figure->sizeHint().width(), qPrintable(figure->objectName()));
            }
        QCOMPARE(cellule(4)->text(), TaxesTab::montant(118000, u"FCFA"_s));

        tab.resize(900, 1000);
        QTRY_VERIFY(!tab.findChild<ScrollingRow *>());
        QCOMPARE(cellule(2)->text(), u"18 %"_s);
    }

    // A lodging row's total with tax holds the tourist tax of its nights: the tab, wide or narrow, and
    // the report it prints show the server's 130 000, not base + VAT.
    void rowTotalWithTaxIsTheServers_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::newRow("wide") << 900;
        QTest::newRow("narrow") << 480;
    }
    void rowTotalWithTaxIsTheServers()
    {
        QFETCH(int, largeur);
        SignedInSession s;
        const StatTaxes stats(u"2026-03-01"_s, u"2026-03-31"_s, u"RNI"_s, u"FCFA"_s, 18, 18, 1000, true, 12,
                              150000, 27000, 12000, 189000,
                              {LigneTaxeService(u"nuitee"_s, 100000, 18, 18000, 130000),
                               LigneTaxeService(u"restaurant"_s, 50000, 18, 9000, 59000)});
        TaxesTab tab(s.auth, stats, false);
        tab.resize(largeur, 1000);
        tab.show();
        QCOMPARE(taxes_tab_test::texte(tab, u"cellule_nuitee_4"_s), TaxesTab::montant(130000, u"FCFA"_s));
        QCOMPARE(taxes_tab_test::texte(tab, u"cellule_restaurant_4"_s), TaxesTab::montant(59000, u"FCFA"_s));
        QCOMPARE(taxes_tab_test::texte(tab, u"totalTtc"_s), TaxesTab::montant(189000, u"FCFA"_s));
        const PdfReadBack pdf(*buildTaxesPdf(u"Lac"_s, stats, QDate(2026, 4, 1)));
        const QString t = pdf.allText();
        QVERIFY(t.contains(u"Hébergement 100 000 FCFA 18 % 18 000 FCFA 130 000 FCFA"_s));
        QVERIFY(t.contains(u"Restauration 50 000 FCFA 18 % 9 000 FCFA 59 000 FCFA"_s));
        QVERIFY(t.contains(u"Total TTC 189 000 FCFA"_s));
    }

    // Opened on its tab, the screen hands the tab the tax report once it is read.
    void shownByTheStatisticsScreen()
    {
        SignedInSession s;
        s.server.on(u"get_statistiques.php"_s, [](const RecordedRequest &r) {
            if (r.query.queryItemValue(u"rapports"_s) == u"1")
                return FakeReply::success(QJsonObject{{u"rapports"_s, QJsonArray()}});
            return FakeReply::success(QJsonArray());
        });
        s.server.on(u"get_stat_taxes.php"_s,
                    FakeReply::success(QJsonObject{{u"regime_fiscal"_s, u"RNI"_s}, {u"total_tva"_s, 900}}));
        StatistiquesScreen screen(s.auth, 3, u"nav_8_1"_s);
        screen.show();
        QTRY_VERIFY(!screen.chargementTaxes());
        auto *tab = qobject_cast<TaxesTab *>(screen.vue(3));
        QVERIFY(tab);
        QCOMPARE(taxes_tab_test::texte(*tab, u"totalTva"_s), TaxesTab::montant(900, u"FCFA"_s));
    }

    // The print dialog turns an event loop of its own: a tab deleted meanwhile is not touched afterwards.
    void deletedWhileThePrintDialogIsOpen()
    {
        using namespace taxes_tab_test;
        SignedInSession s;
        QPointer<TaxesTab> tab = new TaxesTab(s.auth, taxes(u"rni"_s, 27000, 12000), false);
        SortieQuiFermeLOnglet sortie;
        tab->setPdfOutput(sortie);
        tab->findChild<BusyButton *>(u"imprimer"_s)->click();
        QTRY_VERIFY(!tab);
        QVERIFY(sortie.demandee);
        QVERIFY(!s.waiting());
    }

    // Another regime with TDT collected: the full view, no VAT line in the banner.
    void tdtOnly()
    {
        using namespace taxes_tab_test;
        SignedInSession s;
        TaxesTab tab(s.auth, taxes({}, 0, 12000), false);
        QCOMPARE(texte(tab, u"regime"_s), u"Régime fiscal : Non défini"_s);
        QCOMPARE(texte(tab, u"tauxRegime"_s), u"<absent>"_s);
        QVERIFY(!tab.findChild<QWidget *>(u"carteTva"_s));
        QVERIFY(tab.findChild<QWidget *>(u"carteTdt"_s));
    }
};

QTEST_MAIN(TaxesTabTest)
#include "taxes_tab_test.moc"
