// A push button that turns into a small turning ring with a "…" label while its request runs.
#include "widgets/busy_button.h"

#include "widgets/busy_ring.h"
#include "widgets/material_icons.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

// The glyph and both texts are stored, so restore() can rebuild the idle look after any busy
// period.
BusyButton::BusyButton(char16_t glyph, const QString &text, const QString &busyText, QWidget *parent)
    : QPushButton(parent)
    , _glyph(glyph)
    , _text(text)
    , _busyText(busyText)
{
    setCursor(Qt::PointingHandCursor);
    _spin.setStartValue(0.0);
    _spin.setEndValue(360.0);
    _spin.setDuration(1000);
    // A loop count of -1 repeats the one-second turn from 0 to 360 degrees until setBusy(false)
    // stops it. Each value redraws the ring icon.
    _spin.setLoopCount(-1);
    connect(&_spin, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { showRing(v.toReal()); });
    restore();
}

void BusyButton::setBusy(bool busy)
{
    _busy = busy;
    // Disabling the button prevents a second click while the request runs.
    setEnabled(!busy);
    // Style sheets may give the busy state its own look with [busy="true"].
    setProperty("busy", busy);
    // Unpolishing and then polishing makes the style apply sheet rules on the new busy property
    // again.
    style()->unpolish(this);
    style()->polish(this);
    if (busy) {
        setText(_busyText);
        // While busy, the icon size is the ring's 16 pixels; restore() sets the glyph size back.
        setIconSize(QSize(_ringSize, _ringSize));
        showRing(0);
        _spin.start();
    } else {
        _spin.stop();
        restore();
    }
}

void BusyButton::setLabel(char16_t glyph, const QString &text)
{
    _glyph = glyph;
    _text = text;
    setAccessibleName(text);
    // While busy, the new label is only stored; it appears when setBusy(false) calls restore().
    if (!_busy)
        restore();
}

void BusyButton::setForeground(const QColor &color)
{
    _foreground = color;
    if (!_busy)
        restore();
}

void BusyButton::setGlyphSize(int size)
{
    _glyphSize = size;
    if (!_busy)
        restore();
}

void BusyButton::setIdleText(const QString &text)
{
    _text = text;
    if (!_busy)
        setText(text);
}

void BusyButton::restore()
{
    setText(_text);
    setIconSize(QSize(_glyphSize, _glyphSize));
    // A glyph of 0 clears the icon.
    setIcon(_glyph ? MaterialIcons::icon(_glyph, _foreground) : QIcon());
}

void BusyButton::showRing(qreal angle)
{
    const qreal dpr = devicePixelRatioF();
    // The pixmap is sized in device pixels and tagged with the ratio, so at a ratio of 2 the
    // 16-pixel ring is drawn on 32 by 32 pixels.
    QPixmap ring(QSize(_ringSize, _ringSize) * dpr);
    ring.setDevicePixelRatio(dpr);
    ring.fill(Qt::transparent);
    {
        // The painter has its own scope so that it finishes with the pixmap before the pixmap goes
        // into the icon.
        QPainter painter(&ring);
        BusyRing::paint(painter, QRectF(0, 0, _ringSize, _ringSize), angle, _foreground);
    }
    // The same picture while disabled: the button is disabled exactly while the ring turns.
    QIcon icon;
    icon.addPixmap(ring, QIcon::Normal);
    icon.addPixmap(ring, QIcon::Disabled);
    setIcon(icon);
}

QSize BusyButton::sizeHint() const
{
    const QSize base = QPushButton::sizeHint();
    // The width grows by iconGap because paintEvent puts that gap between icon and text.
    return QSize(base.width() + iconGap, base.height());
}

void BusyButton::paintEvent(QPaintEvent *)
{
    // The style draws the button without its contents; icon and text follow, centred together, with a
    // gap between them that the style would not leave.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QIcon icon = option.icon;
    const QString label = option.text;
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QSize iconSz = icon.isNull() ? QSize() : iconSize();
    const QFontMetrics metrics(font());
    const int textWidth = label.isEmpty() ? 0 : metrics.horizontalAdvance(label);
    const int gap = iconSz.isValid() && textWidth > 0 ? iconGap : 0;
    const int total = (iconSz.isValid() ? iconSz.width() : 0) + gap + textWidth;
    // A 200-pixel button with a 16-pixel icon and 80 pixels of text totals 104, so the icon starts
    // at x 48 and the text at 72.
    int x = (width() - total) / 2;
    if (iconSz.isValid()) {
        // Disabled mode picks the ring pixmap that showRing also stores for that mode.
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon.paint(&painter, QRect(QPoint(x, (height() - iconSz.height()) / 2), iconSz), Qt::AlignCenter,
                   mode);
        x += iconSz.width() + gap;
    }
    if (textWidth > 0) {
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
}
