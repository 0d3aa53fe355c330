// The laundry's server operations: price list and orders, status changes, billing, history.
#include "services/pressing_service.h"

#include "base/json_body.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/creation_once.h"
#include "services/facturation_service.h"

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

// The status and the payment of a delivery travel in one write, so an order listed delivered holds it;
// one listed delivered without the payment it was sent with (payee) tells nothing either way, and reads
// as nothing: neither reported paid nor paid again.
QCoro::Task<std::optional<CommandePressing>> relireLivraison(Api::Endpoint endpoint, qint64 id, bool payee)
{
    const std::optional<CommandePressing> c = co_await commandeListee(std::move(endpoint), id);
    const bool muette = !c || (payee && c->statut == u"livre" && !c->modeReglement);
    co_return muette ? std::nullopt : c;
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

QString PressingService::cleCreation(const CommandePressing &commande) const
{
    return Api::sentKey(Api::endpoint(_auth), u"save_commande_pressing.php"_s, corpsCommande(commande));
}

QCoro::Task<Api::Creation> PressingService::creerCommandeUneFois(CommandePressing commande)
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
    QCoro::Task<Api::Creation> creation = Api::createOnce<CommandePressing>(
        endpoint, u"save_commande_pressing.php"_s, corpsCommande(commande), relire,
        [](const CommandePressing &c) { return int(c.id); }, sienne);
    const Api::Creation issue = co_await _aggregate.afterChange(std::move(creation));
    co_return issue;
}

QCoro::Task<ResultatPaiement> PressingService::changerStatut(qint64 id, QString statut,
                                                             std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"changer_statut_pressing.php"_s,
                        corpsStatut(id, statut, mode));
}

QString PressingService::cleLivraison(qint64 id) const
{
    return Api::writeKey(Api::endpoint(_auth), u"livraison:pressing:"_s + QString::number(id));
}

QCoro::Task<Api::WriteOutcome> PressingService::livrerUneFois(qint64 id, std::optional<QString> mode)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsStatut(id, u"livre"_s, mode);
    const bool payee = mode && *mode != u"chambre";
    const Api::Evidence::Read<CommandePressing> lire = [endpoint, id, payee] {
        return relireLivraison(endpoint, id, payee);
    };
    const Api::WriteOnce livraison(
        cleLivraison(id),
        Api::Evidence::present<CommandePressing>(
            lire, [](const CommandePressing &c) { return c.statut == u"livre"; }),
        [endpoint, body] { return Api::write(endpoint, u"changer_statut_pressing.php"_s, body); });
    co_return co_await _aggregate.afterChange(livraison.run());
}

namespace {
// The order's billed mark in the laundry's list; nothing when the list cannot be read or lacks the order.
QCoro::Task<std::optional<bool>> facturee(Api::Endpoint endpoint, qint64 id)
{
    const std::optional<CommandePressing> c = co_await commandeListee(std::move(endpoint), id);
    co_return c ? std::optional(c->factureeChambre) : std::nullopt;
}

QCoro::Task<std::optional<SessionRuns::DurableStep::Before>> avantMarque(Api::Endpoint endpoint, qint64 id)
{
    const std::optional<bool> marquee = co_await facturee(std::move(endpoint), id);
    if (!marquee)
        co_return std::nullopt;
    co_return SessionRuns::DurableStep::Before{.alreadyOurs = *marquee};
}

QCoro::Task<SessionRuns::DurableStep::Found> marque(Api::Endpoint endpoint, qint64 id)
{
    using Found = SessionRuns::DurableStep::Found;
    const std::optional<bool> marquee = co_await facturee(std::move(endpoint), id);
    co_return Found{!marquee ? Found::Unreadable : *marquee ? Found::Yes : Found::No, {}};
}

SessionRuns::DurableStep etapeMarque(const Api::Endpoint &endpoint, qint64 id)
{
    const QByteArray body = JsonBody().add(u"id", id).toJson();
    return SessionRuns::DurableStep{
        .name = u"marque"_s,
        .before = [endpoint, id] { return avantMarque(endpoint, id); },
        .find = [endpoint, id](QJsonValue) { return marque(endpoint, id); },
        .send = [endpoint, body] { return Api::write(endpoint, u"facturer_pressing.php"_s, body); }};
}

// The run itself, read from what the run keeps: one taken up after a restart goes on as the first would.
QCoro::Task<Api::WriteOutcome> executerFacturation(AuthService &auth, SessionRuns::Progress run)
{
    const QJsonObject d = run.data();
    const qint64 id = d.value(u"commande_id").toInteger();
    const QString chambre = d.value(u"chambre").toString();
    const Api::Endpoint endpoint = Api::endpoint(auth);
    if (!chambre.isEmpty()) {
        run.at(u"Report sur la chambre "_s + chambre);
        const Api::WriteOutcome poste = co_await run.step(FacturationService(auth).etapeReport(
            d.value(u"reservation_id").toInt(), chambre, u"blanchisserie"_s,
            d.value(u"description").toString(), d.value(u"montant").toDouble(),
            u"pressing:"_s + QString::number(id)));
        if (poste.notDone())
            run.nothingOwed(); // nothing reached the folio: the order is as it was
        if (!poste.done())
            co_return poste;
    }
    run.at(u"Marquage facturé"_s);
    co_return co_await run.step(etapeMarque(endpoint, id));
}

QCoro::Task<Api::WriteOutcome> lancerFacturation(AuthService &auth, SessionRuns::Run depart,
                                                 SessionRuns::Mode mode)
{
    AuthService *session = &auth;
    return auth.runs().start(
        std::move(depart),
        [session](SessionRuns::Progress run) { return executerFacturation(*session, run); }, mode);
}
} // namespace

QCoro::Task<Api::WriteOutcome> PressingService::facturerChambre(Facturation f)
{
    SessionRuns::Run depart{.key = cleRun(f.id),
                            .module = module,
                            .data = {{u"commande_id"_s, f.id},
                                     {u"chambre"_s, f.chambre.chambreNumero},
                                     {u"reservation_id"_s, f.chambre.reservationId},
                                     {u"description"_s, f.description},
                                     {u"montant"_s, f.montant}}};
    return _aggregate.afterChange(lancerFacturation(_auth, std::move(depart), SessionRuns::Mode::Attempt));
}

QCoro::Task<Api::WriteOutcome> PressingService::reprendreFacturation(qint64 id, SessionRuns::Mode mode)
{
    const std::optional<SessionRuns::Run> kept = _auth.runs().run(cleRun(id));
    if (!kept)
        return []() -> QCoro::Task<Api::WriteOutcome> { co_return Api::WriteOutcome::refused(QString()); }();
    return _aggregate.afterChange(lancerFacturation(_auth, *kept, mode));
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
