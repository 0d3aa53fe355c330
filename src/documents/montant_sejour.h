// The amount of a stay taken at the desk without reservation: the room's nightly rate times the nights,
// rounded once to whole FCFA.
#pragma once

#include <QDate>

#include <optional>

namespace MontantSejour {

// Whole days from the arrival to the departure, at least 1; 1 without a departure.
int nuits(const QDate &arrivee, const std::optional<QDate> &depart);
// The rate times the nights; nothing when the rate is not above 0.
std::optional<double> walkIn(double tarifNuit, const QDate &arrivee, const std::optional<QDate> &depart);

} // namespace MontantSejour
