// The user button of the menu bar and the header: a gold avatar opening the password change and sign-out.
#include "screens/shell/user_menu.h"

#include "screens/shell/password_change_dialog.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

using namespace Qt::StringLiterals;

UserMenu::UserMenu(AuthService &auth, QWidget *parent)
    : QToolButton(parent)
    , _auth(auth)
    , _menu(new QMenu(this))
{
    setObjectName(u"userMenuButton"_s);
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    setPopupMode(QToolButton::InstantPopup);
    setToolTip(u"Mon compte"_s);
    setAccessibleName(u"Menu utilisateur"_s);

    _menu->setObjectName(u"userMenu"_s);
    _menu->setTitle(u"Menu utilisateur"_s);
    AppTheme::makeNavigationMenu(_menu);
    auto *changer = _menu->addAction(u"Changer mot de passe"_s);
    changer->setObjectName(u"changer_mdp"_s);
    changer->setData(u"changer_mdp"_s);
    _menu->addSeparator();
    auto *deconnexion = _menu->addAction(u"Déconnexion"_s);
    deconnexion->setObjectName(u"deconnexion"_s);
    deconnexion->setData(u"deconnexion"_s);
    connect(_menu, &QMenu::triggered, this, [this](QAction *action) { _choisir(action->data().toString()); });
    setMenu(_menu);
    AppTheme::follow(this, [changer, deconnexion] {
        const QColor icones = AppTheme::current().mutedText;
        changer->setIcon(MaterialIcons::icon(MaterialIcons::lockReset, icones));
        deconnexion->setIcon(MaterialIcons::icon(MaterialIcons::logout, icones));
    });
}

void UserMenu::_choisir(const QString &valeur)
{
    if (valeur == u"changer_mdp")
        // The window, not this button, hosts the dialog: the bars are rebuilt when the window crosses 700
        // pixels.
        PasswordChangeDialog::showDialogChangerMdp(window(), _auth);
    else if (valeur == u"deconnexion")
        // Signing out makes the root view dispose of the window holding this button: let the menu finish
        // first.
        QMetaObject::invokeMethod(&_auth, &AuthService::deconnecter, Qt::QueuedConnection);
}

void UserMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF cercle = QRectF(rect()).adjusted(3, 3, -3, -3);
    const AppTheme &theme = AppTheme::current();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.gold);
    painter.drawEllipse(cercle);
    if (underMouse() || isDown() || hasFocus()) {
        painter.setBrush(isDown() ? theme.navigationOpen : theme.navigationHover);
        painter.drawEllipse(cercle);
    }
    const int taille = 18;
    const QPointF coin = cercle.center() - QPointF(taille / 2.0, taille / 2.0);
    painter.drawPixmap(
        coin, MaterialIcons::pixmap(MaterialIcons::person, theme.onNavigation, taille, devicePixelRatioF()));
}
