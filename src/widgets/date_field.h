// A read-only date field of the stay forms: shows its date as "dd/MM/yyyy" (or nothing), and a tap or
// its calendar button opens a calendar between two bounds, starting on its date or today.
#pragma once

#include "widgets/text_field.h"

#include <QDate>

#include <optional>

class ChampDate : public TextField
{
    Q_OBJECT

public:
    ChampDate(const QString &label, const QDate &premier, const QDate &dernier, QWidget *parent = nullptr);

    std::optional<QDate> date() const { return _date; }
    // Shows the date; emits nothing.
    void setDate(std::optional<QDate> date);

Q_SIGNALS:
    // The user picked a date (already shown).
    void choisie(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _pick();

    QDate _premier;
    QDate _dernier;
    std::optional<QDate> _date;
};
