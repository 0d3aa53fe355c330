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
// The same 15-second limit applies to every request in this file: reading, closing and the
// history.
constexpr std::chrono::milliseconds caisseTimeout = 15s;

// Both history reads send the same query; Record decides only how each row is parsed.
// ArretHistorique is the default, and getTotauxArrets passes ArretTotal.
template <typename Record = ArretHistorique>
QCoro::Task<QList<Record>> historique(Api::Endpoint endpoint, QString service, int limit)
{
    QUrlQuery query;
    Api::addQueryItem(query, u"service"_s, service);
    Api::addQueryItem(query, u"limit"_s, QString::number(limit));
    return Api::readList<Record>(std::move(endpoint), u"get_historique_arrets.php"_s, query, caisseTimeout);
}

// This one body serves both the plain close and the once-only close. It is also the first part of
// a closing's identity, so changing a field here changes what a pending closing is matched
// against.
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

// The period a closing closes, as read right before the closing was sent: its start, its takings and each
// of its transactions, so that two periods of one department are told apart even when their counts are
// the same (the morning's and the evening's).
QByteArray periodeFermee(const CaisseArretData &p)
{
    QList<QByteArray> transactions;
    for (const CaisseTransaction &t : p.transactions)
        transactions.append(JsonBody()
                                .add(u"created_at", JsonBody::dateTime(t.createdAt))
                                .add(u"montant", t.montant)
                                .add(u"mode_reglement", t.modeReglement)
                                .add(u"reference", t.reference)
                                .toJson());
    // depuis goes out as null when the period has no start, as for a department never closed.
    // Every transaction is included, so two periods with equal totals but different transactions
    // give different bodies.
    return JsonBody()
        .add(u"depuis", p.depuis ? std::optional(JsonBody::dateTime(*p.depuis)) : std::nullopt)
        .add(u"nb_transactions", p.nbTransactions)
        .add(u"sys_especes", p.sysEspeces)
        .add(u"sys_mobile", p.sysMobile)
        .add(u"sys_carte", p.sysCarte)
        .add(u"sys_transfert", p.sysTransfert)
        .addRaw(u"transactions", JsonBody::array(transactions))
        .toJson();
}

// A closing as the desk knows it: the department, what was counted, and the period it closes.
Api::WriteIdentity arret(const QString &service, const CaisseArretData &periode, double cntEspeces,
                         double cntMobile, double cntCarte, const QString &notes)
{
    // For example, a period of 3 transactions with a start gives "3 transaction(s) depuis le"
    // followed by that start's date and time. This text only describes the closing to the desk.
    QString laPeriode = u"%1 transaction(s)"_s.arg(periode.nbTransactions);
    if (periode.depuis)
        laPeriode += u" depuis le %1 à %2"_s.arg(Formatters::dateNum(*periode.depuis),
                                                 Formatters::heure(*periode.depuis));
    // The identity is the closing's body and the closed period joined by a newline. Two closings
    // with the same counts but different periods therefore never share an identity.
    return {corpsArret(service, cntEspeces, cntMobile, cntCarte, notes) + '\n' + periodeFermee(periode),
            u"l'arrêt de caisse de %1, compté à %2 en espèces, %3 en Mobile Money et %4 par carte"_s.arg(
                laPeriode, Formatters::montant(cntEspeces), Formatters::montant(cntMobile),
                Formatters::montant(cntCarte)),
            Api::PlannedOn::itsFields()};
}

bool egal(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

QCoro::Task<Api::Resultat> fermer(Api::Endpoint endpoint, QByteArray body)
{
    const Api::HttpReply reply =
        co_await Api::post(std::move(endpoint), u"fermer_caisse_arret.php"_s, std::move(body), caisseTimeout);
    // Only the reply's status decides success. A reply that never came, or cannot be read, is
    // reported with the network prefix.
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
    // This close has no once-only protection: calling it again after a lost reply sends a second
    // closing.
    return fermer(Api::endpoint(_auth), corpsArret(service, cntEspeces, cntMobile, cntCarte, notes));
}

QString CaisseService::cleArret(const QString &service) const
{
    // The key joins the session's endpoint with "arret:" and the department. So there is at most
    // one pending closing per department on each server, whatever the counts.
    return Api::writeKey(Api::endpoint(_auth), u"arret:"_s + service);
}

QCoro::Task<Api::WriteOutcome> CaisseService::fermerCaisseArretUneFois(QString service,
                                                                       CaisseArretData periode,
                                                                       double cntEspeces, double cntMobile,
                                                                       double cntCarte, QString notes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsArret(service, cntEspeces, cntMobile, cntCarte, notes);
    // The evidence reads the 30 latest closings through checkedRead. The endpoint and service are
    // copied so the read can run after this call returns.
    Api::Evidence::Read<QList<ArretHistorique>> lire = [endpoint, service] {
        return Api::checkedRead<QList<ArretHistorique>>(
            endpoint, [service](Api::Endpoint e) { return historique(std::move(e), service, 30); });
    };
    // A closing counts as proof when it is absent from the earlier read and its three counted
    // amounts match within egal. The notes and the period are not compared here.
    const auto trouve = [=](const QList<ArretHistorique> &avant, const QList<ArretHistorique> &maintenant) {
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const ArretHistorique &a) {
            const bool nouveau = std::none_of(avant.cbegin(), avant.cend(),
                                              [&](const ArretHistorique &b) { return a.memeArret(b); });
            return nouveau && egal(a.cntEspeces, cntEspeces) && egal(a.cntMobile, cntMobile) &&
                   egal(a.cntCarte, cntCarte);
        });
    };
    // The WriteOnce ties together the department's key, the history-based evidence, the post of
    // the same body, and the identity built from counts, notes and period.
    const Api::WriteOnce fermeture(
        cleArret(service), Api::Evidence::newSince<QList<ArretHistorique>>(lire, trouve),
        [endpoint, body] {
            return Api::write(endpoint, u"fermer_caisse_arret.php"_s, body, caisseTimeout,
                              Api::SuccessTest::StatusAlone, u"Erreur lors de l'enregistrement"_s);
        },
        arret(service, periode, cntEspeces, cntMobile, cntCarte, notes));
    co_return co_await fermeture.run();
}

QCoro::Task<Api::WriteOutcome> CaisseService::verifierArret(QString service, CaisseArretData periode,
                                                            double cntEspeces, double cntMobile,
                                                            double cntCarte, QString notes)
{
    // This only consults the write recorded under the department's key against this closing's
    // identity; nothing is posted.
    return Api::WriteOnce::check(cleArret(service),
                                 arret(service, periode, cntEspeces, cntMobile, cntCarte, notes));
}

bool CaisseService::sansOperation(const CaisseArretData &periode)
{
    // Both conditions must hold. A period with a zero count but listed transactions, or with no
    // list but a positive count, is not empty.
    return periode.nbTransactions <= 0 && periode.transactions.isEmpty();
}

namespace {
// An earlier closing found recorded emptied the period this one was planned on: what is open now is read
// again, for the desk to see before it closes anything.
QCoro::Task<CaisseService::TentativeArret> apresIssue(CaisseService caisse, QString service,
                                                      std::optional<CaisseArretData> periode,
                                                      Api::WriteOutcome issue)
{
    // The period is read again only when an earlier closing turned out to be recorded, because the
    // one planned on has moved. If that read fails, the period becomes nothing.
    if (issue.earlierRecorded)
        periode = co_await caisse.getCaisseArret(service);
    co_return CaisseService::TentativeArret{std::move(periode), std::move(issue)};
}

QCoro::Task<CaisseService::TentativeArret> relireEtFermer(CaisseService caisse, QString service,
                                                          double especes, double mobile, double carte,
                                                          QString notes)
{
    // An unreadable period ends the attempt with neither a period nor an outcome, and nothing is
    // sent.
    std::optional<CaisseArretData> periode = co_await caisse.getCaisseArret(service);
    if (!periode)
        co_return CaisseService::TentativeArret{std::move(periode), std::nullopt};
    if (CaisseService::sansOperation(*periode)) {
        // Emptied by a closing of this till left unknown (a dialog closed since), or by another desk's:
        // only the first is looked for, and nothing is sent. What is checked is the closing this press
        // would make, of the period as it stands: the earlier one found recorded is said so, never taken
        // for this one.
        if (!Api::WriteOnce::pending(caisse.cleArret(service)))
            co_return CaisseService::TentativeArret{std::move(periode), std::nullopt};
        Api::WriteOutcome verifie =
            co_await caisse.verifierArret(service, *periode, especes, mobile, carte, notes);
        // An outcome that neither did this closing nor found an earlier one recorded is dropped.
        // The desk then sees an empty period, as if nothing had been checked.
        if (verifie.notDone() && !verifie.earlierRecorded)
            co_return CaisseService::TentativeArret{std::move(periode), std::nullopt};
        co_return co_await apresIssue(caisse, service, std::move(periode), std::move(verifie));
    }
    // Only a period with something in it reaches the once-only close.
    Api::WriteOutcome issue =
        co_await caisse.fermerCaisseArretUneFois(service, *periode, especes, mobile, carte, notes);
    co_return co_await apresIssue(caisse, service, std::move(periode), std::move(issue));
}

QCoro::Task<CaisseService::TentativeArret> verifierEtRelire(CaisseService caisse, QString service,
                                                            CaisseArretData periode, double especes,
                                                            double mobile, double carte, QString notes)
{
    Api::WriteOutcome issue = co_await caisse.verifierArret(service, periode, especes, mobile, carte, notes);
    co_return co_await apresIssue(caisse, service, std::move(periode), std::move(issue));
}
} // namespace

QCoro::Task<CaisseService::TentativeArret> CaisseService::relirePuisFermer(QString service, double cntEspeces,
                                                                           double cntMobile, double cntCarte,
                                                                           QString notes)
{
    // The service is copied into the run, which may outlive the dialog that holds this one.
    return relireEtFermer(*this, std::move(service), cntEspeces, cntMobile, cntCarte, std::move(notes));
}

QCoro::Task<CaisseService::TentativeArret>
CaisseService::verifierPuisRelire(QString service, CaisseArretData periode, double cntEspeces,
                                  double cntMobile, double cntCarte, QString notes)
{
    // The service is copied into the run here too, so the check can outlive the dialog that
    // started it.
    return verifierEtRelire(*this, std::move(service), std::move(periode), cntEspeces, cntMobile, cntCarte,
                            std::move(notes));
}

QCoro::Task<QList<ArretHistorique>> CaisseService::getHistoriqueArrets(QString service, int limit)
{
    // Both history reads use the session's endpoint as it is at call time.
    return historique(Api::endpoint(_auth), std::move(service), limit);
}

QCoro::Task<QList<ArretTotal>> CaisseService::getTotauxArrets(QString service, int limit)
{
    return historique<ArretTotal>(Api::endpoint(_auth), std::move(service), limit);
}
