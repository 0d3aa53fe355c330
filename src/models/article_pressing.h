// A laundry article with its four service tariffs, as the settings create, change and delete them.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

struct ArticlePressing
{
    ArticlePressing(int id, QString nom, QString categorie, double tarifLavage, double tarifRepassage,
                    double tarifPressing, double tarifNettoyageSec, bool actif);

    static ArticlePressing fromJson(const QJsonObject &row);

    // Category codes compared exactly; any code outside the table, "autre" included, is "Autre".
    static QString categorieLabel(const QString &categorie);
    // A Material Symbols icon name the settings tab draws for the category.
    static QString categorieIcone(const QString &categorie);
    static QColor categorieCouleur(const QString &categorie);

    int id;
    QString nom;
    QString categorie; // "haut", "bas", "robe", "combinaison", "linge_maison", "autre"
    // 0 means the article is not offered for that service.
    double tarifLavage;
    double tarifRepassage;
    double tarifPressing;
    double tarifNettoyageSec;
    bool actif;
};
