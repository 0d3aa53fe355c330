// A count in white on a rounded box of its colour.
#include "widgets/count_badge.h"

#include "widgets/app_theme.h"

#include <QPainter>

CountBadge::CountBadge(const QColor &color, QWidget *parent)
    : QLabel(parent)
    , _color(color)
{
    setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(this, AppTheme::TextStyle::Badge);
    // The badge starts hidden and only appears once setCount or setCountText gives it a non-empty
    // text.
    hide();
}

void CountBadge::setCount(int count, const QString &accessibleName)
{
    // A count of zero or below becomes an empty text, which setCountText turns into a hidden
    // badge.
    setCountText(count > 0 ? QString::number(count) : QString(), accessibleName);
}

void CountBadge::setCountText(const QString &text, const QString &accessibleName)
{
    setText(text);
    // With no accessible name given, screen readers read the shown text itself.
    setAccessibleName(accessibleName.isEmpty() ? text : accessibleName);
    setVisible(!text.isEmpty());
    // The width follows the text, so the layout must ask for sizeHint again.
    updateGeometry();
}

void CountBadge::setColor(const QColor &color)
{
    _color = color;
    update();
}

QSize CountBadge::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The badge gets 12 px of side room but is never narrower than tall: with a line height of 16
    // and a one-digit advance of 8, max(20, 20) × 20 is a square that paints as a circle.
    return {qMax(metrics.horizontalAdvance(text()) + 12, metrics.height() + 4), metrics.height() + 4};
}

void CountBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::readable(_color));
    // A radius of half the height gives fully round ends at any width.
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    p.setPen(AppTheme::current().ink(AppTheme::TextStyle::Badge));
    p.drawText(rect(), Qt::AlignCenter, text());
}
