// An entry of a supplier's account: a payment ("paiement"), with the returnable packaging given back with
// it, or a debt added by hand ("debit"). The amount must be above 0; no more packaging is given back than
// is out. The entry goes once, the dialog locked while it is out: a reply that never came is decided on the
// account read back, and while that stays unknown "Vérifier" looks for it again, sending nothing.
#pragma once

#include "models/stock.h"
#include "services/stock_service.h"
#include "widgets/form_dialog.h"

#include <QList>

#include <functional>
#include <utility>

class MoneyField;
class TextField;

class EcritureCompteDialog : public FormDialog
{
    Q_OBJECT

public:
    using Action = std::function<QCoro::Task<Api::WriteOutcome>(double montant, QString motif,
                                                                QList<EmballageRetour> retours)>;

    // type: "paiement" or "debit". verifier checks the entry of this amount left unknown, sending nothing.
    EcritureCompteDialog(const QString &type, const Fournisseur &fournisseur, Action enregistrer,
                         std::function<QCoro::Task<Api::WriteOutcome>(double montant)> verifier,
                         QWidget *parent = nullptr);

    QList<EmballageRetour> retours() const;

Q_SIGNALS:
    void enregistree();

private:
    QWidget *_creerSolde(const Fournisseur &fournisseur);
    QWidget *_creerRetours(const Fournisseur &fournisseur);
    void _verifier();
    void _confirmer();

    Action _enregistrer;
    std::function<QCoro::Task<Api::WriteOutcome>(double montant)> _verifierEcriture;
    MoneyField *_montant;
    TextField *_motif;
    // The return field of each packaging line with units out (its product, at most what is out), in the
    // supplier's order: two lines of one product each send their own.
    QList<std::pair<int, MoneyField *>> _retours;
};
