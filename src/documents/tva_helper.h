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

    // The figures printed for a sale, in whole currency units that add up: the total with tax is its
    // exact value rounded once (halves away from zero), and the total before tax and the tax of each
    // rate are apportioned so that they add up to it (see Arrondi::repartir), whether the prices include
    // the tax or not. Every ticket and the recap box print their tax breakdown through it, so that they
    // show the same figures.
    static TvaResultat arrondir(const TvaResultat &resultat, bool prixTtc);
    // One amount at one rate (calculer), in those figures; no tax entry when it does not apply.
    static TvaResultat ventiler(double montant, double taux, bool prixTtc, bool applicable);
    // Arrondi::repartir on amounts given as numbers.
    static QList<double> repartir(const QList<double> &exacts, double total);
    // The nearest whole number, halves away from zero, the value taken to the millionth (a stored 0.5 is
    // a half, whatever binary fraction holds it).
    static double entier(double montant);

    // The regime that charges tax: "RNI" in any case, but not trimmed (" RNI" is another regime here).
    static bool regimeRni(const ConfigHotel &hotel);
};
