// Housekeeping records: cleaning rows of rooms and conference rooms, agents, lost and found.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A room or a conference room with its current cleaning task, if it has one. Task statuses are
// "a_faire", "en_cours" and "terminee".
struct TacheNettoyage
{
    int tacheId = 0;  // the task's id, or the room's id for a row without a task
    int id = 0;       // the room or conference room
    QString numero{}; // the room's number, or the conference room's name
    QString type{};
    std::optional<QString> agentNom{};
    QString tacheStatut{};
    bool prioritaire = false;
    std::optional<QString> notes{};
    bool isSalle = false;

    static TacheNettoyage fromJson(const QJsonObject &row);

    // The server's task status T read against the room's status S: a verified task is done, a task
    // still waiting takes its status from the room.
    static QString statutTache(const QString &tacheStatut, const QString &statutChambre);
};

// A housekeeping agent who can be assigned a task.
struct Agent
{
    int id = 0;
    QString nom{};
    QString prenom{};
    QString telephone{};
    // Marked inactive in the settings: not offered for a task. A server that does not say counts as active.
    bool actif = true;

    static Agent fromJson(const QJsonObject &row);

    // First name, blank, family name; the blank stays when a part is empty.
    QString nomComplet() const;
};

// An object found in a room: "en_attente", then "rendu" or "stocke".
struct ObjetTrouve
{
    int id = 0;
    QString description{};
    QString chambreNumero{};
    QDateTime dateTrouve{};
    QString statut{};
    std::optional<QString> nomClient{};
    std::optional<QString> contact{};

    static ObjetTrouve fromJson(const QJsonObject &row);
};

// The last guest of a room, offered to fill the owner of a found object.
struct DernierClientChambre
{
    QString nom{};
    QString telephone{};
    QString email{};

    static DernierClientChambre fromJson(const QJsonObject &data);
};
