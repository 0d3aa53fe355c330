// The store room's products as the stock screen saves and deletes them: the product on the server, and
// for a drink the article of the restaurant's menu that mirrors it, found by the product it stands for.
#pragma once

#include "models/stock.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class AuthService;

// What the product form hands over.
struct ProduitSaisie
{
    QString nom;
    QString reference;
    QString categorie;
    QString unite;
    double stockMinimum = 0.0;
    double prixVente = 0.0; // 0 for a product that is no drink
    QString categorieResto; // "boisson" or "cocktail"; empty for a product that is no drink
};

// What became of a save or a delete. miroirEchoue: the product is saved (or deleted) but its menu
// article could not be brought in step; saving the product again does it.
struct ProduitEnregistre
{
    std::optional<int> id; // nothing when the product was not saved
    bool miroirEchoue = false;
};

struct ProduitSupprime
{
    bool supprime = false;
    bool miroirEchoue = false;
};

class StockProduitsService
{
public:
    explicit StockProduitsService(AuthService &auth)
        : _auth(auth)
    {}

    // Creates the product (no id) or changes it, then, for a drink with a menu category, creates or
    // updates its menu article. The articles are read first: an article is only created once the read
    // says there is none, never because the read failed, so a drink never gets a second article.
    QCoro::Task<ProduitEnregistre> enregistrer(std::optional<int> id, ProduitSaisie saisie);
    // Deletes the product and, for a drink (as it was loaded), the first article that mirrors it.
    QCoro::Task<ProduitSupprime> supprimer(StockProduit produit);

private:
    AuthService &_auth;
};
