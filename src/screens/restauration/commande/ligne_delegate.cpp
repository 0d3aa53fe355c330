// The tiles of the order sheet's two columns.
#include "screens/restauration/commande/ligne_delegate.h"

#include "base/formatters.h"
#include "screens/restauration/commande/lignes_model.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// Side of the square button area at the right of every tile. It is also the whole height of a bill
// tile.
constexpr int boutonLigne = 30;
// Gap kept between the text and the button area.
constexpr int espaceLigne = 10;

} // namespace

LigneDelegate::LigneDelegate(const LignesModel &modele, QObject *parent)
    : CardDelegate(parent)
    , _modele(modele)
{}

// A pending tile stacks two text lines, the label in Strong and the amount in Caption, so it takes
// the larger of that and the button. A bill tile is one row of button height. The width is
// ignored.
int LigneDelegate::cardHeight(const QModelIndex &, int) const
{
    using S = AppTheme::TextStyle;
    if (_modele.colonne() == LignesModel::Colonne::Bon)
        return std::max(boutonLigne,
                        lineHeight(AppTheme::font(S::Strong)) + lineHeight(AppTheme::font(S::Caption)));
    return boutonLigne;
}

QList<CardDelegate::Button> LigneDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    // A square at the right edge, centred vertically. For a tile 40 px high, its top is rect.top()
    // + 5.
    const QRect place(rect.right() - boutonLigne + 1, rect.top() + (rect.height() - boutonLigne) / 2,
                      boutonLigne, boutonLigne);
    if (_modele.colonne() == LignesModel::Colonne::Bon)
        return _modele.modifiable() ? QList<Button>{{u"diminuer"_s, u"−"_s, AppTheme::negative(), place}}
                                    : QList<Button>{};
    // A bill line gets the return button only when the model says it is returnable.
    return _modele.retournable(index) ? QList<Button>{{u"retour"_s, u"↩"_s, AppTheme::pending(), place}}
                                      : QList<Button>{};
}

void LigneDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using S = AppTheme::TextStyle;
    const AppTheme &theme = AppTheme::current();
    const CommandeLigne &ligne = _modele.ligne(index);
    // The line total, unit price times quantity: 2 at 1500 gives 3000 before formatting.
    const QString montant = Formatters::montant(ligne.prixUnitaire * ligne.quantite);
    // The text stops before the button area plus the gap, even on tiles that have no button, so
    // all columns line up.
    const int droite = rect.right() - boutonLigne - espaceLigne;
    if (_modele.colonne() == LignesModel::Colonne::Bon) {
        drawText(painter,
                 QRect(rect.left(), rect.top(), droite - rect.left(), lineHeight(AppTheme::font(S::Strong))),
                 LignesModel::libelle(ligne), AppTheme::font(S::Strong), theme.text);
        drawText(painter,
                 QRect(rect.left(), rect.top() + lineHeight(AppTheme::font(S::Strong)), droite - rect.left(),
                       lineHeight(AppTheme::font(S::Caption))),
                 montant, AppTheme::font(S::Caption), theme.mutedText);
        return;
    }
    // The amount's measured width plus 4 px, placed right-aligned just before droite. The label
    // gets what is left, minus one more gap.
    const int largeurMontant = QFontMetrics(AppTheme::font(S::Strong)).horizontalAdvance(montant) + 4;
    drawText(
        painter,
        QRect(rect.left(), rect.top(), droite - largeurMontant - espaceLigne - rect.left(), rect.height()),
        LignesModel::libelle(ligne), AppTheme::font(S::Label), theme.text);
    drawText(painter, QRect(droite - largeurMontant, rect.top(), largeurMontant, rect.height()), montant,
             AppTheme::font(S::Strong), theme.text, Qt::AlignRight | Qt::AlignVCenter);
    // Every non-returnable bill line shows a 16 px lock, centred where the return button would be.
    // This covers food lines, and every line once the order is no longer open.
    if (!_modele.retournable(index)) {
        const int icone = 16;
        const QRect place(rect.right() - boutonLigne + 1 + (boutonLigne - icone) / 2,
                          rect.top() + (rect.height() - icone) / 2, icone, icone);
        // The pixmap is rendered at the device's pixel ratio so it stays sharp on scaled screens.
        painter->drawPixmap(place, MaterialIcons::pixmap(MaterialIcons::lockOutline, theme.mutedText, icone,
                                                         painter->device()->devicePixelRatioF()));
    }
}
