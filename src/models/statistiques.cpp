// The statistics' records: the figures of a day and their totals over a range, the generated reports,
// the revenue lines of the statistics screen and the tax report of a period.
#include "models/statistiques.h"

#include "base/json_fields.h"

#include <algorithm>
#include <array>
#include <numeric>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L1 = QLatin1StringView;

namespace {
// The first key when it reads as a decimal, else the second, else 0.
double decimalOuRepli(const QJsonObject &row, QLatin1StringView key, QLatin1StringView repli)
{
    // For example, a row with no readable "revenu_hebergement_ht" uses "revenu_hebergement" as its
    // before-tax figure. When neither key reads, decimal gives the result.
    if (const std::optional<double> lu = decimalOrNothing(row, key))
        return *lu;
    return decimal(row, repli);
}

// Adds champ over every day, starting from 0.0, so an empty list sums to 0. Integer fields such as
// nbChambres are summed as doubles.
template <typename Champ> double somme(const QList<StatJour> &jours, Champ champ)
{
    return std::accumulate(jours.cbegin(), jours.cend(), 0.0,
                           [champ](double total, const StatJour &j) { return total + champ(j); });
}

// How one tax-report service type is shown: its label, colour and icon glyph.
struct AffichageTaxe
{
    QStringView type;
    QStringView label;
    QRgb couleur;
    char16_t icone; // Material icon font
};

// Types are compared exactly. "blanchisserie" and "pressing" are separate rows that share one
// colour and one icon.
constexpr std::array<AffichageTaxe, 9> affichagesTaxe{{
    {u"nuitee", u"Hébergement", 0x1A3A5C, 0xef44},                // bedtime (a moon)
    {u"restaurant", u"Restauration", 0x8E44AD, 0xe56c},           // restaurant
    {u"bar", u"Bar", 0x16A085, 0xe540},                           // local_bar
    {u"room_service", u"Room Service", 0x2980B9, 0xeb49},         // room_service
    {u"blanchisserie", u"Blanchisserie", 0x27AE60, 0xe54a},       // local_laundry_service
    {u"pressing", u"Pressing", 0x27AE60, 0xe54a},                 // local_laundry_service
    {u"piscine", u"Piscine", 0x00838F, 0xeb48},                   // pool
    {u"loisirs", u"Loisirs / Jeux", 0xE67E22, 0xea32},            // sports_tennis
    {u"salle_conference", u"Salle conférence", 0x00838F, 0xeb4f}, // meeting_room
}};
// What any type missing from the table shows. affichageDe returns it directly and never matches it
// by type.
constexpr AffichageTaxe affichageDivers{u"", u"Divers", 0xF39C12, 0xe8b0}; // receipt

// A linear, exact search; a type not found gets the "Divers" display.
const AffichageTaxe &affichageDe(const QString &type)
{
    const auto it = std::find_if(affichagesTaxe.cbegin(), affichagesTaxe.cend(),
                                 [&type](const AffichageTaxe &a) { return a.type == type; });
    return it != affichagesTaxe.cend() ? *it : affichageDivers;
}
} // namespace

StatJour::StatJour(QDate date, int nbOccupees, int nbChambres, double revenuHebergement,
                   double revenuHebergementHt, double revenuRestaurant, double revenuBar,
                   double revenuPiscine, double revenuPressing, double revenuLoisirs,
                   double revenuSalleConference)
    : date(date)
    , nbOccupees(nbOccupees)
    , nbChambres(nbChambres)
    , revenuHebergement(revenuHebergement)
    , revenuHebergementHt(revenuHebergementHt)
    , revenuRestaurant(revenuRestaurant)
    , revenuBar(revenuBar)
    , revenuPiscine(revenuPiscine)
    , revenuPressing(revenuPressing)
    , revenuLoisirs(revenuLoisirs)
    , revenuSalleConference(revenuSalleConference)
{}

StatJour StatJour::fromJson(const QJsonObject &row)
{
    // nb_chambres is given 1 as its fallback. The before-tax accommodation figure falls back to
    // the taxed one, and the conference-room revenue falls back to "revenu_divers".
    return StatJour(strictTextDate(row, L1("date")).date(), whole(row, L1("nb_occupees")),
                    whole(row, L1("nb_chambres"), 1), decimal(row, L1("revenu_hebergement")),
                    decimalOuRepli(row, L1("revenu_hebergement_ht"), L1("revenu_hebergement")),
                    decimal(row, L1("revenu_restaurant")), decimal(row, L1("revenu_bar")),
                    decimal(row, L1("revenu_piscine")), decimal(row, L1("revenu_pressing")),
                    decimal(row, L1("revenu_loisirs")),
                    decimalOuRepli(row, L1("revenu_salle_conference"), L1("revenu_divers")));
}

namespace StatJourListExt {

// The sum uses the taxed accommodation revenue, not revenuHebergementHt, added to every other
// revenue line of each day.
double revenuTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) {
        return j.revenuHebergement + j.revenuRestaurant + j.revenuBar + j.revenuPiscine + j.revenuPressing +
               j.revenuLoisirs + j.revenuSalleConference;
    });
}

double revenuHebrgTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuHebergement; });
}

double revenuRestoTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuRestaurant; });
}

double revenuBarTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuBar; });
}

double revenuPiscineTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuPiscine; });
}

double revenuPressingTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuPressing; });
}

double revenuLoisirTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuLoisirs; });
}

double revenuSalleConfTotal(const QList<StatJour> &jours)
{
    return somme(jours, [](const StatJour &j) { return j.revenuSalleConference; });
}

double revparMoyen(const QList<StatJour> &jours)
{
    // The rooms are summed over the days. For example, 2 days of 10 rooms each give 20; with
    // before-tax accommodation of 50000 and 30000, the result is 80000 / 20 = 4000.
    const double chambres = somme(jours, [](const StatJour &j) { return j.nbChambres; });
    // Fewer than one room over the range gives 0 rather than a division by zero.
    if (chambres < 1)
        return 0;
    return somme(jours, [](const StatJour &j) { return j.revenuHebergementHt; }) / chambres;
}

double adrMoyen(const QList<StatJour> &jours)
{
    // The occupied rooms are summed over the days. For example, 4 and 6 give 10; with 80000 before
    // tax, the result is 8000. Fewer than one occupied room gives 0.
    const double occupees = somme(jours, [](const StatJour &j) { return j.nbOccupees; });
    if (occupees < 1)
        return 0;
    return somme(jours, [](const StatJour &j) { return j.revenuHebergementHt; }) / occupees;
}

double tauxOccupMoyen(const QList<StatJour> &jours)
{
    // An empty range gives 0; otherwise the result is the plain mean of the daily rates.
    if (jours.isEmpty())
        return 0;
    // A day without rooms still counts as a day, at 0.
    const double taux = somme(jours, [](const StatJour &j) {
        // For example, one day with 5 of 10 rooms occupied and one day with no rooms give (0.5 +
        // 0) / 2 = 0.25.
        return j.nbChambres < 1 ? 0.0 : double(j.nbOccupees) / j.nbChambres;
    });
    return taux / double(jours.size());
}

} // namespace StatJourListExt

RapportGenere::RapportGenere(qint64 id, QString type, QDateTime date)
    : id(id)
    , type(std::move(type))
    , date(std::move(date))
{}

RapportGenere RapportGenere::fromJson(const QJsonObject &row)
{
    // "statut" is not kept, whatever the server writes there; a date that does not read as one is taken
    // as now, as a missing one is. Only an id that is no whole number, or a type that is no text, leaves
    // the row unread.
    return RapportGenere(strictWhole(row, L1("id")), text(row, L1("type"), u"journalier"_s),
                         dateOrNow(row, L1("date"), true));
}

LigneTaxeService::LigneTaxeService(QString type, double montantHt, double tauxTva, double montantTva,
                                   double montantTtc)
    : type(std::move(type))
    , montantHt(montantHt)
    , tauxTva(tauxTva)
    , montantTva(montantTva)
    , montantTtc(montantTtc)
{}

LigneTaxeService LigneTaxeService::fromJson(const QJsonObject &row)
{
    // Each field of the service line is read by its key from the server row.
    return LigneTaxeService(text(row, L1("type")), decimal(row, L1("montant_ht")),
                            decimal(row, L1("taux_tva")), decimal(row, L1("montant_tva")),
                            decimal(row, L1("montant_ttc")));
}

QString LigneTaxeService::label() const
{
    // The label, colour and icon all come from one table row, so an unknown type shows "Divers"
    // with that row's colour and icon.
    return affichageDe(type).label.toString();
}

QColor LigneTaxeService::couleur() const
{
    return QColor::fromRgb(affichageDe(type).couleur);
}

char16_t LigneTaxeService::icone() const
{
    return affichageDe(type).icone;
}

StatTaxes::StatTaxes(QString debut, QString fin, QString regimeFiscal, QString devise, double tvaHeberg,
                     double tvaAutres, double tdtUnit, bool tdtIncluse, int nbNuits, double totalHt,
                     double totalTva, double totalTdt, double totalTtc, QList<LigneTaxeService> services)
    : debut(std::move(debut))
    , fin(std::move(fin))
    , regimeFiscal(std::move(regimeFiscal))
    , devise(std::move(devise))
    , tvaHeberg(tvaHeberg)
    , tvaAutres(tvaAutres)
    , tdtUnit(tdtUnit)
    , tdtIncluse(tdtIncluse)
    , nbNuits(nbNuits)
    , totalHt(totalHt)
    , totalTva(totalTva)
    , totalTdt(totalTdt)
    , totalTtc(totalTtc)
    , services(std::move(services))
{}

StatTaxes StatTaxes::fromJson(const QJsonObject &reply)
{
    // The figures sit under "data", unlike ResultatPaiement, which reads the reply's top level.
    const QJsonObject data = object(reply, L1("data"));
    return StatTaxes(
        text(data, L1("debut")), text(data, L1("fin")), text(data, L1("regime_fiscal")),
        text(data, L1("devise"), u"FCFA"_s), decimal(data, L1("tva_heberg")), decimal(data, L1("tva_autres")),
        decimal(data, L1("tdt_unit")), jsonTrue(data, L1("tdt_incluse")), whole(data, L1("nb_nuits")),
        decimal(data, L1("total_ht")), decimal(data, L1("total_tva")), decimal(data, L1("total_tdt")),
        decimal(data, L1("total_ttc")), records<LigneTaxeService>(data, L1("services")));
}

bool StatTaxes::isRni() const
{
    // Upper-cased before the comparison, so "rni" and "Rni" both count as the RNI regime.
    return regimeFiscal.toUpper() == u"RNI";
}
