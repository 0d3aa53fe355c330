// A glyph of the icon font shown on its own (the big icon of an empty page, the icon of a section's
// title), painted when it is drawn: in a colour role of the theme it follows a change of theme; in a
// fixed colour (a department's, a state's) it keeps that colour in both themes. Use it in place of a
// QLabel holding a pixmap, which keeps the colour of the theme it was drawn in.
#pragma once

#include <QColor>
#include <QWidget>

struct AppTheme;

class IconLabel : public QWidget
{
    Q_OBJECT

public:
    // size × size device-independent pixels, in the theme's role (&AppTheme::mutedText).
    IconLabel(char16_t glyph, QColor AppTheme::*role, int size, QWidget *parent = nullptr);
    // The same in a colour that means the same in both themes.
    IconLabel(char16_t glyph, const QColor &color, int size, QWidget *parent = nullptr);

    char16_t glyph() const { return _glyph; }
    void setGlyph(char16_t glyph);
    void setColor(const QColor &color);
    void setRole(QColor AppTheme::*role);
    // The colour it is painted in now.
    QColor color() const;

    QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t _glyph;
    QColor AppTheme::*_role = nullptr;
    QColor _color;
    int _size;
};
