// Rows of a form: fields laid side by side in a line of the form's column.
#include "widgets/form_rows.h"

#include <QHBoxLayout>

QHBoxLayout *FormRows::cote(QWidget *a, QWidget *b)
{
    return rangee({{a, 1}, {b, 1}});
}

QHBoxLayout *FormRows::rangee(std::initializer_list<std::pair<QWidget *, int>> elements)
{
    auto *ligne = new QHBoxLayout;
    for (const auto &[widget, part] : elements)
        ligne->addWidget(widget, part);
    return ligne;
}
