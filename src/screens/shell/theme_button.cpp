// The theme switch of the menu bar and the header: a sun while the dark theme is on, a moon otherwise.
#include "screens/shell/theme_button.h"

#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

ThemeButton::ThemeButton(AppTheme::ButtonKind kind, int diametre, QWidget *parent)
    : QToolButton(parent)
    , _kind(kind)
{
    setObjectName(u"themeButton"_s);
    AppTheme::makeRoundButton(this, kind, diametre);
    // A screen reader hears a switch, on while the dark theme is.
    setCheckable(true);
    setAccessibleName(u"Thème sombre"_s);
    connect(this, &QToolButton::clicked, this, [this] {
        if (onToggle)
            onToggle();
        _suivreTheme();
    });
    AppTheme::follow(this, [this] { _suivreTheme(); });
}

void ThemeButton::_suivreTheme()
{
    const AppTheme &theme = AppTheme::current();
    const bool sombre = theme.darkMode;
    setChecked(sombre);
    const QColor couleur = _kind == AppTheme::ButtonKind::Navigation ? theme.onNavigation : theme.text;
    setIcon(MaterialIcons::icon(sombre ? MaterialIcons::lightMode : MaterialIcons::darkMode, couleur));
    setToolTip(sombre ? u"Mode clair"_s : u"Mode sombre"_s);
}
