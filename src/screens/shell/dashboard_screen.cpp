// The main window's content: module navigation, the menu bar or the header and drawer, and the page of the
// module on screen.
#include "screens/shell/dashboard_screen.h"

#include "base/clock.h"
#include "screens/shell/acces_restreint_page.h"
#include "screens/shell/app_header.h"
#include "screens/shell/app_menu_bar.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/module_screen.h"
#include "screens/shell/modules.h"
#include "services/auth_service.h"
#include "widgets/app_theme.h"
#include "widgets/tab_page.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The dimmed window behind the open drawer; a click on it closes the drawer.
class Voile : public QWidget
{
public:
    Voile(std::function<void()> onClic, QWidget *parent)
        : QWidget(parent)
        , _onClic(std::move(onClic))
    {
        setObjectName(u"drawerScrim"_s);
    }
    void setOpacite(qreal opacite)
    {
        _opacite = opacite;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor voile = AppTheme::current().scrim;
        voile.setAlphaF(voile.alphaF() * _opacite);
        QPainter(this).fillRect(rect(), voile);
    }
    void mousePressEvent(QMouseEvent *) override
    {
        if (_onClic)
            _onClic();
    }

private:
    std::function<void()> _onClic;
    qreal _opacite = 0.0;
};

} // namespace

DashboardScreen::DashboardScreen(AuthService &auth, std::function<void()> onToggleTheme, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _onToggleTheme(std::move(onToggleTheme))
    , _colonne(new QVBoxLayout(this))
    , _hotePage(new QWidget(this))
{
    setObjectName(u"dashboardScreen"_s);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    _colonne->addWidget(_hotePage, 1);
    auto *hoteLayout = new QVBoxLayout(_hotePage);
    hoteLayout->setContentsMargins(0, 0, 0, 0);

    _animationTiroir.setDuration(220);
    _animationTiroir.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animationTiroir, &QVariantAnimation::valueChanged, this, [this](const QVariant &valeur) {
        _ouverture = valeur.toReal();
        _placerTiroir();
    });
    connect(&_animationTiroir, &QVariantAnimation::finished, this, [this] {
        if (!_menuOuvert && _voile) {
            _voile->hide();
            _tiroir->hide();
        }
    });
    connect(&_auth, &AuthService::changed, this, &DashboardScreen::_rafraichir);

    _large = width() >= largeurMenuBar;
    _construireChrome();
    _afficherPage();
}

QString DashboardScreen::titreModule(int module)
{
    const ModuleInfo *info = Modules::info(module);
    return info ? info->titre : QString();
}

QString DashboardScreen::pageKey(int module) const
{
    return u"nav_%1_%2"_s.arg(module).arg(_versions.value(module, 0));
}

bool DashboardScreen::_recreerait(int module, const QDateTime &maintenant) const
{
    const auto dernier = _dernierChoix.constFind(module);
    // Whole seconds, fractions dropped: exactly 60 keeps the screen, 61 creates it anew.
    return dernier == _dernierChoix.cend() || dernier->secsTo(maintenant) > delaiRechargement;
}

void DashboardScreen::naviguerVers(int module, int onglet)
{
    // Another module, or this one made anew, throws the screen on view away with what was typed in it
    // and not saved: the user says first whether to leave it. Until then nothing of the request counts.
    const bool autreModule = module != _moduleActif;
    auto *ecran = qobject_cast<ModuleScreen *>(_page.data());
    if ((autreModule || _recreerait(module, Clock::now())) && ecran &&
        ecran->modificationsNonEnregistrees()) {
        if (_question && _question->isVisible())
            return;
        _question = TabPage::demanderAbandon(
            this,
            autreModule
                ? u"Changer de module ferme cette page : les modifications non enregistrées seront perdues."_s
                : u"Rouvrir le module relit la page depuis le serveur : les modifications non enregistrées "
                  u"seront perdues."_s,
            autreModule ? u"Quitter quand même"_s : u"Rouvrir quand même"_s,
            [this, module, onglet] { _naviguer(module, onglet); });
        return;
    }
    _naviguer(module, onglet);
}

void DashboardScreen::_naviguer(int module, int onglet)
{
    const QDateTime maintenant = Clock::now();
    const bool recharger = _recreerait(module, maintenant);
    _dernierChoix.insert(module, maintenant);
    _moduleActif = module;
    _onglets.insert(module, onglet);
    if (recharger)
        _versions.insert(module, _versions.value(module, 0) + 1);
    _rafraichir();
}

// What a redraw of the window does: the chrome follows the module on screen, the page follows the rules of
// access and of page keys.
void DashboardScreen::_rafraichir()
{
    if (_menuBar)
        _menuBar->setModuleActif(_moduleActif);
    if (_header)
        _header->setTitre(titreModule(_moduleActif));
    if (_sidebar)
        _sidebar->setModuleActif(_moduleActif);
    _afficherPage();
}

void DashboardScreen::_afficherPage()
{
    const int onglet = _onglets.value(_moduleActif, 0);
    if (!_auth.hasAccess(_moduleActif)) {
        if (auto *restreinte = qobject_cast<AccesRestreintPage *>(_page.data())) {
            restreinte->setRoleLabel(_auth.roleLabel());
            return;
        }
        _remplacerPage(
            new AccesRestreintPage(_auth.roleLabel(), [this] { naviguerVers(int(Module::Planning)); }), true);
        return;
    }
    const QString cle = pageKey(_moduleActif);
    if (_page && !_pageRestreinte && _pageModule == _moduleActif && _pageCle == cle) {
        if (auto *ecran = qobject_cast<ModuleScreen *>(_page.data()))
            ecran->setOngletInitial(onglet);
        return;
    }
    _remplacerPage(_creerPage(_moduleActif, onglet, cle), false);
    _pageCle = cle;
}

QWidget *DashboardScreen::_creerPage(int module, int onglet, const QString &cle)
{
    if (const ModuleInfo *info = Modules::info(module); info && info->creer)
        return info->creer(_auth, onglet, cle);
    auto *vide = new QWidget;
    vide->setObjectName(u"pageVide"_s);
    return vide;
}

void DashboardScreen::_remplacerPage(QWidget *nouvelle, bool restreinte)
{
    // The old page may be the sender of this navigation (the restricted page's button): let it finish.
    if (_page) {
        _page->hide();
        _hotePage->layout()->removeWidget(_page);
        _page->deleteLater();
    }
    _page = nouvelle;
    _pageModule = _moduleActif;
    _pageRestreinte = restreinte;
    _pageCle.clear();
    _hotePage->layout()->addWidget(nouvelle);
    nouvelle->show();
}

void DashboardScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && _menuOuvert)
        fermerMenu();
    else
        QWidget::keyPressEvent(event);
}

void DashboardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool large = width() >= largeurMenuBar;
    if (large != _large) {
        _large = large;
        _construireChrome();
    }
    _placerTiroir();
}

// The layout by width: the menu bar above the page, or the header above it with the drawer at its side. The
// page itself stays across the switch, so that nothing typed or loaded in it is lost.
void DashboardScreen::_construireChrome()
{
    // Nothing of the chrome is on the call stack here (only a resize rebuilds it): delete it at once.
    auto effacer = [](auto &widget) {
        delete widget.data();
        widget = nullptr;
    };
    effacer(_menuBar);
    effacer(_header);
    effacer(_sidebar);
    effacer(_tiroir);
    effacer(_voile);
    _animationTiroir.stop();
    _menuOuvert = false;
    _ouverture = 0.0;

    const auto naviguer = [this](int module, int onglet) { naviguerVers(module, onglet); };
    if (_large) {
        _menuBar = new AppMenuBar(_auth, _moduleActif, naviguer, _onToggleTheme, this);
        _colonne->insertWidget(0, _menuBar);
        return;
    }
    _header = new AppHeader(
        _auth, titreModule(_moduleActif), _onToggleTheme, [this] { ouvrirMenu(); }, this);
    _colonne->insertWidget(0, _header);

    auto *voile = new Voile([this] { fermerMenu(); }, this);
    _voile = voile;
    _tiroir = new QWidget(this);
    _tiroir->setObjectName(u"drawer"_s);
    _tiroir->setAccessibleName(u"Menu de navigation"_s);
    _tiroir->setFocusPolicy(Qt::StrongFocus);
    AppTheme::setGround(_tiroir, AppTheme::Ground::Drawer);
    auto *tiroirLayout = new QVBoxLayout(_tiroir);
    tiroirLayout->setContentsMargins(0, 0, 0, 0);
    _sidebar = new AppSidebar(
        _auth, _moduleActif,
        [this](int module) {
            fermerMenu();
            naviguerVers(module);
        },
        [this] { fermerMenu(); }, _tiroir);
    tiroirLayout->addWidget(_sidebar);
    _voile->hide();
    _tiroir->hide();
}

void DashboardScreen::ouvrirMenu()
{
    if (!_tiroir || _menuOuvert)
        return;
    _menuOuvert = true;
    _voile->show();
    _tiroir->show();
    _voile->raise();
    _tiroir->raise();
    _animationTiroir.stop();
    _animationTiroir.setStartValue(_ouverture);
    _animationTiroir.setEndValue(1.0);
    _animationTiroir.start();
    _tiroir->setFocus();
}

void DashboardScreen::fermerMenu()
{
    if (!_tiroir || !_menuOuvert)
        return;
    _menuOuvert = false;
    _animationTiroir.stop();
    _animationTiroir.setStartValue(_ouverture);
    _animationTiroir.setEndValue(0.0);
    _animationTiroir.start();
}

void DashboardScreen::_placerTiroir()
{
    if (!_tiroir)
        return;
    _voile->setGeometry(rect());
    static_cast<Voile *>(_voile.data())->setOpacite(_ouverture);
    const int largeur = std::min(largeurTiroir, width());
    _tiroir->setGeometry(int(-largeur * (1.0 - _ouverture)), 0, largeur, height());
}
