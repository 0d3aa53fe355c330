// Value-added tax on sales outside lodging: the tax in one amount, and totals per rate over an order.
#pragma once

#include <QList>
#include <QString>

struct CommandeLigne;
struct ConfigHotel;

// The tax at one rate of an order.
struct TvaTaux
{
    double taux = 0.0;    // percent
    double montant = 0.0; // the tax at that rate
};

// Totals of an order. Amounts are kept at full precision; only their display rounds them.
struct TvaResultat
{
    double totalHt = 0.0;
    double totalTtc = 0.0;
    QList<TvaTaux> parTaux; // one entry per rate, in the order the rates were met; empty without tax
};

class TvaHelper
{
public:
    TvaHelper() = delete;

    // The tax contained in the amount (prixTtc) or added to it; 0 when it does not apply or the rate is
    // not above 0.
    static double calculer(double montant, double taux, bool prixTtc, bool applicable);

    // Totals of the order's lines at the accommodation-and-restaurant rate, under the "RNI" regime.
    static TvaResultat calculerMultiTaux(const QList<CommandeLigne> &lignes, const ConfigHotel &hotel);

    // The figures printed for a sale, in whole currency units that add up: the tax of each rate rounded
    // once (halves away from zero), the amount as priced (with tax when prixTtc, else before it) rounded
    // the same way, and the other total derived from the two. Every ticket and the recap box print
    // their tax breakdown through it, so that they show the same three figures.
    static TvaResultat arrondir(const TvaResultat &resultat, bool prixTtc);
    // One amount at one rate (calculer), in those figures; no tax entry when it does not apply.
    static TvaResultat ventiler(double montant, double taux, bool prixTtc, bool applicable);
    // Whole amounts for the parts of a total, each less than one unit from its exact value, that add up
    // to the given whole total: the units the rounded-down parts miss go to the parts with the largest
    // fractions, the first of equal ones first.
    static QList<double> repartir(const QList<double> &exacts, double total);
    // Halves away from zero, a value a hair away from a half (from binary fractions) counting as the half.
    static double entier(double montant);

    // The regime that charges tax: "RNI" in any case, but not trimmed (" RNI" is another regime here).
    static bool regimeRni(const ConfigHotel &hotel);
};
