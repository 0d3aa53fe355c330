// The taxes report of a period as a PDF document: the hotel, its tax regime and the period in a header
// band, the synthesis of the totals, the VAT per service type, and cards with the VAT and the tourist
// tax collected, with "BIVORA  •  Page n / N" at the foot of every page.
#pragma once

#include "models/statistiques.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace TaxesPdf {

// The period after "Période : ": one date when both bounds are the same text, else "debut — fin";
// nothing when a bound is no "yyyy-MM-dd" date.
std::optional<QString> libellePeriode(const QString &debut, const QString &fin);
// The figures the report and the taxes tab print: every amount whole, the synthesis's total with tax
// rounded once and its parts adding up to it, each service row's total with tax the server's (which may
// hold more than before tax + tax: the tourist tax inside the lodging), and each column adding up to the
// synthesis (to its own sum when the server's rows are not the whole). The tax per night is kept as it
// is: it is printed exactly, as a factor.
StatTaxes chiffres(const StatTaxes &stats);
// "612,75 FCFA × 11 nuit(s)", then " — incluse" when the tax is inside the room prices.
QString libelleTdt(const StatTaxes &stats);
// "taxes_<debut>_<fin>": the print job's name; the preview's file adds ".pdf".
QString nomDocument(const StatTaxes &stats);

} // namespace TaxesPdf

// The document's bytes, or nothing when a bound of the period is no date. genereLe is the day written
// after "Généré le".
std::optional<QByteArray> buildTaxesPdf(const QString &nomHotel, const StatTaxes &stats, QDate genereLe);
