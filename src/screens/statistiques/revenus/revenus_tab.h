// Revenue of the period: its total and daily mean, its split by department (a ring and its legend, a
// list of bars) and its evolution by day or by week, with the glossary at the foot; above them, the cash
// desks whose closings could not be read, whose revenue is the server's own.
#pragma once

#include "models/statistiques.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class AnneauStat;
class BarChartCA;
class QLabel;

class RevenusTab : public QWidget
{
    Q_OBJECT

public:
    // arretsNonLus: the cash desks whose closings could not be read, named above the figures.
    explicit RevenusTab(const QList<StatJour> &periode, const QStringList &arretsNonLus = {},
                        QWidget *parent = nullptr);

    // The six departments, always in the same order.
    static QList<RevenuDept> departements(const QList<StatJour> &jours);
    // A department's share of total, 0 when total is not above 0.
    static double part(double montant, double total);

    QString total() const;
    QString moyenne() const;
    QString nbJours() const;
    // The legend's share of each department, in order ("63.9%").
    QStringList partsLegende() const;
    // The list's amount of each department, in order.
    QStringList montantsListe() const;
    AnneauStat *anneau() const { return _anneau; }
    BarChartCA *evolution() const { return _evolution; }
    std::optional<int> sectionSurvolee() const { return _survolee; }
    void survoler(std::optional<int> section);

private:
    QList<RevenuDept> _depts;
    QLabel *_total;
    QLabel *_moyenne;
    QLabel *_nbJours;
    QList<QLabel *> _partsLegende;
    QList<QLabel *> _montantsListe;
    AnneauStat *_anneau;
    BarChartCA *_evolution;
    std::optional<int> _survolee;
};
