// The frame of a statistics tab: one column at most 960 pixels wide, centred, that scrolls vertically;
// and the card of a chart or a list under its title.
#pragma once

#include <QString>

class QColor;
class QFrame;
class QVBoxLayout;
class QWidget;

namespace ColonneOnglet {

// Lays onglet out as the scrolling column (onglet has no layout yet); returns the column's layout.
QVBoxLayout *creer(QWidget *onglet);
// A card; its layout holds what follows.
QFrame *carte(const QString &nom);
// A section's title over its card.
QWidget *titre(const QString &texte);
// A small round mark of a fixed colour (a chart's, a department's), size pixels across.
QWidget *pastille(const QColor &couleur, int taille);

} // namespace ColonneOnglet
