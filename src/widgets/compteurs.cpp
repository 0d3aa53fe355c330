// A row of counts over a catalogue.
#include "widgets/compteurs.h"

#include "widgets/app_theme.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// hauteur is the height of each count's pill. ecart is the gap between pills on a line and between
// lines.
constexpr int hauteur = 30;
constexpr int ecart = 8;
} // namespace

Compteurs::Compteurs(QWidget *parent)
    : QWidget(parent)
{
    // Height-for-width lets a layout ask how tall the wrapped counts are at a given width.
    QSizePolicy politique(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politique.setHeightForWidth(true);
    setSizePolicy(politique);
}

void Compteurs::setComptes(QList<Compte> comptes)
{
    _comptes = std::move(comptes);
    setAccessibleName(texte());
    // The widget is resized to its hint so that it has a size even before any layout places it.
    resize(sizeHint());
    updateGeometry();
    update();
}

QString Compteurs::texte() const
{
    QStringList parts;
    for (const Compte &c : _comptes)
        parts.append(QString::number(c.nombre) + u' ' + c.label);
    return parts.join(u", "_s);
}

// A pill's width is the bold number, a gap of 6, the label, and 12 of padding on each side.
// paintEvent uses the same 12 and 6 offsets, so they must change together.
int Compteurs::_largeur(const Compte &c) const
{
    QFont gras = font();
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(QString::number(c.nombre)) + 6 +
           fontMetrics().horizontalAdvance(c.label) + 24;
}

// Every count on one line, with ecart counted after each one, the last included.
QSize Compteurs::sizeHint() const
{
    int largeur = 0;
    for (const Compte &c : _comptes)
        largeur += _largeur(c) + ecart;
    return {largeur, hauteur};
}

// The widest single pill: the narrowest width at which _places cuts none.
QSize Compteurs::minimumSizeHint() const
{
    int largeur = 0;
    for (const Compte &c : _comptes)
        largeur = std::max(largeur, _largeur(c));
    return {largeur, hauteur};
}

// Each pill goes on the current line if it fits, else on a new one. The x > 0 check puts a pill
// wider than largeur alone on its own line instead of leaving an empty line first. For example, at
// width 200 with pills 120 and 90: 120 + 8 + 90 = 218 > 200, so the second starts a new line at y
// = 38.
QList<QRect> Compteurs::_places(int largeur) const
{
    QList<QRect> places;
    int x = 0;
    int y = 0;
    for (const Compte &c : _comptes) {
        const int w = _largeur(c);
        if (x > 0 && x + w > largeur) {
            x = 0;
            y += hauteur + ecart;
        }
        places.append(QRect(x, y, w, hauteur));
        x += w + ecart;
    }
    return places;
}

int Compteurs::heightForWidth(int width) const
{
    const QList<QRect> places = _places(width);
    // QRect::bottom() is top + height − 1, hence the + 1. With no counts the height is still one
    // line.
    return places.isEmpty() ? hauteur : places.last().bottom() + 1;
}

void Compteurs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont gras = font();
    gras.setBold(true);
    // The same placement as heightForWidth, for the present width. places[i] belongs to
    // _comptes[i].
    const QList<QRect> places = _places(width());
    for (qsizetype i = 0; i < _comptes.size(); ++i) {
        const Compte &c = _comptes[i];
        const QRect r = places[i];
        // Read in the theme of the moment: navy given in the light theme still reads after a switch.
        const QColor couleur = AppTheme::readable(c.couleur);
        p.setPen(AppTheme::tint(couleur, 0.35));
        p.setBrush(AppTheme::tint(couleur, 0.1));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QString n = QString::number(c.nombre);
        p.setFont(gras);
        p.setPen(couleur);
        const int wn = QFontMetrics(gras).horizontalAdvance(n);
        p.drawText(QRect(r.left() + 12, r.top(), wn, hauteur), Qt::AlignVCenter, n);
        p.setFont(font());
        p.setPen(AppTheme::current().mutedText);
        // The label's rectangle starts after the number and its gap. Being left-aligned, the label
        // is drawn from there even though the rectangle runs past the pill's right edge.
        p.drawText(QRect(r.left() + 12 + wn + 6, r.top(), r.width(), hauteur), Qt::AlignVCenter, c.label);
    }
}
