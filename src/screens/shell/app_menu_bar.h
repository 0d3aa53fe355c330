// The main window's navigation in its wide layout: nine drop-down menus, the hotel, theme and user buttons.
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class AuthService;
class QMenu;
class QScrollArea;
class QToolButton;
class ThemeButton;
class UserMenu;

class AppMenuBar : public QWidget
{
    Q_OBJECT

public:
    // onNaviguer receives a module number and a tab; the main window decides on access and reloading.
    AppMenuBar(AuthService &auth, int moduleActif, std::function<void(int module, int onglet)> onNaviguer,
               std::function<void()> onToggleTheme, QWidget *parent = nullptr);

    void setModuleActif(int module);

    int nombreMenus() const { return int(_menus.size()); }
    // The drop-down at position (0 "Planning" .. 8 "Paramètres").
    QMenu *menu(int position) const { return _menus.value(position); }
    // Position of the underlined menu, or -1 when no menu covers the module on screen.
    int menuActif() const;
    // Opens the drop-down at position below its label, closing any other one that is open.
    void ouvrirMenu(int position);
    // The positions of the menus whose labels the bar is too narrow to show whole: the button after the
    // labels lists them.
    QList<int> menusMasques() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _construireMenus();
    void _appliquerTheme();
    void _majHotel();
    int _labelSous(const QPoint &global) const;
    void _majMenusMasques();
    void _ouvrirMenusMasques();

    AuthService &_auth;
    int _moduleActif;
    std::function<void(int, int)> _onNaviguer;
    std::function<void()> _onToggleTheme;

    QScrollArea *_defilement = nullptr;
    QList<QWidget *> _labels;
    QList<QMenu *> _menus;
    QToolButton *_masques;
    QMenu *_menuMasques;
    QWidget *_hotelChip;
    ThemeButton *_theme;
    QToolButton *_cloche;
    UserMenu *_user;
};
