// A glyph of the icon font shown on its own, painted in its colour when it is drawn.
#include "widgets/icon_label.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

IconLabel::IconLabel(char16_t glyph, QColor AppTheme::*role, int size, QWidget *parent)
    : QWidget(parent)
    , _glyph(glyph)
    , _role(role)
    , _size(size)
{
    // Fixed at size × size so that a layout can neither stretch nor squeeze it, and the glyph
    // drawn at that pixel size fills the square.
    setFixedSize(size, size);
}

IconLabel::IconLabel(char16_t glyph, const QColor &color, int size, QWidget *parent)
    : QWidget(parent)
    , _glyph(glyph)
    , _color(color)
    , _size(size)
{
    setFixedSize(size, size);
}

void IconLabel::setGlyph(char16_t glyph)
{
    _glyph = glyph;
    update();
}

void IconLabel::setColor(const QColor &color)
{
    // Clearing the role is what makes color() fall back to _color, since a role that is set wins.
    _role = nullptr;
    _color = color;
    update();
}

void IconLabel::setRole(QColor AppTheme::*role)
{
    _role = role;
    update();
}

QColor IconLabel::color() const
{
    // A role is read from the current theme at each paint, so a theme change recolours it on the
    // next repaint; a fixed colour goes through AppTheme::readable.
    return _role ? AppTheme::current().*_role : AppTheme::readable(_color);
}

void IconLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(MaterialIcons::font(_size));
    painter.setPen(color());
    painter.drawText(rect(), Qt::AlignCenter, QString(QChar(_glyph)));
}
