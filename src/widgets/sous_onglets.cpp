// The sub-tabs of a settings tab.
#include "widgets/sous_onglets.h"

#include "widgets/app_theme.h"
#include "widgets/count_badge.h"
#include "widgets/material_icons.h"
#include "widgets/page_catalogue.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTabBar>

using namespace Qt::StringLiterals;

SousOnglets::SousOnglets(const QString &nomBarre, const QString &nomAccessible, QWidget *parent)
    : QWidget(parent)
    , _barre(new QTabBar(this))
    , _pages(new QStackedWidget(this))
{
    _barre->setObjectName(nomBarre);
    _barre->setAccessibleName(nomAccessible);
    _barre->setExpanding(false);
    _barre->setUsesScrollButtons(true);
    connect(_barre, &QTabBar::currentChanged, _pages, &QStackedWidget::setCurrentIndex);
    // The chosen tab's title is bolder, and a theme has its own fonts: the bar, centred at its own width,
    // takes its new width rather than scrolling.
    connect(_barre, &QTabBar::currentChanged, _barre, [this] { _barre->updateGeometry(); });
    AppTheme::follow(_barre, [this] { _barre->updateGeometry(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_barre, 0, Qt::AlignHCenter);
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_pages, 1);
}

int SousOnglets::ajouter(char16_t glyph, const QString &titre, QWidget *page)
{
    _pages->addWidget(page);
    const int index = _barre->addTab(MaterialIcons::icon(glyph, &AppTheme::text), titre);
    // A catalogue that could not be read has no count: a 0 would say it holds nothing.
    if (auto *catalogue = qobject_cast<PageCatalogue *>(page))
        connect(catalogue, &PageCatalogue::echecChange, this, [this, index, catalogue] {
            if (auto *badge = _barre->tabButton(index, QTabBar::RightSide); badge && catalogue->enEchec())
                badge->hide();
        });
    return index;
}

void SousOnglets::setCompte(int index, qsizetype compte, bool nulAussi)
{
    // A tab without a list has no badge at all.
    auto *badge = qobject_cast<CountBadge *>(_barre->tabButton(index, QTabBar::RightSide));
    if (!badge) {
        badge = new CountBadge(AppTheme::catalogueColor(u"articles"), _barre);
        badge->setObjectName(u"compte%1"_s.arg(index));
        _barre->setTabButton(index, QTabBar::RightSide, badge);
    }
    const QString nom = _barre->tabText(index) + u" : "_s + QString::number(compte);
    const auto *catalogue = qobject_cast<PageCatalogue *>(_pages->widget(index));
    if (catalogue && catalogue->enEchec())
        badge->setCount(0);
    else if (nulAussi)
        badge->setCountText(QString::number(compte), nom);
    else
        badge->setCount(int(compte), nom);
    // The tabs are laid out again for the badge's new width (its text set anew does it: giving the
    // same button again would hide it).
    badge->resize(badge->sizeHint());
    _barre->setTabText(index, _barre->tabText(index));
    _barre->updateGeometry();
}
