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

    // The regime that charges tax: "RNI" in any case, but not trimmed (" RNI" is another regime here).
    static bool regimeRni(const ConfigHotel &hotel);
};
