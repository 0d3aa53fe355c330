// The restaurant's orders as a list model over the store.
#include "screens/restauration/commandes_model.h"

#include "base/formatters.h"
#include "screens/restauration/restaurant_store.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

// Keeps a list of order ids read from the RestaurantStore, either all of them or only those whose
// statut is "ouverte". The list is rebuilt in a full model reset on every store change and every
// change of filter, and a row is looked up in the store by its id when asked. Static helpers give
// the cards an order's minutes and age since opening and its count of served lines.
CommandesModel::CommandesModel(const RestaurantStore &store, bool ouvertesSeulement, QObject *parent)
    : QAbstractListModel(parent)
    , _store(store)
    , _ouvertesSeulement(ouvertesSeulement)
{
    connect(&store, &RestaurantStore::changed, this, &CommandesModel::_relire);
    // The first read fills the rows before any view attaches.
    _relire();
}

void CommandesModel::setOuvertesSeulement(bool ouvertesSeulement)
{
    // The model resets even when the value does not change.
    _ouvertesSeulement = ouvertesSeulement;
    _relire();
}

void CommandesModel::_relire()
{
    // The begin/end pair brackets the change so views drop their indexes before _ids is rewritten.
    beginResetModel();
    _ids.clear();
    for (const Commande &c : _store.commandes())
        if (!_ouvertesSeulement || c.statut == u"ouverte")
            _ids.append(c.id);
    endResetModel();
}

const Commande &CommandesModel::commande(const QModelIndex &index) const
{
    // A row names an order of the store: the model resets before the store's list can lose it.
    return *_store.commande(_ids.at(index.row()));
}

int CommandesModel::commandeId(const QModelIndex &index) const
{
    // value() returns 0 for a row out of range where at() would assert.
    return _ids.value(index.row());
}

int CommandesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(_ids.size());
}

QVariant CommandesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _ids.size())
        return {};
    // Only the display and accessibility roles answer, both with the same sentence. An order with
    // no label reads "Commande, waiter, status", then the client's name if there is one, then the
    // amount.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const Commande &c = commande(index);
    QString texte = c.tableAffichage() == u"—" ? u"Commande"_s : u"Commande "_s + c.tableAffichage();
    texte += u", "_s + c.serveurNom + u", "_s + c.statutLabel();
    if (c.clientNom)
        texte += u", "_s + *c.clientNom;
    return texte + u", "_s + Formatters::montant(c.total());
}

qint64 CommandesModel::minutes(const Commande &commande)
{
    // An order stamped ahead of this workstation's clock has just been opened.
    return std::max<qint64>(0, std::chrono::duration_cast<std::chrono::minutes>(commande.duree()).count());
}

QString CommandesModel::age(const Commande &commande)
{
    const qint64 minutes = CommandesModel::minutes(commande);
    if (minutes < 60)
        return QString::number(minutes) + u"min"_s;
    // Minutes are split into hours and zero-padded minutes: 59 gives "59min", 60 gives "1h00", 125
    // gives "2h05".
    return u"%1h%2"_s.arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

int CommandesModel::lignesServies(const Commande &commande)
{
    // Counts the lines whose statut is "servi"; an order with no lines gives 0.
    return int(std::count_if(commande.lignes.cbegin(), commande.lignes.cend(),
                             [](const CommandeLigne &l) { return l.statut == u"servi"; }));
}
