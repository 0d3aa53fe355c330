// The hotel-wide configuration (identity, taxes, invoices, logo) and the pool entry tariffs.
#include "models/config_hotel.h"

#include "base/json_fields.h"

using namespace Qt::StringLiterals;
using namespace JsonFields;

ConfigHotel ConfigHotel::fromJson(const QJsonObject &h, const QString &serverUrl)
{
    const ConfigHotel d;
    // Older servers name the trade register "siret" and the lodging VAT "tva"; the old key counts
    // only when the new one is absent or null (an empty new key stays empty).
    const auto rccmKey = isAbsent(h.value("rccm"_L1)) ? "siret"_L1 : "rccm"_L1;
    const auto tvaKey = isAbsent(h.value("tva_hebergement"_L1)) ? "tva"_L1 : "tva_hebergement"_L1;
    const QString logoPath = text(h, "logo_path"_L1);

    return ConfigHotel{
        .nom = text(h, "nom"_L1),
        .adresse = text(h, "adresse"_L1),
        .ville = text(h, "ville"_L1),
        .pays = text(h, "pays"_L1),
        .telephone = text(h, "telephone"_L1),
        .mobile1 = text(h, "mobile1"_L1),
        .mobile2 = text(h, "mobile2"_L1),
        .mobile3 = text(h, "mobile3"_L1),
        .email = text(h, "email"_L1),
        .siteWeb = text(h, "site_web"_L1),
        .etoiles = whole(h, "etoiles"_L1, d.etoiles),
        .devise = text(h, "devise"_L1, d.devise),
        .rccm = text(h, rccmKey),
        .ifu = text(h, "ifu"_L1),
        .numAutorisation = text(h, "num_autorisation"_L1),
        .tvaHebergement = decimal(h, tvaKey),
        .tvaAutres = decimal(h, "tva_autres"_L1),
        .tdt = decimal(h, "tdt"_L1),
        .tdtIncluse = flagText1(h, "tdt_incluse"_L1),
        .mentionsLegales = text(h, "mentions_legales"_L1),
        .enteteFacture = text(h, "entete_facture"_L1),
        .regimeFiscal = text(h, "regime_fiscal"_L1),
        .formatFacture = h.value("format_facture"_L1) == u"A5"_s ? u"A5"_s : u"A4"_s,
        .logoUrl = logoPath.isEmpty() ? QString() : serverUrl + u"/api/"_s + logoPath,
        // Table numbering came late: a server that does not send it keeps tables numbered.
        .tablesNumerotees =
            isAbsent(h.value("tables_numerotees"_L1)) || flagNumber1(h, "tables_numerotees"_L1),
        .signataire = text(h, "signataire"_L1),
        .servicesPrixTtc = flagText1(h, "services_prix_ttc"_L1),
        .chambresPrixTtc = flagText1(h, "chambres_prix_ttc"_L1),
        .sallesPrixTtc = flagText1(h, "salles_prix_ttc"_L1),
    };
}

TarifPiscine TarifPiscine::fromJson(const QJsonObject &row)
{
    const TarifPiscine d;
    return TarifPiscine{
        .tarifResident = decimal(row, "tarif_resident"_L1, d.tarifResident),
        .tarifExterne = decimal(row, "tarif_externe"_L1, d.tarifExterne),
        .tarifGroupe = decimal(row, "tarif_groupe"_L1, d.tarifGroupe),
    };
}
