// The restaurant's tables and waiters as the settings create, change and delete them.
#include "models/restaurant_param.h"

#include "base/json_fields.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

// Each field is read from the server row by its key; numero has no fallback, while capacite, zone
// and statut take the fallbacks of d.
TableParam TableParam::fromJson(const QJsonObject &row)
{
    // A default-built TableParam, so its member initializers (4 seats, zone "Salle", status
    // "libre") are the fallbacks passed below and are written in one place.
    const TableParam d;
    return TableParam{
        .id = strictWhole(row, "id"_L1),
        .numero = text(row, "numero"_L1),
        .capacite = whole(row, "capacite"_L1, d.capacite),
        .zone = text(row, "zone"_L1, d.zone),
        .statut = text(row, "statut"_L1, d.statut),
    };
}

QString TableParam::zoneLabel(const QString &zone)
{
    // Built once, on the first call; the codes are lower case because the input is lowered before
    // matching.
    static const std::array<std::pair<QLatin1StringView, QString>, 5> labels{{
        {"salle"_L1, u"Salle principale"_s},
        {"terrasse"_L1, u"Terrasse"_s},
        {"bar"_L1, u"Bar"_s},
        {"vip"_L1, u"Espace VIP"_s},
        {"jardin"_L1, u"Jardin"_s},
    }};
    const QString code = zone.toLower();
    for (const auto &[c, label] : labels)
        if (code == c)
            return label;
    // A zone that matches no code keeps its own text with a capital first letter, so "rooftop"
    // reads "Rooftop". The default "Salle" lowers to "salle" and reads "Salle principale". An
    // empty zone is returned as it is.
    return zone.isEmpty() ? zone : zone.left(1).toUpper() + zone.mid(1);
}

ServeurRestaurant ServeurRestaurant::fromJson(const QJsonObject &row)
{
    return ServeurRestaurant{
        .id = strictWhole(row, "id"_L1),
        .nom = text(row, "nom"_L1),
        .telephone = textOrNothing(row, "telephone"_L1),
        .actif = flagText1(row, "actif"_L1),
    };
}
