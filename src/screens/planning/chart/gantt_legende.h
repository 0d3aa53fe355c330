// The chart's legend: the colour of each reservation status and the deposit mark, on one line that
// scrolls sideways when the window is narrow.
#pragma once

#include <QScrollArea>

class GanttLegende : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int hauteur = 36;

    explicit GanttLegende(QWidget *parent = nullptr);
};
