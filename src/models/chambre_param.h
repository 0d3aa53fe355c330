// The lodging catalogue of the settings: room types with their tariffs, and rooms as the settings edit them.
#pragma once

#include "base/literals.h"
#include "models/statut_libelle.h"

#include <QJsonObject>
#include <QString>

#include <array>

// A new item is built with id 0.
struct TypeChambre
{
    int id = 0;
    QString code = u"standard"_s;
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
    QString type = u"standard"_s; // the code of a room type
    int capacite = 2;
    double tarifBase = 0.0;
    QString statut = u"operationnelle"_s;
    QString description;

    // The three statuses a user can choose, then the one the front desk sets.
    static constexpr std::array<StatutLibelle, 4> statuts{{
        {u"libre", u"Opérationnelle"},
        {u"hors_service", u"Hors service"},
        {u"en_renovation", u"En rénovation"},
        {u"occupee", u"Occupée"},
    }};

    static ChambreParam fromJson(const QJsonObject &row);
};
