// A row that scrolls sideways when the page is narrower than its content (the filter chips over a list,
// a strip of shortcuts). It shows no frame and takes the ground of what is behind it.
//
//     colonne->addWidget(new ScrollingRow(_chips, u"Filtres par statut"_s, page));
#pragma once

#include <QScrollArea>

class ScrollingRow : public QScrollArea
{
    Q_OBJECT

public:
    // The row takes ownership of content; accessibleName says what the row holds.
    ScrollingRow(QWidget *content, const QString &accessibleName, QWidget *parent = nullptr);
};
