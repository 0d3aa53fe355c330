// The frame of a statistics tab: one column at most 960 pixels wide, centred, that scrolls vertically;
// and the card of a chart or a list under its title.
#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QColor;
class QFrame;
class QGridLayout;
class QPainter;
class QRect;
class QVBoxLayout;
class QWidget;

namespace ColonneOnglet {

// Lays onglet out as the scrolling column (onglet has no layout yet); returns the column's layout.
QVBoxLayout *creer(QWidget *onglet);
// A card; its layout holds what follows.
QFrame *carte(const QString &nom);
// Adds to layout, within a card made by carte(), the thin line that parts two of its rows: the theme's
// divider, painted by the card itself rather than by a widget of its own.
void filet(QFrame *carte, QBoxLayout *layout);
// Marks of a card made by carte(), painted by the card in the room the layout gives them (as an IconLabel,
// a pastille() or a bar widget would take it) rather than by widgets of their own: an icon of the icon
// font, size pixels square, in a fixed colour; a round mark; a bar as wide as its cells and hauteur pixels
// high, which dessin paints in the rectangle it is given.
void icone(QFrame *carte, QGridLayout *layout, int ligne, int colonne, int lignes, int colonnes,
           char16_t glyphe, const QColor &couleur, int taille);
void pastille(QFrame *carte, QGridLayout *layout, int ligne, int colonne, const QColor &couleur, int taille);
using Barre = std::function<void(QPainter &, const QRect &)>;
void barre(QFrame *carte, QGridLayout *layout, int ligne, int colonne, int colonnes, int hauteur,
           const Barre &dessin);
// A section's title over its card.
QWidget *titre(const QString &texte);
// A small round mark of a fixed colour (a chart's, a department's), size pixels across.
QWidget *pastille(const QColor &couleur, int taille);

} // namespace ColonneOnglet
