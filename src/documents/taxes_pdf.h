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
// "taxes_<debut>_<fin>": the print job's name; the preview's file adds ".pdf".
QString nomDocument(const StatTaxes &stats);

} // namespace TaxesPdf

// The document's bytes, or nothing when a bound of the period is no date. genereLe is the day written
// after "Généré le".
std::optional<QByteArray> buildTaxesPdf(const QString &nomHotel, const StatTaxes &stats, QDate genereLe);
