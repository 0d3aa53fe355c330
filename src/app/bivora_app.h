// The root view: the application's window, showing the sign-in screen or the main window as the
// session decides, with full-screen pages pushed above.
#pragma once

#include <QPointer>
#include <QWidget>

class AuthService;
class PageStack;
class QVBoxLayout;

class BivoraApp : public QWidget
{
    Q_OBJECT

public:
    // Applies the theme isDark at once, so that the first frame already has it.
    BivoraApp(AuthService &auth, bool isDark, QWidget *parent = nullptr);

    bool isDark() const { return _isDark; }
    // Switches the whole application to the other theme and saves the choice ("theme_mode") at once.
    void toggleTheme();

    PageStack &pages() const { return *_pages; }
    // The sign-in screen or the main window, whichever the session currently calls for.
    QWidget *ecranRacine() const { return _ecran; }

    // Sized and placed for the screen it opens on: 1280 × 800 where the screen has the room, else the
    // screen's available area, so that the window's foot is never under the screen's edge or a taskbar.
    void placerSurEcran();

    // The workstation's saved theme choice: "theme_mode", absent counting as light.
    static bool themeSombreEnregistre();
    // French of France for dates, numbers and Qt's own dialogs and pickers (once per process).
    static void installerFrancais();

private:
    void _suivreSession();

    AuthService &_auth;
    bool _isDark;
    PageStack *_pages;
    QVBoxLayout *_racine;
    QPointer<QWidget> _ecran;
};
