// A count on a tab of a module's band.
#include "widgets/tab_badge.h"

#include "widgets/app_theme.h"

#include <QPainter>

#include <algorithm>

TabBadge::TabBadge(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , _color(color)
{
    // Clicks pass through the badge to the tab underneath, so pressing on the count still selects
    // the tab.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The badge starts hidden because the count starts at 0; only setCount above 0 shows it.
    setVisible(false);
}

void TabBadge::setCount(int count)
{
    _count = count;
    setAccessibleName(QString::number(count));
    setVisible(count > 0);
    // The width depends on how many digits the count has, so the layout is asked to read sizeHint
    // again.
    updateGeometry();
    update();
}

QFont TabBadge::badgeFont() const
{
    QFont f = AppTheme::font(AppTheme::TextStyle::Caption);
    f.setBold(true);
    return f;
}

QSize TabBadge::sizeHint() const
{
    const QFontMetrics metrics(badgeFont());
    const int height = metrics.height() + 2;
    // The width is at least the height, so one digit gets a box about as wide as it is tall. If
    // the font's height is 14, the box is 16 high, and a count of 128 whose digits advance 21 gets
    // a width of 31.
    return {std::max(height, metrics.horizontalAdvance(QString::number(_count)) + 10), height};
}

void TabBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline sharp and fully inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The band's own lines outline it: a navy count still reads on the navy band.
    painter.setPen(QPen(AppTheme::current().navigationLine, 1));
    painter.setBrush(_color);
    painter.drawRoundedRect(box, 6, 6);
    painter.setFont(badgeFont());
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(_count));
}
