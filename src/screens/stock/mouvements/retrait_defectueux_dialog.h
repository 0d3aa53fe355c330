// The withdrawal of defective units of a product: how many and why. The server records it as a movement
// of type "defectueux" and lowers the stock; it alone decides whether the stock allows it. The withdrawal
// goes once, planned on the product as the dialog shows it: the dialog stays while it is out, and a reply
// that never came is looked for in the journal ("Vérifier") before anything is sent again. An earlier
// withdrawal of the product left unknown and found recorded meanwhile is said so, this one not sent; the
// product is read again and its stock shown, and the next press sends this one.
#pragma once

#include "models/stock.h"
#include "services/stock_service.h"
#include "widgets/form_dialog.h"

#include <functional>
#include <optional>

class MoneyField;
class QLabel;
class QPlainTextEdit;

class RetraitDefectueuxDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the withdrawal once, planned on the product as shown (StockService::saveMouvementUneFois); a
    // check looks for the one sent with these figures and sends nothing.
    using Action =
        std::function<QCoro::Task<Api::WriteOutcome>(ProduitMontre montre, double quantite, QString motif)>;
    // Reads the product again (StockService::relireProduit).
    using Relire = std::function<QCoro::Task<std::optional<ProduitMontre>>()>;

    RetraitDefectueuxDialog(ProduitMontre montre, Action retirer, Action verifier, Relire relire,
                            QWidget *parent = nullptr);

    // "Quantité (bouteille) *", or "Quantité  *" for a product without unit.
    static QString libelleQuantite(const QString &unite);

Q_SIGNALS:
    // The withdrawal is recorded; the dialog has closed.
    void enregistre();
    // An earlier withdrawal of the product was found recorded (this one was not sent): the stock has
    // moved. The dialog stays open.
    void anterieurEnregistre();

private:
    QWidget *_creerRappel(const StockProduit &produit);
    std::optional<double> _quantite() const;
    void _verifier();
    void _confirmer();
    void _relu(const std::optional<ProduitMontre> &montre, const QString &message);
    static QString texteStock(const StockProduit &produit);

    // The product as the desk was shown it: what the next withdrawal is planned on.
    ProduitMontre _montre;
    Action _retirer;
    Action _verifierRetrait;
    Relire _relire;
    MoneyField *_quantiteCtrl;
    QLabel *_stock = nullptr;
    QPlainTextEdit *_motif;
};
