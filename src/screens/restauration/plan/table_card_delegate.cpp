// The floor plan's cells.
#include "screens/restauration/plan/table_card_delegate.h"

#include "base/formatters.h"
#include "screens/restauration/commandes_model.h"
#include "screens/restauration/plan/plan_tables_view.h"
#include "screens/restauration/plan/tables_model.h"
#include "screens/restauration/restaurant_store.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/material_icons.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// These are the card's inner padding, a zone heading's row height, the size of the small line
// icons and the status dot's diameter.
constexpr int rembourrageTable = 12;
constexpr int hauteurEnteteZone = 36;
constexpr int iconeTable = 14;
constexpr int pointStatut = 8;

int hauteurLigneTable(AppTheme::TextStyle style)
{
    return CardDelegate::lineHeight(AppTheme::font(style));
}

// This height is used only by sizeHint to reserve the badge's row. paint places what follows from
// the rect drawBadge actually returns.
int hauteurBadgeTable()
{
    return QFontMetrics(AppTheme::font(AppTheme::TextStyle::Caption)).height() + 6;
}

// A line led by a small icon.
void ligneIconeTable(QPainter *painter, const QRect &rect, char16_t glyphe, const QString &texte,
                     const QColor &couleur)
{
    // The icon is centred vertically in the line, and the text starts 6 px after it.
    const QRect place(rect.left(), rect.top() + (rect.height() - iconeTable) / 2, iconeTable, iconeTable);
    painter->drawPixmap(
        place, MaterialIcons::pixmap(glyphe, couleur, iconeTable, painter->device()->devicePixelRatioF()));
    CardDelegate::drawText(painter, rect.adjusted(iconeTable + 6, 0, 0, 0), texte,
                           AppTheme::font(AppTheme::TextStyle::Caption), couleur);
}
} // namespace

TableCardDelegate::TableCardDelegate(const RestaurantStore &store, const TablesModel &modele,
                                     PlanTablesView *vue)
    : QStyledItemDelegate(vue)
    , _store(store)
    , _modele(modele)
    , _vue(vue)
{}

// A table whose order the store finds gets two lines: the amount and "n art. · m min". A free
// table without an order gets the single tap hint. Anything else, such as a reserved table, gets
// none. _peindreCarte branches on this count.
QStringList TableCardDelegate::lignesCommande(const QModelIndex &index) const
{
    const TableRestaurant &table = _modele.table(index);
    if (const Commande *commande = _store.commandeDe(table)) {
        return {Formatters::montant(commande->total()),
                u"%1 art. · %2min"_s.arg(commande->nbArticles()).arg(CommandesModel::minutes(*commande))};
    }
    if (table.statut == u"libre")
        return {u"Appuyer pour ouvrir"_s};
    return {};
}

// A heading is as wide as the body less both margins plus one gap, so it fills a row by itself and
// pushes the next card to a new row. For a 600 px body the heading is 578 px wide, and a card cell
// is floor((600 - 32 - 30) / 4) + 10 = 144, so four cells (576 px) fit on one row.
QSize TableCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // A cell is its card with half a gap on every side.
    constexpr int ecart = PlanTablesView::ecart;
    const qreal corps = _vue->largeurCorps();
    if (_modele.estEntete(index))
        return {int(corps) - 2 * PlanTablesView::marge + ecart, hauteurEnteteZone};
    using S = AppTheme::TextStyle;
    // The height reserves every row a card can paint, order lines included, so all cards have the
    // same height whether or not their table has an order.
    const int hauteur = 2 * rembourrageTable + hauteurLigneTable(S::CardTitle) + 4 +
                        hauteurLigneTable(S::Caption) + 6 + hauteurBadgeTable() + 6 +
                        hauteurLigneTable(S::Strong) + hauteurLigneTable(S::Caption);
    return {int(std::floor(PlanTablesView::largeurCarte(corps))) + ecart, hauteur + ecart};
}

void TableCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // The state is saved and restored so the faded opacity, pen and brush set for one cell never
    // carry over into the next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Each card is inset 5 px on every side, so two neighbouring cells leave the 10 px gap between
    // their cards.
    constexpr int demi = PlanTablesView::ecart / 2;
    QStyleOptionViewItem carte = option;
    carte.rect = option.rect.adjusted(demi, demi, -demi, -demi);
    if (_modele.estEntete(index))
        _peindreEntete(painter, carte.rect, index);
    else
        _peindreCarte(painter, carte, index);
    painter->restore();
}

void TableCardDelegate::_peindreEntete(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString zone = _modele.zone(index);
    const QColor couleur = AppTheme::current().mutedText;
    // The 16 px icon ends 8 px above the cell's bottom, so the heading sits low in its row, near
    // the cards under it.
    const QRect place(rect.left(), rect.bottom() - 8 - 16, 16, 16);
    painter->drawPixmap(place, MaterialIcons::pixmap(TablesModel::zoneIcone(zone), couleur, 16,
                                                     painter->device()->devicePixelRatioF()));
    QFont police = AppTheme::font(AppTheme::TextStyle::Label);
    police.setBold(true);
    // The label starts 8 px after the icon, and its width leaves out those 24 px.
    CardDelegate::drawText(painter, QRect(place.right() + 8, place.top() - 2, rect.width() - 24, 20),
                           TablesModel::zoneLabel(zone), police, couleur);
}

void TableCardDelegate::_peindreCarte(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    using S = AppTheme::TextStyle;
    const AppTheme &theme = AppTheme::current();
    const TableRestaurant &table = _modele.table(index);
    const QColor statut = table.statutColor();
    // A table whose order is being opened is shown faded until the server has answered.
    if (_store.enOuverture(table.id))
        painter->setOpacity(0.45);

    // Insetting by 0.75, half of the 1.5 px pen, keeps the stroke inside the card.
    const QRectF cadre = QRectF(option.rect).adjusted(0.75, 0.75, -0.75, -0.75);
    // Hover reaches here because the view tracks the mouse; focus comes from keyboard navigation.
    const bool choisie = option.state & QStyle::State_HasFocus || option.state & QStyle::State_MouseOver;
    QColor bord = statut;
    bord.setAlphaF(choisie ? 0.9 : 0.5);
    painter->setPen(QPen(bord, 1.5));
    painter->setBrush(choisie ? AppTheme::tint(statut, 0.06) : theme.fill);
    painter->drawRoundedRect(cadre, 12, 12);

    const QRect interieur =
        option.rect.adjusted(rembourrageTable, rembourrageTable, -rembourrageTable, -rembourrageTable);
    int y = interieur.top();
    const int titre = hauteurLigneTable(S::CardTitle);
    // The title's box stops short of the status dot plus a 6 px gap.
    CardDelegate::drawText(painter, QRect(interieur.left(), y, interieur.width() - pointStatut - 6, titre),
                           table.numero, AppTheme::font(S::CardTitle), statut);
    painter->setPen(Qt::NoPen);
    painter->setBrush(statut);
    painter->drawEllipse(
        QRectF(interieur.right() - pointStatut, y + (titre - pointStatut) / 2.0, pointStatut, pointStatut));
    y += titre + 4;

    const int legende = hauteurLigneTable(S::Caption);
    ligneIconeTable(painter, QRect(interieur.left(), y, interieur.width(), legende), MaterialIcons::people,
                    u"%1 pers."_s.arg(table.capacite), theme.mutedText);
    y += legende + 6;

    QFont badge = AppTheme::font(S::Caption);
    badge.setBold(true);
    // bottom() is the badge's last pixel, so adding 7 leaves a 6 px gap, which matches the 6
    // reserved in sizeHint.
    y = CardDelegate::drawBadge(painter, QPoint(interieur.left(), y), table.statutLabel(), statut, badge)
            .bottom() +
        7;

    const QStringList lignes = lignesCommande(index);
    // With two lines the card shows the amount and the articles and minutes; with one it shows the
    // tap hint behind a touch icon; with none, nothing is drawn under the badge.
    if (lignes.size() == 2) {
        CardDelegate::drawText(painter,
                               QRect(interieur.left(), y, interieur.width(), hauteurLigneTable(S::Strong)),
                               lignes[0], AppTheme::font(S::Strong), theme.text);
        y += hauteurLigneTable(S::Strong);
        CardDelegate::drawText(painter, QRect(interieur.left(), y, interieur.width(), legende), lignes[1],
                               AppTheme::font(S::Caption), theme.mutedText);
    } else if (lignes.size() == 1) {
        ligneIconeTable(painter, QRect(interieur.left(), y, interieur.width(), legende),
                        MaterialIcons::touchApp, lignes[0], theme.mutedText);
    }
}
