// Restaurant and bar records: orders and their lines, menu articles, floor-plan tables, history.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// One line of an order. A line made on the workstation before the server knows it is "en_attente"
// and not yet valide (still on the order ticket, not on the bill).
struct CommandeLigne
{
    int id = 0;
    int articleId = 0;
    QString articleNom{};
    QString categorie{};
    int quantite = 1;
    double prixUnitaire = 0.0;
    QString statut{};    // "en_attente", "servi"
    bool valide = false; // sent to the kitchen

    static CommandeLigne fromJson(const QJsonObject &row);
};

// An order, on a numbered table or on a free label; states "ouverte", "servie", "payee", "annulee".
struct Commande
{
    int id = 0;
    std::optional<int> tableId{};
    QString tableNumero{};
    std::optional<QString> tableLibelle{};
    QString serveurNom{};
    QString statut{};
    QDateTime createdAt{};
    QList<CommandeLigne> lignes{};
    std::optional<QString> clientNom{};
    std::optional<QString> chambreNumero{}; // set when the order goes to a guest's room
    std::optional<QString> modeReglement{}; // "especes", "mobile_money", "carte", "chambre"
    std::optional<double> montantTotal{};
    std::optional<QDateTime> datePaiement{};

    static Commande fromJson(const QJsonObject &row);

    // Every line counts, pending or sent.
    double total() const;
    int nbArticles() const;
    // The table number, else the label, else an em dash.
    QString tableAffichage() const;
    bool estInterne() const;
    bool tousServis() const;
    std::chrono::milliseconds duree() const;
    // "Ouverte", "Servie", "Payée", "Annulée"; any other status reads as open.
    QString statutLabel() const;
    QColor statutColor() const;
    static QColor statutColor(const QString &statut);
};

// A menu entry; categories "entree", "plat", "dessert", "boisson", "cocktail", any other is a snack.
struct Article
{
    int id = 0;
    QString nom{};
    QString categorie{};
    double prixVente = 0.0;
    bool disponible = true;
    std::optional<QString> description{};
    std::optional<int> stockProduitId{}; // the stock product a drink stands for

    static Article fromJson(const QJsonObject &row);

    bool operator==(const Article &) const = default;

    QString categorieLabel() const;
    QColor categorieColor() const;
    // A glyph of the application's Material icon font.
    char16_t categorieIcone() const;
};

// A table of the floor plan with the order open on it.
struct TableRestaurant
{
    int id = 0;
    QString numero{};
    int capacite = 4;
    QString statut{}; // "libre", "occupee", "reservee", "hors_service"
    QString zone{};   // "salle", "terrasse", "bar", "vip", "jardin", or the server's own code
    std::optional<int> commandeId{};

    static TableRestaurant fromJson(const QJsonObject &row);

    // "Libre", "Occupée", "Réservée", "Hors service"; any other status reads as free.
    QString statutLabel() const;
    QColor statutColor() const;
    static QColor statutColor(const QString &statut);
};

// The orders of a date range with their totals.
struct HistoriqueRestaurant
{
    QList<Commande> commandes{};
    double totalSurPlace = 0.0;
    double totalChambre = 0.0;
    double totalAnnule = 0.0;

    static HistoriqueRestaurant fromJson(const QJsonObject &data);
};
