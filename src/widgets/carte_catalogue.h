// The painting of a catalogue's cards: the edit and delete buttons at the card's right, the space left
// for the content, the card's two fonts, and the small filled shapes the cards are drawn with. A
// catalogue's delegate paints its own content with these and with CardDelegate's text and badges.
#pragma once

#include "widgets/card_delegate.h"

#include <QFont>

namespace CarteCatalogue {

constexpr int largeurBoutons = 92;
constexpr int largeurInterrupteur = 40;

// "modifier" above "supprimer", at the right of rect; both greyed and inert while actifs is false (a
// change of that record is running).
QList<CardDelegate::Button> boutons(const QRect &rect, bool actifs = true);
// A switch named texte, left of the buttons and centred on the card's height.
CardDelegate::Button interrupteur(const QRect &rect, const QString &id, const QString &texte, bool coche,
                                  const QColor &couleur, bool actif = true);
// The space left for the card's content, left of the buttons (and of a switch when the card has one).
QRect contenu(const QRect &rect, bool avecInterrupteur = false);

// The card's bold text and its small text, from the view's font.
struct Polices
{
    QFont gras;
    QFont petit;
};
Polices polices(const QFont &base);
// A rounded rectangle filled with fond.
void rectangle(QPainter *p, const QRect &rect, const QColor &fond, qreal rayon);
// text in white on a badge of couleur at topLeft, at most largeurMax wide; returns the badge's width.
int etiquettePleine(QPainter *p, QPoint topLeft, const QString &text, const QColor &couleur,
                    const QFont &police, int largeurMax);
// The glyph in couleur on a pale tint of it, in a square with softened corners (or a circle).
void pastille(QPainter *p, const QRect &carre, char16_t glyph, const QColor &couleur, bool ronde = false);
// texte in couleur on a pale tint of it, in a circle (an avatar's initials).
void avatar(QPainter *p, const QRect &carre, const QString &texte, const QColor &couleur,
            const QFont &police);
// A small icon followed by texte at topLeft, in couleur; returns the x just past the text.
int icone(QPainter *p, QPoint topLeft, char16_t glyph, const QString &texte, const QFont &police,
          const QColor &couleur, int largeurMax);

} // namespace CarteCatalogue
