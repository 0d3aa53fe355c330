// The top bar of the narrow layout: the drawer's menu button, the module's title, theme and user buttons.
#include "screens/shell/app_header.h"

#include "screens/shell/theme_button.h"
#include "screens/shell/user_menu.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Sets the tooltip and the accessible name to the same action text, so a screen reader and the
// hover hint say the same thing.
QToolButton *boutonRond(const QString &nom, const QString &action, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    AppTheme::makeRoundButton(bouton, AppTheme::ButtonKind::Round, 40);
    bouton->setToolTip(action);
    bouton->setAccessibleName(action);
    return bouton;
}

} // namespace

AppHeader::AppHeader(AuthService &auth, QString titre, std::function<void()> onToggleTheme,
                     std::function<void()> onOuvrirMenu, QWidget *parent)
    : QWidget(parent)
    , _onOuvrirMenu(std::move(onOuvrirMenu))
    , _menu(boutonRond(u"headerMenuButton"_s, u"Ouvrir le menu de navigation"_s, this))
    , _titre(new ElidedLabel(titre, this))
    , _theme(new ThemeButton(AppTheme::ButtonKind::Round, 40, this))
    , _cloche(boutonRond(u"notificationsButton"_s, u"Notifications"_s, this)) // shown, with no action yet
    , _user(new UserMenu(auth, this))
{
    setObjectName(u"appHeader"_s);
    // Together with sizeHint, this keeps the header at least 64 px tall while its width follows
    // the layout.
    setMinimumHeight(64);
    AppTheme::setGround(this, AppTheme::Ground::TopBar);
    _titre->setObjectName(u"headerTitre"_s);
    AppTheme::setTextStyle(_titre, AppTheme::TextStyle::HeaderTitle);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 12, 1);
    layout->setSpacing(4);
    layout->addWidget(_menu);
    layout->addSpacing(6);
    // Stretch factor 1 gives the title all the width left between the menu button and the buttons
    // on the right.
    layout->addWidget(_titre, 1);
    layout->addWidget(_theme);
    layout->addWidget(_cloche);
    layout->addSpacing(4);
    layout->addWidget(_user);

    // A header built without an open-menu callback keeps a working button that does nothing.
    connect(_menu, &QToolButton::clicked, this, [this] {
        if (_onOuvrirMenu)
            _onOuvrirMenu();
    });
    // The toggle callback is handed to ThemeButton as is; no empty check is made here.
    _theme->onToggle = std::move(onToggleTheme);
    // Only the menu and bell icons are drawn here, in the current text colour; the theme button
    // and user menu are separate widgets.
    AppTheme::follow(this, [this] {
        const QColor texte = AppTheme::current().text;
        _menu->setIcon(MaterialIcons::icon(MaterialIcons::menu, texte));
        _cloche->setIcon(MaterialIcons::icon(MaterialIcons::notificationsNone, texte));
    });
}

void AppHeader::setTitre(const QString &titre)
{
    _titre->setText(titre);
}

QString AppHeader::titre() const
{
    return _titre->text();
}

QSize AppHeader::sizeHint() const
{
    // The width comes from the layout; the height is fixed at 64 whatever the contents.
    return {QWidget::sizeHint().width(), 64};
}
