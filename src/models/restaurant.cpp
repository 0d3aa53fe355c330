// Restaurant and bar records: orders and their lines, menu articles, floor-plan tables, history.
#include "models/restaurant.h"

#include "base/clock.h"
#include "base/json_fields.h"

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L = QLatin1StringView;

// Builds an order line. The quantity defaults to 1 and the status to "en_attente".
CommandeLigne CommandeLigne::fromJson(const QJsonObject &row)
{
    textOrNothing(row, L("notes")); // not kept, but a non-text fails the line
    return CommandeLigne{
        .id = strictWhole(row, L("id")),
        .articleId = whole(row, L("article_id"), 0),
        .articleNom = text(row, L("article_nom")),
        .categorie = text(row, L("categorie")),
        .quantite = whole(row, L("quantite"), 1),
        .prixUnitaire = decimal(row, L("prix_unitaire")),
        .statut = text(row, L("statut"), u"en_attente"_s),
        .valide = flagNumber1(row, L("valide")),
    };
}

// Builds an order. Empty label, client, room and payment-mode texts become nothing, and the lines
// are read as a list of CommandeLigne.
Commande Commande::fromJson(const QJsonObject &row)
{
    textOrNothing(row, L("transfert_chambre")); // not kept, but a non-text fails the order
    return Commande{
        .id = strictWhole(row, L("id")),
        .tableId = wholeOrNothing(row, L("table_id")),
        .tableNumero = text(row, L("table_numero")),
        .tableLibelle = textOrNothingEmptyAsNothing(row, L("table_libelle")),
        .serveurNom = text(row, L("serveur_nom")),
        .statut = text(row, L("statut"), u"ouverte"_s),
        .createdAt = dateOrNow(row, L("created_at")),
        .lignes = records<CommandeLigne>(row, L("lignes")),
        .clientNom = textOrNothingEmptyAsNothing(row, L("client_nom")),
        .chambreNumero = textOrNothingEmptyAsNothing(row, L("chambre_numero")),
        .modeReglement = textOrNothingEmptyAsNothing(row, L("mode_reglement")),
        .montantTotal = decimalOrNothing(row, L("montant_total")),
        .datePaiement = dateOrNothing(row, L("date_paiement"), true),
    };
}

// The total is summed over every line whatever its status or valide flag, and apart from
// montantTotal. For example, 2 × 1 500 + 1 × 500 gives 3 500.
double Commande::total() const
{
    double sum = 0.0;
    for (const CommandeLigne &ligne : lignes)
        sum += ligne.prixUnitaire * ligne.quantite;
    return sum;
}

int Commande::nbArticles() const
{
    // Counted wide and held within int: absurd quantities from the server must not wrap around.
    qint64 count = 0;
    for (const CommandeLigne &ligne : lignes)
        count += ligne.quantite;
    // As in the laundry orders, a sum past INT_MAX is clamped instead of wrapping.
    return int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The number comes first, then a non-empty label, then a dash, so an empty label counts as none.
QString Commande::tableAffichage() const
{
    if (!tableNumero.isEmpty())
        return tableNumero;
    if (tableLibelle && !tableLibelle->isEmpty())
        return *tableLibelle;
    return u"—"_s;
}

bool Commande::estInterne() const
{
    // Only a non-empty room number makes the order a room order.
    return chambreNumero && !chambreNumero->isEmpty();
}

bool Commande::tousServis() const
{
    // An order with no lines is not "all served", although std::all_of alone would be true on an
    // empty range. The match on "servi" is exact.
    return !lignes.isEmpty() && std::all_of(lignes.cbegin(), lignes.cend(),
                                            [](const CommandeLigne &l) { return l.statut == u"servi"; });
}

std::chrono::milliseconds Commande::duree() const
{
    // This is measured against Clock::now() on each call. A creation stamp later than this clock
    // gives a negative duration.
    return std::chrono::milliseconds(createdAt.msecsTo(Clock::now()));
}

namespace {
struct StatutRestaurant
{
    QLatin1StringView code;
    QStringView label;
    QRgb couleur;
};

// The first row of each table stands for every other code.
constexpr std::array<StatutRestaurant, 4> statutsCommande{{
    {L("ouverte"), u"Ouverte", 0xFF2E86AB},
    {L("servie"), u"Servie", 0xFF27AE60},
    {L("payee"), u"Payée", 0xFF95A5A6},
    {L("annulee"), u"Annulée", 0xFFE74C3C},
}};

// The table states use the same lookup. An unknown table status reads as "Libre" in green.
constexpr std::array<StatutRestaurant, 4> statutsTable{{
    {L("libre"), u"Libre", 0xFF27AE60},
    {L("occupee"), u"Occupée", 0xFFE74C3C},
    {L("reservee"), u"Réservée", 0xFF2E86AB},
    {L("hors_service"), u"Hors service", 0xFF95A5A6},
}};

// The search is linear and exact. An unknown code gets the table's first row, so an order status
// of "servi" shows as "Ouverte".
const StatutRestaurant &statutRestaurant(const std::array<StatutRestaurant, 4> &statuts, const QString &code)
{
    for (const StatutRestaurant &s : statuts)
        if (s.code == code)
            return s;
    return statuts.front();
}
} // namespace

QString Commande::statutLabel() const
{
    return statutRestaurant(statutsCommande, statut).label.toString();
}

QColor Commande::statutColor() const
{
    // The member delegates to the static form, so a status string and an order with that status
    // colour alike.
    return statutColor(statut);
}

QColor Commande::statutColor(const QString &statut)
{
    return QColor::fromRgba(statutRestaurant(statutsCommande, statut).couleur);
}

namespace {
// A menu category row: code, label, colour with alpha, and a code point of the icon font.
struct Categorie
{
    QLatin1StringView code;
    QStringView label;
    QRgb couleur;
    char16_t icone; // Material icon font
};

// The last row stands for every other code.
constexpr std::array<Categorie, 6> categories{{
    {L("entree"), u"Entrée", 0xFF27AE60, 0xe56c},     // restaurant
    {L("plat"), u"Plat", 0xFF1A3A5C, 0xea57},         // dinner_dining
    {L("dessert"), u"Dessert", 0xFF8E44AD, 0xea69},   // icecream
    {L("boisson"), u"Boisson", 0xFF2E86AB, 0xe544},   // local_drink
    {L("cocktail"), u"Cocktail", 0xFFE74C3C, 0xe540}, // local_bar
    {{}, u"Snack", 0xFFF39C12, 0xe57a},               // fastfood
}};

// An unknown code, "snack" included, falls to the last row. That row's empty code also catches an
// empty category, so both give "Snack".
const Categorie &categorieDe(const QString &code)
{
    for (const Categorie &c : categories)
        if (c.code == code)
            return c;
    return categories.back();
}
} // namespace

Article Article::fromJson(const QJsonObject &row)
{
    // The category defaults to "plat", and availability is read with flagUnless0, unlike the other
    // records' flags.
    return Article{
        .id = strictWhole(row, L("id")),
        .nom = text(row, L("nom")),
        .categorie = text(row, L("categorie"), u"plat"_s),
        .prixVente = decimal(row, L("prix_vente")),
        .disponible = flagUnless0(row, L("disponible")),
        .description = textOrNothing(row, L("description")),
        .stockProduitId = wholeOrNothing(row, L("stock_produit_id")),
    };
}

QString Article::categorieLabel() const
{
    return categorieDe(categorie).label.toString();
}

QColor Article::categorieColor() const
{
    return QColor::fromRgba(categorieDe(categorie).couleur);
}

char16_t Article::categorieIcone() const
{
    return categorieDe(categorie).icone;
}

TableRestaurant TableRestaurant::fromJson(const QJsonObject &row)
{
    // A table without capacity gets 4, and one without status or zone gets "libre" in "salle".
    return TableRestaurant{
        .id = strictWhole(row, L("id")),
        .numero = text(row, L("numero")),
        .capacite = whole(row, L("capacite"), 4),
        .statut = text(row, L("statut"), u"libre"_s),
        .zone = text(row, L("zone"), u"salle"_s),
        .commandeId = wholeOrNothing(row, L("commande_id")),
    };
}

QString TableRestaurant::statutLabel() const
{
    return statutRestaurant(statutsTable, statut).label.toString();
}

QColor TableRestaurant::statutColor() const
{
    return statutColor(statut);
}

QColor TableRestaurant::statutColor(const QString &statut)
{
    return QColor::fromRgba(statutRestaurant(statutsTable, statut).couleur);
}

HistoriqueRestaurant HistoriqueRestaurant::fromJson(const QJsonObject &data)
{
    // A history without its orders is refused; one whose orders are null has none.
    if (!data.contains(L("commandes")))
        throw RecordError(u"champ commandes : absent"_s);
    // The three totals, cancelled orders included, are the server's and are not summed from the
    // orders.
    return HistoriqueRestaurant{
        .commandes = records<Commande>(data, L("commandes")),
        .totalSurPlace = decimal(data, L("total_sur_place")),
        .totalChambre = decimal(data, L("total_chambre")),
        .totalAnnule = decimal(data, L("total_annule")),
    };
}
