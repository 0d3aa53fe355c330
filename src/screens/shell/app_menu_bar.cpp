// The main window's navigation in its wide layout: nine drop-down menus, the hotel, theme and user buttons.
#include "screens/shell/app_menu_bar.h"

#include "screens/shell/modules.h"
#include "screens/shell/theme_button.h"
#include "screens/shell/user_menu.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

struct SousItem
{
    QString label;
    char16_t icone;
    int module;
    int onglet;
};

struct MenuDeroulant
{
    QString label;
    QList<int> modulesActifs;
    QList<SousItem> entrees;
};

// The menu tree, read from the module table: every entry opens a module on a tab, whatever the user's
// rights. Modules that follow each other under one menu label share its drop-down.
const QList<MenuDeroulant> &arbre()
{
    static const QList<MenuDeroulant> menus = [] {
        QList<MenuDeroulant> liste;
        for (const ModuleInfo &info : Modules::table()) {
            if (info.menu.isEmpty())
                continue;
            if (liste.isEmpty() || liste.last().label != info.menu)
                liste.append({info.menu, {}, {}});
            MenuDeroulant &menu = liste.last();
            menu.modulesActifs.append(info.numero());
            for (int onglet = 0; onglet < info.onglets.size(); ++onglet)
                if (const ModuleOnglet &o = info.onglets.at(onglet); !o.menu.isEmpty())
                    menu.entrees.append({o.menu, o.icone, info.numero(), onglet});
        }
        return liste;
    }();
    return menus;
}

// A menu's label in the bar: white and underlined in gold while its module is on screen.
class MenuLabel : public QAbstractButton
{
public:
    MenuLabel(const QString &texte, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(texte);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
    }

    void setActif(bool actif)
    {
        _actif = actif;
        updateGeometry();
        update();
    }
    bool actif() const { return _actif; }
    void setOuvert(bool ouvert)
    {
        _ouvert = ouvert;
        update();
    }

    QSize sizeHint() const override
    {
        return {QFontMetrics(police()).horizontalAdvance(text()) + 2 * marge, 44};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppTheme &theme = AppTheme::current();
        if (_ouvert || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(_ouvert ? theme.navigationOpen : theme.navigationHover);
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 6, -2, -6), 6, 6);
        }
        painter.setFont(police());
        painter.setPen(_actif || _ouvert ? theme.onNavigation
                                         : theme.ink(AppTheme::TextStyle::NavigationItem));
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (_actif) {
            const int largeur = QFontMetrics(police()).horizontalAdvance(text());
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.gold);
            painter.drawRect(QRectF((width() - largeur) / 2.0, height() - 9, largeur, 2));
        }
        if (hasFocus()) {
            painter.setPen(QPen(theme.onNavigationFaint, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(3, 7, -3, -7), 6, 6);
        }
    }

private:
    static constexpr int marge = 12;

    QFont police() const
    {
        QFont f = AppTheme::font(AppTheme::TextStyle::NavigationItem);
        f.setWeight(_actif ? QFont::DemiBold : QFont::Normal);
        return f;
    }

    bool _actif = false;
    bool _ouvert = false;
};

// The current hotel: a small rounded chip with a hotel icon and the name.
class HotelChip : public QWidget
{
public:
    explicit HotelChip(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"hotelChip"_s);
        setFixedHeight(28);
    }

    void setNom(const QString &nom)
    {
        _nom = nom;
        setToolTip(nom);
        updateGeometry();
        update();
    }
    const QString &nom() const { return _nom; }

    // Room for the whole name, up to a long one: the menu labels scroll sideways before the chip gives up
    // any of it.
    QSize sizeHint() const override
    {
        return {std::min(QFontMetrics(police()).horizontalAdvance(_nom) + 1, largeurNomMax) + 38, 28};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.navigationLine, 1));
        painter.setBrush(theme.navigationHover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.drawPixmap(QPointF(9, 6),
                           MaterialIcons::pixmap(MaterialIcons::hotel, theme.gold, 16, devicePixelRatioF()));
        painter.setFont(police());
        painter.setPen(theme.ink(AppTheme::TextStyle::NavigationChip));
        const QRect zone = rect().adjusted(30, 0, -8, 0);
        painter.drawText(zone, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(police()).elidedText(_nom, Qt::ElideRight, zone.width()));
    }

private:
    static constexpr int largeurNomMax = 240;

    static QFont police() { return AppTheme::font(AppTheme::TextStyle::NavigationChip); }

    QString _nom;
};

} // namespace

AppMenuBar::AppMenuBar(AuthService &auth, int moduleActif, std::function<void(int, int)> onNaviguer,
                       std::function<void()> onToggleTheme, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _moduleActif(moduleActif)
    , _onNaviguer(std::move(onNaviguer))
    , _onToggleTheme(std::move(onToggleTheme))
    , _masques(new QToolButton(this))
    , _menuMasques(new QMenu(this))
    , _hotelChip(new HotelChip(this))
    , _theme(new ThemeButton(AppTheme::ButtonKind::Navigation, 36, this))
    , _cloche(new QToolButton(this))
    , _user(new UserMenu(auth, this))
{
    setObjectName(u"appMenuBar"_s);
    setFixedHeight(44);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 12, 0);
    layout->setSpacing(0);
    _construireMenus();
    // The labels scroll sideways rather than hold the window wider than they are.
    auto *defilement = new QScrollArea(this);
    defilement->setObjectName(u"menuLabels"_s);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidgetResizable(true);
    defilement->setFocusPolicy(Qt::NoFocus);
    auto *rangee = new QWidget;
    for (QWidget *transparent : {static_cast<QWidget *>(defilement), defilement->viewport(), rangee})
        AppTheme::setGround(transparent, AppTheme::Ground::None);
    auto *rangeeLayout = new QHBoxLayout(rangee);
    rangeeLayout->setContentsMargins(0, 0, 0, 0);
    rangeeLayout->setSpacing(0);
    for (QWidget *label : std::as_const(_labels)) {
        label->setParent(rangee);
        rangeeLayout->addWidget(label);
    }
    rangeeLayout->addStretch(1);
    defilement->setWidget(rangee);
    _defilement = defilement;
    layout->addWidget(defilement, 1);
    // Too narrow a window hides the last labels: this button lists their menus, so that a mouse reaches
    // every one of them.
    _masques->setObjectName(u"menusMasques"_s);
    _masques->setToolTip(u"Autres menus"_s);
    _masques->setAccessibleName(u"Autres menus"_s);
    AppTheme::makeRoundButton(_masques, AppTheme::ButtonKind::Navigation, 36);
    _masques->hide();
    _menuMasques->setObjectName(u"menuMasques"_s);
    AppTheme::makeNavigationMenu(_menuMasques);
    connect(_masques, &QToolButton::clicked, this, &AppMenuBar::_ouvrirMenusMasques);
    defilement->viewport()->installEventFilter(this);
    rangee->installEventFilter(this);
    layout->addWidget(_masques);
    layout->addSpacing(4);
    layout->addWidget(_hotelChip);
    layout->addSpacing(8);
    layout->addWidget(_theme);
    layout->addWidget(_cloche);
    layout->addSpacing(4);
    layout->addWidget(_user);

    _cloche->setObjectName(u"notificationsButton"_s);
    AppTheme::makeRoundButton(_cloche, AppTheme::ButtonKind::Navigation, 36);
    _cloche->setToolTip(u"Notifications"_s); // shown, with no action yet
    _cloche->setAccessibleName(u"Notifications"_s);
    _theme->onToggle = [this] {
        if (_onToggleTheme)
            _onToggleTheme();
    };
    connect(&_auth, &AuthService::changed, this, &AppMenuBar::_majHotel);

    _majHotel();
    AppTheme::follow(this, [this] { _appliquerTheme(); });
    setModuleActif(moduleActif);
}

void AppMenuBar::_construireMenus()
{
    const QList<MenuDeroulant> &menus = arbre();
    for (int position = 0; position < menus.size(); ++position) {
        const MenuDeroulant &def = menus.at(position);
        auto *label = new MenuLabel(def.label, this);
        label->setObjectName(u"menuLabel_%1"_s.arg(position));
        connect(label, &QAbstractButton::clicked, this, [this, position] { ouvrirMenu(position); });
        _labels.append(label);

        auto *menu = new QMenu(this);
        menu->setObjectName(u"menu_%1"_s.arg(position));
        menu->setTitle(def.label);
        AppTheme::makeNavigationMenu(menu);
        for (const SousItem &entree : def.entrees) {
            QAction *action = menu->addAction(entree.label);
            action->setData(int(entree.icone));
            const int module = entree.module;
            const int onglet = entree.onglet;
            // QMenu closes itself before it emits triggered, so the menu is shut when the window navigates.
            connect(action, &QAction::triggered, this, [this, module, onglet] {
                if (_onNaviguer)
                    _onNaviguer(module, onglet);
            });
        }
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToHide, label,
                [label] { static_cast<MenuLabel *>(label)->setOuvert(false); });
        _menus.append(menu);
    }
}

void AppMenuBar::setModuleActif(int module)
{
    _moduleActif = module;
    const int actif = menuActif();
    for (int position = 0; position < _labels.size(); ++position)
        static_cast<MenuLabel *>(_labels.at(position))->setActif(position == actif);
}

int AppMenuBar::menuActif() const
{
    const QList<MenuDeroulant> &menus = arbre();
    for (int position = 0; position < menus.size(); ++position)
        if (menus.at(position).modulesActifs.contains(_moduleActif))
            return position;
    return -1;
}

void AppMenuBar::_appliquerTheme()
{
    const AppTheme &theme = AppTheme::current();
    for (QMenu *menu : std::as_const(_menus))
        for (QAction *action : menu->actions())
            action->setIcon(MaterialIcons::icon(char16_t(action->data().toInt()), theme.mutedText));
    _cloche->setIcon(MaterialIcons::icon(MaterialIcons::notificationsNone, theme.onNavigation));
    _masques->setIcon(MaterialIcons::icon(MaterialIcons::moreHoriz, theme.onNavigation));
}

QList<int> AppMenuBar::menusMasques() const
{
    QList<int> masques;
    const QRect vue = _defilement->viewport()->rect();
    for (int position = 0; position < _labels.size(); ++position) {
        const QWidget *label = _labels.at(position);
        const QRect ici(label->mapTo(_defilement->viewport(), QPoint(0, 0)), label->size());
        if (!vue.contains(ici))
            masques.append(position);
    }
    return masques;
}

// Looked at against the room the labels would have without the button, so that it leaves as soon as
// they fit again.
void AppMenuBar::_majMenusMasques()
{
    const int place = _defilement->viewport()->width() + (_masques->isVisible() ? _masques->width() + 4 : 0);
    const bool deborde = _defilement->widget()->sizeHint().width() > place;
    if (deborde != _masques->isVisible())
        _masques->setVisible(deborde);
}

void AppMenuBar::_ouvrirMenusMasques()
{
    _menuMasques->clear();
    for (int position : menusMasques())
        _menuMasques->addMenu(_menus.at(position));
    if (!_menuMasques->isEmpty())
        _menuMasques->popup(_masques->mapToGlobal(QPoint(0, _masques->height())));
}

void AppMenuBar::_majHotel()
{
    const auto &nom = _auth.hotelNom();
    _hotelChip->setVisible(nom.has_value());
    static_cast<HotelChip *>(_hotelChip)->setNom(nom.value_or(QString()));
}

void AppMenuBar::ouvrirMenu(int position)
{
    QMenu *menu = _menus.value(position);
    if (!menu)
        return;
    for (QMenu *autre : std::as_const(_menus))
        if (autre != menu && autre->isVisible())
            autre->hide();
    if (menu->isVisible())
        return;
    auto *label = static_cast<MenuLabel *>(_labels.at(position));
    _defilement->ensureWidgetVisible(label, 0, 0);
    label->setOuvert(true);
    menu->popup(label->mapToGlobal(QPoint(0, label->height())));
}

int AppMenuBar::_labelSous(const QPoint &global) const
{
    for (int position = 0; position < _labels.size(); ++position) {
        QWidget *label = _labels.at(position);
        if (label->isVisible() && label->rect().contains(label->mapFromGlobal(global)))
            return position;
    }
    return -1;
}

bool AppMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _defilement->viewport() || watched == _defilement->widget()) {
        // Shown or hidden once the bar's layout has settled: a button shown in the middle of it is not
        // painted until the next resize.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, &AppMenuBar::_majMenusMasques);
        return QWidget::eventFilter(watched, event);
    }
    auto *menu = qobject_cast<QMenu *>(watched);
    const int position = int(_menus.indexOf(menu));
    if (position < 0)
        return QWidget::eventFilter(watched, event);
    // While a drop-down is open it receives every click, those on the bar's labels included. Left to
    // itself it would close on a click outside it, and X11 does not pass that click on to the label: a
    // click on its own label would close it, one on another label would leave no menu open. The labels'
    // clicks are therefore taken here: the own label keeps the menu open, another opens its menu at once.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
        event->type() == QEvent::MouseButtonRelease) {
        const int sous = _labelSous(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        if (sous < 0)
            return QWidget::eventFilter(watched, event);
        if (event->type() != QEvent::MouseButtonRelease && sous != position)
            ouvrirMenu(sous);
        return true;
    }
    // While a drop-down is open, moving over another label or pressing left or right moves to that menu,
    // as in a desktop menu bar.
    if (event->type() == QEvent::MouseMove) {
        const int sous = _labelSous(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        if (sous >= 0 && sous != position)
            ouvrirMenu(sous);
    } else if (event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent *>(event)->key();
        if (touche == Qt::Key_Left || touche == Qt::Key_Right) {
            const int n = int(_menus.size());
            ouvrirMenu((position + (touche == Qt::Key_Right ? 1 : n - 1)) % n);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppMenuBar::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = AppTheme::current();
    QPainter painter(this);
    painter.fillRect(rect(), theme.navigationBar);
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.navigationLine);
}
