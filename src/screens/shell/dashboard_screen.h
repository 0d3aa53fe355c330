// The main window's content: module navigation, the menu bar or the header and drawer, and the page of the
// module on screen.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class AppHeader;
class AppMenuBar;
class AppSidebar;
class AuthService;
class QDialog;
class QVBoxLayout;

class DashboardScreen : public QWidget
{
    Q_OBJECT

public:
    // From this width on, the menu bar; below it, the header and the side drawer.
    static constexpr int largeurMenuBar = 700;
    static constexpr int largeurTiroir = 260;
    // A module chosen again more than this many whole seconds after its last choice is created anew.
    static constexpr qint64 delaiRechargement = 60;

    // onToggleTheme: the root view's theme switch, called by the menu bar's and the header's buttons.
    DashboardScreen(AuthService &auth, std::function<void()> onToggleTheme, QWidget *parent = nullptr);

    // The window header's title of a module, or the empty text.
    static QString titreModule(int module);

    // Opens a module on a tab: the one navigation of the menus, the drawer and the restricted page. When
    // that throws away a screen holding edits not yet saved, it asks first ("Modifications non
    // enregistrées") and goes only on the user's word.
    void naviguerVers(int module, int onglet = 0);

    int moduleActif() const { return _moduleActif; }
    // The tab last asked for the module on screen.
    int ongletDemande() const { return _onglets.value(_moduleActif, 0); }
    // "nav_" + module + "_" + its reload counter.
    QString pageKey(int module) const;
    // The module's screen, the restricted-access page or an empty page.
    QWidget *page() const { return _page; }
    bool isLarge() const { return _large; }

    void ouvrirMenu();
    void fermerMenu();
    bool isMenuOuvert() const { return _menuOuvert; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether choosing module at maintenant creates its screen anew (60-second rule).
    bool _recreerait(int module, const QDateTime &maintenant) const;
    void _naviguer(int module, int onglet);
    void _rafraichir();
    void _afficherPage();
    void _remplacerPage(QWidget *nouvelle, bool restreinte);
    QWidget *_creerPage(int module, int onglet, const QString &cle);
    void _construireChrome();
    void _placerTiroir();

    AuthService &_auth;
    std::function<void()> _onToggleTheme;

    int _moduleActif = 1;
    QHash<int, int> _versions{{1, 1}};
    QHash<int, QDateTime> _dernierChoix;
    QHash<int, int> _onglets;

    QVBoxLayout *_colonne;
    QWidget *_hotePage;
    QPointer<QWidget> _page;
    QPointer<QDialog> _question; // the question before edits are dropped, while open
    int _pageModule = -1;
    QString _pageCle;
    bool _pageRestreinte = false;

    bool _large = true;
    bool _chromeConstruit = false;
    QPointer<AppMenuBar> _menuBar;
    QPointer<AppHeader> _header;
    QPointer<QWidget> _voile;
    QPointer<QWidget> _tiroir;
    QPointer<AppSidebar> _sidebar;
    bool _menuOuvert = false;
    qreal _ouverture = 0.0;
    QVariantAnimation _animationTiroir;
};
