// What the statistics tabs compute from the daily rows: the period and the one before it, a day's rate
// and revenue, the trend of an indicator, the points a chart samples and the weeks of a long period.
#pragma once

#include "models/statistiques.h"

#include <QDate>
#include <QList>
#include <QString>

namespace Indicateurs {

// Whole days from debut to fin (0 for a one-day period).
int ecartJours(QDate debut, QDate fin);
// The rows whose day lies from debut to fin, in the order received.
QList<StatJour> periode(const QList<StatJour> &jours, QDate debut, QDate fin);
// The rows of the period of the same length that ends the day before debut.
QList<StatJour> periodePrec(const QList<StatJour> &jours, QDate debut, QDate fin);

// The day's occupancy as a fraction, 0 when the hotel counts no room.
double tauxJour(const StatJour &jour);
// The day's revenue, lodging taxes included.
double revenuJour(const StatJour &jour);

// Figures that a period cannot add up (amounts so large that their sum overflows) are no figures: the
// texts below show "—" for them, never "nan" or "∞".
// An amount as Formatters::montant writes it.
QString montant(double valeur);
// A rate in percent with one decimal and a point: "72.5%".
QString pourcent(double valeur);
// The change from precedente to valeur in percent (precedente above 0).
double tendance(double valeur, double precedente);
// "+12.5%" for a rise or no change, "-3.0%" for a fall; empty for no figure (no trend is shown).
QString texteTendance(double tendance);

// The indexes of the rows a chart plots: every row up to 30, else every step-th row (step = rows / 30
// + 1) and the last one.
QList<int> echantillon(int lignes);
// Every how many points a chart writes its label so that about parts of them show (at least 1).
int pasEtiquettes(int points, int parts);

// Week of the year counted from 0: 1 to 7 January give 0, 8 to 14 January 1.
int weekNumber(QDate date);
// One row per week, in the order of each week's first row: its date and rooms, its mean occupied rooms,
// its summed revenue. Weeks of different years stay apart.
QList<StatJour> groupByWeek(const QList<StatJour> &jours);

} // namespace Indicateurs
