// The hotel-wide configuration (identity, taxes, invoices, logo) and the pool entry tariffs.
#include "models/config_hotel.h"

#include "models/json_fields.h"

using namespace Qt::Literals::StringLiterals;
using namespace JsonFields;

ConfigHotel::ConfigHotel(QString nom, QString adresse, QString ville, QString pays, QString telephone,
                         QString mobile1, QString mobile2, QString mobile3, QString email, QString siteWeb,
                         int etoiles, QString devise, QString rccm, QString ifu, QString numAutorisation,
                         double tvaHebergement, double tvaAutres, double tdt, bool tdtIncluse,
                         QString mentionsLegales, QString enteteFacture, QString regimeFiscal,
                         QString formatFacture, QString logoUrl, bool tablesNumerotees, QString signataire,
                         bool servicesPrixTtc, bool chambresPrixTtc, bool sallesPrixTtc)
    : nom(std::move(nom))
    , adresse(std::move(adresse))
    , ville(std::move(ville))
    , pays(std::move(pays))
    , telephone(std::move(telephone))
    , mobile1(std::move(mobile1))
    , mobile2(std::move(mobile2))
    , mobile3(std::move(mobile3))
    , email(std::move(email))
    , siteWeb(std::move(siteWeb))
    , etoiles(etoiles)
    , devise(std::move(devise))
    , rccm(std::move(rccm))
    , ifu(std::move(ifu))
    , numAutorisation(std::move(numAutorisation))
    , tvaHebergement(tvaHebergement)
    , tvaAutres(tvaAutres)
    , tdt(tdt)
    , tdtIncluse(tdtIncluse)
    , mentionsLegales(std::move(mentionsLegales))
    , enteteFacture(std::move(enteteFacture))
    , regimeFiscal(std::move(regimeFiscal))
    , formatFacture(std::move(formatFacture))
    , logoUrl(std::move(logoUrl))
    , tablesNumerotees(tablesNumerotees)
    , signataire(std::move(signataire))
    , servicesPrixTtc(servicesPrixTtc)
    , chambresPrixTtc(chambresPrixTtc)
    , sallesPrixTtc(sallesPrixTtc)
{
}

ConfigHotel ConfigHotel::parDefaut()
{
    return ConfigHotel({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 3, u"FCFA"_s, {}, {}, {}, 0.0, 0.0, 0.0, false, {},
                       {}, {}, u"A4"_s, {}, true, {}, false, false, false);
}

ConfigHotel ConfigHotel::fromJson(const QJsonObject &h, const QString &serverUrl)
{
    // Older servers name the trade register "siret" and the lodging VAT "tva"; the old key counts
    // only when the new one is absent or null (an empty new key stays empty).
    const auto rccmKey = isAbsent(h.value("rccm"_L1)) ? "siret"_L1 : "rccm"_L1;
    const auto tvaKey = isAbsent(h.value("tva_hebergement"_L1)) ? "tva"_L1 : "tva_hebergement"_L1;
    const QString logoPath = text(h, "logo_path"_L1);
    // Table numbering was added late: a server that does not send it keeps tables numbered.
    const bool tablesNumerotees =
        isAbsent(h.value("tables_numerotees"_L1)) || flagNumber1(h, "tables_numerotees"_L1);

    return ConfigHotel(text(h, "nom"_L1), text(h, "adresse"_L1), text(h, "ville"_L1), text(h, "pays"_L1),
                       text(h, "telephone"_L1), text(h, "mobile1"_L1), text(h, "mobile2"_L1),
                       text(h, "mobile3"_L1), text(h, "email"_L1), text(h, "site_web"_L1),
                       whole(h, "etoiles"_L1, 3), text(h, "devise"_L1, u"FCFA"_s), text(h, rccmKey),
                       text(h, "ifu"_L1), text(h, "num_autorisation"_L1), decimal(h, tvaKey),
                       decimal(h, "tva_autres"_L1), decimal(h, "tdt"_L1), flagText1(h, "tdt_incluse"_L1),
                       text(h, "mentions_legales"_L1), text(h, "entete_facture"_L1),
                       text(h, "regime_fiscal"_L1),
                       h.value("format_facture"_L1) == u"A5"_s ? u"A5"_s : u"A4"_s,
                       logoPath.isEmpty() ? QString() : serverUrl + u"/api/"_s + logoPath, tablesNumerotees,
                       text(h, "signataire"_L1), flagText1(h, "services_prix_ttc"_L1),
                       flagText1(h, "chambres_prix_ttc"_L1), flagText1(h, "salles_prix_ttc"_L1));
}

TarifPiscine::TarifPiscine(double tarifResident, double tarifExterne, double tarifGroupe)
    : tarifResident(tarifResident)
    , tarifExterne(tarifExterne)
    , tarifGroupe(tarifGroupe)
{
}

TarifPiscine TarifPiscine::parDefaut()
{
    return TarifPiscine(0.0, 5000.0, 5000.0);
}

TarifPiscine TarifPiscine::fromJson(const QJsonObject &row)
{
    return TarifPiscine(decimal(row, "tarif_resident"_L1, 0.0), decimal(row, "tarif_externe"_L1, 5000.0),
                        decimal(row, "tarif_groupe"_L1, 5000.0));
}
