// A daily line chart of the indicators tab: one indicator of the sampled rows, its area fading under the
// line, labels under the chart only, and the value of the point under the pointer in a tooltip.
#pragma once

#include "models/statistiques.h"
#include "screens/statistiques/colonne_onglet.h"

#include <QColor>
#include <QFrame>
#include <QList>

#include <functional>
#include <optional>

class GraphiqueStat;

class LineChartCard : public QFrame
{
    Q_OBJECT

public:
    struct Courbe
    {
        QString titre;
        std::function<double(const StatJour &)> valeur;
        QColor accent;
        QString unite;              // after a value divided by 1 ("%")
        double diviseur;            // the values are plotted divided by it
        std::optional<double> haut; // a fixed top of the scale, in the values' units
    };

    LineChartCard(Courbe courbe, const QList<StatJour> &jours, QWidget *parent = nullptr);

    GraphiqueStat *graphique() const { return _graphique; }
    // The tooltip of a point.
    QString infoBulle(int point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColonneOnglet::Dessins _dessins; // the chart's colour dot beside the title
    Courbe _courbe;
    QList<double> _valeurs; // of the sampled rows, undivided
    GraphiqueStat *_graphique;
};
