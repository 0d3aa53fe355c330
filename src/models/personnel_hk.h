// A member of the housekeeping staff as the settings create, change and delete them.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct PersonnelHK
{
    PersonnelHK(int id, QString nom, QString prenom, std::optional<QString> telephone, bool actif,
                QString specialite);

    static PersonnelHK fromJson(const QJsonObject &row);

    QString nomComplet() const;
    // Empty when both names are.
    QString initiales() const;

    int id;
    QString nom;
    QString prenom;
    std::optional<QString> telephone;
    bool actif;
    QString specialite; // "nettoyage", "repassage", "polyvalent"
};
