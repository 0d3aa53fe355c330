// The outcome of a settlement command.
#include "models/resultat_paiement.h"

#include "base/json_fields.h"

using namespace JsonFields;

ResultatPaiement ResultatPaiement::fromJson(const QJsonObject &reply)
{
    return {
        .success = textEquals(reply, QLatin1StringView("status"), QLatin1StringView("success")),
        .montantHt = decimal(reply, QLatin1StringView("montant_ht")),
        .tvaMontant = decimal(reply, QLatin1StringView("tva_montant")),
        .montantTtc = decimal(reply, QLatin1StringView("montant_ttc")),
        .tauxTva = decimal(reply, QLatin1StringView("taux_tva")),
        .isRni = flag1OrTrue(reply, QLatin1StringView("is_rni")),
    };
}
