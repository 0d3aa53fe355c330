// The sign-in screen, shown while nobody is signed in.
#pragma once

#include <QWidget>

class AuthService;

class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LoginScreen(AuthService &auth, QWidget *parent = nullptr);

private:
    AuthService &_auth;
};
