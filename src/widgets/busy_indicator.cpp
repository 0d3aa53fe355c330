// Work under way where a whole StateView would not fit.
#include "widgets/busy_indicator.h"

#include "widgets/app_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

QProgressBar *BusyIndicator::bar(const QString &accessibleName, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // A range of 0 to 0 makes the bar run without end instead of showing a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setAccessibleName(accessibleName);
    return bar;
}

QProgressBar *BusyIndicator::thinLine(const QString &accessibleName, QWidget *parent)
{
    QProgressBar *line = bar(accessibleName, parent);
    line->setMaximumHeight(4);
    return line;
}

QHBoxLayout *BusyIndicator::captioned(const QString &caption, QWidget *line)
{
    // Built with line as its parent, the layout becomes line's layout, and both the bar and the
    // label are children of line.
    auto *layout = new QHBoxLayout(line);
    QProgressBar *shortBar = bar(caption, line);
    // The bar is capped at 60 pixels; with stretch 1, the caption takes the remaining width.
    shortBar->setMaximumWidth(60);
    auto *text = new QLabel(caption, line);
    AppTheme::setTextStyle(text, AppTheme::TextStyle::Caption);
    layout->addWidget(shortBar);
    layout->addWidget(text, 1);
    return layout;
}
