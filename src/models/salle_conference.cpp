// Conference rooms rented by the hour, the half day or the day, and their bookings.
#include "models/salle_conference.h"

#include "base/json_fields.h"

#include <QJsonArray>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

SalleConference SalleConference::fromJson(const QJsonObject &row)
{
    // A default-built room supplies the fallbacks: 20 persons of capacity and the status
    // "disponible".
    const SalleConference d;
    return SalleConference{
        .id = strictWhole(row, "id"_L1),
        .nom = text(row, "nom"_L1),
        .code = text(row, "code"_L1),
        .capacite = whole(row, "capacite"_L1, d.capacite),
        .superficie = decimalOrNothing(row, "superficie"_L1),
        .equipements = parseEquipements(row.value("equipements"_L1)),
        .tarifHeure = decimal(row, "tarif_heure"_L1),
        .tarifDemiJournee = decimal(row, "tarif_demi_journee"_L1),
        .tarifJournee = decimal(row, "tarif_journee"_L1),
        .statut = text(row, "statut"_L1, d.statut),
        .etage = whole(row, "etage"_L1),
        .description = text(row, "description"_L1),
    };
}

QString SalleConference::equipementLabel(const QString &code)
{
    // Built once. Codes are compared as given, so case counts: "Wifi" matches no row and is shown
    // as it stands.
    static const std::array<std::pair<QLatin1StringView, QString>, 8> labels{{
        {"projecteur"_L1, u"Vidéoprojecteur"_s},
        {"ecran"_L1, u"Écran de projection"_s},
        {"audio"_L1, u"Système audio"_s},
        {"visio"_L1, u"Visioconférence"_s},
        {"tableau"_L1, u"Tableau blanc"_s},
        {"clim"_L1, u"Climatisation"_s},
        {"wifi"_L1, u"WiFi haut débit"_s},
        {"podium"_L1, u"Podium / Scène"_s},
    }};
    for (const auto &[c, label] : labels)
        if (code == c)
            return label;
    return code;
}

QStringList SalleConference::parseEquipements(const QJsonValue &value)
{
    QStringList codes;
    // From a list, each element is kept as textOf gives it, with no trimming and no dropping. Only
    // the text form below is cleaned.
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            codes.append(textOf(element));
    } else if (value.isString()) {
        // Each piece is trimmed and empty pieces are dropped, so "projecteur, wifi,,clim " gives
        // "projecteur", "wifi", "clim".
        for (const QString &piece : value.toString().split(u','))
            if (const QString code = piece.trimmed(); !code.isEmpty())
                codes.append(code);
    }
    return codes;
}

ReservationSalle ReservationSalle::fromJson(const QJsonObject &row)
{
    // A default-built booking supplies the fallbacks: "heure" rental, 1 person and status
    // "confirmee".
    const ReservationSalle d;
    return ReservationSalle{
        .id = strictWhole(row, "id"_L1),
        .salleId = strictWhole(row, "salle_id"_L1),
        .salleNom = text(row, "salle_nom"_L1),
        .clientNom = text(row, "client_nom"_L1),
        .entreprise = textOrNothing(row, "entreprise"_L1),
        .clientTelephone = textOrNothing(row, "client_telephone"_L1),
        .chambreNumero = textOrNothing(row, "chambre_numero"_L1),
        .debut = strictDate(row, "debut"_L1),
        .fin = strictDate(row, "fin"_L1),
        .typeLocation = text(row, "type_location"_L1, d.typeLocation),
        .tarif = decimal(row, "tarif"_L1),
        .nbPersonnes = whole(row, "nb_personnes"_L1, d.nbPersonnes),
        .statut = text(row, "statut"_L1, d.statut),
        .notes = textOrNothing(row, "notes"_L1),
        .cautionMontant = decimal(row, "caution_montant"_L1),
        .cautionMode = textForm(row, "caution_mode"_L1),
        .montantPaye = decimalOrNothing(row, "montant_paye"_L1),
    };
}

namespace {
// One row of the booking-status table: the status code, its label as UTF-8 bytes (turned into a
// QString by the callers) and its colour.
struct StatutSalle
{
    QLatin1StringView code;
    const char *label; // UTF-8
    QRgb couleur;
};

// The last row is what any other status shows.
constexpr StatutSalle statutsSalle[] = {
    {"en_cours"_L1, "En cours", 0x27AE60},
    {"terminee"_L1, "Terminée", 0x8FA3B1},
    {"annulee"_L1, "Annulée", 0xE74C3C},
    {"confirmee"_L1, "Confirmée", 0x2E86AB},
};

// A linear search with exact, case-sensitive comparison. An unknown or empty status gets the
// "confirmee" row, so it reads "Confirmée" with that row's colour.
const StatutSalle &statutSalleDe(const QString &code)
{
    for (const StatutSalle &s : statutsSalle)
        if (code == s.code)
            return s;
    return statutsSalle[std::size(statutsSalle) - 1];
}
} // namespace

bool ReservationSalle::estActive() const
{
    // Only the two final states are excluded, so "confirmee", "en_cours" and any unknown status
    // all count as active.
    return statut != "terminee"_L1 && statut != "annulee"_L1;
}

namespace {
// The order of these rows is the order typesLocation returns. The labels are UTF-8 bytes.
constexpr std::pair<QLatin1StringView, const char *> typesDeLocation[] = {
    {QLatin1StringView("heure"), "À l'heure"},
    {QLatin1StringView("demi_journee"), "Demi-journée"},
    {QLatin1StringView("journee"), "Journée complète"},
};
} // namespace

const QStringList &ReservationSalle::typesLocation()
{
    // Built once, from the same table that labelTypeLocation reads, so the codes a form offers and
    // the labels it shows cannot drift apart.
    static const QStringList codes = [] {
        QStringList c;
        for (const auto &[code, label] : typesDeLocation)
            c.append(code);
        return c;
    }();
    return codes;
}

QString ReservationSalle::labelTypeLocation(const QString &code)
{
    // An exact match on the code. A code not found is returned as its own label.
    for (const auto &[c, label] : typesDeLocation)
        if (c == code)
            return QString::fromUtf8(label);
    return code;
}

QString ReservationSalle::statutLabel() const
{
    return QString::fromUtf8(statutSalleDe(statut).label);
}

QColor ReservationSalle::couleurStatut() const
{
    return QColor::fromRgb(statutSalleDe(statut).couleur);
}
