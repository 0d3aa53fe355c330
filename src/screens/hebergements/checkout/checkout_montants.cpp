// The figures of a room check-out.
#include "screens/hebergements/checkout/checkout_montants.h"

#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/folio.h"

#include <algorithm>

using namespace Qt::StringLiterals;

CheckoutMontants CheckoutMontants::calculer(const std::optional<Folio> &folio,
                                            const std::optional<ConfigHotel> &config, double caution)
{
    CheckoutMontants m;
    // A negative deposit is treated as none.
    m.caution = std::max(0.0, caution);
    // Without a folio every figure stays 0 and avecFolio stays false, so valide accepts at once.
    if (!folio)
        return m;
    m.avecFolio = true;
    const double paye = TvaHelper::entier(folio->totalPaye());
    // Without a configuration there are no totals. avecTaxes is then false, and the due falls back
    // to the folio's charges.
    if (config)
        m.totaux = TotauxSejour::calculer(*folio, *config);
    // One rounding to whole FCFA, the invoice's: a due of 1181.18 is asked, shown and compared as 1181.
    if (m.avecTaxes())
        m.du = std::max(0.0, TvaHelper::entier(m.totaux->montantDu()) - paye);
    else
        m.du = TvaHelper::entier(folio->totalCharges()) - paye;
    // Example: with a due of 1181 and a deposit of 500, 500 is applied and 681 is left. With a
    // deposit of 2000, 1181 is applied and 0 is left.
    if (m.du > 0) {
        m.cautionImputee = std::min(m.caution, m.du);
        m.net = TvaHelper::entier(m.du - m.cautionImputee);
    }
    return m;
}

double CheckoutMontants::partPayee(double recu) const
{
    // A negative net, that is an overpaid folio, is treated as 0, so nothing counts as paid.
    return std::clamp(recu, 0.0, std::max(net, 0.0));
}

bool CheckoutMontants::valide(const QString &mode, std::optional<double> recu, const QString &login,
                              const QString &motPasse) const
{
    if (!avecFolio || soldeRegle())
        return true;
    if (!recu)
        return false;
    if (mode == u"credit"_s)
        return !login.trimmed().isEmpty() && !motPasse.trimmed().isEmpty();
    return *recu >= net;
}
