// Value-added tax on sales outside lodging: the tax in one amount, and totals per rate over an order.
#include "documents/tva_helper.h"

#include "models/config_hotel.h"
#include "models/restaurant.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

double TvaHelper::calculer(double montant, double taux, bool prixTtc, bool applicable)
{
    if (!applicable || !(taux > 0))
        return 0.0;
    return prixTtc ? montant * taux / (taux + 100) : montant * taux / 100;
}

TvaResultat TvaHelper::calculerMultiTaux(const QList<CommandeLigne> &lignes, const ConfigHotel &hotel)
{
    const bool taxe = regimeRni(hotel) && hotel.tvaHebergement > 0;
    const double taux = hotel.tvaHebergement;
    const bool inclus = hotel.servicesPrixTtc;
    TvaResultat resultat;
    for (const CommandeLigne &ligne : lignes) {
        const double brut = ligne.prixUnitaire * ligne.quantite;
        const double tva = taxe ? calculer(brut, taux, inclus, true) : 0.0;
        resultat.totalHt += inclus ? brut - tva : brut;
        resultat.totalTtc += inclus ? brut : brut + tva;
        if (!taxe)
            continue;
        // Every line is taxed at the one rate: the list holds at most one entry.
        if (resultat.parTaux.isEmpty())
            resultat.parTaux.append(TvaTaux{taux, 0.0});
        resultat.parTaux.first().montant += tva;
    }
    return resultat;
}

bool TvaHelper::regimeRni(const ConfigHotel &hotel)
{
    return hotel.regimeFiscal.toUpper() == "RNI"_L1;
}

double TvaHelper::entier(double montant)
{
    if (!std::isfinite(montant))
        return 0.0;
    return std::round(montant + std::copysign(1e-9 * std::max(1.0, std::abs(montant)), montant));
}

TvaResultat TvaHelper::arrondir(const TvaResultat &resultat, bool prixTtc)
{
    TvaResultat arrondi;
    arrondi.parTaux = resultat.parTaux;
    double taxes = 0.0;
    for (TvaTaux &taxe : arrondi.parTaux) {
        taxe.montant = entier(taxe.montant);
        taxes += taxe.montant;
    }
    if (prixTtc) {
        arrondi.totalTtc = entier(resultat.totalTtc);
        arrondi.totalHt = arrondi.totalTtc - taxes;
    } else {
        arrondi.totalHt = entier(resultat.totalHt);
        arrondi.totalTtc = arrondi.totalHt + taxes;
    }
    return arrondi;
}

TvaResultat TvaHelper::ventiler(double montant, double taux, bool prixTtc, bool applicable)
{
    const double tva = calculer(montant, taux, prixTtc, applicable);
    TvaResultat exact{prixTtc ? montant - tva : montant, prixTtc ? montant : montant + tva, {}};
    if (applicable && taux > 0)
        exact.parTaux.append(TvaTaux{taux, tva});
    return arrondir(exact, prixTtc);
}

QList<double> TvaHelper::repartir(const QList<double> &exacts, double total)
{
    QList<double> parts;
    QList<qsizetype> ordre(exacts.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    double reste = entier(total);
    for (const double exact : exacts) {
        parts.append(std::floor(exact + 1e-9 * std::max(1.0, std::abs(exact))));
        reste -= parts.last();
    }
    const auto fraction = [&](qsizetype i) { return exacts[i] - parts[i]; };
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](qsizetype a, qsizetype b) { return fraction(a) > fraction(b); });
    // Totals that do not come from these parts could ask for more than one unit each: the units go round.
    for (qsizetype k = 0; !ordre.isEmpty() && reste > 0; k = (k + 1) % ordre.size(), --reste)
        parts[ordre[k]] += 1;
    for (qsizetype k = ordre.size() - 1;
         !ordre.isEmpty() && reste<0; k = k> 0 ? k - 1 : ordre.size() - 1, ++reste)
        parts[ordre[k]] -= 1;
    return parts;
}
