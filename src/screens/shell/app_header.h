// The top bar of the narrow layout: the drawer's menu button, the module's title, theme and user buttons.
#pragma once

#include <QWidget>

#include <functional>

class AuthService;
class QLabel;
class QToolButton;
class ThemeButton;
class UserMenu;

class AppHeader : public QWidget
{
    Q_OBJECT

public:
    AppHeader(AuthService &auth, QString titre, std::function<void()> onToggleTheme,
              std::function<void()> onOuvrirMenu, QWidget *parent = nullptr);

    void setTitre(const QString &titre);
    QString titre() const;

    QSize sizeHint() const override;

private:
    std::function<void()> _onOuvrirMenu;
    QToolButton *_menu;
    QLabel *_titre;
    ThemeButton *_theme;
    QToolButton *_cloche;
    UserMenu *_user;
};
