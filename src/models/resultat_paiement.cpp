// The outcome of a settlement command.
#include "models/resultat_paiement.h"

#include "base/json_fields.h"

using namespace Qt::StringLiterals;

using namespace JsonFields;

ResultatPaiement ResultatPaiement::fromJson(const QJsonObject &reply)
{
    // success holds only when the reply's "status" text is "success". Every amount and the rate
    // are read from the top level of the reply, beside that status.
    return {
        .success = textEquals(reply, "status"_L1, "success"_L1),
        .montantHt = decimal(reply, "montant_ht"_L1),
        .tvaMontant = decimal(reply, "tva_montant"_L1),
        .montantTtc = decimal(reply, "montant_ttc"_L1),
        .tauxTva = decimal(reply, "taux_tva"_L1),
        .isRni = flag1OrTrue(reply, "is_rni"_L1),
    };
}
