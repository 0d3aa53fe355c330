// A layout that carries its widgets onto a new line when the width runs out.
#include "widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

// The margins start at zero, so place() lays items out over the whole rect unless a caller sets
// margins.
FlowLayout::FlowLayout(QWidget *parent, int spacing)
    : QLayout(parent)
    , _spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt answers nullptr once the list is empty, which ends the loop; every item handed to
    // addItem is deleted here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

int FlowLayout::count() const
{
    return int(_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // QList::value answers nullptr for an index out of range, which ends a walk over the items by
    // itemAt.
    return _items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

int FlowLayout::heightForWidth(int width) const
{
    // Measures only, with apply false, so no item moves; place reads the rect's x, y and width,
    // never its height.
    return place(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as its widest item: the rest goes onto further lines.
    QSize size;
    for (const QLayoutItem *item : _items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : _items) {
        const QSize hint = item->sizeHint();
        // Spacing goes only between items: hints 40 and 60 wide with spacing 8 give 40, then 40 +
        // 8 + 60 = 108.
        width += hint.width() + (width > 0 ? _spacing : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int FlowLayout::place(const QRect &rect, bool apply) const
{
    const QRect zone = rect.marginsRemoved(contentsMargins());
    int x = zone.x();
    int y = zone.y();
    int ligne = 0;
    for (QLayoutItem *item : _items) {
        // A hidden widget takes no room and starts no new line.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // An item moves down only when it is not first on its line and would end past the right
        // edge: in a zone 100 wide, items of 60 and 50 with spacing 8 put the second at x 68,
        // ending at 118, so it starts the next line. An item wider than the zone stays alone on
        // its line.
        if (x > zone.x() && x + hint.width() > zone.right() + 1) {
            x = zone.x();
            y += ligne + _spacing;
            ligne = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _spacing;
        ligne = std::max(ligne, hint.height());
    }
    const QMargins m = contentsMargins();
    // Counts from the rect's top, so the top margin is in; with no visible item the answer is the
    // two margins alone.
    return y + ligne - rect.y() + m.bottom();
}
