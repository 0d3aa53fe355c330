// Rows of a form: fields laid side by side in a line of the form's column, sections under their caption (or
// under a small title in an accent), and a control under its small caption. Use them for every form's
// layout.
#pragma once

#include <QStringList>

#include <initializer_list>
#include <utility>

class QColor;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace FormRows {

// Two widgets side by side, of equal width.
QHBoxLayout *cote(QWidget *a, QWidget *b);
// Widgets side by side, each taking its share of the width (the second of each pair).
QHBoxLayout *rangee(std::initializer_list<std::pair<QWidget *, int>> elements);

// The caption of a section of a form: a short bold line ("Informations client", "Séjour").
QLabel *caption(const QString &text, QWidget *parent);
// The small title of a section in a colour of its own, for a dialog whose sections are headed in an
// accent rather than in bold (the check-out's "Dates du séjour", in the pool's blue in both themes).
QLabel *sectionTitle(const QString &text, const QColor &color, QWidget *parent);
// A new section of a form under its caption: its column, whose parentWidget() is the section.
QVBoxLayout *section(const QString &caption, QWidget *parent);
// The small caption of a control laid out by the caller (in a grid, above a drop-down or an amount).
QLabel *label(const QString &caption, QWidget *parent);
// A control (a drop-down, a list) under a small caption naming it, which is its buddy; control moves into
// the returned widget.
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent);

// A drop-down of codes shown by their labels (label(code)), on current; a stored code the list does not
// offer is added so that it goes back unchanged unless another is picked. caption names it for screen
// readers.
QComboBox *codeList(const QString &objectName, const QString &caption, const QStringList &codes,
                    QString (*label)(const QString &), const QString &current, QWidget *parent);
// A free text of a few lines ("Notes"), named objectName, Tab leaving it for the next field.
QPlainTextEdit *notes(const QString &objectName, const QString &caption, const QString &text, int lines,
                      QWidget *parent);

// The message under a control that is not a text field (a drop-down, a list to choose from): small text in
// the failure colour, hidden until a check shows it.
QLabel *message(const QString &objectName, QWidget *parent);
// A check of a choice: "Requis" on message when nothing is chosen, no message otherwise; answers chosen.
// A form dialog runs it with its other checks: dialog->addCheck([=] { return requireChoice(…); }).
bool requireChoice(bool chosen, QLabel *message);

} // namespace FormRows
