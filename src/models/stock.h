// The store room's records: products, suppliers with their account and packaging, supply orders,
// the movement journal and inventories, as the stock script delivers them.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A product category: its code, the labels the screens give it and whether the restaurant sells it.
struct StockCategorie
{
    QString code;
    QString filtre;     // the products' filter chip
    QString etiquette;  // the tag on a product's card
    QString formulaire; // the choice in the product form
    bool boisson;       // a drink: mirrored as an article of the restaurant's menu
};

// No stock record has a strict field: a bad scalar never fails a row, only a malformed nested list does.

struct StockProduit
{
    StockProduit(int id, QString nom, QString reference, QString categorie, QString unite,
                 double prixAchatMoyen, double stockActuel, double stockMinimum, double prixVenteResto,
                 QString categorieResto);
    static StockProduit fromJson(const QJsonObject &row);

    // The eight categories, in the order the screens offer them.
    static const QList<StockCategorie> &categories();
    static const StockCategorie *categorieDe(const QString &code);
    static bool estBoisson(const QString &code);
    // The card's tag: "Autre" for a code the screens do not know.
    QString categorieLabel() const;

    // Short of stock: at or below the alert level (a product at 0 with no minimum is in alert too).
    bool enAlerte() const { return stockActuel <= stockMinimum; }

    int id;
    QString nom;
    QString reference;
    QString categorie;
    QString unite;
    double prixAchatMoyen; // kept by the server
    double stockActuel;
    double stockMinimum; // alert level
    double prixVenteResto;
    QString categorieResto; // "boisson" or "cocktail"
};

// An entry of a supplier's account: "debit" adds to what the hotel owes, "paiement" pays it.
struct FournisseurCredit
{
    FournisseurCredit(QString type, double montant, QString motif, QString createdAt);
    static FournisseurCredit fromJson(const QJsonObject &row);

    QString type;
    double montant;
    QString motif;
    QString createdAt; // the server's text, shown as is
};

// Returnable packaging of one product held for a supplier.
struct FournisseurEmballage
{
    FournisseurEmballage(int produitId, QString produitNom, int qteEnvoyees, int qteRetournees);
    static FournisseurEmballage fromJson(const QJsonObject &row);

    int produitId;
    QString produitNom;
    int qteEnvoyees;
    int qteRetournees;
};

struct Fournisseur
{
    Fournisseur(int id, QString nom, QString contact, QString telephone, QString email, QString adresse,
                QString notes, double soldeCredit, QList<FournisseurCredit> credits,
                QList<FournisseurEmballage> emballages);
    static Fournisseur fromJson(const QJsonObject &row);

    // Packaging still to give back.
    int totalEmballagesEnCours() const;

    int id;
    QString nom;
    QString contact;
    QString telephone;
    QString email;
    QString adresse;
    QString notes;
    double soldeCredit; // what the hotel owes, kept by the server
    QList<FournisseurCredit> credits;
    QList<FournisseurEmballage> emballages;
};

struct StockApproLigne
{
    StockApproLigne(int id, QString produitNom, QString produitUnite, double qteCommandee,
                    double prixUnitaire, double qteRecue = 0.0);
    static StockApproLigne fromJson(const QJsonObject &row);

    // What is still to come: a line received in part must not be received in full a second time.
    double qteRestante() const { return qteRecue < qteCommandee ? qteCommandee - qteRecue : 0.0; }

    int id;
    QString produitNom;
    QString produitUnite;
    double qteCommandee;
    double prixUnitaire;
    double qteRecue; // over every reception so far
};

// A supply order: "commande", then "partiel" or "recu".
struct StockAppro
{
    StockAppro(int id, std::optional<int> fournisseurId, QString fournisseurNom, QString dateCommande,
               QString dateReception, QString notes, QString statut, double totalHt,
               QList<StockApproLigne> lignes);
    static StockAppro fromJson(const QJsonObject &row);

    int id;
    std::optional<int> fournisseurId;
    QString fournisseurNom;
    QString dateCommande;
    QString dateReception;
    QString notes;
    QString statut;
    double totalHt;
    QList<StockApproLigne> lignes;
};

// An entry of the journal: "entree", "sortie", "defectueux", "inventaire" or "ajustement".
struct StockMouvement
{
    StockMouvement(QString produitNom, QString produitUnite, QString type, double quantite, QString motif,
                   QString createdAt);
    static StockMouvement fromJson(const QJsonObject &row);

    bool estEntree() const { return type == u"entree"; }

    QString produitNom;
    QString produitUnite;
    QString type;
    double quantite;
    QString motif;
    QString createdAt; // the server's text, shown as is
};

struct StockInventaireLigne
{
    StockInventaireLigne(int id, QString produitNom, QString produitUnite, double qteSysteme,
                         double prixAchatMoyen, std::optional<double> qteComptee);
    static StockInventaireLigne fromJson(const QJsonObject &row);

    // Value of the gap between counted and expected stock: negative for a shortage, 0 until counted.
    double valeurEcart() const;
    // Counted less expected; nothing until counted.
    std::optional<double> ecart() const;

    int id;
    QString produitNom;
    QString produitUnite;
    double qteSysteme; // what the server expects
    double prixAchatMoyen;
    std::optional<double> qteComptee; // set by the stock screen once the server accepted the count
};

struct StockInventaire
{
    StockInventaire(int id, QString statut, QString dateDebut, std::optional<QString> dateCloture,
                    QString notes, QString createdByNom, QList<StockInventaireLigne> lignes);
    static StockInventaire fromJson(const QJsonObject &row);

    bool estEnCours() const { return statut == u"en_cours"; }
    // Cancelled: nothing was applied to the stock, whatever closing date the server gave it.
    bool estAnnule() const { return statut == u"annule"; }
    // Closed with its counts applied, and a closing date to show.
    bool estCloture() const { return !estEnCours() && !estAnnule() && dateCloture.has_value(); }
    int nbLignesSaisies() const;

    int id;
    QString statut; // "en_cours" while being counted, "annule" once cancelled; anything else is closed
    QString dateDebut;
    std::optional<QString> dateCloture;
    QString notes;
    QString createdByNom;
    QList<StockInventaireLigne> lignes;
};

// The whole store room as one stock read delivers it, each list in the server's order.
struct StockAgregat
{
    // A missing or null list is empty; a list or a row that cannot be read raises RecordError.
    static StockAgregat fromJson(const QJsonObject &data);

    QList<StockProduit> produits;
    QList<Fournisseur> fournisseurs;
    QList<StockAppro> appros;
    QList<StockMouvement> mouvements;
    QList<StockInventaire> inventaires;
};
