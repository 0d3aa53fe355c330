// The lodging catalogue of the settings: room types with their tariffs, and rooms as the settings edit them.
#pragma once

#include <QJsonObject>
#include <QString>

// A new item is built with id 0.
struct TypeChambre
{
    int id = 0;
    QString code = QStringLiteral("standard");
    QString nom;
    int capacite = 2; // persons
    double tarifBase = 0.0;
    double tarifWeekend = 0.0;
    double tarifHauteSaison = 0.0;
    QString description;

    static TypeChambre fromJson(const QJsonObject &row);
};

struct ChambreParam
{
    int id = 0;
    QString numero;
    int etage = 0;
    QString type = QStringLiteral("standard"); // the code of a room type
    int capacite = 2;
    double tarifBase = 0.0;
    QString statut = QStringLiteral("operationnelle");
    QString description;

    static ChambreParam fromJson(const QJsonObject &row);
};
