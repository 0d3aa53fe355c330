// The sub-tabs of a settings tab.
#include "widgets/sous_onglets.h"

#include "widgets/app_theme.h"
#include "widgets/count_badge.h"
#include "widgets/material_icons.h"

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
    auto *badge = new CountBadge(AppTheme::catalogueColor(u"articles"), _barre);
    badge->setObjectName(u"compte%1"_s.arg(index));
    _barre->setTabButton(index, QTabBar::RightSide, badge);
    return index;
}

void SousOnglets::setCompte(int index, qsizetype compte, bool nulAussi)
{
    auto *badge = qobject_cast<CountBadge *>(_barre->tabButton(index, QTabBar::RightSide));
    const QString nom = _barre->tabText(index) + u" : "_s + QString::number(compte);
    if (nulAussi)
        badge->setCountText(QString::number(compte), nom);
    else
        badge->setCount(int(compte), nom);
    // The bar is centred at its own width: it grows with its badges rather than scrolling.
    _barre->updateGeometry();
    _barre->adjustSize();
}
