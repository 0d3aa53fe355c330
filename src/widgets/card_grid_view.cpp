// Cards side by side, row after row.
#include "widgets/card_grid_view.h"

#include "widgets/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

CardGridView::Rule CardGridView::upToWidth(int maxWidth, double aspect, int gap, int margin)
{
    return Rule{
        .columns = [maxWidth, gap](
                       int available) { return int(std::ceil(double(available) / double(maxWidth + gap))); },
        .height = [aspect](int width, int) { return int(std::lround(width / aspect)); },
        .gap = gap,
        .margin = margin,
    };
}

CardGridView::CardGridView(Rule rule, QWidget *parent)
    : QListView(parent)
    , _rule(std::move(rule))
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // A cell of the grid is a card with a gap after it and under it: the cells start at the margin and
    // the last one's gap is part of the margin after it.
    const int after = std::max(0, _rule.margin - _rule.gap);
    setViewportMargins(_rule.margin, _rule.margin, after, after);
    setSpacing(0);
    // The cards stand on the page's own ground.
    AppTheme::setGround(this, AppTheme::Ground::None);
    AppTheme::setGround(viewport(), AppTheme::Ground::None);
}

void CardGridView::setFitToContent(bool fit)
{
    _fit = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(sizePolicy().horizontalPolicy(), fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    relayout();
}

QSize CardGridView::tileSize(const QStyleOptionViewItem &option)
{
    if (const auto *grid = qobject_cast<const CardGridView *>(option.widget))
        return grid->tileSize();
    return {160, 160};
}

QSize CardGridView::sizeHint() const
{
    if (!_fit)
        return QListView::sizeHint();
    return {QListView::sizeHint().width(), contentHeight()};
}

QSize CardGridView::minimumSizeHint() const
{
    return _fit ? QSize(0, contentHeight()) : QListView::minimumSizeHint();
}

int CardGridView::columnCount() const
{
    return geometry().columns;
}

QSize CardGridView::tileSize() const
{
    return geometry().tile;
}

CardGridView::Geometry CardGridView::geometry() const
{
    // The width between the side margins; a widget not shown yet has no laid-out viewport to ask. A
    // list that may scroll lays out its items as if its scroll bar were there.
    int available = width() - 2 * frameWidth() - 2 * _rule.margin;
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    available = std::max(1, available);
    const int columns = std::max(1, _rule.columns ? _rule.columns(available) : 1);
    // One pixel spare: the list wraps a row whose last cell reaches its viewport's last pixel.
    const int tileWidth = std::max(1, (available - 1 - _rule.gap * (columns - 1)) / columns);
    return {columns, QSize(tileWidth, std::max(1, _rule.height(tileWidth, columns)))};
}

int CardGridView::contentHeight() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    if (count == 0)
        return 0;
    const Geometry g = geometry();
    const int rows = (count + g.columns - 1) / g.columns;
    return 2 * frameWidth() + 2 * _rule.margin + rows * (g.tile.height() + _rule.gap) - _rule.gap;
}

void CardGridView::relayout()
{
    const QSize tile = geometry().tile;
    setGridSize(QSize(tile.width() + _rule.gap, tile.height() + _rule.gap));
    if (_fit)
        setFixedHeight(contentHeight());
    scheduleDelayedItemsLayout();
}

void CardGridView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

void CardGridView::doItemsLayout()
{
    QListView::doItemsLayout();
    // Filtered, reset or reloaded: a grid that does not scroll takes the height of its new rows.
    if (_fit && height() != contentHeight())
        setFixedHeight(contentHeight());
}

void CardGridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            Q_EMIT choisi(currentIndex());
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void CardGridView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onCard = event->button() == Qt::LeftButton && index.isValid() &&
                        visualRect(index).contains(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (onCard)
        Q_EMIT choisi(index);
}
