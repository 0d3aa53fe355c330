// The cash desks on the server: the open takings period of a department, its closing, and the
// history of closings.
#include "services/caisse_service.h"

#include "base/json_body.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr std::chrono::milliseconds caisseTimeout = 15s;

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
    const QByteArray body = JsonBody()
                                .add(u"service", service)
                                .add(u"cnt_especes", cntEspeces)
                                .add(u"cnt_mobile", cntMobile)
                                .add(u"cnt_carte", cntCarte)
                                .add(u"notes", notes)
                                .toJson();
    return fermer(Api::endpoint(_auth), body);
}

QCoro::Task<QList<ArretHistorique>> CaisseService::getHistoriqueArrets(QString service, int limit)
{
    return Api::readList<ArretHistorique>(
        Api::endpoint(_auth), u"get_historique_arrets.php"_s,
        Api::query({{u"service"_s, service}, {u"limit"_s, QString::number(limit)}}), caisseTimeout);
}
