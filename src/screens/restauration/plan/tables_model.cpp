// The floor plan as a list model over the store.
#include "screens/restauration/plan/tables_model.h"

#include "screens/restauration/restaurant_store.h"
#include "widgets/material_icons.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// A known zone of the floor plan: the code tables carry, the heading's label and its icon. The
// position in zonesConnues, not any field, gives the zone's place on the plan.
struct ZonePlan
{
    QStringView code;
    QStringView libelle;
    char16_t icone;
};

// The array order is the plan's order: salle, terrasse, bar, vip, jardin.
constexpr std::array<ZonePlan, 5> zonesConnues{{
    {u"salle", u"Salle principale", MaterialIcons::tableRestaurant},
    {u"terrasse", u"Terrasse", MaterialIcons::deck},
    {u"bar", u"Bar", MaterialIcons::localBar},
    {u"vip", u"Espace VIP", MaterialIcons::star},
    {u"jardin", u"Jardin", MaterialIcons::park},
}};

// The rank is the zone's position among the known zones, or 5 (the array's size) for any other
// code, so unknown zones sort after all known ones. For example, "bar" gives 2 and "cuisine" gives
// 5.
int rangZone(const QString &zone)
{
    const auto it = std::find_if(zonesConnues.cbegin(), zonesConnues.cend(),
                                 [&zone](const ZonePlan &z) { return z.code == zone; });
    return int(it - zonesConnues.cbegin());
}
} // namespace

TablesModel::TablesModel(const RestaurantStore &store, QObject *parent)
    : QAbstractListModel(parent)
    , _store(store)
{
    connect(&store, &RestaurantStore::changed, this, &TablesModel::_relire);
    _relire();
}

QString TablesModel::zoneLabel(const QString &zone)
{
    const int rang = rangZone(zone);
    if (rang < int(zonesConnues.size()))
        return zonesConnues[std::size_t(rang)].libelle.toString();
    // An unknown code is shown with its first letter upper-cased, so "cuisine" gives "Cuisine". An
    // empty code gives an empty label.
    return zone.isEmpty() ? QString() : zone.left(1).toUpper() + zone.mid(1);
}

char16_t TablesModel::zoneIcone(const QString &zone)
{
    const int rang = rangZone(zone);
    // An unknown zone falls back to the restaurant-table icon.
    return rang < int(zonesConnues.size()) ? zonesConnues[std::size_t(rang)].icone
                                           : MaterialIcons::tableRestaurant;
}

QStringList TablesModel::zonesOrdonnees(const QList<TableRestaurant> &tables)
{
    // Each zone is kept once, in the order its first table appears, before the sort.
    QStringList zones;
    for (const TableRestaurant &t : tables)
        if (!zones.contains(t.zone))
            zones.append(t.zone);
    std::sort(zones.begin(), zones.end(), [](const QString &a, const QString &b) {
        const int ra = rangZone(a), rb = rangZone(b);
        // Unknown zones share rank 5 and so fall back to QString comparison. For example,
        // {"patio", "bar", "annexe", "jardin"} gives bar, jardin, annexe, patio.
        return ra != rb ? ra < rb : a < b;
    });
    return zones;
}

void TablesModel::_relire()
{
    // The whole row list is rebuilt, so views are reset rather than told of single rows.
    beginResetModel();
    _lignes.clear();
    const QList<TableRestaurant> &tables = _store.tables();
    for (const QString &zone : zonesOrdonnees(tables)) {
        // Each zone gets its heading (table -1), then its tables in the store's order. The rows
        // keep indices into the store's list, so they hold only until the store changes, which the
        // connection made in the constructor answers with this reset.
        _lignes.append({zone, -1});
        for (int i = 0; i < tables.size(); ++i)
            if (tables[i].zone == zone)
                _lignes.append({zone, i});
    }
    endResetModel();
}

bool TablesModel::estEntete(const QModelIndex &index) const
{
    // Precondition: the index must be a row of this model.
    return _lignes.at(index.row()).table < 0;
}

QString TablesModel::zone(const QModelIndex &index) const
{
    return _lignes.at(index.row()).zone;
}

const TableRestaurant &TablesModel::table(const QModelIndex &index) const
{
    // Only for a table's row: a heading's -1 would be passed to at().
    return _store.tables().at(_lignes.at(index.row()).table);
}

int TablesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_lignes.size());
}

QVariant TablesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _lignes.size())
        return {};
    // The display and accessible roles give the same text; every other role is empty.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (estEntete(index))
        return zoneLabel(zone(index));
    const TableRestaurant &t = table(index);
    // The first arg call fills %1 and %2, and the second fills %3. For example: "Table T4, <status
    // label>, 6 pers.".
    return u"Table %1, %2, %3 pers."_s.arg(t.numero, t.statutLabel()).arg(t.capacite);
}

Qt::ItemFlags TablesModel::flags(const QModelIndex &index) const
{
    // Headings are neither enabled nor selectable, so a tap on them does nothing.
    if (!index.isValid() || estEntete(index))
        return Qt::NoItemFlags;
    const TableRestaurant &t = table(index);
    // An out-of-service table takes no tap, nor one whose order is being opened.
    if (t.statut == u"hors_service" || _store.enOuverture(t.id))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
