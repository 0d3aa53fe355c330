// The card of one stock product.
#include "screens/stock/produits/produit_card_delegate.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int carteBoite = 52; // the stock's box, widened for a long unit up to carteBoiteMax
constexpr int carteBoiteMax = 76;
constexpr int carteEcart = 12; // between the box, the texts and the carteMenu
constexpr int carteMenu = 32;  // the carteMenu button
// Vertical gap in pixels between the stacked lines of a card.
constexpr int carteInterligne = 2;

// Measured once: a list of thousands of cards asks for every card's height at each layout.
struct CarteMesures
{
    int fort;  // the name and the stock
    int petit; // the unit and the small lines
    int tag;
};

const CarteMesures &carteMesures()
{
    // The static local is built on the first call only, so the fonts are measured then; a later
    // change of the theme's fonts is not seen.
    static const CarteMesures m = [] {
        const int fort = QFontMetrics(AppTheme::font(AppTheme::TextStyle::Strong)).height();
        const int petit = QFontMetrics(AppTheme::font(AppTheme::TextStyle::Caption)).height();
        // A tag is the caption's height plus 6 px.
        return CarteMesures{fort, petit, petit + 6};
    }();
    return m;
}
} // namespace

// Only a reference to the model is kept, so the model must outlive the delegate.
ProduitCardDelegate::ProduitCardDelegate(const RecordTableModel<StockProduit> &model, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
{}

QColor ProduitCardDelegate::couleurEtat(const StockProduit &produit)
{
    return produit.enAlerte() ? AppTheme::negative() : AppTheme::positive();
}

QStringList ProduitCardDelegate::lignesDetail(const StockProduit &p)
{
    QStringList lignes;
    // A price of zero or less gives no line.
    if (p.prixAchatMoyen > 0)
        lignes.append(u"PA moy. : "_s + Formatters::montant(p.prixAchatMoyen));
    if (p.enAlerte())
        lignes.append(u"Stock min : "_s + Formatters::quantite(p.stockMinimum) + u' ' + p.unite);
    return lignes;
}

QString ProduitCardDelegate::referenceTexte(const StockProduit &p)
{
    // With no reference the text is empty, and paintCard then draws nothing after the badge.
    return p.reference.isEmpty() ? QString() : u"Réf : "_s + p.reference;
}

int ProduitCardDelegate::cardHeight(const QModelIndex &index, int) const
{
    const StockProduit &p = _model.record(index);
    const CarteMesures &m = carteMesures();
    // As many small lines as lignesDetail gives, without writing them.
    const int details = (p.prixAchatMoyen > 0 ? 1 : 0) + (p.enAlerte() ? 1 : 0);
    // With fort 20, tag 22, petit 16 and both lines: 20 + 2 + 22 + 2 × 18 = 80. With no line the
    // texts need 44, and the box's 52 wins.
    return std::max(carteBoite, m.fort + carteInterligne + m.tag + details * (m.petit + carteInterligne));
}

void ProduitCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const StockProduit &p = _model.record(index);
    const AppTheme &theme = AppTheme::current();
    const QColor etat = couleurEtat(p);

    // The stock, in the state's colour, with its unit under it.
    const int largeurUnite =
        QFontMetrics(AppTheme::font(AppTheme::TextStyle::Caption)).horizontalAdvance(p.unite);
    // The box is as wide as the unit plus 12 px, kept between 52 and 76: a unit 30 px wide gives
    // 52, one 80 px wide gives 76, and a longer unit is squeezed into that width.
    const int cote = std::clamp(largeurUnite + 12, carteBoite, carteBoiteMax);
    // The box keeps a height of carteBoite and is centred vertically in the card, whatever the
    // card's height.
    const QRect carre(rect.left(), rect.top() + (rect.height() - carteBoite) / 2, cote, carteBoite);
    painter->setPen(QPen(AppTheme::tint(etat, 0.45), 1));
    painter->setBrush(AppTheme::tint(etat, 0.12));
    // A half-pixel inset keeps the 1 px border inside the box and sharp.
    painter->drawRoundedRect(QRectF(carre).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const int haut = carteMesures().fort;
    const int bas = carteMesures().petit;
    // The stock and its unit are centred together in the box's height.
    const int y0 = carre.top() + (carteBoite - haut - bas) / 2;
    drawText(painter, QRect(carre.left() + 2, y0, cote - 4, haut), Formatters::quantite(p.stockActuel),
             AppTheme::font(AppTheme::TextStyle::Strong), etat, Qt::AlignCenter);
    drawText(painter, QRect(carre.left() + 2, y0 + haut, cote - 4, bas), p.unite,
             AppTheme::font(AppTheme::TextStyle::Caption), etat, Qt::AlignCenter);

    // The texts, between the box and the carteMenu, all at the same place whatever the box's width.
    const int gauche = rect.left() + carteBoiteMax + carteEcart;
    const int largeur = rect.right() - carteMenu - carteEcart - gauche;
    // The text block is centred with the same height cardHeight gives, so it sits in the middle
    // when the card's rect is taller.
    int y = rect.top() + (rect.height() - cardHeight(index, rect.width())) / 2;
    drawText(painter, QRect(gauche, y, largeur, haut), p.nom, AppTheme::font(AppTheme::TextStyle::Strong),
             theme.text);
    y += haut + carteInterligne;
    const QFont petite = AppTheme::font(AppTheme::TextStyle::Caption);
    const QRect tag =
        drawBadge(painter, QPoint(gauche, y), p.categorieLabel(), AppTheme::readable(theme.navy), petite);
    // The reference follows the badge 8 px to its right and takes the rest of the text width.
    if (const QString ref = referenceTexte(p); !ref.isEmpty())
        drawText(painter, QRect(tag.right() + 8, y, gauche + largeur - tag.right() - 8, tag.height()), ref,
                 petite, theme.mutedText);
    y += carteMesures().tag;
    const QStringList details = lignesDetail(p);
    for (int i = 0; i < details.size(); ++i) {
        y += carteInterligne;
        // In alert, the last detail line is the minimum stock, and only that line is drawn in red.
        const bool alerte = p.enAlerte() && i == details.size() - 1;
        drawText(painter, QRect(gauche, y, largeur, bas), details[i], petite,
                 alerte ? AppTheme::negative() : theme.mutedText);
        y += bas;
    }

    // The icon is placed in the rect that buttons() gives, so the painted dots and the clickable
    // zone coincide; buttons() always returns exactly one entry.
    const QRect bouton = buttons(rect, index).constFirst().rect;
    const int icone = 22;
    painter->drawPixmap(bouton.center().x() - icone / 2 + 1, bouton.center().y() - icone / 2 + 1,
                        MaterialIcons::pixmap(MaterialIcons::moreVert, theme.mutedText, icone,
                                              painter->device()->devicePixelRatioF()));
}

QList<CardDelegate::Button> ProduitCardDelegate::buttons(const QRect &rect, const QModelIndex &) const
{
    // Painted by the card itself (the three dots): the kit's filled button is given nothing to draw.
    const QRect zone(rect.right() - carteMenu + 1, rect.top() + (rect.height() - carteMenu) / 2, carteMenu,
                     carteMenu);
    return {{boutonMenu, QString(), QColor(Qt::transparent), zone}};
}

QColor ProduitCardDelegate::borderColor(const QModelIndex &index) const
{
    // The border turns red with the same test as the stock's colour.
    return _model.record(index).enAlerte() ? AppTheme::negative() : AppTheme::current().border;
}

bool ProduitCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The base class handles the event first, so a click on the menu button does not also count as
    // a card click.
    if (CardDelegate::editorEvent(event, model, option, index))
        return true;
    // Any other left release on the card is taken as a card click.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Q_EMIT carteCliquee(index);
        return true;
    }
    return false;
}
