// The laundry's server operations: price list and orders, status changes, billing, history.
#include "services/pressing_service.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/creation_once.h"
#include "services/facturation_service.h"

#include <QHash>

#include <algorithm>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutHistoriquePressing = 15s;

QByteArray corpsStatut(qint64 id, const QString &statut, const std::optional<QString> &mode)
{
    JsonBody body;
    body.add(u"id", id).add(u"statut", statut);
    if (statut == u"livre" && mode)
        body.add(u"mode_reglement", *mode);
    return body.toJson();
}

QByteArray corpsCommande(const CommandePressing &commande)
{
    QList<QByteArray> lignes;
    lignes.reserve(commande.articles.size());
    for (const LignePressing &ligne : std::as_const(commande.articles))
        lignes.append(JsonBody()
                          .add(u"nom", ligne.nom)
                          .add(u"categorie", ligne.categorie)
                          .add(u"quantite", ligne.quantite)
                          .add(u"tarif_unitaire", ligne.tarifUnitaire)
                          .toJson());
    JsonBody body;
    if (commande.reservationId)
        body.add(u"reservation_id", *commande.reservationId);
    body.add(u"client_nom", commande.clientNom)
        .add(u"chambre_numero", commande.chambreNumero)
        .add(u"type_service", commande.typeService)
        .addRaw(u"articles", JsonBody::array(lignes));
    return body.toJson();
}

// The laundry's orders as its list shows them now, read past the service's shared fetch; nothing when the
// list cannot be read.
QCoro::Task<std::optional<QList<CommandePressing>>> relireCommandes(Api::Endpoint endpoint)
{
    const Api::HttpReply reply = co_await Api::get(std::move(endpoint), u"get_pressing.php"_s);
    const std::optional<QJsonObject> data = Api::objectData(reply);
    if (!data)
        co_return std::nullopt;
    try {
        co_return Api::readStrict<CommandePressing>(data->value(u"commandes"), "commandes"_L1);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// The order as the laundry's list shows it now, read past the service's shared fetch; nothing when the
// list cannot be read or does not hold the order.
QCoro::Task<std::optional<CommandePressing>> commandeListee(Api::Endpoint endpoint, qint64 id)
{
    const std::optional<QList<CommandePressing>> lues = co_await relireCommandes(std::move(endpoint));
    if (!lues)
        co_return std::nullopt;
    const QList<CommandePressing> &commandes = *lues;
    const auto c = std::find_if(commandes.cbegin(), commandes.cend(),
                                [id](const CommandePressing &commande) { return commande.id == id; });
    co_return c == commandes.cend() ? std::nullopt : std::optional(*c);
}

} // namespace

PressingService::PressingService(AuthService &auth)
    : _auth(auth)
    , _aggregate(u"get_pressing.php"_s)
{}

QCoro::Task<QList<TarifPressing>> PressingService::getTarifs()
{
    return _aggregate.list<TarifPressing>(Api::endpoint(_auth), "catalogue"_L1);
}

QCoro::Task<QList<CommandePressing>> PressingService::getCommandes()
{
    return _aggregate.list<CommandePressing>(Api::endpoint(_auth), "commandes"_L1);
}

QCoro::Task<std::optional<int>> PressingService::creerCommande(CommandePressing commande)
{
    return Api::create(Api::endpoint(_auth), u"save_commande_pressing.php"_s, corpsCommande(commande));
}

namespace {
// Whom an order is for: the guest of a room by the room and the stay, anyone else by the name however
// typed.
QString clientDuDepot(const CommandePressing &c)
{
    if (!c.chambreNumero.isEmpty())
        return u"chambre:%1:%2"_s.arg(c.chambreNumero).arg(c.reservationId.value_or(0));
    return u"nom:"_s + Formatters::cleNom(c.clientNom);
}

// A deposit as the desk knows it: its fields, what it is, and the client's orders as the desk was shown
// them (their ids).
Api::WriteIdentity depot(const CommandePressing &commande, const QList<CommandePressing> &montrees)
{
    QList<qint64> ids;
    for (const CommandePressing &c : montrees)
        if (clientDuDepot(c) == clientDuDepot(commande))
            ids.append(c.id);
    std::sort(ids.begin(), ids.end());
    QByteArray etat;
    for (const qint64 id : std::as_const(ids))
        etat += QByteArray::number(id) + ',';
    return {corpsCommande(commande),
            u"la commande de %1 (%2 article(s), %3)"_s.arg(commande.clientNom)
                .arg(commande.nbArticles())
                .arg(Formatters::montant(commande.total())),
            Api::PlannedOn::shown(etat)};
}
} // namespace

QString PressingService::prefixeDepots() const
{
    return Api::writeKey(Api::endpoint(_auth), u"depot_pressing:"_s);
}

QString PressingService::cleCreation(const CommandePressing &commande) const
{
    return prefixeDepots() + clientDuDepot(commande);
}

QCoro::Task<Api::Creation> PressingService::verifierCreation(CommandePressing commande,
                                                             QList<CommandePressing> montrees)
{
    return Api::checkCreation(cleCreation(commande), depot(commande, montrees));
}

QCoro::Task<Api::Creation> PressingService::creerCommandeUneFois(CommandePressing commande,
                                                                 QList<CommandePressing> montrees)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    // This deposit: its client, room, service and articles, in the order sent.
    const auto sienne = [commande](const CommandePressing &c) {
        if (c.clientNom != commande.clientNom || c.chambreNumero != commande.chambreNumero ||
            c.typeService != commande.typeService || c.articles.size() != commande.articles.size())
            return false;
        for (qsizetype i = 0; i < c.articles.size(); ++i)
            if (c.articles[i].nom != commande.articles[i].nom ||
                c.articles[i].quantite != commande.articles[i].quantite)
                return false;
        return true;
    };
    const Api::Evidence::Read<QList<CommandePressing>> relire = [endpoint] {
        return relireCommandes(endpoint);
    };
    // Made before it is awaited: GCC 12 destroys twice a lambda or a braced temporary of the statement
    // that awaits.
    const QByteArray body = corpsCommande(commande);
    QCoro::Task<Api::Creation> creation = Api::createOnceUnder<CommandePressing>(
        cleCreation(commande), depot(commande, montrees), relire,
        [](const CommandePressing &c) { return int(c.id); }, sienne,
        [endpoint, body] {
            return Api::sendCreation(endpoint, u"save_commande_pressing.php"_s, body, Api::defaultTimeout);
        });
    const Api::Creation issue = co_await _aggregate.afterChange(std::move(creation));
    co_return issue;
}

QCoro::Task<ResultatPaiement> PressingService::changerStatut(qint64 id, QString statut,
                                                             std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"changer_statut_pressing.php"_s,
                        corpsStatut(id, statut, mode));
}

namespace {
using Found = SessionRuns::DurableStep::Found;

QString libelleModePressing(const QString &mode, const QString &chambre)
{
    if (mode == u"chambre")
        return chambre.isEmpty() ? u"folio chambre"_s : u"chambre "_s + chambre;
    static const QHash<QString, QString> libelles{
        {u"especes"_s, u"Espèces"_s}, {u"mobile_money"_s, u"Mobile Money"_s}, {u"carte"_s, u"Carte"_s}};
    return libelles.value(mode, mode);
}

// What the server holds of an order, as the user is told it.
QString dejaFacturee(const CommandePressing &c)
{
    return c.chambreNumero.isEmpty() ? u"Commande déjà facturée sur un folio chambre"_s
                                     : u"Commande déjà facturée sur la chambre "_s + c.chambreNumero;
}

QString dejaLivree(const CommandePressing &c)
{
    if (!c.modeReglement)
        return u"Commande déjà livrée"_s;
    return u"Commande déjà livrée (%1)"_s.arg(libelleModePressing(*c.modeReglement, c.chambreNumero));
}

// A line this run posted on a folio whose order was settled elsewhere meanwhile: someone must take it off.
QString enDouble(const QString &message, const QString &chambre)
{
    return message + u" à un autre poste : la ligne portée sur le folio chambre %1 est en double, faites-la "
                     u"retirer à la réception."_s.arg(chambre);
}

// What the order holds before a settlement's first attempt, kept with the run.
QJsonObject etatCommande(const CommandePressing &c)
{
    return {{u"statut"_s, c.statut}, {u"facturee"_s, c.factureeChambre}};
}

// The settlement the server already holds for an order that this run would settle (a delivery in mode, or
// a billing when mode is empty): its words, or nothing when the order is still to settle.
QString dejaReglee(const CommandePressing &c, const QString &mode)
{
    if (c.statut == u"livre")
        return dejaLivree(c);
    if (c.factureeChambre && mode != u"chambre")
        return dejaFacturee(c);
    if (!c.factureeChambre && mode == u"chambre")
        return u"Commande non facturée sur une chambre : choisissez un mode de règlement."_s;
    return {};
}

QJsonObject traceEtape(const QJsonObject &d, const QString &etape)
{
    return d.value(etape).toObject();
}

// A step of this run whose write went and whose outcome is not known: the run stays unknown.
bool ecritureEnSuspens(const QJsonObject &d)
{
    return std::any_of(d.begin(), d.end(), [](const QJsonValue &v) {
        return v.isObject() && v[u"envoye"_s].toBool() && !v[u"fait"_s].toBool();
    });
}

// Nothing is sent when the order cannot be read: a run with a write out stays unknown, any other as it was.
Api::WriteOutcome commandeIllisible(SessionRuns::Progress &run, bool premiere)
{
    if (ecritureEnSuspens(run.data()))
        return Api::WriteOutcome::unanswered(Api::WriteText::unknown);
    if (premiere)
        run.nothingOwed();
    return Api::WriteOutcome::refused(Api::WriteText::notSent);
}

// The order's billed mark before the step that sets it: set since the run began (its first read found it
// unset), by someone else, the line this run posted is in double.
QCoro::Task<std::optional<SessionRuns::DurableStep::Before>> avantMarque(Api::Endpoint endpoint, qint64 id,
                                                                         QString chambre)
{
    const std::optional<CommandePressing> c = co_await commandeListee(std::move(endpoint), id);
    if (!c)
        co_return std::nullopt;
    const QString deja = dejaReglee(*c, {});
    // Kept as the step's first state: a later attempt judges the mark read then against it.
    if (deja.isEmpty())
        co_return SessionRuns::DurableStep::Before{.records = false};
    co_return SessionRuns::DurableStep::Before{
        .records = true, .madeByOther = chambre.isEmpty() ? deja : enDouble(deja, chambre)};
}

QCoro::Task<Found> marque(Api::Endpoint endpoint, qint64 id)
{
    const std::optional<CommandePressing> c = co_await commandeListee(std::move(endpoint), id);
    co_return Found{!c ? Found::Unreadable : c->factureeChambre ? Found::Yes : Found::No, {}};
}

SessionRuns::DurableStep etapeMarque(const Api::Endpoint &endpoint, qint64 id, const QString &chambre)
{
    const QByteArray body = JsonBody().add(u"id", id).toJson();
    return SessionRuns::DurableStep{
        .name = u"marque"_s,
        .before = [endpoint, id, chambre] { return avantMarque(endpoint, id, chambre); },
        .find = [endpoint, id](QJsonValue) { return marque(endpoint, id); },
        .send = [endpoint, body] { return Api::write(endpoint, u"facturer_pressing.php"_s, body); }};
}

// The folio line this run posts, as FacturationService::reporter posts it; its evidence is read with it.
FacturationService::Report reportDe(const QJsonObject &d)
{
    return {.type = u"blanchisserie"_s,
            .description = d.value(u"description").toString(),
            .montant = d.value(u"montant").toDouble(),
            .sourceRef = u"pressing:"_s + QString::number(d.value(u"commande_id").toInteger())};
}

// Whether the folio holds the line of an earlier attempt of this run: nothing when it cannot be read.
QCoro::Task<std::optional<bool>> lignePortee(AuthService &auth, QJsonObject d)
{
    const QJsonObject report = traceEtape(d, u"report"_s);
    if (report.value(u"fait").toBool())
        co_return true;
    if (!report.value(u"envoye").toBool())
        co_return false;
    const FacturationService::Report r = reportDe(d);
    const SessionRuns::DurableStep etape = FacturationService(auth).etapeReport(
        d.value(u"reservation_id").toInt(), d.value(u"chambre").toString(), r.type, r.description, r.montant,
        r.sourceRef);
    const Found lu = co_await etape.find(report.value(u"avant"));
    if (lu.kind == Found::Unreadable)
        co_return std::nullopt;
    co_return lu.kind == Found::Yes;
}

// The run itself, read from what the run keeps: one taken up after a restart goes on as the first would.
QCoro::Task<Api::WriteOutcome> executerFacturation(AuthService &auth, SessionRuns::Progress run)
{
    const QJsonObject d = run.data();
    const qint64 id = d.value(u"commande_id").toInteger();
    const QString chambre = d.value(u"chambre").toString();
    const Api::Endpoint endpoint = Api::endpoint(auth);
    // A run kept before the order's first state was kept with it has only its steps' evidence to go by.
    const bool premiere = !d.contains(u"report") && !d.contains(u"marque");
    if (premiere || d.contains(u"commande_avant")) {
        const std::optional<CommandePressing> lue = co_await commandeListee(endpoint, id);
        if (!lue)
            co_return commandeIllisible(run, premiere);
        if (premiere) {
            run.note({{u"commande_avant"_s, etatCommande(*lue)}});
            if (const QString deja = dejaReglee(*lue, {}); !deja.isEmpty()) {
                run.nothingOwed();
                co_return Api::WriteOutcome::refused(deja);
            }
        } else {
            // Settled elsewhere since the first attempt (a billed mark this run never sent, a delivery):
            // nothing more is sent, and a line this run posted is said to be in double.
            const QJsonObject avant = d.value(u"commande_avant").toObject();
            const QJsonObject m = traceEtape(d, u"marque"_s);
            const bool marqueEnvoyee = m.value(u"envoye").toBool() || m.value(u"fait").toBool();
            QString ailleurs;
            if (lue->statut == u"livre" && avant.value(u"statut").toString() != u"livre" &&
                !(lue->factureeChambre && marqueEnvoyee))
                ailleurs = dejaLivree(*lue);
            else if (lue->factureeChambre && !avant.value(u"facturee").toBool() && !marqueEnvoyee)
                ailleurs = dejaFacturee(*lue);
            if (!ailleurs.isEmpty()) {
                const std::optional<bool> portee = co_await lignePortee(auth, d);
                if (!portee)
                    co_return Api::WriteOutcome::unanswered(Api::WriteText::unknown);
                run.nothingOwed();
                co_return Api::WriteOutcome::refused(
                    *portee && !chambre.isEmpty() ? enDouble(ailleurs, chambre) : ailleurs);
            }
        }
    }
    if (!chambre.isEmpty() && !traceEtape(d, u"report"_s).value(u"fait").toBool()) {
        const FacturationService::Report report = reportDe(d);
        const QString siParti = u"rien n'a été facturé"_s;
        const Api::WriteOutcome poste = co_await FacturationService::reporter(auth, run, report, siParti);
        // Nothing of this run reached the folio: the order is as it was, to bill or deliver anew.
        if (poste.notDone() && !traceEtape(run.data(), u"report"_s).value(u"envoye").toBool())
            run.nothingOwed();
        if (!poste.done())
            co_return poste;
    }
    run.at(u"Marquage facturé"_s);
    SessionRuns::DurableStep etape = etapeMarque(endpoint, id, chambre);
    co_return co_await run.step(std::move(etape));
}

// The delivery's evidence: the order listed delivered with the payment it was sent with. Delivered with
// another, someone else delivered it; delivered without the payment a paid delivery carries, or not
// readable, it tells nothing.
QCoro::Task<Found> livraisonLue(Api::Endpoint endpoint, qint64 id, QString mode)
{
    const std::optional<CommandePressing> c = co_await commandeListee(std::move(endpoint), id);
    if (!c)
        co_return Found{Found::Unreadable, {}};
    if (c->statut != u"livre")
        co_return Found{Found::No, {}};
    if (c->modeReglement == mode || (mode == u"chambre" && !c->modeReglement))
        co_return Found{Found::Yes, {}};
    if (!c->modeReglement)
        co_return Found{Found::Unreadable, {}};
    co_return Found{Found::ByOther, dejaLivree(*c)};
}

QCoro::Task<std::optional<SessionRuns::DurableStep::Before>> livraisonAvant(QJsonObject avant)
{
    // The order was read, and found still to deliver, just before: that read stands.
    co_return SessionRuns::DurableStep::Before{.records = avant};
}

QCoro::Task<Api::WriteOutcome> executerLivraison(AuthService &auth, SessionRuns::Progress run)
{
    const QJsonObject d = run.data();
    const qint64 id = d.value(u"commande_id").toInteger();
    const QString mode = d.value(u"mode").toString();
    const Api::Endpoint endpoint = Api::endpoint(auth);
    run.at(u"Livraison"_s);
    // Before the first attempt the order as the server holds it decides whether anything goes; a later one
    // reads it again as the step's evidence before anything is sent.
    if (!d.contains(u"livraison")) {
        const std::optional<CommandePressing> lue = co_await commandeListee(endpoint, id);
        if (!lue)
            co_return commandeIllisible(run, true);
        run.note({{u"commande_avant"_s, etatCommande(*lue)}});
        if (const QString deja = dejaReglee(*lue, mode); !deja.isEmpty()) {
            run.nothingOwed();
            co_return Api::WriteOutcome::refused(deja);
        }
    }
    const QByteArray body = corpsStatut(id, u"livre"_s, mode);
    SessionRuns::DurableStep etape{
        .name = u"livraison"_s,
        .before = [avant = run.data().value(u"commande_avant").toObject()] { return livraisonAvant(avant); },
        .find = [endpoint, id, mode](QJsonValue) { return livraisonLue(endpoint, id, mode); },
        .send = [endpoint, body] { return Api::write(endpoint, u"changer_statut_pressing.php"_s, body); }};
    const Api::WriteOutcome issue = co_await run.step(std::move(etape));
    // Not delivered: nothing was paid, the order may be delivered anew in any mode.
    if (issue.notDone())
        run.nothingOwed();
    co_return issue;
}

QCoro::Task<Api::WriteOutcome> executerReglement(AuthService &auth, SessionRuns::Progress run)
{
    if (run.data().value(u"nature").toString() == u"livraison")
        return executerLivraison(auth, std::move(run));
    return executerFacturation(auth, std::move(run));
}

QCoro::Task<Api::WriteOutcome> lancerReglement(AuthService &auth, SessionRuns::Run depart,
                                               SessionRuns::Mode mode)
{
    AuthService *session = &auth;
    return auth.runs().start(
        std::move(depart), [session](SessionRuns::Progress run) { return executerReglement(*session, run); },
        mode);
}

QCoro::Task<Api::WriteOutcome> refusPressing(QString message)
{
    co_return Api::WriteOutcome::refused(message);
}

const QString reglementGarde =
    u"Un règlement de cette commande est en suspens : vérifiez-le avant tout autre."_s;
} // namespace

bool PressingService::estLivraison(const SessionRuns::Run &run)
{
    return run.data.value(u"nature").toString() == u"livraison";
}

bool PressingService::regleeAilleurs(const Api::WriteOutcome &issue)
{
    return issue.notDone() && issue.message.startsWith(u"Commande "_s);
}

// One settlement at a time per order: a kept one is taken up by itself, never by a new request (which
// would inherit its mode or its room).
QCoro::Task<Api::WriteOutcome> PressingService::_regler(qint64 id, QJsonObject data)
{
    if (_auth.runs().run(cleRun(id)))
        return refusPressing(reglementGarde);
    data.insert(u"commande_id"_s, id);
    SessionRuns::Run depart{.key = cleRun(id), .module = module, .data = std::move(data)};
    return _aggregate.afterChange(lancerReglement(_auth, std::move(depart), SessionRuns::Mode::Attempt));
}

QCoro::Task<Api::WriteOutcome> PressingService::livrer(Livraison l)
{
    return _regler(l.id, {{u"nature"_s, u"livraison"_s},
                          {u"mode"_s, l.mode},
                          {u"client"_s, l.client},
                          {u"montant"_s, l.montant}});
}

QCoro::Task<Api::WriteOutcome> PressingService::facturerChambre(Facturation f)
{
    return _regler(f.id, {{u"nature"_s, u"facturation"_s},
                          {u"chambre"_s, f.chambre.chambreNumero},
                          {u"reservation_id"_s, f.chambre.reservationId},
                          {u"description"_s, f.description},
                          {u"montant"_s, f.montant},
                          {u"client"_s, f.client}});
}

QCoro::Task<Api::WriteOutcome> PressingService::reprendre(qint64 id, SessionRuns::Mode mode)
{
    const std::optional<SessionRuns::Run> kept = _auth.runs().run(cleRun(id));
    if (!kept)
        return refusPressing(QString());
    return _aggregate.afterChange(lancerReglement(_auth, *kept, mode));
}

QCoro::Task<QList<ChambreOccupee>> PressingService::getChambresOccupees()
{
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), u"get_chambres_occupees.php"_s);
}

QCoro::Task<std::optional<HistoriquePressing>> PressingService::getHistorique(QDate debut, QDate fin)
{
    return Api::readOne<HistoriquePressing>(
        Api::endpoint(_auth), u"get_historique_pressing.php"_s,
        Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}}),
        timeoutHistoriquePressing);
}
