// The evolution of revenue as bars.
#include "screens/statistiques/revenus/bar_chart_ca.h"

#include "screens/statistiques/graphique_stat.h"
#include "screens/statistiques/indicateurs.h"
#include "widgets/app_theme.h"

#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// _parSemaine is decided on the day count before grouping: 30 rows keep 30 daily bars, while 31
// rows switch to weekly bars.
BarChartCA::BarChartCA(const QList<StatJour> &jours, QWidget *parent)
    : QFrame(parent)
    , _parSemaine(jours.size() > 30)
{
    setObjectName(u"barChartCA"_s);
    AppTheme::makeCard(this);
    _barres = _parSemaine ? Indicateurs::groupByWeek(jours) : jours;
    const int n = int(_barres.size());

    QList<double> valeurs;
    valeurs.reserve(n);
    // Starting at 0 keeps negative revenues from lowering the scale. The chart's ceiling is 1.25
    // times the tallest bar, so a tallest bar of 800 tops out at 1000; with no bars the ceiling is
    // 1.
    double plusGrande = 0;
    for (const StatJour &barre : std::as_const(_barres)) {
        valeurs.append(Indicateurs::revenuJour(barre));
        plusGrande = std::max(plusGrande, valeurs.last());
    }
    const int pas = Indicateurs::pasEtiquettes(n, 6);
    QList<GraphiqueStat::Etiquette> etiquettes;
    // One label goes on every pas-th bar from index 0, so the first bar is labelled. Weeks read as
    // S and their number, days as day/month.
    for (int i = 0; i < n; i += pas) {
        const QDate date = _barres.at(i).date;
        etiquettes.append(
            {i, _parSemaine ? u"S%1"_s.arg(Indicateurs::weekNumber(date)) : date.toString(u"d/M"_s)});
    }
    // The last bar stands out; the others are lighter.
    _graphique =
        new GraphiqueStat(GraphiqueStat::Forme::Barres, std::move(valeurs), n == 0 ? 1 : 1.25 * plusGrande,
                          std::move(etiquettes), AppTheme::statistiqueColor(u"evolution"), 160);
    // The width steps down with the bar count: 20 px up to 10 bars, 10 px for 11 to 30 bars, and 6
    // px beyond.
    _graphique->setLargeurBarre(largeurBarre());
    // The callback gets the index of the bar under the pointer, or nothing when the pointer leaves
    // the bars, which hides the tooltip.
    _graphique->setSurvol([this](std::optional<int> barre, QPoint ou) {
        if (barre)
            QToolTip::showText(ou, infoBulle(*barre), _graphique);
        else
            QToolTip::hideText();
    });

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 12, 14, 8);
    colonne->addWidget(_graphique);
}

int BarChartCA::largeurBarre() const
{
    const qsizetype n = _barres.size();
    return n <= 10 ? 20 : n <= 30 ? 10 : 6;
}

QString BarChartCA::infoBulle(int barre) const
{
    if (barre < 0 || barre >= _barres.size())
        return {};
    return Indicateurs::montant(Indicateurs::revenuJour(_barres.at(barre)));
}
