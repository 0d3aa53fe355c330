// A screen tab that loads from the server, and a page made when it first comes on screen.
#include "widgets/tab_page.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/record_table_model.h"
#include "widgets/state_view.h"

#include <QAction>
#include <QBoxLayout>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

TabPage::TabPage(QWidget *parent)
    : QWidget(parent)
    , _stack(new QStackedLayout(this))
    , _states(new StateView(this))
{
    _stack->addWidget(_states);
    connect(_states, &StateView::retryRequested, this, [this] { reload(); });

    _refresh = new QAction(MaterialIcons::icon(MaterialIcons::refresh, &AppTheme::accentText),
                           u"Actualiser"_s, this);
    _refresh->setShortcut(QKeySequence::Refresh);
    _refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(_refresh);
    connect(_refresh, &QAction::triggered, this, [this] { reload(); });
}

void TabPage::setContent(QWidget *content)
{
    if (_content) {
        _stack->removeWidget(_content);
        _content->deleteLater();
    }
    _content = content;
    _stack->addWidget(content);
    setState(_state);
}

void TabPage::setEmptyState(char16_t glyph, const QString &text, QWidget *extra)
{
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

QString TabPage::failureDetail() const
{
    return _states->failureDetail();
}

void TabPage::setState(State state)
{
    if (_watched && (state == State::Content || state == State::Empty))
        state = _watched->rowCount() > 0 ? State::Content : State::Empty;
    _state = state;
    switch (state) {
    case State::Loading:
        _states->showLoading();
        _stack->setCurrentWidget(_states);
        break;
    case State::Empty: {
        const bool searching = _watched && (_searching ? _searching() : !_watched->search().isEmpty());
        _states->setEmptyText(searching ? _noResult : _emptyText, !searching);
        _states->showEmpty();
        _stack->setCurrentWidget(_states);
        break;
    }
    case State::Failed:
        _states->showFailure();
        _stack->setCurrentWidget(_states);
        break;
    case State::Content:
        if (_content)
            _stack->setCurrentWidget(_content);
        break;
    }
    Q_EMIT stateChanged(state);
}

void TabPage::fail(const QString &error, bool silent)
{
    if (silent && (_state == State::Content || _state == State::Empty)) {
        MessageBar::show(this, _states->failureTitle() + u" : "_s + error, MessageBar::Failure);
        return;
    }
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
    if (_widget)
        return;
    _widget = _make();
    layout()->addWidget(_widget);
}

void LazyPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only a page left for another one is thrown away, not one hidden with its whole window.
    if (_whenHidden == WhenHidden::Discard && _widget && window()->isVisible() && !isVisibleTo(window())) {
        _widget->deleteLater();
        _widget = nullptr;
    }
}
