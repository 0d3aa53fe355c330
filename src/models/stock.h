// The store room's records: products, suppliers with their account and packaging, supply orders,
// the movement journal and inventories, as the stock script delivers them.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// No stock record has a strict field: a bad scalar never fails a row, only a malformed nested list does.

struct StockProduit
{
    StockProduit(int id, QString nom, QString reference, QString categorie, QString unite,
                 double prixAchatMoyen, double stockActuel, double stockMinimum, double prixVenteResto,
                 QString categorieResto);
    static StockProduit fromJson(const QJsonObject &row);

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
                    double prixUnitaire);
    static StockApproLigne fromJson(const QJsonObject &row);

    int id;
    QString produitNom;
    QString produitUnite;
    double qteCommandee;
    double prixUnitaire;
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
    int nbLignesSaisies() const;

    int id;
    QString statut; // "en_cours" while being counted; anything else is closed or cancelled
    QString dateDebut;
    std::optional<QString> dateCloture;
    QString notes;
    QString createdByNom;
    QList<StockInventaireLigne> lignes;
};
