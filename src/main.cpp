// Entry point of the BIVORA desktop client.
#include "services/auth_service.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AuthService auth;
    auth.chargerSession();
    QLabel window(QStringLiteral("BIVORA"));
    window.setWindowTitle(QStringLiteral("BIVORA"));
    window.show();
    return app.exec();
}
