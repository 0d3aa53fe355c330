// The restaurant's working data, held once.
#include "screens/restauration/restaurant_store.h"

#include <algorithm>

using namespace Qt::StringLiterals;

RestaurantStore::RestaurantStore(QObject *parent)
    : QObject(parent)
{}

QString RestaurantStore::hotelNom() const
{
    return _d.config ? _d.config->nom : QString();
}

QString RestaurantStore::hotelTelephone() const
{
    return _d.config ? _d.config->telephone : QString();
}

int RestaurantStore::nbCommandesActives() const
{
    return int(std::count_if(_d.commandes.cbegin(), _d.commandes.cend(),
                             [](const Commande &c) { return c.statut == u"ouverte"; }));
}

const Commande *RestaurantStore::commande(int id) const
{
    const auto it = std::find_if(_d.commandes.cbegin(), _d.commandes.cend(),
                                 [id](const Commande &c) { return c.id == id; });
    // The pointer points into the store's own list. Any later append, removal or replacement of
    // the orders may invalidate it, so callers use it at once and do not keep it.
    return it == _d.commandes.cend() ? nullptr : &*it;
}

Commande *RestaurantStore::_commande(int id)
{
    // This reuses the const lookup. Casting the constness away is sound here because this overload
    // is only reachable on a non-const store.
    return const_cast<Commande *>(std::as_const(*this).commande(id));
}

const Commande *RestaurantStore::commandeDe(const TableRestaurant &table) const
{
    // The result is null when the table has no order id, and also when that id matches no loaded
    // order.
    return table.commandeId ? commande(*table.commandeId) : nullptr;
}

const TableRestaurant *RestaurantStore::table(int id) const
{
    const auto it = std::find_if(_d.tables.cbegin(), _d.tables.cend(),
                                 [id](const TableRestaurant &t) { return t.id == id; });
    return it == _d.tables.cend() ? nullptr : &*it;
}

QList<TableRestaurant> RestaurantStore::tablesLibres() const
{
    QList<TableRestaurant> libres;
    std::copy_if(_d.tables.cbegin(), _d.tables.cend(), std::back_inserter(libres),
                 [](const TableRestaurant &t) { return t.statut == u"libre"; });
    return libres;
}

void RestaurantStore::remplacer(Donnees donnees)
{
    for (Commande &apres : donnees.commandes)
        if (const Commande *avant = commande(apres.id))
            for (const CommandeLigne &ligne : avant->lignes)
                if (estProvisoire(ligne.id))
                    apres.lignes.append(ligne);
    _d = std::move(donnees);
    // Once set, _charge is never cleared, so a later failed load leaves charge() true.
    _charge = true;
    Q_EMIT changed();
}

void RestaurantStore::remplacerServeurs(const QStringList &serveurs)
{
    _d.serveurs = serveurs;
    // Clearing the failure lets echecServeurs() report a successful read again.
    _d.echecServeurs.reset();
    Q_EMIT changed();
}

void RestaurantStore::remplacerMenu(const QList<Article> &menu)
{
    _d.menu = menu;
    Q_EMIT changed();
}

void RestaurantStore::ajouterCommande(Commande commande)
{
    _d.commandes.append(std::move(commande));
    Q_EMIT changed();
}

void RestaurantStore::occuperTable(int tableId, int commandeId)
{
    // Only the first table with that id is changed. An unknown id changes nothing and emits no
    // signal.
    for (TableRestaurant &table : _d.tables)
        if (table.id == tableId) {
            table.statut = u"occupee"_s;
            table.commandeId = commandeId;
            Q_EMIT changed();
            return;
        }
}

void RestaurantStore::terminerCommande(int commandeId, const QString &statut)
{
    Commande *c = _commande(commandeId);
    if (!c)
        return;
    c->statut = statut;
    // Every table pointing at the order is freed, not just the first.
    for (TableRestaurant &table : _d.tables)
        if (table.commandeId == commandeId) {
            table.statut = u"libre"_s;
            table.commandeId.reset();
        }
    Q_EMIT changed();
}

void RestaurantStore::ajouterLigne(int commandeId, const CommandeLigne &ligne)
{
    if (Commande *c = _commande(commandeId)) {
        c->lignes.append(ligne);
        Q_EMIT changed();
    }
}

void RestaurantStore::confirmerLigne(int commandeId, int idProvisoire, int idServeur)
{
    Commande *c = _commande(commandeId);
    if (!c)
        return;
    // A load may have run while the line was in flight, keeping the provisional copy and also
    // bringing the server's copy. For example, with -2 confirmed as 45 and 45 already present, -2
    // is dropped rather than shown twice.
    const bool dejaLa = std::any_of(c->lignes.cbegin(), c->lignes.cend(),
                                    [idServeur](const CommandeLigne &l) { return l.id == idServeur; });
    if (dejaLa) {
        c->lignes.removeIf([idProvisoire](const CommandeLigne &l) { return l.id == idProvisoire; });
    } else {
        for (CommandeLigne &ligne : c->lignes)
            if (ligne.id == idProvisoire)
                ligne.id = idServeur;
    }
    // The signal is emitted even when neither id was found on the order.
    Q_EMIT changed();
}

void RestaurantStore::retirerLigne(int commandeId, int ligneId)
{
    if (Commande *c = _commande(commandeId)) {
        // changed() is emitted even when no line matched.
        c->lignes.removeIf([ligneId](const CommandeLigne &l) { return l.id == ligneId; });
        Q_EMIT changed();
    }
}

void RestaurantStore::diminuerLigne(int commandeId, int ligneId)
{
    Commande *c = _commande(commandeId);
    if (!c)
        return;
    const auto it = std::find_if(c->lignes.begin(), c->lignes.end(),
                                 [ligneId](const CommandeLigne &l) { return l.id == ligneId; });
    if (it == c->lignes.end())
        return;
    // A quantity of 3 becomes 2. A quantity of 1 or less erases the line.
    if (it->quantite > 1)
        --it->quantite;
    else
        c->lignes.erase(it);
    Q_EMIT changed();
}

void RestaurantStore::marquerEnvoyees(int commandeId, const QList<int> &ligneIds)
{
    if (Commande *c = _commande(commandeId)) {
        // Ids that are not on the order are ignored.
        for (CommandeLigne &ligne : c->lignes)
            if (ligneIds.contains(ligne.id))
                ligne.valide = true;
        Q_EMIT changed();
    }
}

void RestaurantStore::changerClient(int commandeId, const std::optional<QString> &nom)
{
    if (Commande *c = _commande(commandeId)) {
        c->clientNom = nom;
        Q_EMIT changed();
    }
}

void RestaurantStore::setEnOuverture(int tableId, bool enCours)
{
    // Inserting an id already present or removing an absent one is harmless, and changed() fires
    // on every call.
    if (enCours)
        _tablesEnOuverture.insert(tableId);
    else
        _tablesEnOuverture.remove(tableId);
    Q_EMIT changed();
}

void RestaurantStore::setEnCloture(int commandeId, bool enCours)
{
    if (enCours)
        _enCloture.insert(commandeId);
    else
        _enCloture.remove(commandeId);
    Q_EMIT changed();
}
