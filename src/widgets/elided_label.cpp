// A one-line label that cuts its text with an ellipsis when the text does not fit.
#include "widgets/elided_label.h"

#include <QPainter>

QSize ElidedLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the label, whose text is then elided instead of
    // widening the layout.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::setShrinkToFit(qreal scale)
{
    // The scale is kept between 0.1 and 1.0; 1.0 turns shrinking off.
    _echelleMin = std::clamp(scale, 0.1, 1.0);
    update();
}

QFont ElidedLabel::fontShown() const
{
    QFont police = font();
    const int largeur = contentsRect().width();
    const int entier = QFontMetrics(police).horizontalAdvance(text());
    if (_echelleMin >= 1.0 || entier <= largeur || entier <= 0)
        return police;
    // The font shrinks only as far as needed but never below the minimum: a 200 px text in 150 px
    // with scale 0.8 gets max(0.8, 0.75) = 0.8, and textShown cuts what still overflows.
    const qreal echelle = std::max(_echelleMin, qreal(largeur) / entier);
    // A font sized in pixels is scaled in whole pixels, at least 1; otherwise its point size is
    // scaled.
    if (police.pixelSize() > 0)
        police.setPixelSize(std::max(1, int(police.pixelSize() * echelle)));
    else
        police.setPointSizeF(police.pointSizeF() * echelle);
    return police;
}

QString ElidedLabel::textShown() const
{
    // The text is elided with the shrunk font's metrics, so the cut matches what paintEvent draws.
    return QFontMetrics(fontShown()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(fontShown());
    const QRect zone = contentsRect();
    // The text is always centred vertically; only the horizontal part of the label's alignment is
    // kept.
    painter.drawText(zone, Qt::AlignVCenter | (alignment() & Qt::AlignHorizontal_Mask), textShown());
}
