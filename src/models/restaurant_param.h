// The restaurant's tables and waiters as the settings create, change and delete them.
#pragma once

#include "base/literals.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A new table is built with id 0; the settings create tables "libre".
struct TableParam
{
    int id = 0;
    QString numero;            // number or name
    int capacite = 4;          // seats
    QString zone = u"Salle"_s; // "salle", "terrasse", "bar", "vip", "jardin"
    QString statut = u"libre"_s;

    static TableParam fromJson(const QJsonObject &row);
    // The label of a zone code, compared in lower case; an unknown code gets a capital first letter.
    static QString zoneLabel(const QString &zone);
};

// A waiter; a new one is built with id 0.
struct ServeurRestaurant
{
    int id = 0;
    QString nom;
    std::optional<QString> telephone;
    bool actif = false;

    static ServeurRestaurant fromJson(const QJsonObject &row);
};
