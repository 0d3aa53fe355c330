// What the game-room tab shows while the hotel has no game: what the module does, the kinds of game it
// knows, and how to add the games in the settings.
#pragma once

#include <QScrollArea>

class PageAccueil : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageAccueil(QWidget *parent = nullptr);

    // The label a kind of game has on this page ("Console", "Autre jeu", …).
    static QString typeLabel(const QString &type);
};
