// The side drawer of the narrow layout: the modules, locked when the user's rights exclude them, the help
// sheet and the user box.
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class AuthService;
class QLabel;

class AppSidebar : public QWidget
{
    Q_OBJECT

public:
    // The drawer's entries: module numbers in their order (modules 4 and 12 have none).
    static const QList<int> &modules();

    AppSidebar(AuthService &auth, int moduleActif, std::function<void(int module)> onModuleChoisi,
               std::function<void()> onFermer, bool isDark, QWidget *parent = nullptr);

    void setModuleActif(int module);
    // Only the help sheet follows the theme: the drawer is dark in both.
    void setDark(bool isDark) { _isDark = isDark; }

    // The help sheet over the main window: version, update check and the user manual.
    void showAideContact();

private:
    void _rafraichir();

    AuthService &_auth;
    int _moduleActif;
    std::function<void(int)> _onModuleChoisi;
    std::function<void()> _onFermer;
    bool _isDark;
    QList<QWidget *> _entrees;
    QLabel *_role;
    QLabel *_hotel;
};
