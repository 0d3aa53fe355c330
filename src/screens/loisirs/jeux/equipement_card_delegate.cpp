// A game of the game room as a card.
#include "screens/loisirs/jeux/equipement_card_delegate.h"

#include "base/formatters.h"
#include "screens/loisirs/en_cours/en_cours_liste.h"
#include "widgets/app_theme.h"
#include "widgets/card_delegate.h"
#include "widgets/card_grid_view.h"
#include "widgets/material_icons.h"
#include "widgets/record_table_model.h"

#include <QPainter>

using namespace Qt::StringLiterals;

// The model and both sets are kept by reference, not copied. Each paint therefore sees their
// current contents, and they must outlive the delegate.
EquipementCardDelegate::EquipementCardDelegate(const RecordTableModel<EquipementLoisir> &model,
                                               const QSet<int> &enVoi, const QSet<int> &enregistrement,
                                               QObject *parent)
    : QStyledItemDelegate(parent)
    , _model(model)
    , _enVoi(enVoi)
    , _enregistrement(enregistrement)
{}

QSize EquipementCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return CardGridView::tileSize(option);
}

void EquipementCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const AppTheme &theme = AppTheme::current();
    const EquipementLoisir &e = _model.record(index);
    // Three independent flags drive the drawing: free or in use picks the tint and the ink,
    // sending greys the whole card, and recording adds a line and colours the dot.
    const bool libre = e.disponible;
    const bool enCours = _enVoi.contains(e.id);
    const bool enregistrement = _enregistrement.contains(e.id);
    const QColor couleur = AppTheme::readable(e.couleur());
    const QRectF carte = QRectF(option.rect).adjusted(1, 1, -1, -1);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The opacity lasts until restore, so everything drawn on this card is faded while this screen
    // sends its booking.
    if (enCours)
        p->setOpacity(0.45);
    p->setBrush(libre ? AppTheme::tint(couleur, theme.darkMode ? 0.12 : 0.06) : theme.fill);
    p->setPen(libre ? QPen(AppTheme::tint(couleur, 0.4), 1.5) : QPen(theme.border, 1.0));
    // Focus replaces the border pen, free or not, with the game's full colour at twice the width.
    if (option.state & QStyle::State_HasFocus)
        p->setPen(QPen(couleur, 2.0));
    p->drawRoundedRect(carte, 12, 12);

    const QColor encre = libre ? couleur : theme.mutedText;
    const QRect interieur = carte.toAlignedRect().adjusted(12, 8, -12, -8);
    // The icon is at most 32 px and shrinks to leave 4 px of the inner height on small tiles.
    const int icone = std::min(32, interieur.height() - 4);
    p->drawPixmap(interieur.left(), interieur.center().y() - icone / 2,
                  MaterialIcons::pixmap(e.icone(), encre, icone, p->device()->devicePixelRatioF()));
    QFont gras = option.font;
    gras.setBold(true);
    const int h = QFontMetrics(gras).height();
    // A booking being recorded takes a third line under the price.
    const int lignes = enregistrement ? 3 : 2;
    // The text block is centred vertically on the icon. With a bold line height of 16 and 3 lines,
    // its top sits 24 px above the centre; the width leaves room for the icon, its gap and the
    // dot.
    const QRect texte(interieur.left() + icone + 10, interieur.center().y() - lignes * h / 2,
                      interieur.width() - icone - 24, h);
    CardDelegate::drawText(p, texte, e.nom, gras, libre ? theme.text : theme.mutedText);
    CardDelegate::drawText(p, texte.translated(0, h), Formatters::montant(e.tarifHeure) + u"/h"_s,
                           option.font, encre);
    if (enregistrement)
        CardDelegate::drawText(p, texte.translated(0, 2 * h), EnCours::enregistrement, option.font,
                               AppTheme::readable(AppTheme::pending()));

    // The dot of the top right corner: free, in use, or a booking being recorded.
    p->setPen(Qt::NoPen);
    // Recording takes precedence in the dot's colour: a game with a booking of unknown outcome
    // shows the pending colour, whether it is free or not.
    p->setBrush(enregistrement ? AppTheme::pending() : libre ? AppTheme::positive() : AppTheme::negative());
    p->drawEllipse(QPointF(carte.right() - 10, carte.top() + 10), 4, 4);
    // Restoring resets the opacity, brush and pen, so the next card is not drawn greyed or with
    // this card's pen.
    p->restore();
}
