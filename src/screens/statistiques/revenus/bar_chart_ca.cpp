// The evolution of revenue as bars.
#include "screens/statistiques/revenus/bar_chart_ca.h"

#include "screens/statistiques/colonne_onglet.h"
#include "screens/statistiques/indicateurs.h"
#include "widgets/app_theme.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

BarChartCA::BarChartCA(const QList<StatJour> &jours, QWidget *parent)
    : QFrame(parent)
    , _parSemaine(jours.size() > 30)
    , _serie(new QStackedBarSeries)
    , _axeX(new QCategoryAxis)
{
    setObjectName(u"barChartCA"_s);
    AppTheme::makeCard(this);
    _barres = _parSemaine ? Indicateurs::groupByWeek(jours) : jours;
    const int n = int(_barres.size());

    // The last bar stands out: the others sit in a lighter set stacked under it. The lighter colour is
    // the solid blend on the card (set with the theme below): a translucent one would send each bar's
    // fill through the painter's blending, several times the cost of the plain fill.
    const QColor couleur = AppTheme::statistiqueColor(u"evolution");
    auto *autres = new QBarSet(u"autres"_s);
    auto *derniere = new QBarSet(u"derniere"_s);
    autres->setBorderColor(Qt::transparent);
    derniere->setColor(couleur);
    derniere->setBorderColor(Qt::transparent);
    double plusGrande = 0;
    for (int i = 0; i < n; ++i) {
        const double v = Indicateurs::revenuJour(_barres.at(i));
        plusGrande = std::max(plusGrande, v);
        autres->append(i < n - 1 ? v : 0);
        derniere->append(i < n - 1 ? 0 : v);
    }
    _serie->append(autres);
    _serie->append(derniere);

    QChart *chart = ColonneOnglet::graphique();
    chart->addSeries(_serie);

    const int pas = Indicateurs::pasEtiquettes(n, 6);
    _axeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < n; i += pas) {
        const QDate date = _barres.at(i).date;
        _axeX->append(_parSemaine ? u"S%1"_s.arg(Indicateurs::weekNumber(date)) : date.toString(u"d/M"_s), i);
    }
    _axeX->setRange(-0.5, std::max(0.5, n - 0.5));
    _axeX->setGridLineVisible(false);
    _axeX->setLineVisible(false);
    auto *axeY = new QValueAxis;
    const double haut = n == 0 ? 1 : 1.25 * plusGrande;
    axeY->setRange(0, haut > 0 ? haut : 1);
    axeY->setTickCount(5);
    axeY->setLabelsVisible(false);
    axeY->setLineVisible(false);
    chart->addAxis(_axeX, Qt::AlignBottom);
    chart->addAxis(axeY, Qt::AlignLeft);
    _serie->attachAxis(_axeX);
    _serie->attachAxis(axeY);
    AppTheme::follow(this, [this, axeY, autres, couleur] {
        const AppTheme &theme = AppTheme::current();
        autres->setColor(AppTheme::tint(couleur, 0.45));
        _axeX->setLabelsColor(theme.mutedText);
        _axeX->setLabelsFont(AppTheme::font(AppTheme::TextStyle::Small));
        axeY->setGridLineColor(theme.border);
    });
    // The bars keep their width in pixels whatever the chart's width.
    connect(chart, &QChart::plotAreaChanged, this, [this, n](const QRectF &zone) {
        if (n > 0 && zone.width() > 0)
            _serie->setBarWidth(std::min(1.0, largeurBarre() / (zone.width() / n)));
    });
    connect(_serie, &QStackedBarSeries::hovered, this, [this](bool dessus, int index, QBarSet *) {
        if (dessus)
            QToolTip::showText(QCursor::pos(), infoBulle(index), _vue);
        else
            QToolTip::hideText();
    });

    _vue = ColonneOnglet::vue(chart, 160);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 12, 14, 8);
    colonne->addWidget(_vue);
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
