// One date chosen on a calendar in a small dialog: "Choisir", Enter or a double click on a day takes it;
// "Annuler" or closing the dialog chooses nothing. The same for an hour and a minute.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

namespace ChoixDate {

// Modal; a calendar titled titre between premiere and derniere, on initiale (brought within them). The date
// chosen, or none.
std::optional<QDate> demander(QWidget *parent, const QString &titre, const QDate &premiere,
                              const QDate &derniere, const QDate &initiale);
// Modal; an hour and a minute titled titre, on initiale. The time chosen (no seconds), or none.
std::optional<QTime> demanderHeure(QWidget *parent, const QString &titre, const QTime &initiale);

} // namespace ChoixDate
