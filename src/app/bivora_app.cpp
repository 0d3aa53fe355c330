// The root view: the application's window, showing the sign-in screen or the main window as the
// session decides, with full-screen pages pushed above.
#include "app/bivora_app.h"

#include "base/preferences.h"
#include "screens/auth/login_screen.h"
#include "screens/shell/dashboard_screen.h"
#include "services/auth_service.h"
#include "widgets/app_logo.h"
#include "widgets/app_theme.h"
#include "widgets/dialog_placement.h"
#include "widgets/material_icons.h"
#include "widgets/page_stack.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString themeKey = u"theme_mode"_s;
}

BivoraApp::BivoraApp(AuthService &auth, bool isDark, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _isDark(isDark)
    , _pages(new PageStack(this))
{
    installerFrancais();
    MaterialIcons::loadFont();
    AppTheme::apply(_isDark);
    setObjectName(u"bivoraApp"_s);
    setWindowTitle(u"BIVORA"_s);
    setWindowIcon(AppLogo::icon());
    // Narrow enough for the stacked sign-in layout and the header with its side drawer.
    setMinimumSize(420, 560);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);

    auto *racine = new QWidget;
    racine->setObjectName(u"rootSwitch"_s);
    _racine = new QVBoxLayout(racine);
    _racine->setContentsMargins(0, 0, 0, 0);
    _pages->push(racine);

    _suivreSession();
    connect(&_auth, &AuthService::changed, this, &BivoraApp::_suivreSession);
}

void BivoraApp::placerSurEcran()
{
    DialogPlacement::fit(this, QSize(1280, 800));
}

void BivoraApp::_suivreSession()
{
    // Pages pushed above belong to the session that just ended or to the sign-in that just completed.
    _pages->popToRoot();

    const bool connecte = _auth.isConnecte();
    const bool dashboardAffiche = qobject_cast<DashboardScreen *>(_ecran.data()) != nullptr;
    if (_ecran && connecte == dashboardAffiche)
        return;

    QWidget *nouveau = nullptr;
    if (connecte)
        nouveau = new DashboardScreen(
            _auth, [this] { toggleTheme(); }, _racine->parentWidget());
    else
        nouveau = new LoginScreen(_auth, _racine->parentWidget());
    // The old screen may be the very one whose action signed in or out: it goes once that action returns.
    if (QWidget *ancien = _ecran) {
        ancien->hide();
        _racine->removeWidget(ancien);
        ancien->deleteLater();
    }
    _racine->addWidget(nouveau);
    // On a window already on screen, at once rather than on the layout's next turn, so that the next frame
    // shows it; otherwise with the window, laid out once at the window's size.
    if (isVisible())
        nouveau->show();
    _ecran = nouveau;
}

void BivoraApp::toggleTheme()
{
    _isDark = !_isDark;
    // Every widget follows through the theme's one notification.
    AppTheme::apply(_isDark);

    const auto store = Preferences::open();
    store->setValue(themeKey, _isDark);
    Preferences::sync(*store);
}

bool BivoraApp::themeSombreEnregistre()
{
    return Preferences::open()->value(themeKey, false).toBool();
}

void BivoraApp::installerFrancais()
{
    static bool installe = false;
    if (installe)
        return;
    installe = true;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto *traducteur = new QTranslator(qApp);
    if (traducteur->load(QLocale(QLocale::French, QLocale::France), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
}
