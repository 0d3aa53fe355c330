// The signed-in user's password change, opened from the user menus of the menu bar and the header.
#pragma once

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>

class AuthService;
class BusyButton;
class QPushButton;
class TextField;

class PasswordChangeDialog : public QDialog
{
    Q_OBJECT

public:
    // The outcome is told in the message bar of parent's window once the dialog has closed.
    explicit PasswordChangeDialog(AuthService &auth, QWidget *parent = nullptr);

    // Opens a new dialog over opener's window and returns at once; the dialog deletes itself on closing.
    static PasswordChangeDialog *showDialogChangerMdp(QWidget *opener, AuthService &auth);

private:
    bool _valider();
    QCoro::Task<> _modifier();
    void _setOccupe(bool occupe);

    AuthService &_auth;
    bool _occupe = false;
    TextField *_ancienCtrl;
    TextField *_nouveauCtrl;
    TextField *_confirmCtrl;
    QPushButton *_annuler;
    BusyButton *_modifierBouton;
};
