// The light and dark themes: one table of colours, applied to the whole application as a palette and
// one style sheet, and read by screens that pick colours themselves.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringView>

class QAbstractButton;
class QFrame;
class QLabel;
class QWidget;

struct AppTheme
{
    bool darkMode;

    // Colour scheme roles (the seed's generated scheme, with primary, secondary and surface fixed).
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor surface;
    QColor error;
    QColor outline;

    // What screens use when they pick colours by theme themselves.
    QColor background; // page background
    QColor text;       // main text, titles, icons
    QColor mutedText;  // secondary text
    QColor border;     // card borders, dividers, field outlines
    QColor fill;       // cards and fields
    QColor gold;       // the selected menu, drawer entry or avatar
    QColor success;    // success message bars
    QColor failure;    // failure message bars

    // Components.
    QColor topBar;
    QColor topBarText;
    QColor raisedButton;     // background of ordinary (raised) buttons
    QColor raisedButtonText; // text of raised and filled buttons
    QColor accentText;       // text and icon buttons, outlined buttons
    QColor selection;        // hovered or selected item of a menu, list or tab

    static const AppTheme &light();
    static const AppTheme &dark();
    static const AppTheme &of(bool isDark) { return isDark ? dark() : light(); }
    // The theme last applied to the application (the light one before any).
    static const AppTheme &current();

    // Gives the whole application this theme: Fusion style, palette and style sheet. Widgets that paint
    // with colours of their own re-read current() on QEvent::PaletteChange.
    static void apply(bool isDark);

    QPalette palette() const;
    QString styleSheet() const;

    // Style hooks, set before the widget is shown (re-polished when it already is).
    enum class ButtonKind
    {
        Raised,
        Filled,
        Text,
        Outlined
    };
    enum class TextStyle
    {
        DisplayLarge,
        TitleLarge,
        TitleMedium,
        BodyLarge,
        BodyMedium
    };
    // White (dark: surface) fill, radius 12, 1-pixel border.
    static void makeCard(QFrame *frame);
    static void setButtonKind(QAbstractButton *button, ButtonKind kind);
    static void setTextStyle(QLabel *label, TextStyle style);
    static void makeTopBar(QWidget *bar);
    // A 1-pixel line in the divider colour.
    static QFrame *divider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Colours that mean the same in both themes: the departments, the payment modes and the signs of
    // an outcome (gains and successes green, losses and failures red, partial or pending orange).
    static QColor departmentColor(QStringView code); // "hebergement", "restaurant", ...; navy otherwise
    static QColor
    paymentModeColor(QStringView mode); // "especes", "mobile_money", "carte", "chambre", "virement"
    static QColor positive();
    static QColor negative();
    static QColor pending();
    static QColor teal();
    // The guest register's palette of six (navy, blue, purple, gold, orange, green); index modulo 6.
    static QColor clientColor(int index);
    // color laid over the current theme's surface at opacity: the flat tints of badges, chips and rows.
    static QColor tint(const QColor &color, qreal opacity);
    // Gives a widget its screen's accent (a department's colour) in place of the theme's primary: a filled
    // button's background, an outlined or text button's text and border, a tab bar's current tab.
    // Disabled buttons keep the theme's look.
    static void setAccent(QWidget *widget, const QColor &accent);
};
