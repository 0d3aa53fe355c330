// The light and dark themes: one table of colours, applied to the whole application as a palette and
// one style sheet, and read by screens that pick colours themselves.
#include "widgets/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

namespace {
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
        .mutedText = QColor(0xFF6B7C93),
        .border = QColor(0xFFDDE3EC),
        .fill = QColor(0xFFFFFFFF),
        .gold = QColor(0xFFC9A84C),
        .success = QColor(0xFF27AE60),
        .failure = QColor(0xFFE74C3C),
        .topBar = QColor(0xFFFFFFFF),
        .topBarText = QColor(0xFF1C2B3A),
        .raisedButton = QColor(0xFFFFFFFF),
        .raisedButtonText = QColor(0xFF1A3A5C),
        .accentText = QColor(0xFF1A3A5C),
        .selection = QColor(0xFFE3EAF2),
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
        .topBar = QColor(0xFF1C2B3A),
        .topBarText = QColor(0xFFECF0F5),
        .raisedButton = QColor(0xFF243648),
        .raisedButtonText = QColor(0xFFFFFFFF),
        .accentText = QColor(0xFF2E6DA4),
        .selection = QColor(0xFF2C3E50),
    },
};

const AppTheme *currentTheme = &themes[0];

QString css(const QColor &c)
{
    return c.alpha() == 255
               ? c.name(QColor::HexRgb)
               : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void repolish(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// The one style sheet of both themes: "%name" stands for a colour of the theme, "%variant" for "light" or
// "dark" (the arrow pictures of spin boxes and combo boxes).
constexpr auto styleSheetTemplate =
    // Cards, top bars, dividers.
    "QFrame[card=\"true\"] { background-color: %fill; border: 1px solid %border; border-radius: 12px; }"
    "QMenuBar, QToolBar, QWidget[topBar=\"true\"] { background-color: %topBar; color: %topBarText;"
    " border: none; }"
    "QWidget[topBar=\"true\"] QLabel, QWidget[topBar=\"true\"] QToolButton { color: %topBarText; }"
    "QFrame[divider=\"true\"] { background-color: %border; border: none; }"
    // Text styles.
    "QLabel[textStyle=\"displayLarge\"] { color: %text; font-size: 57px; font-weight: 700; }"
    "QLabel[textStyle=\"titleLarge\"] { color: %text; font-size: 22px; font-weight: 600; }"
    "QLabel[textStyle=\"titleMedium\"] { color: %text; font-size: 16px; font-weight: 500; }"
    "QLabel[textStyle=\"bodyLarge\"] { color: %text; font-size: 16px; }"
    "QLabel[textStyle=\"bodyMedium\"] { color: %mutedText; font-size: 14px; }"
    // Buttons by kind: raised (the default), filled, text, outlined.
    "QPushButton { background-color: %raisedButton; color: %raisedButtonText; border: 1px solid %border;"
    " border-radius: 18px; padding: 8px 20px; min-height: 20px; }"
    "QPushButton:hover { background-color: %selection; }"
    "QPushButton[kind=\"filled\"] { background-color: %primary; color: %onPrimary; border-color: %primary; }"
    "QPushButton[kind=\"filled\"]:hover { background-color: %primaryHover; }"
    "QPushButton[kind=\"text\"] { background-color: transparent; color: %accentText; border-color: "
    "transparent;"
    " padding: 8px 12px; }"
    "QPushButton[kind=\"text\"]:hover { background-color: %selection; }"
    "QPushButton[kind=\"outlined\"] { background-color: transparent; color: %accentText;"
    " border: 1px solid %outlinedBorder; }"
    "QPushButton[kind=\"outlined\"]:hover { background-color: %selection; }"
    "QPushButton:disabled, QPushButton[kind=\"filled\"]:disabled { background-color: %disabledFill;"
    " color: %disabledText; border-color: transparent; }"
    "QPushButton[kind=\"text\"]:disabled, QPushButton[kind=\"outlined\"]:disabled"
    " { background-color: transparent; color: %disabledText; border-color: %disabledFill; }"
    "QToolButton { color: %accentText; background-color: transparent; border: none; border-radius: 6px;"
    " padding: 4px; }"
    "QToolButton:hover { background-color: %selection; }"
    // Inputs.
    "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox { background-color: %fill;"
    " color: %text; border: 1px solid %border; border-radius: 8px; padding: 6px 8px; }"
    "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus"
    " { border-color: %primary; }"
    "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,"
    " QComboBox:disabled { color: %disabledText; }"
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
    // Tabs.
    "QTabWidget::pane { border: none; border-top: 1px solid %border; }"
    "QTabBar::tab { background: transparent; color: %mutedText; border: none;"
    " border-bottom: 3px solid transparent; padding: 10px 16px; }"
    "QTabBar::tab:hover { background-color: %selection; }"
    "QTabBar::tab:selected { color: %accentText; border-bottom-color: %accentText; font-weight: 600; }"
    // Menus.
    "QMenuBar::item { background: transparent; padding: 6px 12px; }"
    "QMenuBar::item:selected { background-color: %selection; border-radius: 6px; }"
    "QMenu { background-color: %fill; color: %text; border: 1px solid %border; padding: 4px; }"
    "QMenu::item { padding: 6px 24px 6px 16px; border-radius: 4px; }"
    "QMenu::item:selected { background-color: %selection; }"
    "QMenu::item:disabled { color: %disabledText; }"
    "QMenu::separator { height: 1px; background: %border; margin: 4px 8px; }"
    // Lists and tables.
    "QAbstractItemView { background-color: %fill; color: %text; alternate-background-color: %background;"
    " gridline-color: %border; selection-background-color: %selection; selection-color: %text; }"
    "QTableCornerButton::section { background-color: %background; border: none;"
    " border-bottom: 1px solid %border; }"
    "QHeaderView::section { background-color: %background; color: %mutedText; border: none;"
    " border-bottom: 1px solid %border; padding: 6px 8px; font-weight: 600; }"
    "QToolTip { background-color: %fill; color: %text; border: 1px solid %border; padding: 4px; }";
} // namespace

const AppTheme &AppTheme::light()
{
    return themes[0];
}

const AppTheme &AppTheme::dark()
{
    return themes[1];
}

const AppTheme &AppTheme::current()
{
    return *currentTheme;
}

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
    p.setColor(QPalette::Light, darkMode ? border.lighter(130) : QColor(0xFFFFFFFF));
    p.setColor(QPalette::Midlight, darkMode ? border.lighter(115) : background);
    p.setColor(QPalette::Mid, border);
    p.setColor(QPalette::Dark, darkMode ? border.darker(130) : border.darker(115));
    p.setColor(QPalette::Shadow, darkMode ? QColor(0xFF000000) : outline);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, withAlpha(text, 97));
    p.setColor(QPalette::Disabled, QPalette::Highlight, withAlpha(text, 31));
    return p;
}

QString AppTheme::styleSheet() const
{
    QString sheet = QString::fromLatin1(styleSheetTemplate);
    const QColor primaryHover = darkMode ? primary.lighter(115) : primary.lighter(140);
    // Longest names first, so that "%primaryHover" is not taken for "%primary".
    const std::pair<const char *, QColor> values[] = {
        {"%raisedButtonText", raisedButtonText},
        {"%outlinedBorder", darkMode ? accentText : outline},
        {"%raisedButton", raisedButton},
        {"%primaryHover", primaryHover},
        {"%disabledFill", withAlpha(text, 31)},
        {"%disabledText", withAlpha(text, 97)},
        {"%topBarText", topBarText},
        {"%accentText", accentText},
        {"%background", background},
        {"%mutedText", mutedText},
        {"%selection", selection},
        {"%onPrimary", onPrimary},
        {"%primary", primary},
        {"%topBar", topBar},
        {"%border", border},
        {"%fill", fill},
        {"%text", text},
    };
    for (const auto &[name, colour] : values)
        sheet.replace(QLatin1StringView(name), css(colour));
    sheet.replace(QLatin1StringView("%variant"),
                  darkMode ? QLatin1StringView("dark") : QLatin1StringView("light"));
    return sheet;
}

void AppTheme::apply(bool isDark)
{
    currentTheme = &of(isDark);
    // Fusion draws every control from the palette, so both themes look the same on every platform.
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(currentTheme->palette());
    qApp->setStyleSheet(currentTheme->styleSheet());
}

void AppTheme::makeCard(QFrame *frame)
{
    frame->setProperty("card", true);
    repolish(frame);
}

void AppTheme::setButtonKind(QAbstractButton *button, ButtonKind kind)
{
    static const char *const names[] = {"", "filled", "text", "outlined"};
    button->setProperty("kind", QString::fromLatin1(names[int(kind)]));
    repolish(button);
}

void AppTheme::setTextStyle(QLabel *label, TextStyle style)
{
    static const char *const names[] = {"displayLarge", "titleLarge", "titleMedium", "bodyLarge",
                                        "bodyMedium"};
    label->setProperty("textStyle", QString::fromLatin1(names[int(style)]));
    repolish(label);
}

void AppTheme::makeTopBar(QWidget *bar)
{
    bar->setProperty("topBar", true);
    bar->setAttribute(Qt::WA_StyledBackground, true);
    repolish(bar);
}

QFrame *AppTheme::divider(Qt::Orientation orientation, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    line->setFrameShape(QFrame::NoFrame);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}
