// The small pieces of look shared by the check-out's dialogs: tinted boxes, coloured texts, icons. The
// tint and the ink are the kit's (AppTheme::setTint, setInk), only named here until the check-out's
// dialogs call the kit themselves.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QWidget;

namespace CheckoutStyle {

// The widget's ground: couleur laid at opacite over the theme's surface, following the theme.
void teinter(QWidget *widget, const QColor &couleur, qreal opacite);
// The widget's text in a colour that stays across themes (set after its text style).
void encrer(QWidget *widget, const QColor &couleur);
// The same with a colour that depends on the theme, asked again at each change.
void encrer(QWidget *widget, const std::function<QColor()> &couleur);
QLabel *icone(char16_t glyph, const QColor &couleur, int taille, QWidget *parent);
// A box tinted with couleur holding an icon and a bold text in that colour; the text's label is named
// nom + "Texte" and returned through texte.
QFrame *encadre(char16_t glyph, const QColor &couleur, const QString &nom, QLabel **texte, QWidget *parent);
// A section caption.
QLabel *legende(const QString &texte, QWidget *parent);

} // namespace CheckoutStyle
