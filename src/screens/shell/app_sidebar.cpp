// The side drawer of the narrow layout: the modules, locked when the user's rights exclude them, the help
// sheet and the user box.
#include "screens/shell/app_sidebar.h"

#include "screens/aide/manuel_screen.h"
#include "screens/shell/aide_contact_sheet.h"
#include "screens/shell/modules.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/bottom_sheet.h"
#include "widgets/elided_label.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/page_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The drawer's entries: the modules of the table that have one, in its order.
const QList<const ModuleInfo *> &entrees()
{
    // Built once, on the first call, and kept from then on. _rafraichir reads _entrees by the same
    // index as this list, so both must keep the table's order.
    static const QList<const ModuleInfo *> liste = [] {
        QList<const ModuleInfo *> avecEntree;
        for (const ModuleInfo &info : Modules::table())
            if (!info.tiroir.isEmpty())
                avecEntree.append(&info);
        return avecEntree;
    }();
    return liste;
}

// One row of the drawer. A locked row is not a button: it only explains itself in a tooltip.
class NavItem : public QWidget
{
public:
    // A new row starts unselected and allowed; _rafraichir gives it its real state once all rows
    // exist.
    NavItem(const QString &label, char16_t icone, int hauteur, QWidget *parent)
        : QWidget(parent)
        , _label(label)
        , _icone(icone)
    {
        setFixedHeight(hauteur);
        // Without WA_Hover, moving the mouse on and off the row would not repaint it, and the
        // hover fill drawn by paintEvent would lag.
        setAttribute(Qt::WA_Hover);
        setAccessibleName(label);
        setEtat(false, true, {});
    }

    // Left empty, a click or key on the row does nothing.
    std::function<void()> onChoisi;

    // A locked row gets the restricted tooltip and accessible description, an arrow cursor and no
    // Tab focus, so the keyboard skips it. An allowed row clears them; roleLabel is then unused.
    void setEtat(bool selectionne, bool autorise, const QString &roleLabel)
    {
        _selectionne = selectionne;
        _autorise = autorise;
        setProperty("selectionne", selectionne);
        setProperty("verrouille", !autorise);
        const QString restreint = autorise ? QString() : u"Accès restreint — "_s + roleLabel;
        setToolTip(restreint);
        setAccessibleDescription(restreint);
        setCursor(autorise ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(autorise ? Qt::TabFocus : Qt::NoFocus);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppTheme &theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The row is inset 10.5 px at the sides and 2.5 px at top and bottom. For a 280×44 row
        // this gives a 259×39 box, and the half pixels put the 1 px outline on pixel centres.
        const QRectF cadre = QRectF(rect()).adjusted(10.5, 2.5, -10.5, -2.5);
        if (_selectionne) {
            QColor teinte = theme.gold;
            teinte.setAlphaF(0.14f);
            QColor trait = theme.gold;
            trait.setAlphaF(0.55f);
            painter.setPen(QPen(trait, 1));
            painter.setBrush(teinte);
            painter.drawRoundedRect(cadre, 10, 10);
        } else if (_autorise && (underMouse() || hasFocus())) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.navigationHover);
            painter.drawRoundedRect(cadre, 10, 10);
        }
        // A selected row stays gold even when locked; only a locked row that is not selected turns
        // faint.
        QColor couleur = _selectionne ? theme.gold : theme.ink(AppTheme::TextStyle::DrawerItem);
        if (!_autorise && !_selectionne)
            couleur = theme.onNavigationFaint;
        const qreal dpr = devicePixelRatioF();
        // The 20 px icon is centred on this line: in a 44 px row, milieu is 22 and the icon spans
        // 12 to 32.
        const int milieu = height() / 2;
        painter.drawPixmap(QPointF(24, milieu - 10), MaterialIcons::pixmap(_icone, couleur, 20, dpr));
        QFont police = AppTheme::font(AppTheme::TextStyle::DrawerItem);
        police.setWeight(_selectionne ? QFont::DemiBold : QFont::Normal);
        painter.setFont(police);
        painter.setPen(couleur);
        // The text starts at 58, past the icon drawn at 24 to 44. A locked row keeps 44 px free on
        // the right for the 16 px lock drawn at width − 40.
        const QRect zoneTexte = rect().adjusted(58, 0, _autorise ? -16 : -44, 0);
        painter.drawText(zoneTexte, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(police).elidedText(_label, Qt::ElideRight, zoneTexte.width()));
        if (!_autorise)
            painter.drawPixmap(
                QPointF(width() - 40, milieu - 8),
                MaterialIcons::pixmap(MaterialIcons::lock,
                                      _selectionne ? theme.onNavigationMuted : theme.onNavigationFaint, 16,
                                      dpr));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action fires on release, and only inside the row, so a press dragged off the row
        // does nothing.
        if (_autorise && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onChoisi)
            onChoisi();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Other keys go to QWidget so that Tab and the other default key handling still work.
        if (_autorise && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && onChoisi)
            onChoisi();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QString _label;
    char16_t _icone;
    bool _selectionne = false;
    bool _autorise = true;
};

// The brand row, 64 px high: the hotel badge, the name and the close button. The button calls
// onFermer only when it is set.
QWidget *rangeeMarque(const std::function<void()> &onFermer, QWidget *parent)
{
    auto *rangee = new QWidget(parent);
    rangee->setFixedHeight(64);
    auto *layout = new QHBoxLayout(rangee);
    layout->setContentsMargins(18, 0, 8, 0);
    layout->setSpacing(12);
    auto *carre = new QLabel(rangee);
    carre->setFixedSize(34, 34);
    layout->addWidget(carre);
    auto *nom = new QLabel(u"BIVORA"_s, rangee);
    AppTheme::setTextStyle(nom, AppTheme::TextStyle::DrawerBrand);
    layout->addWidget(nom, 1);
    auto *fermer = new QToolButton(rangee);
    fermer->setObjectName(u"drawerCloseButton"_s);
    AppTheme::makeRoundButton(fermer, AppTheme::ButtonKind::Navigation, 40);
    fermer->setToolTip(u"Fermer"_s);
    fermer->setAccessibleName(u"Fermer le menu de navigation"_s);
    QObject::connect(fermer, &QToolButton::clicked, rangee, [onFermer] {
        if (onFermer)
            onFermer();
    });
    layout->addWidget(fermer);
    // The badge and the chevron are built from AppTheme::current() inside this callback, at the
    // label's device pixel ratio.
    AppTheme::follow(rangee, [carre, fermer] {
        const AppTheme &theme = AppTheme::current();
        carre->setPixmap(MaterialIcons::badge(MaterialIcons::hotel, theme.onNavigation, theme.gold, 34, 20, 9,
                                              carre->devicePixelRatioF()));
        fermer->setIcon(MaterialIcons::icon(MaterialIcons::chevronLeft, theme.onNavigation));
    });
    return rangee;
}

} // namespace

// The sidebar builds, from top to bottom, the brand row, the scrolling module list, the help row
// and the user box. Every row is allowed and unselected until _rafraichir runs at the end.
AppSidebar::AppSidebar(AuthService &auth, int moduleActif, std::function<void(int)> onModuleChoisi,
                       std::function<void()> onFermer, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _moduleActif(moduleActif)
    , _onModuleChoisi(std::move(onModuleChoisi))
    , _onFermer(std::move(onFermer))
    , _avatar(new QLabel(this))
    , _role(new QLabel(this))
    , _hotel(new ElidedLabel(this))
{
    setObjectName(u"appSidebar"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(rangeeMarque(_onFermer, this));

    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setFocusPolicy(Qt::NoFocus);
    // liste has no parent here; QScrollArea::setWidget below takes it over.
    auto *liste = new QWidget;
    // The scroll area, its viewport and the list get no ground of their own, so the drawer's
    // background shows through.
    for (QWidget *transparent : {static_cast<QWidget *>(defilement), defilement->viewport(), liste})
        AppTheme::setGround(transparent, AppTheme::Ground::None);
    auto *listeLayout = new QVBoxLayout(liste);
    listeLayout->setContentsMargins(0, 6, 0, 6);
    listeLayout->setSpacing(2);
    // Each module row goes into _entrees in the order of entrees(); this is the pairing
    // _rafraichir depends on.
    for (const ModuleInfo *info : entrees()) {
        auto *item = new NavItem(info->tiroir, info->icone, 44, liste);
        const int module = info->numero();
        item->setObjectName(u"navItem_%1"_s.arg(module));
        item->onChoisi = [this, module] {
            if (_onModuleChoisi)
                _onModuleChoisi(module);
        };
        listeLayout->addWidget(item);
        _entrees.append(item);
    }
    // The stretch keeps the rows packed at the top when the list is shorter than the viewport.
    listeLayout->addStretch();
    defilement->setWidget(liste);
    layout->addWidget(defilement, 1);

    layout->addWidget(AppTheme::navigationDivider(this));
    // The help row is not in _entrees, so _rafraichir never selects or locks it.
    auto *aide = new NavItem(u"Aide & Contact"_s, MaterialIcons::helpOutline, 48, this);
    aide->setObjectName(u"aideContactAction"_s);
    aide->onChoisi = [this] { showAideContact(); };
    layout->addWidget(aide);
    layout->addWidget(AppTheme::navigationDivider(this));

    auto *boite = new QWidget(this);
    boite->setObjectName(u"userBox"_s);
    auto *boiteLayout = new QHBoxLayout(boite);
    boiteLayout->setContentsMargins(18, 14, 16, 16);
    boiteLayout->setSpacing(12);
    _avatar->setFixedSize(36, 36);
    boiteLayout->addWidget(_avatar);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(1);
    _role->setObjectName(u"userBoxRole"_s);
    AppTheme::setTextStyle(_role, AppTheme::TextStyle::DrawerRole);
    _hotel->setObjectName(u"userBoxHotel"_s);
    AppTheme::setTextStyle(_hotel, AppTheme::TextStyle::DrawerHotel);
    textes->addWidget(_role);
    textes->addWidget(_hotel);
    boiteLayout->addLayout(textes, 1);
    layout->addWidget(boite);

    AppTheme::follow(this, [this] {
        const AppTheme &theme = AppTheme::current();
        _avatar->setPixmap(MaterialIcons::badge(MaterialIcons::person, theme.onNavigation,
                                                theme.navigationOpen, 36, 20, 18, devicePixelRatioF()));
    });
    // The call right after connecting fills the rows, role and hotel now; later
    // AuthService::changed signals refresh them.
    connect(&_auth, &AuthService::changed, this, &AppSidebar::_rafraichir);
    _rafraichir();
}

// Stores the module and then redraws every row, since the selection moves between two of them.
void AppSidebar::setModuleActif(int module)
{
    _moduleActif = module;
    _rafraichir();
}

// Each row is selected when its module is the active one and locked when hasAccess denies it; both
// can be true at once. The static_cast holds only because _entrees receives nothing but NavItems.
void AppSidebar::_rafraichir()
{
    const QString roleLabel = _auth.roleLabel();
    const QList<const ModuleInfo *> &liste = entrees();
    for (int i = 0; i < liste.size(); ++i) {
        const int module = liste.at(i)->numero();
        static_cast<NavItem *>(_entrees.at(i))
            ->setEtat(module == _moduleActif, _auth.hasAccess(module), roleLabel);
    }
    _role->setText(roleLabel);
    // With no hotel name the label is empty, and so is its tooltip.
    _hotel->setText(_auth.hotelNom().value_or(QString()));
    _hotel->setToolTip(_hotel->text());
}

void AppSidebar::showAideContact()
{
    auto *contenu = new AideContactSheet;
    BottomSheet *sheet = BottomSheet::open(this, contenu);
    // The sheet lives over the whole window; the drawer may be gone when it is answered.
    QPointer<AppSidebar> moi(this);
    // The page stack is looked up now, while the drawer is still inside the window.
    QPointer<PageStack> pages(PageStack::of(this));
    // sheet is the connection's context, so this slot stops firing once the sheet is destroyed.
    // The window is read before dismiss(). The message goes on the drawer if it still exists,
    // otherwise on that window.
    connect(contenu, &AideContactSheet::majDemandee, sheet, [sheet, moi] {
        QWidget *fenetre = sheet->parentWidget();
        sheet->dismiss();
        MessageBar::show(moi ? static_cast<QWidget *>(moi) : fenetre,
                         u"Vous êtes sur la dernière version ✓"_s, MessageBar::Success, 4s);
    });
    // The manual is pushed only if the page stack found when the sheet opened still exists.
    connect(contenu, &AideContactSheet::manuelDemande, sheet, [sheet, pages] {
        sheet->dismiss();
        if (pages)
            pages->push(new ManuelScreen);
    });
}
