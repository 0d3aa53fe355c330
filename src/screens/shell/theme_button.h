// The theme switch of the menu bar and the header: a sun while the dark theme is on, a moon otherwise.
#pragma once

#include "widgets/app_theme.h"

#include <QToolButton>

#include <functional>

class ThemeButton : public QToolButton
{
    Q_OBJECT

public:
    // kind: AppTheme::ButtonKind::Navigation on the menu bar, Round on the header.
    ThemeButton(AppTheme::ButtonKind kind, int diametre, QWidget *parent = nullptr);

    // Called on a press; the button shows the theme in force, whatever the call did.
    std::function<void()> onToggle;

private:
    void _suivreTheme();

    AppTheme::ButtonKind _kind;
};
