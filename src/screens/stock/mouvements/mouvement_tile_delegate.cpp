// One row of the movements journal.
#include "screens/stock/mouvements/mouvement_tile_delegate.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The icon square's side, and the gap between it and the text, in pixels.
constexpr int tuileCarre = 36;
constexpr int tuileEcart = 12;

// The height of one line of the given text style, used to stack the title over the caption.
int tuileHauteur(AppTheme::TextStyle style)
{
    return QFontMetrics(AppTheme::font(style)).height();
}
} // namespace

// The delegate keeps a reference to the model, so the model must outlive it.
MouvementTileDelegate::MouvementTileDelegate(const RecordTableModel<StockMouvement> &model, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
{}

// Any type not listed, "ajustement" among them, gets the sliders icon.
char16_t MouvementTileDelegate::icone(const QString &type)
{
    if (type == u"entree")
        return MaterialIcons::addCircleOutline;
    if (type == u"sortie")
        return MaterialIcons::removeCircleOutline;
    if (type == u"defectueux")
        return MaterialIcons::warningAmber;
    if (type == u"inventaire")
        return MaterialIcons::inventory;
    return MaterialIcons::tune;
}

QString MouvementTileDelegate::quantiteTexte(const StockMouvement &m)
{
    return (m.estEntree() ? u"+"_s : u"-"_s) + Formatters::quantite(m.quantite) + u' ' + m.produitUnite;
}

// Index and width are ignored, so every row has the same height. The journal's uniform item sizes
// rely on this. The height is the taller of the 36 px square and a strong line plus a caption line
// plus 2 px.
int MouvementTileDelegate::cardHeight(const QModelIndex &, int) const
{
    return std::max(tuileCarre, tuileHauteur(AppTheme::TextStyle::Strong) +
                                    tuileHauteur(AppTheme::TextStyle::Caption) + 2);
}

void MouvementTileDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const StockMouvement &m = _model.record(index);
    const AppTheme &theme = AppTheme::current();
    const QColor couleur = AppTheme::stockMovementColor(m.type);
    const QFont gras = AppTheme::font(AppTheme::TextStyle::Strong);
    const QFont petite = AppTheme::font(AppTheme::TextStyle::Caption);
    const int haut = tuileHauteur(AppTheme::TextStyle::Strong);
    const int bas = tuileHauteur(AppTheme::TextStyle::Caption);

    // The icon square is centred vertically in the row.
    const QRect case_(rect.left(), rect.top() + (rect.height() - tuileCarre) / 2, tuileCarre, tuileCarre);
    painter->drawPixmap(case_.topLeft(),
                        MaterialIcons::badge(icone(m.type), couleur, AppTheme::tint(couleur, 0.14),
                                             tuileCarre, 20, 8, painter->device()->devicePixelRatioF()));

    // The quantity and the date take the right, as wide as they need.
    const QString quantite = quantiteTexte(m);
    const QString date = Formatters::dateHeureTexte(m.createdAt);
    // A few pixels to spare: an advance rounded down must not cut the text it measures.
    const int largeurDroite =
        std::min(rect.width() / 2, std::max(QFontMetrics(gras).horizontalAdvance(quantite),
                                            QFontMetrics(petite).horizontalAdvance(date)) +
                                       6);
    // QRect::right() is left + width - 1, hence the +1 that puts the column flush with the row's
    // right edge.
    const int droite = rect.right() - largeurDroite + 1;
    const bool motif = !m.motif.isEmpty();
    // The product line is centred alone when there is no reason, or as a pair with the reason.
    const int yTexte = rect.top() + (rect.height() - haut - (motif ? bas : 0)) / 2;
    // The quantity and the date are always centred as a pair of lines, whatever the left side
    // shows.
    drawText(painter, QRect(droite, rect.top() + (rect.height() - haut - bas) / 2, largeurDroite, haut),
             quantite, gras, couleur, Qt::AlignRight | Qt::AlignVCenter);
    drawText(painter, QRect(droite, rect.top() + (rect.height() - haut - bas) / 2 + haut, largeurDroite, bas),
             date, petite, theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);

    // The left column starts one gap after the square and ends one gap before the right column.
    const int gauche = case_.right() + 1 + tuileEcart;
    const int largeur = droite - tuileEcart - gauche;
    drawText(painter, QRect(gauche, yTexte, largeur, haut), m.produitNom, gras, theme.text);
    if (motif)
        drawText(painter, QRect(gauche, yTexte + haut, largeur, bas), m.motif, petite, theme.mutedText);
}
