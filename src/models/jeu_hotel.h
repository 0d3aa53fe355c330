// A game the hotel rents by the hour, as the settings create, change and delete them.
#pragma once

#include "base/literals.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A new game is built with id 0.
struct JeuHotel
{
    int id = 0;
    QString nom;
    QString type = u"autre"_s; // "billard", "ping_pong", "baby_foot", "console", "karaoke", "autre"
    double tarifHeure = 0.0;   // 0 when none
    QString description;
    bool actif = false;

    static JeuHotel fromJson(const QJsonObject &row);

    // Type codes compared exactly; any code outside the table, "autre" included, is "Autre".
    static QString typeLabel(const QString &type);
    static QColor typeCouleur(const QString &type);
    // A glyph of the application's Material icon font.
    static char16_t typeIcone(const QString &type);
    // The kinds a form offers, in order.
    static const QStringList &types();
};
