// The frame of a statistics tab: one column at most 960 pixels wide, centred, that scrolls vertically;
// and the card of a chart or a list under its title.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QColor;
class QFrame;
class QGridLayout;
class NoticeBox;
class QLayoutItem;
class QPainter;
class QRect;
class QVBoxLayout;
class QWidget;

namespace ColonneOnglet {

// Marks a widget paints itself, each in the room a layout of the widget gives it as it would give a widget
// of that size and policy: no larger than its maximum, in the middle of its cell, clipped to it. For the
// small fixed marks of a card (an icon, a round mark, a divider) that need no widget of their own: the
// widget adds each room to one of its layouts and calls peindre() at the end of its paintEvent.
class Dessins
{
public:
    using Peinture = std::function<void(QPainter &, const QRect &)>;

    QLayoutItem *ajouter(QSize taille, QSize maximum, Qt::Orientations etire, Peinture peinture);
    // A round mark of a fixed colour (a chart's, a department's), size pixels across.
    QLayoutItem *pastille(const QColor &couleur, int taille);
    void peindre(QWidget *widget) const;

private:
    QList<const QLayoutItem *> _rooms; // owned by the widget's layouts, which live as long as it
};

// Lays onglet out as the scrolling column (onglet has no layout yet); returns the column's layout.
QVBoxLayout *creer(QWidget *onglet);
// A card; its layout holds what follows.
QFrame *carte(const QString &nom);
// Adds to layout, within a card made by carte(), the thin line that parts two of its rows: the theme's
// divider, painted by the card itself rather than by a widget of its own.
void filet(QFrame *carte, QBoxLayout *layout);
// Marks of a card made by carte(), painted by the card in the room the layout gives them (as an IconLabel,
// a round mark's widget or a bar widget would take it) rather than by widgets of their own: an icon of the
// icon font, size pixels square, in a fixed colour; a round mark; a bar as wide as its cells and hauteur
// pixels high, which dessin paints in the rectangle it is given.
void icone(QFrame *carte, QGridLayout *layout, int ligne, int colonne, int lignes, int colonnes,
           char16_t glyphe, const QColor &couleur, int taille);
void pastille(QFrame *carte, QGridLayout *layout, int ligne, int colonne, const QColor &couleur, int taille);
using Barre = std::function<void(QPainter &, const QRect &)>;
void barre(QFrame *carte, QGridLayout *layout, int ligne, int colonne, int colonnes, int hauteur,
           const Barre &dessin);
// A section's title over its card.
QWidget *titre(const QString &texte);
// The box above a tab's department figures that names the cash desks whose closings could not be read
// (their revenue is then the server's own); shown by montrerArrets, hidden while every closing was read.
NoticeBox *avisArrets();
void montrerArrets(NoticeBox *avis, const QStringList &caisses);

} // namespace ColonneOnglet
