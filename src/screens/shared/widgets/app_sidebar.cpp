// The side drawer of the narrow layout: the modules, locked when the user's rights exclude them, the help
// sheet and the user box.
#include "screens/shared/widgets/app_sidebar.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/bottom_sheet.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/page_stack.h"
#include "screens/aide/manuel_screen.h"
#include "screens/shared/widgets/aide_contact_sheet.h"
#include "screens/shared/widgets/shell_style.h"
#include "services/auth_service.h"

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

// One drawer row: its text, the module it opens and the icon code point.
struct Entree
{
    QString label;
    int module;
    char16_t icone;
};

const QList<Entree> &entrees()
{
    // The row order follows this list, and _entrees uses the same indices. There are ten rows;
    // modules 6 and 7 get separate rows here, and module 4 is absent.
    static const QList<Entree> liste{
        {u"Planning"_s, 1, MaterialIcons::calendarToday},
        {u"Hébergements"_s, 2, MaterialIcons::hotel},
        {u"Housekeeping"_s, 3, MaterialIcons::cleaningServices},
        {u"Restauration"_s, 5, MaterialIcons::restaurant},
        {u"Piscine & Loisirs"_s, 6, MaterialIcons::pool},
        {u"Pressing"_s, 7, MaterialIcons::localLaundryService},
        {u"Stock"_s, 10, MaterialIcons::inventory2},
        {u"Arrêts de caisse"_s, 11, MaterialIcons::pointOfSale},
        {u"Statistiques"_s, 8, MaterialIcons::barChart},
        {u"Paramètres"_s, 9, MaterialIcons::settings},
    };
    return liste;
}

// One row of the drawer, 44 pixels high. A locked row is not a button: it only explains itself in a tooltip.
class NavItem : public QWidget
{
public:
    NavItem(const QString &label, char16_t icone, QWidget *parent)
        : QWidget(parent)
        , _label(label)
        , _icone(icone)
    {
        setFixedHeight(44);
        setAttribute(Qt::WA_Hover);
    }

    // Set by the owner and checked before each call; it is never called for a locked row.
    std::function<void()> onChoisi;

    // A row can be both selected and locked, when the current module is outside the user's rights;
    // paintEvent handles that case. A locked row drops out of Tab order and shows the role in its
    // tooltip. Both states are also exposed as dynamic properties.
    void setEtat(bool selectionne, bool autorise, const QString &roleLabel)
    {
        _selectionne = selectionne;
        _autorise = autorise;
        setProperty("selectionne", selectionne);
        setProperty("verrouille", !autorise);
        setToolTip(autorise ? QString() : u"Accès restreint — "_s + roleLabel);
        setCursor(autorise ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(autorise ? Qt::TabFocus : Qt::NoFocus);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame is inset by a half pixel so the 1 pixel border falls on whole pixels.
        const QRectF cadre = QRectF(rect()).adjusted(10.5, 2.5, -10.5, -2.5);
        if (_selectionne) {
            QColor teinte = AppTheme::light().gold;
            teinte.setAlphaF(0.14f);
            QColor trait = AppTheme::light().gold;
            trait.setAlphaF(0.55f);
            painter.setPen(QPen(trait, 1));
            painter.setBrush(teinte);
            painter.drawRoundedRect(cadre, 10, 10);
        } else if (_autorise && (underMouse() || hasFocus())) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 16));
            painter.drawRoundedRect(cadre, 10, 10);
        }
        // Colour precedence: a selected row is gold even when locked; otherwise a locked row is
        // dim (alpha 64), and an allowed row uses alpha 178.
        QColor couleur = _selectionne ? AppTheme::light().gold : QColor(255, 255, 255, 178);
        if (!_autorise && !_selectionne)
            couleur = QColor(255, 255, 255, 64);
        const qreal dpr = devicePixelRatioF();
        painter.drawPixmap(QPointF(24, 12), MaterialIcons::pixmap(_icone, couleur, 20, dpr));
        QFont police = font();
        police.setPixelSize(14);
        police.setWeight(_selectionne ? QFont::DemiBold : QFont::Normal);
        painter.setFont(police);
        painter.setPen(couleur);
        // A locked row keeps 44 pixels on the right for the lock icon. For example, on a row 280
        // pixels wide the text spans x 58 to 236 and the lock is drawn from x 240 to 256.
        const QRect zoneTexte = rect().adjusted(58, 0, _autorise ? -16 : -44, 0);
        painter.drawText(zoneTexte, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(police).elidedText(_label, Qt::ElideRight, zoneTexte.width()));
        if (!_autorise)
            painter.drawPixmap(QPointF(width() - 40, 14),
                               MaterialIcons::pixmap(MaterialIcons::lock,
                                                     QColor(255, 255, 255, _selectionne ? 150 : 90), 16,
                                                     dpr));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The choice fires only if the release is still inside the row, so dragging off before
        // releasing cancels it.
        if (_autorise && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onChoisi)
            onChoisi();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Other keys, and any key on a locked row, go to the base class, so focus navigation keeps
        // working.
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

// "Aide & Contact" at the foot of the drawer.
class BottomAction : public QWidget
{
public:
    explicit BottomAction(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"aideContactAction"_s);
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
    }
    std::function<void()> onClic;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 16));
            painter.drawRoundedRect(QRectF(rect()).adjusted(10, 4, -10, -4), 10, 10);
        }
        const QColor couleur(255, 255, 255, 178);
        painter.drawPixmap(QPointF(24, 14), MaterialIcons::pixmap(MaterialIcons::helpOutline, couleur, 20,
                                                                  devicePixelRatioF()));
        QFont police = font();
        police.setPixelSize(14);
        painter.setFont(police);
        painter.setPen(couleur);
        painter.drawText(rect().adjusted(58, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         u"Aide & Contact"_s);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Like NavItem, it acts on release only when the pointer is still inside.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClic)
            onClic();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && onClic)
            onClic();
        else
            QWidget::keyPressEvent(event);
    }
};

// A 1 pixel translucent separator between the drawer's sections.
QFrame *ligne(QWidget *parent)
{
    auto *trait = new QFrame(parent);
    trait->setFixedHeight(1);
    trait->setStyleSheet(u"background: rgba(255,255,255,0.10); border: none;"_s);
    return trait;
}

// parent must not be null, because its device pixel ratio is read for the logo. onFermer is copied
// into the button's lambda, so the reference passed in need not outlive the call.
QWidget *rangeeMarque(const std::function<void()> &onFermer, QWidget *parent)
{
    auto *rangee = new QWidget(parent);
    rangee->setFixedHeight(64);
    auto *layout = new QHBoxLayout(rangee);
    layout->setContentsMargins(18, 0, 8, 0);
    layout->setSpacing(12);
    auto *carre = new QLabel(rangee);
    carre->setFixedSize(34, 34);
    carre->setAlignment(Qt::AlignCenter);
    carre->setPixmap(MaterialIcons::pixmap(MaterialIcons::hotel, Qt::white, 20, parent->devicePixelRatioF()));
    carre->setStyleSheet(u"background: %1; border-radius: 9px;"_s.arg(AppTheme::light().gold.name()));
    layout->addWidget(carre);
    auto *nom = new QLabel(u"BIVORA"_s, rangee);
    QFont police = nom->font();
    police.setPixelSize(18);
    police.setBold(true);
    police.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    nom->setFont(police);
    nom->setStyleSheet(u"color: white; background: transparent;"_s);
    layout->addWidget(nom, 1);
    auto *fermer = ShellStyle::boutonRond(u"drawerCloseButton"_s, 40, u"rgba(255,255,255,0.10)"_s, rangee);
    fermer->setToolTip(u"Fermer"_s);
    fermer->setIcon(MaterialIcons::icon(MaterialIcons::chevronLeft, QColor(255, 255, 255, 200)));
    QObject::connect(fermer, &QToolButton::clicked, rangee, [onFermer] {
        if (onFermer)
            onFermer();
    });
    layout->addWidget(fermer);
    return rangee;
}

} // namespace

// Built once, in the same order as the drawer's rows.
const QList<int> &AppSidebar::modules()
{
    static const QList<int> liste = [] {
        QList<int> m;
        for (const Entree &e : entrees())
            m.append(e.module);
        return m;
    }();
    return liste;
}

// The drawer is laid out from top to bottom: the brand row, the scrolling module list, a
// separator, the help action, a separator and the user box.
AppSidebar::AppSidebar(AuthService &auth, int moduleActif, std::function<void(int)> onModuleChoisi,
                       std::function<void()> onFermer, bool isDark, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _moduleActif(moduleActif)
    , _onModuleChoisi(std::move(onModuleChoisi))
    , _onFermer(std::move(onFermer))
    , _isDark(isDark)
    , _role(new QLabel(this))
    , _hotel(new ElidedLabel(this))
{
    setObjectName(u"appSidebar"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Receives the member, which already holds the moved callback; the constructor parameter is
    // empty by this point.
    layout->addWidget(rangeeMarque(_onFermer, this));

    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    auto *liste = new QWidget;
    auto *listeLayout = new QVBoxLayout(liste);
    listeLayout->setContentsMargins(0, 6, 0, 6);
    listeLayout->setSpacing(2);
    for (const Entree &e : entrees()) {
        auto *item = new NavItem(e.label, e.icone, liste);
        item->setObjectName(u"navItem_%1"_s.arg(e.module));
        const int module = e.module;
        // Access is not checked here; NavItem itself ignores a locked row.
        item->onChoisi = [this, module] {
            if (_onModuleChoisi)
                _onModuleChoisi(module);
        };
        listeLayout->addWidget(item);
        // _rafraichir relies on _entrees[i] matching entrees()[i].
        _entrees.append(item);
    }
    listeLayout->addStretch();
    defilement->setWidget(liste);
    layout->addWidget(defilement, 1);

    layout->addWidget(ligne(this));
    auto *aide = new BottomAction(this);
    aide->onClic = [this] { showAideContact(); };
    layout->addWidget(aide);
    layout->addWidget(ligne(this));

    auto *boite = new QWidget(this);
    boite->setObjectName(u"userBox"_s);
    auto *boiteLayout = new QHBoxLayout(boite);
    boiteLayout->setContentsMargins(18, 14, 16, 16);
    boiteLayout->setSpacing(12);
    auto *avatar = new QLabel(boite);
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(
        MaterialIcons::pixmap(MaterialIcons::person, QColor(255, 255, 255, 220), 20, devicePixelRatioF()));
    avatar->setStyleSheet(u"background: rgba(255,255,255,0.12); border-radius: 18px;"_s);
    boiteLayout->addWidget(avatar);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(1);
    _role->setObjectName(u"userBoxRole"_s);
    _role->setStyleSheet(u"color: white; font-size: 13px; font-weight: 600; background: transparent;"_s);
    _hotel->setObjectName(u"userBoxHotel"_s);
    _hotel->setStyleSheet(u"color: rgba(255,255,255,0.55); font-size: 11px; background: transparent;"_s);
    textes->addWidget(_role);
    textes->addWidget(_hotel);
    boiteLayout->addLayout(textes, 1);
    layout->addWidget(boite);

    // Rights, role and hotel are re-read on every change reported by the auth service; the call
    // below fills them the first time.
    connect(&_auth, &AuthService::changed, this, &AppSidebar::_rafraichir);
    _rafraichir();
}

void AppSidebar::setModuleActif(int module)
{
    _moduleActif = module;
    _rafraichir();
}

// The role label is read once per refresh. Each row is selected when its module equals
// _moduleActif and locked when hasAccess refuses it. The hotel line is empty when there is no
// hotel name.
void AppSidebar::_rafraichir()
{
    const QString roleLabel = _auth.roleLabel();
    const QList<Entree> &liste = entrees();
    for (int i = 0; i < liste.size(); ++i)
        static_cast<NavItem *>(_entrees.at(i))
            ->setEtat(liste.at(i).module == _moduleActif, _auth.hasAccess(liste.at(i).module), roleLabel);
    _role->setText(roleLabel);
    _hotel->setText(_auth.hotelNom().value_or(QString()));
    _hotel->setToolTip(_hotel->text());
}

void AppSidebar::showAideContact()
{
    auto *contenu = new AideContactSheet(_isDark);
    // The sheet takes its surface colour from the drawer's theme at the moment it opens; a later
    // theme change does not reach it.
    BottomSheet *sheet = BottomSheet::ouvrir(this, contenu, AppTheme::of(_isDark).surface);
    // The sheet lives over the whole window; the drawer may be gone when it is answered.
    QPointer<AppSidebar> moi(this);
    QPointer<PageStack> pages(PageStack::of(this));
    // Copied so the manual's lambda does not need the drawer to still exist.
    const bool isDark = _isDark;
    connect(contenu, &AideContactSheet::majDemandee, sheet, [sheet, moi] {
        // The parent is read before fermer() is called; the message falls back to it if the drawer
        // is gone.
        QWidget *fenetre = sheet->parentWidget();
        sheet->fermer();
        MessageBar::show(moi ? static_cast<QWidget *>(moi) : fenetre,
                         u"Vous êtes sur la dernière version ✓"_s, MessageBar::Success, 4s);
    });
    connect(contenu, &AideContactSheet::manuelDemande, sheet, [sheet, pages, isDark] {
        sheet->fermer();
        // If the page stack has been destroyed, the manual is simply not opened.
        if (pages)
            pages->push(new ManuelScreen(isDark));
    });
}
