// The restaurant's fixed data in the settings.
#include "screens/parametres/restaurant/config_resto_tab.h"

#include "screens/parametres/restaurant/options_sub_tab.h"
#include "screens/parametres/restaurant/serveurs_sub_tab.h"
#include "screens/parametres/restaurant/tables_sub_tab.h"
#include "widgets/material_icons.h"
#include "widgets/sous_onglets.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

// Each sub-tab receives only its own operations from the bundle. The options tab starts from the
// stored numbered-tables value.
ConfigRestoTab::ConfigRestoTab(Operations operations, bool tablesNumerotees, QWidget *parent)
    : QWidget(parent)
    , _onglets(new SousOnglets(u"sousOngletsRestauration"_s, u"Sous-onglets — Restauration"_s, this))
    , _tables(new TablesSubTab({operations.onSaveTable, operations.onDeleteTable}))
    , _serveurs(new ServeursSubTab({operations.onSaveServeur, operations.onDeleteServeur}))
    , _options(new OptionsSubTab(tablesNumerotees, operations.onSaveOptions))
{
    setObjectName(u"configRestoTab"_s);
    _onglets->ajouter(MaterialIcons::tableRestaurant, u"Tables"_s, _tables);
    _onglets->ajouter(MaterialIcons::people, u"Serveurs"_s, _serveurs);
    _onglets->ajouter(MaterialIcons::settings, u"Options"_s, _options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_onglets);
    // Starting with empty lists shows zero counts on the tab bar until the settings screen hands
    // over data.
    setDonnees({}, {});
}

QTabBar *ConfigRestoTab::barre() const
{
    return _onglets->barre();
}

void ConfigRestoTab::setDonnees(const QList<TableParam> &tables, const QList<ServeurRestaurant> &serveurs)
{
    _tables->setTables(tables);
    _serveurs->setServeurs(serveurs);
    // Counts are set by tab index, so they depend on the order of the ajouter calls above: 0 is
    // tables and 1 is waiters. The options tab gets no count.
    _onglets->setCompte(0, tables.size());
    _onglets->setCompte(1, serveurs.size());
}
