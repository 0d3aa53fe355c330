// The figures of a room check-out: the stay's tax totals, the amount due, the deposit taken at booking
// and what is left to collect, all in whole FCFA, and whether the check-out can be validated.
#pragma once

#include "documents/totaux_sejour.h"

#include <QString>

#include <optional>

struct ConfigHotel;
struct Folio;

struct CheckoutMontants
{
    bool avecFolio = false;
    // The invoice's figures (with a folio and the hotel's configuration), so that the dialog and the
    // printed invoice never disagree.
    std::optional<TotauxSejour> totaux;
    // Before the deposit: with taxes what the invoice asks for less what the folio shows paid, never below
    // 0; without taxes the folio's balance, negative when overpaid.
    double du = 0.0;
    double caution = 0.0;        // taken at booking
    double cautionImputee = 0.0; // the part of the deposit that settles the amount due
    double net = 0.0;            // still to collect once the deposit is counted

    static CheckoutMontants calculer(const std::optional<Folio> &folio,
                                     const std::optional<ConfigHotel> &config, double caution);

    bool avecTaxes() const { return totaux && (totaux->avecTva() || totaux->avecTdt()); }
    bool soldeRegle() const { return net <= 0; }
    // Part of a payment typed against the amount still to collect: between 0 and what is left.
    double partPayee(double recu) const;
    // Whether the check-out can be validated: nothing to collect, or the amount received covers it, or
    // (on credit) an administrator's login and password are given. An unreadable amount never validates.
    bool valide(const QString &mode, std::optional<double> recu, const QString &login,
                const QString &motPasse) const;
};
