// The charts of the statistics.
#include "screens/statistiques/graphique_stat.h"

#include "widgets/app_theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {
// Room above the plot for the line's width and its dots, and between the plot and the labels.
constexpr double margeHaute = 4;
constexpr double ecartEtiquettes = 4;
constexpr double rayonPoint = 3;
constexpr double rayonCoin = 3;
// How near the pointer must come to a point of the line, in pixels, for its tooltip.
constexpr double procheVertical = 16;
} // namespace

GraphiqueStat::GraphiqueStat(Forme forme, QList<double> valeurs, double haut, QList<Etiquette> etiquettes,
                             QColor accent, int hauteur, QWidget *parent)
    : QWidget(parent)
    , _forme(forme)
    , _valeurs(std::move(valeurs))
    , _haut(haut > 0 && std::isfinite(haut) ? haut : 1)
    , _etiquettes(std::move(etiquettes))
    , _accent(std::move(accent))
{
    setFixedHeight(hauteur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    setFont(AppTheme::font(AppTheme::TextStyle::Small));
    AppTheme::follow(this, [this] { update(); });
}

void GraphiqueStat::setPoints(bool visibles)
{
    _points = visibles;
    update();
}

void GraphiqueStat::setLargeurBarre(int pixels)
{
    _largeurBarre = std::max(1, pixels);
    update();
}

QStringList GraphiqueStat::etiquettes() const
{
    QStringList textes;
    for (const Etiquette &e : _etiquettes)
        textes.append(e.texte);
    return textes;
}

QRectF GraphiqueStat::_zone() const
{
    const double bande = QFontMetricsF(font()).height() + ecartEtiquettes;
    return QRectF(0, margeHaute, width(), std::max(1.0, height() - margeHaute - bande));
}

std::pair<double, double> GraphiqueStat::_marges() const
{
    const double largeur = width();
    const auto n = double(_valeurs.size());
    if (n < 1)
        return {0, 0};
    // Bars stand in the middle of equal slots; a lone point stands in the middle.
    if (_forme == Forme::Barres || n < 2)
        return {largeur / (2 * n), largeur / (2 * n)};
    // Half a step at each end, or more where the end point carries a label that would run past the edge:
    // a narrow desk still shows the first and the last label whole.
    const QFontMetricsF mesure(font());
    double demi = 0;
    for (const Etiquette &e : _etiquettes)
        if (e.index == 0 || e.index == _valeurs.size() - 1)
            demi = std::max(demi, mesure.horizontalAdvance(e.texte) / 2 + 2);
    const double marge = std::max({largeur / (2 * n), demi, rayonPoint + 1});
    return {marge, marge};
}

double GraphiqueStat::xDe(int index) const
{
    const QRectF zone = _zone();
    const auto [gauche, droite] = _marges();
    const qsizetype n = _valeurs.size();
    if (_forme == Forme::Barres || n < 2)
        return zone.left() + gauche + index * (n > 0 ? zone.width() / double(n) : 0);
    return zone.left() + gauche + index * (zone.width() - gauche - droite) / double(n - 1);
}

QList<QRectF> GraphiqueStat::placesEtiquettes() const
{
    const QFontMetricsF mesure(font());
    const double haut = _zone().bottom() + ecartEtiquettes;
    QList<QRectF> places;
    for (const Etiquette &e : _etiquettes) {
        const double largeur = mesure.horizontalAdvance(e.texte);
        // Kept inside the chart however narrow it is.
        const double gauche = std::clamp(xDe(e.index) - largeur / 2, 0.0, std::max(0.0, width() - largeur));
        places.append(QRectF(gauche, haut, largeur, mesure.height()));
    }
    return places;
}

std::optional<int> GraphiqueStat::indexSous(QPointF position) const
{
    const qsizetype n = _valeurs.size();
    const QRectF zone = _zone();
    if (n == 0 || position.y() < 0 || position.y() > zone.bottom())
        return std::nullopt;
    int plusProche = 0;
    for (int i = 1; i < n; ++i)
        if (std::abs(xDe(i) - position.x()) < std::abs(xDe(plusProche) - position.x()))
            plusProche = i;
    const double ecart = std::abs(xDe(plusProche) - position.x());
    const double ratio = std::clamp(_valeurs.at(plusProche) / _haut, 0.0, 1.0);
    const double y = zone.bottom() - ratio * zone.height();
    if (_forme == Forme::Barres) {
        const double demiBarre = std::min<double>(_largeurBarre, zone.width() / double(n)) / 2;
        if (ecart <= std::max(demiBarre, 3.0) && position.y() >= y - 4)
            return plusProche;
        return std::nullopt;
    }
    const double pas = n > 1 ? xDe(1) - xDe(0) : zone.width();
    if (ecart <= std::max(pas / 2, 6.0) && std::abs(position.y() - y) <= procheVertical)
        return plusProche;
    return std::nullopt;
}

void GraphiqueStat::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    QPainter p(this);
    const QRectF zone = _zone();

    // A grid line every quarter of the scale, the bottom one included: whole pixels, which need no
    // smoothing.
    p.setPen(QPen(theme.border, 0));
    for (int i = 0; i <= 4; ++i) {
        const int y = int(std::round(zone.bottom() - i * zone.height() / 4));
        p.drawLine(int(zone.left()), y, int(zone.right()), y);
    }
    p.setRenderHint(QPainter::Antialiasing);

    const auto yDe = [&](double v) { return zone.bottom() - v / _haut * zone.height(); };
    p.save();
    const qsizetype n = _valeurs.size();
    if (_forme == Forme::Ligne && n > 0) {
        // What lies beyond the scale is cut at the plot's edges, the line's width and dots kept whole.
        p.setClipRect(zone.adjusted(0, -margeHaute, 0, rayonPoint + 1).toAlignedRect());
        QPainterPath ligne;
        QList<QLineF> segments;
        segments.reserve(n);
        ligne.moveTo(xDe(0), yDe(_valeurs.first()));
        for (int i = 1; i < n; ++i) {
            const QPointF point(xDe(i), yDe(_valeurs.at(i)));
            segments.append(QLineF(ligne.currentPosition(), point));
            ligne.lineTo(point);
        }
        QPainterPath aire = ligne;
        aire.lineTo(xDe(int(n - 1)), zone.bottom());
        aire.lineTo(xDe(0), zone.bottom());
        aire.closeSubpath();
        QLinearGradient fondu(0, aire.boundingRect().top(), 0, zone.bottom());
        QColor haute = _accent;
        haute.setAlphaF(0.2f);
        QColor basse = _accent;
        basse.setAlphaF(0);
        fondu.setColorAt(0, haute);
        fondu.setColorAt(1, basse);
        p.fillPath(aire, fondu);
        // Drawn as separate segments: the painter rasterises a plain line directly, where a whole path
        // goes through its general outline filling at several times the cost.
        p.setPen(QPen(_accent, 2));
        p.drawLines(segments);
        if (_points) {
            p.setPen(Qt::NoPen);
            p.setBrush(_accent);
            for (int i = 0; i < n; ++i)
                p.drawEllipse(QPointF(xDe(i), yDe(_valeurs.at(i))), rayonPoint, rayonPoint);
        }
    } else if (_forme == Forme::Barres && n > 0) {
        // The bars' lighter colour is the solid blend on the card: a see-through one would send each
        // bar through the painter's blending.
        const QColor claire = AppTheme::tint(_accent, 0.45);
        const double largeur = std::min<double>(_largeurBarre, zone.width() / double(n));
        const double coin = std::min(rayonCoin, largeur / 2);
        p.setClipRect(zone.adjusted(0, -margeHaute, 0, 0).toRect());
        for (int i = 0; i < n; ++i) {
            const double v = _valeurs.at(i);
            if (!(v > 0))
                continue;
            const double haut = yDe(v);
            // Rounded at the top only: the rounded foot falls below the plot and is cut.
            QPainterPath barre;
            barre.addRoundedRect(QRectF(xDe(i) - largeur / 2, haut, largeur, zone.bottom() - haut + coin),
                                 coin, coin);
            p.fillPath(barre, i == n - 1 ? _accent : claire);
        }
    }
    p.restore();

    p.setPen(theme.mutedText);
    const QList<QRectF> places = placesEtiquettes();
    for (int i = 0; i < places.size(); ++i)
        p.drawText(places.at(i), Qt::AlignCenter, _etiquettes.at(i).texte);
}

void GraphiqueStat::mouseMoveEvent(QMouseEvent *event)
{
    _survoler(indexSous(event->position()), event->globalPosition().toPoint());
}

void GraphiqueStat::leaveEvent(QEvent *)
{
    _survoler(std::nullopt, {});
}

void GraphiqueStat::_survoler(std::optional<int> index, QPoint global)
{
    if (index == _survole)
        return;
    _survole = index;
    if (_survol)
        _survol(index, global);
}

AnneauStat::AnneauStat(QList<Section> sections, int cote, double rayon, double rayonSurvol, double rayonTrou,
                       QWidget *parent)
    : QWidget(parent)
    , _sections(std::move(sections))
    , _rayon(rayon)
    , _rayonSurvol(rayonSurvol)
    , _rayonTrou(rayonTrou)
{
    setFixedSize(cote, cote);
    setMouseTracking(true);
    setFont(AppTheme::font(AppTheme::TextStyle::Badge));
    AppTheme::follow(this, [this] { update(); });
}

double AnneauStat::_total() const
{
    double total = 0;
    for (const Section &s : _sections)
        total += std::max(0.0, s.valeur);
    return total;
}

void AnneauStat::setSurvolee(std::optional<int> section)
{
    if (section == _survolee)
        return;
    _survolee = section;
    update();
}

std::optional<int> AnneauStat::sectionSous(QPointF position) const
{
    const double total = _total();
    if (!(total > 0) || !std::isfinite(total))
        return std::nullopt;
    const QPointF d = position - QRectF(rect()).center();
    const double distance = std::hypot(d.x(), d.y());
    if (distance < _rayonTrou || distance > _rayonSurvol)
        return std::nullopt;
    // Clockwise from twelve o'clock, as the sections are laid.
    double angle = std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi;
    if (angle < 0)
        angle += 360;
    double debut = 0;
    for (int i = 0; i < _sections.size(); ++i) {
        const double etendue = 360 * std::max(0.0, _sections.at(i).valeur) / total;
        if (etendue > 0 && angle < debut + etendue)
            return distance <= (_survolee == i ? _rayonSurvol : _rayon) ? std::optional<int>(i)
                                                                        : std::nullopt;
        debut += etendue;
    }
    return std::nullopt;
}

void AnneauStat::paintEvent(QPaintEvent *)
{
    const double total = _total();
    if (!(total > 0) || !std::isfinite(total))
        return;
    const AppTheme &theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF trou(centre.x() - _rayonTrou, centre.y() - _rayonTrou, 2 * _rayonTrou, 2 * _rayonTrou);
    // The gaps between sections take the card's ground.
    p.setPen(QPen(theme.fill, 2));
    double debut = 0; // degrees, clockwise from twelve o'clock
    for (int i = 0; i < _sections.size(); ++i) {
        const Section &s = _sections.at(i);
        const double etendue = 360 * std::max(0.0, s.valeur) / total;
        if (!(etendue > 0))
            continue;
        const double r = _survolee == i ? _rayonSurvol : _rayon;
        const QRectF dehors(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        // The painter counts angles anticlockwise from three o'clock.
        const double depart = 90 - debut;
        QPainterPath section;
        section.arcMoveTo(dehors, depart);
        section.arcTo(dehors, depart, -etendue);
        section.arcTo(trou, depart - etendue, etendue);
        section.closeSubpath();
        p.setBrush(AppTheme::readable(s.couleur));
        p.drawPath(section);
        debut += etendue;
    }
    p.setPen(theme.onPrimary);
    debut = 0;
    const QFontMetricsF mesure(font());
    for (const Section &s : _sections) {
        const double etendue = 360 * std::max(0.0, s.valeur) / total;
        if (!s.texte.isEmpty() && etendue > 0) {
            // Halfway along the section's width, in the middle of its arc.
            const double milieu = (90 - debut - etendue / 2) * std::numbers::pi / 180;
            const double r = (_rayonTrou + _rayon) / 2;
            const QPointF ou(centre.x() + r * std::cos(milieu), centre.y() - r * std::sin(milieu));
            const QSizeF taille(mesure.horizontalAdvance(s.texte), mesure.height());
            p.drawText(QRectF(ou - QPointF(taille.width() / 2, taille.height() / 2), taille), Qt::AlignCenter,
                       s.texte);
        }
        debut += etendue;
    }
}

void AnneauStat::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<int> section = sectionSous(event->position());
    if (section != _survolee && _survol)
        _survol(section);
}

void AnneauStat::leaveEvent(QEvent *)
{
    if (_survolee && _survol)
        _survol(std::nullopt);
}
