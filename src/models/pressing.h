// Laundry records: the price list, orders with their lines, and the history of a date range.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One article of the laundry price list with its price per service; a price that is nothing means
// the article is not offered for that service.
struct TarifPressing
{
    QString categorie{};
    QString nom{};
    std::optional<double> tarifPressing{};
    std::optional<double> tarifLavage{};
    std::optional<double> tarifRepassage{};
    std::optional<double> tarifNettoyageSec{};

    static TarifPressing fromJson(const QJsonObject &row);

    // The price for a service: "pressing", "lavage", "repassage" or "nettoyage_sec".
    std::optional<double> tarifPour(QStringView service) const;
};

// One line of a laundry order (the server's line id is checked but not kept).
struct LignePressing
{
    QString nom{};
    QString categorie{};
    int quantite = 1;
    double tarifUnitaire = 0.0; // unit price of the order's service

    static LignePressing fromJson(const QJsonObject &row);
};

// A laundry order, moved "depose" → "en_traitement" → "pret" → "livre".
struct CommandePressing
{
    qint64 id = 0; // a deposit not yet saved holds the time of its making, in ms since the epoch
    std::optional<int> reservationId{}; // the guest's reservation for a room order
    QString clientNom{};
    QString chambreNumero{}; // empty for an outside client
    QDateTime dateDepot{};
    std::optional<QDateTime> dateLivraison{};
    QString statut{};
    QString typeService{}; // "pressing", "lavage", "repassage", "nettoyage_sec"
    QList<LignePressing> articles{};
    bool factureeChambre = false;
    std::optional<QString> modeReglement{};
    std::optional<double> montantTotal{}; // as recorded by the server

    static CommandePressing fromJson(const QJsonObject &row);

    double total() const;
    int nbArticles() const;
};

// The laundry orders of a date range with their totals.
struct HistoriquePressing
{
    QList<CommandePressing> commandes{};
    double totalSurPlace = 0.0;
    double totalChambre = 0.0;

    static HistoriquePressing fromJson(const QJsonObject &data);
};
