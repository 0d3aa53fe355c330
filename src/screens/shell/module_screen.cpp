// Frame of a module screen: its tabs on the navy band, the page of the current tab, and its page key.
#include "screens/shell/module_screen.h"

#include "screens/shell/module_tab_bar.h"
#include "widgets/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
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

} // namespace

ModuleScreen::ModuleScreen(AuthService &auth, Module module, int ongletInitial, QString pageKey,
                           QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _module(module)
    , _pageKey(std::move(pageKey))
    , _barre(new ModuleTabBar)
    , _pages(new QStackedWidget)
{
    auto *bande = new QWidget;
    bande->setObjectName(u"moduleTabBand"_s);
    AppTheme::setGround(bande, AppTheme::Ground::Band);
    auto *bandeLayout = new QHBoxLayout(bande);
    bandeLayout->setContentsMargins(0, 0, 0, 0);
    bandeLayout->addStretch();
    bandeLayout->addWidget(_barre);
    bandeLayout->addStretch();

    const ModuleInfo *info = Modules::info(module);
    const QList<ModuleOnglet> onglets = info ? info->onglets : QList<ModuleOnglet>();
    if (info)
        _barre->setAccessibleName(u"Onglets — "_s + info->titre);
    for (const ModuleOnglet &onglet : onglets) {
        _barre->ajouterOnglet(onglet.titre, onglet.icone);
        _pages->addWidget(pageVide(onglet.titre));
    }
    const int premier = borner(ongletInitial, int(onglets.size()));
    _barre->setCurrentIndex(premier);
    _pages->setCurrentIndex(premier);
    connect(_barre, &QTabBar::currentChanged, this, [this](int index) {
        _pages->setCurrentIndex(index);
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
    _barre->setCurrentIndex(borner(onglet, nombreOnglets()));
}

int ModuleScreen::borner(int onglet, int nombre)
{
    return nombre <= 0 ? 0 : std::clamp(onglet, 0, nombre - 1);
}

void ModuleScreen::setPageOnglet(int index, QWidget *page)
{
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
