// The restaurant's tables and waiters as the settings create, change and delete them.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct TableParam
{
    TableParam(int id, QString numero, int capacite, QString zone, QString statut);

    static TableParam fromJson(const QJsonObject &row);
    // The label of a zone code, compared in lower case; an unknown code gets a capital first letter.
    static QString zoneLabel(const QString &zone);

    int id;
    QString numero;
    int capacite;
    QString zone; // "salle", "terrasse", "bar", "vip", "jardin"
    QString statut;
};

struct ServeurRestaurant
{
    ServeurRestaurant(int id, QString nom, std::optional<QString> telephone, bool actif);

    static ServeurRestaurant fromJson(const QJsonObject &row);

    int id;
    QString nom;
    std::optional<QString> telephone;
    bool actif;
};
