// Laundry records: the price list, orders with their lines, and the history of a date range.
#include "models/pressing.h"

#include "base/json_fields.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L = QLatin1StringView;

// Each price is read as optional, so a missing price stays nothing instead of becoming 0.
TarifPressing TarifPressing::fromJson(const QJsonObject &row)
{
    return TarifPressing{
        .categorie = text(row, L("categorie")),
        .nom = text(row, L("nom")),
        .tarifPressing = decimalOrNothing(row, L("tarif_pressing")),
        .tarifLavage = decimalOrNothing(row, L("tarif_lavage")),
        .tarifRepassage = decimalOrNothing(row, L("tarif_repassage")),
        .tarifNettoyageSec = decimalOrNothing(row, L("tarif_nettoyage_sec")),
    };
}

// The match is exact. An unknown service, such as "Lavage", returns nothing, just as a service the
// article is not offered for does.
std::optional<double> TarifPressing::tarifPour(QStringView service) const
{
    if (service == u"pressing")
        return tarifPressing;
    if (service == u"lavage")
        return tarifLavage;
    if (service == u"repassage")
        return tarifRepassage;
    if (service == u"nettoyage_sec")
        return tarifNettoyageSec;
    return std::nullopt;
}

LignePressing LignePressing::fromJson(const QJsonObject &row)
{
    strictWhole(row, L("id")); // every line carries its id; a line without one is refused
    // A line without quantity counts as 1, and one without category as "autre".
    return LignePressing{
        .nom = text(row, L("nom")),
        .categorie = text(row, L("categorie"), u"autre"_s),
        .quantite = whole(row, L("quantite"), 1),
        .tarifUnitaire = decimal(row, L("tarif_unitaire")),
    };
}

CommandePressing CommandePressing::fromJson(const QJsonObject &row)
{
    // chambreNumero is plain text, unlike the other records' optional room numbers. The status
    // defaults to "depose" and the service to "pressing".
    return CommandePressing{
        .id = strictWhole(row, L("id")),
        .reservationId = wholeOrNothing(row, L("reservation_id")),
        .clientNom = text(row, L("client_nom")),
        .chambreNumero = text(row, L("chambre_numero")),
        .dateDepot = dateOrNow(row, L("date_depot")),
        .dateLivraison = dateOrNothing(row, L("date_livraison")),
        .statut = text(row, L("statut"), u"depose"_s),
        .typeService = text(row, L("type_service"), u"pressing"_s),
        .articles = records<LignePressing>(row, L("articles")),
        .factureeChambre = flagNumber1(row, L("facturee_chambre")),
        .modeReglement = textOrNothingEmptyAsNothing(row, L("mode_reglement")),
        .montantTotal = decimalOrNothing(row, L("montant_total")),
    };
}

// The total is summed from the lines and is independent of montantTotal, so the two can differ.
// For example, 3 × 500 + 1 × 1 000 gives 2 500, and an order with no lines gives 0.
double CommandePressing::total() const
{
    double sum = 0.0;
    for (const LignePressing &ligne : articles)
        sum += ligne.quantite * ligne.tarifUnitaire;
    return sum;
}

int CommandePressing::nbArticles() const
{
    // Counted wide and held within int: absurd quantities from the server must not wrap around.
    qint64 count = 0;
    for (const LignePressing &ligne : articles)
        count += ligne.quantite;
    // Two lines of 2 000 000 000 sum to 4 000 000 000, which is clamped to INT_MAX instead of
    // wrapping to a negative count.
    return int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

HistoriquePressing HistoriquePressing::fromJson(const QJsonObject &data)
{
    // The totals are the server's, not sums over the orders.
    return HistoriquePressing{
        .commandes = requiredRecords<CommandePressing>(data, L("commandes")),
        .totalSurPlace = decimal(data, L("total_sur_place")),
        .totalChambre = decimal(data, L("total_chambre")),
    };
}
