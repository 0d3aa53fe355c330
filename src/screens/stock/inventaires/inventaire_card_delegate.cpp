// The card of one inventory.
#include "screens/stock/inventaires/inventaire_card_delegate.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Button row height, gap between a card's rows and progress bar thickness, in pixels; cardHeight
// and paintCard add them in the same order, so the painted rows fill exactly the height reserved.
constexpr int inventaireBouton = 32;
constexpr int inventaireEcart = 8;
constexpr int inventaireBarre = 4;

// Height of one line in a theme text style, taken from that style's font metrics.
int inventaireHauteur(AppTheme::TextStyle style)
{
    return QFontMetrics(AppTheme::font(style)).height();
}

// Height of the top row, which holds the state chip, the start date and the progress text: one
// caption line plus 6 pixels.
int inventaireTag()
{
    return inventaireHauteur(AppTheme::TextStyle::Caption) + 6;
}

// Return on a card presses its first button: counting, not cancelling.
QList<CardDelegate::Button> saisirDAbord(QList<CardDelegate::Button> boutons)
{
    std::stable_partition(boutons.begin(), boutons.end(), [](const CardDelegate::Button &b) {
        return b.id == InventaireCardDelegate::boutonSaisir;
    });
    return boutons;
}

// Only open and closed inventories get a button row; this matches actions(), which returns nothing
// for any other state.
bool inventaireAvecActions(const StockInventaire &i)
{
    return i.estEnCours() || i.estCloture();
}

// The chip colour follows the same three states as etat(): open, then cancelled, and anything else
// counts as closed.
QColor inventaireCouleurEtat(const StockInventaire &i)
{
    if (i.estEnCours())
        return AppTheme::pending();
    return i.estAnnule() ? AppTheme::closed() : AppTheme::positive();
}

// "Clôturer" is greyed while no line is counted; the tab ignores that click in the same case.
QColor inventaireCouleurBouton(const QString &id, const StockInventaire &i)
{
    if (id == InventaireCardDelegate::boutonAnnuler)
        return AppTheme::negative();
    if (id == InventaireCardDelegate::boutonCloturer)
        return i.nbLignesSaisies() > 0 ? AppTheme::positive() : AppTheme::closed();
    return AppTheme::current().primary;
}
} // namespace

InventaireCardDelegate::InventaireCardDelegate(const RecordTableModel<StockInventaire> &model,
                                               QObject *parent)
    : CardDelegate(parent)
    , _model(model)
{}

// Any inventory that is neither open nor cancelled is labelled closed.
QString InventaireCardDelegate::etat(const StockInventaire &i)
{
    if (i.estEnCours())
        return u"En cours"_s;
    return i.estAnnule() ? u"Annulé"_s : u"Clôturé"_s;
}

QString InventaireCardDelegate::avancement(const StockInventaire &i)
{
    // Counted lines over all lines, e.g. 3 counted of 12 gives "3/12 articles".
    return u"%1/%2 articles"_s.arg(i.nbLignesSaisies()).arg(i.lignes.size());
}

QList<std::pair<QString, QString>> InventaireCardDelegate::actions(const StockInventaire &i, int largeur)
{
    // The width only picks the long or the short label of "saisir", with largeurActions as the
    // threshold.
    if (i.estEnCours())
        return {{boutonAnnuler, u"Annuler"_s},
                {boutonSaisir, largeur >= largeurActions ? u"Saisir les quantités"_s : u"Saisir"_s},
                {boutonCloturer, u"Clôturer"_s}};
    if (i.estCloture())
        return {{boutonDetail, u"Détail"_s}, {boutonPdf, u"PDF"_s}};
    return {};
}

// The width is not used: the height depends on the record alone. For example, an open inventory
// with notes and lines gives tag + (8 + caption) + (8 + 4) + (8 + 32).
int InventaireCardDelegate::cardHeight(const QModelIndex &index, int) const
{
    const StockInventaire &i = _model.record(index);
    int h = inventaireTag();
    if (!i.notes.isEmpty())
        h += inventaireEcart + inventaireHauteur(AppTheme::TextStyle::Caption);
    if (i.estEnCours() && !i.lignes.isEmpty())
        h += inventaireEcart + inventaireBarre;
    if (i.estCloture())
        h += inventaireEcart + inventaireHauteur(AppTheme::TextStyle::Caption);
    if (inventaireAvecActions(i))
        h += inventaireEcart + inventaireBouton;
    return h;
}

void InventaireCardDelegate::paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const StockInventaire &i = _model.record(index);
    const AppTheme &theme = AppTheme::current();
    const QFont petite = AppTheme::font(AppTheme::TextStyle::Caption);
    const QRect chip = drawBadge(painter, rect.topLeft(), etat(i), inventaireCouleurEtat(i), petite);
    QFont gras = AppTheme::font(AppTheme::TextStyle::Label);
    gras.setBold(true);
    const QString avance = avancement(i);
    // The progress text is measured in bold Label with 4 pixels spare and drawn right-aligned in
    // the top row.
    const int largeurAvance = QFontMetrics(gras).horizontalAdvance(avance) + 4;
    drawText(painter, QRect(rect.right() - largeurAvance + 1, rect.top(), largeurAvance, chip.height()),
             avance, gras, theme.text, Qt::AlignRight | Qt::AlignVCenter);
    // The start date takes the space between the chip and the progress text, keeping 10 pixels
    // clear on each side.
    drawText(
        painter,
        QRect(chip.right() + 10, rect.top(), rect.right() - largeurAvance - chip.right() - 20, chip.height()),
        Formatters::dateHeureTexte(i.dateDebut), petite, theme.mutedText);

    int y = rect.top() + inventaireTag();
    const int bas = inventaireHauteur(AppTheme::TextStyle::Caption);
    if (!i.notes.isEmpty()) {
        y += inventaireEcart;
        drawText(painter, QRect(rect.left(), y, rect.width(), bas), i.notes, petite, theme.mutedText);
        y += bas;
    }
    // The bar appears only when the open inventory has lines, so the division below never has zero
    // lines, e.g. 3 of 12 fills a quarter of the width.
    if (i.estEnCours() && !i.lignes.isEmpty()) {
        y += inventaireEcart;
        const QRectF barre(rect.left(), y, rect.width(), inventaireBarre);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::tint(AppTheme::pending(), 0.2));
        painter->drawRoundedRect(barre, 2, 2);
        const qreal part = qreal(i.nbLignesSaisies()) / qreal(i.lignes.size());
        painter->setBrush(AppTheme::pending());
        painter->drawRoundedRect(QRectF(barre.left(), barre.top(), barre.width() * part, barre.height()), 2,
                                 2);
        y += inventaireBarre;
    }
    if (i.estCloture()) {
        y += inventaireEcart;
        drawText(painter, QRect(rect.left(), y, rect.width(), bas),
                 u"Clôturé le "_s + Formatters::dateHeureTexte(*i.dateCloture), petite, theme.mutedText);
    }
}

QList<CardDelegate::Button> InventaireCardDelegate::buttons(const QRect &rect, const QModelIndex &index) const
{
    const StockInventaire &i = _model.record(index);
    const auto liste = actions(i, rect.width());
    if (liste.isEmpty())
        return {};
    // The buttons sit on the card's last inventaireBouton pixels, in the row that cardHeight
    // reserved.
    const int y = rect.bottom() - inventaireBouton + 1;
    QList<Button> boutons;
    // Wide, an open card keeps "Annuler" apart at the left; otherwise the actions share the row.
    if (i.estEnCours() && rect.width() >= largeurActions) {
        // Each button is as wide as its bold label plus 28 pixels.
        const auto largeur = [](const QString &texte) {
            QFont gras = AppTheme::font(AppTheme::TextStyle::Label);
            gras.setBold(true);
            return QFontMetrics(gras).horizontalAdvance(texte) + 28;
        };
        boutons.append({liste[0].first, liste[0].second, inventaireCouleurBouton(liste[0].first, i),
                        QRect(rect.left(), y, largeur(liste[0].second), inventaireBouton)});
        // droite is one past the right edge. The loop places the actions from the last to the
        // second, each to the left of the previous one. Inserting each at index 1 keeps the list
        // in the same order as actions().
        int droite = rect.right() + 1;
        for (int k = int(liste.size()) - 1; k >= 1; --k) {
            const int w = largeur(liste[k].second);
            boutons.insert(1, {liste[k].first, liste[k].second, inventaireCouleurBouton(liste[k].first, i),
                               QRect(droite - w, y, w, inventaireBouton)});
            droite -= w + inventaireEcart;
        }
        return saisirDAbord(boutons);
    }
    const int n = int(liste.size());
    // The actions share the width equally after the gaps, e.g. width 300 with three actions gives
    // (300 - 16) / 3 = 94 pixels each.
    const int w = (rect.width() - (n - 1) * inventaireEcart) / n;
    for (int k = 0; k < n; ++k)
        boutons.append({liste[k].first, liste[k].second, inventaireCouleurBouton(liste[k].first, i),
                        QRect(rect.left() + k * (w + inventaireEcart), y, w, inventaireBouton)});
    return saisirDAbord(boutons);
}

// Only open inventories get the pending border; all others use the theme border.
QColor InventaireCardDelegate::borderColor(const QModelIndex &index) const
{
    return _model.record(index).estEnCours() ? AppTheme::pending() : AppTheme::current().border;
}
