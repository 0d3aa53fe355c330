// What the statistics tabs compute from the daily rows.
#include "screens/statistiques/indicateurs.h"

#include "base/formatters.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Indicateurs {

// Signed: a fin before debut gives a negative count, and debut equal to fin gives 0.
int ecartJours(QDate debut, QDate fin)
{
    return int(debut.daysTo(fin));
}

namespace {
QList<StatJour> entre(const QList<StatJour> &jours, QDate premier, QDate dernier)
{
    // Keeps the input order and checks every row, so the rows need not be sorted by date.
    QList<StatJour> retenus;
    for (const StatJour &j : jours)
        if (j.date >= premier && j.date <= dernier)
            retenus.append(j);
    return retenus;
}
} // namespace

QList<StatJour> periode(const QList<StatJour> &jours, QDate debut, QDate fin)
{
    return entre(jours, debut, fin);
}

QList<StatJour> periodePrec(const QList<StatJour> &jours, QDate debut, QDate fin)
{
    // For debut 10 March and fin 16 March, n is 6, so the previous period runs from 3 to 9 March:
    // seven days, like the current one.
    const int n = ecartJours(debut, fin);
    return entre(jours, debut.addDays(-(n + 1)), debut.addDays(-1));
}

double tauxJour(const StatJour &jour)
{
    // A day with no rooms counts as empty rather than dividing by zero.
    return jour.nbChambres < 1 ? 0.0 : double(jour.nbOccupees) / jour.nbChambres;
}

double revenuJour(const StatJour &jour)
{
    return jour.revenuHebergement + jour.revenuRestaurant + jour.revenuBar + jour.revenuPiscine +
           jour.revenuPressing + jour.revenuLoisirs + jour.revenuSalleConference;
}

namespace {
const QString pasDeChiffre = u"—"_s;
}

QString montant(double valeur)
{
    // A sum that overflowed to infinity, or a NaN, shows as the dash instead of the formatter's
    // output.
    return std::isfinite(valeur) ? Formatters::montant(valeur) : pasDeChiffre;
}

QString pourcent(double valeur)
{
    return std::isfinite(valeur) ? QString::number(valeur, 'f', 1) + u'%' : pasDeChiffre;
}

double tendance(double valeur, double precedente)
{
    // For valeur 72.5 and precedente 60 this gives 20.83; callers pass a precedente above 0.
    return (valeur - precedente) / precedente * 100.0;
}

QString texteTendance(double t)
{
    if (!std::isfinite(t))
        return {};
    // A fall too small for one decimal still reads as a fall: "-0.0%".
    const QString chiffres = QString::number(std::abs(t), 'f', 1) + u'%';
    // A t of exactly 0 takes the plus sign, so "+0.0%".
    return (t < 0 ? u"-"_s : u"+"_s) + chiffres;
}

QList<int> echantillon(int lignes)
{
    QList<int> indexes;
    if (lignes <= 30) {
        for (int i = 0; i < lignes; ++i)
            indexes.append(i);
        return indexes;
    }
    // For 90 rows the step is 4, giving 0, 4, … 88 and then 89: 24 points.
    const int pas = lignes / 30 + 1;
    for (int i = 0; i < lignes; i += pas)
        indexes.append(i);
    // For 31 rows the step is 2 and the last index, 30, is already there, so it is not added
    // twice.
    if (indexes.last() != lignes - 1)
        indexes.append(lignes - 1);
    return indexes;
}

int pasEtiquettes(int points, int parts)
{
    // Rounds up, so 24 points over 5 parts gives a label every 5th point; 0 points still gives 1.
    return std::max(1, (points + parts - 1) / parts);
}

int weekNumber(QDate date)
{
    // 31 December of a leap year is 365 days in, so it gives 52, a week of two days.
    return int(QDate(date.year(), 1, 1).daysTo(date)) / 7;
}

QList<StatJour> groupByWeek(const QList<StatJour> &jours)
{
    struct Semaine
    {
        QList<StatJour> jours;
    };
    QList<Semaine> semaines;
    QHash<qint64, qsizetype> parCle;
    for (const StatJour &j : jours) {
        // The year times 100 plus the week keeps late-December and early-January days in different
        // groups.
        const qint64 cle = qint64(j.date.year()) * 100 + weekNumber(j.date);
        const auto it = parCle.constFind(cle);
        if (it == parCle.cend()) {
            parCle.insert(cle, semaines.size());
            semaines.append({{j}});
        } else {
            semaines[*it].jours.append(j);
        }
    }
    QList<StatJour> lignes;
    lignes.reserve(semaines.size());
    for (const Semaine &s : std::as_const(semaines)) {
        // The week's date and room count come from its first row as received, not from its
        // earliest date.
        const StatJour &premier = s.jours.first();
        double occupees = 0, heb = 0, hebHt = 0, resto = 0, bar = 0, piscine = 0, pressing = 0, loisirs = 0,
               salle = 0;
        for (const StatJour &j : s.jours) {
            occupees += j.nbOccupees;
            heb += j.revenuHebergement;
            hebHt += j.revenuHebergementHt;
            resto += j.revenuRestaurant;
            bar += j.revenuBar;
            piscine += j.revenuPiscine;
            pressing += j.revenuPressing;
            loisirs += j.revenuLoisirs;
            salle += j.revenuSalleConference;
        }
        // Occupied rooms are averaged and rounded, not summed, so the rate stays a daily rate
        // against the rooms.
        lignes.append(StatJour(premier.date, int(std::lround(occupees / double(s.jours.size()))),
                               premier.nbChambres, heb, hebHt, resto, bar, piscine, pressing, loisirs,
                               salle));
    }
    return lignes;
}

} // namespace Indicateurs
