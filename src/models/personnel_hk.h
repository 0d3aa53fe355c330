// A member of the housekeeping staff as the settings create, change and delete them.
#pragma once

#include "base/literals.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A new member is built with id 0.
struct PersonnelHK
{
    int id = 0;
    QString nom;    // surname
    QString prenom; // first name
    std::optional<QString> telephone;
    bool actif = false;
    QString specialite = u"nettoyage"_s; // "nettoyage", "repassage", "polyvalent"

    static PersonnelHK fromJson(const QJsonObject &row);

    QString nomComplet() const;
    // Empty when both names are.
    QString initiales() const;

    // The specialities a form offers, in order.
    static const QStringList &specialites();
    // Codes compared exactly; any other code is labelled and coloured as "nettoyage".
    static QString specialiteLabel(const QString &specialite);
    static QColor specialiteCouleur(const QString &specialite);
};
