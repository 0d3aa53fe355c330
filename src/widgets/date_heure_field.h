// A moment in a form, a date with its time (a booking's start or end): a read-only box that shows it as
// "d MMM yyyy  HH:mm" in French. A click anywhere on it, or Space, Return or F4 while it has the focus,
// opens a calendar between two bounds on its date, then the hour and minute on its time; a picker closed
// without a choice changes nothing. Use it for every date with its time a form asks for; a date alone is
// a DateField.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLineEdit>

class DateHeureField : public QLineEdit
{
    Q_OBJECT

public:
    // label names it for screen readers and titles its pickers.
    explicit DateHeureField(const QString &label, QWidget *parent = nullptr);

    QDateTime moment() const { return _moment; }
    // Shows the moment; emits nothing.
    void setMoment(const QDateTime &moment);
    // The days the calendar offers.
    void setRange(const QDate &earliest, const QDate &latest);

Q_SIGNALS:
    // The user picked a day and a time (already shown), to the minute.
    void picked(const QDateTime &moment);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick();

    QString _label;
    QDateTime _moment;
    QDate _earliest;
    QDate _latest;
};
