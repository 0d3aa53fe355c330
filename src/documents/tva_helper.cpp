// Value-added tax on sales outside lodging: the tax in one amount, and totals per rate over an order.
#include "documents/tva_helper.h"

#include "documents/decimal.h"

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
    const Decimal t = Decimal::depuis(taux);
    const Decimal base = Decimal::depuis(montant) * t;
    return (prixTtc ? base / (t + Decimal::entier(100)) : base / Decimal::entier(100)).toDouble();
}

TvaResultat TvaHelper::calculerMultiTaux(const QList<CommandeLigne> &lignes, const ConfigHotel &hotel)
{
    const bool taxe = regimeRni(hotel) && hotel.tvaHebergement > 0;
    const double taux = hotel.tvaHebergement;
    const bool inclus = hotel.servicesPrixTtc;
    Decimal ht, ttc, taxes;
    for (const CommandeLigne &ligne : lignes) {
        const Decimal brut = Decimal::depuis(ligne.prixUnitaire) * Decimal::depuis(ligne.quantite);
        const Decimal tva = taxe ? Decimal::depuis(calculer(brut.toDouble(), taux, inclus, true)) : Decimal();
        ht += inclus ? brut - tva : brut;
        ttc += inclus ? brut : brut + tva;
        taxes += tva;
    }
    TvaResultat resultat{ht.toDouble(), ttc.toDouble(), {}};
    // Every line is taxed at the one rate: the list holds at most one entry.
    if (taxe && !lignes.isEmpty())
        resultat.parTaux.append(TvaTaux{taux, taxes.toDouble()});
    return resultat;
}

bool TvaHelper::regimeRni(const ConfigHotel &hotel)
{
    return hotel.regimeFiscal.toUpper() == "RNI"_L1;
}

double TvaHelper::entier(double montant)
{
    return double(Decimal::depuis(montant).arrondi());
}

TvaResultat TvaHelper::arrondir(const TvaResultat &resultat, bool prixTtc)
{
    Q_UNUSED(prixTtc)
    // The sale's total is rounded once; before tax and each rate's tax are its parts, apportioned so that
    // they add up to it and each stays less than one unit from its exact value.
    QList<Decimal> exacts{Decimal::depuis(resultat.totalHt)};
    for (const TvaTaux &taxe : resultat.parTaux)
        exacts.append(Decimal::depuis(taxe.montant));
    const qint64 total = Decimal::depuis(resultat.totalTtc).arrondi();
    const QList<qint64> parts = Arrondi::repartir(exacts, total);
    TvaResultat arrondi{double(parts.first()), double(total), resultat.parTaux};
    for (qsizetype i = 0; i < arrondi.parTaux.size(); ++i)
        arrondi.parTaux[i].montant = double(parts[i + 1]);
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
    QList<Decimal> valeurs;
    valeurs.reserve(exacts.size());
    for (const double exact : exacts)
        valeurs.append(Decimal::depuis(exact));
    QList<double> parts;
    parts.reserve(exacts.size());
    for (const qint64 part : Arrondi::repartir(valeurs, Decimal::depuis(total).arrondi()))
        parts.append(double(part));
    return parts;
}
