// The withdrawal of defective units of a product: how many and why. The server records it as a movement
// of type "defectueux" and lowers the stock; it alone decides whether the stock allows it. The withdrawal
// goes once: the dialog stays while it is out, and a reply that never came is looked for in the journal
// ("Vérifier") before anything is sent again.
#pragma once

#include "models/stock.h"
#include "widgets/form_dialog.h"

#include <functional>
#include <optional>

class MoneyField;
class QPlainTextEdit;

class RetraitDefectueuxDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the withdrawal once (StockService::saveMouvementUneFois); a check looks for the one sent with
    // these figures and sends nothing.
    using Action = std::function<QCoro::Task<Api::WriteOutcome>(double quantite, QString motif)>;

    RetraitDefectueuxDialog(const StockProduit &produit, Action retirer, Action verifier,
                            QWidget *parent = nullptr);

    // "Quantité (bouteille) *", or "Quantité  *" for a product without unit.
    static QString libelleQuantite(const QString &unite);

Q_SIGNALS:
    // The withdrawal is recorded; the dialog has closed.
    void enregistre();

private:
    QWidget *_creerRappel(const StockProduit &produit);
    std::optional<double> _quantite() const;
    void _verifier();
    void _confirmer();

    Action _retirer;
    Action _verifierRetrait;
    MoneyField *_quantiteCtrl;
    QPlainTextEdit *_motif;
};
