// A small ring that turns while work runs.
#include "widgets/busy_ring.h"

#include <QPainter>

BusyRing::BusyRing(const QString &accessibleName, int diameter, QColor AppTheme::*role, QWidget *parent)
    : QWidget(parent)
    , _diameter(diameter)
    , _role(role)
{
    setAccessibleName(accessibleName);
    // A fixed size equal to the diameter keeps the ring square and matches sizeHint, so the rect
    // handed to paint is always a square.
    setFixedSize(diameter, diameter);
    _spin.setStartValue(0.0);
    _spin.setEndValue(360.0);
    _spin.setDuration(1000);
    // A loop count of -1 repeats without end, one turn from 0 to 360 degrees each second, until
    // hideEvent stops it.
    _spin.setLoopCount(-1);
    // Each new angle only schedules a repaint, and paintEvent reads the animation's current value,
    // so the widget keeps no angle of its own.
    connect(&_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    AppTheme::follow(this, [this] { update(); });
}

void BusyRing::paint(QPainter &painter, const QRectF &rect, qreal angle, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the width, never under 2 px: a 30 px ring gets 3, a 16 px ring gets
    // 2 instead of 1.6.
    QPen pen(color, std::max(2.0, rect.width() / 10));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal marge = pen.widthF() / 2;
    // The rect is inset by half the pen so the stroke stays inside it. Angles are in sixteenths of
    // a degree, and a growing angle moves the start clockwise. The 270 degree span leaves a
    // quarter open so the turn can be seen.
    painter.drawArc(rect.adjusted(marge, marge, -marge, -marge), int(-angle * 16), 270 * 16);
    painter.restore();
}

QSize BusyRing::sizeHint() const
{
    return QSize(_diameter, _diameter);
}

void BusyRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), _spin.currentValue().toReal(), AppTheme::current().*_role);
}

void BusyRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _spin.start();
}

void BusyRing::hideEvent(QHideEvent *event)
{
    _spin.stop();
    QWidget::hideEvent(event);
}
