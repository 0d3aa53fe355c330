// The housekeeping settings in two sub-tabs.
#include "screens/parametres/housekeeping/housekeeping_tab.h"

#include "screens/parametres/housekeeping/personnel_hk_tab.h"
#include "screens/parametres/pressing/pressing_tab.h"
#include "widgets/material_icons.h"
#include "widgets/sous_onglets.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

// Each sub-tab gets only the operations it uses. The staff tab gets the save and delete of agents.
// The laundry tab gets the save, delete and init of articles.
HousekeepingTab::HousekeepingTab(Operations operations, QWidget *parent)
    : QWidget(parent)
    , _onglets(new SousOnglets(u"sousOngletsHousekeeping"_s, u"Sous-onglets — Housekeeping"_s, this))
    , _personnel(new PersonnelHKTab({operations.onSavePersonnel, operations.onDeletePersonnel}))
    , _pressing(
          new PressingTab({operations.onSaveArticle, operations.onDeleteArticle, operations.onInitArticles}))
{
    setObjectName(u"housekeepingTab"_s);
    _onglets->ajouter(MaterialIcons::people, u"Personnel HK"_s, _personnel);
    _onglets->ajouter(MaterialIcons::localLaundryService, u"Pressing"_s, _pressing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_onglets);
    // Starting from empty lists sets both sub-tabs and their two counts to zero until the settings
    // screen hands over the lists it holds.
    setDonnees({}, {});
}

QTabBar *HousekeepingTab::barre() const
{
    return _onglets->barre();
}

void HousekeepingTab::setDonnees(const QList<PersonnelHK> &personnel, const QList<ArticlePressing> &articles)
{
    _personnel->setPersonnel(personnel);
    _pressing->setArticles(articles);
    // Index 0 is the staff and 1 the laundry, in the order ajouter added them. Each count is the
    // size of the whole list handed over, whatever a search hides.
    _onglets->setCompte(0, personnel.size());
    _onglets->setCompte(1, articles.size());
}
