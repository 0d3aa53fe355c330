// A card of the orders list.
#include "screens/restauration/commandes/commande_card_delegate.h"

#include "base/formatters.h"
#include "models/restaurant.h"
#include "screens/restauration/commandes_model.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Paints each order of a CommandesModel as a card: a tinted square on the left for the table or
// label, the amount and article count right-aligned, and between them the waiter with a status
// badge, a caption of lines served and the order's age, and a progress bar. The delegate keeps
// only a reference to the model and reads the order again for every index it paints. cardHeight
// derives the height from the fonts alone, and paintCard stacks its rows with the same 4 and 6
// pixel gaps, so the two must change together.
constexpr int coteCarreCommande = 48;
// The gap between the square and the middle column, and again between the middle column and the
// right column.
constexpr int espaceCommande = 12;
// Height of the progress bar; cardHeight counts it too, so the bar fits under the two text rows.
constexpr int barreProgression = 4;

// The "servie" status colour, shared by the border of a fully served order and the full progress
// bar.
QColor vertServi()
{
    return Commande::statutColor(u"servie"_s);
}
} // namespace

CommandeCardDelegate::CommandeCardDelegate(const CommandesModel &modele, QObject *parent)
    : CardDelegate(parent)
    , _modele(modele)
{}

QColor CommandeCardDelegate::borderColor(const QModelIndex &index) const
{
    // An order whose lines are all served gets a border tinted 0.3 toward the served green; every
    // other order keeps the theme's plain border.
    return _modele.commande(index).tousServis() ? AppTheme::tint(vertServi(), 0.3)
                                                : AppTheme::current().border;
}

int CommandeCardDelegate::cardHeight(const QModelIndex &, int) const
{
    using S = AppTheme::TextStyle;
    // The index and width are ignored, so every card has the same height: the larger of the
    // 48-pixel square and Strong line + 4 + Caption line + 6 + 4. With lines of 20 and 16 pixels
    // that gives 20+4+16+6+4 = 50, which beats 48.
    return std::max(coteCarreCommande, lineHeight(AppTheme::font(S::Strong)) + 4 +
                                           lineHeight(AppTheme::font(S::Caption)) + 6 + barreProgression);
}

void CommandeCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using S = AppTheme::TextStyle;
    const AppTheme &theme = AppTheme::current();
    const Commande &c = _modele.commande(index);
    const QColor statut = c.statutColor();
    // The ratio goes to the icon pixmap so it is drawn at the screen's density.
    const qreal dpr = painter->device()->devicePixelRatioF();

    // The square: "Table" over the table's number, or a room-service icon over the order's label.
    const QRect bloc(rect.left(), rect.top() + (rect.height() - coteCarreCommande) / 2, coteCarreCommande,
                     coteCarreCommande);
    // The square has no outline, only a fill of the status colour tinted 0.1.
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::tint(statut, 0.1));
    painter->drawRoundedRect(bloc, 10, 10);
    QFont petit = AppTheme::font(S::Caption);
    // With a tableId the square shows two lines, "Table" in muted text and the table number in the
    // status colour; otherwise it shows a room-service icon.
    if (c.tableId) {
        drawText(
            painter,
            QRect(bloc.left(), bloc.top() + 5, coteCarreCommande, lineHeight(AppTheme::font(S::Caption))),
            u"Table"_s, petit, theme.mutedText, Qt::AlignCenter);
        drawText(painter,
                 QRect(bloc.left() + 2, bloc.top() + 5 + lineHeight(AppTheme::font(S::Caption)),
                       coteCarreCommande - 4, lineHeight(AppTheme::font(S::Strong))),
                 c.tableNumero, AppTheme::font(S::Strong), statut, Qt::AlignCenter);
    } else {
        // A tableAffichage of "—" means there is no label. The icon is then centred in the square,
        // (48 − 20) / 2 = 14 pixels from its top. With a label it moves up to 6 pixels from the
        // top, and the bold label goes beneath it.
        const bool libelle = c.tableAffichage() != u"—";
        const int icone = 20;
        const QRect place(bloc.center().x() - icone / 2 + 1,
                          bloc.top() + (libelle ? 6 : (coteCarreCommande - icone) / 2), icone, icone);
        painter->drawPixmap(place, MaterialIcons::pixmap(MaterialIcons::roomService, statut, icone, dpr));
        if (libelle) {
            petit.setBold(true);
            drawText(painter,
                     QRect(bloc.left() + 3, place.bottom() + 1, coteCarreCommande - 6,
                           lineHeight(AppTheme::font(S::Caption))),
                     c.tableAffichage(), petit, statut, Qt::AlignCenter);
        }
    }

    // The amount and the articles on the right.
    const QString montant = Formatters::montant(c.total());
    const QString articles = u"%1 art."_s.arg(c.nbArticles());
    // The right column is as wide as the wider of the amount (Strong) and the article count
    // (Caption), plus 4. Its left edge ends the column exactly on rect.right(): with right 399 and
    // width 60, droite is 340 and the column covers 340..399.
    const int largeurDroite = std::max(QFontMetrics(AppTheme::font(S::Strong)).horizontalAdvance(montant),
                                       QFontMetrics(AppTheme::font(S::Caption)).horizontalAdvance(articles)) +
                              4;
    const int droite = rect.right() - largeurDroite + 1;
    drawText(painter, QRect(droite, rect.top(), largeurDroite, lineHeight(AppTheme::font(S::Strong))),
             montant, AppTheme::font(S::Strong), theme.text, Qt::AlignRight | Qt::AlignVCenter);
    drawText(painter,
             QRect(droite, rect.top() + lineHeight(AppTheme::font(S::Strong)) + 4, largeurDroite,
                   lineHeight(AppTheme::font(S::Caption))),
             articles, AppTheme::font(S::Caption), theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);

    // The waiter and the status chip, the lines served and the age, the progress bar.
    const int gauche = bloc.right() + espaceCommande;
    // The middle column runs from 12 pixels after the square to 12 pixels before the right column,
    // and every row of it shares this width.
    const int largeur = droite - espaceCommande - gauche;
    QFont badge = AppTheme::font(S::Caption);
    badge.setBold(true);
    // The badge is as wide as its bold label plus 16 pixels of padding.
    const int largeurBadge = QFontMetrics(badge).horizontalAdvance(c.statutLabel()) + 16;
    const QFont gras = AppTheme::font(S::Strong);
    // The waiter's name gets its own width plus 2, capped at what is left after the badge and an
    // 8-pixel gap, and never below 0. With largeur 200 and a 70-pixel badge, the cap is 122.
    const int largeurNom = std::min(QFontMetrics(gras).horizontalAdvance(c.serveurNom) + 2,
                                    std::max(0, largeur - largeurBadge - 8));
    int y = rect.top();
    drawText(painter, QRect(gauche, y, largeurNom, lineHeight(AppTheme::font(S::Strong))), c.serveurNom, gras,
             theme.text);
    // The badge follows the name's box 8 pixels further on, so it sits just after a short name
    // instead of at the column's end.
    drawBadge(painter, QPoint(gauche + largeurNom + 8, y), c.statutLabel(), statut, badge);
    y += lineHeight(AppTheme::font(S::Strong)) + 4;
    const int servies = CommandesModel::lignesServies(c);
    drawText(painter, QRect(gauche, y, largeur, lineHeight(AppTheme::font(S::Caption))),
             u"%1/%2 servi(s) · %3"_s.arg(servies).arg(c.lignes.size()).arg(CommandesModel::age(c)),
             AppTheme::font(S::Caption), theme.mutedText);
    y += lineHeight(AppTheme::font(S::Caption)) + 6;
    const QRectF fond(gauche, y, largeur, barreProgression);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.border);
    painter->drawRoundedRect(fond, 2, 2);
    // Nothing is filled when there are no lines (which also avoids dividing by zero) or none is
    // served. The fill is proportional, in floating point: 2 of 5 lines served on a 200-pixel bar
    // fills 80 pixels. It is green when all lines are served, otherwise the "ouverte" colour.
    if (!c.lignes.isEmpty() && servies > 0) {
        painter->setBrush(c.tousServis() ? vertServi() : Commande::statutColor(u"ouverte"_s));
        painter->drawRoundedRect(
            QRectF(fond.left(), fond.top(), fond.width() * servies / c.lignes.size(), barreProgression), 2,
            2);
    }
}
