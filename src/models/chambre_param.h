// The lodging catalogue of the settings: room types with their tariffs, and rooms as the settings edit them.
#pragma once

#include <QJsonObject>
#include <QString>

struct TypeChambre
{
    TypeChambre(int id, QString code, QString nom, int capacite, double tarifBase, double tarifWeekend,
                double tarifHauteSaison, QString description);

    static TypeChambre fromJson(const QJsonObject &row);

    int id;
    QString code;
    QString nom;
    int capacite;
    double tarifBase;
    double tarifWeekend;
    double tarifHauteSaison;
    QString description;
};

// type holds the code of a room type.
struct ChambreParam
{
    ChambreParam(int id, QString numero, int etage, QString type, int capacite, double tarifBase, QString statut,
                 QString description);

    static ChambreParam fromJson(const QJsonObject &row);

    int id;
    QString numero;
    int etage;
    QString type;
    int capacite;
    double tarifBase;
    QString statut;
    QString description;
};
