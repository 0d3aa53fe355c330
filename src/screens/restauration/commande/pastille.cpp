// A small label in a colour on a tint of it.
#include "screens/restauration/commande/pastille.h"

#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"

#include <QPainter>

Pastille::Pastille(QWidget *parent)
    : QWidget(parent)
{
    // Bold caption font. The fixed size policy keeps the badge at its sizeHint.
    QFont police = AppTheme::font(AppTheme::TextStyle::Caption);
    police.setBold(true);
    setFont(police);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pastille::setTexte(const QString &texte, const QColor &couleur)
{
    _texte = texte;
    _couleur = couleur;
    setAccessibleName(texte);
    // The size hint depends on the text, so the layout is told to ask again.
    updateGeometry();
    update();
}

QSize Pastille::sizeHint() const
{
    const QFontMetrics metriques(font());
    // 8 px of padding on each side and 3 px above and below: text 40 px wide gives a badge 56 px
    // wide.
    return {metriques.horizontalAdvance(_texte) + 16, metriques.height() + 6};
}

void Pastille::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn from the top-left corner with a readable shade of the given colour.
    CardDelegate::drawBadge(&p, QPoint(0, 0), _texte, AppTheme::readable(_couleur), font());
}
