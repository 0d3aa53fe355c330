// A room or a conference room as a card of the status grid.
#include "screens/housekeeping/chambres/tuile_statut_delegate.h"

#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/card_grid_view.h"
#include "widgets/material_icons.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
// Sizes in pixels: the corner radius, the band's height and the status icon's size.
constexpr int rayonTuile = 12;
constexpr int bandeTuile = 5;
constexpr int tailleIconeTuile = 30;

// Takes the colour by value and replaces only its alpha.
QColor avecOpaciteTuile(QColor couleur, qreal opacite)
{
    couleur.setAlphaF(opacite);
    return couleur;
}
} // namespace

TuileStatutDelegate::TuileStatutDelegate(Description decrire, QObject *parent)
    : QStyledItemDelegate(parent)
    , _decrire(std::move(decrire))
{}

QSize TuileStatutDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every index gets the same size, taken from the grid's tile size.
    return CardGridView::tileSize(option);
}

void TuileStatutDelegate::paint(QPainter *p, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    // The description is fetched on each paint, so a repaint shows the current record and badge.
    const TuileStatut t = _decrire(index);
    // The card is inset 1.5 px on each side and 3 px at the bottom, leaving room for the shadow
    // drawn 2.5 px lower.
    const QRectF carte = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -3);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    // A faint shadow in the status's colour, under the card.
    p->setPen(Qt::NoPen);
    p->setBrush(avecOpaciteTuile(t.couleur, 0.12));
    p->drawRoundedRect(carte.translated(0, 2.5), rayonTuile, rayonTuile);

    QPainterPath forme;
    forme.addRoundedRect(carte, rayonTuile, rayonTuile);
    p->fillPath(forme, theme.fill);
    p->save();
    // The band is clipped to the rounded shape, so its top corners follow the card's curve.
    p->setClipPath(forme);
    p->fillRect(QRectF(carte.left(), carte.top(), carte.width(), bandeTuile), t.bande);
    p->restore();
    // A focused or selected card gets a 2 px border in the full status colour; other cards get a 1
    // px border at 40% opacity.
    const bool choisie = option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected;
    p->setPen(QPen(choisie ? t.couleur : avecOpaciteTuile(t.couleur, 0.4), choisie ? 2.0 : 1.0));
    p->setBrush(Qt::NoBrush);
    p->drawPath(forme);
    if (option.state & QStyle::State_MouseOver)
        p->fillPath(forme, avecOpaciteTuile(t.couleur, 0.05));

    // The column of the card: icon, title, line, then the chip at its foot.
    const QRect interieur = carte.toAlignedRect().adjusted(8, bandeTuile + 8, -8, -10);
    const QFont base = option.font;
    QFont gras = base;
    gras.setBold(true);
    const QFont petitGras = AppTheme::font(AppTheme::TextStyle::SmallStrong);
    const int hLigne = QFontMetrics(base).height();

    const QFontMetrics mPuce(petitGras);
    const int hPuce = mPuce.height() + 6;
    const int wPuce = std::min(interieur.width(), mPuce.horizontalAdvance(t.puce) + 16);
    // The chip is centred horizontally and its bottom edge sits on the content area's bottom edge;
    // `bottom()` is top plus height minus 1, hence the +1. Its width is the text plus 16, capped
    // at the content width.
    const QRect puce(interieur.center().x() - wPuce / 2, interieur.bottom() - hPuce + 1, wPuce, hPuce);

    const int lignes = t.detail.isEmpty() ? 2 : 3;
    const int hauteurColonne = tailleIconeTuile + 6 + lignes * (hLigne + 2);
    // The icon and text column is centred in the space above the chip, leaving a 6 px gap. With
    // the top at 13, the chip at 120, a line height of 16 and 2 lines, the column is 30+6+36=72
    // and the free space is 101, so it starts at 13+14=27. `max(0, …)` pins a column that is too
    // tall to the top.
    const int haut = interieur.top() + std::max(0, (puce.top() - 6 - interieur.top() - hauteurColonne) / 2);
    const qreal dpr = p->device()->devicePixelRatioF();
    p->drawPixmap(interieur.center().x() - tailleIconeTuile / 2, haut,
                  MaterialIcons::pixmap(t.icone, t.couleur, tailleIconeTuile, dpr));
    const QRect titre(interieur.left(), haut + tailleIconeTuile + 6, interieur.width(), hLigne);
    CardDelegate::drawText(p, titre, t.titre, gras, theme.text, Qt::AlignCenter);
    const QRect ligne = titre.translated(0, hLigne + 2);
    CardDelegate::drawText(p, ligne, t.ligne, base, theme.mutedText, Qt::AlignCenter);
    if (!t.detail.isEmpty()) {
        const QRect detail = ligne.translated(0, hLigne + 2);
        // 18 px is kept for the 14 px icon and its gap; the text width is capped to what remains,
        // and the icon and text are centred together.
        const int wTexte = std::min(detail.width() - 18, QFontMetrics(base).horizontalAdvance(t.detail) + 2);
        const int gauche = detail.center().x() - (wTexte + 18) / 2;
        if (t.detailIcone)
            p->drawPixmap(gauche, detail.top() + (hLigne - 14) / 2,
                          MaterialIcons::pixmap(t.detailIcone, theme.mutedText, 14, dpr));
        // The text keeps its 18 px offset even when no detail icon is drawn.
        CardDelegate::drawText(p, QRect(gauche + 18, detail.top(), wTexte, hLigne), t.detail, base,
                               theme.mutedText, Qt::AlignLeft | Qt::AlignVCenter);
    }

    p->setPen(Qt::NoPen);
    p->setBrush(AppTheme::tint(t.couleur, 0.15));
    // The chip is a pill: its corner radius is half its height.
    p->drawRoundedRect(puce, hPuce / 2.0, hPuce / 2.0);
    CardDelegate::drawText(p, puce.adjusted(6, 0, -6, 0), t.puce, petitGras, t.couleur, Qt::AlignCenter);

    if (!t.badge.isEmpty()) {
        const QFontMetrics mBadge(petitGras);
        // The badge sits just below the band, its right edge 4 px inside the card: (right − width
        // − 14) + (width + 10).
        const QRect badge(carte.toAlignedRect().right() - mBadge.horizontalAdvance(t.badge) - 14,
                          int(carte.top()) + bandeTuile + 4, mBadge.horizontalAdvance(t.badge) + 10,
                          mBadge.height() + 2);
        p->setBrush(AppTheme::negative());
        p->drawRoundedRect(badge, 4, 4);
        CardDelegate::drawText(p, badge, t.badge, petitGras, theme.onPrimary, Qt::AlignCenter);
    }
    // This matches the `save()` made before painting began.
    p->restore();
}
