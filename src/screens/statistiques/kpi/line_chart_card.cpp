// A daily line chart of the indicators tab.
#include "screens/statistiques/kpi/line_chart_card.h"

#include "screens/statistiques/colonne_onglet.h"
#include "screens/statistiques/graphique_stat.h"
#include "screens/statistiques/indicateurs.h"
#include "widgets/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

LineChartCard::LineChartCard(Courbe courbe, const QList<StatJour> &jours, QWidget *parent)
    : QFrame(parent)
    , _courbe(std::move(courbe))
{
    AppTheme::makeCard(this);
    // With more than 30 days only a sample is plotted, so point i stands for the row indexes[i].
    const QList<int> indexes = Indicateurs::echantillon(int(jours.size()));
    _valeurs.reserve(indexes.size());
    QList<double> points;
    points.reserve(indexes.size());
    double plusGrande = 0;
    for (int i = 0; i < indexes.size(); ++i) {
        // The raw value is kept for the tooltip. The plotted one is divided, so for RevPAR 45000
        // becomes 45.
        const double v = _courbe.valeur(jours.at(indexes.at(i)));
        _valeurs.append(v);
        points.append(v / _courbe.diviseur);
        // The first value seeds the maximum, so a period of only negative values gets a negative
        // maximum.
        plusGrande = i == 0 ? v : std::max(plusGrande, v);
    }
    if (indexes.isEmpty())
        plusGrande = 1;
    // For RevPAR with a largest day of 45000, the top is 1.2 × 45000 / 1000 = 54. Occupancy
    // ignores the maximum and uses 100.
    const double haut = _courbe.haut.value_or(1.2 * plusGrande) / _courbe.diviseur;

    // The labels under the chart: one every few points, the date when there are many, else the day.
    const QLocale fr(QLocale::French, QLocale::France);
    // For 24 points this is 5, so labels go under points 0, 5, 10, 15 and 20.
    const int pas = Indicateurs::pasEtiquettes(int(indexes.size()), 5);
    QList<GraphiqueStat::Etiquette> etiquettes;
    for (int i = 0; i < indexes.size(); i += pas) {
        const QDate date = jours.at(indexes.at(i)).date;
        // Beyond 10 points the day of the week would repeat, so the date is written as "d/M".
        etiquettes.append({i, indexes.size() > 10 ? date.toString(u"d/M"_s) : fr.toString(date, u"ddd"_s)});
    }
    _graphique = new GraphiqueStat(GraphiqueStat::Forme::Ligne, std::move(points), haut,
                                   std::move(etiquettes), _courbe.accent, 130);
    // Dots are shown for two weeks or less, where they stay apart.
    _graphique->setPoints(indexes.size() <= 14);
    // The point index refers to the sampled list, the same index _valeurs uses. Leaving every
    // point hides the tooltip.
    _graphique->setSurvol([this](std::optional<int> point, QPoint ou) {
        if (point)
            QToolTip::showText(ou, infoBulle(*point), _graphique);
        else
            QToolTip::hideText();
    });

    auto *entete = new QHBoxLayout;
    auto *titre = new QLabel(_courbe.titre);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::CardTitle);
    entete->addWidget(titre);
    entete->addStretch();
    // A 10-pixel dot in the curve's colour, painted by the card in paintEvent.
    entete->addItem(_dessins.pastille(_courbe.accent, 10));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 12, 14, 8);
    colonne->addLayout(entete);
    colonne->addWidget(_graphique);
}

void LineChartCard::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    _dessins.peindre(this);
}

QString LineChartCard::infoBulle(int point) const
{
    // Guards against an index outside the sampled values.
    if (point < 0 || point >= _valeurs.size())
        return {};
    const double v = _valeurs.at(point);
    // With a divisor of 1 the tooltip shows one decimal and the unit, as in "72.5%". Otherwise it
    // shows the undivided value as an amount.
    return _courbe.diviseur == 1 ? QString::number(v, 'f', 1) + _courbe.unite : Indicateurs::montant(v);
}
