// Cards in a list or a grid.
#include "widgets/card_delegate.h"

#include "widgets/app_theme.h"
#include "widgets/interrupteur.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CardDelegate::CardDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QList<CardDelegate::Button> CardDelegate::buttons(const QRect &, const QModelIndex &) const
{
    return {};
}

QColor CardDelegate::borderColor(const QModelIndex &) const
{
    return AppTheme::current().border;
}

QColor CardDelegate::fillColor(const QModelIndex &) const
{
    return AppTheme::current().fill;
}

void CardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const QRect card = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = option.state & QStyle::State_Selected;
    // A selected card gets a 2 px border in the theme's primary colour. Any other card gets the
    // subclass's borderColor at 1 px.
    painter->setPen(QPen(selected ? AppTheme::current().primary : borderColor(index), selected ? 2 : 1));
    painter->setBrush(fillColor(index));
    // The half-pixel inset puts a 1 px stroke on whole pixels, so it stays sharp under
    // antialiasing.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // This inner rect, the card less padding 12 on each side, is the one buttonAt and
    // CardListView::keyPressEvent rebuild. Buttons are therefore hit-tested where they were
    // painted.
    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    paintCard(painter, inner, index);
    // Buttons are painted after paintCard, so they sit over any content that reaches them.
    for (const Button &b : buttons(inner, index))
        drawButton(painter, b, option.font);
    painter->restore();
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A row not laid out yet has no width, and 400 is used. With width 400, cardHeight receives
    // 400 - 2*(6+12) = 364, and the row is that height plus 36.
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    return {width, cardHeight(index, width - 2 * (margin + padding)) + 2 * (margin + padding)};
}

bool CardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (const std::optional<Button> b = buttonAt(option, index, mouse->position().toPoint())) {
            // The release is consumed even for a disabled button, so the base class does not act
            // on a click over it.
            if (b->enabled)
                Q_EMIT buttonClicked(index, b->id);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

std::optional<CardDelegate::Button> CardDelegate::buttonAt(const QStyleOptionViewItem &option,
                                                           const QModelIndex &index, QPoint pos) const
{
    const QRect inner = cardRect(option.rect).adjusted(padding, padding, -padding, -padding);
    for (const Button &b : buttons(inner, index))
        if (b.rect.contains(pos))
            return b;
    return std::nullopt;
}

bool CardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip) {
        // enabled is not checked, so a disabled button still shows its tooltip.
        const std::optional<Button> b = buttonAt(option, index, event->pos());
        if (b && !b->toolTip.isEmpty()) {
            // Passing the button's rect hides the tip once the mouse leaves that button.
            QToolTip::showText(event->globalPos(), b->toolTip, view, b->rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void CardDelegate::drawText(QPainter *painter, const QRect &rect, const QString &text, const QFont &font,
                            const QColor &color, Qt::Alignment alignment)
{
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, int(alignment),
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

QRect CardDelegate::drawBadge(QPainter *painter, QPoint topLeft, const QString &text, const QColor &color,
                              const QFont &font)
{
    const QFontMetrics metrics(font);
    // The badge is the text's advance plus 16 wide and its height plus 6 high. Text 40 px wide and
    // 16 px high gives a 56x22 box.
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text) + 16, metrics.height() + 6));
    painter->setPen(Qt::NoPen);
    const QColor fond = AppTheme::tint(color, 0.12);
    painter->setBrush(fond);
    painter->drawRoundedRect(box, 6, 6);
    // The text colour comes from AppTheme::legibleOn, given the badge colour and the tint actually
    // behind it.
    drawText(painter, box, text, font, AppTheme::legibleOn(color, fond), Qt::AlignCenter);
    return box;
}

void CardDelegate::drawButton(QPainter *painter, const Button &button, const QFont &font)
{
    // A disabled filled button is painted in AppTheme::closed().
    const QColor color = button.enabled ? button.color : AppTheme::closed();
    painter->setPen(Qt::NoPen);
    if (button.kind == Button::Kind::Switch) {
        // A switch keeps its own colour and gets the enabled flag, leaving its look to
        // Interrupteur::peindre. Its text is never painted.
        Interrupteur::peindre(painter, QRectF(button.rect), button.checked, button.color, button.enabled);
        return;
    }
    painter->setBrush(color);
    painter->drawRoundedRect(button.rect, 8, 8);
    QFont bold = font;
    bold.setBold(true);
    drawText(painter, button.rect, button.text, bold, Qt::white, Qt::AlignCenter);
}

CardListView::CardListView(QWidget *parent)
    : QListView(parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    // Item sizes are not uniform because each card's height comes from cardHeight for its own
    // index.
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
}

void CardListView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        if (auto *delegate = qobject_cast<CardDelegate *>(itemDelegate())) {
            const QRect row = visualRect(currentIndex());
            // This rebuilds the same inner rect that paint uses (row less margin and padding), so
            // the delegate places its buttons exactly as painted.
            const QRect inner = row.adjusted(
                CardDelegate::margin + CardDelegate::padding, CardDelegate::margin + CardDelegate::padding,
                -CardDelegate::margin - CardDelegate::padding, -CardDelegate::margin - CardDelegate::padding);
            const auto buttons = delegate->buttons(inner, currentIndex());
            // A card without buttons lets Return fall through to the normal key handling of the
            // list.
            if (!buttons.isEmpty()) {
                Q_EMIT delegate->buttonClicked(currentIndex(), buttons.first().id);
                return;
            }
        }
    }
    QListView::keyPressEvent(event);
}

void CardListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Card heights depend on the width.
    scheduleDelayedItemsLayout();
}
