// An entry of a supplier's account: a payment ("paiement"), with the returnable packaging given back with
// it, or a debt added by hand ("debit"). The amount must be above 0; no more packaging is given back than
// is out. The entry goes once, planned on the account as the dialog shows it, the dialog locked while it is
// out: a reply that never came is decided on the account read back, and while that stays unknown
// "Vérifier" looks for it again, sending nothing. Another entry while one of the account is unknown is
// not sent, and the dialog says which one waits; an earlier entry found recorded meanwhile is said so,
// this one not sent, the account read again and its balance shown, and the next press sends this one.
#pragma once

#include "models/stock.h"
#include "services/stock_service.h"
#include "widgets/form_dialog.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

class MoneyField;
class QLabel;
class TextField;

class EcritureCompteDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the entry once on the account as shown (StockService::saveFournisseurCreditUneFois); a check
    // looks for the one sent with these figures and sends nothing.
    using Action = std::function<QCoro::Task<Api::WriteOutcome>(
        Fournisseur montre, double montant, QString motif, QList<EmballageRetour> retours)>;
    // Reads the supplier's account again (StockService::relireCompte).
    using Relire = std::function<QCoro::Task<std::optional<Fournisseur>>()>;

    // type: "paiement" or "debit"; fournisseur: the supplier as the desk was shown it.
    EcritureCompteDialog(const QString &type, const Fournisseur &fournisseur, Action enregistrer,
                         Action verifier, Relire relire, QWidget *parent = nullptr);

    QList<EmballageRetour> retours() const;

Q_SIGNALS:
    void enregistree();
    // An earlier entry of the account was found recorded (this one was not sent): the account has moved.
    // The dialog stays open.
    void anterieureEnregistree();

private:
    QWidget *_creerSolde(const Fournisseur &fournisseur);
    QWidget *_creerRetours(const Fournisseur &fournisseur);
    void _verifier();
    void _confirmer();
    void _relu(const std::optional<Fournisseur> &fournisseur, const QString &message);

    // The account as the desk was shown it: what the next entry is planned on.
    Fournisseur _montre;
    Action _enregistrer;
    Action _verifierEcriture;
    Relire _relire;
    QLabel *_solde = nullptr; // the payment's "Solde actuel"
    MoneyField *_montant;
    TextField *_motif;
    // The return field of each packaging line with units out (its product, at most what is out), in the
    // supplier's order: two lines of one product each send their own.
    QList<std::pair<int, MoneyField *>> _retours;
};
