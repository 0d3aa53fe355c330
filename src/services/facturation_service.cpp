// Folios: read a reservation's folio, record a payment, close it, and post other departments'
// charges to a room.
#include "services/facturation_service.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "services/api_client.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<Folio>> FacturationService::getFolioParReservation(int reservationId)
{
    return Api::readOne<Folio>(Api::endpoint(_auth), u"get_folio_reservation.php"_s,
                               Api::query({{u"reservation_id"_s, QString::number(reservationId)}}));
}

namespace {
using FolioLu = std::optional<std::optional<Folio>>;

FolioLu folioDe(const Api::HttpReply &reply)
{
    const auto o = reply.readable(Api::SuccessTest::Standard);
    if (!o)
        return std::nullopt;
    const QJsonValue data = o->value(u"data");
    if (data.isNull() || data.isUndefined())
        return std::optional<Folio>();
    if (!data.isObject())
        return std::nullopt;
    try {
        return std::optional<Folio>(Folio::fromJson(data.toObject()));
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

QCoro::Task<Api::WriteOutcome> FacturationService::transfererUneFois(Api::Endpoint endpoint,
                                                                     ChambreOccupee chambre, QString type,
                                                                     QString description, double prixUnitaire,
                                                                     QString sourceRef)
{
    const QByteArray body = corpsTransfert(chambre.chambreNumero, type, description, prixUnitaire, sourceRef);
    // The line carries its source when the server keeps it: a bill already posted is then never posted
    // again. Otherwise it is a line of this type, price and description that was not there before.
    const auto dejaPostee = [sourceRef](const Folio &folio) {
        return std::any_of(folio.lignes.cbegin(), folio.lignes.cend(),
                           [&](const FolioLigne &l) { return l.sourceRef == sourceRef; });
    };
    const auto trouvee = [=](const Folio &avant, const Folio &maintenant) {
        return dejaPostee(maintenant) ||
               std::any_of(maintenant.lignes.cbegin(), maintenant.lignes.cend(), [&](const FolioLigne &l) {
                   const bool nouvelle = std::none_of(avant.lignes.cbegin(), avant.lignes.cend(),
                                                      [&](const FolioLigne &a) { return a.id == l.id; });
                   return nouvelle && !l.sourceRef && l.type == type && l.description == description &&
                          memeMontant(l.montant, prixUnitaire);
               });
    };
    const Api::WriteOnce transfert(
        cleTransfert(endpoint, sourceRef),
        Api::Evidence::newSince<Folio>(lectureFolio(endpoint, chambre.reservationId), trouvee, dejaPostee),
        [endpoint, body] { return Api::write(endpoint, u"transferer_vers_folio.php"_s, body); },
        {body, u"le report de %1 sur la chambre %2"_s.arg(Formatters::montant(prixUnitaire),
                                                           chambre.chambreNumero)});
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

QCoro::Task<std::optional<SessionRuns::DurableStep::Before>> lignesAvant(Api::Endpoint endpoint,
                                                                         int reservationId)
{
    const std::optional<Folio> folio = co_await folioPourPreuve(std::move(endpoint), reservationId);
    if (!folio)
        co_return std::nullopt;
    co_return SessionRuns::DurableStep::Before{.records = idsDesLignes(*folio)};
}

QCoro::Task<SessionRuns::DurableStep::Found> ligneNouvelle(Api::Endpoint endpoint, int reservationId,
                                                           QJsonArray avant, QString type,
                                                           QString description, double montant)
{
    using Found = SessionRuns::DurableStep::Found;
    const std::optional<Folio> folio = co_await folioPourPreuve(std::move(endpoint), reservationId);
    if (!folio)
        co_return Found{Found::Unreadable, {}};
    const bool trouvee = std::any_of(folio->lignes.cbegin(), folio->lignes.cend(), [&](const FolioLigne &l) {
        return !avant.contains(l.id) && l.type == type && l.description == description &&
               memeMontant(l.montant, montant);
    });
    co_return Found{trouvee ? Found::Yes : Found::No, {}};
}

// The room still held by the stay the charge is for, read right before a posting is sent: the server posts
// to whoever is in the room now, so a stay gone (the room empty, or another guest's) sends nothing. The
// run's data notes whether the stay has left ("parti"), which the screens offer to the front desk.
QCoro::Task<std::optional<Api::WriteOutcome>> sejourToujoursLa(Api::Endpoint endpoint, QString chambre,
                                                               int reservationId, SessionRuns::Progress run,
                                                               QString siParti)
{
    const auto sejour =
        co_await FacturationService::sejourDansLaChambre(std::move(endpoint), chambre, reservationId);
    if (!sejour)
        co_return Api::WriteOutcome::refused(Api::WriteText::notSent);
    run.note({{u"parti"_s, !sejour->has_value()}});
    if (!*sejour)
        co_return Api::WriteOutcome::refused(siParti);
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
        .before = [endpoint, reservationId] { return lignesAvant(endpoint, reservationId); },
        .find =
            [=](QJsonValue avant) {
                return ligneNouvelle(endpoint, reservationId, avant.toArray(), type, description, montant);
            },
        .send = [endpoint, body] { return Api::write(endpoint, u"transferer_vers_folio.php"_s, body); }};
}

QCoro::Task<std::optional<std::optional<ChambreOccupee>>>
FacturationService::sejourDansLaChambre(Api::Endpoint endpoint, QString chambre, int reservationId)
{
    const auto chambres =
        co_await Api::checkedRead<QList<ChambreOccupee>>(std::move(endpoint), [](Api::Endpoint e) {
            return Api::readList<ChambreOccupee>(std::move(e), u"get_chambres_occupees.php"_s);
        });
    if (!chambres)
        co_return std::nullopt;
    const auto occupee = std::find_if(chambres->cbegin(), chambres->cend(), [&](const ChambreOccupee &c) {
        return c.chambreNumero == chambre && c.reservationId == reservationId;
    });
    co_return occupee == chambres->cend() ? std::optional<ChambreOccupee>() : std::optional(*occupee);
}

QCoro::Task<Api::WriteOutcome> FacturationService::reporter(AuthService &auth, SessionRuns::Progress run,
                                                            Report report, QString siParti)
{
    const QJsonObject d = run.data();
    const QString chambre = d.value(u"chambre").toString();
    const int reservationId = d.value(u"reservation_id").toInt();
    SessionRuns::DurableStep etape = FacturationService(auth).etapeReport(
        reservationId, chambre, report.type, report.description, report.montant, report.sourceRef);
    const Api::Endpoint endpoint = Api::endpoint(auth);
    // Before every sending, the first and each retry, the stay the charge is for must still hold the room;
    // what an earlier attempt left on its folio is found there whoever holds the room now.
    etape.ready = [endpoint, chambre, reservationId, run, siParti] {
        return sejourToujoursLa(endpoint, chambre, reservationId, run, siParti);
    };
    run.at(u"Report sur la chambre "_s + chambre);
    co_return co_await run.step(std::move(etape));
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
        {body, u"le paiement de %1 (%2)"_s.arg(Formatters::montant(montant), mode)});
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
