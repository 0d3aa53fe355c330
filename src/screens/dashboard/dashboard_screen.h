// The main window's content: module navigation and the current module's screen.
#pragma once

#include <QWidget>

#include <functional>

class AuthService;

class DashboardScreen : public QWidget
{
    Q_OBJECT

public:
    DashboardScreen(AuthService &auth, bool isDark, std::function<void()> onToggleTheme,
                    QWidget *parent = nullptr);

    // The root view hands the new flag over after a theme switch.
    void setDark(bool isDark);

private:
    AuthService &_auth;
    bool _isDark;
    std::function<void()> _onToggleTheme;
};
