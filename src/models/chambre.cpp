// Hotel rooms and the rooms occupied now.
#include "models/chambre.h"

#include "base/json_fields.h"

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

Chambre Chambre::fromJson(const QJsonObject &row)
{
    // Missing type, status and capacity fall back to the same values as the struct's own defaults,
    // so a room read without them matches a default-built room.
    return {
        .id = strictWhole(row, L1("id")),
        // The rooms' reply does not always carry the hotel: absent, it is none (0).
        .hotelId = strictWholeOr(row, L1("hotel_id"), 0),
        .numero = text(row, L1("numero")),
        .etage = whole(row, L1("etage"), 0),
        .type = text(row, L1("type"), u"standard"_s),
        .statut = text(row, L1("statut"), u"libre"_s),
        .tarifBase = decimalOrNothing(row, L1("tarif_base")),
        .capacite = whole(row, L1("capacite"), 1),
    };
}

Chambre Chambre::avecStatut(const QString &nouveauStatut) const
{
    // The original is left untouched; the caller replaces its entry with the returned copy.
    Chambre copie = *this;
    copie.statut = nouveauStatut;
    return copie;
}

namespace {
// The room types the hotel knows, in short (grids, pickers) and written out (a line of text).
struct TypeChambreLabels
{
    QStringView code;
    QStringView court;
    QStringView ecrit;
};
// Codes are compared exactly, so a type differing only in case matches no entry.
constexpr TypeChambreLabels typesChambre[] = {
    {u"standard", u"Std", u"Standard"},
    {u"superieure", u"Sup.", u"Supérieure"},
    {u"vip", u"VIP", u"VIP"},
    {u"suite", u"Suite", u"Suite"},
};

// Returns nullptr for an unknown type. Otherwise it returns a pointer into a static array, valid
// for the program's lifetime.
const TypeChambreLabels *typeChambre(const QString &type)
{
    for (const TypeChambreLabels &t : typesChambre)
        if (t.code == type)
            return &t;
    return nullptr;
}
} // namespace

QString Chambre::typeCourt(const QString &type)
{
    const TypeChambreLabels *t = typeChambre(type);
    // Unlike typeLong, an unknown type falls back to "Std": "Vip" reads "Std" here but "Vip"
    // written out.
    return t ? t->court.toString() : u"Std"_s;
}

QString Chambre::typeLong(const QString &type)
{
    const TypeChambreLabels *t = typeChambre(type);
    return t ? t->ecrit.toString() : type;
}

ChambreOccupee ChambreOccupee::fromJson(const QJsonObject &row)
{
    return {
        .reservationId = strictWhole(row, L1("reservation_id")),
        .chambreNumero = text(row, L1("chambre_numero")),
        .clientNom = text(row, L1("client_nom")),
        .clientPrenom = text(row, L1("client_prenom")),
    };
}

QString ChambreOccupee::nomComplet() const
{
    // Trimming drops the joining space when one name is empty. An empty first name gives the
    // surname alone, with no trailing space.
    return (clientNom + u' ' + clientPrenom).trimmed();
}
