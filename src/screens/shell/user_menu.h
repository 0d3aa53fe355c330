// The user button of the menu bar and the header: a gold avatar opening the password change and sign-out.
#pragma once

#include <QToolButton>

class AuthService;
class QMenu;

class UserMenu : public QToolButton
{
    Q_OBJECT

public:
    explicit UserMenu(AuthService &auth, QWidget *parent = nullptr);

    // The popup; its actions are named after their values, "changer_mdp" and "deconnexion".
    QMenu *menu() const { return _menu; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _choisir(const QString &valeur);

    AuthService &_auth;
    QMenu *_menu;
};
