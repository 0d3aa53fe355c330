// A daily line chart of the indicators tab.
#include "screens/statistiques/kpi/line_chart_card.h"

#include "screens/statistiques/colonne_onglet.h"
#include "screens/statistiques/indicateurs.h"
#include "widgets/app_theme.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

LineChartCard::LineChartCard(Courbe courbe, const QList<StatJour> &jours, QWidget *parent)
    : QFrame(parent)
    , _courbe(std::move(courbe))
    , _ligne(new QLineSeries)
    , _axeX(new QCategoryAxis)
    , _axeY(new QValueAxis)
{
    AppTheme::makeCard(this);
    const QList<int> indexes = Indicateurs::echantillon(int(jours.size()));
    _valeurs.reserve(indexes.size());
    QList<QPointF> points;
    points.reserve(indexes.size());
    double plusGrande = 0;
    for (int i = 0; i < indexes.size(); ++i) {
        const double v = _courbe.valeur(jours.at(indexes.at(i)));
        _valeurs.append(v);
        points.append({double(i), v / _courbe.diviseur});
        plusGrande = i == 0 ? v : std::max(plusGrande, v);
    }
    if (indexes.isEmpty())
        plusGrande = 1;
    const double haut = _courbe.haut.value_or(1.2 * plusGrande) / _courbe.diviseur;

    _ligne->replace(points);
    _ligne->setPointsVisible(indexes.size() <= 14);
    _ligne->setMarkerSize(6);
    QPen trait(_courbe.accent, 2);
    _ligne->setPen(trait);
    auto *aire = new QAreaSeries(_ligne);
    aire->setPen(Qt::NoPen);
    QLinearGradient fondu(0, 0, 0, 1);
    fondu.setCoordinateMode(QGradient::ObjectBoundingMode);
    QColor haute = _courbe.accent;
    haute.setAlphaF(0.2f);
    QColor basse = _courbe.accent;
    basse.setAlphaF(0);
    fondu.setColorAt(0, haute);
    fondu.setColorAt(1, basse);
    aire->setBrush(fondu);

    QChart *chart = ColonneOnglet::graphique();
    chart->addSeries(aire);
    chart->addSeries(_ligne);

    // The labels under the chart: one every few points, the date when there are many, else the day.
    const QLocale fr(QLocale::French, QLocale::France);
    const int pas = Indicateurs::pasEtiquettes(int(indexes.size()), 5);
    _axeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The first label's category starts half a step before its point: set once the axis has categories,
    // the start would not move, and a category of no width is drawn without its label.
    _axeX->setStartValue(-0.5);
    for (int i = 0; i < indexes.size(); i += pas) {
        const QDate date = jours.at(indexes.at(i)).date;
        _axeX->append(indexes.size() > 10 ? date.toString(u"d/M"_s) : fr.toString(date, u"ddd"_s), i);
    }
    // Half a step of room at each end: the end points are drawn whole and the end labels are not cut.
    _axeX->setRange(-0.5, std::max(1.0, double(indexes.size() - 1)) + 0.5);
    _axeX->setGridLineVisible(false);
    _axeX->setLineVisible(false);
    _axeY->setRange(0, haut > 0 ? haut : 1);
    _axeY->setTickCount(5);
    _axeY->setLabelsVisible(false);
    _axeY->setLineVisible(false);
    chart->addAxis(_axeX, Qt::AlignBottom);
    chart->addAxis(_axeY, Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(_axeX);
        s->attachAxis(_axeY);
    }
    AppTheme::follow(this, [this] {
        const AppTheme &theme = AppTheme::current();
        _axeX->setLabelsColor(theme.mutedText);
        _axeX->setLabelsFont(AppTheme::font(AppTheme::TextStyle::Small));
        _axeY->setGridLineColor(theme.border);
    });

    // Half a step is less than half a label on a narrow chart, and the axis drops a label that would run
    // past the plot's edge: the ends get the room their labels need once the plot's width is known.
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF &zone) { _border(zone.width()); });

    _vue = ColonneOnglet::vue(chart, 130);
    connect(_ligne, &QLineSeries::hovered, this, [this](const QPointF &point, bool dessus) {
        if (!dessus) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), infoBulle(qRound(point.x())), _vue);
    });

    auto *entete = new QHBoxLayout;
    auto *titre = new QLabel(_courbe.titre);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::CardTitle);
    entete->addWidget(titre);
    entete->addStretch();
    entete->addWidget(ColonneOnglet::pastille(_courbe.accent, 10));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 12, 14, 8);
    colonne->addLayout(entete);
    colonne->addWidget(_vue);
}

void LineChartCard::_border(qreal largeur)
{
    const QStringList etiquettes = _axeX->categoriesLabels();
    if (etiquettes.isEmpty())
        return;
    const QFontMetricsF mesure(_axeX->labelsFont());
    const qreal demi =
        std::max(mesure.horizontalAdvance(etiquettes.first()), mesure.horizontalAdvance(etiquettes.last())) /
            2 +
        2;
    const double pas = std::max(1.0, double(_ligne->count() - 1));
    // m units at each end hold half a label when m × largeur / (pas + 2m) ≥ demi.
    const double marge = largeur > 2 * demi ? std::max(0.5, demi * pas / (largeur - 2 * demi)) : 0.5;
    if (!qFuzzyCompare(_axeX->min(), -marge) || !qFuzzyCompare(_axeX->max(), pas + marge))
        _axeX->setRange(-marge, pas + marge);
}

QString LineChartCard::infoBulle(int point) const
{
    if (point < 0 || point >= _valeurs.size())
        return {};
    const double v = _valeurs.at(point);
    return _courbe.diviseur == 1 ? QString::number(v, 'f', 1) + _courbe.unite : Indicateurs::montant(v);
}
