// The evolution of revenue as bars: one per day up to 30 days, else one per week ("S" and its number);
// the last bar at full strength, the others lighter; the value of the bar under the pointer in a tooltip.
#pragma once

#include "models/statistiques.h"

#include <QFrame>
#include <QList>

class GraphiqueStat;

class BarChartCA : public QFrame
{
    Q_OBJECT

public:
    explicit BarChartCA(const QList<StatJour> &jours, QWidget *parent = nullptr);

    // The bars' rows: the days, or their weeks when there are more than 30.
    const QList<StatJour> &barres() const { return _barres; }
    bool parSemaine() const { return _parSemaine; }
    // The width of each bar in pixels.
    int largeurBarre() const;
    GraphiqueStat *graphique() const { return _graphique; }
    QString infoBulle(int barre) const;

private:
    QList<StatJour> _barres;
    bool _parSemaine;
    GraphiqueStat *_graphique;
};
