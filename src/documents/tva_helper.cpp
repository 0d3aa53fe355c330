// Value-added tax on sales outside lodging: the tax in one amount, and totals per rate over an order.
#include "documents/tva_helper.h"

#include "models/config_hotel.h"
#include "models/restaurant.h"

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
    return hotel.regimeFiscal.toUpper() == QLatin1StringView("RNI");
}
