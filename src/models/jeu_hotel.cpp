// A game the hotel rents by the hour, as the settings create, change and delete them.
#include "models/jeu_hotel.h"

#include "base/json_fields.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

namespace {
// Each known game kind carries its code, display label, an ARGB colour and an icon code point.
struct TypeJeu
{
    QLatin1StringView code;
    QString label;
    QRgb couleur;
    char16_t icone; // Material icon font
};

const std::array<TypeJeu, 5> &typesJeu()
{
    // The table is built on the first call and lists five kinds; "autre" is not among them.
    static const std::array<TypeJeu, 5> types{{
        {"billard"_L1, u"Billard"_s, 0xFF27AE60, 0xe836},         // radio_button_unchecked
        {"ping_pong"_L1, u"Ping-Pong"_s, 0xFF2E86AB, 0xea32},     // sports_tennis
        {"baby_foot"_L1, u"Baby-Foot"_s, 0xFFE67E22, 0xea2f},     // sports_soccer
        {"console"_L1, u"Console de jeux"_s, 0xFF8E44AD, 0xea28}, // sports_esports
        {"karaoke"_L1, u"Karaoké"_s, 0xFFE74C3C, 0xe029},         // mic
    }};
    return types;
}

const TypeJeu &typeDe(const QString &code)
{
    // This is the fallback for any unmatched code. Being static, the reference typeDe returns
    // stays valid for the whole run.
    static const TypeJeu autre{"autre"_L1, u"Autre"_s, 0xFF1A3A5C, 0xea30}; // sports
    for (const TypeJeu &t : typesJeu())
        if (code == t.code)
            return t;
    return autre;
}
} // namespace

JeuHotel JeuHotel::fromJson(const QJsonObject &row)
{
    // d supplies the default type "autre" when type is absent. actif holds only for the number 1
    // or the text "1", so a JSON true reads as false.
    const JeuHotel d;
    return JeuHotel{
        .id = strictWhole(row, "id"_L1),
        .nom = text(row, "nom"_L1),
        .type = text(row, "type"_L1, d.type),
        .tarifHeure = decimal(row, "tarif_heure"_L1),
        .description = text(row, "description"_L1),
        .actif = flagText1(row, "actif"_L1),
    };
}

QString JeuHotel::typeLabel(const QString &type)
{
    return typeDe(type).label;
}

QColor JeuHotel::typeCouleur(const QString &type)
{
    // The colours carry alpha 0xFF, so they come out opaque.
    return QColor::fromRgba(typeDe(type).couleur);
}

char16_t JeuHotel::typeIcone(const QString &type)
{
    return typeDe(type).icone;
}

const QStringList &JeuHotel::types()
{
    // The order is the table's five codes, then "autre" last.
    static const QStringList codes{u"billard"_s, u"ping_pong"_s, u"baby_foot"_s,
                                   u"console"_s, u"karaoke"_s,   u"autre"_s};
    return codes;
}
