// The stays tab of the lodging screen.
#include "screens/hebergements/sejours/sejours_tab.h"

#include "screens/hebergements/sejours/chambres_sous_onglet.h"
#include "screens/hebergements/sejours/salle_conf_sous_onglet.h"
#include "widgets/tab_page.h"

#include <QBoxLayout>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

SejoursTab::SejoursTab(AuthService &auth, QWidget *parent)
    : QWidget(parent)
    , _onglets(new QTabWidget(this))
{
    setObjectName(u"sejoursTab"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    _onglets->setObjectName(u"sousOnglets"_s);
    _onglets->setAccessibleName(u"Séjours"_s);
    _onglets->tabBar()->setAccessibleName(u"Séjours : chambres ou salle de conférence"_s);
    _onglets->setDocumentMode(true);
    // Each sub-tab is made when shown and dropped when left: coming back loads it afresh, its filters,
    // search and selection back to their first values.
    _onglets->addTab(
        new LazyPage([&auth] { return new ChambresSousOnglet(auth); }, LazyPage::WhenHidden::Discard),
        u"Chambres"_s);
    _onglets->addTab(
        new LazyPage([&auth] { return new SalleConfSousOnglet(auth); }, LazyPage::WhenHidden::Discard),
        u"Salle conf."_s);
    colonne->addWidget(_onglets);
}
