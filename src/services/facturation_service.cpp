// Folios: read a reservation's folio, record a payment, close it, and post other departments'
// charges to a room.
#include "services/facturation_service.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "services/api_client.h"
#include "services/auth_service.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
using FolioLu = std::optional<std::optional<Folio>>;

// The ways a server says a reservation has no folio yet: no data, null, false, or an empty text, list or
// object.
bool aucunFolio(const QJsonValue &data)
{
    switch (data.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return true;
    case QJsonValue::Bool:
        return !data.toBool();
    case QJsonValue::String:
        return data.toString().trimmed().isEmpty();
    case QJsonValue::Array:
        return data.toArray().isEmpty();
    case QJsonValue::Object:
        return data.toObject().isEmpty();
    case QJsonValue::Double:
        return false;
    }
    return false;
}

// Nothing when the read failed (no reply, refused, unreadable); an empty inner value when the reservation
// has no folio. A folio is a record with its id: one without holds nothing a payment or a closing could
// name. Without an id but with charges or payments it is no absence either: it is unreadable, so that the
// stay never leaves on charges taken for none.
FolioLu folioDe(const Api::HttpReply &reply)
{
    const auto o = reply.readable(Api::SuccessTest::Standard);
    if (!o)
        return std::nullopt;
    const QJsonValue data = o->value(u"data");
    if (aucunFolio(data))
        return std::optional<Folio>();
    if (!data.isObject())
        return std::nullopt;
    try {
        Folio folio = Folio::fromJson(data.toObject());
        if (folio.id > 0)
            return std::optional<Folio>(std::move(folio));
        if (folio.lignes.isEmpty() && folio.paiements.isEmpty())
            return std::optional<Folio>();
        return std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<FolioLu> lireFolioDe(Api::Endpoint endpoint, int reservationId)
{
    // Built outside the coroutine's awaited expression: g++ 12 cannot hold an initializer list there.
    QUrlQuery query;
    Api::addQueryItem(query, u"reservation_id"_s, QString::number(reservationId));
    const Api::HttpReply reply =
        co_await Api::get(std::move(endpoint), u"get_folio_reservation.php"_s, query);
    co_return folioDe(reply);
}

} // namespace

QCoro::Task<std::optional<Folio>> FacturationService::getFolioParReservation(int reservationId)
{
    const FolioLu lu = co_await lireFolioDe(Api::endpoint(_auth), reservationId);
    co_return lu ? *lu : std::nullopt;
}

namespace {
// A folio read for evidence: nothing when the read failed, an empty folio when there is none yet. It
// holds the endpoint, never the session, since a pending attempt may outlive the screen that made it.
QCoro::Task<std::optional<Folio>> folioPourPreuve(Api::Endpoint endpoint, int reservationId)
{
    const auto lu = co_await lireFolioDe(std::move(endpoint), reservationId);
    if (!lu)
        co_return std::nullopt;
    co_return lu->value_or(Folio{});
}

Api::Evidence::Read<Folio> lectureFolio(const Api::Endpoint &endpoint, int reservationId)
{
    return [endpoint, reservationId] { return folioPourPreuve(endpoint, reservationId); };
}

bool memeMontant(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

QByteArray corpsPaiement(int folioId, const QString &mode, double montant,
                         const std::optional<QString> &reference)
{
    return JsonBody()
        .add(u"folio_id", folioId)
        .add(u"mode", mode)
        .add(u"montant", montant)
        .add(u"reference", reference)
        .toJson();
}

QByteArray corpsTransfert(const QString &chambreNumero, const QString &type, const QString &description,
                          double prixUnitaire, const QString &sourceRef)
{
    return JsonBody()
        .add(u"chambre_numero", chambreNumero)
        .add(u"type", type)
        .add(u"description", description)
        .add(u"quantite", 1)
        .add(u"prix_unitaire", prixUnitaire)
        .add(u"source_ref", sourceRef)
        .toJson();
}
} // namespace

QCoro::Task<std::optional<std::optional<Folio>>> FacturationService::lireFolio(int reservationId)
{
    return lireFolioDe(Api::endpoint(_auth), reservationId);
}

QString FacturationService::cleTransfert(const QString &sourceRef) const
{
    return cleTransfert(Api::endpoint(_auth), sourceRef);
}

QString FacturationService::cleTransfert(const Api::Endpoint &endpoint, const QString &sourceRef)
{
    return Api::writeKey(endpoint, u"transfert:"_s + sourceRef);
}

QCoro::Task<Api::WriteOutcome> FacturationService::transfererUneFois(ChambreOccupee chambre, QString type,
                                                                     QString description, double prixUnitaire,
                                                                     QString sourceRef)
{
    return transfererUneFois(Api::endpoint(_auth), std::move(chambre), std::move(type),
                             std::move(description), prixUnitaire, std::move(sourceRef));
}

bool FacturationService::estLigneDuReport(const FolioLigne &ligne, const QString &sourceRef,
                                          const QString &type, const QString &description, double montant)
{
    if (ligne.sourceRef && !ligne.sourceRef->isEmpty())
        return *ligne.sourceRef == sourceRef;
    return ligne.type == type && ligne.description == description && memeMontant(ligne.montant, montant);
}

namespace {
// A line of the folio that carries this posting's reference: the posting is on it, whenever it was made.
bool porteLaReference(const Folio &folio, const QString &sourceRef)
{
    return std::any_of(folio.lignes.cbegin(), folio.lignes.cend(),
                       [&](const FolioLigne &l) { return l.sourceRef && *l.sourceRef == sourceRef; });
}

// The posting's own line: the one that carries its reference, else one of its type, description and
// amount among those the folio did not hold right before it was sent (dejaLa: ids), and that no other
// posting proved its own (prise). Nothing when the folio holds none.
const FolioLigne *ligneNouvelleDuReport(const Folio &folio, const std::function<bool(int)> &dejaLa,
                                        const QString &sourceRef, const QString &type,
                                        const QString &description, double montant,
                                        const std::function<bool(int)> &prise = {})
{
    for (const FolioLigne &l : folio.lignes)
        if (l.sourceRef && *l.sourceRef == sourceRef)
            return &l;
    for (const FolioLigne &l : folio.lignes)
        if (!dejaLa(l.id) && !(prise && prise(l.id)) &&
            FacturationService::estLigneDuReport(l, sourceRef, type, description, montant))
            return &l;
    return nullptr;
}
} // namespace

QCoro::Task<Api::WriteOutcome> FacturationService::transfererUneFois(Api::Endpoint endpoint,
                                                                     ChambreOccupee chambre, QString type,
                                                                     QString description, double prixUnitaire,
                                                                     QString sourceRef)
{
    const QByteArray body = corpsTransfert(chambre.chambreNumero, type, description, prixUnitaire, sourceRef);
    // The line carries its source when the server keeps it: a bill already posted is then never posted
    // again. Otherwise it is a line of this type, price and description that was not there before.
    const auto dejaPostee = [sourceRef](const Folio &folio) { return porteLaReference(folio, sourceRef); };
    const auto trouvee = [=](const Folio &avant, const Folio &maintenant) {
        const auto dejaLa = [&avant](int id) {
            return std::any_of(avant.lignes.cbegin(), avant.lignes.cend(),
                               [id](const FolioLigne &a) { return a.id == id; });
        };
        return ligneNouvelleDuReport(maintenant, dejaLa, sourceRef, type, description, prixUnitaire) !=
               nullptr;
    };
    const Api::WriteOnce transfert(
        cleTransfert(endpoint, sourceRef),
        Api::Evidence::newSince<Folio>(lectureFolio(endpoint, chambre.reservationId), trouvee, dejaPostee),
        [endpoint, body] { return Api::write(endpoint, u"transferer_vers_folio.php"_s, body); },
        {body,
         u"le report de %1 sur la chambre %2"_s.arg(Formatters::montant(prixUnitaire), chambre.chambreNumero),
         Api::PlannedOn::itsFields()});
    co_return co_await transfert.run();
}

namespace {
// The folio's line ids: what a posting is judged against.
QJsonArray idsDesLignes(const Folio &folio)
{
    QJsonArray ids;
    for (const FolioLigne &l : folio.lignes)
        ids.append(l.id);
    return ids;
}

// Before the first attempt: the lines already there, or the posting itself when a line carries its
// reference (posted by an earlier run of the same charge): nothing is sent again.
QCoro::Task<std::optional<SessionRuns::DurableStep::Before>> lignesAvant(Api::Endpoint endpoint,
                                                                         int reservationId, QString sourceRef)
{
    const std::optional<Folio> folio = co_await folioPourPreuve(std::move(endpoint), reservationId);
    if (!folio)
        co_return std::nullopt;
    co_return SessionRuns::DurableStep::Before{.records = idsDesLignes(*folio),
                                               .alreadyOurs = porteLaReference(*folio, sourceRef)};
}

// The posting found on the folio, its line kept as its proof; prises: the lines other postings proved
// theirs.
QCoro::Task<SessionRuns::DurableStep::Found> ligneNouvelle(Api::Endpoint endpoint, int reservationId,
                                                           QJsonArray avant, QString sourceRef, QString type,
                                                           QString description, double montant,
                                                           QSet<int> prises)
{
    using Found = SessionRuns::DurableStep::Found;
    const std::optional<Folio> folio = co_await folioPourPreuve(std::move(endpoint), reservationId);
    if (!folio)
        co_return Found{Found::Unreadable, {}};
    const FolioLigne *ligne = ligneNouvelleDuReport(
        *folio, [&avant](int id) { return avant.contains(id); }, sourceRef, type, description, montant,
        [&prises](int id) { return prises.contains(id); });
    if (!ligne)
        co_return Found{Found::No, {}};
    co_return Found{Found::Yes, {}, ligne->id};
}

// The folio lines that the other postings the session keeps proved theirs: one line proves one posting.
QSet<int> lignesPrises(const SessionRuns &runs, const QString &sourceRef)
{
    QSet<int> prises;
    for (const SessionRuns::Run &r : runs.all()) {
        if (r.data.value(u"source_ref").toString() == sourceRef)
            continue;
        const QJsonValue preuve = r.data.value(u"report").toObject().value(u"preuve");
        if (preuve.isDouble())
            prises.insert(preuve.toInt());
    }
    return prises;
}

// Another posting of the same stay kept by the session, out or unconfirmed, whose line could not be told
// from this one's on the folio (the same description and amount, no reference to tell them apart): while
// it is, this one waits, so that each posting is judged on its own line.
std::optional<SessionRuns::Run> reportJumeauEnSuspens(const SessionRuns &runs, int reservationId,
                                                      const QString &sourceRef, const QString &description,
                                                      double montant)
{
    for (const SessionRuns::Run &r : runs.all()) {
        const QJsonObject &d = r.data;
        if (d.value(u"source_ref").toString() == sourceRef ||
            d.value(u"reservation_id").toInt() != reservationId ||
            d.value(u"description").toString() != description ||
            !memeMontant(d.value(u"montant").toDouble(), montant))
            continue;
        const QJsonObject trace = d.value(u"report").toObject();
        if (trace.value(u"envoye").toBool() && !trace.value(u"fait").toBool())
            return r;
    }
    return std::nullopt;
}

// What the posting relies on, read right before it is sent: the server posts to whoever is in the room
// now, so the stay charged must hold it, or have moved to another room (whose folio is the stay's), where
// the posting then goes. A stay gone sends nothing: the run notes "parti" and who holds the room now.
QCoro::Task<std::optional<Api::WriteOutcome>>
sejourToujoursLa(AuthService *session, QString chambre, int reservationId, SessionRuns::Progress run,
                 FacturationService::Report report, QString siParti, std::shared_ptr<QString> chambreCible)
{
    const Api::Endpoint endpoint = Api::endpoint(*session);
    const auto lu = co_await FacturationService::lireSejour(endpoint, chambre, reservationId);
    if (!lu)
        co_return Api::WriteOutcome::refused(Api::WriteText::notSent);
    const QString occupant = lu->occupant ? lu->occupant->nomComplet() : QString();
    if (!lu->sejour) {
        run.note({{u"parti"_s, true}, {u"occupant"_s, occupant}});
        co_return Api::WriteOutcome::refused(lu->constat(run.data().value(u"client").toString()) + u" : "_s +
                                             siParti);
    }
    run.note({{u"parti"_s, false}, {u"chambre_report"_s, lu->sejour->chambreNumero}});
    *chambreCible = lu->sejour->chambreNumero;
    if (const auto jumeau = reportJumeauEnSuspens(session->runs(), reservationId, report.sourceRef,
                                                  report.description, report.montant))
        co_return Api::WriteOutcome::refused(
            u"un report identique (%1, « %2 ») sur le folio de ce séjour n'est pas encore confirmé : "
            u"vérifiez-le d'abord. Rien n'a été envoyé."_s.arg(Formatters::montant(report.montant),
                                                               report.description));
    co_return std::nullopt;
}
} // namespace

SessionRuns::DurableStep FacturationService::etapeReport(int reservationId, QString chambreNumero,
                                                         QString type, QString description, double montant,
                                                         QString sourceRef) const
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsTransfert(chambreNumero, type, description, montant, sourceRef);
    return SessionRuns::DurableStep{
        .name = u"report"_s,
        .before = [endpoint, reservationId,
                   sourceRef] { return lignesAvant(endpoint, reservationId, sourceRef); },
        .find =
            [=](QJsonValue avant) {
                return ligneNouvelle(endpoint, reservationId, avant.toArray(), sourceRef, type, description,
                                     montant, {});
            },
        .send = [endpoint, body] { return Api::write(endpoint, u"transferer_vers_folio.php"_s, body); }};
}

QString FacturationService::SejourEnChambre::constat(const QString &client) const
{
    const QString qui = sejour ? sejour->nomComplet() : client.trimmed();
    const QString chambreLaissee =
        occupant ? u"la chambre %1 est occupée par %2"_s.arg(chambre, occupant->nomComplet())
                 : u"la chambre %1 est libre"_s.arg(chambre);
    if (sejour)
        return u"%1 occupe maintenant la chambre %2 ; %3"_s.arg(qui, sejour->chambreNumero, chambreLaissee);
    return u"%1 n'occupe plus aucune chambre ; %2"_s.arg(qui.isEmpty() ? u"Le séjour"_s : qui,
                                                         chambreLaissee);
}

QCoro::Task<std::optional<FacturationService::SejourEnChambre>>
FacturationService::lireSejour(Api::Endpoint endpoint, QString chambre, int reservationId)
{
    const auto chambres =
        co_await Api::checkedRead<QList<ChambreOccupee>>(std::move(endpoint), [](Api::Endpoint e) {
            return Api::readList<ChambreOccupee>(std::move(e), u"get_chambres_occupees.php"_s);
        });
    if (!chambres)
        co_return std::nullopt;
    SejourEnChambre lu{.chambre = chambre};
    for (const ChambreOccupee &c : *chambres) {
        if (c.chambreNumero == chambre)
            lu.occupant = c;
        // The room charged first, when the stay holds several.
        if (c.reservationId == reservationId && (!lu.sejour || c.chambreNumero == chambre))
            lu.sejour = c;
    }
    co_return lu;
}

QCoro::Task<std::optional<Api::WriteOutcome>>
FacturationService::sejourAvantReglement(Api::Endpoint endpoint, QString chambre, int reservationId,
                                         QString client, QString nonFait)
{
    const std::optional<SejourEnChambre> lu =
        co_await lireSejour(std::move(endpoint), chambre, reservationId);
    if (!lu)
        co_return Api::WriteOutcome::refused(
            u"%1 : les chambres occupées n'ont pas pu être lues pour vérifier que %2 occupe toujours la "
            u"chambre %3. Rien n'a été envoyé ; réessayez."_s.arg(
                nonFait, client.isEmpty() ? u"le client"_s : client, chambre));
    if (lu->dansLaChambre())
        co_return std::nullopt;
    co_return Api::WriteOutcome::refused(
        u"%1 : %2. Rien n'a été envoyé ; choisissez un autre règlement."_s.arg(nonFait, lu->constat(client)));
}

QCoro::Task<Api::WriteOutcome> FacturationService::reporter(AuthService &auth, SessionRuns::Progress run,
                                                            Report report, QString siParti)
{
    const QJsonObject d = run.data();
    const QString chambre = d.value(u"chambre").toString();
    const int reservationId = d.value(u"reservation_id").toInt();
    // Named in the run's data, so that another posting of the stay tells this one from itself.
    run.note({{u"source_ref"_s, report.sourceRef}});
    SessionRuns::DurableStep etape = FacturationService(auth).etapeReport(
        reservationId, chambre, report.type, report.description, report.montant, report.sourceRef);
    const Api::Endpoint endpoint = Api::endpoint(auth);
    // The room the posting goes to: the stay's, read again before each sending.
    const auto chambreCible = std::make_shared<QString>(chambre);
    AuthService *session = &auth;
    etape.ready = [session, chambre, reservationId, run, report, siParti, chambreCible] {
        return sejourToujoursLa(session, chambre, reservationId, run, report, siParti, chambreCible);
    };
    // A line another posting of the session proved its own is never this one's.
    etape.find = [session, endpoint, reservationId, report](QJsonValue avant) {
        return ligneNouvelle(endpoint, reservationId, avant.toArray(), report.sourceRef, report.type,
                             report.description, report.montant,
                             lignesPrises(session->runs(), report.sourceRef));
    };
    etape.send = [endpoint, chambreCible, report] {
        return Api::write(
            endpoint, u"transferer_vers_folio.php"_s,
            corpsTransfert(*chambreCible, report.type, report.description, report.montant, report.sourceRef));
    };
    run.at(u"Report sur la chambre "_s + chambre);
    Api::WriteOutcome issue = co_await run.step(std::move(etape));
    // Posted to the room the stay moved to: said, since the run named another.
    const QString cible = run.data().value(u"chambre_report").toString();
    if (issue.done() && !cible.isEmpty() && cible != chambre)
        issue.message = u"report fait sur la chambre %1, que le séjour occupe maintenant"_s.arg(cible);
    co_return issue;
}

QCoro::Task<Api::WriteOutcome> FacturationService::payerUneFois(int reservationId, int folioId, QString objet,
                                                                QString mode, double montant,
                                                                std::optional<QString> reference)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsPaiement(folioId, mode, montant, reference);
    const auto trouve = [=](const Folio &avant, const Folio &maintenant) {
        return std::any_of(
            maintenant.paiements.cbegin(), maintenant.paiements.cend(), [&](const Paiement &p) {
                const bool nouveau = std::none_of(avant.paiements.cbegin(), avant.paiements.cend(),
                                                  [&](const Paiement &a) { return a.id == p.id; });
                return nouveau && p.mode == mode && memeMontant(p.montant, montant);
            });
    };
    const Api::WriteOnce paiement(
        Api::writeKey(endpoint, u"paiement:%1:%2"_s.arg(folioId).arg(objet)),
        Api::Evidence::newSince<Folio>(lectureFolio(endpoint, reservationId), trouve),
        [endpoint, body] { return Api::write(endpoint, u"payer_folio.php"_s, body); },
        // A check-out works out what is left from the folio read again before each attempt: the payment's
        // amount is the state it is planned on.
        {body, u"le paiement de %1 (%2)"_s.arg(Formatters::montant(montant), mode),
         Api::PlannedOn::itsFields()});
    co_return co_await paiement.run();
}

QCoro::Task<bool> FacturationService::enregistrerPaiement(int folioId, QString mode, double montant,
                                                          std::optional<QString> reference)
{
    return Api::command(Api::endpoint(_auth), u"payer_folio.php"_s,
                        corpsPaiement(folioId, mode, montant, reference));
}

QCoro::Task<bool> FacturationService::cloturerFolio(int folioId)
{
    return Api::command(Api::endpoint(_auth), u"cloturer_folio.php"_s,
                        JsonBody().add(u"folio_id", folioId).toJson());
}

QCoro::Task<Api::WriteOutcome> FacturationService::cloturerFolioIssue(int folioId)
{
    return Api::write(Api::endpoint(_auth), u"cloturer_folio.php"_s,
                      JsonBody().add(u"folio_id", folioId).toJson());
}

QCoro::Task<bool> FacturationService::transfererVersChambres(QString chambreNumero, QString type,
                                                             QString description, double prixUnitaire,
                                                             QString sourceRef)
{
    return Api::command(Api::endpoint(_auth), u"transferer_vers_folio.php"_s,
                        corpsTransfert(chambreNumero, type, description, prixUnitaire, sourceRef));
}

bool FacturationService::horsFolio(const SessionRuns::Run &run)
{
    return run.state == SessionRuns::State::Owed && run.data.value(u"parti").toBool();
}

bool FacturationService::reglerHorsFolio(AuthService &auth, const QString &cle)
{
    const std::optional<SessionRuns::Run> run = auth.runs().run(cle);
    if (!run || !horsFolio(*run) || !auth.peut(Droit::ReglerHorsFolio))
        return false;
    auth.runs().clear(cle);
    return !auth.runs().run(cle);
}
