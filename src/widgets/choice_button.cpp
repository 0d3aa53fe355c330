// One choice among a few, drawn in its own colour once chosen.
#include "widgets/choice_button.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// Both sizeHint and paintEvent use these: the icon's side in pixels, and the padding at the
// button's outer edges. A change to either moves the size and the drawing together.
constexpr int choiceGlyphSize = 22;
constexpr int choicePad = 12;
} // namespace

ChoiceButton::ChoiceButton(char16_t glyph, const QString &text, const QColor &color, Shape shape,
                           QWidget *parent)
    : QAbstractButton(parent)
    , _glyph(glyph)
    , _color(color)
    , _shape(shape)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChoiceButton::setSubtitle(const QString &subtitle)
{
    _subtitle = subtitle;
    setAccessibleDescription(subtitle);
    updateGeometry();
    update();
}

void ChoiceButton::setMutedWhenOff(bool muted)
{
    _mutedWhenOff = muted;
    update();
}

// The label is measured in bold because paintEvent sets it bold once checked, so ticking a choice
// never makes it wider than its hint. A subtitle adds a line of the plain font only when it is not
// empty.
QSize ChoiceButton::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int subtitle = _subtitle.isEmpty() ? 0 : QFontMetrics(font()).height();
    // For example, with a bold label 60 wide and a subtitle 80 wide, the width is 80 + 2×12 = 104.
    // The height is 12 + 22 + 6 + the label line + the subtitle line + 12.
    if (_shape == Shape::Tile) {
        const int width =
            std::max(metrics.horizontalAdvance(text()), QFontMetrics(font()).horizontalAdvance(_subtitle));
        return {width + 2 * choicePad,
                choicePad + choiceGlyphSize + 6 + metrics.height() + subtitle + choicePad};
    }
    // The line under the label is set in the plain font and is often the longer of the two. Eliding
    // measures the text to a fraction of a pixel that the whole advances round away, so a text exactly
    // as wide as its advance would be cut: leave it that fraction.
    const int lines =
        std::max(metrics.horizontalAdvance(text()), QFontMetrics(font()).horizontalAdvance(_subtitle)) + 2;
    // The row runs: pad, icon, a gap of 10, the text, a gap of 10, room for the check mark, pad.
    // The check mark's room is kept even while unchecked, so the hint is the same in both states.
    // The height is the taller of the icon and the text lines, plus 10 above and below.
    return {choicePad + choiceGlyphSize + 10 + lines + 10 + choiceGlyphSize + choicePad,
            std::max(choiceGlyphSize, metrics.height() + subtitle) + 2 * 10};
}

void ChoiceButton::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    const bool on = isChecked();
    const QColor color = AppTheme::readable(_color);
    // Muting applies only while unchecked, so a checked button that is disabled still shows its
    // colour.
    const bool muted = !on && (_mutedWhenOff || !isEnabled());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half the pen's width, so the stroke stays inside the widget: a 2-pixel
    // edge when checked is inset 1 pixel.
    const qreal penWidth = on ? 2.0 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    p.setPen(QPen(on ? color : theme.border, penWidth));
    p.setBrush(on ? AppTheme::tint(color, 0.12) : theme.fill);
    p.drawRoundedRect(box, 10, 10);

    const QColor iconColor = muted ? theme.mutedText : color;
    const QColor labelColor = on ? color : (muted ? theme.mutedText : theme.text);
    QFont label = font();
    label.setBold(on);
    const QPixmap icon = MaterialIcons::pixmap(_glyph, iconColor, choiceGlyphSize, devicePixelRatioF());
    const int lineHeight = QFontMetrics(label).height();
    const int subtitleHeight = _subtitle.isEmpty() ? 0 : QFontMetrics(font()).height();

    if (_shape == Shape::Tile) {
        // The block of icon, 6-pixel gap, label and optional subtitle is centred vertically as a
        // whole, using the same sum as sizeHint.
        const int top = (height() - (choiceGlyphSize + 6 + lineHeight + subtitleHeight)) / 2;
        p.drawPixmap((width() - choiceGlyphSize) / 2, top, icon);
        p.setFont(label);
        p.setPen(labelColor);
        const QRect labelRect(0, top + choiceGlyphSize + 6, width(), lineHeight);
        p.drawText(labelRect, Qt::AlignCenter, text());
        if (subtitleHeight) {
            p.setFont(font());
            p.setPen(theme.mutedText);
            p.drawText(labelRect.translated(0, lineHeight), Qt::AlignCenter, _subtitle);
        }
    } else {
        p.drawPixmap(choicePad, (height() - choiceGlyphSize) / 2, icon);
        const int left = choicePad + choiceGlyphSize + 10;
        // The check mark's room is taken off the label only while checked; otherwise the text may
        // run into it before it is elided.
        const int right = on ? choicePad + choiceGlyphSize + 10 : choicePad;
        const int top = (height() - lineHeight - subtitleHeight) / 2;
        p.setFont(label);
        p.setPen(labelColor);
        const QRect labelRect(left, top, width() - left - right, lineHeight);
        p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(label).elidedText(text(), Qt::ElideRight, labelRect.width()));
        if (subtitleHeight) {
            p.setFont(font());
            p.setPen(theme.mutedText);
            p.drawText(labelRect.translated(0, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       fontMetrics().elidedText(_subtitle, Qt::ElideRight, labelRect.width()));
        }
        if (on)
            p.drawPixmap(width() - choicePad - choiceGlyphSize, (height() - choiceGlyphSize) / 2,
                         MaterialIcons::pixmap(MaterialIcons::checkCircle, color, choiceGlyphSize,
                                               devicePixelRatioF()));
    }
    // The dotted focus ring is drawn 3 pixels inside the edge, over whatever was painted, in
    // either shape.
    if (hasFocus()) {
        p.setPen(QPen(theme.primary, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 7, 7);
    }
}
