// The painting of a catalogue's cards.
#include "widgets/carte_catalogue.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QPaintDevice>
#include <QPainter>

using namespace Qt::StringLiterals;

QList<CardDelegate::Button> CarteCatalogue::boutons(const QRect &rect, bool actifs)
{
    // The button column ends on rect's last pixel; right() is inclusive, hence the +1.
    const int x = rect.right() - largeurBoutons + 1;
    const int h = 24;
    // Two 24 px buttons 4 px apart straddle the vertical centre. With centre y 100, "modifier"
    // spans 74 to 97 and "supprimer" 102 to 125.
    const int y = rect.center().y() - h - 2;
    CardDelegate::Button modifier{u"modifier"_s, u"Modifier"_s, AppTheme::editAction(),
                                  QRect(x, y, largeurBoutons, h)};
    CardDelegate::Button supprimer{u"supprimer"_s, u"Supprimer"_s, AppTheme::negative(),
                                   QRect(x, y + h + 4, largeurBoutons, h)};
    // Both buttons are enabled or disabled together.
    modifier.enabled = supprimer.enabled = actifs;
    return {modifier, supprimer};
}

CardDelegate::Button CarteCatalogue::interrupteur(const QRect &rect, const QString &id, const QString &texte,
                                                  bool coche, const QColor &couleur, bool actif)
{
    const int h = 22;
    // The switch sits 10 px left of the button column, centred vertically. With rect.right() 500,
    // the buttons start at 409 and the switch spans 359 to 398.
    const QRect zone(rect.right() - largeurBoutons - 10 - largeurInterrupteur + 1, rect.center().y() - h / 2,
                     largeurInterrupteur, h);
    CardDelegate::Button b{id, texte, couleur, zone, CardDelegate::Button::Kind::Switch, coche, actif};
    return b;
}

QRect CarteCatalogue::contenu(const QRect &rect, bool avecInterrupteur)
{
    // The content loses 102 px on the right, or 152 when a switch is present, so it never runs
    // under them.
    const int droite = largeurBoutons + 10 + (avecInterrupteur ? largeurInterrupteur + 10 : 0);
    return rect.adjusted(0, 0, -droite, 0);
}

CarteCatalogue::Polices CarteCatalogue::polices(const QFont &base)
{
    Polices p{base, base};
    p.gras.setBold(true);
    p.petit.setPointSizeF(base.pointSizeF() * 0.9);
    return p;
}

void CarteCatalogue::rectangle(QPainter *p, const QRect &rect, const QColor &fond, qreal rayon)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(fond);
    p->drawRoundedRect(rect, rayon, rayon);
    p->restore();
}

int CarteCatalogue::etiquettePleine(QPainter *p, QPoint topLeft, const QString &text, const QColor &couleur,
                                    const QFont &police, int largeurMax)
{
    // The badge is the text plus 20, capped at largeurMax. The text is inset 8 px with width w-16,
    // so a capped label is elided.
    const int w = std::min(QFontMetrics(police).horizontalAdvance(text) + 20, largeurMax);
    rectangle(p, QRect(topLeft, QSize(w, 22)), couleur, 6);
    CardDelegate::drawText(p, QRect(topLeft + QPoint(8, 0), QSize(w - 16, 22)), text, police, Qt::white);
    return w;
}

void CarteCatalogue::pastille(QPainter *p, const QRect &carre, char16_t glyph, const QColor &couleur,
                              bool ronde)
{
    rectangle(p, carre, AppTheme::tint(couleur, 0.14), ronde ? carre.width() / 2.0 : 10);
    // The glyph takes 11/20 of the square: 22 px in a 40 px square, shifted one pixel right and
    // down.
    const int taille = carre.width() * 11 / 20;
    // The device's pixel ratio is passed so the icon stays sharp on high-density screens.
    p->drawPixmap(carre.center().x() - taille / 2 + 1, carre.center().y() - taille / 2 + 1,
                  MaterialIcons::pixmap(glyph, couleur, taille, p->device()->devicePixelRatioF()));
}

void CarteCatalogue::avatar(QPainter *p, const QRect &carre, const QString &texte, const QColor &couleur,
                            const QFont &police)
{
    const QColor fond = AppTheme::tint(couleur, 0.14);
    rectangle(p, carre, fond, carre.width() / 2.0);
    CardDelegate::drawText(p, carre, texte, police, AppTheme::legibleOn(couleur, fond), Qt::AlignCenter);
}

int CarteCatalogue::icone(QPainter *p, QPoint topLeft, char16_t glyph, const QString &texte,
                          const QFont &police, const QColor &couleur, int largeurMax)
{
    // h matches CardDelegate::lineHeight. A 14 px icon in an 18 px line sits 2 px down.
    const int h = QFontMetrics(police).height() + 2;
    p->drawPixmap(topLeft.x(), topLeft.y() + (h - 14) / 2,
                  MaterialIcons::pixmap(glyph, couleur, 14, p->device()->devicePixelRatioF()));
    // The text starts 18 px after x (the icon plus a 4 px gap), capped to largeurMax-18 and never
    // negative. The return value lets callers chain items on one line.
    const int w = std::min(QFontMetrics(police).horizontalAdvance(texte) + 2, std::max(0, largeurMax - 18));
    CardDelegate::drawText(p, QRect(topLeft.x() + 18, topLeft.y(), w, h), texte, police, couleur);
    return topLeft.x() + 18 + w;
}
