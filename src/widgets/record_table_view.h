// A table of records: a QTableView the way every list of records in columns is shown. It has no row
// header, since a row's number says nothing of a record, and a shown row header is measured again over
// its first and last hundred rows each time a search takes a block of rows away: most of a keystroke on
// a long list. Its rows are all one height, so that thousands of them lay out without being measured.
// Use it for any list of records in columns; a screen sets its selection and edit triggers itself.
//
//     auto *table = new RecordTableView(2 * fontMetrics().height() + 10);
//     table->setModel(_filtre);
#pragma once

#include <QTableView>

class RecordTableView : public QTableView
{
    Q_OBJECT

public:
    // rowHeight: every row's height; 0 for the style's own.
    explicit RecordTableView(int rowHeight = 0, QWidget *parent = nullptr);

    void setUniformRowHeight(int height);
};
