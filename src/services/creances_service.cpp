// Receivables: the list, a new one left on credit at a check-out, and the settlement of an instalment.
#include "services/creances_service.h"

#include "base/formatters.h"
#include "base/json_body.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
using namespace std::chrono_literals;

// Per-operation timeouts: 8 s to read the list and to settle an instalment, 10 s to record a new
// receivable.
constexpr auto timeoutListe = 8s;
constexpr auto timeoutEnregistrer = 10s;
constexpr auto timeoutRegler = 8s;

// Passed to Api::result as the message of a failure without reply, as the header documents.
const QString networkError = u"Erreur réseau"_s;
} // namespace

namespace {
QCoro::Task<QList<Creance>> lireCreances(Api::Endpoint endpoint, std::optional<QString> statut)
{
    QUrlQuery query;
    // The status filter is added only when one is given and non-empty, so an empty string reads
    // every receivable, exactly as std::nullopt does.
    if (statut && !statut->isEmpty())
        Api::addQueryItem(query, u"statut"_s, *statut);
    return Api::readList<Creance>(std::move(endpoint), u"get_creances.php"_s, query, timeoutListe);
}

// Every receivable, for evidence; nothing when the read failed.
Api::Evidence::Read<QList<Creance>> toutesLesCreances(const Api::Endpoint &endpoint)
{
    // Returns a callable rather than a list: each call reads the full unfiltered list again.
    // Evidence needs one read before and one after the attempt. The endpoint is captured by value,
    // so the callable still holds it after the caller's copy is gone.
    return [endpoint] {
        return Api::checkedRead<QList<Creance>>(
            endpoint, [](Api::Endpoint e) { return lireCreances(std::move(e), std::nullopt); });
    };
}

QList<int> ids(const QList<Creance> &creances)
{
    // Keeps list order and any duplicate ids.
    QList<int> out;
    for (const Creance &c : creances)
        out.append(c.id);
    return out;
}

std::optional<Creance> trouver(const QList<Creance> &creances, int id)
{
    // The first receivable with this id wins; std::nullopt when none has it.
    for (const Creance &c : creances)
        if (c.id == id)
            return c;
    return std::nullopt;
}

QByteArray corpsCreance(const QString &service, int referenceId, const QString &clientNom,
                        const QString &clientIdentite, double montantTotal, const QString &adminLogin,
                        const QString &adminMotPasse, const QString &notes)
{
    // The same body builder serves enregistrerCreance and enregistrerCreanceUneFois, so both send
    // the same fields in the same order.
    return JsonBody()
        .add(u"service", service)
        .add(u"reference_id", referenceId)
        .add(u"client_nom", clientNom)
        .add(u"client_identite", clientIdentite)
        .add(u"montant_total", montantTotal)
        .add(u"admin_login", adminLogin)
        .add(u"admin_mot_passe", adminMotPasse)
        .add(u"notes", notes)
        .toJson();
}

QByteArray corpsReglement(int creanceId, double montant, const QString &modeReglement)
{
    return JsonBody()
        .add(u"creance_id", creanceId)
        .add(u"montant", montant)
        .add(u"mode_reglement", modeReglement)
        .toJson();
}

// The modes a receivable is settled in, as the desk names them.
QString libelleModeCreance(const QString &mode)
{
    // Built once, on the first call. A mode missing from the table is returned unchanged, so
    // "cheque" stays "cheque".
    static const QHash<QString, QString> libelles{{u"especes"_s, u"Espèces"_s},
                                                  {u"mobile_money"_s, u"Mobile Money"_s},
                                                  {u"carte"_s, u"Carte"_s},
                                                  {u"virement"_s, u"Virement"_s}};
    return libelles.value(mode, mode);
}

// The receivable as the desk was shown it: what was settled, and by which instalments. A settlement
// planned on it after a read showed an earlier one is another settlement, whatever its amount.
Api::PlannedOn etatCreance(const Creance &montree)
{
    // Settled amount with two decimals, then each instalment as "|amount@ISO time". One instalment
    // of 15000 gives "15000.00|15000.00@" followed by its creation time. Any new instalment, or
    // any change in the settled amount, changes this string.
    QByteArray etat = QByteArray::number(montree.montantRegle, 'f', 2);
    for (const ReglementCreance &r : montree.reglements)
        etat +=
            '|' + QByteArray::number(r.montant, 'f', 2) + '@' + r.createdAt.toString(Qt::ISODate).toLatin1();
    return Api::PlannedOn::shown(etat);
}

// A settlement as the user knows it: its amount and mode, on the receivable as it was shown.
Api::WriteIdentity reglement(const Creance &montree, double montant, const QString &modeReglement)
{
    // Three parts: the body that goes, the phrase that names the settlement in messages (amount
    // formatted, mode through libelleModeCreance), and the state of the receivable that was shown.
    return {
        corpsReglement(montree.id, montant, modeReglement),
        u"le règlement de %1 en %2"_s.arg(Formatters::montant(montant), libelleModeCreance(modeReglement)),
        etatCreance(montree)};
}

bool memeMontantCreance(double a, double b)
{
    // Amounts closer than half a centime are equal, which absorbs floating-point rounding:
    // 1000.004 matches 1000, 1000.01 does not.
    return std::abs(a - b) < 0.005;
}

qsizetype versementsDe(const Creance &c, double montant)
{
    // Counts the instalments whose amount matches montant within that tolerance.
    return std::count_if(c.reglements.cbegin(), c.reglements.cend(), [montant](const ReglementCreance &r) {
        return memeMontantCreance(r.montant, montant);
    });
}

// Whether the receivable read back holds this instalment, made since the first attempt. A server that
// lists the instalments shows it as one more of this amount, and nothing else will do: another desk's
// instalment raises the settled amount too. One that lists none shows only the settled amount: raised by
// exactly this amount, it is taken for it; unchanged, it is not there; raised by another amount, the
// records cannot tell (unknown, never a guess). A receivable the server does not list tells nothing.
std::optional<bool> versementTrouve(const QList<Creance> &avant, const QList<Creance> &maintenant,
                                    int creanceId, double montant)
{
    const std::optional<Creance> a = trouver(avant, creanceId);
    const std::optional<Creance> m = trouver(maintenant, creanceId);
    if (!a || !m)
        return std::nullopt;
    // Before: two instalments of 5000. Now: three. The new one of this amount makes the answer
    // true.
    if (versementsDe(*m, montant) > versementsDe(*a, montant))
        return true;
    // The list grew, but not by one of this amount. The new instalment belongs to someone else,
    // and this one is not there.
    if (m->reglements.size() > a->reglements.size())
        return false;
    // Reached when the instalment count did not grow, the case of a server that lists none.
    // Settled 10000 before, paying 5000: now 15000 gives true, 10000 gives false, 12000 gives
    // unknown.
    const double ecart = m->montantRegle - a->montantRegle;
    if (memeMontantCreance(ecart, 0))
        return false;
    if (memeMontantCreance(ecart, montant))
        return true;
    return std::nullopt;
}

QCoro::Task<Api::WriteOutcome> ecrire(Api::Endpoint endpoint, QString script, QByteArray body,
                                      std::chrono::milliseconds timeout, QString refus)
{
    // Every write here is judged on the reply's status alone. refus is the text used when the
    // server refuses without a message.
    return Api::write(std::move(endpoint), std::move(script), std::move(body), timeout,
                      Api::SuccessTest::StatusAlone, std::move(refus));
}
} // namespace

QCoro::Task<QList<Creance>> CreancesService::getCreances(std::optional<QString> statut)
{
    return lireCreances(Api::endpoint(_auth), std::move(statut));
}

QCoro::Task<Api::Resultat> CreancesService::enregistrerCreance(QString service, int referenceId,
                                                               QString clientNom, QString clientIdentite,
                                                               double montantTotal, QString adminLogin,
                                                               QString adminMotPasse, QString notes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsCreance(service, referenceId, clientNom, clientIdentite, montantTotal,
                                         adminLogin, adminMotPasse, notes);
    // The reply's data is dropped, keeping success, message and the new id.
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
    const QByteArray body = corpsReglement(creanceId, montant, modeReglement);
    Api::Resultat resultat = co_await Api::result(endpoint, u"regler_creance.php"_s, body,
                                                  Api::SuccessTest::StatusAlone, networkError, timeoutRegler);
    // A settlement keeps neither id nor data: only success and message remain.
    resultat.id.reset();
    resultat.data.reset();
    co_return resultat;
}

QCoro::Task<std::optional<QList<Creance>>> CreancesService::lireCreancesDe(QString service, int referenceId)
{
    // Calls the reading callable once, then filters on the client side. An empty list means this
    // booking has no receivables, which differs from std::nullopt for a failed read.
    const std::optional<QList<Creance>> toutes = co_await toutesLesCreances(Api::endpoint(_auth))();
    if (!toutes)
        co_return std::nullopt;
    QList<Creance> miennes;
    for (const Creance &c : *toutes)
        if (c.service == service && c.referenceId == referenceId)
            miennes.append(c);
    co_return miennes;
}

QCoro::Task<Api::WriteOutcome>
CreancesService::enregistrerCreanceUneFois(QString service, int referenceId, QString clientNom,
                                           QString clientIdentite, double montantTotal, QString adminLogin,
                                           QString adminMotPasse, QString notes)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsCreance(service, referenceId, clientNom, clientIdentite, montantTotal,
                                         adminLogin, adminMotPasse, notes);
    // A receivable counts as this write only if its id was absent from the earlier read and its
    // department, reference and total match. Before ids {3,4}, now {3,4,5}: 5 is taken only if it
    // matches. Captured by value, because the evidence keeps this lambda.
    const auto trouvee = [=](const QList<Creance> &avant, const QList<Creance> &maintenant) {
        const QList<int> anciennes = ids(avant);
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const Creance &c) {
            return !anciennes.contains(c.id) && c.service == service && c.referenceId == referenceId &&
                   std::abs(c.montantTotal - montantTotal) < 0.005;
        });
    };
    // The key names the department and reference, not the amount. Any attempt for the same booking
    // therefore falls under the key of an earlier one.
    const Api::WriteOnce creance(
        Api::writeKey(endpoint, u"creance:%1:%2"_s.arg(service).arg(referenceId)),
        Api::Evidence::newSince<QList<Creance>>(toutesLesCreances(endpoint), trouvee),
        [endpoint, body] {
            // Body and endpoint are copied into the send callable, so each call posts the same
            // bytes.
            return ecrire(endpoint, u"enregistrer_creance.php"_s, body, timeoutEnregistrer,
                          u"Autorisation refusée"_s);
        },
        {body, u"la créance de %1"_s.arg(Formatters::montant(montantTotal)), Api::PlannedOn::itsFields()});
    co_return co_await creance.run();
}

QCoro::Task<Api::WriteOutcome> CreancesService::reglerCreanceUneFois(Creance montree, double montant,
                                                                     QString modeReglement)
{
    const int creanceId = montree.id;
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsReglement(creanceId, montant, modeReglement);
    // Unlike trouvee, this predicate has three values: std::nullopt leaves the outcome unknown
    // instead of counting as absent. That is why decidedSince is used here, not newSince.
    const auto reglee = [=](const QList<Creance> &avant, const QList<Creance> &maintenant) {
        return versementTrouve(avant, maintenant, creanceId, montant);
    };
    // One key per receivable, whatever the amount or mode. An earlier settlement of it still
    // unknown is met under this key by every later one.
    const Api::WriteOnce ecriture(
        cleReglement(creanceId),
        Api::Evidence::decidedSince<QList<Creance>>(toutesLesCreances(endpoint), reglee),
        [endpoint, body] {
            return ecrire(endpoint, u"regler_creance.php"_s, body, timeoutRegler, u"Erreur"_s);
        },
        reglement(montree, montant, modeReglement));
    co_return co_await ecriture.run();
}

QCoro::Task<Api::WriteOutcome> CreancesService::verifierReglement(Creance montree, double montant,
                                                                  QString modeReglement)
{
    // Same key and same identity as reglerCreanceUneFois, so it inspects the attempt that call
    // left unknown without posting anything.
    return Api::WriteOnce::check(cleReglement(montree.id), reglement(montree, montant, modeReglement));
}

QString CreancesService::cleReglement(int creanceId) const
{
    // The receivable's decimal id is appended to the shared prefix: receivable 12 gets the prefix
    // followed by "12".
    return prefixeReglements() + QString::number(creanceId);
}

QString CreancesService::prefixeReglements() const
{
    // Built from the session's endpoint, so the keys differ from one server to another.
    return Api::writeKey(Api::endpoint(_auth), u"reglement:"_s);
}

QCoro::Task<std::optional<Creance>> CreancesService::relireCreance(int creanceId)
{
    // Rereads the whole list and keeps the first entry with this id. A failed read and an unlisted
    // id both give std::nullopt.
    const std::optional<QList<Creance>> toutes = co_await toutesLesCreances(Api::endpoint(_auth))();
    if (!toutes)
        co_return std::nullopt;
    co_return trouver(*toutes, creanceId);
}
