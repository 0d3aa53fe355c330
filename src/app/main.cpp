// Entry point of the BIVORA desktop client: workstation options, session, theme, root view.
#include "app/bivora_app.h"
#include "app/workstation_options.h"
#include "base/clock.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/dialog_placement.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

int main(int argc, char *argv[])
{
    Clock::readLocalZoneOnce();
    QApplication app(argc, argv);
    // Before the options, so that Qt's own texts of the help and of its errors are French too.
    BivoraApp::installerFrancais();

    QCommandLineParser parser;
    const WorkstationOptions options = WorkstationOptions::parse(QApplication::arguments(), parser);
    if (options.help)
        parser.showHelp(0);
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << options.error << '\n';
        return 2;
    }
    options.save();

    // Every window and dialog, whatever size it asks for, opens inside its screen.
    DialogPlacement::keepOnScreen();
    AppTheme::installStyle();
    AuthService auth;
    auth.chargerSession();
    BivoraApp window(auth, BivoraApp::themeSombreEnregistre());
    window.placerSurEcran();
    window.show();
    return QApplication::exec();
}
