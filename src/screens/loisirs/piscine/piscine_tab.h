// The "Piscine" tab: the button that opens the entry of a visitor to the pool, and the visitors present,
// each with "Sortie", which settles their exit.
#pragma once

#include "screens/loisirs/en_cours/en_cours_liste.h"

#include <QWidget>

class QPushButton;

class PiscineTab : public QWidget
{
    Q_OBJECT

public:
    explicit PiscineTab(QWidget *parent = nullptr);

    QPushButton *bouton() const { return _bouton; }
    EnCoursListe *presents() const { return _presents; }

Q_SIGNALS:
    void nouvelleEntree();
    void sortie(qint64 accesId);

private:
    QPushButton *_bouton;
    EnCoursListe *_presents;
};
