// Receivables: the list, a new one left on credit at a check-out, and the settlement of an instalment.
#include "services/creances_service.h"

#include "base/json_body.h"

using namespace Qt::StringLiterals;

namespace {
using namespace std::chrono_literals;

constexpr auto timeoutListe = 8s;
constexpr auto timeoutEnregistrer = 10s;
constexpr auto timeoutRegler = 8s;

const QString networkError = u"Erreur réseau"_s;
} // namespace

QCoro::Task<QList<Creance>> CreancesService::getCreances(std::optional<QString> statut)
{
    QUrlQuery query;
    if (statut && !statut->isEmpty())
        Api::addQueryItem(query, u"statut"_s, *statut);
    return Api::readList<Creance>(Api::endpoint(_auth), u"get_creances.php"_s, query, timeoutListe);
}

QCoro::Task<Api::Resultat> CreancesService::enregistrerCreance(QString service, int referenceId,
                                                               QString clientNom, QString clientIdentite,
                                                               double montantTotal, QString adminLogin,
                                                               QString adminMotPasse, QString notes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = JsonBody()
                                .add(u"service", service)
                                .add(u"reference_id", referenceId)
                                .add(u"client_nom", clientNom)
                                .add(u"client_identite", clientIdentite)
                                .add(u"montant_total", montantTotal)
                                .add(u"admin_login", adminLogin)
                                .add(u"admin_mot_passe", adminMotPasse)
                                .add(u"notes", notes)
                                .toJson();
    Api::Resultat resultat =
        co_await Api::result(endpoint, u"enregistrer_creance.php"_s, body, Api::SuccessTest::StatusAlone,
                             networkError, timeoutEnregistrer);
    resultat.data.reset();
    co_return resultat;
}

QCoro::Task<Api::Resultat> CreancesService::reglerCreance(int creanceId, double montant,
                                                          QString modeReglement)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = JsonBody()
                                .add(u"creance_id", creanceId)
                                .add(u"montant", montant)
                                .add(u"mode_reglement", modeReglement)
                                .toJson();
    Api::Resultat resultat = co_await Api::result(endpoint, u"regler_creance.php"_s, body,
                                                  Api::SuccessTest::StatusAlone, networkError, timeoutRegler);
    resultat.id.reset();
    resultat.data.reset();
    co_return resultat;
}
