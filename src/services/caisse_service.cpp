// The cash desks on the server: the open takings period of a department, its closing, and the
// history of closings.
#include "services/caisse_service.h"

#include "base/formatters.h"
#include "base/json_body.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr std::chrono::milliseconds caisseTimeout = 15s;

template <typename Record = ArretHistorique>
QCoro::Task<QList<Record>> historique(Api::Endpoint endpoint, QString service, int limit)
{
    QUrlQuery query;
    Api::addQueryItem(query, u"service"_s, service);
    Api::addQueryItem(query, u"limit"_s, QString::number(limit));
    return Api::readList<Record>(std::move(endpoint), u"get_historique_arrets.php"_s, query, caisseTimeout);
}

QByteArray corpsArret(const QString &service, double cntEspeces, double cntMobile, double cntCarte,
                      const QString &notes)
{
    return JsonBody()
        .add(u"service", service)
        .add(u"cnt_especes", cntEspeces)
        .add(u"cnt_mobile", cntMobile)
        .add(u"cnt_carte", cntCarte)
        .add(u"notes", notes)
        .toJson();
}

// A closing as the desk knows it: the department and what was counted.
Api::WriteIdentity arret(const QString &service, double cntEspeces, double cntMobile, double cntCarte,
                         const QString &notes)
{
    return {corpsArret(service, cntEspeces, cntMobile, cntCarte, notes),
            u"l'arrêt de caisse compté à %1 en espèces, %2 en mobile money, %3 par carte"_s.arg(
                Formatters::montant(cntEspeces), Formatters::montant(cntMobile), Formatters::montant(cntCarte))};
}

bool egal(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

QCoro::Task<Api::Resultat> fermer(Api::Endpoint endpoint, QByteArray body)
{
    const Api::HttpReply reply =
        co_await Api::post(std::move(endpoint), u"fermer_caisse_arret.php"_s, std::move(body), caisseTimeout);
    co_return Api::resultOf(reply, Api::SuccessTest::StatusAlone,
                            u"Erreur réseau : "_s + reply.failureText());
}
} // namespace

QCoro::Task<std::optional<CaisseArretData>> CaisseService::getCaisseArret(QString service)
{
    return Api::readOneFromReply<CaisseArretData>(Api::endpoint(_auth), u"get_caisse_arret.php"_s,
                                                  Api::query({{u"service"_s, service}}), caisseTimeout);
}

QCoro::Task<Api::Resultat> CaisseService::fermerCaisseArret(QString service, double cntEspeces,
                                                            double cntMobile, double cntCarte, QString notes)
{
    return fermer(Api::endpoint(_auth), corpsArret(service, cntEspeces, cntMobile, cntCarte, notes));
}

QString CaisseService::cleArret(const QString &service) const
{
    return Api::writeKey(Api::endpoint(_auth), u"arret:"_s + service);
}

QCoro::Task<Api::WriteOutcome> CaisseService::fermerCaisseArretUneFois(QString service, double cntEspeces,
                                                                       double cntMobile, double cntCarte,
                                                                       QString notes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsArret(service, cntEspeces, cntMobile, cntCarte, notes);
    Api::Evidence::Read<QList<ArretHistorique>> lire = [endpoint, service] {
        return Api::checkedRead<QList<ArretHistorique>>(
            endpoint, [service](Api::Endpoint e) { return historique(std::move(e), service, 30); });
    };
    const auto trouve = [=](const QList<ArretHistorique> &avant, const QList<ArretHistorique> &maintenant) {
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const ArretHistorique &a) {
            const bool nouveau = std::none_of(avant.cbegin(), avant.cend(),
                                              [&](const ArretHistorique &b) { return a.memeArret(b); });
            return nouveau && egal(a.cntEspeces, cntEspeces) && egal(a.cntMobile, cntMobile) &&
                   egal(a.cntCarte, cntCarte);
        });
    };
    const Api::WriteOnce fermeture(
        cleArret(service), Api::Evidence::newSince<QList<ArretHistorique>>(lire, trouve), [endpoint, body] {
            return Api::write(endpoint, u"fermer_caisse_arret.php"_s, body, caisseTimeout,
                              Api::SuccessTest::StatusAlone, u"Erreur lors de l'enregistrement"_s);
        },
        arret(service, cntEspeces, cntMobile, cntCarte, notes));
    co_return co_await fermeture.run();
}

QCoro::Task<Api::WriteOutcome> CaisseService::verifierArret(QString service, double cntEspeces,
                                                            double cntMobile, double cntCarte, QString notes)
{
    return Api::WriteOnce::check(cleArret(service), arret(service, cntEspeces, cntMobile, cntCarte, notes));
}

bool CaisseService::sansOperation(const CaisseArretData &periode)
{
    return periode.nbTransactions <= 0 && periode.transactions.isEmpty();
}

namespace {
QCoro::Task<CaisseService::TentativeArret> relireEtFermer(CaisseService caisse, QString service,
                                                          double especes, double mobile, double carte,
                                                          QString notes)
{
    std::optional<CaisseArretData> periode = co_await caisse.getCaisseArret(service);
    if (!periode)
        co_return CaisseService::TentativeArret{std::move(periode), std::nullopt};
    if (CaisseService::sansOperation(*periode)) {
        // Emptied by a closing of this till left unknown (a dialog closed since), or by another desk's:
        // only the first is looked for, and nothing is sent.
        const QString cle = caisse.cleArret(service);
        if (!Api::WriteOnce::pending(cle))
            co_return CaisseService::TentativeArret{std::move(periode), std::nullopt};
        Api::WriteOutcome verifie = co_await caisse.verifierArret(service, especes, mobile, carte, notes);
        if (verifie.notDone())
            co_return CaisseService::TentativeArret{std::move(periode), std::nullopt};
        co_return CaisseService::TentativeArret{std::move(periode), std::move(verifie)};
    }
    Api::WriteOutcome issue =
        co_await caisse.fermerCaisseArretUneFois(service, especes, mobile, carte, notes);
    co_return CaisseService::TentativeArret{std::move(periode), std::move(issue)};
}
} // namespace

QCoro::Task<CaisseService::TentativeArret> CaisseService::relirePuisFermer(QString service, double cntEspeces,
                                                                           double cntMobile, double cntCarte,
                                                                           QString notes)
{
    // The service is copied into the run, which may outlive the dialog that holds this one.
    return relireEtFermer(*this, std::move(service), cntEspeces, cntMobile, cntCarte, std::move(notes));
}

QCoro::Task<QList<ArretHistorique>> CaisseService::getHistoriqueArrets(QString service, int limit)
{
    return historique(Api::endpoint(_auth), std::move(service), limit);
}

QCoro::Task<QList<ArretTotal>> CaisseService::getTotauxArrets(QString service, int limit)
{
    return historique<ArretTotal>(Api::endpoint(_auth), std::move(service), limit);
}
