// A laundry article with its four service tariffs, as the settings create, change and delete them.
#include "models/article_pressing.h"

#include "base/json_fields.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using namespace JsonFields;

namespace {
// One row of the category table: a code compared exactly, the label shown for it, a glyph of the
// application's icon font and an ARGB colour.
struct Categorie
{
    QLatin1StringView code;
    QLatin1StringView label;
    char16_t icone; // Material icon font
    QRgb couleur;
};

// The known categories. "autre" is kept out of this array so that it serves only as the fallback
// below.
constexpr std::array categories{
    Categorie{"haut"_L1, "Hauts"_L1, 0xf19e, 0xFF2E86AB},                   // checkroom
    Categorie{"bas"_L1, "Bas"_L1, 0xe92c, 0xFF27AE60},                      // accessibility_new
    Categorie{"robe"_L1, "Robes"_L1, 0xe13e, 0xFFE74C3C},                   // woman
    Categorie{"combinaison"_L1, "Combinaisons"_L1, 0xea58, 0xFF8E44AD},     // dry_cleaning
    Categorie{"linge_maison"_L1, "Linge de maison"_L1, 0xefdf, 0xFF16A085}, // bed
};
// Given for any code the array does not hold, "autre" included, so "autre" and an unknown code
// share one label, glyph and colour.
constexpr Categorie autre{"autre"_L1, "Autre"_L1, 0xe54a, 0xFF1A3A5C}; // local_laundry_service

// Linear search with case-sensitive comparison: "Haut" gets "Autre". The reference points into
// static storage, so callers may keep it.
const Categorie &categorieDe(const QString &code)
{
    for (const Categorie &c : categories)
        if (code == c.code)
            return c;
    return autre;
}
} // namespace

ArticlePressing ArticlePressing::fromJson(const QJsonObject &row)
{
    // A default article supplies the category taken when the row has none, so that default is
    // defined only once, in the header.
    const ArticlePressing d;
    return ArticlePressing{
        .id = strictWhole(row, "id"_L1),
        .nom = text(row, "nom"_L1),
        .categorie = text(row, "categorie"_L1, d.categorie),
        .tarifLavage = decimal(row, "tarif_lavage"_L1),
        .tarifRepassage = decimal(row, "tarif_repassage"_L1),
        .tarifPressing = decimal(row, "tarif_pressing"_L1),
        .tarifNettoyageSec = decimal(row, "tarif_nettoyage_sec"_L1),
        .actif = flagText1(row, "actif"_L1),
    };
}

QString ArticlePressing::categorieLabel(const QString &categorie)
{
    return categorieDe(categorie).label;
}

char16_t ArticlePressing::categorieIcone(const QString &categorie)
{
    return categorieDe(categorie).icone;
}

QColor ArticlePressing::categorieCouleur(const QString &categorie)
{
    return QColor::fromRgba(categorieDe(categorie).couleur);
}

// Built once on first call. These codes must stay in step with the category array, plus "autre"
// last; a code missing from the array would show as "Autre".
const QStringList &ArticlePressing::categories()
{
    static const QStringList codes{u"haut"_s,        u"bas"_s,          u"robe"_s,
                                   u"combinaison"_s, u"linge_maison"_s, u"autre"_s};
    return codes;
}

const std::array<ArticlePressing::Service, 4> &ArticlePressing::services()
{
    // Pointers to members let a caller read any service's tariff as article.*service.tarif. Built
    // once on first call; the order is washing, ironing, pressing, dry cleaning.
    static const std::array<Service, 4> table{{
        {u"Lavage"_s, 0xFF2E86AB, &ArticlePressing::tarifLavage},
        {u"Repassage"_s, 0xFF27AE60, &ArticlePressing::tarifRepassage},
        {u"Pressing"_s, 0xFF2E6DA4, &ArticlePressing::tarifPressing},
        {u"Nett. sec"_s, 0xFF8E44AD, &ArticlePressing::tarifNettoyageSec},
    }};
    return table;
}
