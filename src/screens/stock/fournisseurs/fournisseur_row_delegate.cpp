// A supplier in the suppliers' list.
#include "screens/stock/fournisseurs/fournisseur_row_delegate.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The avatar circle's diameter, which is also the least height of a card.
constexpr int rangeeAvatar = 36;
constexpr int rangeeEcart = 10;

// Line height of a theme text style; the card's two text lines are laid out with it.
int rangeeHauteur(AppTheme::TextStyle style)
{
    return QFontMetrics(AppTheme::font(style)).height();
}
} // namespace

FournisseurRowDelegate::FournisseurRowDelegate(const RecordTableModel<Fournisseur> &model,
                                               std::function<bool(int)> choisi, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
    , _choisi(std::move(choisi))
{}

// Builds the line under the name. A balance of 1 500 with 4 units out joins the formatted amount
// and "4 emb." with "  •  ". With both at zero it gives the telephone, which may be empty. A
// balance below zero adds nothing, so packaging out is then shown alone.
QString FournisseurRowDelegate::detail(const Fournisseur &f)
{
    QStringList parties;
    if (f.soldeCredit > 0)
        parties.append(Formatters::montant(f.soldeCredit));
    if (f.totalEmballagesEnCours() > 0)
        parties.append(QString::number(f.totalEmballagesEnCours()) + u" emb."_s);
    if (f.soldeCredit == 0 && f.totalEmballagesEnCours() == 0)
        return f.telephone;
    return parties.join(u"  •  "_s);
}

QString FournisseurRowDelegate::initiale(const QString &nom)
{
    // Blanks are trimmed first, so a name that starts with a space still gives its first letter.
    const QString nu = nom.trimmed();
    return nu.isEmpty() ? u"?"_s : nu.left(1).toUpper();
}

// Ignores the index and the width: every card is as tall as the greater of the avatar and the two
// text lines with their 2-pixel gap.
int FournisseurRowDelegate::cardHeight(const QModelIndex &, int) const
{
    return std::max(rangeeAvatar, rangeeHauteur(AppTheme::TextStyle::Strong) +
                                      rangeeHauteur(AppTheme::TextStyle::Caption) + 2);
}

void FournisseurRowDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const Fournisseur &f = _model.record(index);
    const AppTheme &theme = AppTheme::current();
    const QColor primaire = AppTheme::readable(theme.navy);

    // The avatar is centred vertically at the left edge of the card.
    const QRect avatar(rect.left(), rect.top() + (rect.height() - rangeeAvatar) / 2, rangeeAvatar,
                       rangeeAvatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::tint(primaire, 0.15));
    painter->drawEllipse(avatar);
    drawText(painter, avatar, initiale(f.nom), AppTheme::font(AppTheme::TextStyle::Strong), primaire,
             Qt::AlignCenter);

    const int chevron = 20;
    // The chevron is drawn at the device's pixel ratio so it stays sharp on dense screens, and its
    // right edge meets rect.right().
    painter->drawPixmap(rect.right() - chevron + 1, rect.top() + (rect.height() - chevron) / 2,
                        MaterialIcons::pixmap(MaterialIcons::chevronRight, theme.mutedText, chevron,
                                              painter->device()->devicePixelRatioF()));

    const int gauche = avatar.right() + 1 + rangeeEcart;
    // The text column runs from the avatar plus a gap to the chevron less a gap.
    const int largeur = rect.right() - chevron - rangeeEcart - gauche;
    const int haut = rangeeHauteur(AppTheme::TextStyle::Strong);
    const int bas = rangeeHauteur(AppTheme::TextStyle::Caption);
    // The two text lines and their 2-pixel gap are centred vertically as one block.
    const int y = rect.top() + (rect.height() - haut - bas - 2) / 2;
    QFont nom = AppTheme::font(AppTheme::TextStyle::Strong);
    nom.setWeight(QFont::DemiBold);
    drawText(painter, QRect(gauche, y, largeur, haut), f.nom, nom, theme.text);
    // What is owed reads red; the rest of the line, muted.
    const QFont petite = AppTheme::font(AppTheme::TextStyle::Caption);
    const QRect ligne(gauche, y + haut + 2, largeur, bas);
    if (f.soldeCredit > 0) {
        const QString du = Formatters::montant(f.soldeCredit);
        drawText(painter, ligne, du, petite, AppTheme::negative());
        const int apres = QFontMetrics(petite).horizontalAdvance(du);
        // When the balance is positive, detail(f) starts with the same amount. mid(du.size()) is
        // therefore what follows it, such as "  •  4 emb." or nothing, and it is drawn muted just
        // past the red amount's measured width.
        drawText(painter, ligne.adjusted(apres, 0, 0, 0), detail(f).mid(du.size()), petite, theme.mutedText);
    } else {
        drawText(painter, ligne, detail(f), petite, theme.mutedText);
    }
}

QColor FournisseurRowDelegate::borderColor(const QModelIndex &index) const
{
    // The choice is asked by id, not by row, so the highlight stays on the same supplier through
    // filtering and reloads.
    return _choisi(_model.record(index).id) ? AppTheme::readable(AppTheme::current().navy)
                                            : AppTheme::current().border;
}

QColor FournisseurRowDelegate::fillColor(const QModelIndex &index) const
{
    return _choisi(_model.record(index).id)
               ? AppTheme::tint(AppTheme::readable(AppTheme::current().navy), 0.08)
               : AppTheme::current().fill;
}
