// The figures of the two check-outs.
#include "documents/checkout_montants.h"

#include "documents/facture_salle_pdf.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/folio.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool checkoutValide(double net, const QString &mode, std::optional<double> recu, const QString &login,
                    const QString &motPasse)
{
    if (net <= 0)
        return true;
    // Checked before the mode, so a credit with no amount typed is refused too.
    if (!recu)
        return false;
    // On credit the amount itself is not compared. Only credentials that are blank after trimming
    // refuse it.
    if (mode == u"credit"_s)
        return !login.trimmed().isEmpty() && !motPasse.trimmed().isEmpty();
    // With net 5000, 4999 received fails and 5000 passes.
    return *recu >= net;
}

CheckoutMontants CheckoutMontants::calculer(const std::optional<Folio> &folio,
                                            const std::optional<ConfigHotel> &config, double caution,
                                            double creances)
{
    CheckoutMontants m;
    // A negative deposit or receivable counts as 0.
    m.caution = std::max(0.0, caution);
    m.creancesEnregistrees = std::max(0.0, creances);
    // Without a folio only these two fields are set. du and net stay 0, and valide passes through
    // avecFolio.
    if (!folio)
        return m;
    m.avecFolio = true;
    m.cautionSurFolio = folio->tientCaution();
    // Without a configuration totaux stays empty, so avecTaxes is false and the untaxed branch is
    // taken.
    if (config)
        m.totaux = TotauxSejour::calculer(*folio, *config);
    // The balance is the difference of the whole figures the invoice prints above it: what is due (the
    // charges with the tourist tax, rounded once) less the payments, rounded once.
    const double paye = TvaHelper::entier(folio->totalPaye());
    if (m.avecTaxes())
        m.du = std::max(0.0, m.totaux->montantDu() - paye);
    else
        m.du = TvaHelper::entier(folio->totalCharges()) - paye;
    // When nothing is due, nothing is deducted and net stays 0. With du 80000, a deposit of 50000
    // not on the folio and receivables of 10000, all 50000 is recorded and net is 20000. With du
    // 30000 the recorded part is capped at 30000.
    if (m.du > 0) {
        if (!m.cautionSurFolio)
            m.cautionAEnregistrer = std::min(m.caution, m.du);
        m.net = std::max(0.0, TvaHelper::entier(m.du - m.cautionAEnregistrer - m.creancesEnregistrees));
    }
    return m;
}

double CheckoutMontants::partPayee(double recu) const
{
    // With net 20000, receiving 25000 gives 20000 and a negative amount gives 0.
    return std::clamp(recu, 0.0, std::max(net, 0.0));
}

CheckoutSalleMontants CheckoutSalleMontants::calculer(double tarif, const ConfigHotel &config, double caution,
                                                      double creances)
{
    const FactureSallePdf::Montants f = FactureSallePdf::calculer(tarif, config);
    CheckoutSalleMontants m;
    m.taux = f.taux;
    m.ht = f.ht;
    m.tva = f.tva;
    m.ttc = f.ttc();
    m.caution = std::max(0.0, caution);
    m.creancesEnregistrees = std::max(0.0, creances);
    // With a ttc of 118000, a deposit of 20000 and no receivables, net is 98000.
    m.net = std::max(0.0, TvaHelper::entier(m.ttc - m.caution - m.creancesEnregistrees));
    return m;
}

double CheckoutSalleMontants::reste(double paye) const
{
    // A negative payment counts as 0, and an overpayment leaves 0.
    return std::max(0.0, net - std::max(0.0, paye));
}

double CheckoutSalleMontants::totalPaye(double paye) const
{
    // The deposit plus the part of the payment within net. With a deposit of 20000, net 98000 and
    // 100000 paid, the result is 118000.
    return caution + std::clamp(paye, 0.0, net);
}
