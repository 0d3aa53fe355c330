// The sign-in screen, shown while nobody is signed in.
#include "screens/auth/login_screen.h"

#include "services/auth_service.h"

LoginScreen::LoginScreen(AuthService &auth, QWidget *parent) : QWidget(parent), _auth(auth)
{
    setObjectName(QStringLiteral("loginScreen"));
}
