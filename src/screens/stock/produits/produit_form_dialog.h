// The form of a stock product, new or changed: its name, reference, unit, category and alert level, and
// for a drink the price and the menu category of the restaurant article that mirrors it.
#pragma once

#include "models/stock.h"
#include "services/stock_produits_service.h"
#include "widgets/form_dialog.h"

#include <functional>
#include <optional>

class MoneyField;
class QComboBox;
class TextField;

class ProduitFormDialog : public FormDialog
{
    Q_OBJECT

public:
    using Action = std::function<QCoro::Task<ProduitEnregistre>(ProduitSaisie saisie)>;

    // produit: the product to change, or nothing for a new one.
    ProduitFormDialog(const std::optional<StockProduit> &produit, Action enregistrer,
                      QWidget *parent = nullptr);

    bool estNouveau() const { return !_id; }
    // What the form would send now.
    ProduitSaisie saisie() const;

Q_SIGNALS:
    // The product is saved; the dialog has closed.
    void enregistre(const ProduitEnregistre &resultat);

private:
    QWidget *_creerSectionRestaurant();
    void _changerCategorie();
    void _verifier();
    void _confirmer();

    std::optional<int> _id;
    Action _enregistrer;
    TextField *_nom;
    TextField *_reference;
    TextField *_unite;
    QComboBox *_categorie;
    MoneyField *_stockMinimum;
    QWidget *_restaurant;
    MoneyField *_prixVente;
    QComboBox *_categorieResto;
};
