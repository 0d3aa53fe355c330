// A date filter chip ("Du", "Au"): the bare label while unset; once set, the label, " : " and the date,
// in the chip's colour, with a clear mark. A chip without a label shows only its date, written with its
// pattern (a period's bounds, which are never cleared). Pressing it opens a calendar between two bounds,
// which starts on the chip's date or today; closing the calendar without a choice changes nothing.
#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QToolButton;

class DateChip : public QWidget
{
    Q_OBJECT

public:
    DateChip(const QString &label, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setRange(const QDate &earliest, const QDate &latest);
    void setClearable(bool clearable);
    // The pattern of the date in French when the chip has no label.
    void setPattern(const QString &pattern);
    std::optional<QDate> date() const { return _date; }
    void setDate(std::optional<QDate> date);
    QToolButton *button() const { return _button; }
    QToolButton *clearButton() const { return _clear; }

Q_SIGNALS:
    void dateChanged(std::optional<QDate> date);

private:
    void pick();
    void refresh();

    QString _label;
    QColor _color;
    QDate _earliest;
    QDate _latest;
    std::optional<QDate> _date;
    QString _pattern;
    bool _clearable = true;
    QToolButton *_button;
    QToolButton *_clear;
};
