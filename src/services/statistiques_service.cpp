// The statistics on the server: the figures of each day of a range, corrected with the cash
// closings, the generated reports and the tax report of a period.
#include "services/statistiques_service.h"

#include "services/api_client.h"
#include "services/write_once.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr std::chrono::milliseconds plageTimeout = 20s;
constexpr std::chrono::milliseconds taxesTimeout = 15s;
// The latest closings read per department.
constexpr int arretsParService = 1000;

// The departments whose cash closings replace the server's daily revenue, in the order of
// StatistiquesService::ArretsEncaisses.
const std::array<QString, StatistiquesService::nbServicesEncaisses> servicesEncaisses{
    u"restaurant"_s, u"pressing"_s, u"piscine"_s, u"jeux"_s};
// Their names, as the cash-desk screen names its tabs.
const std::array<QString, StatistiquesService::nbServicesEncaisses> libellesEncaisses{
    u"Restaurant"_s, u"Pressing"_s, u"Piscine"_s, u"Jeux"_s};

QCoro::Task<StatistiquesService::RapportsLus> lireRapports(Api::Endpoint endpoint, QUrlQuery query)
{
    const auto watch = endpoint.watch;
    const Api::HttpReply reply =
        co_await Api::get(std::move(endpoint), u"get_statistiques.php"_s, std::move(query));
    // The server writes a hotel without reports as an empty "data" list rather than an object: no report,
    // not a failure.
    if (reply.isSuccess()) {
        const QJsonValue data = reply.object()->value(u"data");
        if (data.isArray() && data.toArray().isEmpty())
            co_return StatistiquesService::RapportsLus{};
    }
    const auto data = Api::objectData(reply);
    if (!data) {
        Api::noteUnusableReply(watch, reply);
        co_return StatistiquesService::RapportsLus{};
    }
    const QJsonValue rapports = data->value(u"rapports");
    if (!rapports.isArray())
        co_return StatistiquesService::RapportsLus{};
    // Row by row: one the client cannot read leaves the others listed, and is counted.
    const QJsonArray lignes = rapports.toArray();
    StatistiquesService::RapportsLus lus;
    lus.rapports = Api::readEach<RapportGenere>(lignes);
    lus.illisibles = int(lignes.size() - lus.rapports.size());
    co_return lus;
}
} // namespace

QCoro::Task<QList<StatJour>> StatistiquesService::getDonneesByPlage(QDate debut, QDate fin)
{
    return Api::readList<StatJour>(
        Api::endpoint(_auth), u"get_statistiques.php"_s,
        Api::query({{u"date_debut"_s, _dateKey(debut)}, {u"date_fin"_s, _dateKey(fin)}}), plageTimeout);
}

QCoro::Task<QList<StatJour>> StatistiquesService::getDonneesByPlageEnrichi(QDate debut, QDate fin)
{
    const DonneesEnrichies donnees = co_await getDonneesEnrichies(debut, fin);
    co_return donnees.jours;
}

QCoro::Task<StatistiquesService::DonneesEnrichies> StatistiquesService::getDonneesEnrichies(QDate debut,
                                                                                            QDate fin)
{
    // Both start here, before either is awaited: the daily rows and the four histories run together.
    auto joursEnCours = getDonneesByPlage(debut, fin);
    auto arretsEnCours = _arretsEncaisses();
    const QList<StatJour> jours = co_await std::move(joursEnCours);
    const Encaissements encaissements = co_await std::move(arretsEnCours);
    co_return DonneesEnrichies{enrichir(jours, encaissements.arrets, debut, fin), encaissements.nonLus};
}

QString StatistiquesService::titreArretsNonLus()
{
    return u"Arrêts de caisse non lus"_s;
}

QString StatistiquesService::avisArretsNonLus(const QStringList &caisses)
{
    if (caisses.isEmpty())
        return {};
    QStringList noms;
    for (const QString &code : caisses) {
        const auto rang = std::find(servicesEncaisses.cbegin(), servicesEncaisses.cend(), code);
        noms.append(rang != servicesEncaisses.cend()
                        ? libellesEncaisses[std::size_t(rang - servicesEncaisses.cbegin())]
                        : code);
    }
    const QString liste = noms.size() == 1
                              ? noms.first()
                              : noms.mid(0, noms.size() - 1).join(u", "_s) + u" et "_s + noms.last();
    const bool une = noms.size() == 1;
    return u"Les arrêts de caisse %1 n'ont pas pu être lus : les revenus de %2 sont ceux que le serveur a "
           u"comptés, sans %3 arrêts de caisse."_s.arg(liste, une ? u"cette caisse"_s : u"ces caisses"_s,
                                                       une ? u"ses"_s : u"leurs"_s);
}

QList<StatJour> StatistiquesService::enrichir(const QList<StatJour> &jours, const ArretsEncaisses &arrets,
                                              QDate debut, QDate fin)
{
    // Per day of the range, then per department: the system total of its closings ending that day, none
    // when it had no closing that day (a closing that took nothing still replaces the server's figure).
    using Totaux = std::array<std::optional<double>, nbServicesEncaisses>;
    const qint64 nbJours = debut.isValid() && fin.isValid() ? std::max<qint64>(0, debut.daysTo(fin) + 1) : 0;
    std::vector<Totaux> parJour(static_cast<std::size_t>(nbJours));
    for (std::size_t s = 0; s < arrets.size(); ++s) {
        for (const ArretTotal &arret : arrets[s]) {
            // A closing counts wholly on the calendar day its period ends; the range is compared by whole
            // days, so that its first day keeps its own closings, as it keeps its row.
            const QDate jour = arret.periodeFin.date();
            if (!jour.isValid() || jour < debut || jour > fin)
                continue;
            std::optional<double> &total = parJour[std::size_t(debut.daysTo(jour))][s];
            total = total.value_or(0.0) + arret.sysTotal;
        }
    }

    QList<StatJour> enrichis;
    enrichis.reserve(jours.size());
    for (const StatJour &j : jours) {
        const qint64 rang = j.date.isValid() ? debut.daysTo(j.date) : -1;
        const Totaux totaux = rang >= 0 && rang < nbJours ? parJour[std::size_t(rang)] : Totaux{};
        // Only these four departments are corrected: lodging, bar and conference rooms keep the server's.
        enrichis.append(StatJour(j.date, j.nbOccupees, j.nbChambres, j.revenuHebergement,
                                 j.revenuHebergementHt, totaux[0].value_or(j.revenuRestaurant), j.revenuBar,
                                 totaux[2].value_or(j.revenuPiscine), totaux[1].value_or(j.revenuPressing),
                                 totaux[3].value_or(j.revenuLoisirs), j.revenuSalleConference));
    }
    return enrichis;
}

QCoro::Task<QList<RapportGenere>> StatistiquesService::getRapports()
{
    const RapportsLus lus = co_await getRapportsLus();
    co_return lus.rapports;
}

QCoro::Task<StatistiquesService::RapportsLus> StatistiquesService::getRapportsLus()
{
    return lireRapports(Api::endpoint(_auth), Api::query({{u"rapports"_s, u"1"_s}}));
}

QCoro::Task<std::optional<StatTaxes>> StatistiquesService::getStatTaxes(QDate debut, QDate fin)
{
    const QString pattern = u"yyyy-MM-dd"_s;
    return Api::readOneFromReply<StatTaxes>(
        Api::endpoint(_auth), u"get_stat_taxes.php"_s,
        Api::query({{u"date_debut"_s, debut.toString(pattern)}, {u"date_fin"_s, fin.toString(pattern)}}),
        taxesTimeout);
}

QCoro::Task<StatistiquesService::Encaissements> StatistiquesService::_arretsEncaisses()
{
    // Each history is watched alone: one that fails leaves its department the server's figures and is
    // named, and never fails the statistics a screen watches.
    std::vector<QCoro::Task<Api::Checked<QList<ArretTotal>>>> historiques;
    historiques.reserve(servicesEncaisses.size());
    for (const QString &service : servicesEncaisses)
        historiques.push_back(Api::checkedReadOrError<QList<ArretTotal>>(
            [this, service] { return _caisse.getTotauxArrets(service, arretsParService); }));
    Encaissements encaissements;
    for (std::size_t i = 0; i < servicesEncaisses.size(); ++i) {
        const Api::Checked<QList<ArretTotal>> lu = co_await std::move(historiques[i]);
        if (lu.failed())
            encaissements.nonLus.append(servicesEncaisses[i]);
        else
            encaissements.arrets[i] = *lu.value;
    }
    co_return encaissements;
}

QString StatistiquesService::_dateKey(QDate date)
{
    return u"%1-%2-%3"_s.arg(date.year())
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'));
}
