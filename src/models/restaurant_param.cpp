// The restaurant's tables and waiters as the settings create, change and delete them.
#include "models/restaurant_param.h"

#include "models/json_fields.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace JsonFields;

TableParam::TableParam(int id, QString numero, int capacite, QString zone, QString statut)
    : id(id)
    , numero(std::move(numero))
    , capacite(capacite)
    , zone(std::move(zone))
    , statut(std::move(statut))
{
}

TableParam TableParam::fromJson(const QJsonObject &row)
{
    return TableParam(strictWhole(row, "id"_L1), text(row, "numero"_L1), whole(row, "capacite"_L1, 4),
                      text(row, "zone"_L1, u"Salle"_s), text(row, "statut"_L1, u"libre"_s));
}

QString TableParam::zoneLabel(const QString &zone)
{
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
    return zone.isEmpty() ? zone : zone.left(1).toUpper() + zone.mid(1);
}

ServeurRestaurant::ServeurRestaurant(int id, QString nom, std::optional<QString> telephone, bool actif)
    : id(id)
    , nom(std::move(nom))
    , telephone(std::move(telephone))
    , actif(actif)
{
}

ServeurRestaurant ServeurRestaurant::fromJson(const QJsonObject &row)
{
    return ServeurRestaurant(strictWhole(row, "id"_L1), text(row, "nom"_L1), textOrNothing(row, "telephone"_L1),
                             flagText1(row, "actif"_L1));
}
