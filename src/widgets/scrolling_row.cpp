// A row that scrolls sideways.
#include "widgets/scrolling_row.h"

#include "widgets/app_theme.h"

#include <QScrollBar>

ScrollingRow::ScrollingRow(QWidget *content, const QString &accessibleName, QWidget *parent)
    : QScrollArea(parent)
{
    setAccessibleName(accessibleName);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    AppTheme::setGround(this, AppTheme::Ground::None);
    AppTheme::setGround(viewport(), AppTheme::Ground::None);
    AppTheme::setGround(content, AppTheme::Ground::None);
    // Room under the content for the scroll bar that shows when the row is too narrow.
    setFixedHeight(content->sizeHint().height() + horizontalScrollBar()->sizeHint().height());
}
