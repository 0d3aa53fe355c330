// The main window's content: module navigation and the current module's screen.
#include "screens/dashboard/dashboard_screen.h"

#include "services/auth_service.h"

DashboardScreen::DashboardScreen(AuthService &auth, bool isDark, std::function<void()> onToggleTheme,
                                 QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _isDark(isDark)
    , _onToggleTheme(std::move(onToggleTheme))
{
    setObjectName(QStringLiteral("dashboardScreen"));
}

void DashboardScreen::setDark(bool isDark)
{
    _isDark = isDark;
}
