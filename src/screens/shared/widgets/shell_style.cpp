// Colours and looks shared by the main window's menu bar, header and side drawer.
#include "screens/shared/widgets/shell_style.h"

#include "widgets/app_theme.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace ShellStyle {

// The icon takes 11/20 of the diameter by integer division: 40 gives 22 px, 36 gives 19 px.
QToolButton *boutonRond(const QString &nom, int diametre, const QString &survol, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setAutoRaise(true);
    bouton->setFixedSize(diametre, diametre);
    bouton->setIconSize(QSize(diametre * 11 / 20, diametre * 11 / 20));
    bouton->setCursor(Qt::PointingHandCursor);
    // A radius of half the diameter turns the fixed square into a circle, for example 20 px for
    // 40. Hover and keyboard focus share the survol ground, so a focused button looks like a
    // hovered one.
    bouton->setStyleSheet(
        u"QToolButton { border: none; border-radius: %1px; background: transparent; padding: 0; }"
        "QToolButton:hover, QToolButton:focus { background: %2; }"_s.arg(diametre / 2)
            .arg(survol));
    return bouton;
}

QString menuDeroulant(bool isDark)
{
    // The theme is chosen from the argument, not the current theme, so a caller can style a menu
    // for either one. Separators reuse the border colour (%2), and the selection keeps its alpha
    // through HexArgb.
    const AppTheme &theme = AppTheme::of(isDark);
    return u"QMenu { background: %1; border: 1px solid %2; padding: 6px 0; }"
           "QMenu::item { color: %3; padding: 9px 28px 9px 12px; min-height: 18px; font-size: 13px; }"
           "QMenu::item:selected { background: %4; }"
           "QMenu::icon { padding-left: 14px; }"
           "QMenu::separator { height: 1px; background: %2; margin: 4px 0; }"_s.arg(
               theme.surface.name(), theme.border.name(), theme.text.name(),
               theme.selection.name(QColor::HexArgb));
}

} // namespace ShellStyle
