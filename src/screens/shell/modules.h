// The application's modules: their fixed numbers, and the one table that the main window, the menu bar, the
// side drawer, the users' rights and the module screens all read.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class AuthService;
class ModuleScreen;

// The fixed numbers, shared with the session's rights (AuthService::hasAccess takes them as they are sent).
// 0 is always allowed; 4 (the owner's) and 12 (a right that no screen tests) have no screen.
enum class Module : int
{
    Aucun = 0,
    Planning = 1,
    Hebergements = 2,
    Housekeeping = 3,
    Promoteur = 4,
    Restauration = 5,
    Loisirs = 6,
    Pressing = 7,
    Statistiques = 8,
    Parametres = 9,
    Stock = 10,
    Caisse = 11,
    InfosTableauDeBord = 12,
};

struct ModuleOnglet
{
    QString titre;
    char16_t icone = 0; // a Material icon glyph
    // The entry of this tab in the menu bar's drop-down, or empty when the menu bar does not offer it.
    QString menu = {};
    // The tab's page, made when the tab first comes on screen and thrown away when another tab is shown,
    // so that coming back loads it afresh with its search and filters at their first values. None for a
    // module whose screen puts its pages in place itself (the planning, the settings).
    std::function<QWidget *(AuthService &auth)> page = {};
};

struct ModuleInfo
{
    using Fabrique = ModuleScreen *(*)(AuthService &auth, int ongletInitial, const QString &pageKey);

    Module module;
    // The window header's title; empty for none.
    QString titre;
    // The menu bar's drop-down that holds the module's entries: rows that follow each other with the same
    // label share one drop-down ("Autres services"). Empty: no drop-down.
    QString menu;
    // The side drawer's entry; empty: no entry.
    QString tiroir;
    // The right as the users' settings name it.
    QString droit;
    char16_t icone = 0; // of the drawer's entry and of the right
    QList<ModuleOnglet> onglets;
    Fabrique creer = nullptr;

    int numero() const { return int(module); }
};

namespace Modules {

// Every module that has a name, in the order of the menu bar, the drawer and the users' rights.
const QList<ModuleInfo> &table();

// The row of a module number, or nullptr for a number without one (0, 4 and any unknown number).
const ModuleInfo *info(int numero);
inline const ModuleInfo *info(Module module)
{
    return info(int(module));
}

} // namespace Modules
