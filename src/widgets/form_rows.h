// Rows of a form: fields laid side by side in a line of the form's column.
#pragma once

#include <initializer_list>
#include <utility>

class QHBoxLayout;
class QWidget;

namespace FormRows {

// Two widgets side by side, of equal width.
QHBoxLayout *cote(QWidget *a, QWidget *b);
// Widgets side by side, each taking its share of the width (the second of each pair).
QHBoxLayout *rangee(std::initializer_list<std::pair<QWidget *, int>> elements);

} // namespace FormRows
