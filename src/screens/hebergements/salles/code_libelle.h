// Small pieces shared by the conference-room widgets: a code the server knows with the label the desk
// reads, and the colour of one part of a widget's palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <QStringView>
#include <QWidget>

struct CodeLibelle
{
    QStringView code;
    QStringView label;
};

inline void colorer(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
