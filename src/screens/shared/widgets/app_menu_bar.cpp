// The main window's navigation in its wide layout: nine drop-down menus, the hotel, theme and user buttons.
#include "screens/shared/widgets/app_menu_bar.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "screens/shared/widgets/shell_style.h"
#include "screens/shared/widgets/user_menu.h"
#include "services/auth_service.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// One drop-down entry: its text, the icon code point, and the module number and tab index handed
// to the navigation callback.
struct SousItem
{
    QString label;
    char16_t icone;
    int module;
    int onglet;
};

// modulesActifs lists the modules that mark this menu's label as active; "Autres services" covers
// two modules, 6 and 7.
struct MenuDeroulant
{
    QString label;
    QList<int> modulesActifs;
    QList<SousItem> entrees;
};

// The fixed menu tree: every entry opens a module on a tab, whatever the user's rights.
const QList<MenuDeroulant> &arbre()
{
    // Built once on first call. The position of each menu in this list is the index used for
    // _labels, _menus and the object names menuLabel_N and menu_N. No menu lists module 4, so
    // setModuleActif(4) leaves every label inactive.
    static const QList<MenuDeroulant> menus{
        {u"Planning"_s,
         {1},
         {{u"Planning"_s, MaterialIcons::calendarToday, 1, 0},
          {u"Arrivées"_s, MaterialIcons::login, 1, 1},
          {u"Départs"_s, MaterialIcons::logout, 1, 2}}},
        {u"Hébergements"_s,
         {2},
         {{u"Réservations"_s, MaterialIcons::bookOnline, 2, 0},
          {u"Clients"_s, MaterialIcons::people, 2, 1},
          {u"Séjours"_s, MaterialIcons::assignmentInd, 2, 2}}},
        {u"Housekeeping"_s,
         {3},
         {{u"Chambres"_s, MaterialIcons::hotel, 3, 0},
          {u"Tâches"_s, MaterialIcons::cleaningServices, 3, 1},
          {u"Objets trouvés"_s, MaterialIcons::inventory2, 3, 2}}},
        {u"Restauration"_s,
         {5},
         {{u"Plan de salle"_s, MaterialIcons::tableRestaurant, 5, 0},
          {u"Commandes"_s, MaterialIcons::receiptLong, 5, 1},
          {u"Carte"_s, MaterialIcons::dinnerDining, 5, 2},
          {u"Historique"_s, MaterialIcons::history, 5, 3}}},
        {u"Autres services"_s,
         {6, 7},
         {{u"Piscine"_s, MaterialIcons::pool, 6, 0},
          {u"Jeux"_s, MaterialIcons::sportsEsports, 6, 1},
          {u"Pressing"_s, MaterialIcons::localLaundryService, 7, 0}}},
        {u"Stock"_s,
         {10},
         {{u"Stock"_s, MaterialIcons::inventory2, 10, 0},
          {u"Approvisionnements"_s, MaterialIcons::localShipping, 10, 1},
          {u"Fournisseurs"_s, MaterialIcons::people, 10, 2},
          {u"Mouvements"_s, MaterialIcons::swapHoriz, 10, 3}}},
        {u"Caisse"_s,
         {11},
         {{u"Hébergement"_s, MaterialIcons::hotel, 11, 0},
          {u"Restauration"_s, MaterialIcons::restaurant, 11, 1},
          {u"Pressing"_s, MaterialIcons::localLaundryService, 11, 2},
          {u"Piscine"_s, MaterialIcons::pool, 11, 3},
          {u"Jeux"_s, MaterialIcons::sportsEsports, 11, 4},
          {u"Salles de conf."_s, MaterialIcons::meetingRoom, 11, 5},
          {u"Créances"_s, MaterialIcons::accountBalanceWallet, 11, 6}}},
        {u"Statistiques"_s,
         {8},
         {{u"KPIs"_s, MaterialIcons::insights, 8, 0},
          {u"Revenus"_s, MaterialIcons::barChart, 8, 1},
          {u"Rapports"_s, MaterialIcons::description, 8, 2},
          {u"Taxes"_s, MaterialIcons::receiptLong, 8, 3}}},
        {u"Paramètres"_s,
         {9},
         {{u"Hôtel"_s, MaterialIcons::hotel, 9, 0},
          {u"Hébergement"_s, MaterialIcons::bed, 9, 1},
          {u"Restauration"_s, MaterialIcons::restaurant, 9, 2},
          {u"Housekeeping"_s, MaterialIcons::cleaningServices, 9, 3},
          {u"Jeux"_s, MaterialIcons::sportsEsports, 9, 4},
          {u"Piscine"_s, MaterialIcons::pool, 9, 5},
          {u"Utilisateurs"_s, MaterialIcons::people, 9, 6},
          {u"Impression"_s, MaterialIcons::print, 9, 7}}},
    };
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
        // Tab focus only, so clicking a label does not take keyboard focus away.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
    }

    // updateGeometry is needed because the active font is DemiBold, which changes the width
    // returned by sizeHint.
    void setActif(bool actif)
    {
        _actif = actif;
        updateGeometry();
        update();
    }
    bool actif() const { return _actif; }
    // Only a repaint is needed here; the open state does not change the font or the size.
    void setOuvert(bool ouvert)
    {
        _ouvert = ouvert;
        update();
    }

    QSize sizeHint() const override
    {
        // The width is the text's advance in the current weight plus 12 pixels on each side. For
        // example, a text 60 pixels wide gives an 84 by 44 label.
        return {QFontMetrics(police()).horizontalAdvance(text()) + 2 * marge, 44};
    }
    // The minimum equals the hint, so labels never shrink; overflow is handled by the scroll area.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A translucent pill sits behind the text: alpha 26 while the menu is open, 14 on hover.
        if (_ouvert || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, _ouvert ? 26 : 14));
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 6, -2, -6), 6, 6);
        }
        painter.setFont(police());
        painter.setPen(_actif || _ouvert ? QColor(Qt::white) : QColor(255, 255, 255, 170));
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (_actif) {
            const int largeur = QFontMetrics(police()).horizontalAdvance(text());
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppTheme::light().gold);
            // The gold underline is as wide as the text and centred, 2 pixels high. On a 44 pixel
            // label it starts at y = 35.
            painter.drawRect(QRectF((width() - largeur) / 2.0, height() - 9, largeur, 2));
        }
        // The dotted focus ring is drawn 1 pixel inside the hover pill, so both can be seen
        // together.
        if (hasFocus()) {
            painter.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(3, 7, -3, -7), 6, 6);
        }
    }

private:
    static constexpr int marge = 12;

    QFont police() const
    {
        QFont f = font();
        f.setPixelSize(13);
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

    QSize sizeHint() const override
    {
        // The text part is capped at 200 pixels, plus 38 for the icon and padding. A name 250
        // pixels wide gives a hint of 238; paintEvent elides the rest.
        return {std::min(QFontMetrics(police()).horizontalAdvance(_nom), 200) + 38, 28};
    }
    // The layout may squeeze the chip down to 56 pixels, which leaves little more than the icon,
    // and the name is elided to fit.
    QSize minimumSizeHint() const override { return {56, 28}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
        painter.setBrush(QColor(255, 255, 255, 18));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.drawPixmap(QPointF(9, 6), MaterialIcons::pixmap(MaterialIcons::hotel, AppTheme::light().gold,
                                                                16, devicePixelRatioF()));
        painter.setFont(police());
        painter.setPen(QColor(255, 255, 255, 220));
        // The text starts at x = 30, past the 16 pixel icon drawn at x = 9, and keeps 8 pixels on
        // the right, matching the 38 added in sizeHint.
        const QRect zone = rect().adjusted(30, 0, -8, 0);
        painter.drawText(zone, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(police()).elidedText(_nom, Qt::ElideRight, zone.width()));
    }

private:
    QFont police() const
    {
        QFont f = font();
        f.setPixelSize(12);
        return f;
    }

    QString _nom;
};

} // namespace

// The order matters here. The labels and menus must exist before they go into the scroll row. The
// theme must be applied after the menus exist, so their actions get icons. setModuleActif runs
// last so the matching label is marked.
AppMenuBar::AppMenuBar(AuthService &auth, int moduleActif, std::function<void(int, int)> onNaviguer,
                       std::function<void()> onToggleTheme, bool isDark, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _moduleActif(moduleActif)
    , _onNaviguer(std::move(onNaviguer))
    , _onToggleTheme(std::move(onToggleTheme))
    , _isDark(isDark)
    , _hotelChip(new HotelChip(this))
    , _theme(ShellStyle::boutonRond(u"themeButton"_s, 36, u"rgba(255,255,255,0.12)"_s, this))
    , _cloche(ShellStyle::boutonRond(u"notificationsButton"_s, 36, u"rgba(255,255,255,0.12)"_s, this))
    , _user(new UserMenu(auth, this))
{
    setObjectName(u"appMenuBar"_s);
    // Fixed at 44, the same height every MenuLabel reports.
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
    // Both the viewport and the row are made transparent so the bar's own painted background shows
    // through.
    defilement->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    auto *rangee = new QWidget;
    auto *rangeeLayout = new QHBoxLayout(rangee);
    rangeeLayout->setContentsMargins(0, 0, 0, 0);
    rangeeLayout->setSpacing(0);
    for (QWidget *label : std::as_const(_labels)) {
        // _construireMenus parents the labels to the bar itself; here they are moved into the
        // scrolling row.
        label->setParent(rangee);
        rangeeLayout->addWidget(label);
    }
    // The trailing stretch keeps the labels packed to the left when there is spare width.
    rangeeLayout->addStretch(1);
    defilement->setWidget(rangee);
    // Kept for ouvrirMenu, which scrolls a label into view before its menu pops up.
    _defilement = defilement;
    layout->addWidget(defilement, 1);
    layout->addWidget(_hotelChip);
    layout->addSpacing(8);
    layout->addWidget(_theme);
    layout->addWidget(_cloche);
    layout->addSpacing(4);
    layout->addWidget(_user);

    // This icon is set once in a fixed white, because the bar's background does not change with
    // the theme.
    _cloche->setIcon(MaterialIcons::icon(MaterialIcons::notificationsNone, QColor(255, 255, 255, 200)));
    _cloche->setToolTip(u"Notifications"_s); // shown, with no action yet
    connect(_theme, &QToolButton::clicked, this, [this] {
        if (_onToggleTheme)
            _onToggleTheme();
    });
    // The hotel chip is refreshed on every change reported by the auth service.
    connect(&_auth, &AuthService::changed, this, &AppMenuBar::_majHotel);

    _majHotel();
    _appliquerTheme();
    // Re-applies the value already stored in the initializer; this is the call that marks the
    // matching label.
    setModuleActif(moduleActif);
}

// For each position it builds one label and one QMenu, appended to _labels and _menus in step.
// Later code depends on the two lists sharing an index.
void AppMenuBar::_construireMenus()
{
    const QList<MenuDeroulant> &menus = arbre();
    for (int position = 0; position < menus.size(); ++position) {
        const MenuDeroulant &def = menus.at(position);
        auto *label = new MenuLabel(def.label, this);
        label->setObjectName(u"menuLabel_%1"_s.arg(position));
        // position is captured by value, so each label opens its own menu.
        connect(label, &QAbstractButton::clicked, this, [this, position] { ouvrirMenu(position); });
        _labels.append(label);

        auto *menu = new QMenu(this);
        menu->setObjectName(u"menu_%1"_s.arg(position));
        menu->setTitle(def.label);
        for (const SousItem &entree : def.entrees) {
            QAction *action = menu->addAction(entree.label);
            // The icon's code point is stored in the action so that _appliquerTheme can recolour
            // icons later without walking the tree again.
            action->setData(int(entree.icone));
            const int module = entree.module;
            const int onglet = entree.onglet;
            // QMenu closes itself before it emits triggered, so the menu is shut when the window navigates.
            connect(action, &QAction::triggered, this, [this, module, onglet] {
                if (_onNaviguer)
                    _onNaviguer(module, onglet);
            });
        }
        // This filter lets eventFilter see mouse moves and key presses inside each open menu.
        menu->installEventFilter(this);
        // The label's open state is cleared whenever its menu hides, whatever closed it. The label
        // is used as the connection's context object.
        connect(menu, &QMenu::aboutToHide, label,
                [label] { static_cast<MenuLabel *>(label)->setOuvert(false); });
        _menus.append(menu);
    }
}

// At most one label ends up active. For example, module 7 matches position 4, "Autres services"; a
// module no menu lists gives -1 and clears all labels.
void AppMenuBar::setModuleActif(int module)
{
    _moduleActif = module;
    const int actif = menuActif();
    for (int position = 0; position < _labels.size(); ++position)
        static_cast<MenuLabel *>(_labels.at(position))->setActif(position == actif);
}

// Returns the first menu in tree order whose modulesActifs contains the current module, or -1 if
// none does.
int AppMenuBar::menuActif() const
{
    const QList<MenuDeroulant> &menus = arbre();
    for (int position = 0; position < menus.size(); ++position)
        if (menus.at(position).modulesActifs.contains(_moduleActif))
            return position;
    return -1;
}

void AppMenuBar::setDark(bool isDark)
{
    _isDark = isDark;
    _appliquerTheme();
}

// Only the drop-downs' style sheet and icon colour, the theme button and the user menu follow the
// theme. The bar, the labels and the bell stay white on ShellStyle::fondBarre.
void AppMenuBar::_appliquerTheme()
{
    const QColor icones = AppTheme::of(_isDark).mutedText;
    const QString style = ShellStyle::menuDeroulant(_isDark);
    for (QMenu *menu : std::as_const(_menus)) {
        menu->setStyleSheet(style);
        for (QAction *action : menu->actions())
            action->setIcon(MaterialIcons::icon(char16_t(action->data().toInt()), icones));
    }
    _theme->setIcon(MaterialIcons::icon(_isDark ? MaterialIcons::lightMode : MaterialIcons::darkMode,
                                        QColor(255, 255, 255, 200)));
    _theme->setToolTip(_isDark ? u"Mode clair"_s : u"Mode sombre"_s);
    _user->setDark(_isDark);
}

void AppMenuBar::_majHotel()
{
    const auto &nom = _auth.hotelNom();
    // The chip is hidden when the auth service has no hotel name. Its name is still reset, to an
    // empty string.
    _hotelChip->setVisible(nom.has_value());
    static_cast<HotelChip *>(_hotelChip)->setNom(nom.value_or(QString()));
}

// Opening one menu first hides any other, so at most one drop-down is shown at a time.
void AppMenuBar::ouvrirMenu(int position)
{
    // value() returns null for a position out of range, which makes the call a no-op.
    QMenu *menu = _menus.value(position);
    if (!menu)
        return;
    for (QMenu *autre : std::as_const(_menus))
        if (autre != menu && autre->isVisible())
            autre->hide();
    // If this menu is already showing, it is left as it is and not popped up again.
    if (menu->isVisible())
        return;
    auto *label = static_cast<MenuLabel *>(_labels.at(position));
    // The label is scrolled fully into view before its position is mapped, so the popup anchors to
    // where the label actually is on screen.
    _defilement->ensureWidgetVisible(label, 0, 0);
    label->setOuvert(true);
    // The menu opens at the label's bottom-left corner.
    menu->popup(label->mapToGlobal(QPoint(0, label->height())));
}

// Hidden labels are skipped. Returns the first label whose rectangle contains the global point, or
// -1.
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
    // qobject_cast gives null for anything but a QMenu, and indexOf(null) is -1, so other watched
    // objects fall through to the base filter.
    auto *menu = qobject_cast<QMenu *>(watched);
    const int position = int(_menus.indexOf(menu));
    if (position < 0)
        return QWidget::eventFilter(watched, event);
    // While a drop-down is open, moving over another label or pressing left or right moves to that menu,
    // as in a desktop menu bar.
    if (event->type() == QEvent::MouseMove) {
        // An open popup menu receives mouse moves even outside its own area, which is what lets
        // the filter hit-test the labels on the bar.
        const int sous = _labelSous(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        if (sous >= 0 && sous != position)
            ouvrirMenu(sous);
    } else if (event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent *>(event)->key();
        if (touche == Qt::Key_Left || touche == Qt::Key_Right) {
            const int n = int(_menus.size());
            // Wraps around with n = 9. Right from position 8 gives (8 + 1) % 9 = 0, and left from
            // 0 gives (0 + 8) % 9 = 8. Returning true stops the menu from handling the key itself.
            ouvrirMenu((position + (touche == Qt::Key_Right ? 1 : n - 1)) % n);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppMenuBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background does not depend on the theme; a faint line is drawn along the bottom row.
    painter.fillRect(rect(), ShellStyle::fondBarre);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(255, 255, 255, 18));
}
