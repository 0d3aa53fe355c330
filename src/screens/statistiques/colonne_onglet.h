// The frame of a statistics tab: one column at most 960 pixels wide, centred, that scrolls vertically;
// and the card of a chart or a list under its title.
#pragma once

#include <QString>

class QBoxLayout;
class QColor;
class QFrame;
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
// A section's title over its card.
QWidget *titre(const QString &texte);
// A small round mark of a fixed colour (a chart's, a department's), size pixels across.
QWidget *pastille(const QColor &couleur, int taille);

} // namespace ColonneOnglet
