// A date in a form: a read-only field that shows its date as "dd/MM/yyyy" (or nothing), and a click
// anywhere on it (its text, its outline, its label) or on its calendar button opens a calendar between
// two bounds, starting on its date or today. Use it for every date a form asks for; it is a TextField, so
// it can be required like any field.
#pragma once

#include "widgets/text_field.h"

#include <QDate>

#include <optional>

class DateField : public TextField
{
    Q_OBJECT

public:
    DateField(const QString &label, const QDate &earliest, const QDate &latest, QWidget *parent = nullptr);

    std::optional<QDate> date() const { return _date; }
    // Shows the date and clears the field's message; emits nothing.
    void setDate(std::optional<QDate> date);

Q_SIGNALS:
    // The user picked a date (already shown).
    void picked(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A click on the outline around the text, which the field's box leaves to it.
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pick();

    QDate _earliest;
    QDate _latest;
    std::optional<QDate> _date;
};
