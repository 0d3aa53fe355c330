// Rows of a form: fields laid side by side in a line of the form's column, sections under their caption,
// and a control under its small caption. Use them for every form's layout.
#pragma once

#include <initializer_list>
#include <utility>

class QHBoxLayout;
class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace FormRows {

// Two widgets side by side, of equal width.
QHBoxLayout *cote(QWidget *a, QWidget *b);
// Widgets side by side, each taking its share of the width (the second of each pair).
QHBoxLayout *rangee(std::initializer_list<std::pair<QWidget *, int>> elements);

// The caption of a section of a form: a short bold line ("Informations client", "Séjour").
QLabel *caption(const QString &text, QWidget *parent);
// A new section of a form under its caption: its column, whose parentWidget() is the section.
QVBoxLayout *section(const QString &caption, QWidget *parent);
// A control (a drop-down, a list) under a small caption naming it, which is its buddy; control moves into
// the returned widget.
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent);

} // namespace FormRows
