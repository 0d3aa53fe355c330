// A screen tab that loads from the server. It shows one of four states: loading (an indicator), empty
// (the tab's icon and text), failed ("Impossible de charger les données", what went wrong and
// "Réessayer") or the content; the first three are a StateView. A reply to an older load never replaces a
// newer one; the refresh action and "Réessayer" run the tab's loader again. Derive every loading tab
// from it, or hold one. Given the proxy of its list (watch()), it follows the proxy by itself: content
// while a row shows, and while none does, "Aucun résultat" for a search that found nothing or the empty
// state for a list with nothing in it.
//
// F5 anywhere in the window refreshes the page the user is looking at (the one that holds the focus,
// else every page on screen); the module's band shows the refresh action as a button (pagesAActualiser
// says which pages it reaches). A page that holds edits a reload would drop asks first
// (setUnsavedCheck).
//
//     _page->setLoader([this](bool silent) {
//         _page->load<QList<Creance>>([this] { return _service.getCreances(); },
//                                     [this](QList<Creance> c) { _model.setRecords(c); return !c.isEmpty();
//                                     }, silent);
//     });
#pragma once

#include "services/api_client.h"
#include "widgets/async.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QStackedLayout;
class RecordFilterProxy;
class StateView;

class TabPage : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        Loading,
        Empty,
        Failed,
        Content,
    };

    explicit TabPage(QWidget *parent = nullptr);

    // The page takes ownership of content.
    void setContent(QWidget *content);
    // The empty state: an icon, a text and, optionally, a widget under them (the page owns it).
    void setEmptyState(char16_t glyph, const QString &text, QWidget *extra = nullptr);
    void setFailureTitle(const QString &title);
    // Follows proxy's rows once loaded (see above). noResult is what a search that found nothing says;
    // the empty state's extra widget (an invitation to create the first record) hides then. Whether a
    // search is typed is the proxy's own search, or what searching says for a screen that searches by
    // its own rule.
    void watch(RecordFilterProxy *proxy, const QString &noResult = defaultNoResult(),
               std::function<bool()> searching = {});
    static QString defaultNoResult();

    // What reloading runs: the refresh action, F5 and "Réessayer" call it with silent false.
    void setLoader(std::function<void(bool silent)> loader);
    void reload(bool silent = false);
    // The user's refresh (the action, F5): reloads, after asking when the page holds unsaved edits.
    void refresh();
    // Tells whether the page holds edits that a reload would drop.
    void setUnsavedCheck(std::function<bool()> unsaved);
    // Whether the page shows content holding edits not yet saved.
    bool holdsUnsavedEdits() const;
    // The one question before edits not yet saved are dropped ("Modifications non enregistrées"): texte
    // says what drops them, abandon names the action that goes on, which onAbandon runs while context
    // lives; "Garder mes modifications", or closing the question, keeps them. Open when it returns.
    static QDialog *demanderAbandon(QWidget *context, const QString &texte, const QString &abandon,
                                    std::function<void()> onAbandon);
    QAction *refreshAction() const { return _refresh; }
    // Whether a visible button of the page already shows the refresh action.
    bool refreshShown() const;

    // The pages a refresh inside scope reaches, among the visible ones that have a loader: the innermost
    // one that holds the focus, else every one that holds no other.
    static QList<TabPage *> pagesAActualiser(QWidget *scope);

    State state() const { return _state; }
    QString failureDetail() const;
    StateView *states() const { return _states; }

    // What show() makes of a load's result: whether there is anything to show (a bool converts), or a
    // failure, for a result that came back without the part this page needs.
    struct Verdict
    {
        Verdict(bool content)
            : state(content ? State::Content : State::Empty)
        {}
        static Verdict failed(const QString &error)
        {
            Verdict verdict(false);
            verdict.state = State::Failed;
            verdict.error = error;
            return verdict;
        }
        State state;
        QString error;
    };

    // Runs one load: the loading state first (unless silent), then start()'s reads, watched. When this
    // is still the latest load, a failed read shows the failed state (as showFailure()); otherwise
    // show(result) fills the content and gives its verdict.
    template <typename T>
    void load(std::function<QCoro::Task<T>()> start, std::function<Verdict(T)> show, bool silent = false)
    {
        const int ticket = ++_latest;
        if (!silent)
            setState(State::Loading);
        const auto watch = std::make_shared<Api::ReadWatch>();
        QCoro::Task<T> task = [&] {
            Api::WatchScope scope(watch);
            return start();
        }();
        Async::when(this, std::move(task), [this, ticket, watch, silent, show = std::move(show)](T value) {
            if (ticket != _latest)
                return;
            if (watch->failed) {
                showFailure(watch->error, silent);
                return;
            }
            const Verdict verdict = show(std::move(value));
            if (verdict.state == State::Failed) {
                showFailure(verdict.error, silent);
                return;
            }
            setState(verdict.state);
            settlePendingWrites();
        });
    }

    // The writes left unknown whose outcome this page's records decide (the instalments of the
    // receivables it lists, the entries of the pool's list): after each load that succeeds, every attempt
    // pending under keys that begin with one of prefixes() is settled on the server's records
    // (Api::WriteOnce::settleUnder), the desk told once of each (green: recorded; orange: not recorded,
    // it may be made again), and the page read again, quietly, when one was recorded, so that it shows
    // it. A write planned on the page as it then shows is another write: it is sent.
    void settlesWritesUnder(std::function<QStringList()> prefixes);
    // The same settling, for a screen that runs its loads itself: after a load of its own that it showed.
    void settlePendingWrites();

    // Shows a state directly (a page whose content needs no server read).
    void setState(State state);
    // What a failed read shows, for a screen that runs its loads itself: the failed state with error
    // and "Réessayer", or, for a silent load over content, the red message bar.
    void showFailure(const QString &error, bool silent);

Q_SIGNALS:
    // Also sent, with the state kept, when a silent reload failed: what follows the page's loads (a
    // tab's badge) sees that one end too.
    void stateChanged(TabPage::State state);
    // Writes left unknown were settled by the page's last load, once the desk was told: what shows
    // their doubt beside the page (a card "being recorded") follows.
    void writesSettled();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void followProxy();

    QStackedLayout *_stack;
    StateView *_states;
    QWidget *_content = nullptr;
    QPointer<RecordFilterProxy> _watched;
    std::function<bool()> _searching;
    QString _emptyText;
    QString _noResult;
    QAction *_refresh;
    std::function<void(bool)> _loader;
    std::function<bool()> _unsaved;
    std::function<QStringList()> _settles;
    QPointer<QDialog> _question;
    State _state = State::Loading;
    int _latest = 0;
};

// A page whose widget is made when it first comes on screen, and, when told to, thrown away each time
// it leaves the screen (so that it loads afresh, with its filters back to their first values).
class LazyPage : public QWidget
{
    Q_OBJECT

public:
    enum class WhenHidden
    {
        Keep,
        Discard,
    };

    LazyPage(std::function<QWidget *()> make, WhenHidden whenHidden, QWidget *parent = nullptr);

    QWidget *widget() const { return _widget; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<QWidget *()> _make;
    WhenHidden _whenHidden;
    QWidget *_widget = nullptr;
};
