// Frame of a module screen: its tabs on the navy band, the page of the current tab, and its page key.
#include "screens/shared/widgets/module_screen.h"

#include "screens/shared/widgets/module_tab_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a tab shows until its module puts its own page there.
QWidget *pageVide(const QString &titre)
{
    // Builds a centred label with the tab's title in the placeholder colour, 15 px and demi-bold.
    // The page has no parent until the caller adds it to the stacked widget, which then owns it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ongletVide"));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(titre, page);
    label->setObjectName(QStringLiteral("ongletVideTitre"));
    label->setAlignment(Qt::AlignCenter);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont police = label->font();
    police.setPixelSize(15);
    police.setWeight(QFont::DemiBold);
    label->setFont(police);
    layout->addWidget(label);
    return page;
}

} // namespace

// One bar tab and one placeholder page are added for each Onglet, in the same order. Tab i and
// page i therefore name the same entry, and setPageOnglet and the currentChanged link rely on that
// pairing.
ModuleScreen::ModuleScreen(AuthService &auth, int ongletInitial, QString pageKey,
                           const QList<Onglet> &onglets, QWidget *parent)
    : QWidget(parent)
    , _auth(auth)
    , _pageKey(std::move(pageKey))
    , _barre(new ModuleTabBar)
    , _pages(new QStackedWidget)
{
    auto *bande = new QWidget;
    bande->setObjectName(QStringLiteral("moduleTabBand"));
    // A plain QWidget paints a style sheet background only with WA_StyledBackground. The
    // object-name selector keeps that ground on the band alone, not on the tab bar inside it.
    bande->setAttribute(Qt::WA_StyledBackground);
    bande->setStyleSheet(QStringLiteral("#moduleTabBand { background: #1A3A5C; }"));
    auto *bandeLayout = new QHBoxLayout(bande);
    bandeLayout->setContentsMargins(0, 0, 0, 0);
    bandeLayout->addStretch();
    bandeLayout->addWidget(_barre);
    bandeLayout->addStretch();

    for (const Onglet &onglet : onglets) {
        _barre->ajouterOnglet(onglet.titre, onglet.icone);
        _pages->addWidget(pageVide(onglet.titre));
    }
    // The starting tab is clamped to the real range: with 3 tabs, 7 gives 2 and -1 gives 0.
    const int premier = borner(ongletInitial, int(onglets.size()));
    _barre->setCurrentIndex(premier);
    _pages->setCurrentIndex(premier);
    // The bar's index is set before this connection is made, so choosing the initial tab emits no
    // ongletChange. Later changes switch the page first, then emit.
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
    // Only the bar's index is set here; its currentChanged signal then moves the page and emits
    // ongletChange. Nothing is emitted when the clamped index equals the current one.
    _barre->setCurrentIndex(borner(onglet, nombreOnglets()));
}

int ModuleScreen::borner(int onglet, int nombre)
{
    // When there are no tabs this returns 0 rather than calling std::clamp with an upper bound
    // below the lower one.
    return nombre <= 0 ? 0 : std::clamp(onglet, 0, nombre - 1);
}

void ModuleScreen::setPageOnglet(int index, QWidget *page)
{
    // A missing page at index, or a null replacement, leaves everything unchanged, and the new
    // page is not taken.
    QWidget *ancienne = _pages->widget(index);
    if (!ancienne || !page)
        return;
    const bool courante = _pages->currentIndex() == index;
    // Inserting first pushes the old page to index + 1, so the new page takes its place. Removing
    // the current widget can change the stack's current index, which is why it is set again below
    // when the old page was showing.
    _pages->insertWidget(index, page);
    _pages->removeWidget(ancienne);
    // The old page is deleted on a later pass of the event loop rather than at once.
    ancienne->deleteLater();
    if (courante)
        _pages->setCurrentIndex(index);
}
