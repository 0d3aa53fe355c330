// The sub-tabs of a settings tab.
#include "widgets/sous_onglets.h"

#include "widgets/app_theme.h"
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
    _titres.append(titre);
    _pages->addWidget(page);
    const int index = _barre->addTab(titre);
    AppTheme::follow(_barre, [this, index, glyph] {
        _barre->setTabIcon(index, MaterialIcons::icon(glyph, AppTheme::current().text));
    });
    return index;
}

void SousOnglets::setCompte(int index, qsizetype compte, bool nulAussi)
{
    const QString &titre = _titres.at(index);
    _barre->setTabText(index, compte > 0 || nulAussi ? titre + u"  "_s + QString::number(compte) : titre);
    // The bar is centred at its own width: it grows with its texts rather than scrolling.
    _barre->updateGeometry();
    _barre->adjustSize();
}
