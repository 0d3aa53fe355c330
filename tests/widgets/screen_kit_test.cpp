// The pieces every screen is built on: amounts typed the French way, record lists, tabs that load and
// follow their search, dialogs that save, the payment modes, colours that follow the theme.
#include "models/chambre.h"
#include "services/api_client.h"
#include "support/signed_in_session.h"
#include "widgets/app_theme.h"
#include "widgets/compteurs.h"
#include "widgets/count_badge.h"
#include "widgets/elided_label.h"
#include "widgets/form_dialog.h"
#include "widgets/icon_label.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"
#include "widgets/record_table_model.h"
#include "widgets/scrolling_row.h"
#include "widgets/search_field.h"
#include "widgets/state_view.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QCoro/QCoroTimer>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// One record of the model tests: a number column and a name column.
struct Ligne
{
    int id;
    QString nom;
};

// The first column adds an alignment and, as its last member, a callable returning the int id,
// which the model uses as that column's sort value; the second column gives only a header and a
// text.
QList<RecordTableModel<Ligne>::Column> colonnes()
{
    return {
        {u"N°"_s, [](const Ligne &l) { return QString::number(l.id); }, Qt::AlignRight | Qt::AlignVCenter,
         nullptr, [](const Ligne &l) { return l.id; }},
        {u"Nom"_s, [](const Ligne &l) { return l.nom; }},
    };
}

// One room record in the JSON shape a read returns, used as the single row of a successful answer.
const QJsonObject chambre{
    {u"id"_s, 1}, {u"hotel_id"_s, 7}, {u"numero"_s, u"101"_s}, {u"type"_s, u"double"_s}};

// A read of get_x.php answered after delay, as the latest-wins rule sees it.
QCoro::Task<QList<Chambre>> lire(AuthService &auth, QString script)
{
    // The script name is passed through, so each caller can aim at its own fake endpoint; the
    // endpoint comes from the signed-in session.
    return Api::readList<Chambre>(Api::endpoint(auth), std::move(script));
}
} // namespace

class ScreenKitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moneyFieldReadsFrenchAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowNegative");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<double>("value");
        // Accepted: empty text (read as 0), ordinary, no-break or narrow no-break spaces as
        // grouping, a comma or a point as the decimal mark, and blanks around the number. Refused:
        // letters, point grouping mixed with a comma, two commas, a trailing unit, and a minus
        // sign unless negatives are allowed.
        QTest::newRow("empty is zero") << QString() << false << true << 0.0;
        QTest::newRow("plain digits") << u"150000"_s << false << true << 150000.0;
        QTest::newRow("space groups") << u"150 000"_s << false << true << 150000.0;
        QTest::newRow("no-break space groups") << u"150\u00A0000"_s << false << true << 150000.0;
        QTest::newRow("narrow no-break groups") << u"150\u202F000"_s << false << true << 150000.0;
        QTest::newRow("decimal comma") << u"150000,50"_s << false << true << 150000.5;
        QTest::newRow("decimal point") << u"150000.50"_s << false << true << 150000.5;
        QTest::newRow("blanks around") << u"  12 "_s << false << true << 12.0;
        QTest::newRow("letters") << u"abc"_s << false << false << 0.0;
        QTest::newRow("point groups and comma") << u"1.000,5"_s << false << false << 0.0;
        QTest::newRow("two commas") << u"1,2,3"_s << false << false << 0.0;
        QTest::newRow("trailing unit") << u"500F"_s << false << false << 0.0;
        QTest::newRow("negative refused") << u"-5"_s << false << false << 0.0;
        QTest::newRow("negative allowed") << u"-5"_s << true << true << -5.0;
    }
    void moneyFieldReadsFrenchAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowNegative);
        QFETCH(bool, acceptable);
        QFETCH(double, value);
        MoneyField field(u"Montant"_s);
        field.setAllowNegative(allowNegative);
        field.setText(text);
        QCOMPARE(field.isAcceptable(), acceptable);
        // The error text is empty exactly when the text is accepted, and every refusal in these
        // rows carries the one message "Montant invalide".
        QCOMPARE(field.error(), acceptable ? QString() : u"Montant invalide"_s);
        if (acceptable)
            QCOMPARE(*field.value(), value);
        else
            QVERIFY(!field.value());
        // The label given to the constructor is also the line edit's accessible name.
        QCOMPARE(field.lineEdit()->accessibleName(), u"Montant"_s);
    }

    // Read one way or refused, never guessed: a point followed by three digits is French grouping to one
    // reader and a decimal to another; a number longer than a double holds is not read exactly; a field
    // of digits takes no decimal, and refuses whole a paste that carries one.
    void moneyFieldRefusesWhatItCannotReadExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeOnly");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("error");
        const auto aucun = std::optional<double>();
        // Only a point followed by exactly three digits, after a part that could lead a French
        // group, is refused as ambiguous, and the message offers both readings. "1.50", "1500.250"
        // (four digits before the point) and "0.125" (a zero before it) are each read as decimals.
        QTest::newRow("point and three digits")
            << u"1.500"_s << false << aucun << u"Lecture ambiguë : écrivez 1500 ou 1,5"_s;
        QTest::newRow("the same, negative")
            << u"-2.250"_s << false << aucun << u"Lecture ambiguë : écrivez 2250 ou 2,25"_s;
        QTest::newRow("comma is the decimal mark") << u"1,500"_s << false << std::optional(1.5) << QString();
        QTest::newRow("point and two digits") << u"1.50"_s << false << std::optional(1.5) << QString();
        QTest::newRow("point after four digits")
            << u"1500.250"_s << false << std::optional(1500.25) << QString();
        QTest::newRow("point after a zero") << u"0.125"_s << false << std::optional(0.125) << QString();
        // Every fifteen-digit whole number lies below 2^53, so a double holds it exactly.
        // 9999999999999999 lies above 2^53, and the field refuses sixteen digits with its own
        // message.
        QTest::newRow("fifteen digits")
            << u"999 999 999 999 999"_s << false << std::optional(999999999999999.0) << QString();
        QTest::newRow("sixteen digits")
            << u"9999999999999999"_s << false << aucun << u"Nombre trop long pour être lu exactement"_s;
        // In whole-only mode, grouped digits pass, while a decimal comma is refused with its own
        // message. "1.500" still gets the ambiguity message, so that check comes before the
        // whole-only one.
        QTest::newRow("digits only, grouped") << u"9 101"_s << true << std::optional(9101.0) << QString();
        QTest::newRow("digits only, decimal")
            << u"1500,5"_s << true << aucun << u"Chiffres seulement, sans décimales"_s;
        QTest::newRow("digits only, point group")
            << u"1.500"_s << true << aucun << u"Lecture ambiguë : écrivez 1500 ou 1,5"_s;
    }
    void moneyFieldRefusesWhatItCannotReadExactly()
    {
        QFETCH(QString, text);
        QFETCH(bool, wholeOnly);
        QFETCH(std::optional<double>, value);
        QFETCH(QString, error);
        MoneyField field(u"Montant"_s);
        // Negatives are allowed, so "-2.250" reaches the ambiguity check instead of being refused
        // for its sign.
        field.setAllowNegative(true);
        field.setWholeOnly(wholeOnly);
        field.setText(text);
        QCOMPARE(field.value(), value);
        QCOMPARE(field.isAcceptable(), value.has_value());
        QCOMPARE(field.error(), error);
        if (!wholeOnly)
            return;
        // Typed or pasted, a text with another character than a digit or a blank is refused whole.
        field.setText(u"12"_s);
        // Inserting "00,50" would make "1200,50"; the insertion is refused whole and the text
        // stays "12". Inserting " 000" is only a blank and digits, so it is kept.
        field.lineEdit()->insert(u"00,50"_s);
        QCOMPARE(field.text(), u"12"_s);
        field.lineEdit()->insert(u" 000"_s);
        QCOMPARE(field.text(), u"12 000"_s);
    }

    // A bounded field refuses what is above its maximum with its own message, and still says
    // "Montant invalide" of what is not an amount at all.
    void moneyFieldBoundedAbove_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("error");
        QTest::newRow("at the maximum") << u"30 000"_s << true << QString();
        QTest::newRow("above it") << u"30000,5"_s << false << u"Au-delà du restant"_s;
        QTest::newRow("not a number") << u"abc"_s << false << u"Montant invalide"_s;
        QTest::newRow("negative") << u"-1"_s << false << u"Montant invalide"_s;
    }
    void moneyFieldBoundedAbove()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        QFETCH(QString, error);
        MoneyField field(u"Montant"_s);
        // The maximum carries its own message; "30000,5" is half a unit above 30000 and gets it.
        field.setMaximum(30000, u"Au-delà du restant"_s);
        field.setText(text);
        QCOMPARE(field.isAcceptable(), acceptable);
        QCOMPARE(field.error(), error);
        // Whatever error is shown is also set as the line edit's accessible description, and is
        // empty when the text is accepted.
        QCOMPARE(field.lineEdit()->accessibleDescription(), error);
    }

    // A stored amount shown for editing: as it is, or left to be typed when no amount can hold it (it
    // would otherwise be saved back as digits nobody wrote).
    void moneyFieldShowsAStoredAmount_data()
    {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("texte");
        // A stored amount is written with a point and two decimals only when it has decimals:
        // 2500.5 → "2500.50". 9.1e12 is still written out, while 9.3e12, -1e308, infinity and NaN
        // each leave the field empty.
        QTest::newRow("whole") << 1500.0 << u"1500"_s;
        QTest::newRow("with decimals") << 2500.5 << u"2500.50"_s;
        QTest::newRow("largest held") << 9'100'000'000'000.0 << u"9100000000000"_s;
        QTest::newRow("beyond what is held") << 9.3e12 << QString();
        QTest::newRow("far out of range") << -1e308 << QString();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QString();
        QTest::newRow("no number") << std::nan("") << QString();
    }
    void moneyFieldShowsAStoredAmount()
    {
        QFETCH(double, valeur);
        MoneyField field(u"Montant"_s);
        // "12" is set first, so an empty expected text proves setValue clears the field instead of
        // leaving the old text.
        field.setText(u"12"_s);
        field.setValue(valeur);
        QTEST(field.text(), "texte");
    }

    void modelSearchesAndSortsTenThousandRows()
    {
        RecordTableModel<Ligne> model(colonnes());
        QList<Ligne> lignes;
        // Every hundredth id starting at 7 (7, 107, …, 9907) gets the Kouassi name, which makes
        // 100 such rows among the 10000.
        for (int i = 0; i < 10000; ++i)
            lignes.append({i, i % 100 == 7 ? u"Kouassi Aya %1"_s.arg(i) : u"Dupont Jean %1"_s.arg(i)});
        model.setRecords(lignes);
        RecordFilterProxy proxy;
        proxy.setSourceModel(&model);
        QCOMPARE(proxy.rowCount(), 10000);

        proxy.setSearch(u"KOUASSI"_s);
        // The search "KOUASSI" matches names written "Kouassi", so it ignores case; the first
        // match is id 7.
        QCOMPARE(proxy.rowCount(), 100);
        QCOMPARE(model.record(proxy.index(0, 0)).id, 7);

        // The predicate receives a source row and narrows the search rather than replacing it: 7,
        // 107, …, 907 are the 10 Kouassi rows below 1000.
        proxy.setPredicate([&](int row) { return model.record(row).id < 1000; });
        QCOMPARE(proxy.rowCount(), 10);

        proxy.setSearch({});
        // With the search cleared, the predicate alone leaves ids 0–999, so a descending sort puts
        // 999 first.
        proxy.sort(0, Qt::DescendingOrder);
        QCOMPARE(proxy.index(0, 0).data().toString(), u"999"_s); // numbers sort as numbers, not text
        // The alignment comes from the column definition, read back through the proxy.
        QCOMPARE(proxy.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"Nom"_s);
    }

    void tabPageShowsWhatTheReadGave_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<TabPage::State>("state");
        // The second callable given to load receives the rows, and its return tells the page
        // whether there is content. An empty list makes it return false, which gives Empty; a
        // server error or no answer in time gives Failed.
        QTest::newRow("rows") << FakeReply::success(QJsonArray{chambre}) << TabPage::State::Content;
        QTest::newRow("no rows") << FakeReply::success(QJsonArray{}) << TabPage::State::Empty;
        QTest::newRow("server error")
            << FakeReply::error(u"Base indisponible"_s, 500) << TabPage::State::Failed;
        QTest::newRow("no answer in time") << FakeReply::timeOut() << TabPage::State::Failed;
    }
    void tabPageShowsWhatTheReadGave()
    {
        QFETCH(FakeReply, reply);
        QFETCH(TabPage::State, state);
        SignedInSession s;
        s.server.on(u"get_x.php"_s, reply);
        TabPage page;
        page.setContent(new QWidget);
        int loads = 0;
        // reload() calls the loader, and so does the retry button; loads counts both calls.
        page.setLoader([&](bool silent) {
            ++loads;
            page.load<QList<Chambre>>([&] { return lire(s.auth, u"get_x.php"_s); },
                                      [](QList<Chambre> rows) { return !rows.isEmpty(); }, silent);
        });
        page.reload();
        // The page is Loading as soon as reload() returns, before any reply arrives.
        QCOMPARE(page.state(), TabPage::State::Loading);
        QTRY_COMPARE(page.state(), state);
        if (state != TabPage::State::Failed)
            return;
        QVERIFY(!page.failureDetail().isEmpty());
        // "Réessayer" loads again, and a server that answers now fills the page.
        s.server.on(u"get_x.php"_s, FakeReply::success(QJsonArray{chambre}));
        page.findChild<QPushButton *>(u"retryButton"_s)->click();
        QCOMPARE(loads, 2);
        QTRY_COMPARE(page.state(), TabPage::State::Content);
    }

    void latestLoadWins()
    {
        SignedInSession s;
        // The slow read starts first and answers after 300 ms; the fast one starts second. Only
        // the fast one's callable runs, and the slow answer is dropped because a newer load was
        // started since.
        s.server.on(u"slow.php"_s, FakeReply::success(QJsonArray{}).delayedBy(300ms));
        s.server.on(u"fast.php"_s, FakeReply::success(QJsonArray{chambre}));
        TabPage page;
        page.setContent(new QWidget);
        QStringList shown;
        const auto start = [&](QString script) {
            // script is captured by value because start's parameter ends when start returns, while
            // both callables run later.
            page.load<QList<Chambre>>([&, script] { return lire(s.auth, script); },
                                      [&, script](QList<Chambre> rows) {
                                          shown.append(script);
                                          return !rows.isEmpty();
                                      });
        };
        start(u"slow.php"_s);
        start(u"fast.php"_s);
        QTRY_COMPARE(shown, QStringList{u"fast.php"_s});
        // 500 ms is past the slow reply's 300 ms, so its arrival has happened by the next check.
        QTest::qWait(500); // the older reply has arrived by now, and is dropped
        QCOMPARE(shown, QStringList{u"fast.php"_s});
        QCOMPARE(page.state(), TabPage::State::Content);
    }

    void silentReloadFailureKeepsTheList()
    {
        SignedInSession s;
        // The queued success answers the first read; every later read gets the standing answer, a
        // 500 error with an HTML body.
        s.server.enqueue(u"get_x.php"_s, FakeReply::success(QJsonArray{chambre}));
        s.server.on(u"get_x.php"_s, FakeReply::html(500));
        QWidget window;
        auto *page = new TabPage(&window);
        page->setContent(new QWidget);
        page->setLoader([&](bool silent) {
            page->load<QList<Chambre>>([&] { return lire(s.auth, u"get_x.php"_s); },
                                       [](QList<Chambre> rows) { return !rows.isEmpty(); }, silent);
        });
        page->reload();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        // What follows the page's loads (a tab's badge) hears of the failed one's end too.
        QSignalSpy fins(page, &TabPage::stateChanged);
        // A silent reload that fails shows a message bar and keeps the loaded Content state
        // instead of turning to Failed.
        page->reload(true);
        QTRY_VERIFY(MessageBar::current(page));
        QCOMPARE(page->state(), TabPage::State::Content);
        // stateChanged is still emitted, exactly once and with Content, so listeners learn the
        // failed load has ended.
        QCOMPARE(fins.size(), 1);
        QCOMPARE(fins.first().first().value<TabPage::State>(), TabPage::State::Content);
    }

    // F5 refreshes the page on screen wherever the focus is in the window; a page that holds unsaved
    // edits asks first, and keeps them unless told to drop them.
    void f5AnywhereRefreshesThePageOnScreen()
    {
        QWidget window;
        auto *colonne = new QVBoxLayout(&window);
        auto *ailleurs = new QLineEdit(&window);
        auto *page = new TabPage(&window);
        auto *cachee = new TabPage(&window);
        // The line edit outside both pages holds the focus, and the second page is hidden.
        for (QWidget *w :
             {static_cast<QWidget *>(ailleurs), static_cast<QWidget *>(page), static_cast<QWidget *>(cachee)})
            colonne->addWidget(w);
        int chargements = 0;
        int chargementsCachee = 0;
        for (TabPage *p : {page, cachee}) {
            p->setContent(new QWidget);
            p->setState(TabPage::State::Content);
        }
        page->setLoader([&](bool) {
            ++chargements;
            page->setState(TabPage::State::Content);
        });
        cachee->setLoader([&](bool) { ++chargementsCachee; });
        cachee->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ailleurs->setFocus();
        QTest::keyClick(ailleurs, Qt::Key_F5);
        // F5 reloads only the visible page; the hidden one's loader never runs.
        QCOMPARE(chargements, 1);
        QCOMPARE(chargementsCachee, 0);

        // With unsaved edits reported, F5 asks first in a dialog named "confirmation": "non" keeps
        // the page unchanged, and "oui" reloads it.
        page->setUnsavedCheck([] { return true; });
        const auto repondre = [&](const QString &bouton) {
            QTest::keyClick(ailleurs, Qt::Key_F5);
            QDialog *question = nullptr;
            // An earlier confirmation dialog may still exist hidden, so only the visible one is
            // taken.
            for (QDialog *d : window.findChildren<QDialog *>(u"confirmation"_s))
                if (d->isVisible())
                    question = d;
            QVERIFY(question);
            question->findChild<QPushButton *>(bouton)->click();
        };
        repondre(u"non"_s);
        QCOMPARE(chargements, 1);
        repondre(u"oui"_s);
        QCOMPARE(chargements, 2);
    }

    // The focus in a tab's inner page that reads nothing itself (a list under its filters) refreshes the
    // tab that reads; the band's button is offered for it.
    void f5InAnInnerPageRefreshesTheTabThatReads()
    {
        QWidget window;
        auto *colonne = new QVBoxLayout(&window);
        auto *onglet = new TabPage(&window);
        colonne->addWidget(onglet);
        auto *contenu = new QWidget;
        // The inner page has content but no loader of its own, and it sits inside the outer tab's
        // content.
        auto *interieur = new TabPage(contenu);
        (new QVBoxLayout(contenu))->addWidget(interieur);
        auto *champ = new QLineEdit;
        interieur->setContent(champ);
        interieur->setState(TabPage::State::Content);
        onglet->setContent(contenu);
        onglet->setState(TabPage::State::Content);
        int chargements = 0;
        onglet->setLoader([&](bool) { ++chargements; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        champ->setFocus();
        // pagesAActualiser returns only the outer tab, so F5 with the focus in the inner field
        // reloads the outer tab.
        QCOMPARE(TabPage::pagesAActualiser(&window), QList<TabPage *>{onglet});
        QTest::keyClick(champ, Qt::Key_F5);
        QCOMPARE(chargements, 1);
    }

    // A page made when its tab shows, and made again after it was left, can be pressed at once: its
    // buttons show with it, not one turn of the event loop later.
    void lazyPageShowsWhatItMakesAtOnce()
    {
        QWidget window;
        auto *colonne = new QVBoxLayout(&window);
        auto *page = new TabPage(&window);
        colonne->addWidget(page);
        QPushButton *bouton = nullptr;
        // The factory stores each new button in bouton. Discard drops the built widget when the
        // page is hidden, so each Content state builds a fresh one.
        auto *vue = new LazyPage([&] { return bouton = new QPushButton(u"Nouvelle"_s); },
                                 LazyPage::WhenHidden::Discard);
        page->setContent(vue);
        page->setState(TabPage::State::Loading);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int fois = 0; fois < 2; ++fois) {
            page->setState(TabPage::State::Content);
            // The button is visible right after setState returns, with no event-loop turn between
            // them.
            QVERIFY(bouton);
            QVERIFY(bouton->isVisible());
            QCOMPARE(vue->widget(), bouton);
            page->setState(TabPage::State::Loading);
            // The discarded widget may only go away later, hence the QTRY.
            QTRY_VERIFY(!vue->widget());
        }
    }

    // Once loaded, the page follows its proxy: a search that finds nothing says "Aucun résultat" without
    // the invitation to create a record; a filter that leaves nothing, or a list with nothing in it, shows
    // the page's own empty state; a page still loading keeps loading.
    void tabPageFollowsItsProxy()
    {
        RecordTableModel<Ligne> model(colonnes());
        RecordFilterProxy proxy;
        proxy.setSourceModel(&model);
        QWidget window;
        auto *page = new TabPage(&window);
        page->setContent(new QWidget);
        auto *invitation = new QPushButton(u"Créer"_s);
        page->setEmptyState(MaterialIcons::people, u"Aucune ligne"_s, invitation);
        // watch() makes the page follow the proxy's rows, and the search field drives the same
        // proxy.
        page->watch(&proxy);
        auto *field = new SearchField(u"Rechercher…"_s, u"Rechercher une ligne"_s, &window);
        field->drive(&proxy);
        const auto vide = [&] {
            // isVisibleTo(page) tells whether the invitation would show within the page, even
            // though the window is never shown.
            return std::pair(page->states()->emptyText(), invitation->isVisibleTo(page));
        };

        model.setRecords({{1, u"Kaboré"_s}, {2, u"Zongo"_s}});
        // Records arriving while the page is Loading leave it Loading.
        QCOMPARE(page->state(), TabPage::State::Loading);
        page->setState(TabPage::State::Content);
        QTest::keyClicks(field, u"zz"_s);
        QCOMPARE(page->state(), TabPage::State::Empty);
        // A search that finds nothing says "Aucun résultat" and hides the creation button.
        QCOMPARE(vide(), std::pair(u"Aucun résultat"_s, false));
        field->clear();
        QCOMPARE(page->state(), TabPage::State::Content);
        proxy.setPredicate([](int) { return false; });
        QCOMPARE(page->state(), TabPage::State::Empty);
        // A predicate that rejects every row shows the page's own empty text, with the invitation.
        QCOMPARE(vide(), std::pair(u"Aucune ligne"_s, true));
        // A null predicate removes the filter.
        proxy.setPredicate(nullptr);
        QCOMPARE(page->state(), TabPage::State::Content);
        page->setState(TabPage::State::Loading);
        model.setRecords({});
        QCOMPARE(page->state(), TabPage::State::Loading);
        // A loader that says there is content is told otherwise by an empty proxy.
        page->setState(TabPage::State::Content);
        // Setting Content while the proxy has no rows turns the page straight to Empty.
        QCOMPARE(page->state(), TabPage::State::Empty);
        QCOMPARE(vide(), std::pair(u"Aucune ligne"_s, true));
    }

    void searchFieldNamesItsButtonsAndDrivesTheProxy()
    {
        RecordTableModel<Ligne> model(colonnes());
        model.setRecords({{1, u"Kaboré Awa"_s}, {2, u"Zongo Issa"_s}});
        RecordFilterProxy proxy;
        proxy.setSourceModel(&model);
        SearchField field(u"Rechercher…"_s, u"Rechercher un client"_s);
        field.drive(&proxy);
        // "ISSA" matches "Zongo Issa" only, the search ignoring case.
        QTest::keyClicks(&field, u"ISSA"_s);
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(field.accessibleName(), u"Rechercher un client"_s);
        QStringList actions;
        // The actions are sorted by text, so the comparison does not depend on the order they were
        // added.
        for (QAction *action : field.findChildren<QAction *>())
            actions.append(action->text());
        actions.sort();
        QCOMPARE(actions, (QStringList{u"Effacer la recherche"_s, u"Rechercher"_s}));
    }

    void countBadgeShowsOnlyACount()
    {
        QWidget window;
        // The badge is hidden until it has a count, and hidden again at 0.
        auto *badge = new CountBadge(AppTheme::positive(), &window);
        window.show();
        QVERIFY(!badge->isVisible());
        badge->setCount(3, u"3 en séjour"_s);
        QVERIFY(badge->isVisible());
        // The text shows the bare number, while the accessible name carries the full phrase.
        QCOMPARE(badge->text(), u"3"_s);
        QCOMPARE(badge->accessibleName(), u"3 en séjour"_s);
        // Its width is never less than its height.
        QVERIFY(badge->sizeHint().width() >= badge->sizeHint().height());
        badge->setCount(0);
        QVERIFY(!badge->isVisible());
    }

    // The failed state names what went wrong and offers "Réessayer"; the empty state can be named.
    void stateViewOutsideAPage()
    {
        StateView view;
        QSignalSpy retry(&view, &StateView::retryRequested);
        view.setEmptyState(MaterialIcons::hotel, u"Aucune chambre"_s);
        // The empty label gets an object name so it can be found after showFailure; it keeps its
        // text while the failure is shown.
        view.emptyLabel()->setObjectName(u"aucuneChambre"_s);
        view.showFailure(u"Erreur réseau"_s);
        QCOMPARE(view.failureDetail(), u"Erreur réseau"_s);
        view.findChild<QPushButton *>(u"retryButton"_s)->click();
        QCOMPARE(retry.count(), 1);
        QCOMPARE(view.findChild<QLabel *>(u"aucuneChambre"_s)->text(), u"Aucune chambre"_s);
    }

    // Every code has its own label; the one card code has its long form where a form writes it out; a
    // code outside the table reads as itself, never as another mode.
    void paymentModesNameEveryCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("labelLong");
        QTest::addColumn<QColor>("couleur");
        // Each code has its own label and colour, and only "carte" has a longer long label. The
        // unknown "bon" keeps its own text as both labels and takes the same colour as "especes"
        // and "cheque".
        QTest::newRow("cash") << u"especes"_s << u"Espèces"_s << u"Espèces"_s << QColor(0xFF27AE60);
        QTest::newRow("mobile") << u"mobile_money"_s << u"Mobile Money"_s << u"Mobile Money"_s
                                << QColor(0xFF8E44AD);
        QTest::newRow("card") << u"carte"_s << u"Carte"_s << u"Carte bancaire"_s << QColor(0xFF2E86AB);
        QTest::newRow("room") << u"chambre"_s << u"Chambre"_s << u"Chambre"_s << QColor(0xFF1A3A5C);
        QTest::newRow("transfer") << u"virement"_s << u"Virement"_s << u"Virement"_s << QColor(0xFF16A085);
        QTest::newRow("credit") << u"credit"_s << u"Crédit"_s << u"Crédit"_s << QColor(0xFFE74C3C);
        QTest::newRow("cheque") << u"cheque"_s << u"Chèque"_s << u"Chèque"_s << QColor(0xFF27AE60);
        QTest::newRow("unknown") << u"bon"_s << u"bon"_s << u"bon"_s << QColor(0xFF27AE60);
    }
    void paymentModesNameEveryCode()
    {
        QFETCH(QString, code);
        const ModePaiement mode = ModesPaiement::mode(code);
        QCOMPARE(mode.code, code);
        QTEST(mode.label, "label");
        QTEST(mode.labelLong, "labelLong");
        QTEST(mode.couleur(), "couleur");
        // The theme's colour for a code must equal the mode's colour.
        QCOMPARE(AppTheme::paymentModeColor(code), mode.couleur());
        // The chips keep the order of the codes given: "credit" first gives "Crédit".
        const QList<FilterChips::Chip> puces = ModesPaiement::puces({u"credit", u"especes"});
        QCOMPARE(puces.size(), 2);
        QCOMPARE(puces.at(0).label, u"Crédit"_s);
    }

    // Icons, inks and tints given a theme's role are drawn in the theme of the moment: a switch of
    // theme recolours them. A widget given a colour again keeps one follower, and the latest colour.
    void coloursFollowTheTheme()
    {
        // apply(false) puts the light palette in force, and apply(true) the dark one, as the
        // light() and dark() comparisons below show. The method ends back on light, so later
        // methods start from it.
        AppTheme::apply(false);
        // The role is passed as a pointer to a theme member, so the colour is looked up in
        // whichever theme is current.
        IconLabel icone(MaterialIcons::hotel, &AppTheme::mutedText, 24);
        QCOMPARE(icone.color(), AppTheme::light().mutedText);
        const QIcon icon = MaterialIcons::icon(MaterialIcons::hotel, &AppTheme::mutedText);
        // The colour of the glyph's first solid pixel (its edges are blended with the transparent ground).
        const auto centre = [](const QIcon &i) {
            const QImage image = i.pixmap(QSize(48, 48)).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).alpha() == 255)
                        return image.pixelColor(x, y).rgb();
            return QRgb(0);
        };
        QCOMPARE(centre(icon), AppTheme::light().mutedText.rgb());

        QLabel label;
        AppTheme::setTextStyle(&label, AppTheme::TextStyle::Caption);
        AppTheme::setInk(&label, &AppTheme::text);
        // Giving the ink twice must leave one "ink" follower, and the later role, mutedText, wins.
        AppTheme::setInk(&label, &AppTheme::mutedText);
        // A tint of positive() at 0.1 becomes the label's window colour; it is compared after the
        // switch to dark.
        AppTheme::setTint(&label, AppTheme::positive(), 0.1);

        AppTheme::apply(true);
        QCOMPARE(icone.color(), AppTheme::dark().mutedText);
        QCOMPARE(centre(icon), AppTheme::dark().mutedText.rgb());
        QCOMPARE(label.palette().color(QPalette::WindowText), AppTheme::dark().mutedText);
        QCOMPARE(label.palette().color(QPalette::Window), AppTheme::tint(AppTheme::positive(), 0.1));
        QCOMPARE(label.findChildren<QObject *>(u"ink"_s, Qt::FindDirectChildrenOnly).size(), 1);
        // The caption text style fixes the pixel size, and a theme switch leaves it unchanged.
        QCOMPARE(label.font().pixelSize(), AppTheme::font(AppTheme::TextStyle::Caption).pixelSize());
        AppTheme::apply(false);
        QCOMPARE(label.palette().color(QPalette::WindowText), AppTheme::light().mutedText);
    }

    // A header's figure shows its value in the colour given (made legible on the page), bold and larger
    // than its label when it is a total, once on screen and after a change of theme alike.
    void kpiFigureShowsItsValueAsGiven_data()
    {
        QTest::addColumn<bool>("avantAffichage");
        QTest::addColumn<bool>("total");
        QTest::newRow("set before shown, total") << true << true;
        QTest::newRow("set before shown") << true << false;
        QTest::newRow("set once shown, total") << false << true;
    }
    void kpiFigureShowsItsValueAsGiven()
    {
        QFETCH(bool, avantAffichage);
        QFETCH(bool, total);
        AppTheme::apply(false);
        QWidget window;
        auto *rangee = new QWidget;
        auto *figure = new KpiFigure(u"En cours"_s, rangee);
        (new QHBoxLayout(rangee))->addWidget(figure);
        (new QHBoxLayout(&window))->addWidget(new ScrollingRow(rangee, u"Chiffres"_s, &window));
        const QColor couleur = AppTheme::positive();
        if (avantAffichage)
            figure->setValue(u"5"_s, couleur, total);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!avantAffichage)
            figure->setValue(u"5"_s, couleur, total);
        const QList<QLabel *> labels = figure->findChildren<QLabel *>();
        // This relies on the label being the first child QLabel and the value the last.
        QLabel *libelle = labels.first();
        QLabel *valeur = labels.last();
        const auto verifier = [&] {
            // The value is drawn in the legible form of the given colour, and the check runs again
            // after the switch to dark.
            QCOMPARE(valeur->palette().color(QPalette::WindowText), AppTheme::legible(couleur));
            QVERIFY(valeur->font().weight() >= QFont::DemiBold);
            QVERIFY(QFontInfo(valeur->font()).pixelSize() > QFontInfo(libelle->font()).pixelSize());
            // Every value is at least DemiBold, but only a total is Bold.
            QCOMPARE(valeur->font().weight() == QFont::Bold, total);
        };
        verifier();
        AppTheme::apply(true);
        verifier();
        AppTheme::apply(false);
    }

    // A figure too wide for its label is first set smaller, down to the scale allowed, and only then cut.
    void elidedLabelShrinksBeforeCutting_data()
    {
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<qreal>("place"); // the width given, against the text's own
        QTest::addColumn<bool>("entier");
        QTest::addColumn<bool>("reduit");
        QTest::newRow("fits") << 0.7 << 1.1 << true << false;
        QTest::newRow("a little short") << 0.7 << 0.85 << true << true;
        QTest::newRow("far too short") << 0.7 << 0.4 << false << true;
        QTest::newRow("no shrinking") << 1.0 << 0.85 << false << false;
    }
    void elidedLabelShrinksBeforeCutting()
    {
        QFETCH(qreal, echelle);
        QFETCH(qreal, place);
        QFETCH(bool, entier);
        QFETCH(bool, reduit);
        ElidedLabel label(u"30 178 500 FCFA"_s);
        AppTheme::setTextStyle(&label, AppTheme::TextStyle::TitleLarge);
        label.setShrinkToFit(echelle);
        // The width given is the text's natural width times place. With scale 0.7: at 1.1 the text
        // fits at full size; at 0.85 it fits once shrunk; at 0.4 it is shrunk and still cut. With
        // scale 1.0 nothing shrinks, so 0.85 cuts.
        label.resize(int(QFontMetrics(label.font()).horizontalAdvance(label.text()) * place), 40);
        QCOMPARE(label.textShown() == label.text(), entier);
        QCOMPARE(label.fontShown().pixelSize() < label.font().pixelSize(), reduit);
        // The font shown never goes below the set size times the scale, for example 0.7 of its
        // pixel size.
        QVERIFY(label.fontShown().pixelSize() >= int(label.font().pixelSize() * echelle));
    }

    // Counts that do not fit on one line go on to the next, in a layout as alone: none is cut.
    void countsWrapOnANarrowRow()
    {
        QWidget page;
        auto *colonne = new QVBoxLayout(&page);
        colonne->setContentsMargins(0, 0, 0, 0);
        auto *compteurs = new Compteurs(&page);
        colonne->addWidget(compteurs);
        colonne->addStretch(1);
        compteurs->setComptes({{u"Total"_s, 12, Qt::darkBlue},
                               {u"Standard"_s, 5, Qt::darkGreen},
                               {u"Supérieure"_s, 4, Qt::darkMagenta},
                               {u"Suite"_s, 3, Qt::darkYellow},
                               {u"Hors service"_s, 1, Qt::darkRed}});
        // At the natural width the counts take one line. Half that width needs more height, and
        // the minimum width more still.
        const int large = compteurs->sizeHint().width();
        const int uneLigne = compteurs->heightForWidth(large);
        QVERIFY(compteurs->heightForWidth(large / 2) > uneLigne);
        QVERIFY(compteurs->heightForWidth(compteurs->minimumSizeHint().width()) >
                compteurs->heightForWidth(large / 2));
        page.resize(large / 2, 300);
        page.show();
        // The layout is applied after show, hence the QTRY.
        QTRY_VERIFY(compteurs->height() > uneLigne);
        // texte() gives every count, in the order given, as one sentence, whatever the wrapping.
        QCOMPARE(compteurs->texte(), u"12 Total, 5 Standard, 4 Supérieure, 3 Suite, 1 Hors service"_s);
    }

    // A message on a dialog stands above the row of its actions, so that it never covers the buttons
    // that answer it.
    void messageStaysClearOfTheActions()
    {
        QDialog dialog;
        dialog.resize(500, 400);
        auto *colonne = new QVBoxLayout(&dialog);
        colonne->addStretch();
        auto *actions = new QWidget(&dialog);
        auto *rangee = new QHBoxLayout(actions);
        rangee->addWidget(new QPushButton(u"Annuler"_s));
        rangee->addWidget(new QPushButton(u"Valider"_s));
        colonne->addWidget(actions);
        // keepClear registers the actions row, so a message bar on the dialog keeps its bottom
        // above the row's top.
        MessageBar::keepClear(actions);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        MessageBar::show(&dialog, u"Refusé pour une raison assez longue pour tenir deux lignes"_s,
                         MessageBar::Failure);
        QTRY_VERIFY(MessageBar::current(&dialog) && MessageBar::current(&dialog)->isVisible());
        const MessageBar *barre = MessageBar::current(&dialog);
        QTRY_VERIFY(barre->geometry().bottom() < actions->geometry().top());
    }

    void formDialogSendsOnceAndKeepsInputOnFailure()
    {
        SignedInSession s;
        s.server.on(u"save.php"_s, FakeReply::error(u"Refusé"_s).delayedBy(100ms));
        FormDialog dialog(u"Nouvelle chose"_s, 0, u"Enregistrer"_s);
        // Locked: while a save runs, both buttons are disabled and Escape does not close the
        // dialog.
        dialog.setWhileBusy(FormDialog::WhileBusy::Locked);
        auto *field = new QLineEdit(&dialog);
        dialog.body()->addWidget(field);
        field->setText(u"tapé"_s);
        // The dialog emits submitted on a press, and the callback receives an error text, or
        // nothing on success.
        QObject::connect(&dialog, &FormDialog::submitted, &dialog, [&] {
            dialog.submit(Api::textCommand(Api::endpoint(s.auth), u"save.php"_s, "{}"),
                          [&](std::optional<QString> erreur) {
                              if (erreur)
                                  dialog.showFailure(*erreur);
                              else
                                  dialog.accept();
                          });
        });
        dialog.show();
        dialog.submitButton()->click();
        QVERIFY(dialog.isBusy());
        QVERIFY(!dialog.submitButton()->isEnabled());
        QVERIFY(!dialog.cancelButton()->isEnabled());
        dialog.submitButton()->click(); // a second press while the first runs sends nothing
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY(!dialog.isBusy());
        // The server saw exactly one request, despite the second press.
        QCOMPARE(s.server.count(u"save.php"_s), 1);
        QVERIFY(dialog.isVisible());
        // A failure leaves the typed text in place and shows the error in the dialog's message
        // bar.
        QCOMPARE(field->text(), u"tapé"_s);
        QCOMPARE(MessageBar::current(&dialog)->text(), u"Refusé"_s);
        dialog.cancelButton()->click();
        QVERIFY(!dialog.isVisible());
    }

    // A plain save can be left while it runs ("Annuler", Escape, closing the window): the request runs on,
    // once, and its outcome still reaches the message bar of the window under the dialog.
    void plainSaveCanBeLeftWhileItRuns_data()
    {
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<QString>("message");
        // The 200 ms delay makes the dialog be left while the request is still running.
        const FakeReply refus = FakeReply::error(u"Refusé"_s).delayedBy(200ms);
        const FakeReply accord = FakeReply::success(QJsonValue()).delayedBy(200ms);
        QTest::newRow("Annuler, refused") << u"annuler"_s << refus << u"Refusé"_s;
        QTest::newRow("Escape, refused") << u"echap"_s << refus << u"Refusé"_s;
        QTest::newRow("window closed, saved") << u"fermer"_s << accord << u"Enregistré"_s;
    }
    void plainSaveCanBeLeftWhileItRuns()
    {
        QFETCH(QString, sortie);
        QFETCH(FakeReply, reponse);
        QFETCH(QString, message);
        SignedInSession s;
        s.server.on(u"save.php"_s, reponse);
        QWidget fenetre;
        fenetre.resize(600, 400);
        fenetre.show();
        // The QPointer becomes null once the dialog is deleted; WA_DeleteOnClose makes closing
        // delete it, and the last check waits for that.
        QPointer<FormDialog> dialog = new FormDialog(u"Nouvelle chose"_s, 0, u"Enregistrer"_s, &fenetre);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::accepted, &fenetre,
                         [&] { MessageBar::show(&fenetre, u"Enregistré"_s, MessageBar::Success); });
        QObject::connect(dialog, &FormDialog::submitted, dialog, [&] {
            dialog->submit(Api::textCommand(Api::endpoint(s.auth), u"save.php"_s, "{}"),
                           [&](std::optional<QString> erreur) {
                               if (erreur)
                                   dialog->showFailure(*erreur);
                               else
                                   dialog->accept();
                           });
        });
        dialog->show();
        dialog->submitButton()->click();
        QVERIFY(dialog->isBusy());
        // Without the Locked setting, "Annuler" stays enabled while the save runs.
        QVERIFY(dialog->cancelButton()->isEnabled());
        if (sortie == u"annuler")
            dialog->cancelButton()->click();
        else if (sortie == u"echap")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());
        QTRY_VERIFY(MessageBar::current(&fenetre) != nullptr);
        // A refusal's error, passed to showFailure after the dialog was left, still reaches the
        // window's message bar.
        QCOMPARE(MessageBar::current(&fenetre)->text(), message);
        QCOMPARE(s.server.count(u"save.php"_s), 1);
        QTRY_VERIFY(dialog.isNull()); // closed for good once the outcome was told
    }
};

QTEST_MAIN(ScreenKitTest)
#include "screen_kit_test.moc"
