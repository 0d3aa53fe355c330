// A screen tab that loads from the server, and a page made when it first comes on screen.
#include "widgets/tab_page.h"

#include "widgets/app_theme.h"
#include "widgets/confirmation.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QWidget *centredColumn(QWidget *parent, QBoxLayout **column)
{
    auto *page = new QWidget(parent);
    auto *outer = new QVBoxLayout(page);
    outer->addStretch(1);
    *column = new QVBoxLayout;
    (*column)->setSpacing(12);
    outer->addLayout(*column);
    outer->addStretch(2);
    return page;
}

QLabel *iconLabel(QWidget *parent, char16_t glyph, const QColor &color)
{
    auto *icon = new QLabel(parent);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(MaterialIcons::pixmap(glyph, color, 56, parent->devicePixelRatioF()));
    return icon;
}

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
        connect(this, &QShortcut::activated, window, [window] {
            for (TabPage *page : TabPage::pagesAActualiser(window))
                page->refresh();
        });
    }

    static void ensureOn(QWidget *window)
    {
        if (!window->findChild<RefreshShortcut *>(QString(), Qt::FindDirectChildrenOnly))
            new RefreshShortcut(window);
    }
};
} // namespace

TabPage::TabPage(QWidget *parent)
    : QWidget(parent)
    , _stack(new QStackedLayout(this))
{
    const AppTheme &theme = AppTheme::current();
    QBoxLayout *column = nullptr;

    _loading = centredColumn(this, &column);
    auto *bar = new QProgressBar(_loading);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(240);
    bar->setAccessibleName(u"Chargement en cours"_s);
    column->addWidget(bar, 0, Qt::AlignHCenter);

    _empty = centredColumn(this, &column);
    _emptyIcon = iconLabel(_empty, MaterialIcons::inventory2, theme.mutedText);
    _emptyText = new QLabel(_empty);
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setWordWrap(true);
    AppTheme::setTextStyle(_emptyText, AppTheme::TextStyle::BodyLarge);
    column->addWidget(_emptyIcon);
    column->addWidget(_emptyText);
    _emptyColumn = column;

    _failed = centredColumn(this, &column);
    _failureTitle = new QLabel(u"Impossible de charger les données"_s, _failed);
    _failureTitle->setAlignment(Qt::AlignCenter);
    _failureTitle->setWordWrap(true);
    AppTheme::setTextStyle(_failureTitle, AppTheme::TextStyle::TitleMedium);
    _failureDetail = new QLabel(_failed);
    _failureDetail->setObjectName(u"failureDetail"_s);
    _failureDetail->setAlignment(Qt::AlignCenter);
    _failureDetail->setWordWrap(true);
    _retry = new QPushButton(u"Réessayer"_s, _failed);
    _retry->setObjectName(u"retryButton"_s);
    _retry->setAccessibleName(u"Réessayer"_s);
    _retry->setIcon(MaterialIcons::icon(MaterialIcons::refresh, theme.accentText));
    AppTheme::setButtonKind(_retry, AppTheme::ButtonKind::Outlined);
    column->addWidget(iconLabel(_failed, MaterialIcons::cloudOff, theme.mutedText));
    column->addWidget(_failureTitle);
    column->addWidget(_failureDetail);
    column->addWidget(_retry, 0, Qt::AlignHCenter);
    connect(_retry, &QPushButton::clicked, this, [this] { reload(); });

    for (QWidget *w : {_loading, _empty, _failed})
        _stack->addWidget(w);

    _refresh =
        new QAction(MaterialIcons::icon(MaterialIcons::refresh, theme.accentText), u"Actualiser"_s, this);
    _refresh->setToolTip(u"Actualiser (F5)"_s);
    addAction(_refresh);
    connect(_refresh, &QAction::triggered, this, [this] { refresh(); });
}

void TabPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    RefreshShortcut::ensureOn(window());
}

QList<TabPage *> TabPage::pagesAActualiser(QWidget *scope)
{
    QList<TabPage *> visibles;
    QList<TabPage *> toutes = scope->findChildren<TabPage *>();
    if (auto *elle = qobject_cast<TabPage *>(scope))
        toutes.prepend(elle);
    for (TabPage *page : std::as_const(toutes))
        if (page->isVisible() && page->window() == scope->window())
            visibles.append(page);
    const QWidget *focus = QApplication::focusWidget();
    TabPage *cible = nullptr;
    for (TabPage *page : std::as_const(visibles))
        if (focus && page->isAncestorOf(focus) && (!cible || cible->isAncestorOf(page)))
            cible = page;
    if (cible)
        return {cible};
    QList<TabPage *> pages;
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
        _content->deleteLater();
    }
    _content = content;
    _stack->addWidget(content);
    setState(_state);
}

void TabPage::setEmptyState(char16_t glyph, const QString &text, QWidget *extra)
{
    _emptyIcon->setPixmap(
        MaterialIcons::pixmap(glyph, AppTheme::current().mutedText, 56, devicePixelRatioF()));
    _emptyText->setText(text);
    if (extra) {
        extra->setParent(_empty);
        _emptyColumn->addWidget(extra, 0, Qt::AlignHCenter);
    }
}

void TabPage::setFailureTitle(const QString &title)
{
    _failureTitle->setText(title);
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

void TabPage::refresh()
{
    if (!_unsaved || !_unsaved() || _state != State::Content) {
        reload();
        return;
    }
    if (_question && _question->isVisible())
        return;
    _question = Confirmation::demander(
        this, u"Modifications non enregistrées"_s,
        u"Actualiser relit la page depuis le serveur : les modifications non enregistrées seront perdues."_s,
        u"Garder mes modifications"_s, u"Actualiser quand même"_s, AppTheme::negative(),
        [this] { reload(); });
}

QString TabPage::failureDetail() const
{
    return _failureDetail->text();
}

void TabPage::setState(State state)
{
    _state = state;
    switch (state) {
    case State::Loading:
        _stack->setCurrentWidget(_loading);
        break;
    case State::Empty:
        _stack->setCurrentWidget(_empty);
        break;
    case State::Failed:
        _stack->setCurrentWidget(_failed);
        break;
    case State::Content:
        if (_content)
            _stack->setCurrentWidget(_content);
        break;
    }
    Q_EMIT stateChanged(state);
}

void TabPage::showFailure(const QString &error, bool silent)
{
    if (silent && (_state == State::Content || _state == State::Empty)) {
        MessageBar::show(this, _failureTitle->text() + u" : "_s + error, MessageBar::Failure);
        Q_EMIT stateChanged(_state);
        return;
    }
    _failureDetail->setText(error);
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
