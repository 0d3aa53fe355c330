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
// The small caption of a control laid out by the caller (in a grid, above a drop-down or an amount).
QLabel *label(const QString &caption, QWidget *parent);
// A control (a drop-down, a list) under a small caption naming it, which is its buddy; control moves into
// the returned widget.
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent);

// The message under a control that is not a text field (a drop-down, a list to choose from): small text in
// the failure colour, hidden until a check shows it.
QLabel *message(const QString &objectName, QWidget *parent);
// A check of a choice: "Requis" on message when nothing is chosen, no message otherwise; answers chosen.
// A form dialog runs it with its other checks: dialog->addCheck([=] { return requireChoice(…); }).
bool requireChoice(bool chosen, QLabel *message);

} // namespace FormRows
