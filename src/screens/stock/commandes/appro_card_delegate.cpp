// The card of one purchase order.
#include "screens/stock/commandes/appro_card_delegate.h"

#include "base/formatters.h"
#include "documents/bon_commande_pdf.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Side of the order's square badge icon; it is also the least height of a card's header, so short
// fonts still leave room for it.
constexpr int approIcone = 36;
constexpr int approEcart = 12;
constexpr int approBoutonHauteur = 32;
constexpr int approLigneMarge = 10; // above and below the lines of an open card

// The height of one line of text in that style's font, as the font's metrics give it.
int approHauteur(AppTheme::TextStyle style)
{
    return QFontMetrics(AppTheme::font(style)).height();
}

// One order line takes a Label line plus 6 px, and cardHeight and _peindreLignes both step by this
// same value.
int approHauteurLigne()
{
    return approHauteur(AppTheme::TextStyle::Label) + 6;
}

// A button is as wide as its text set in bold Label, plus 28 px around it.
int approLargeurBouton(const QString &texte)
{
    QFont gras = AppTheme::font(AppTheme::TextStyle::Label);
    gras.setBold(true);
    return QFontMetrics(gras).horizontalAdvance(texte) + 28;
}
} // namespace

ApproCardDelegate::ApproCardDelegate(const RecordTableModel<StockAppro> &model,
                                     std::function<bool(int)> ouverte, QObject *parent)
    : CardDelegate(parent)
    , _model(model)
    , _ouverte(std::move(ouverte))
{}

// Any other status, an empty one included, reads as "Commandé".
QString ApproCardDelegate::statutLabel(const QString &statut)
{
    if (statut == u"recu")
        return u"Reçu"_s;
    if (statut == u"partiel")
        return u"Partiel"_s;
    return u"Commandé"_s;
}

QString ApproCardDelegate::titre(const StockAppro &a)
{
    return a.fournisseurNom.isEmpty() ? u"Sans fournisseur"_s : a.fournisseurNom;
}

QString ApproCardDelegate::sousTitre(const StockAppro &a)
{
    // A date that does not read is shown as written, never as a date it is not.
    const QString date = a.dateCommande.isEmpty() ? u"—"_s : BonCommandePdf::date(a.dateCommande);
    const int n = int(a.lignes.size());
    // The plural "s" is added only from 2 up, so 1 line gives "1 article" and 0 gives "0 article";
    // with 3 lines the text is the date, "3 articles", then the total excluding tax.
    return u"%1  •  %2 article%3  •  %4"_s.arg(date).arg(n).arg(n >= 2 ? u"s"_s : QString(),
                                                                Formatters::montant(a.totalHt));
}

int ApproCardDelegate::cardHeight(const QModelIndex &index, int) const
{
    const StockAppro &a = _model.record(index);
    // This header sum must match paintCard's, or the open lines and the buttons would be drawn off
    // their rows.
    const int entete = std::max(approIcone, approHauteur(AppTheme::TextStyle::Strong) +
                                                approHauteur(AppTheme::TextStyle::Caption) + 2);
    if (!_ouverte(a.id))
        return entete;
    return entete + 2 * approLigneMarge + int(a.lignes.size()) * approHauteurLigne() + approBoutonHauteur;
}

void ApproCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const StockAppro &a = _model.record(index);
    const AppTheme &theme = AppTheme::current();
    const QColor couleur = AppTheme::stockOrderColor(a.statut);
    // Pixmaps are made at the device's pixel ratio so the icons stay sharp on high-density
    // screens.
    const qreal dpr = painter->device()->devicePixelRatioF();
    const int haut = approHauteur(AppTheme::TextStyle::Strong);
    const int bas = approHauteur(AppTheme::TextStyle::Caption);
    const int entete = std::max(approIcone, haut + bas + 2);

    painter->drawPixmap(rect.left(), rect.top() + (entete - approIcone) / 2,
                        MaterialIcons::badge(MaterialIcons::localShipping, couleur,
                                             AppTheme::tint(couleur, 0.14), approIcone, 20, 8, dpr));
    const int chevron = 24;
    // The chevron is right-aligned and centred on the header; it points up while the card is open.
    painter->drawPixmap(
        rect.right() - chevron + 1, rect.top() + (entete - chevron) / 2,
        MaterialIcons::pixmap(_ouverte(a.id) ? MaterialIcons::expandLess : MaterialIcons::expandMore,
                              theme.mutedText, chevron, dpr));

    const QFont petite = AppTheme::font(AppTheme::TextStyle::Caption);
    const int gauche = rect.left() + approIcone + approEcart;
    // Title and caption are centred as a block in the header; when the text block is the taller
    // one this offset is 0.
    const int yTitre = rect.top() + (entete - haut - bas - 2) / 2;
    // The status chip stands at the right of the title, which gives way to it.
    const QString statut = statutLabel(a.statut);
    const int largeurChip = QFontMetrics(petite).horizontalAdvance(statut) + 16;
    // The title's room stops before the chevron, a gap, the chip's width and 8 px more, so the
    // chip always has a place on the right.
    const int finTitre = rect.right() - chevron - approEcart - largeurChip - 8;
    const QFont gras = AppTheme::font(AppTheme::TextStyle::Strong);
    const QString titreTexte = QFontMetrics(gras).elidedText(titre(a), Qt::ElideRight, finTitre - gauche);
    drawText(painter, QRect(gauche, yTitre, finTitre - gauche, haut), titreTexte, gras, theme.text);
    // The chip follows the title's drawn width, not the end of its room, so a short title has its
    // chip right beside it.
    const int apresTitre = gauche + QFontMetrics(gras).horizontalAdvance(titreTexte) + 8;
    drawBadge(painter, QPoint(apresTitre, yTitre + (haut - bas - 6) / 2), statut, couleur, petite);
    drawText(painter, QRect(gauche, yTitre + haut + 2, rect.right() - chevron - gauche, bas), sousTitre(a),
             petite, theme.mutedText);

    if (_ouverte(a.id))
        _peindreLignes(painter, rect, a, rect.top() + entete + approLigneMarge);
}

void ApproCardDelegate::_peindreLignes(QPainter *painter, const QRect &rect, const StockAppro &a, int y) const
{
    const AppTheme &theme = AppTheme::current();
    painter->setPen(theme.border);
    // The separator runs halfway through the margin above the first line.
    painter->drawLine(rect.left(), y - approLigneMarge / 2, rect.right(), y - approLigneMarge / 2);
    const QFont texte = AppTheme::font(AppTheme::TextStyle::Label);
    QFont gras = texte;
    gras.setBold(true);
    // Name, quantity, unit price, amount: the three figures in columns at the right.
    const int colonne = std::min(120, rect.width() / 5);
    for (const StockApproLigne &l : a.lignes) {
        const int h = approHauteurLigne();
        // The three columns are laid out from the right edge: amount, then unit price, then
        // quantity.
        const int montant = rect.right() - colonne + 1;
        const int prix = montant - colonne;
        const int quantite = prix - colonne;
        // The product name stops 8 px short of the quantity column.
        drawText(painter, QRect(rect.left(), y, quantite - rect.left() - 8, h), l.produitNom, texte,
                 theme.text);
        drawText(painter, QRect(quantite, y, colonne, h),
                 Formatters::quantite(l.qteCommandee) + u' ' + l.produitUnite, texte, theme.mutedText,
                 Qt::AlignRight | Qt::AlignVCenter);
        drawText(painter, QRect(prix, y, colonne, h), Formatters::montant(l.prixUnitaire), texte,
                 theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
        // The line's amount is computed here as quantity times unit price.
        drawText(painter, QRect(montant, y, colonne, h), Formatters::montant(l.qteCommandee * l.prixUnitaire),
                 gras, theme.text, Qt::AlignRight | Qt::AlignVCenter);
        y += h;
    }
}

QList<CardDelegate::Button> ApproCardDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    const StockAppro &a = _model.record(index);
    // A closed card has no buttons, so its clicks all toggle it.
    if (!_ouverte(a.id))
        return {};
    QList<Button> boutons;
    // The buttons sit in the bottom strip whose height cardHeight adds for an open card.
    const int y = rect.bottom() - approBoutonHauteur + 1;
    int droite = rect.right() + 1;
    // "Réceptionner" takes the right edge while the order is not fully received, and "Imprimer BC"
    // goes 8 px to its left; otherwise "Imprimer BC" stands alone at the right edge.
    if (a.statut != u"recu") {
        const int w = approLargeurBouton(u"Réceptionner"_s);
        boutons.append({boutonReceptionner, u"Réceptionner"_s, AppTheme::positive(),
                        QRect(droite - w, y, w, approBoutonHauteur)});
        droite -= w + 8;
    }
    const int w = approLargeurBouton(u"Imprimer BC"_s);
    // The print first, so that Return on an open card prints it.
    boutons.prepend({boutonImprimer, u"Imprimer BC"_s, AppTheme::current().primary,
                     QRect(droite - w, y, w, approBoutonHauteur)});
    return boutons;
}

bool ApproCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The base delegate gets the event first, so a click it takes (on a button) does not open or
    // close the card.
    if (CardDelegate::editorEvent(event, model, option, index))
        return true;
    // A double click is two clicks, not an activation as well (Return activates, for the keyboard).
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    // Only a left-button release toggles the card; with the double click swallowed above, a double
    // click gives two releases and so opens, then closes.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Q_EMIT carteCliquee(index);
        return true;
    }
    return false;
}
