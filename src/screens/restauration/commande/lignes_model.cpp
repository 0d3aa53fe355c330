// The lines of one order as the order sheet lists them.
#include "screens/restauration/commande/lignes_model.h"

#include "base/formatters.h"
#include "documents/addition_restaurant.h"
#include "screens/restauration/restaurant_store.h"

using namespace Qt::StringLiterals;

LignesModel::LignesModel(const RestaurantStore &store, int commandeId, Colonne colonne, QObject *parent)
    : QAbstractListModel(parent)
    , _store(store)
    , _commandeId(commandeId)
    , _colonne(colonne)
{
    // Every store change rebuilds the whole list; there is no per-row update.
    connect(&store, &RestaurantStore::changed, this, &LignesModel::_relire);
    _relire();
}

void LignesModel::_relire()
{
    // The reset brackets the whole recomputation, so views drop their old indexes before _lignes
    // changes.
    beginResetModel();
    const Commande *commande = _store.commande(_commandeId);
    // A missing order gives an empty list and a model that is not modifiable.
    const QList<CommandeLigne> lignes = commande ? commande->lignes : QList<CommandeLigne>();
    _modifiable = commande && commande->statut == u"ouverte";
    // The pending column keeps the unsent lines as they are. The bill column keeps only sent
    // lines, merged.
    _lignes = _colonne == Colonne::Bon ? AdditionRestaurant::enAttente(lignes)
                                       : AdditionRestaurant::cumuler(AdditionRestaurant::envoyees(lignes));
    endResetModel();
}

bool LignesModel::retournable(const QModelIndex &index) const
{
    const QString &categorie = ligne(index).categorie;
    // Returnable only in the bill column, only while the order is open, and only for the two drink
    // categories.
    return _colonne == Colonne::Addition && _modifiable &&
           (categorie == u"boisson" || categorie == u"cocktail");
}

int LignesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(_lignes.size());
}

QVariant LignesModel::data(const QModelIndex &index, int role) const
{
    // An index past the list's end gives an empty value rather than reading out of range.
    if (!index.isValid() || index.row() >= _lignes.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const CommandeLigne &l = ligne(index);
    // The same text serves display and accessibility: the label, ", ", then the formatted line
    // total.
    return libelle(l) + u", "_s + Formatters::montant(l.prixUnitaire * l.quantite);
}

QString LignesModel::libelle(const CommandeLigne &ligne)
{
    return u"× %1  %2"_s.arg(ligne.quantite).arg(ligne.articleNom);
}
