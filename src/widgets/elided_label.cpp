// A one-line label that cuts its text with an ellipsis when the text does not fit.
#include "widgets/elided_label.h"

#include <QPainter>

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect zone = contentsRect();
    painter.drawText(zone, Qt::AlignVCenter | (alignment() & Qt::AlignHorizontal_Mask),
                     fontMetrics().elidedText(text(), Qt::ElideRight, zone.width()));
}
