// The top bar of the narrow layout: the drawer's menu button, the module's title, theme and user buttons.
#include "screens/shared/widgets/app_header.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/elided_label.h"
#include "screens/shared/widgets/shell_style.h"
#include "screens/shared/widgets/user_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

using namespace Qt::StringLiterals;

AppHeader::AppHeader(AuthService &auth, QString titre, std::function<void()> onToggleTheme, bool isDark,
                     std::function<void()> onOuvrirMenu, QWidget *parent)
    : QWidget(parent)
    , _onToggleTheme(std::move(onToggleTheme))
    , _onOuvrirMenu(std::move(onOuvrirMenu))
    , _isDark(isDark)
    , _menu(ShellStyle::boutonRond(u"headerMenuButton"_s, 40, u"rgba(128,128,128,0.16)"_s, this))
    , _titre(new ElidedLabel(titre, this))
    , _theme(ShellStyle::boutonRond(u"themeButton"_s, 40, u"rgba(128,128,128,0.16)"_s, this))
    , _cloche(ShellStyle::boutonRond(u"notificationsButton"_s, 40, u"rgba(128,128,128,0.16)"_s, this))
    , _user(new UserMenu(auth, this))
{
    setObjectName(u"appHeader"_s);
    setMinimumHeight(64);
    _titre->setObjectName(u"headerTitre"_s);
    QFont police = _titre->font();
    police.setPixelSize(18);
    police.setBold(true);
    _titre->setFont(police);
    _menu->setToolTip(u"Menu"_s);
    _cloche->setToolTip(u"Notifications"_s); // shown, with no action yet

    auto *layout = new QHBoxLayout(this);
    // The bottom margin of 1 keeps every child off the last row of pixels, where paintEvent draws
    // the border line.
    layout->setContentsMargins(8, 0, 12, 1);
    layout->setSpacing(4);
    layout->addWidget(_menu);
    layout->addSpacing(6);
    // Only the title gets a stretch factor, so the buttons keep their own size and any change in
    // the bar's width is taken up by the title alone.
    layout->addWidget(_titre, 1);
    layout->addWidget(_theme);
    layout->addWidget(_cloche);
    layout->addSpacing(4);
    layout->addWidget(_user);

    // The callbacks may be empty; each is checked when clicked, not at construction.
    connect(_menu, &QToolButton::clicked, this, [this] {
        if (_onOuvrirMenu)
            _onOuvrirMenu();
    });
    connect(_theme, &QToolButton::clicked, this, [this] {
        if (_onToggleTheme)
            _onToggleTheme();
    });
    // Must run after every child exists: the buttons get their icons only here, and the user menu
    // gets its theme only here.
    _appliquerTheme();
}

void AppHeader::setTitre(const QString &titre)
{
    _titre->setText(titre);
}

QString AppHeader::titre() const
{
    return _titre->text();
}

void AppHeader::setDark(bool isDark)
{
    _isDark = isDark;
    _appliquerTheme();
}

QSize AppHeader::sizeHint() const
{
    // Keeps the width the layout computes but fixes the height at 64, the same as the minimum
    // height set in the constructor.
    return {QWidget::sizeHint().width(), 64};
}

void AppHeader::_appliquerTheme()
{
    // One text colour drives the title and every icon, so a theme switch recolours them together.
    const QColor texte = AppTheme::of(_isDark).text;
    QPalette p = _titre->palette();
    p.setColor(QPalette::WindowText, texte);
    _titre->setPalette(p);
    _menu->setIcon(MaterialIcons::icon(MaterialIcons::menu, texte));
    _cloche->setIcon(MaterialIcons::icon(MaterialIcons::notificationsNone, texte));
    // The theme button shows the mode it switches to: when dark it shows the light-mode icon with
    // the tooltip "Mode clair".
    _theme->setIcon(MaterialIcons::icon(_isDark ? MaterialIcons::lightMode : MaterialIcons::darkMode, texte));
    _theme->setToolTip(_isDark ? u"Mode clair"_s : u"Mode sombre"_s);
    _user->setDark(_isDark);
    // Forces a repaint because paintEvent reads _isDark for the surface and border colours.
    update();
}

void AppHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::of(_isDark).surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::of(_isDark).border);
}
