// The outcome of a settlement command: a restaurant order, a leisure booking or a pool entry closed,
// a laundry order delivered.
#pragma once

#include <QJsonObject>

struct ResultatPaiement
{
    bool success = false;
    double montantHt = 0.0;
    double tvaMontant = 0.0;
    double montantTtc = 0.0;
    double tauxTva = 0.0;
    bool isRni = false; // the hotel works under the RNI tax regime

    // Read from the whole reply object (not from "data"); never fails.
    static ResultatPaiement fromJson(const QJsonObject &reply);
    // The value of every payment command that fails: not a success, every amount and rate 0.
    static ResultatPaiement echec() { return {}; }
};
