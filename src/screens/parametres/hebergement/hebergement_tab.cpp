// The lodging catalogues of the settings in three sub-tabs.
#include "screens/parametres/hebergement/hebergement_tab.h"

#include "screens/parametres/hebergement/chambres_tab.h"
#include "screens/parametres/hebergement/salles_conference_tab.h"
#include "screens/parametres/hebergement/types_chambres_tab.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTabBar>

#include <array>

using namespace Qt::StringLiterals;

namespace {
const std::array<QString, 3> titres{u"Types"_s, u"Chambres"_s, u"Salles"_s};
} // namespace

HebergementTab::HebergementTab(Operations operations, QWidget *parent)
    : QWidget(parent)
    , _barre(new QTabBar(this))
    , _pages(new QStackedWidget(this))
    , _types(new TypesChambresTab({operations.onSaveType, operations.onDeleteType, operations.onInitTypes}))
    , _chambres(new ChambresTab({operations.onSaveChambre, operations.onDeleteChambre}))
    , _salles(new SallesConferenceTab({operations.onSaveSalle, operations.onDeleteSalle}))
{
    setObjectName(u"hebergementTab"_s);
    _barre->setObjectName(u"sousOngletsHebergement"_s);
    _barre->setAccessibleName(u"Sous-onglets — Hébergement"_s);
    _barre->setExpanding(false);
    _barre->setUsesScrollButtons(true);
    const std::array<char16_t, 3> icones{MaterialIcons::dashboard, MaterialIcons::bed,
                                         MaterialIcons::meetingRoom};
    for (std::size_t i = 0; i < titres.size(); ++i)
        _barre->addTab(MaterialIcons::icon(icones[i], AppTheme::current().text), titres[i]);
    _pages->addWidget(_types);
    _pages->addWidget(_chambres);
    _pages->addWidget(_salles);
    connect(_barre, &QTabBar::currentChanged, _pages, &QStackedWidget::setCurrentIndex);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_barre, 0, Qt::AlignHCenter);
    layout->addWidget(AppTheme::divider(Qt::Horizontal, this));
    layout->addWidget(_pages, 1);
}

void HebergementTab::setDonnees(const QList<TypeChambre> &types, const QList<ChambreParam> &chambres,
                                const QList<SalleConference> &salles)
{
    _types->setTypes(types);
    _chambres->setDonnees(chambres, types);
    _salles->setSalles(salles);
    // A list's count follows its title, when it has anything in it.
    const std::array<qsizetype, 3> comptes{types.size(), chambres.size(), salles.size()};
    for (std::size_t i = 0; i < titres.size(); ++i)
        _barre->setTabText(int(i),
                           comptes[i] > 0 ? titres[i] + u"  "_s + QString::number(comptes[i]) : titres[i]);
    _barre->adjustSize();
}
