// A card of the service view.
#include "screens/restauration/plan/service_card_delegate.h"

#include "base/formatters.h"
#include "models/restaurant.h"
#include "screens/restauration/commandes_model.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// These are the side of the status square and the gap between the square, the left text column and
// the right column.
constexpr int coteCarreService = 56;
constexpr int ecartService = 12;

} // namespace

ServiceCardDelegate::ServiceCardDelegate(const CommandesModel &modele, QObject *parent)
    : CardDelegate(parent)
    , _modele(modele)
{}

// The card is as tall as the larger of the 56 px square and the left text stack: a Strong line, 4
// px, then two Caption lines (client and articles). With a 20 px Strong line and 16 px Caption
// lines that gives 20 + 4 + 32 = 56. The width is not used.
int ServiceCardDelegate::cardHeight(const QModelIndex &, int) const
{
    using S = AppTheme::TextStyle;
    return std::max(coteCarreService,
                    lineHeight(AppTheme::font(S::Strong)) + 4 + 2 * lineHeight(AppTheme::font(S::Caption)));
}

void ServiceCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using S = AppTheme::TextStyle;
    const AppTheme &theme = AppTheme::current();
    const Commande &c = _modele.commande(index);
    const QColor statut = c.statutColor();

    // The square: a service bell, with the order's label under it when it has one.
    const QRect bloc(rect.left(), rect.top(), coteCarreService, coteCarreService);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::tint(statut, 0.12));
    painter->drawRoundedRect(bloc, 10, 10);
    // An order without a table displays "—". Such an order gets no label, and its icon is centred:
    // (56 - 22) / 2 = 17 px from the top, instead of 8 px when a label sits under it.
    const bool avecLibelle = c.tableAffichage() != u"—";
    const int icone = 22;
    const QRect place(bloc.center().x() - icone / 2 + 1,
                      bloc.top() + (avecLibelle ? 8 : (coteCarreService - icone) / 2), icone, icone);
    painter->drawPixmap(place, MaterialIcons::pixmap(MaterialIcons::roomService, statut, icone,
                                                     painter->device()->devicePixelRatioF()));
    if (avecLibelle) {
        QFont petit = AppTheme::font(S::Caption);
        petit.setBold(true);
        drawText(painter,
                 QRect(bloc.left() + 3, place.bottom() + 2, coteCarreService - 6,
                       lineHeight(AppTheme::font(S::Caption))),
                 c.tableAffichage(), petit, statut, Qt::AlignCenter);
    }

    // The amount and the lines served, on the right.
    const QString montant = Formatters::montant(c.total());
    // This reads like "3/5 servis": lines served over all the order's lines.
    const QString servis = u"%1/%2 servis"_s.arg(CommandesModel::lignesServies(c)).arg(c.lignes.size());
    // The right column is as wide as the wider of the amount and the served count, plus 4 px. Its
    // left edge is placed so that its right edge is exactly rect.right().
    const int largeurDroite = std::max(QFontMetrics(AppTheme::font(S::Strong)).horizontalAdvance(montant),
                                       QFontMetrics(AppTheme::font(S::Caption)).horizontalAdvance(servis)) +
                              4;
    const QRect droite(rect.right() - largeurDroite + 1, rect.top(), largeurDroite, rect.height());
    drawText(painter,
             QRect(droite.left(), droite.top(), droite.width(), lineHeight(AppTheme::font(S::Strong))),
             montant, AppTheme::font(S::Strong), theme.text, Qt::AlignRight | Qt::AlignVCenter);
    drawText(painter,
             QRect(droite.left(), droite.top() + lineHeight(AppTheme::font(S::Strong)) + 4, droite.width(),
                   lineHeight(AppTheme::font(S::Caption))),
             servis, AppTheme::font(S::Caption), theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);

    // The waiter with the status badge, the client, the articles and the age.
    const int gauche = bloc.right() + ecartService;
    // The left column runs from 12 px after the square to 12 px before the right column.
    const int largeur = droite.left() - ecartService - gauche;
    int y = rect.top();
    QFont badge = AppTheme::font(S::Caption);
    badge.setBold(true);
    const int largeurBadge = QFontMetrics(badge).horizontalAdvance(c.statutLabel()) + 16;
    const QFont gras = AppTheme::font(S::Strong);
    // The name's box is capped so the badge and its 8 px gap still fit. With a 200 px column and a
    // 60 px badge the name gets at most 132 px. The max(0, …) keeps the width from going negative
    // when the badge alone is wider than the column.
    const int largeurNom = std::min(QFontMetrics(gras).horizontalAdvance(c.serveurNom) + 2,
                                    std::max(0, largeur - largeurBadge - 8));
    drawText(painter, QRect(gauche, y, largeurNom, lineHeight(AppTheme::font(S::Strong))), c.serveurNom, gras,
             theme.text);
    // The badge follows the name's box, so it sits right after a short name rather than at a fixed
    // place.
    drawBadge(painter, QPoint(gauche + largeurNom + 8, y), c.statutLabel(), statut, badge);
    y += lineHeight(AppTheme::font(S::Strong)) + 4;
    // The client line is drawn only when the order has a client name; otherwise the articles line
    // moves up into its place.
    if (c.clientNom) {
        drawText(painter, QRect(gauche, y, largeur, lineHeight(AppTheme::font(S::Caption))), *c.clientNom,
                 AppTheme::font(S::Caption), theme.text);
        y += lineHeight(AppTheme::font(S::Caption));
    }
    drawText(painter, QRect(gauche, y, largeur, lineHeight(AppTheme::font(S::Caption))),
             u"%1 art. · %2"_s.arg(c.nbArticles()).arg(CommandesModel::age(c)), AppTheme::font(S::Caption),
             theme.mutedText);
}
