// The light and dark themes: one table of colours, text styles and button kinds, applied to the whole
// application as a palette and one style sheet, and the one way a widget follows a change of theme.
#include "widgets/app_theme.h"

#include "widgets/material_icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

#ifdef BIVORA_XCB
#include <xcb/xcb.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// The navigation and the brand, the same in both themes.
const QColor navigationBar(0xFF0D1F2D);
// Shared by both rows of the table below: the light theme's drawer and both themes' navy role read
// this one value, so changing it moves all three.
const QColor navy(0xFF1A3A5C);
// Both themes' onNavigation role read this one value, and the table's text styles for the
// navigation and drawer take their colour from that role.
const QColor onNavigation(0xFFFFFFFF);

// Light first, dark second. The roles not fixed by the design (onPrimary, error, outline, selection,
// raised button fill) are the tones of the navy seed 0xFF1A3A5C's generated scheme.
const AppTheme themes[2] = {
    {
        .darkMode = false,
        .primary = QColor(0xFF1A3A5C),
        .onPrimary = QColor(0xFFFFFFFF),
        .secondary = QColor(0xFFC9A84C),
        .surface = QColor(0xFFFFFFFF),
        .error = QColor(0xFFBA1A1A),
        .outline = QColor(0xFF73777F),
        .background = QColor(0xFFF0F4F8),
        .text = QColor(0xFF1C2B3A),
        .mutedText = QColor(0xFF5F7088),
        .border = QColor(0xFFDDE3EC),
        .fill = QColor(0xFFFFFFFF),
        .gold = QColor(0xFFC9A84C),
        .success = QColor(0xFF27AE60),
        .failure = QColor(0xFFE74C3C),
        .warning = QColor(0xFFFF9800),
        .neutral = QColor(0xFF323232),
        .topBar = QColor(0xFFFFFFFF),
        .topBarText = QColor(0xFF1C2B3A),
        .raisedButton = QColor(0xFFFFFFFF),
        .raisedButtonText = QColor(0xFF1A3A5C),
        .accentText = QColor(0xFF1A3A5C),
        .selection = QColor(0xFFE3EAF2),
        .link = QColor(0xFF1A3A5C),
        .hover = QColor(128, 128, 128, 41),
        .scrim = QColor(0, 0, 0, 138),
        .navigationBar = navigationBar,
        .drawer = navy,
        .navy = navy,
        .onNavigation = onNavigation,
        .onNavigationMuted = QColor(255, 255, 255, 170),
        .onNavigationFaint = QColor(255, 255, 255, 64),
        .navigationHover = QColor(255, 255, 255, 16),
        .navigationOpen = QColor(255, 255, 255, 28),
        .navigationLine = QColor(255, 255, 255, 26),
        .brandSlogan = QColor(0xFFE8C97A),
        .entryMuted = QColor(0xFF8A96A3),
        .brandDisabled = QColor(0xFF5A7590),
    },
    {
        .darkMode = true,
        .primary = QColor(0xFF2E6DA4),
        .onPrimary = QColor(0xFFFFFFFF),
        .secondary = QColor(0xFFC9A84C),
        .surface = QColor(0xFF1C2B3A),
        .error = QColor(0xFFFFB4AB),
        .outline = QColor(0xFF8D9199),
        .background = QColor(0xFF0F1923),
        .text = QColor(0xFFECF0F5),
        .mutedText = QColor(0xFF8FA3B1),
        .border = QColor(0xFF2C3E50),
        .fill = QColor(0xFF1C2B3A),
        .gold = QColor(0xFFC9A84C),
        .success = QColor(0xFF27AE60),
        .failure = QColor(0xFFE74C3C),
        .warning = QColor(0xFFFF9800),
        .neutral = QColor(0xFF323232),
        .topBar = QColor(0xFF1C2B3A),
        .topBarText = QColor(0xFFECF0F5),
        .raisedButton = QColor(0xFF243648),
        .raisedButtonText = QColor(0xFFFFFFFF),
        .accentText = QColor(0xFF6FA8DC),
        .selection = QColor(0xFF2C3E50),
        .link = QColor(0xFF8FA3B1),
        .hover = QColor(128, 128, 128, 41),
        .scrim = QColor(0, 0, 0, 138),
        .navigationBar = navigationBar,
        .drawer = navigationBar,
        .navy = navy,
        .onNavigation = onNavigation,
        .onNavigationMuted = QColor(255, 255, 255, 170),
        .onNavigationFaint = QColor(255, 255, 255, 64),
        .navigationHover = QColor(255, 255, 255, 16),
        .navigationOpen = QColor(255, 255, 255, 28),
        .navigationLine = QColor(255, 255, 255, 26),
        .brandSlogan = QColor(0xFFE8C97A),
        .entryMuted = QColor(0xFF8A96A3),
        .brandDisabled = QColor(0xFF5A7590),
    },
};

// The theme that current() returns, and that ink(), setInk, setTint and every follower read. It
// starts on the light row, and only apply() moves it, before anything is rebuilt.
const AppTheme *currentTheme = &themes[0];

// Turns a colour into style-sheet text: an opaque colour becomes #rrggbb, any other becomes rgba
// with a 0–255 alpha. For example, QColor(255, 255, 255, 26) becomes "rgba(255,255,255,26)". The
// hex form carries no alpha, so a translucent colour written that way would draw opaque.
QString css(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb)
                            : u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Takes the colour by value, so the theme's own member is left untouched. The alpha is replaced,
// not multiplied. For example, text at alpha 97 is about 38 % opaque, which is the disabled ink.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Makes the style read again a property just set on the widget. Style-sheet rules with property
// selectors are matched when a widget is polished, so without the unpolish and polish a new kind,
// card or ground would not show until the next theme change.
void repolish(QWidget *widget)
{
    // A widget not yet polished will be polished before it is first shown, with its properties as
    // they are then, so there is nothing to redo here.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// The text styles: size in pixels, weight, italic, letter spacing, colour role and its opacity; a size of
// 0 is the application font's own, times scale (the small lines of cards and badges, which follow the
// desktop's font size as the lists around them do).
struct TextStyleRow
{
    // The value stored in a widget's textStyle property and compared by restyle. The row's
    // position in the array is its TextStyle value.
    const char *name;
    // 0 means the size comes from the application font times scale, unless the caller gives a
    // size.
    int pixelSize;
    QFont::Weight weight;
    bool italic;
    qreal letterSpacing;
    // A pointer to the AppTheme member that supplies the colour. The same row therefore yields the
    // light or the dark colour, depending on which theme ink() is called on.
    QColor AppTheme::*ink;
    // Replaces the alpha of that colour rather than scaling it. For example, drawerItem reads
    // onNavigationMuted, which has alpha 170, and sets 178.
    int alpha;
    // Read only when neither the row nor the caller gives a pixel size; rows with a fixed size
    // keep the default of 1.
    qreal scale = 1.0;
};

// Indexed by TextStyle, so the rows must follow the enum's order. The assertion below checks only
// the count, not the order.
const TextStyleRow textStyles[] = {
    {"displayLarge", 57, QFont::Bold, false, 0, &AppTheme::text, 255},
    {"titleLarge", 22, QFont::DemiBold, false, 0, &AppTheme::text, 255},
    {"titleMedium", 16, QFont::Medium, false, 0, &AppTheme::text, 255},
    {"bodyLarge", 16, QFont::Normal, false, 0, &AppTheme::text, 255},
    {"bodyMedium", 14, QFont::Normal, false, 0, &AppTheme::mutedText, 255},
    {"entryTitle", 26, QFont::ExtraBold, false, 0, &AppTheme::navy, 255},
    {"entrySubtitle", 14, QFont::Normal, false, 0, &AppTheme::entryMuted, 255},
    {"headerTitle", 18, QFont::Bold, false, 0, &AppTheme::text, 255},
    {"barTitle", 20, QFont::DemiBold, false, 0, &AppTheme::text, 255},
    {"cardTitle", 16, QFont::Bold, false, 0, &AppTheme::text, 255},
    {"strong", 14, QFont::Bold, false, 0, &AppTheme::text, 255},
    {"caption", 12, QFont::Normal, false, 0, &AppTheme::mutedText, 255},
    {"label", 13, QFont::Normal, false, 0, &AppTheme::text, 255},
    {"emptyState", 15, QFont::DemiBold, false, 0, &AppTheme::mutedText, 255},
    {"mutedTitle", 20, QFont::Bold, false, 0, &AppTheme::mutedText, 255},
    {"mutedNote", 13, QFont::Normal, false, 0, &AppTheme::mutedText, 255},
    {"navigationItem", 13, QFont::Normal, false, 0, &AppTheme::onNavigationMuted, 170},
    {"drawerItem", 14, QFont::Normal, false, 0, &AppTheme::onNavigationMuted, 178},
    {"navigationTab", 13, QFont::DemiBold, false, 0, &AppTheme::onNavigationMuted, 170},
    {"navigationTitle", 18, QFont::DemiBold, false, 0, &AppTheme::onNavigation, 255},
    {"navigationChip", 12, QFont::Normal, false, 0, &AppTheme::onNavigation, 220},
    {"drawerBrand", 18, QFont::Bold, false, 2.5, &AppTheme::onNavigation, 255},
    {"drawerRole", 13, QFont::DemiBold, false, 0, &AppTheme::onNavigation, 255},
    {"drawerHotel", 11, QFont::Normal, false, 0, &AppTheme::onNavigation, 140},
    {"brandTitle", 28, QFont::Black, false, 6, &AppTheme::onNavigation, 255},
    {"brandSlogan", 14, QFont::Normal, true, 0, &AppTheme::brandSlogan, 255},
    {"button", 15, QFont::Bold, false, 0, &AppTheme::onPrimary, 255},
    {"fieldText", 16, QFont::Normal, false, 0, &AppTheme::text, 255},
    {"fieldLabel", 12, QFont::Normal, false, 0, &AppTheme::mutedText, 255},
    {"errorText", 13, QFont::Normal, false, 0, &AppTheme::error, 255},
    {"messageText", 14, QFont::Normal, false, 0, &AppTheme::onNavigation, 255},
    {"small", 0, QFont::Normal, false, 0, &AppTheme::mutedText, 255, 0.85},
    {"smallStrong", 0, QFont::Bold, false, 0, &AppTheme::text, 255, 0.85},
    {"badge", 0, QFont::Bold, false, 0, &AppTheme::onNavigation, 255, 0.8},
    {"tiny", 0, QFont::Normal, false, 0, &AppTheme::text, 255, 0.8},
    {"detail", 0, QFont::Normal, false, 0, &AppTheme::mutedText, 255, 0.9},
    {"detailStrong", 0, QFont::Bold, false, 0, &AppTheme::text, 255, 0.95},
    {"listStrong", 0, QFont::Bold, false, 0, &AppTheme::text, 255, 1.0},
    {"listFigure", 0, QFont::Bold, false, 0, &AppTheme::text, 255, 1.05},
    {"figure", 0, QFont::Bold, false, 0, &AppTheme::text, 255, 1.3},
};
// Breaks the build when a style is added to the enum without a row, or a row without a style. Two
// rows swapped would still pass.
static_assert(std::size(textStyles) == size_t(AppTheme::TextStyle::Figure) + 1);

// Indexed by ButtonKind. The empty first value is the default raised button: it matches no kind
// selector in the sheet, so only the plain QPushButton rules apply to it.
const char *const buttonKinds[] = {"",          "filled", "text",       "outlined", "brand", "brandTall",
                                   "prominent", "link",   "navigation", "round",    "period"};
static_assert(std::size(buttonKinds) == size_t(AppTheme::ButtonKind::Period) + 1);

// The values matched by the sheet's QWidget[ground=...] rules, indexed by Ground; "none" makes the
// background transparent.
const char *const grounds[] = {"page", "reading", "card", "entry", "topBar", "drawer", "band", "none"};
static_assert(std::size(grounds) == size_t(AppTheme::Ground::None) + 1);

// Colour and font of a widget with a text style, from the theme in force.
void restyle(QWidget *widget)
{
    // setTextStyle stores the name as a byte array. After setInk clears the property, it converts
    // to an empty array that matches no row, so the widget is left as it is.
    const QByteArray name = widget->property("textStyle").toByteArray();
    // A linear search through the 40 rows by name, comparing each row's C string with the stored
    // bytes.
    for (size_t i = 0; i < std::size(textStyles); ++i) {
        if (name != textStyles[i].name)
            continue;
        // The row's index converts back to the enum, which relies on the array order matching
        // TextStyle.
        const auto style = AppTheme::TextStyle(i);
        // textSize holds the caller's override, or 0 for none; with 0, font() falls back to the
        // row's own size or scale.
        widget->setFont(AppTheme::font(style, widget->property("textSize").toInt()));
        QPalette palette = widget->palette();
        // Taken from the theme in force, which apply() has already switched when it calls this.
        const QColor ink = AppTheme::current().ink(style);
        // The same ink goes to all three text roles, so a label, an input or a button with this
        // style shows it, whichever role its style paints text with.
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, ink);
        // A palette set on the widget no longer takes these roles from the application palette,
        // which is why apply() has to call restyle again on each theme change.
        widget->setPalette(palette);
        return;
    }
}

// The one style sheet of both themes: "%name" stands for a colour of the theme, "%variant" for "light" or
// "dark" (the arrow pictures of spin boxes and combo boxes).
constexpr auto styleSheetTemplate =
    // Cards, top bars, dividers, grounds.
    "QFrame[card=\"true\"] { background-color: %fill; border: 1px solid %border; border-radius: 12px; }"
    "QFrame[card=\"positive\"] { background-color: %fill; border: 1px solid %positiveLine;"
    " border-radius: 12px; }"
    "QFrame[card=\"negative\"] { background-color: %fill; border: 1px solid %negativeLine;"
    " border-radius: 12px; }"
    "QFrame[card=\"pending\"] { background-color: %fill; border: 1px solid %pendingLine;"
    " border-radius: 12px; }"
    "QMenuBar, QToolBar { background-color: %topBar; color: %topBarText; border: none; }"
    // Why a form's request failed: the failure colour at 7 % behind, at 25 % for the outline.
    "ErrorBox { background-color: %failureTint; border: 1px solid %failureLine;"
    " border-radius: 10px; }"
    // By class and parent: a selector on a property reads it on every widget the sheet polishes, and one
    // on an ancestor's property reads it on every ancestor of every label.
    "ErrorBox > QLabel { background: transparent; border: none; }"
    "QFrame[divider=\"true\"] { background-color: %border; border: none; }"
    "QFrame[divider=\"navigation\"] { background-color: %navigationLine; border: none; }"
    "QWidget[ground=\"page\"] { background-color: %background; }"
    "QWidget[ground=\"reading\"] { background-color: %reading; }"
    "QWidget[ground=\"card\"] { background-color: %fill; }"
    "QWidget[ground=\"entry\"] { background-color: %onNavigation; }"
    "QWidget[ground=\"topBar\"] { background-color: %fill; border: none; border-bottom: 1px solid %border; }"
    "QWidget[ground=\"drawer\"] { background-color: %drawer; }"
    "QWidget[ground=\"band\"] { background-color: %navy; }"
    "QWidget[ground=\"none\"] { background: transparent; }"
    "QScrollArea[ground] { border: none; }"
    // Buttons by kind: raised (the default), filled, text, outlined.
    "QPushButton { background-color: %raisedButton; color: %raisedButtonText; border: 1px solid %border;"
    " border-radius: 18px; padding: 8px 20px; min-height: 20px; }"
    "QPushButton:hover { background-color: %selection; }"
    "QPushButton[kind=\"filled\"] { background-color: %primary; color: %onPrimary; border-color: %primary;"
    " font-weight: 600; }"
    "QPushButton[kind=\"filled\"]:hover { background-color: %primaryHover; }"
    "QPushButton[kind=\"text\"] { background-color: transparent; color: %accentText; border-color: "
    "transparent;"
    " padding: 8px 12px; }"
    "QPushButton[kind=\"text\"]:hover { background-color: %selection; }"
    "QPushButton[kind=\"outlined\"] { background-color: transparent; color: %accentText;"
    " border: 1px solid %outlinedBorder; font-weight: 600; }"
    "QPushButton[kind=\"outlined\"]:hover { background-color: %selection; }"
    "QPushButton:disabled, QPushButton[kind=\"filled\"]:disabled { background-color: %disabledFill;"
    " color: %disabledText; border-color: transparent; }"
    "QPushButton[kind=\"text\"]:disabled, QPushButton[kind=\"outlined\"]:disabled"
    " { background-color: transparent; color: %disabledText; border-color: %disabledFill; }"
    // A busy button keeps its colours while its ring turns.
    "QPushButton[kind=\"filled\"][busy=\"true\"]:disabled, "
    "QPushButton[kind=\"prominent\"][busy=\"true\"]:disabled"
    " { background-color: %primary; color: %onPrimary; }"
    // The main actions of the entry pages and of full pages, and links.
    "QPushButton[kind=\"brand\"], QPushButton[kind=\"brandTall\"] { background-color: %navy; color: "
    "%onPrimary;"
    " border: none; border-radius: 12px; padding: 16px 24px; font-size: 15px; font-weight: 700; }"
    "QPushButton[kind=\"brandTall\"] { padding: 22px 24px; }"
    "QPushButton[kind=\"brand\"]:hover, QPushButton[kind=\"brandTall\"]:hover { background-color: "
    "%navyHover; }"
    "QPushButton[kind=\"brand\"]:pressed, QPushButton[kind=\"brandTall\"]:pressed"
    " { background-color: %navyPressed; }"
    "QPushButton[kind=\"brand\"]:disabled, QPushButton[kind=\"brandTall\"]:disabled"
    " { background-color: %brandDisabled; color: %onPrimary; }"
    "QPushButton[kind=\"prominent\"] { background-color: %primary; color: %onPrimary; border: none;"
    " border-radius: 12px; padding: 14px 24px; font-size: 15px; font-weight: 600; }"
    "QPushButton[kind=\"prominent\"]:hover { background-color: %primaryHover; }"
    "QPushButton[kind=\"prominent\"]:disabled { background-color: %border; color: %mutedText; }"
    "QPushButton[kind=\"link\"] { background: transparent; color: %link; border: none; padding: 6px;"
    " min-height: 0; font-size: 13px; }"
    "QPushButton[kind=\"link\"]:hover { background: transparent; text-decoration: underline; }"
    "QPushButton[kind=\"link\"]:disabled { background: transparent; color: %disabledText; }"
    "QToolButton { color: %accentText; background-color: transparent; border: none; border-radius: 6px;"
    " padding: 4px; }"
    "QToolButton:hover { background-color: %selection; }"
    "QToolButton[kind=\"navigation\"], QToolButton[kind=\"round\"] { border: none; padding: 0;"
    " background: transparent; }"
    "QToolButton[kind=\"navigation\"]:hover, QToolButton[kind=\"navigation\"]:focus"
    " { background-color: %navigationOpen; }"
    "QToolButton[kind=\"round\"]:hover, QToolButton[kind=\"round\"]:focus { background-color: %hover; }"
    "QToolButton[kind=\"period\"] { color: %onNavigation; background-color: rgba(255, 255, 255, 46);"
    " border: 1px solid rgba(255, 255, 255, 90); border-radius: 12px; padding: 4px 12px; }"
    "QToolButton[kind=\"period\"]:hover, QToolButton[kind=\"period\"]:focus"
    " { background-color: rgba(255, 255, 255, 72); }"
    "QToolButton[kind=\"period\"]:checked { color: %navy; background-color: %onNavigation; font-weight: "
    "bold; }"
    // Inputs.
    "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox { background-color: %fill;"
    " color: %text; border: 1px solid %border; border-radius: 8px; padding: 6px 8px; }"
    "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus"
    " { border-color: %primary; }"
    "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,"
    " QComboBox:disabled { color: %disabledText; }"
    "QLineEdit[field=\"true\"] { background: transparent; border: none; padding: 0; color: %text;"
    " selection-background-color: %primary; }"
    "QComboBox::drop-down { border: none; width: 24px; }"
    "QAbstractSpinBox { padding-right: 22px; }"
    "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 20px;"
    " border: none; background: transparent; }"
    "QAbstractSpinBox::up-button { subcontrol-position: top right; }"
    "QAbstractSpinBox::down-button { subcontrol-position: bottom right; }"
    "QDateTimeEdit::drop-down { subcontrol-origin: border; subcontrol-position: center right; width: 20px;"
    " border: none; background: transparent; }"
    "QAbstractSpinBox::up-arrow { image: url(:/assets/theme/arrow_up_%variant.svg);"
    " width: 10px; height: 6px; }"
    "QAbstractSpinBox::down-arrow, QComboBox::down-arrow, QDateTimeEdit::down-arrow"
    " { image: url(:/assets/theme/arrow_down_%variant.svg); width: 10px; height: 6px; }"
    "QComboBox QAbstractItemView { background-color: %fill; color: %text; border: 1px solid %border;"
    " selection-background-color: %selection; selection-color: %text; }"
    // Tabs; the module screens' tabs on the navy band.
    "QTabWidget::pane { border: none; border-top: 1px solid %border; }"
    "QTabBar::tab { background: transparent; color: %mutedText; border: none;"
    " border-bottom: 3px solid transparent; padding: 10px 16px; }"
    "QTabBar::tab:hover { background-color: %selection; }"
    "QTabBar::tab:selected { color: %accentText; border-bottom-color: %accentText; font-weight: 600; }"
    "QTabBar[navigation=\"true\"] { background: transparent; }"
    "QTabBar[navigation=\"true\"]::tab { background: transparent; border: none; color: %onNavigationMuted;"
    " padding: 12px 18px 13px 18px; font-size: 13px; font-weight: 600; }"
    "QTabBar[navigation=\"true\"]::tab:selected, QTabBar[navigation=\"true\"]::tab:hover"
    " { color: %onNavigation; background: transparent; }"
    // Its scroll arrows, by their parent.
    "QTabBar[navigation=\"true\"] > QToolButton { background: %navy; border: none; color: %onNavigation; }"
    // The calendar's header: its month and year on the primary colour it is painted in.
    "#qt_calendar_navigationbar { background-color: %primary; }"
    "#qt_calendar_navigationbar QToolButton { color: %onPrimary; font-weight: 600; padding: 2px 6px; }"
    "#qt_calendar_navigationbar QToolButton:hover { background-color: rgba(255, 255, 255, 46); }"
    "#qt_calendar_navigationbar QToolButton::menu-indicator { image: none; width: 0; }"
    // Menus; the navigation's drop-downs.
    "QMenuBar::item { background: transparent; padding: 6px 12px; }"
    "QMenuBar::item:selected { background-color: %selection; border-radius: 6px; }"
    "QMenu { background-color: %fill; color: %text; border: 1px solid %border; padding: 4px; }"
    "QMenu::item { padding: 6px 24px 6px 16px; border-radius: 4px; }"
    "QMenu::item:selected { background-color: %selection; }"
    "QMenu::item:disabled { color: %disabledText; }"
    "QMenu::separator { height: 1px; background: %border; margin: 4px 8px; }"
    "QMenu[navigation=\"true\"] { background-color: %surface; padding: 6px 0; }"
    "QMenu[navigation=\"true\"]::item { color: %text; padding: 9px 28px 9px 12px; min-height: 18px;"
    " font-size: 13px; border-radius: 0; }"
    "QMenu[navigation=\"true\"]::icon { padding-left: 14px; }"
    "QMenu[navigation=\"true\"]::separator { margin: 4px 0; }"
    // Lists and tables.
    "QAbstractItemView { background-color: %fill; color: %text; alternate-background-color: %background;"
    " gridline-color: %border; selection-background-color: %selection; selection-color: %text; }"
    "QTableCornerButton::section { background-color: %background; border: none;"
    " border-bottom: 1px solid %border; }"
    "QHeaderView::section { background-color: %background; color: %mutedText; border: none;"
    " border-bottom: 1px solid %border; padding: 6px 8px; font-weight: 600; }"
    "QToolTip { background-color: %fill; color: %text; border: 1px solid %border; padding: 4px; }";
} // namespace

namespace {
// Fusion, with the outline of check boxes and radio buttons in the theme's outline: Fusion derives it
// from the window colour, which leaves an unticked box nearly invisible on the dark theme's fields.
class ThemeStyle : public QProxyStyle
{
public:
    // The proxy takes ownership of the Fusion style it wraps. Every call that is not overridden
    // here goes straight to Fusion.
    ThemeStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    {
        setObjectName(u"bivoraTheme"_s);
    }

    // The chosen tab's title is bolder, so wider: a tab bar laid out at its own width lays its tabs out
    // again when another is chosen, and takes the new width rather than hide a title behind its arrows.
    void polish(QWidget *widget) override
    {
        // Fusion and the style sheet polish the widget first; only tab bars get anything more.
        QProxyStyle::polish(widget);
        auto *bar = qobject_cast<QTabBar *>(widget);
        // The property marks a bar that is already hooked. polish runs again on every repolish and
        // on every change of style sheet, and without the mark each run would add one more
        // connection.
        if (!bar || bar->property("suitLeChoix").toBool())
            return;
        bar->setProperty("suitLeChoix", true);
        // The bar is the connection's context, so the connection ends when the bar is destroyed.
        QObject::connect(bar, &QTabBar::currentChanged, bar, [bar](int index) {
            // index is -1 when the bar has no current tab; then there is no title to set again,
            // and only the size hint is refreshed.
            if (index >= 0)
                bar->setTabText(index, bar->tabText(index)); // lays the tabs out anew
            // Tells the layout that the bar's size hint has changed, so a bar sized to its
            // contents grows to fit the bolder title.
            bar->updateGeometry();
        });
    }
    using QProxyStyle::polish;

    // Fusion draws its indicator first, then a one-pixel outline goes over it in the current
    // theme's outline colour. Every other primitive passes through unchanged.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            return;
        // Saved and restored around the outline, so the pen, brush and render hint do not carry
        // over to whatever the painter draws next.
        painter->save();
        // Antialiasing only for the radio button's circle; the check box's square, on half-pixel
        // edges, stays sharp without it.
        painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
        painter->setPen(QPen(AppTheme::current().outline, 1));
        painter->setBrush(Qt::NoBrush);
        // Moved half a pixel inwards, so a one-pixel pen centred on the edge falls wholly inside
        // the option's rectangle instead of straddling its border.
        const QRectF bord = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorCheckBox)
            painter->drawRect(bord);
        else
            painter->drawEllipse(bord);
        painter->restore();
    }
};
} // namespace

// The rows of the table live for the whole program, so the references returned here and by dark()
// stay valid.
const AppTheme &AppTheme::light()
{
    return themes[0];
}

const AppTheme &AppTheme::dark()
{
    return themes[1];
}

// The theme last passed to apply(), or the light theme if apply() has not been called yet.
const AppTheme &AppTheme::current()
{
    return *currentTheme;
}

// Builds the palette Fusion paints controls from: windows from background, fields from fill,
// buttons from raisedButton, and highlights from primary.
QPalette AppTheme::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, fill);
    p.setColor(QPalette::AlternateBase, background);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, mutedText);
    p.setColor(QPalette::Button, raisedButton);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, onPrimary);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::Link, accentText);
    p.setColor(QPalette::LinkVisited, accentText);
    p.setColor(QPalette::ToolTipBase, fill);
    p.setColor(QPalette::ToolTipText, text);
    // Fusion shades its bevels from Light, Midlight, Dark and Shadow. The dark theme derives all
    // four from border so the bevels stay close to its dark fields; the light theme uses white,
    // background and outline.
    p.setColor(QPalette::Light, darkMode ? border.lighter(130) : QColor(0xFFFFFFFF));
    p.setColor(QPalette::Midlight, darkMode ? border.lighter(115) : background);
    p.setColor(QPalette::Mid, border);
    p.setColor(QPalette::Dark, darkMode ? border.darker(130) : border.darker(115));
    p.setColor(QPalette::Shadow, darkMode ? QColor(0xFF000000) : outline);
    // Disabled text is the normal text at alpha 97, the same value as the sheet's disabledText, so
    // widgets painted from the palette and widgets painted from the sheet grey out alike.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, withAlpha(text, 97));
    // Alpha 31, the same as the sheet's disabledFill.
    p.setColor(QPalette::Disabled, QPalette::Highlight, withAlpha(text, 31));
    return p;
}

// Fills the template with this theme's colours. Derived shades, such as the hover colours and the
// translucent failure tints, are computed here rather than stored in the table.
QString AppTheme::styleSheet() const
{
    // lighter() raises the colour's HSV value by the given factor, capped at the maximum: 1.15
    // times for the dark theme's primary and 1.4 times for the light theme's.
    const QColor primaryHover = darkMode ? primary.lighter(115) : primary.lighter(140);
    // Looked up by exact name after the loop below has read a whole run of letters. A name that
    // begins another, such as primary and primaryHover, therefore never takes the wrong value, and
    // the order of the entries does not matter.
    const std::pair<QLatin1StringView, QString> values[] = {
        {"onNavigationMuted"_L1, css(onNavigationMuted)},
        {"failureTint"_L1, css(withAlpha(failure, 18))},
        {"failureLine"_L1, css(withAlpha(failure, 64))},
        {"positiveLine"_L1, css(withAlpha(AppTheme::positive(), 140))},
        {"negativeLine"_L1, css(AppTheme::negative())},
        {"pendingLine"_L1, css(AppTheme::pending())},
        {"raisedButtonText"_L1, css(raisedButtonText)},
        {"navigationOpen"_L1, css(navigationOpen)},
        {"navigationLine"_L1, css(navigationLine)},
        {"outlinedBorder"_L1, css(darkMode ? accentText : outline)},
        {"brandDisabled"_L1, css(brandDisabled)},
        {"onNavigation"_L1, css(onNavigation)},
        {"raisedButton"_L1, css(raisedButton)},
        {"primaryHover"_L1, css(primaryHover)},
        {"disabledFill"_L1, css(withAlpha(text, 31))},
        {"disabledText"_L1, css(withAlpha(text, 97))},
        {"navyPressed"_L1, css(navy.darker(120))},
        {"topBarText"_L1, css(topBarText)},
        {"accentText"_L1, css(accentText)},
        {"background"_L1, css(background)},
        {"navyHover"_L1, css(navy.lighter(118))},
        {"mutedText"_L1, css(mutedText)},
        {"selection"_L1, css(selection)},
        {"onPrimary"_L1, css(onPrimary)},
        {"primary"_L1, css(primary)},
        {"reading"_L1, css(darkMode ? background : fill)},
        {"surface"_L1, css(surface)},
        {"topBar"_L1, css(topBar)},
        {"border"_L1, css(border)},
        {"drawer"_L1, css(drawer)},
        {"hover"_L1, css(hover)},
        {"navy"_L1, css(navy)},
        {"fill"_L1, css(fill)},
        {"link"_L1, css(link)},
        {"text"_L1, css(text)},
        {"variant"_L1, darkMode ? u"dark"_s : u"light"_s},
    };
    // One pass over the template, a whole name after each "%": the sheet is built at start-up, where a
    // pass over the whole template for each name showed.
    const QLatin1StringView source(styleSheetTemplate);
    // Filled from the template in one pass, from front to back.
    QString sheet;
    // Leaves room for values longer than the names they replace; the string still grows if more is
    // needed.
    sheet.reserve(source.size() + source.size() / 4);
    // from marks where the template text not yet copied begins; at is the next '%' at or after it.
    qsizetype from = 0;
    for (qsizetype at = source.indexOf(u'%'); at >= 0; at = source.indexOf(u'%', from)) {
        // The name is the run of letters after '%'. In "%primaryHover;" the run stops at ';',
        // which gives primaryHover.
        qsizetype end = at + 1;
        while (end < source.size() && QChar::isLetter(char16_t(source.at(end).unicode())))
            ++end;
        // Empty for a '%' followed by no letter, which then matches no entry.
        const QLatin1StringView name = source.sliced(at + 1, end - at - 1);
        const auto value = std::find_if(std::begin(values), std::end(values),
                                        [name](const auto &entry) { return entry.first == name; });
        // An unknown name is copied through with its '%', unchanged. For a known name, only the
        // text before the '%' is copied, and its value follows.
        sheet += source.sliced(from, (value == std::end(values) ? end : at) - from);
        if (value != std::end(values))
            sheet += value->second;
        // Reading resumes after the name, so the same '%' is never read twice.
        from = end;
    }
    // The text after the last '%', or the whole template when it has none.
    sheet += source.sliced(from);
    return sheet;
}

namespace {
// Set once by installStyle, so the proxy style is created at most once. apply() reads it to tell
// whether the themed style is already in force.
bool themeStyleInstalled = false;
}

// QApplication takes ownership of the style given to setStyle. The flag keeps a second call from
// replacing the proxy with a new one.
void AppTheme::installStyle()
{
    if (themeStyleInstalled)
        return;
    themeStyleInstalled = true;
    QApplication::setStyle(new ThemeStyle);
}

void AppTheme::apply(bool isDark)
{
    // Switched before anything is rebuilt, because restyle, ink() and every follower read
    // current().
    currentTheme = &of(isDark);
    // Fusion draws every control from the palette, so both themes look the same on every platform.
    if (QApplication::allWidgets().isEmpty())
        installStyle();
    else if (!themeStyleInstalled &&
             QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    // Every widget that has no palette of its own takes these colours from the application
    // palette.
    QApplication::setPalette(currentTheme->palette());
    // The sheet is set on the whole application, so every widget is polished again against the new
    // colours.
    qApp->setStyleSheet(currentTheme->styleSheet());
    // Widgets with a text style carry a palette and font of their own, which the application
    // palette no longer reaches, so each one is restyled by hand from the new theme.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        if (widget->property("textStyle").isValid())
            restyle(widget);
    // Emitted last, so followers run once the palette, the sheet and the text styles are already
    // in place.
    Q_EMIT notifier().changed();
}

AppThemeNotifier &AppTheme::notifier()
{
    // A function-local static, built on first use and shared by every call to follow().
    static AppThemeNotifier notifier;
    return notifier;
}

// Runs update once now, so the widget is right from the start. It runs again on each theme change
// until context is destroyed, which also ends the connection.
void AppTheme::follow(QObject *context, const std::function<void()> &update)
{
    update();
    QObject::connect(&notifier(), &AppThemeNotifier::changed, context, update);
}

// For example, bodyLarge with no size given comes out at 16 px. badge with no size given and a 10
// pt application font comes out at 8 pt. A caller's 20 overrides either.
QFont AppTheme::font(TextStyle style, int pixelSize)
{
    const TextStyleRow &row = textStyles[int(style)];
    QFont font = QApplication::font();
    // A size from the caller wins over the row's size; the scale is used only when neither gives
    // one.
    if (pixelSize > 0 || row.pixelSize > 0)
        font.setPixelSize(pixelSize > 0 ? pixelSize : row.pixelSize);
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * row.scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * row.scale));
    font.setWeight(row.weight);
    font.setItalic(row.italic);
    // 0 keeps the application font's own spacing. drawerBrand and brandTitle are the only rows
    // that set one, at 2.5 px and 6 px.
    if (row.letterSpacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, row.letterSpacing);
    return font;
}

// Reads the row's role from this theme, not from the current one, so light().ink(s) and
// dark().ink(s) can be compared side by side.
QColor AppTheme::ink(TextStyle style) const
{
    const TextStyleRow &row = textStyles[int(style)];
    return withAlpha(this->*row.ink, row.alpha);
}

void AppTheme::makeCard(QFrame *frame, CardEdge edge)
{
    // Indexed by CardEdge. "true" is the plain card, which the sheet's card="true" rule draws with
    // the border colour.
    static const char *const edges[] = {"true", "positive", "negative", "pending"};
    static_assert(std::size(edges) == size_t(CardEdge::Pending) + 1);
    // Stored as a string so that it matches the sheet's quoted selectors.
    frame->setProperty("card", QString::fromLatin1(edges[int(edge)]));
    repolish(frame);
}

void AppTheme::setButtonKind(QAbstractButton *button, ButtonKind kind)
{
    // The value is stored as a string, matched by the sheet's kind selectors; the empty value
    // matches none of them.
    button->setProperty("kind", QString::fromLatin1(buttonKinds[int(kind)]));
    // Only these four kinds get the pointing hand. For other kinds the cursor is left as it was,
    // even when a button's kind changes later.
    if (kind == ButtonKind::Brand || kind == ButtonKind::BrandTall || kind == ButtonKind::Prominent ||
        kind == ButtonKind::Link)
        button->setCursor(Qt::PointingHandCursor);
    repolish(button);
}

void AppTheme::setTextStyle(QWidget *widget, TextStyle style, int pixelSize)
{
    // The name is what stays on the widget, so apply() can restyle it from a new theme; the
    // caller's size is kept beside it for the same reason.
    widget->setProperty("textStyle", QByteArray(textStyles[int(style)].name));
    widget->setProperty("textSize", pixelSize);
    restyle(widget);
}

namespace {
// What a widget keeps of a colour given to it (its ink, its tint): one follower of the theme per widget and
// kind, whose colour a later call replaces, so that a widget given a new colour at each update (the sign
// of a difference) keeps one follower.
class ColourKeeper : public QObject
{
public:
    // Parented to the widget, so the keeper, and with it its follow connection, is destroyed
    // together with the widget.
    ColourKeeper(QWidget *widget, const QString &kind)
        : QObject(widget)
    {
        setObjectName(kind);
        // paint is still empty here, because setInk or setTint assigns it only after the keeper is
        // built; the check skips this first run of follow().
        AppTheme::follow(this, [this] {
            if (paint)
                paint();
        });
    }

    static ColourKeeper *of(QWidget *widget, const QString &kind)
    {
        // Found by object name among direct children only. An ink keeper and a tint keeper can
        // therefore live on the same widget, and a repeated call reuses the keeper it already made
        // instead of adding another follower.
        auto *keeper = widget->findChild<ColourKeeper *>(kind, Qt::FindDirectChildrenOnly);
        return keeper ? keeper : new ColourKeeper(widget, kind);
    }

    // Replaced on every call, so the keeper's single connection always runs the latest colour.
    std::function<void()> paint;
};
} // namespace

void AppTheme::setInk(QWidget *widget, QColor AppTheme::*role)
{
    // The role is read from the theme in force each time paint runs, so the ink changes with the
    // theme.
    setInk(widget, [role] { return current().*role; });
}

void AppTheme::setInk(QWidget *widget, const QColor &color)
{
    // A fixed colour, passed through legible() each time paint runs, that is, now and on every
    // theme change.
    setInk(widget, [color] { return legible(color); });
}

void AppTheme::setInk(QWidget *widget, const std::function<QColor()> &color)
{
    // The text style keeps its font but no longer sets the colour, which would cover this one.
    if (widget->property("textStyle").isValid())
        widget->setProperty("textStyle", QVariant());
    ColourKeeper *keeper = ColourKeeper::of(widget, u"ink"_s);
    // Captures the raw widget pointer; the keeper is the widget's child, so this function never
    // outlives the widget.
    keeper->paint = [widget, color] {
        QPalette palette = widget->palette();
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, color());
        widget->setPalette(palette);
    };
    // Painted once now; from then on, the keeper's follower paints again on each theme change.
    keeper->paint();
}

void AppTheme::setTint(QWidget *widget, const QColor &color, qreal opacity)
{
    // A fixed colour: it is applied again on each theme change, but it does not change with the
    // theme.
    setTint(widget, std::function<QColor()>([color] { return color; }), opacity);
}

void AppTheme::setTint(QWidget *widget, QColor AppTheme::*role, qreal opacity)
{
    // The role is read from the theme in force each time, so the tint follows the theme.
    setTint(widget, std::function<QColor()>([role] { return current().*role; }), opacity);
}

void AppTheme::setTint(QWidget *widget, const std::function<QColor()> &color, qreal opacity)
{
    // Without auto-fill, the Window colour set below would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    ColourKeeper *keeper = ColourKeeper::of(widget, u"tint"_s);
    keeper->paint = [widget, color, opacity] {
        QPalette palette = widget->palette();
        // Only the Window role is set, so the widget's text colours, and any ink given to it, stay
        // as they are.
        palette.setColor(QPalette::Window, tint(color(), opacity));
        widget->setPalette(palette);
    };
    keeper->paint();
}

void AppTheme::makeTopBar(QWidget *bar)
{
    bar->setProperty("topBar", true);
    // Without this attribute, a plain QWidget ignores a background given to it by a style sheet.
    bar->setAttribute(Qt::WA_StyledBackground, true);
    // A sheet of the bar's own, rather than rules of the application's that every widget would be
    // matched against.
    follow(bar, [bar] {
        // The bar's own sheet is rebuilt with the current top-bar colours on every theme change.
        // Its rules reach only the bar itself and its direct label and tool-button children.
        bar->setStyleSheet(
            u"*[topBar=\"true\"] { background-color: %1; color: %2; border: none; }"
            " *[topBar=\"true\"] > QLabel, *[topBar=\"true\"] > QToolButton { color: %2; }"_s.arg(
                css(current().topBar), css(current().topBarText)));
    });
}

void AppTheme::setGround(QWidget *widget, Ground ground)
{
    widget->setProperty("ground", QString::fromLatin1(grounds[int(ground)]));
    // Needed, as for the top bar, so that the ground's background-color is painted on a plain
    // QWidget.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    repolish(widget);
}

void AppTheme::makeNavigationTabs(QTabBar *bar)
{
    // Selects the sheet's navigation tab rules; repolish makes them take effect on a bar that has
    // already been polished.
    bar->setProperty("navigation", true);
    repolish(bar);
}

void AppTheme::makeNavigationMenu(QMenu *menu)
{
    menu->setProperty("navigation", true);
    // When nothing composes windows, the menu is made opaque and fills its background from its
    // palette, instead of relying on a translucent window.
    if (!compositing()) {
        menu->setAttribute(Qt::WA_TranslucentBackground, false);
        menu->setAttribute(Qt::WA_NoSystemBackground, false);
        menu->setAutoFillBackground(true);
    }
    repolish(menu);
}

bool AppTheme::compositing()
{
    // Any platform other than X11 counts as composited, except offscreen, which puts nothing on a
    // screen.
    if (QGuiApplication::platformName() != u"xcb")
        return QGuiApplication::platformName() != u"offscreen";
#ifdef BIVORA_XCB
    // A compositing manager owns the selection _NET_WM_CM_S<n> of the screen it composes (the number after
    // the dot of DISPLAY, 0 without one), as the window managers' conventions say.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // No X11 interface, or no connection through it, is taken as no compositor.
    if (!connection)
        return false;
    const QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype point = display.lastIndexOf(u'.');
    // For example, DISPLAY ":0.1" gives screen 1, while ":0" and "host.lan:0" give 0, because only
    // a dot after the last ':' counts.
    const int screen = point > display.lastIndexOf(u':') ? display.mid(point + 1).toInt() : 0;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // With only_if_exists set, the atom is not created. If no client has ever made it, the reply
    // is XCB_ATOM_NONE, which means no compositor.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, quint16(name.size()), name.constData()), nullptr);
    // A failed request gives a null reply, which is read as no compositor.
    if (!atom)
        return false;
    const bool exists = atom->atom != XCB_ATOM_NONE;
    xcb_get_selection_owner_reply_t *owner =
        exists ? xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                               nullptr)
               : nullptr;
    // The selection is claimed only when it has an owning window.
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    // XCB replies are allocated with malloc and released with free; freeing a null owner reply
    // does nothing.
    std::free(owner);
    std::free(atom);
    return owned;
#else
    // Built without XCB there is no way to ask, so an X11 session is treated as having no
    // compositor.
    return false;
#endif
}

void AppTheme::makeRoundButton(QToolButton *button, ButtonKind kind, int diameter)
{
    // Same kind property as setButtonKind, but with no repolish and no cursor rule; the cursor is
    // set below for every kind.
    button->setProperty("kind", QString::fromLatin1(buttonKinds[int(kind)]));
    button->setAutoRaise(true);
    // A fixed square, so the corner radius of half the diameter set below makes a circle.
    button->setFixedSize(diameter, diameter);
    // The icon is 11/20 of the diameter in integer arithmetic. For example, a diameter of 36 gives
    // 19 px, because 396 / 20 = 19.8 is truncated.
    button->setIconSize(QSize(diameter * 11 / 20, diameter * 11 / 20));
    button->setCursor(Qt::PointingHandCursor);
    // Only the corners are the button's own: its colours come from the application's sheet.
    button->setStyleSheet(u"QToolButton { border-radius: %1px; }"_s.arg(diameter / 2));
}

QToolButton *AppTheme::roundIconButton(char16_t glyph, QColor AppTheme::*role, const QString &action,
                                       int diameter, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // The action text serves as both the accessible name and the tooltip, since the button shows
    // only an icon.
    button->setAccessibleName(action);
    button->setToolTip(action);
    button->setIcon(MaterialIcons::icon(glyph, role));
    makeRoundButton(button, ButtonKind::Round, diameter);
    return button;
}

QPushButton *AppTheme::filledButton(char16_t glyph, const QString &text, const QString &objectName,
                                    QWidget *parent, const QColor &accent, const QString &action)
{
    // The icon is drawn in the onPrimary role, the same colour the sheet gives a filled button's
    // text.
    auto *button = new QPushButton(MaterialIcons::icon(glyph, &AppTheme::onPrimary), text, parent);
    button->setObjectName(objectName);
    // Falls back to the visible text when no separate action is given.
    button->setAccessibleName(action.isEmpty() ? text : action);
    setButtonKind(button, ButtonKind::Filled);
    // An invalid colour, such as a default-constructed QColor, keeps the theme's filled colours.
    if (accent.isValid())
        setAccent(button, accent);
    return button;
}

QFrame *AppTheme::divider(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QFrame(parent);
    // Matches the sheet's divider="true" rule, which fills the line with the border colour.
    line->setProperty("divider", true);
    // NoFrame, so the only thing that shows is the sheet's one-pixel background.
    line->setFrameShape(QFrame::NoFrame);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

QFrame *AppTheme::navigationDivider(QWidget *parent)
{
    QFrame *line = divider(Qt::Horizontal, parent);
    // Replaces the property with the navigation value, so the same line takes the sheet's
    // navigationLine colour instead of the border colour.
    line->setProperty("divider", u"navigation"_s);
    return line;
}
