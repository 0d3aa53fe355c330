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
    AppSidebar(AuthService &auth, int moduleActif, std::function<void(int module)> onModuleChoisi,
               std::function<void()> onFermer, QWidget *parent = nullptr);

    void setModuleActif(int module);

    // The help sheet over the main window: version, update check and the user manual.
    void showAideContact();

private:
    void _rafraichir();

    AuthService &_auth;
    int _moduleActif;
    std::function<void(int)> _onModuleChoisi;
    std::function<void()> _onFermer;
    QList<QWidget *> _entrees;
    QLabel *_avatar;
    QLabel *_role;
    QLabel *_hotel;
};
