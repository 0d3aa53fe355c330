// Frame of a module screen: its tabs on the navy band, the page of the current tab, and its page key.
#pragma once

#include "screens/shell/modules.h"

#include <QString>
#include <QWidget>

class AuthService;
class ModuleTabBar;
class QStackedWidget;
class QToolButton;

// The main window creates a module screen with the tab to show first and a page key ("nav_" + module + "_" +
// counter). A screen loads its data when it is created (or its tabs when first shown), so that a screen
// created anew always shows fresh data. When the main window shows the same key again, it calls
// setOngletInitial: a request for another tab than the last one moves the screen there; the same request
// again (the same menu entry, a change of session) leaves the tab the user chose by hand. Either way the
// screen keeps its state and loads nothing.
//
// The band ends with the refresh button of the page on screen: it refreshes the loading pages the current
// tab shows (see TabPage), unless the page shows its own.
class ModuleScreen : public QWidget
{
    Q_OBJECT

public:
    // The module's tabs come from the module table.
    ModuleScreen(AuthService &auth, Module module, int ongletInitial, QString pageKey,
                 QWidget *parent = nullptr);

    Module module() const { return _module; }

    const QString &pageKey() const { return _pageKey; }
    int nombreOnglets() const;
    int ongletCourant() const;
    // The page shown under tab index (an empty page titled after the tab until the module sets its own).
    QWidget *pageOnglet(int index) const;

    // Moves to onglet, bounded to the screen's tabs, with the band's animation, when it is not the tab
    // last asked for.
    void setOngletInitial(int onglet);

    // Whether a page of the screen holds edits not yet saved, which throwing the screen away would drop.
    bool modificationsNonEnregistrees() const;

    // onglet brought within 0 .. nombre - 1 (0 when there is no tab).
    static int borner(int onglet, int nombre);

Q_SIGNALS:
    // The current tab changed, by the band or by the main window.
    void ongletChange(int index);

protected:
    AuthService &auth() const { return _auth; }
    void showEvent(QShowEvent *event) override;

    // Replaces the page of tab index; the screen takes ownership and deletes the page it replaces.
    void setPageOnglet(int index, QWidget *page);

    // Puts widget under the band, above the pages, the same for every tab (a period chosen for all of
    // them); the screen takes ownership.
    void setSousBande(QWidget *widget);

    // The band, for the tabs' titles, icons and badges (QTabBar::setTabButton).
    ModuleTabBar *barreOnglets() const { return _barre; }

private:
    void _actualiser();
    void _majActualiser();

    AuthService &_auth;
    Module _module;
    QString _pageKey;
    ModuleTabBar *_barre;
    QStackedWidget *_pages;
    QToolButton *_boutonActualiser;
    int _ongletDemande;
};
