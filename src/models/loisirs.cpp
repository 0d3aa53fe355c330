// Leisure records: game-room equipment and bookings, pool entries, and their histories.
#include "models/loisirs.h"

#include "core/utils/clock.h"
#include "models/json_fields.h"

#include <array>

using namespace JsonFields;
using L = QLatin1StringView;
using namespace std::chrono;

ReservationLoisir ReservationLoisir::fromJson(const QJsonObject &row)
{
    return ReservationLoisir{
        .id = strictWhole(row, L("id")),
        .reservationId = wholeOrNothing(row, L("reservation_id")),
        .equipementId = whole(row, L("equipement_id"), 0),
        .equipementNom = text(row, L("equipement_nom")),
        .clientNom = text(row, L("client_nom")),
        .chambreNumero = textOrNothing(row, L("chambre_numero")),
        .debut = dateOrNow(row, L("debut")),
        .fin = dateOrNow(row, L("fin")),
        .tarif = decimal(row, L("tarif")),
        .statut = text(row, L("statut"), QStringLiteral("confirme")),
        .modeReglement = textOrNothingEmptyAsNothing(row, L("mode_reglement")),
    };
}

int ReservationLoisir::nbHeures() const
{
    return int(debut.secsTo(fin) / 3600);
}

namespace {
struct Equipement
{
    QLatin1StringView type;
    QRgb couleur;
    char16_t icone; // Material icon font
};

// The last row stands for every other type.
constexpr std::array<Equipement, 6> equipements{{
    {L("billard"), 0xFF27AE60, 0xe836},   // radio_button_unchecked
    {L("ping_pong"), 0xFF2E86AB, 0xea32}, // sports_tennis
    {L("baby_foot"), 0xFFE67E22, 0xea2f}, // sports_soccer
    {L("console"), 0xFF8E44AD, 0xea28},   // sports_esports
    {L("karaoke"), 0xFFE74C3C, 0xe029},   // mic
    {{}, 0xFF1A3A5C, 0xea30},             // sports
}};

const Equipement &equipementDe(const QString &type)
{
    for (const Equipement &e : equipements)
        if (e.type == type)
            return e;
    return equipements.back();
}
} // namespace

EquipementLoisir EquipementLoisir::fromJson(const QJsonObject &row)
{
    return EquipementLoisir{
        .id = strictWhole(row, L("id")),
        .nom = text(row, L("nom")),
        .type = text(row, L("type"), QStringLiteral("autre")),
        .disponible = flagText1(row, L("disponible")),
        .tarifHeure = decimal(row, L("tarif_heure")),
    };
}

QColor EquipementLoisir::couleur() const
{
    return QColor::fromRgba(equipementDe(type).couleur);
}

char16_t EquipementLoisir::icone() const
{
    return equipementDe(type).icone;
}

AccesPiscine AccesPiscine::fromJson(const QJsonObject &row)
{
    const std::optional<QString> typeClient = textOrNothing(row, L("type_client"));
    return AccesPiscine{
        .id = strictWhole(row, L("id")),
        .reservationId = wholeOrNothing(row, L("reservation_id")),
        .clientNom = text(row, L("client_nom")),
        .typeClient = typeClient ? *typeClient : text(row, L("type"), QStringLiteral("externe")),
        .heureEntree = dateOrNow(row, L("heure_entree")),
        .heureSortie = dateOrNothing(row, L("heure_sortie")),
        .tarif = decimal(row, L("tarif")),
        .chambreNumero = textOrNothing(row, L("chambre_numero")),
        .statut = text(row, L("statut"), QStringLiteral("present")),
        .modeReglement = textOrNothingEmptyAsNothing(row, L("mode_reglement")),
    };
}

milliseconds AccesPiscine::dureeSejoure() const
{
    return milliseconds(heureEntree.msecsTo(heureSortie.value_or(Clock::now())));
}

QString AccesPiscine::dureeLabel() const
{
    const milliseconds duree = dureeSejoure();
    const qint64 heures = duration_cast<hours>(duree).count();
    const qint64 minutes = duration_cast<std::chrono::minutes>(duree).count();
    if (heures <= 0)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1h%2").arg(heures).arg(minutes - 60 * heures, 2, 10, QLatin1Char('0'));
}

HistoriqueJeux HistoriqueJeux::fromJson(const QJsonObject &data)
{
    return HistoriqueJeux{
        .reservations = requiredRecords<ReservationLoisir>(data, L("reservations")),
        .totalSurPlace = decimal(data, L("total_sur_place")),
        .totalChambre = decimal(data, L("total_chambre")),
    };
}

HistoriquePiscine HistoriquePiscine::fromJson(const QJsonObject &data)
{
    return HistoriquePiscine{
        .acces = requiredRecords<AccesPiscine>(data, L("acces")),
        .totalSurPlace = decimal(data, L("total_sur_place")),
        .totalChambre = decimal(data, L("total_chambre")),
    };
}
