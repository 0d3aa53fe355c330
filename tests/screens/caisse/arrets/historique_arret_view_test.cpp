// The closing history of a department against the fake server: its filters, table and cards, empty and
// failed loads, the reload after a closing, and the document it prints and exports.
#include "screens/caisse/arrets/historique_arret_view.h"
#include "support/pdf_read_back.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/sortie_de_test.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/date_chip.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Tests a department's closing history view. Each test starts from a signed-in session whose fake
// server answers get_historique_arrets.php with prepared closing rows. The Historique helper owns
// the session and the view, finds chips, the agent menu, buttons and the table by object name, and
// reads the table's transaction-count column to tell which closings are on show. Filters, the
// agent menu and the width switch are checked to work on the loaded rows with no new request.
// Loads, retries and setCompteurArrets are checked through the server's request count and the page
// state. Printing and PDF export go through a SortieDeTest and are read back with PdfReadBack.
const QString script = u"get_historique_arrets.php"_s;

// A closing known in the tests by its transaction count.
QJsonObject arret(int tx, const QString &createdAt, const QString &agent = {})
{
    // id equals tx, so the count column doubles as the row's identity. Cash is 1 000 by the system
    // and 500 counted, giving a gap of -500. Transfer is 4 000, and the period ends at createdAt.
    QJsonObject row{{u"id"_s, tx},
                    {u"created_at"_s, createdAt},
                    {u"periode_debut"_s, u"2026-03-01 08:00:00"_s},
                    {u"periode_fin"_s, createdAt},
                    {u"nb_transactions"_s, tx},
                    {u"sys_especes"_s, 1000},
                    {u"sys_mobile"_s, 0},
                    {u"sys_carte"_s, 0},
                    {u"sys_transfert"_s, 4000},
                    {u"cnt_especes"_s, 500},
                    {u"cnt_mobile"_s, 0},
                    {u"cnt_carte"_s, 0},
                    {u"ecart_especes"_s, -500},
                    {u"ecart_mobile"_s, 0},
                    {u"ecart_carte"_s, 0}};
    // agent_nom is added only when an agent is given. The fourth row has none.
    if (!agent.isEmpty())
        row.insert(u"agent_nom"_s, agent);
    return row;
}

// Around the edges of 5 and 6 March 2026.
const QJsonArray quatreArrets{
    arret(1, u"2026-03-05 00:00:00"_s, u"Koffi"_s), arret(2, u"2026-03-04 23:59:59"_s, u"Awa Diallo"_s),
    arret(3, u"2026-03-06 23:59:59"_s, u"Koffi"_s), arret(4, u"2026-03-07 00:00:00"_s)};

// Declares the session before the view, so the view is destroyed first and never outlives the
// session it was built with.
struct Historique
{
    explicit Historique(const QJsonArray &rows = quatreArrets, const QString &service = u"restaurant"_s)
    {
        // The reply is registered before the view is built, because the view asks for its history
        // without any further call.
        s.server.on(script, FakeReply::success(rows));
        view = std::make_unique<HistoriqueArretView>(s.auth, service, AppTheme::departmentColor(service));
        view->resize(1000, 700);
        view->show();
    }

    // The transaction counts of the closings on show, in their order.
    QList<int> shown() const
    {
        QList<int> counts;
        const QAbstractItemModel *model = table()->model();
        // Column 2 holds nb_transactions, which arret() sets equal to the id.
        for (int row = 0; row < model->rowCount(); ++row)
            counts.append(model->index(row, 2).data().toInt());
        return counts;
    }
    QTableView *table() const { return view->findChild<QTableView *>(u"tableauHisto"_s); }
    DateChip *chip(const QString &name) const { return view->findChild<DateChip *>(name); }
    QToolButton *agentChip() const { return view->findChild<QToolButton *>(u"chipAgent"_s); }
    QPushButton *button(const QString &name) const { return view->findChild<QPushButton *>(name); }
    QStringList menu() const
    {
        QStringList texts;
        for (QAction *action : view->findChild<QMenu *>(u"menuAgents"_s)->actions())
            texts.append(action->text());
        return texts;
    }
    void chooseAgent(const QString &text) const
    {
        // Triggers every action whose text matches exactly. An unknown name triggers nothing.
        for (QAction *action : view->findChild<QMenu *>(u"menuAgents"_s)->actions())
            if (action->text() == text)
                action->trigger();
    }

    SignedInSession s;
    std::unique_ptr<HistoriqueArretView> view;
};
} // namespace

class HistoriqueArretViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data()
    {
        QTest::addColumn<std::optional<QDate>>("du");
        QTest::addColumn<std::optional<QDate>>("au");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QList<int>>("shown");
        const std::optional<QDate> none;
        const auto day = [](int d) { return std::optional(QDate(2026, 3, d)); };
        // Rows stay in server order, not date order, so an unfiltered list reads 1, 2, 3, 4.
        QTest::newRow("none") << none << none << QString() << QList<int>{1, 2, 3, 4};
        // A from-day keeps closings from its first second: row 1 at midnight stays, while row 2,
        // one second earlier, goes.
        QTest::newRow("from the first moment of the day")
            << day(5) << none << QString() << QList<int>{1, 3, 4};
        // A to-day keeps closings up to its last second: row 3 at 23:59:59 stays, while row 4 at
        // the next midnight goes.
        QTest::newRow("to its last second") << none << day(6) << QString() << QList<int>{1, 2, 3};
        QTest::newRow("one day") << day(5) << day(5) << QString() << QList<int>{1};
        QTest::newRow("an agent") << none << none << u"Koffi"_s << QList<int>{1, 3};
        QTest::newRow("an agent and a day") << day(6) << none << u"Koffi"_s << QList<int>{3};
        // A from-day after the to-day shows nothing; the two are not swapped.
        QTest::newRow("from after to") << day(7) << day(5) << QString() << QList<int>{};
    }
    void filters()
    {
        QFETCH(std::optional<QDate>, du);
        QFETCH(std::optional<QDate>, au);
        QFETCH(QString, agent);
        QFETCH(QList<int>, shown);
        Historique h;
        // Filters are set only once the rows have loaded.
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        // The reset button is hidden while no filter is set.
        QVERIFY(!h.view->findChild<QToolButton *>(u"reinitialiser"_s)->isVisibleTo(h.view.get()));

        h.chip(u"chipDu"_s)->setDate(du);
        h.chip(u"chipAu"_s)->setDate(au);
        if (!agent.isEmpty())
            h.chooseAgent(agent);
        QCOMPARE(h.shown(), shown);
        // The buttons stay on show; they act only on something.
        QVERIFY(h.button(u"imprimer"_s)->isVisibleTo(h.view.get()));
        // An empty result leaves both buttons on show but disabled, and shows the no-result label.
        QCOMPARE(h.button(u"imprimer"_s)->isEnabled(), !shown.isEmpty());
        QCOMPARE(h.button(u"exporterPdf"_s)->isEnabled(), !shown.isEmpty());
        QCOMPARE(h.view->findChild<QLabel *>(u"aucunResultat"_s)->isVisibleTo(h.view.get()), shown.isEmpty());

        // "Réinitialiser" is there while a filter is set, and sets them all back.
        auto *reset = h.view->findChild<QToolButton *>(u"reinitialiser"_s);
        QCOMPARE(reset->isVisibleTo(h.view.get()), du || au || !agent.isEmpty());
        if (reset->isVisibleTo(h.view.get())) {
            reset->click();
            QCOMPARE(h.shown(), (QList<int>{1, 2, 3, 4}));
            QVERIFY(!reset->isVisibleTo(h.view.get()));
            QCOMPARE(h.agentChip()->text(), u"Agent"_s);
        }
        QCOMPARE(h.s.server.count(script), 1); // filtering asks nothing of the server
    }

    void agentMenu()
    {
        Historique h;
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        // Names are sorted and duplicates removed. Koffi appears twice and row 4 has no name,
        // giving two entries.
        QCOMPARE(h.view->agents(), (QStringList{u"Awa Diallo"_s, u"Koffi"_s}));
        // The menu puts its clear-the-filter entry before the names.
        QCOMPARE(h.menu(), (QStringList{u"Tous les agents"_s, u"Awa Diallo"_s, u"Koffi"_s}));
        QVERIFY(h.agentChip()->isEnabled());
        h.chooseAgent(u"Awa Diallo"_s);
        QCOMPARE(h.agentChip()->text(), u"Awa Diallo"_s);
        QCOMPARE(h.shown(), QList<int>{2});
        h.chooseAgent(u"Tous les agents"_s);
        QCOMPARE(h.agentChip()->text(), u"Agent"_s);
        QCOMPARE(h.shown(), (QList<int>{1, 2, 3, 4}));
    }

    void agentChipInertWithoutNames()
    {
        Historique h(QJsonArray{arret(1, u"2026-03-05 10:00:00"_s), arret(2, u"2026-03-06 10:00:00"_s)});
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        // With no agent names at all, the agent chip is disabled and the agent column shows a
        // dash.
        QVERIFY(!h.agentChip()->isEnabled());
        QCOMPARE(h.table()->model()->index(0, 7).data().toString(), u"—"_s);
    }

    void tableFromSixHundredPixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        // 600 px is the first width that shows the table. At 599 px the cards show instead.
        QTest::newRow("600: table") << 600 << true;
        QTest::newRow("599: cards") << 599 << false;
    }
    void tableFromSixHundredPixels()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        Historique h;
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        h.view->resize(width, 700);
        QCOMPARE(h.table()->isVisibleTo(h.view.get()), table);
        QCOMPARE(h.view->findChild<CardListView *>(u"cartesMobile"_s)->isVisibleTo(h.view.get()), !table);
    }

    // The table says what each row holds: the total counts room charges, which have no column.
    void tableTexts()
    {
        Historique h;
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        const QAbstractItemModel *model = h.table()->model();
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), u"Espèces"_s);
        // Dates show as day/month/year hours:minutes. The period column joins its start and end
        // with an arrow.
        QCOMPARE(model->index(0, 0).data().toString(), u"05/03/2026 00:00"_s);
        QCOMPARE(model->index(0, 1).data().toString(), u"01/03/2026 08:00 → 05/03/2026 00:00"_s);
        // Each payment column shows system, counted and gap for row 1, with thousands split by a
        // space.
        QCOMPARE(PdfReadBack::plain(model->index(0, 3).data().toString()),
                 u"sys 1 000 FCFA · compté 500 FCFA · écart -500 FCFA"_s);
        QCOMPARE(PdfReadBack::plain(model->index(0, 4).data().toString()),
                 u"sys 0 FCFA · compté 0 FCFA · écart 0 FCFA"_s);
        // The total, 5 000, is 1 000 in cash plus the 4 000 transfer that has no column of its
        // own.
        QCOMPARE(PdfReadBack::plain(model->index(0, 6).data().toString()), u"5 000 FCFA"_s);
        QCOMPARE(model->index(0, 7).data().toString(), u"Koffi"_s);
    }

    // Dates the server left at zero are shown as absent, never as the moment the history was read.
    void zeroDatesShowAsAbsent()
    {
        QJsonObject sansDates = arret(5, u"0000-00-00 00:00:00"_s, u"Koffi"_s);
        sansDates.insert(u"periode_debut"_s, u"0000-00-00 00:00:00"_s);
        Historique h(QJsonArray{sansDates});
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        const QAbstractItemModel *model = h.table()->model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data().toString(), u"—"_s);
        QCOMPARE(model->index(0, 1).data().toString(), u"— → —"_s);
    }

    void emptyOrFailedLoad_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<TabPage::State>("state");
        QTest::addColumn<QString>("again");
        // No rows gives the Empty state and its own reload button. A server error or truncated
        // JSON gives Failed with the retry button.
        QTest::newRow("no closing") << FakeReply::success(QJsonArray{}) << TabPage::State::Empty
                                    << u"actualiserVide"_s;
        QTest::newRow("server error")
            << FakeReply::error(u"Base indisponible"_s, 500) << TabPage::State::Failed << u"retryButton"_s;
        QTest::newRow("unreadable") << FakeReply::json(QByteArray("{\"status\":")) << TabPage::State::Failed
                                    << u"retryButton"_s;
    }
    void emptyOrFailedLoad()
    {
        QFETCH(FakeReply, reply);
        QFETCH(TabPage::State, state);
        QFETCH(QString, again);
        SignedInSession s;
        s.server.on(script, reply);
        // Built directly, without the helper, so the department can differ and the reply
        // registered above is the one used.
        HistoriqueArretView view(s.auth, u"jeux"_s, AppTheme::departmentColor(u"jeux"_s));
        QTRY_COMPARE(view.page()->state(), state);
        QCOMPARE(s.server.requestsTo(script).at(0).query.queryItemValue(u"service"_s), u"jeux"_s);
        // The first load sends the department and a limit of 30 in its query.
        QCOMPARE(s.server.requestsTo(script).at(0).query.queryItemValue(u"limit"_s), u"30"_s);

        // The next reply succeeds, so pressing the state's button must reach Content with a second
        // request.
        s.server.on(script, FakeReply::success(quatreArrets));
        view.findChild<QPushButton *>(again)->click();
        QTRY_COMPARE(view.page()->state(), TabPage::State::Content);
        QCOMPARE(s.server.count(script), 2);
    }

    // The department tab hands its count of closings once the view is made, then after each closing.
    void closingCounterReloads()
    {
        Historique h;
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        h.view->setCompteurArrets(2);
        // Repeating the same count is not a new closing, so only the first load has been made.
        h.view->setCompteurArrets(2);
        QCOMPARE(h.s.server.count(script), 1);
        h.chip(u"chipAu"_s)->setDate(QDate(2026, 3, 6));
        h.view->setCompteurArrets(3);
        // A new count drops the rows at once and shows Loading until the reload answers.
        QCOMPARE(h.view->arrets().size(), 0);
        QCOMPARE(h.view->page()->state(), TabPage::State::Loading);
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        QCOMPARE(h.s.server.count(script), 2);
        QCOMPARE(h.shown(), (QList<int>{1, 2, 3})); // filters survive the reload
    }

    void exportsTheFilteredDocument()
    {
        // The fixed clock sets both the proposed file name and the export line of the document.
        TestClock clock(QDateTime(QDate(2026, 12, 13), QTime(9, 45)));
        QTemporaryDir dir;
        SortieDeTest sortie;
        sortie.cheminCopie = dir.filePath(u"copie.pdf"_s);
        Historique h;
        h.view->setPdfOutput(sortie);
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        h.chip(u"chipAu"_s)->setDate(QDate(2026, 3, 5));
        // The to-day together with Koffi leaves row 1 alone. Row 3 is later, and row 2 belongs to
        // Awa Diallo.
        h.chooseAgent(u"Koffi"_s);

        h.button(u"exporterPdf"_s)->click();
        QCOMPARE(sortie.nomPropose, u"arrets_restaurant_13-12-2026.pdf"_s);
        QFile copie(sortie.cheminCopie);
        QVERIFY(copie.open(QIODevice::ReadOnly));
        const PdfReadBack pdf(copie.readAll());
        // 842 by 595 points is A4 in landscape.
        QCOMPARE(pdf.pageSize(), QSize(842, 595));
        QVERIFY(PdfReadBack::inOrder(
            pdf.text(), {u"Historique des arrêts de caisse — Restaurant"_s, u"Période : — → 05/03/2026"_s,
                         u"Exporté le 13/12/2026 à 09:45 · 1 arrêt(s)"_s, u"05/03/2026"_s, u"Koffi"_s}));
        QVERIFY(!pdf.contains(u"Awa Diallo"_s));
        // The export ends with a confirmation bar on the view.
        QCOMPARE(MessageBar::current(h.view.get())->text(), u"Document enregistré"_s);
    }

    void printsTheSameDocument()
    {
        QTemporaryDir dir;
        SortieDeTest sortie;
        sortie.fichierImpression = dir.filePath(u"impression.pdf"_s);
        Historique h;
        h.view->setPdfOutput(sortie);
        QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
        h.button(u"imprimer"_s)->click();
        // The print job name shares the export name's start.
        QVERIFY(sortie.travail.startsWith(u"arrets_restaurant_"_s));
        QFile impression(sortie.fichierImpression);
        QVERIFY(impression.open(QIODevice::ReadOnly));
        const PdfReadBack pdf(impression.readAll());
        QVERIFY(pdf.readable());
        // Four closings fit on one printed page.
        QCOMPARE(pdf.pageCount(), 1);
    }

    void looks()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        Screenshots::inBothThemes([&](bool dark) {
            // The 560 px run falls under the 600 px switch, so that shot shows cards rather than
            // the table.
            for (const int largeur : {1400, 560}) {
                Historique h(QJsonArray{arret(12, u"2026-03-05 22:15:00"_s, u"Koffi"_s),
                                        arret(8, u"2026-03-04 21:40:00"_s, u"Awa Diallo"_s),
                                        arret(3, u"2026-03-03 20:05:00"_s)},
                             u"pressing"_s);
                h.view->resize(largeur, 760);
                QTRY_COMPARE(h.view->page()->state(), TabPage::State::Content);
                // A from-day earlier than all three rows keeps every row while the reset button
                // shows.
                h.chip(u"chipDu"_s)->setDate(QDate(2026, 3, 1));
                QVERIFY(Screenshots::save(
                    h.view.get(), u"historique-%1-%2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(largeur)));
            }
        });
    }
};

QTEST_MAIN(HistoriqueArretViewTest)
#include "historique_arret_view_test.moc"
