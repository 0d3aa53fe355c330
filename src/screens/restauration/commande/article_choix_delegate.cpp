// An article of the picker.
#include "screens/restauration/commande/article_choix_delegate.h"

#include "base/formatters.h"
#include "screens/restauration/commande/articles_choix_model.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// Side of the square plus and minus buttons, in pixels.
constexpr int boutonQuantite = 30;
constexpr int iconeArticle = 36;
// Gap between the icon block and the texts, and between the texts and the buttons.
constexpr int espaceArticle = 10;
// Width of the quantity slot between the minus and plus buttons.
constexpr int largeurQuantite = 28;

} // namespace

ArticleChoixDelegate::ArticleChoixDelegate(const ArticlesChoixModel &modele, QObject *parent)
    : CardDelegate(parent)
    , _modele(modele)
{}

// Ignores the index and the width: one strong line plus two caption lines, or the 36-pixel icon if
// taller, so every card has the same height even without a description.
int ArticleChoixDelegate::cardHeight(const QModelIndex &, int) const
{
    using S = AppTheme::TextStyle;
    return std::max(iconeArticle,
                    lineHeight(AppTheme::font(S::Strong)) + 2 * lineHeight(AppTheme::font(S::Caption)));
}

// A chosen article (quantity above zero) takes its category's colour on its border and a light
// tint of it as its fill.
QColor ArticleChoixDelegate::borderColor(const QModelIndex &index) const
{
    const Article &a = _modele.article(index);
    return _modele.quantite(a.id) > 0 ? AppTheme::readable(a.categorieColor())
                                      : CardDelegate::borderColor(index);
}

QColor ArticleChoixDelegate::fillColor(const QModelIndex &index) const
{
    const Article &a = _modele.article(index);
    return _modele.quantite(a.id) > 0 ? AppTheme::tint(a.categorieColor(), 0.08)
                                      : CardDelegate::fillColor(index);
}

// The plus button always sits at the right edge; the minus button appears only once the article is
// chosen, left of the quantity slot. With rect.right() at 400, plus covers 371 to 400, the
// quantity 343 to 370 and minus 313 to 342.
QList<CardDelegate::Button> ArticleChoixDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    const Article &a = _modele.article(index);
    // Buttons are centred vertically in the card.
    const int y = rect.top() + (rect.height() - boutonQuantite) / 2;
    const QRect plus(rect.right() - boutonQuantite + 1, y, boutonQuantite, boutonQuantite);
    const QColor accent = AppTheme::readable(AppTheme::light().navy);
    QList<Button> boutons;
    if (_modele.quantite(a.id) > 0)
        boutons.append(
            {u"moins"_s, u"−"_s, AppTheme::current().mutedText,
             QRect(plus.left() - largeurQuantite - boutonQuantite, y, boutonQuantite, boutonQuantite)});
    boutons.append({u"plus"_s, u"+"_s, accent, plus});
    return boutons;
}

void ArticleChoixDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using S = AppTheme::TextStyle;
    const AppTheme &theme = AppTheme::current();
    const Article &a = _modele.article(index);
    const QColor couleur = AppTheme::readable(a.categorieColor());
    const QRect bloc(rect.left(), rect.top() + (rect.height() - iconeArticle) / 2, iconeArticle,
                     iconeArticle);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::tint(couleur, 0.12));
    painter->drawRoundedRect(bloc, 8, 8);
    const int glyphe = 22;
    // The 22-pixel glyph is inset by 7 pixels on each side of the 36-pixel block, so it sits
    // centred.
    painter->drawPixmap(
        bloc.adjusted((iconeArticle - glyphe) / 2, (iconeArticle - glyphe) / 2, -(iconeArticle - glyphe) / 2,
                      -(iconeArticle - glyphe) / 2),
        MaterialIcons::pixmap(a.categorieIcone(), couleur, glyphe, painter->device()->devicePixelRatioF()));

    const int quantite = _modele.quantite(a.id);
    // Width kept for the buttons: 30 pixels for plus alone, 88 once the minus button and the
    // quantity show.
    const int boutons = boutonQuantite + (quantite > 0 ? largeurQuantite + boutonQuantite : 0);
    if (quantite > 0)
        drawText(painter,
                 QRect(rect.right() - boutonQuantite - largeurQuantite + 1, rect.top(), largeurQuantite,
                       rect.height()),
                 QString::number(quantite), AppTheme::font(S::Strong), theme.text, Qt::AlignCenter);

    const int gauche = bloc.right() + espaceArticle;
    // The texts stop one gap short of the buttons, so a long name is cut before it runs under
    // them.
    const int largeur = rect.right() - boutons - espaceArticle - gauche;
    int y = rect.top();
    drawText(painter, QRect(gauche, y, largeur, lineHeight(AppTheme::font(S::Strong))), a.nom,
             AppTheme::font(S::Strong), theme.text);
    y += lineHeight(AppTheme::font(S::Strong));
    // With no description, the price moves up a line and the card's last line stays empty.
    if (a.description && !a.description->isEmpty()) {
        drawText(painter, QRect(gauche, y, largeur, lineHeight(AppTheme::font(S::Caption))), *a.description,
                 AppTheme::font(S::Caption), theme.mutedText);
        y += lineHeight(AppTheme::font(S::Caption));
    }
    // The price is a bold caption in the category's readable colour.
    QFont prix = AppTheme::font(S::Caption);
    prix.setBold(true);
    drawText(painter, QRect(gauche, y, largeur, lineHeight(AppTheme::font(S::Caption))),
             Formatters::montant(a.prixVente), prix, couleur);
}
