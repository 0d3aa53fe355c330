// A table of records.
#include "widgets/record_table_view.h"

#include <QHeaderView>

// Zero or a negative height keeps the style's default section size; with the Fixed mode set above,
// that one size gives every row its height.
RecordTableView::RecordTableView(int rowHeight, QWidget *parent)
    : QTableView(parent)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (rowHeight > 0)
        setUniformRowHeight(rowHeight);
}

void RecordTableView::setUniformRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}
