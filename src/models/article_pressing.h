// A laundry article with its four service tariffs, as the settings create, change and delete them.
#pragma once

#include "base/literals.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>

// A new article is built with id 0; a tariff of 0 means the article is not offered for that service.
struct ArticlePressing
{
    int id = 0;
    QString nom;
    QString categorie = u"autre"_s; // "haut", "bas", "robe", "combinaison", "linge_maison", "autre"
    double tarifLavage = 0.0;       // washing
    double tarifRepassage = 0.0;    // ironing
    double tarifPressing = 0.0;     // washing and pressing
    double tarifNettoyageSec = 0.0; // dry cleaning
    bool actif = false;

    static ArticlePressing fromJson(const QJsonObject &row);

    // Category codes compared exactly; any code outside the table, "autre" included, is "Autre".
    static QString categorieLabel(const QString &categorie);
    // A glyph of the application's Material icon font.
    static char16_t categorieIcone(const QString &categorie);
    static QColor categorieCouleur(const QString &categorie);
    // The categories a form offers, in order.
    static const QStringList &categories();

    // The four services in their order, each with its tariff field.
    struct Service
    {
        QString label;
        QRgb couleur;
        double ArticlePressing::*tarif;
    };
    static const std::array<Service, 4> &services();
};
