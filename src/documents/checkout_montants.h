// The figures of the two check-outs, in whole FCFA and rounded once: what the stay or the conference
// booking comes to, the deposit taken at booking, the receivables already left on credit and what is
// still to collect; and whether what the desk typed settles it.
#pragma once

#include "documents/totaux_sejour.h"

#include <QString>

#include <optional>

struct ConfigHotel;
struct Folio;

// What typing at the desk settles: the amount received (or paid in part on credit) and the credentials
// of a credit. A check-out can be validated when nothing is left to collect, when the amount received
// covers what is left, or, on credit, when an administrator's login and password are given. An amount
// that does not read never validates.
bool checkoutValide(double net, const QString &mode, std::optional<double> recu, const QString &login,
                    const QString &motPasse);

// A room check-out.
struct CheckoutMontants
{
    bool avecFolio = false;
    // The invoice's figures (with a folio and the hotel's configuration), so that the dialog and the
    // printed invoice never disagree.
    std::optional<TotauxSejour> totaux;
    // What the stay still owes on its folio, in the invoice's whole figures: with taxes what the invoice
    // asks for less what the folio shows paid, never below 0; without taxes the charges less the
    // payments, negative when overpaid.
    double du = 0.0;
    double caution = 0.0; // taken at booking
    // The folio already holds the deposit as a payment ("Caution"): it is in what the folio shows paid,
    // and is neither recorded nor deducted again.
    bool cautionSurFolio = false;
    double cautionAEnregistrer = 0.0;  // the part of the deposit the check-out records on the folio
    double creancesEnregistrees = 0.0; // left on credit already, at an earlier attempt
    double net = 0.0;                  // still to collect

    // caution: the reservation's deposit; creances: the receivables already recorded for this stay.
    static CheckoutMontants calculer(const std::optional<Folio> &folio,
                                     const std::optional<ConfigHotel> &config, double caution,
                                     double creances = 0.0);

    bool avecTaxes() const { return totaux && (totaux->avecTva() || totaux->avecTdt()); }
    bool soldeRegle() const { return net <= 0; }
    // Part of a payment typed against what is left to collect: between 0 and what is left.
    double partPayee(double recu) const;
    bool valide(const QString &mode, std::optional<double> recu, const QString &login,
                const QString &motPasse) const
    {
        return !avecFolio || checkoutValide(net, mode, recu, login, motPasse);
    }
};

// A conference booking's check-out: the invoice's rule on the booking's price (FactureSallePdf).
struct CheckoutSalleMontants
{
    double taux = 0.0; // percent; 0 outside the "RNI" regime
    double ht = 0.0;
    double tva = 0.0;
    double ttc = 0.0;
    double caution = 0.0;
    double creancesEnregistrees = 0.0;
    double net = 0.0; // the invoice in whole FCFA less the deposit and the receivables, never below 0

    static CheckoutSalleMontants calculer(double tarif, const ConfigHotel &config, double caution,
                                          double creances = 0.0);

    // What a payment leaves unpaid: the part a credit turns into a receivable.
    double reste(double paye) const;
    // What the booking will have been paid, the deposit included, once paye is taken.
    double totalPaye(double paye) const;
    bool valide(const QString &mode, std::optional<double> paye, const QString &login,
                const QString &motPasse) const
    {
        return checkoutValide(net, mode, paye, login, motPasse);
    }
};
