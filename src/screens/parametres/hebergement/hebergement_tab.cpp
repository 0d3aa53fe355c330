// The lodging catalogues of the settings in three sub-tabs.
#include "screens/parametres/hebergement/hebergement_tab.h"

#include "screens/parametres/hebergement/chambres_tab.h"
#include "screens/parametres/hebergement/salles_conference_tab.h"
#include "screens/parametres/hebergement/types_chambres_tab.h"
#include "widgets/material_icons.h"
#include "widgets/sous_onglets.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

// Each sub-tab is built from only the callbacks it uses, taken from the one Operations bundle and
// passed in the order of that sub-tab's own Operations fields.
HebergementTab::HebergementTab(Operations operations, QWidget *parent)
    : QWidget(parent)
    , _onglets(new SousOnglets(u"sousOngletsHebergement"_s, u"Sous-onglets — Hébergement"_s, this))
    , _types(new TypesChambresTab({operations.onSaveType, operations.onDeleteType, operations.onInitTypes}))
    , _chambres(new ChambresTab({operations.onSaveChambre, operations.onDeleteChambre}))
    , _salles(new SallesConferenceTab({operations.onSaveSalle, operations.onDeleteSalle}))
{
    setObjectName(u"hebergementTab"_s);
    // The order of the three ajouter calls sets the sub-tab indices 0, 1 and 2 that setDonnees
    // uses for the counts.
    _onglets->ajouter(MaterialIcons::dashboard, u"Types"_s, _types);
    _onglets->ajouter(MaterialIcons::bed, u"Chambres"_s, _chambres);
    _onglets->ajouter(MaterialIcons::meetingRoom, u"Salles"_s, _salles);
    auto *layout = new QVBoxLayout(this);
    // Zero margins let the sub-tabs fill the whole tab.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_onglets);
}

// Hands out the bar that SousOnglets draws, so the caller can reach the sub-tab bar without the
// SousOnglets object.
QTabBar *HebergementTab::barre() const
{
    return _onglets->barre();
}

void HebergementTab::setDonnees(const QList<TypeChambre> &types, const QList<ChambreParam> &chambres,
                                const QList<SalleConference> &salles)
{
    _types->setTypes(types);
    // The rooms' sub-tab gets the type list as well as its own rooms.
    _chambres->setDonnees(chambres, types);
    _salles->setSalles(salles);
    // A list's count follows its title, when it has anything in it.
    _onglets->setCompte(0, types.size(), false);
    _onglets->setCompte(1, chambres.size(), false);
    _onglets->setCompte(2, salles.size(), false);
}
