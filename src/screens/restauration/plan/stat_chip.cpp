// A counter of the floor plan's top bar.
#include "screens/restauration/plan/stat_chip.h"

#include "widgets/app_theme.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int diametrePoint = 10;
constexpr int ecartPoint = 8;
} // namespace

StatChip::StatChip(const QString &libelle, const QColor &couleur, QWidget *parent)
    : QWidget(parent)
    , _libelle(libelle)
    , _couleur(couleur)
    , _valeur(u"0"_s)
{
    // The accessible name is the visible text, "0 Libres" at first, and setValeur keeps the two in
    // step.
    setAccessibleName(texte());
    setFont(AppTheme::font(AppTheme::TextStyle::Strong));
}

void StatChip::setValeur(const QString &valeur)
{
    _valeur = valeur;
    setAccessibleName(texte());
    // The hint depends on the text's width (from "9" to "12", for example), so the layout must be
    // told it changed.
    updateGeometry();
    update();
}

QSize StatChip::sizeHint() const
{
    const QFontMetrics metriques(font());
    // The width is dot 10 + gap 8 + text + 4, and the height is the font's height + 8.
    return {diametrePoint + ecartPoint + metriques.horizontalAdvance(texte()) + 4, metriques.height() + 8};
}

void StatChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::readable(_couleur));
    // The dot is centred vertically whatever height the layout gives the chip.
    p.drawEllipse(QRectF(0, (height() - diametrePoint) / 2.0, diametrePoint, diametrePoint));
    p.setPen(AppTheme::current().text);
    p.drawText(rect().adjusted(diametrePoint + ecartPoint, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               texte());
}
