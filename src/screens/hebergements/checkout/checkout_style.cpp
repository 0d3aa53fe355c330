// The small pieces of look shared by the check-out's dialogs.
#include "screens/hebergements/checkout/checkout_style.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace CheckoutStyle {

// These wrappers only forward to AppTheme, keeping the check-out's calls in one place.
void teinter(QWidget *widget, const QColor &couleur, qreal opacite)
{
    AppTheme::setTint(widget, couleur, opacite);
}

void encrer(QWidget *widget, const QColor &couleur)
{
    AppTheme::setInk(widget, couleur);
}

// This overload takes a function returning the colour rather than a fixed colour.
void encrer(QWidget *widget, const std::function<QColor()> &couleur)
{
    AppTheme::setInk(widget, couleur);
}

QLabel *icone(char16_t glyph, const QColor &couleur, int taille, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The pixmap is drawn at the parent's device pixel ratio, so parent must not be null.
    label->setPixmap(MaterialIcons::pixmap(glyph, couleur, taille, parent->devicePixelRatioF()));
    return label;
}

// A frame tinted at 10% of couleur, with a 22-pixel icon aligned to the top and a wrapping bold
// label in that colour. texte may be null when the caller does not need the label.
QFrame *encadre(char16_t glyph, const QColor &couleur, const QString &nom, QLabel **texte, QWidget *parent)
{
    auto *boite = new QFrame(parent);
    boite->setObjectName(nom);
    teinter(boite, couleur, 0.1);
    auto *rangee = new QHBoxLayout(boite);
    rangee->setContentsMargins(12, 10, 12, 10);
    rangee->addWidget(icone(glyph, couleur, 22, boite), 0, Qt::AlignTop);
    auto *label = new QLabel(boite);
    label->setObjectName(nom + u"Texte"_s);
    label->setWordWrap(true);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Strong);
    encrer(label, couleur);
    rangee->addWidget(label, 1);
    if (texte)
        *texte = label;
    return boite;
}

QLabel *legende(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::Label);
    // The colour is passed as a function rather than as a fixed value.
    encrer(label, [] { return AppTheme::departmentColor(u"piscine"); });
    return label;
}

} // namespace CheckoutStyle
