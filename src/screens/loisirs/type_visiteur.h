// How the leisure screens show a kind of pool visitor: "resident" reads "Résident" in navy, "externe"
// "Externe" in purple, any other kind (a group) "Groupe" in green.
#pragma once

#include <QColor>
#include <QString>

struct TypeVisiteur
{
    QString label;
    QColor couleur;

    static TypeVisiteur de(const QString &type);
};
