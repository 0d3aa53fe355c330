// Frame of a module screen: its tabs on the navy band, the page of the current tab, and its page key.
#include "screens/shell/module_screen.h"

#include "screens/shell/module_tab_bar.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/tab_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What a tab shows until its module puts its own page there.
QWidget *pageVide(const QString &titre)
{
    auto *page = new QWidget;
    page->setObjectName(u"ongletVide"_s);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(titre, page);
    label->setObjectName(u"ongletVideTitre"_s);
    label->setAlignment(Qt::AlignCenter);
    AppTheme::setTextStyle(label, AppTheme::TextStyle::EmptyState);
    layout->addWidget(label);
    return page;
}

// The navy band: the tabs centred between a spacer on the left and the refresh button on the right. When
// the band is too narrow for the tabs with both, the spacer gives its room back to the tabs, which scroll
// only when even that is not enough.
class BandeOnglets : public QWidget
{
public:
    BandeOnglets(QTabBar *barre, QWidget *equilibre)
        : _barre(barre)
        , _equilibre(equilibre)
    {}

protected:
    bool event(QEvent *event) override
    {
        const bool fait = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
            _plier();
        return fait;
    }

private:
    void _plier()
    {
        const int cote = _equilibre->maximumWidth() + (layout() ? layout()->spacing() : 0);
        _equilibre->setVisible(width() >= _barre->sizeHint().width() + 2 * cote);
    }

    QTabBar *_barre;
    QWidget *_equilibre;
};

} // namespace

ModuleScreen::ModuleScreen(AuthService &auth, Module module, int ongletInitial, QString pageKey,
                           QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _module(module)
    , _pageKey(std::move(pageKey))
    , _barre(new ModuleTabBar)
    , _pages(new QStackedWidget)
    , _boutonActualiser(new QToolButton)
{
    // The stretch before the tabs as wide as the button after them keeps the tabs centred.
    auto *equilibre = new QWidget;
    equilibre->setObjectName(u"equilibreOnglets"_s);
    equilibre->setFixedWidth(40);
    auto *bande = new BandeOnglets(_barre, equilibre);
    bande->setObjectName(u"moduleTabBand"_s);
    AppTheme::setGround(bande, AppTheme::Ground::Band);
    auto *bandeLayout = new QHBoxLayout(bande);
    bandeLayout->setContentsMargins(0, 0, 0, 0);
    _boutonActualiser->setObjectName(u"actualiserPage"_s);
    _boutonActualiser->setAccessibleName(u"Actualiser"_s);
    _boutonActualiser->setToolTip(u"Actualiser (F5)"_s);
    AppTheme::makeRoundButton(_boutonActualiser, AppTheme::ButtonKind::Navigation, 32);
    _boutonActualiser->setIcon(MaterialIcons::icon(MaterialIcons::refresh, &AppTheme::onNavigation));
    connect(_boutonActualiser, &QToolButton::clicked, this, &ModuleScreen::_actualiser);
    bandeLayout->addWidget(equilibre);
    bandeLayout->addStretch();
    bandeLayout->addWidget(_barre);
    bandeLayout->addStretch();
    bandeLayout->addWidget(_boutonActualiser);
    bandeLayout->addSpacing(8);

    const ModuleInfo *info = Modules::info(module);
    const QList<ModuleOnglet> onglets = info ? info->onglets : QList<ModuleOnglet>();
    if (info)
        _barre->setAccessibleName(u"Onglets — "_s + info->titre);
    for (const ModuleOnglet &onglet : onglets) {
        _barre->ajouterOnglet(onglet.titre, onglet.icone);
        if (onglet.page)
            _pages->addWidget(new LazyPage([this, page = onglet.page] { return page(_auth); },
                                           LazyPage::WhenHidden::Discard));
        else
            _pages->addWidget(pageVide(onglet.titre));
    }
    const int premier = borner(ongletInitial, int(onglets.size()));
    _ongletDemande = premier;
    _barre->setCurrentIndex(premier);
    _pages->setCurrentIndex(premier);
    connect(_barre, &QTabBar::currentChanged, this, [this](int index) {
        _pages->setCurrentIndex(index);
        _majActualiser();
        Q_EMIT ongletChange(index);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bande);
    layout->addWidget(_pages, 1);
}

int ModuleScreen::nombreOnglets() const
{
    return _barre->count();
}

int ModuleScreen::ongletCourant() const
{
    return _barre->currentIndex();
}

QWidget *ModuleScreen::pageOnglet(int index) const
{
    return _pages->widget(index);
}

void ModuleScreen::setOngletInitial(int onglet)
{
    const int demande = borner(onglet, nombreOnglets());
    if (demande == _ongletDemande)
        return;
    _ongletDemande = demande;
    _barre->setCurrentIndex(demande);
}

void ModuleScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _majActualiser();
}

void ModuleScreen::_actualiser()
{
    if (QWidget *page = _pages->currentWidget())
        for (TabPage *tab : TabPage::pagesAActualiser(page))
            tab->refresh();
}

// Shown while the tab on screen holds a loading page that does not show the action itself. Looked at
// once the tab's page has settled (a page made when first shown builds its content then).
void ModuleScreen::_majActualiser()
{
    QTimer::singleShot(0, this, [this] {
        QWidget *page = _pages->currentWidget();
        const QList<TabPage *> tabs = page ? TabPage::pagesAActualiser(page) : QList<TabPage *>();
        const bool montre =
            std::any_of(tabs.cbegin(), tabs.cend(), [](TabPage *t) { return t->refreshShown(); });
        _boutonActualiser->setVisible(!tabs.isEmpty() && !montre);
    });
}

bool ModuleScreen::modificationsNonEnregistrees() const
{
    // The pages that hold edits tell it to their refresh already; leaving asks them the same.
    const QList<TabPage *> pages = findChildren<TabPage *>();
    return std::any_of(pages.cbegin(), pages.cend(), [](const TabPage *p) { return p->holdsUnsavedEdits(); });
}

int ModuleScreen::borner(int onglet, int nombre)
{
    return nombre <= 0 ? 0 : std::clamp(onglet, 0, nombre - 1);
}

void ModuleScreen::setSousBande(QWidget *widget)
{
    if (auto *colonne = qobject_cast<QVBoxLayout *>(layout()))
        colonne->insertWidget(1, widget);
}

void ModuleScreen::setPageOnglet(int index, QWidget *page)
{
    _majActualiser();
    QWidget *ancienne = _pages->widget(index);
    if (!ancienne || !page)
        return;
    const bool courante = _pages->currentIndex() == index;
    _pages->insertWidget(index, page);
    _pages->removeWidget(ancienne);
    ancienne->deleteLater();
    if (courante)
        _pages->setCurrentIndex(index);
}
