// The records of a history as cards.
#include "widgets/historique_cartes.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

// Example: a number " 12 " gives "Chambre 12"; an absent number gives "Chambre " plus an empty
// string, and the outer trimmed() drops the trailing space so the chip reads "Chambre".
void HistoriqueCarte::setChambre(const std::optional<QString> &numero)
{
    reglement = (u"Chambre "_s + numero.value_or(QString()).trimmed()).trimmed();
    couleurReglement = AppTheme::info();
}

void HistoriqueCarte::setModeReglement(const std::optional<QString> &mode)
{
    // An absent mode and an empty mode both fall back to the label of "especes", so a payment on
    // the spot always gets a chip.
    reglement = ModesPaiement::label(mode && !mode->isEmpty() ? QStringView(*mode) : u"especes");
    couleurReglement = AppTheme::positive();
}

void HistoriqueCartesModel::setCartes(QList<HistoriqueCarte> cartes)
{
    // The count is read before the lambda's init-capture moves the list away, since the moved-from
    // list could no longer be trusted for its size.
    const qsizetype nombre = cartes.size();
    // The eager case goes through the lazy path too: the copy kept in the lambda hands back card i
    // the first time it is asked for.
    setCartes(Fabrique{nombre, [cartes = std::move(cartes)](qsizetype i) { return cartes.at(i); }});
}

void HistoriqueCartesModel::setCartes(Fabrique fabrique)
{
    // The reset brackets the swap so that no view reads rows of the old list against the new
    // factory.
    beginResetModel();
    _fabrique = std::move(fabrique);
    // Clearing before resizing empties every slot, not only new ones, so no card made by the
    // previous factory survives under the new one.
    _cartes.clear();
    _cartes.resize(std::size_t(_fabrique.nombre));
    // Every card of a new list starts folded, whatever state the previous list held.
    _deplies = QList<bool>(_fabrique.nombre, false);
    endResetModel();
}

const HistoriqueCarte &HistoriqueCartesModel::carte(int row) const
{
    // The vector is mutable so this const accessor can fill the cache; each row is made at most
    // once, and at() throws for a row outside the list. The returned reference stays valid until
    // the next setCartes, the only place the vector changes size.
    std::optional<HistoriqueCarte> &c = _cartes.at(std::size_t(row));
    if (!c)
        c = _fabrique.carte(row);
    return *c;
}

void HistoriqueCartesModel::basculer(const QModelIndex &index)
{
    // Asking whether the card has lines makes it if it was not made yet.
    if (!index.isValid() || carte(index.row()).lignes.isEmpty())
        return;
    _deplies[index.row()] = !_deplies[index.row()];
    // The card's height changes: the view lays its rows out again.
    Q_EMIT layoutAboutToBeChanged();
    Q_EMIT layoutChanged();
    Q_EMIT dataChanged(index, index);
}

int HistoriqueCartesModel::rowCount(const QModelIndex &parent) const
{
    // The count is the factory's, not how many cards have been made so far.
    return parent.isValid() ? 0 : int(_cartes.size());
}

QVariant HistoriqueCartesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Display and accessible text share one string, so a screen reader hears what the card shows.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const HistoriqueCarte &c = carte(index.row());
        QStringList parts{c.titre, c.puce, c.detail, Formatters::montant(c.montant), c.reglement};
        // QString() also compares equal to an empty string, so each field left empty is dropped
        // and no ", , " appears.
        parts.removeAll(QString());
        return parts.join(u", "_s);
    }
    return {};
}

namespace {
constexpr int historiqueTuile = 36;
constexpr int historiqueFleche = 22;

QFont historiqueFont(AppTheme::TextStyle style)
{
    return AppTheme::font(style);
}
} // namespace

void HistoriqueCarteDelegate::mesurer() const
{
    const QFont police = QApplication::font();
    // The heights are kept until the application font changes; a zero head height means nothing
    // was measured yet.
    if (_hauteurTete > 0 && police == _police)
        return;
    _police = police;
    // Example: a title line of 20 and a small line of 15 give 43, above the 36 of the tile, so the
    // head is 43 high; smaller fonts still leave room for the tile.
    const int textes = lineHeight(historiqueFont(AppTheme::TextStyle::CardTitle)) +
                       QFontMetrics(historiqueFont(AppTheme::TextStyle::Small)).height() + 8;
    _hauteurTete = std::max(historiqueTuile, textes);
    // Each unfolded line is one small line plus 12 of spacing.
    _hauteurLigne = lineHeight(historiqueFont(AppTheme::TextStyle::Small)) + 12;
}

int HistoriqueCarteDelegate::cardHeight(const QModelIndex &index, int) const
{
    mesurer();
    // The cast relies on the delegate only being set on views of HistoriqueCartesModel, as in
    // HistoriqueCartesView.
    const auto *model = static_cast<const HistoriqueCartesModel *>(index.model());
    // A folded card is as high as any other: only an unfolded one, which was on screen, is made here.
    if (!model->deplie(index.row()))
        return _hauteurTete;
    // Example: head 43, three lines of 27: 43 + padding + 81, the same block paintCard fills under
    // the head.
    return _hauteurTete + padding + int(model->carte(index.row()).lignes.size()) * _hauteurLigne;
}

void HistoriqueCarteDelegate::paintCard(QPainter *p, const QRect &rect, const QModelIndex &index) const
{
    const auto *model = static_cast<const HistoriqueCartesModel *>(index.model());
    const HistoriqueCarte &c = model->carte(index.row());
    const AppTheme &theme = AppTheme::current();
    // Navy chips and tiles turn readable on the dark theme's cards.
    const QColor couleur = AppTheme::readable(c.couleur);
    const QColor couleurPuce = AppTheme::readable(c.couleurPuce);
    const QColor couleurReglement = AppTheme::readable(c.couleurReglement);
    const QFont titre = historiqueFont(AppTheme::TextStyle::CardTitle);
    const QFont petit = historiqueFont(AppTheme::TextStyle::Small);
    const QFont fort = historiqueFont(AppTheme::TextStyle::Strong);
    QFont petitGras = petit;
    petitGras.setBold(true);
    // Painting needs the same cached heights as cardHeight, so the two agree on where the lines
    // start.
    mesurer();
    const int tete = _hauteurTete;
    const qreal dpr = p->device()->devicePixelRatioF();

    // The tile.
    const QRect tuile(rect.left(), rect.top() + (tete - historiqueTuile) / 2, historiqueTuile,
                      historiqueTuile);
    p->setPen(Qt::NoPen);
    p->setBrush(AppTheme::tint(couleur, 0.12));
    p->drawRoundedRect(tuile, 8, 8);
    // Insets of 7 on each side leave 22 of the tile's 36, the size the icon is drawn at.
    p->drawPixmap(tuile.adjusted(7, 7, -7, -7), MaterialIcons::pixmap(c.icone, couleur, 22, dpr));

    // The right-hand column: the amount above the settlement chip; the arrow at the far right.
    int droite = rect.right();
    // The arrow shows only on cards with lines, the ones basculer unfolds.
    if (!c.lignes.isEmpty()) {
        const QRect fleche(droite - historiqueFleche + 1, rect.top() + (tete - historiqueFleche) / 2,
                           historiqueFleche, historiqueFleche);
        const char16_t glyphe =
            model->deplie(index.row()) ? MaterialIcons::expandLess : MaterialIcons::expandMore;
        p->drawPixmap(fleche, MaterialIcons::pixmap(glyphe, theme.mutedText, historiqueFleche, dpr));
        // With an arrow, the amount and chip end 6 to its left instead of at the card's edge.
        droite = fleche.left() - 6;
    }
    const QString montant = Formatters::montant(c.montant);
    const QFontMetrics mesureChip(petitGras);
    // One width for both, the wider of amount and chip, so both right-align on the same edge.
    const int largeurDroite = std::max(QFontMetrics(fort).horizontalAdvance(montant) + 4,
                                       mesureChip.horizontalAdvance(c.reglement) + 16);
    const QRect colonneDroite(droite - largeurDroite + 1, rect.top(), largeurDroite, tete);
    drawText(p, QRect(colonneDroite.left(), colonneDroite.top(), largeurDroite, lineHeight(fort)), montant,
             fort, theme.text, Qt::AlignRight | Qt::AlignVCenter);
    if (!c.reglement.isEmpty()) {
        // Same width as counted for the column, so the chip's right edge meets the amount's.
        const int largeurChip = mesureChip.horizontalAdvance(c.reglement) + 16;
        drawBadge(p,
                  QPoint(colonneDroite.right() - largeurChip + 1, colonneDroite.top() + lineHeight(fort) + 2),
                  c.reglement, couleurReglement, petitGras);
    }

    // The middle: the title line, then the chip and the detail.
    const int gauche = tuile.right() + 12;
    // The middle spans from 12 after the tile to 12 before the right column.
    const QRect milieu(gauche, rect.top(), colonneDroite.left() - 12 - gauche, tete);
    const int hauteurTitre = lineHeight(titre);
    const QFontMetrics mesureTitre(titre);
    const QString titreVu = mesureTitre.elidedText(c.titre, Qt::ElideRight, milieu.width());
    drawText(p, QRect(milieu.left(), milieu.top(), milieu.width(), hauteurTitre), titreVu, titre, theme.text);
    if (!c.complement.isEmpty()) {
        // The complement starts 6 after the title as drawn, elided or not.
        const int apres = mesureTitre.horizontalAdvance(titreVu) + 6;
        drawText(p, QRect(milieu.left() + apres, milieu.top(), milieu.width() - apres, hauteurTitre),
                 c.complement, petit, theme.mutedText);
    }
    int x = milieu.left();
    const int y = milieu.top() + hauteurTitre + 2;
    if (!c.puce.isEmpty()) {
        const QRect chip = drawBadge(p, QPoint(x, y), c.puce, couleurPuce, petitGras);
        // The detail follows the chip 8 to its right, or starts at the left edge when there is no
        // chip.
        x = chip.right() + 8;
    }
    drawText(p, QRect(x, y, milieu.right() - x, mesureChip.height() + 6), c.detail, petit, theme.mutedText);

    // A folded card draws its head only, the height cardHeight gave it.
    if (!model->deplie(index.row()))
        return;
    // The lines, on the inner ground under a thin line.
    const QRect bloc(rect.left() - padding, rect.top() + tete + padding, rect.width() + 2 * padding,
                     int(c.lignes.size()) * _hauteurLigne);
    p->setPen(Qt::NoPen);
    p->setBrush(theme.background);
    p->drawRect(bloc);
    p->setPen(theme.border);
    p->drawLine(bloc.topLeft(), bloc.topRight());
    for (qsizetype i = 0; i < c.lignes.size(); ++i) {
        const HistoriqueCarte::Ligne &l = c.lignes[i];
        // Line i sits i line-heights into the block, inset 14 on each side.
        const QRect ligne(bloc.left() + 14, bloc.top() + int(i) * _hauteurLigne, bloc.width() - 28,
                          _hauteurLigne);
        int lx = ligne.left();
        if (l.icone) {
            p->drawPixmap(QRect(lx, ligne.center().y() - 8, 16, 16),
                          MaterialIcons::pixmap(l.icone, AppTheme::readable(l.couleur), 16, dpr));
            // A 16 icon and a 6 gap; without an icon the line starts with its quantity.
            lx += 22;
        }
        // Example: a quantity of 2 reads "2×".
        const QString quantite = QString::number(l.quantite) + u"×"_s;
        const int largeurQuantite = QFontMetrics(petitGras).horizontalAdvance(quantite) + 8;
        drawText(p, QRect(lx, ligne.top(), largeurQuantite, ligne.height()), quantite, petitGras,
                 theme.mutedText);
        lx += largeurQuantite;
        const QString prix = Formatters::montant(l.montant);
        const int largeurPrix = QFontMetrics(petit).horizontalAdvance(prix) + 6;
        // The name takes what remains between the quantity and the right-aligned price, less an 8
        // gap.
        drawText(p, QRect(lx, ligne.top(), ligne.right() - largeurPrix - lx - 8, ligne.height()), l.nom,
                 petit, theme.text);
        drawText(p, QRect(ligne.right() - largeurPrix + 1, ligne.top(), largeurPrix, ligne.height()), prix,
                 petit, theme.mutedText, Qt::AlignRight | Qt::AlignVCenter);
        // Separators go between lines only, never under the last one.
        if (i + 1 < c.lignes.size()) {
            p->setPen(theme.border);
            p->drawLine(ligne.left(), ligne.bottom(), ligne.right(), ligne.bottom());
        }
    }
}

HistoriqueCartesView::HistoriqueCartesView(HistoriqueCartesModel *model, QWidget *parent)
    : CardListView(parent)
{
    setObjectName(u"historiqueCartes"_s);
    setModel(model);
    setItemDelegate(new HistoriqueCarteDelegate(this));
    setAccessibleName(u"Historique"_s);
    // A click toggles the card; basculer leaves cards without lines alone.
    connect(this, &QListView::clicked, model, &HistoriqueCartesModel::basculer);
}

void HistoriqueCartesView::keyPressEvent(QKeyEvent *event)
{
    // Space is taken even on a card without lines; any other key goes to the list's usual
    // handling.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        static_cast<HistoriqueCartesModel *>(model())->basculer(currentIndex());
        return;
    }
    CardListView::keyPressEvent(event);
}
