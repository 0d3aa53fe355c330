// The activity report of a period as a PDF document: the hotel's header, six key figures, revenue by
// department with each one's share, the state of the cash with the receivables, a day-by-day (or, past
// 45 days, month-by-month) evolution table and a glossary, with "Page n / N" at the foot of every page.
#pragma once

#include "models/statistiques.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The cash of a period: its revenue less the credit granted plus the credit repaid. A credit sum is
// nothing while the receivables are not read or when their read failed, and then so is the cash value:
// a sum that is not known is never taken for 0. The reports tab and the document show the same figure,
// negative when the credit granted exceeds the rest.
struct EtatCaissePeriode
{
    double revenu = 0;
    std::optional<double> creditAccorde;
    std::optional<double> creditRecupere;

    std::optional<double> valeurCaisse() const;
};

namespace RapportActivite {

// What stands for a credit sum or a cash value that could not be read.
QString nonLu();

// "31 mars 2026" for one row, else both bounds in that form joined by " - ".
QString libellePeriode(QDate debut, QDate fin, qsizetype nbJours);
// The mean occupied rooms over the rows, rounded (halves away from zero); 0 for no row.
int chambresOccupeesArrondies(const QList<StatJour> &jours);
// A rate written with one decimal, a point, then "%": 72.5%.
QString taux(double pourcent);

} // namespace RapportActivite

// The document's bytes; genereLe is the day written after "Généré le". arretsNonLus names the cash desks
// whose closings could not be read: under the revenue by department, a box says that their revenue is the
// server's own.
QByteArray buildRapportPdf(QDate debut, QDate fin, const QString &nom, const QList<StatJour> &jours,
                           const EtatCaissePeriode &caisse, QDate genereLe,
                           const QStringList &arretsNonLus = {});
