// The top bar of the narrow layout: the drawer's menu button, the module's title, theme and user buttons.
#pragma once

#include <QWidget>

#include <functional>

class AuthService;
class QLabel;
class QToolButton;
class UserMenu;

class AppHeader : public QWidget
{
    Q_OBJECT

public:
    AppHeader(AuthService &auth, QString titre, std::function<void()> onToggleTheme, bool isDark,
              std::function<void()> onOuvrirMenu, QWidget *parent = nullptr);

    void setTitre(const QString &titre);
    QString titre() const;
    void setDark(bool isDark);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _appliquerTheme();

    std::function<void()> _onToggleTheme;
    std::function<void()> _onOuvrirMenu;
    bool _isDark;
    QToolButton *_menu;
    QLabel *_titre;
    QToolButton *_theme;
    QToolButton *_cloche;
    UserMenu *_user;
};
