// A date filter chip ("Du", "Au"): the bare label while unset; once set, the label, " : " and the date,
// in the chip's colour, with a clear mark. Pressing it opens a calendar between two bounds, which starts
// on the chip's date or today; closing the calendar without a choice changes nothing.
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
    QToolButton *_button;
    QToolButton *_clear;
};
