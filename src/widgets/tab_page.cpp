// A screen tab that loads from the server, and a page made when it first comes on screen.
#include "widgets/tab_page.h"

#include "services/write_once.h"
#include "widgets/app_theme.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/record_table_model.h"
#include "widgets/state_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QShortcut>
#include <QStackedLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// One F5 per window, whatever holds the focus in it: a shortcut per page would be ambiguous wherever
// two pages are on screen together, and one bound to the page's own widgets would wait for the focus
// to be inside them.
class RefreshShortcut : public QShortcut
{
public:
    explicit RefreshShortcut(QWidget *window)
        : QShortcut(QKeySequence::Refresh, window)
    {
        setObjectName(u"refreshShortcut"_s);
        setContext(Qt::WindowShortcut);
        // Each press asks pagesAActualiser for its targets at that moment, so the same shortcut
        // follows whatever page is visible or holds the focus.
        connect(this, &QShortcut::activated, window, [window] {
            for (TabPage *page : TabPage::pagesAActualiser(window))
                page->refresh();
        });
    }

    static void ensureOn(QWidget *window)
    {
        // Only a shortcut parented directly to this window counts. Showing a page again, or
        // several pages showing in one window, never adds a second one.
        if (!window->findChild<RefreshShortcut *>(QString(), Qt::FindDirectChildrenOnly))
            new RefreshShortcut(window);
    }
};
} // namespace

TabPage::TabPage(QWidget *parent)
    : QWidget(parent)
    , _stack(new QStackedLayout(this))
    , _states(new StateView(this))
{
    _stack->addWidget(_states);
    // "Réessayer" calls reload(), not refresh(), so it never asks about unsaved edits.
    // holdsUnsavedEdits is false outside the content state in any case.
    connect(_states, &StateView::retryRequested, this, [this] { reload(); });

    _refresh = new QAction(MaterialIcons::icon(MaterialIcons::refresh, &AppTheme::accentText),
                           u"Actualiser"_s, this);
    _refresh->setToolTip(u"Actualiser (F5)"_s);
    addAction(_refresh);
    connect(_refresh, &QAction::triggered, this, [this] { refresh(); });
}

void TabPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is looked up at each show, because a page can be built before it is placed in its
    // window, or moved to another one.
    RefreshShortcut::ensureOn(window());
}

QList<TabPage *> TabPage::pagesAActualiser(QWidget *scope)
{
    QList<TabPage *> visibles;
    QList<TabPage *> toutes = scope->findChildren<TabPage *>();
    if (auto *elle = qobject_cast<TabPage *>(scope))
        toutes.prepend(elle);
    // A page without a loader (the inner page of a tab whose outer page reads) has nothing to read again:
    // the focus in it refreshes the page around it.
    for (TabPage *page : std::as_const(toutes))
        if (page->isVisible() && page->window() == scope->window() && page->_loader)
            visibles.append(page);
    const QWidget *focus = QApplication::focusWidget();
    TabPage *cible = nullptr;
    for (TabPage *page : std::as_const(visibles))
        if (focus && page->isAncestorOf(focus) && (!cible || cible->isAncestorOf(page)))
            cible = page;
    if (cible)
        return {cible};
    QList<TabPage *> pages;
    // With no page holding the focus, only pages that contain no other visible page are kept. If A
    // holds B and C side by side, B and C are refreshed and A is not.
    for (TabPage *page : std::as_const(visibles)) {
        const bool englobe = std::any_of(visibles.cbegin(), visibles.cend(), [page](TabPage *autre) {
            return autre != page && page->isAncestorOf(autre);
        });
        if (!englobe)
            pages.append(page);
    }
    return pages;
}

bool TabPage::refreshShown() const
{
    // The action's associated objects include this page, which received it through addAction, but
    // only a visible button counts.
    const QList<QObject *> associes = _refresh->associatedObjects();
    return std::any_of(associes.cbegin(), associes.cend(), [](QObject *objet) {
        const auto *bouton = qobject_cast<QAbstractButton *>(objet);
        return bouton && bouton->isVisible();
    });
}

void TabPage::setContent(QWidget *content)
{
    if (_content) {
        _stack->removeWidget(_content);
        // deleteLater postpones deleting the old content until control returns to the event loop.
        _content->deleteLater();
    }
    _content = content;
    _stack->addWidget(content);
    // Applying the current state again puts the new content on screen straight away when the page
    // is already in its content state.
    setState(_state);
}

void TabPage::setEmptyState(char16_t glyph, const QString &text, QWidget *extra)
{
    // The text is kept here because setState swaps it with _noResult during a search and needs it
    // back afterwards.
    _emptyText = text;
    _states->setEmptyState(glyph, text, extra);
}

void TabPage::setFailureTitle(const QString &title)
{
    _states->setFailureTitle(title);
}

QString TabPage::defaultNoResult()
{
    return u"Aucun résultat"_s;
}

void TabPage::watch(RecordFilterProxy *proxy, const QString &noResult, std::function<bool()> searching)
{
    _watched = proxy;
    _noResult = noResult;
    _searching = std::move(searching);
    connect(proxy, &RecordFilterProxy::refiltered, this, &TabPage::followProxy);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(proxy, signal, this, &TabPage::followProxy);
    connect(proxy, &QAbstractItemModel::modelReset, this, &TabPage::followProxy);
    connect(proxy, &QAbstractItemModel::layoutChanged, this, &TabPage::followProxy);
}

// Only a page that has loaded follows its proxy: a page still loading or failed keeps its state.
void TabPage::followProxy()
{
    if (_state == State::Content || _state == State::Empty)
        setState(_watched->rowCount() > 0 ? State::Content : State::Empty);
}

void TabPage::setLoader(std::function<void(bool)> loader)
{
    _loader = std::move(loader);
}

void TabPage::reload(bool silent)
{
    if (_loader)
        _loader(silent);
}

void TabPage::setUnsavedCheck(std::function<bool()> unsaved)
{
    _unsaved = std::move(unsaved);
}

bool TabPage::holdsUnsavedEdits() const
{
    // Only a page showing content can hold edits; while it is loading, empty or failed, the check
    // is not even run.
    return _unsaved && _state == State::Content && _unsaved();
}

QDialog *TabPage::demanderAbandon(QWidget *context, const QString &texte, const QString &abandon,
                                  std::function<void()> onAbandon)
{
    return Confirmation::demander(context, u"Modifications non enregistrées"_s, texte,
                                  u"Garder mes modifications"_s, abandon, AppTheme::negative(),
                                  std::move(onAbandon));
}

void TabPage::refresh()
{
    if (!holdsUnsavedEdits()) {
        reload();
        return;
    }
    // A second F5 while the question is open does nothing. The QPointer becomes null once the
    // dialog is deleted, so a later F5 asks again.
    if (_question && _question->isVisible())
        return;
    _question = demanderAbandon(
        this,
        u"Actualiser relit la page depuis le serveur : les modifications non enregistrées seront perdues."_s,
        u"Actualiser quand même"_s, [this] { reload(); });
}

QString TabPage::failureDetail() const
{
    return _states->failureDetail();
}

void TabPage::settlesWritesUnder(std::function<QStringList()> prefixes)
{
    _settles = std::move(prefixes);
}

namespace {
QCoro::Task<QList<Api::Settlement>> settleEvery(QStringList prefixes)
{
    // The prefixes are settled one after another, each awaited before the next starts, and all
    // their settlements are gathered into one list.
    QList<Api::Settlement> settled;
    for (const QString &prefix : prefixes) {
        QCoro::Task<QList<Api::Settlement>> task = Api::WriteOnce::settleUnder(prefix);
        const QList<Api::Settlement> these = co_await std::move(task);
        settled.append(these);
    }
    co_return settled;
}
} // namespace

void TabPage::settlePendingWrites()
{
    if (!_settles)
        return;
    const QStringList prefixes = _settles();
    // When nothing is pending under any prefix, no coroutine is started and nothing is shown.
    if (std::none_of(prefixes.cbegin(), prefixes.cend(),
                     [](const QString &p) { return !Api::WriteOnce::pendingUnder(p).isEmpty(); }))
        return;
    Async::when(this, settleEvery(prefixes), [this](const QList<Api::Settlement> &settled) {
        // An empty result sends no message, no signal and no reload.
        if (settled.isEmpty())
            return;
        QStringList messages;
        bool recorded = false;
        bool absent = false;
        for (const Api::Settlement &one : settled) {
            messages.append(one.message);
            (one.recorded ? recorded : absent) = true;
        }
        // Said beside what the bar already says (a settlement just made, whose list read settled this).
        MessageBar::Kind kind = absent ? MessageBar::Warning : MessageBar::Success;
        if (const MessageBar *bar = MessageBar::current(this)) {
            QString dit = bar->text();
            // A full stop is added so that the sentences join cleanly: "Paiement enregistré"
            // followed by a settlement message reads "Paiement enregistré. …".
            if (!dit.isEmpty() && !dit.endsWith(u'.') && !dit.endsWith(u'!') && !dit.endsWith(u'?'))
                dit += u'.';
            messages.prepend(dit);
            // A bar already red or orange keeps its colour, so a settlement that went well never
            // paints a failure green.
            if (bar->background() == MessageBar::colorOf(MessageBar::Failure))
                kind = MessageBar::Failure;
            else if (bar->background() == MessageBar::colorOf(MessageBar::Warning))
                kind = MessageBar::Warning;
        }
        MessageBar::show(this, messages.join(u' '), kind);
        Q_EMIT writesSettled();
        if (recorded)
            reload(true);
    });
}

void TabPage::setState(State state)
{
    // With a watched proxy, the proxy's rows overrule the caller: a load that reports content
    // while the filter hides every row ends up Empty.
    if (_watched && (state == State::Content || state == State::Empty))
        state = _watched->rowCount() > 0 ? State::Content : State::Empty;
    _state = state;
    switch (state) {
    case State::Loading:
        _states->showLoading();
        _stack->setCurrentWidget(_states);
        break;
    case State::Empty: {
        // A search counts as typed by the screen's own rule when one was given, otherwise by the
        // proxy's search text. While searching, the empty state shows _noResult and hides its
        // extra widget.
        const bool searching = _watched && (_searching ? _searching() : !_watched->search().isEmpty());
        _states->setEmptyText(searching ? _noResult : _emptyText, !searching);
        _states->showEmpty();
        _stack->setCurrentWidget(_states);
        break;
    }
    case State::Failed:
        // The detail is not passed again; StateView shows the last one it was given.
        _states->showFailure();
        _stack->setCurrentWidget(_states);
        break;
    case State::Content:
        // Content with no content widget set leaves the stack on whatever state view it already
        // shows.
        if (_content)
            _stack->setCurrentWidget(_content);
        break;
    }
    // The signal is sent on every call, even when the state is unchanged.
    Q_EMIT stateChanged(state);
}

void TabPage::showFailure(const QString &error, bool silent)
{
    // A silent reload over a page that already loaded leaves the page as it is and reports the
    // error in the red bar. The signal still fires so that whatever follows the page's loads sees
    // this load end.
    if (silent && (_state == State::Content || _state == State::Empty)) {
        MessageBar::show(this, _states->failureTitle() + u" : "_s + error, MessageBar::Failure);
        Q_EMIT stateChanged(_state);
        return;
    }
    // The detail has to reach the view before setState(Failed), which shows the last detail given.
    _states->showFailure(error);
    setState(State::Failed);
}

LazyPage::LazyPage(std::function<QWidget *()> make, WhenHidden whenHidden, QWidget *parent)
    : QWidget(parent)
    , _make(std::move(make))
    , _whenHidden(whenHidden)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void LazyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widget is made only once per stay on screen; later shows reuse it until hideEvent
    // discards it.
    if (_widget)
        return;
    _widget = _make();
    layout()->addWidget(_widget);
    // A widget laid into a parent on screen is otherwise shown one turn of the event loop later: until
    // then the page would show nothing, and its buttons could be neither seen nor pressed.
    _widget->show();
}

void LazyPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only a page left for another one is thrown away, not one hidden with its whole window.
    if (_whenHidden == WhenHidden::Discard && _widget && window()->isVisible() && !isVisibleTo(window())) {
        _widget->deleteLater();
        // Clearing the pointer makes the next showEvent call _make for a fresh widget.
        _widget = nullptr;
    }
}
