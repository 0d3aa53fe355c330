// A new purchase order: its supplier (or none), its date, its notes and its lines, each a product, a
// quantity and a unit price, with the order's total as they are typed. Lines without a quantity are left
// out; a quantity or a price that is no number is refused under its field. The order is created once,
// planned on the orders as the screen showed them: the dialog stays while it is out, and a reply that never
// came is looked for among the orders ("Vérifier") before anything is sent again. An earlier order to the
// supplier left unknown and found recorded meanwhile is said so, this one not sent; the orders are read
// again, and the next press sends this one.
#pragma once

#include "models/stock.h"
#include "services/stock_service.h"
#include "widgets/form_dialog.h"

#include <QDate>

#include <functional>
#include <optional>

class DateField;
class MoneyField;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextField;

class ApproFormDialog : public FormDialog
{
    Q_OBJECT

public:
    // Records the order once, planned on the orders shown (StockService::saveApproUneFois); a check looks
    // for the one sent with these fields and sends nothing.
    using Action =
        std::function<QCoro::Task<Api::Creation>(QList<StockAppro> montrees, std::optional<int> fournisseurId,
                                                 QDate date, QString notes, QList<LigneApproSaisie> lignes)>;
    // Reads the orders again (StockService::relireAppros).
    using Relire = std::function<QCoro::Task<std::optional<QList<StockAppro>>>()>;

    // montrees: the orders as the screen shows them.
    ApproFormDialog(QList<StockProduit> produits, QList<Fournisseur> fournisseurs, QList<StockAppro> montrees,
                    Action enregistrer, Action verifier, Relire relire, QWidget *parent = nullptr);

    // A line on the first product, quantity and price empty.
    void ajouterLigne();
    int nombreLignes() const { return int(_lignes.size()); }
    // The lines that would be sent: those with a quantity above 0, in the form's order.
    QList<LigneApproSaisie> lignesEnvoyees() const;
    // Quantity × unit price over every line.
    double total() const;
    std::optional<int> fournisseurId() const;

Q_SIGNALS:
    // The order is recorded; the dialog has closed.
    void enregistree();
    // An earlier order to the supplier was found recorded (this one was not sent). The dialog stays open.
    void anterieureEnregistree();

private:
    struct Ligne
    {
        QWidget *rangee;
        QComboBox *produit;
        MoneyField *quantite;
        MoneyField *prix;
    };

    QWidget *_creerEntete(const QList<Fournisseur> &fournisseurs);
    void _retirerLigne(QWidget *rangee);
    void _maj();
    void _confirmer();

    QList<StockProduit> _produits;
    // The orders as the desk was shown them: what the next order is planned on.
    QList<StockAppro> _montrees;
    Action _enregistrer;
    Action _verifier;
    Relire _relire;
    QComboBox *_fournisseur = nullptr; // none when the hotel has no supplier
    DateField *_date;
    TextField *_notes;
    QVBoxLayout *_colonneLignes;
    QPushButton *_ajouterUnArticle;
    QLabel *_total;
    QList<Ligne> _lignes;
};
