// A stay's tax figures, as the stay invoice prints them and the room check-out tells them: each line's
// rate and amount before tax, the rate groups under the "RNI" regime, the tourist development tax
// ("TDT") per night and the amount due; and the invoice's totals block.
#pragma once

#include "pdf/pdf_layout.h"

#include <QList>
#include <QString>

struct ConfigHotel;
struct Folio;
struct FolioLigne;

// The lines at one rate above 0, in whole currency units. The amount before tax is the exact one rounded
// once. Priced with tax, the tax is what the group charged (its share of the charges rounded once) less
// that amount, so that base + tax is the price to the franc, even where the tax then differs by one from
// base × rate; priced before tax, the tax is base × rate rounded once.
struct GroupeTva
{
    double taux = 0.0;      // percent
    double montantHt = 0.0; // the lines' amounts before tax
    double tva = 0.0;
    QString libelle; // the label of its amount before tax
};

// One row of the totals block.
struct LigneTotal
{
    enum class Style
    {
        Simple,
        Grand,
        EnEvidence
    };

    QString libelle;
    QString montant;
    Style style = Style::Simple;
    bool ecartAvant = false; // a blank gap above the row
};

struct TotauxSejour
{
    bool rni = false;
    int nbNuits = 0;
    double tdt = 0.0;      // per night, as configured
    double tdtTotal = 0.0; // 0 without a tax or without a night
    // The tourist tax as printed: to pay, what separates "TOTAL À PAYER" from "TOTAL TTC"; inside the
    // room prices, its total rounded.
    double tdtImprime = 0.0;
    bool tdtIncluse = false;
    QList<GroupeTva> groupes; // in display order: the accommodation rate, other rates from the highest,
                              // the other-services rate
    // Whole figures that add up as printed: where prices include tax, the total with tax is what was
    // charged, rounded once.
    double totalHt = 0.0;      // whole, the sum of the groups (and of the lines at no rate)
    double totalTva = 0.0;     // whole, the sum of the groups' tax
    double totalCharges = 0.0; // the lines' amounts as charged
    // The amount printed on each line's row, in folio order: before tax under "RNI", as charged under any
    // other regime; whole, and adding up to the group the line belongs to (to the total before tax
    // outside "RNI").
    QList<double> montantsLignes;

    double totalTtc() const { return totalHt + totalTva; }
    // What the client owes, whole: the exact total with tax plus the tourist tax unless it is inside the
    // room prices, rounded once.
    double aPayer = 0.0;

    double montantDu() const { return aPayer; }
    bool avecTva() const { return totalTva > 0; }
    bool avecTdt() const { return tdtTotal > 0; }

    static TotauxSejour calculer(const Folio &folio, const ConfigHotel &config);

    // The line's own rate when above 0, else the configured rate of its type.
    static double tauxLigne(const FolioLigne &ligne, const ConfigHotel &config);
    // Whether prices of this line type already include tax.
    static bool isTtcLigne(const QString &type, const ConfigHotel &config);
    // An amount of the line (its unit price or its amount) before tax, at full precision.
    static double horsTaxe(double montant, const FolioLigne &ligne, const ConfigHotel &config);
    // Two rates closer than 0.01.
    static bool proche(double a, double b);
    // "TVA (18 %)".
    static QString labelTva(double taux);
    // The label of a group's amount before tax.
    static QString labelGroupe(double taux, const ConfigHotel &config);

    // The rows of the totals block, amounts written in the given currency.
    QList<LigneTotal> lignes(const QString &devise) const;
    // The totals block: a column of rows 280 points wide (200 on A5) against the right edge.
    Pdf::Node bloc(const QString &devise, bool a5) const;
    // A totals block of the invoices' look made of the given rows.
    static Pdf::Node blocDe(const QList<LigneTotal> &lignes, bool a5);
};
