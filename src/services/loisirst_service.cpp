// The pool's and game room's server operations: bookings, equipment, entries, settlements, histories.
#include "services/loisirst_service.h"

#include "base/json_body.h"
#include "services/facturation_service.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutCreation = 10s;
constexpr auto timeoutHistorique = 15s;

QUrlQuery periode(QDate debut, QDate fin)
{
    return Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}});
}

QByteArray corpsReservation(const ReservationLoisir &reservation)
{
    JsonBody body;
    body.add(u"equipement_id", reservation.equipementId)
        .add(u"equipement_nom", reservation.equipementNom)
        .add(u"client_nom", reservation.clientNom)
        .add(u"chambre_numero", reservation.chambreNumero)
        .add(u"debut", JsonBody::dateTime(reservation.debut))
        .add(u"fin", JsonBody::dateTime(reservation.fin))
        .add(u"tarif", reservation.tarif);
    if (reservation.reservationId)
        body.add(u"reservation_id", *reservation.reservationId);
    return body.toJson();
}

QByteArray corpsEntree(const AccesPiscine &acces)
{
    JsonBody body;
    body.add(u"client_nom", acces.clientNom)
        .add(u"type", acces.typeClient)
        .add(u"chambre_numero", acces.chambreNumero)
        .add(u"tarif", acces.tarif);
    if (acces.reservationId)
        body.add(u"reservation_id", *acces.reservationId);
    return body.toJson();
}

// One list of the leisure aggregate read on an endpoint, for the evidence of a write (which must not
// hold the session); the endpoint's watch says when it could not be read.
template <typename Record>
QCoro::Task<QList<Record>> listeLoisirs(Api::Endpoint endpoint, QLatin1StringView cle)
{
    const auto watch = endpoint.watch;
    const Api::HttpReply reply = co_await Api::get(std::move(endpoint), u"get_loisirs.php"_s);
    const auto data = Api::objectData(reply);
    if (data) {
        try {
            co_return Api::readStrict<Record>(data->value(cle), cle);
        } catch (const std::exception &) {
        }
    }
    Api::noteUnusableReply(watch, reply);
    co_return QList<Record>{};
}

template <typename Record>
Api::Evidence::Read<QList<Record>> lectureLoisirs(const Api::Endpoint &endpoint, QLatin1StringView cle)
{
    return [endpoint, cle] {
        return Api::checkedRead<QList<Record>>(
            endpoint, [cle](Api::Endpoint e) { return listeLoisirs<Record>(std::move(e), cle); });
    };
}

bool memeEntree(const AccesPiscine &a, const AccesPiscine &b)
{
    return a.clientNom == b.clientNom && a.typeClient == b.typeClient && a.chambreNumero == b.chambreNumero &&
           std::abs(a.tarif - b.tarif) < 0.005;
}

bool memeReservation(const ReservationLoisir &a, const ReservationLoisir &b)
{
    return a.equipementId == b.equipementId && a.clientNom == b.clientNom && a.debut == b.debut &&
           a.fin == b.fin;
}

// The payment mode goes only when there is one.
QByteArray reglement(QStringView idKey, qint64 id, const std::optional<QString> &mode)
{
    JsonBody body;
    body.add(idKey, id);
    if (mode)
        body.add(u"mode_reglement", *mode);
    return body.toJson();
}

const QString modeChambreLoisirs = u"chambre"_s;

// One settlement of the leisure module: an entry that leaves the pool ("sorti"), a booking whose session
// ends ("termine"), each a record of one list of the leisure aggregate.
struct PlanReglement
{
    QString cle{};             // the write's key
    QLatin1StringView liste{}; // "acces_piscine", "reservations"
    qint64 id = 0;
    QString statutRegle{}; // "sorti", "termine"
    QString script{};
    QByteArray corps{};
    QString dejaRegle{}; // "Sortie déjà enregistrée", said when another desk settled it first
    // The posting to the room, for "chambre".
    std::optional<ChambreOccupee> chambre{};
    QString description{};
    double montant = 0.0;
    QString sourceRef{};
    std::optional<QString> mode{};
};

// The mode of each settlement sent whose outcome is not confirmed yet: it is taken up in that mode only, so
// that a stay charged to its room is posted once the server shows the settlement.
QHash<QString, std::optional<QString>> &modesEnSuspens()
{
    static QHash<QString, std::optional<QString>> modes;
    return modes;
}

template <typename Record> const Record *loisirDe(const QList<Record> &liste, qint64 id)
{
    const auto it = std::find_if(liste.cbegin(), liste.cend(), [id](const Record &r) { return r.id == id; });
    return it == liste.cend() ? nullptr : &*it;
}

template <typename Record>
QCoro::Task<Api::WriteOutcome> reglerUneFois(Api::Endpoint endpoint, PlanReglement plan)
{
    // Settled since the attempt, where it was not before: another desk's settlement is not taken for ours.
    const auto regle = [id = plan.id, statut = plan.statutRegle](const QList<Record> &liste) {
        const Record *r = loisirDe(liste, id);
        return r && r->statut == statut;
    };
    const QByteArray corps = plan.corps;
    const QString script = plan.script;
    const Api::WriteOnce reglement(plan.cle,
                                   Api::Evidence::newSince<QList<Record>>(
                                       lectureLoisirs<Record>(endpoint, plan.liste),
                                       [regle](const QList<Record> &avant, const QList<Record> &maintenant) {
                                           return !regle(avant) && regle(maintenant);
                                       }),
                                   [endpoint, script, corps] { return Api::write(endpoint, script, corps); });
    co_return co_await reglement.run();
}

// The stay charged is still in its room: the server posts to whoever occupies it now.
QCoro::Task<std::optional<QString>> sejourEncoreLa(Api::Endpoint endpoint, ChambreOccupee chambre)
{
    const std::optional<QList<ChambreOccupee>> chambres =
        co_await Api::checkedRead<QList<ChambreOccupee>>(std::move(endpoint), [](Api::Endpoint e) {
            return Api::readList<ChambreOccupee>(std::move(e), u"get_chambres_occupees.php"_s);
        });
    if (!chambres)
        co_return Api::WriteText::notSent;
    const bool la = std::any_of(chambres->cbegin(), chambres->cend(), [&](const ChambreOccupee &c) {
        return c.chambreNumero == chambre.chambreNumero && c.reservationId == chambre.reservationId;
    });
    if (!la)
        co_return u"Le séjour n'occupe plus la chambre %1 : choisissez un autre mode de règlement."_s.arg(
            chambre.chambreNumero);
    co_return std::nullopt;
}

// The run itself: holds only copies, so that it ends whatever becomes of the screen and the service.
template <typename Record>
QCoro::Task<LoisirstService::Reglement> executerReglement(Api::Endpoint endpoint, PlanReglement plan)
{
    LoisirstService::Reglement issue;
    // An attempt whose outcome is unknown is checked by the write itself, before anything is sent, and in
    // the mode it was sent in.
    if (Api::WriteOnce::pending(plan.cle)) {
        const auto envoye = modesEnSuspens().constFind(plan.cle);
        if (envoye != modesEnSuspens().cend() && *envoye != plan.mode) {
            issue.reglement = Api::WriteOutcome::refused(u"Un règlement déjà envoyé dans un autre mode n'est "
                                                         u"pas encore confirmé : reprenez-le dans ce "
                                                         u"mode pour le vérifier"_s);
            issue.modeExistant = *envoye;
            co_return issue;
        }
    } else {
        if (plan.chambre) {
            if (const auto refus = co_await sejourEncoreLa(endpoint, *plan.chambre)) {
                issue.reglement = Api::WriteOutcome::refused(*refus);
                co_return issue;
            }
        }
        const std::optional<QList<Record>> avant = co_await lectureLoisirs<Record>(endpoint, plan.liste)();
        if (!avant) {
            issue.reglement = Api::WriteOutcome::refused(Api::WriteText::notSent);
            co_return issue;
        }
        const Record *r = loisirDe(*avant, plan.id);
        if (r && r->statut == plan.statutRegle) {
            issue.reglement = Api::WriteOutcome::refused(plan.dejaRegle);
            issue.dejaRegle = true;
            issue.modeExistant = r->modeReglement;
            co_return issue;
        }
    }
    issue.reglement = co_await reglerUneFois<Record>(endpoint, plan);
    if (Api::WriteOnce::pending(plan.cle))
        modesEnSuspens().insert(plan.cle, plan.mode);
    else
        modesEnSuspens().remove(plan.cle);
    if (!issue.reglement.done() || !plan.chambre)
        co_return issue;
    issue.report = co_await FacturationService::transfererUneFois(
        std::move(endpoint), *plan.chambre, u"loisirs"_s, plan.description, plan.montant, plan.sourceRef);
    co_return issue;
}

PlanReglement planSortie(const Api::Endpoint &endpoint, qint64 accesId, const std::optional<QString> &mode)
{
    return PlanReglement{.cle = Api::writeKey(endpoint, u"sortie:piscine:"_s + QString::number(accesId)),
                         .liste = "acces_piscine"_L1,
                         .id = accesId,
                         .statutRegle = u"sorti"_s,
                         .script = u"enregistrer_sortie_piscine.php"_s,
                         .corps = reglement(u"acces_id", accesId, mode),
                         .dejaRegle = u"Sortie déjà enregistrée"_s,
                         .mode = mode};
}

PlanReglement planFinSession(const Api::Endpoint &endpoint, qint64 reservationId,
                             const std::optional<QString> &mode)
{
    return PlanReglement{.cle = Api::writeKey(endpoint, u"fin:loisirs:"_s + QString::number(reservationId)),
                         .liste = "reservations"_L1,
                         .id = reservationId,
                         .statutRegle = u"termine"_s,
                         .script = u"terminer_reservation_loisir.php"_s,
                         .corps = reglement(u"reservation_id", reservationId, mode),
                         .dejaRegle = u"Session déjà terminée"_s,
                         .mode = mode};
}

// The room an amount settled as "chambre" is posted to; nothing for another mode or nothing to pay.
std::optional<ChambreOccupee> chambreDuReglement(const std::optional<QString> &mode,
                                                 const std::optional<QString> &chambreNumero,
                                                 const std::optional<int> &reservationId, double montant)
{
    if (mode != modeChambreLoisirs || montant <= 0)
        return std::nullopt;
    ChambreOccupee chambre;
    chambre.reservationId = reservationId.value_or(0);
    chambre.chambreNumero = chambreNumero.value_or(QString());
    return chambre;
}
} // namespace

LoisirstService::LoisirstService(AuthService &auth)
    : _auth(auth)
    , _aggregate(u"get_loisirs.php"_s)
{}

QCoro::Task<QList<ReservationLoisir>> LoisirstService::getReservations()
{
    return _aggregate.list<ReservationLoisir>(Api::endpoint(_auth), "reservations"_L1);
}

QCoro::Task<QList<EquipementLoisir>> LoisirstService::getEquipements()
{
    return _aggregate.list<EquipementLoisir>(Api::endpoint(_auth), "equipements"_L1);
}

QCoro::Task<QList<AccesPiscine>> LoisirstService::getAccesPiscine()
{
    return _aggregate.list<AccesPiscine>(Api::endpoint(_auth), "acces_piscine"_L1);
}

QCoro::Task<TarifPiscine> LoisirstService::getTarifsPiscine()
{
    const auto tarifs =
        co_await Api::readOne<TarifPiscine>(Api::endpoint(_auth), u"get_tarifs_piscine.php"_s);
    co_return tarifs.value_or(TarifPiscine{});
}

QCoro::Task<QList<ChambreOccupee>> LoisirstService::getChambresOccupees()
{
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), u"get_chambres_occupees.php"_s);
}

QCoro::Task<std::optional<QString>> LoisirstService::creerReservation(ReservationLoisir reservation)
{
    return Api::textCommand(Api::endpoint(_auth), u"creer_reservation_loisir.php"_s,
                            corpsReservation(reservation), timeoutCreation);
}

QCoro::Task<Api::TexteEtId> LoisirstService::enregistrerEntree(AccesPiscine acces)
{
    return Api::textCommandWithId(Api::endpoint(_auth), u"enregistrer_entree_piscine.php"_s,
                                  corpsEntree(acces), timeoutCreation);
}

QString LoisirstService::cleEntree(const AccesPiscine &acces)
{
    return u"piscine:%1|%2|%3|%4"_s.arg(acces.typeClient, acces.chambreNumero.value_or(QString()),
                                        acces.clientNom, QString::number(acces.tarif, 'f', 2));
}

QString LoisirstService::cleReservation(const ReservationLoisir &reservation)
{
    return u"jeux:%1|%2|%3|%4"_s.arg(QString::number(reservation.equipementId),
                                     reservation.debut.toString(Qt::ISODate),
                                     reservation.fin.toString(Qt::ISODate), reservation.clientNom);
}

namespace {
// A refusal that gives no reason names the reply's status, as the leisure screens tell it.
const QString refusLoisirs = u"Erreur HTTP %1"_s;
} // namespace

QString LoisirstService::texteEchec(const Api::WriteOutcome &issue)
{
    const bool refus = issue.notDone() && issue.message != Api::WriteText::absent &&
                       issue.message != Api::WriteText::notSent;
    return refus ? u"Erreur : "_s + issue.message : issue.message;
}

QCoro::Task<Api::WriteOutcome> LoisirstService::enregistrerEntreeUneFois(AccesPiscine acces)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsEntree(acces);
    // Entries carry nothing of their own: an entry of this visitor, kind and price that the list did not
    // hold before the attempt is the one.
    const auto trouvee = [acces](const QList<AccesPiscine> &avant, const QList<AccesPiscine> &maintenant) {
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const AccesPiscine &a) {
            return memeEntree(a, acces) && std::none_of(avant.cbegin(), avant.cend(),
                                                        [&](const AccesPiscine &b) { return b.id == a.id; });
        });
    };
    const Api::WriteOnce entree(Api::writeKey(endpoint, cleEntree(acces)),
                                Api::Evidence::newSince<QList<AccesPiscine>>(
                                    lectureLoisirs<AccesPiscine>(endpoint, "acces_piscine"_L1), trouvee),
                                [endpoint, body] {
                                    return Api::write(endpoint, u"enregistrer_entree_piscine.php"_s, body,
                                                      timeoutCreation, Api::SuccessTest::Standard,
                                                      refusLoisirs);
                                });
    co_return co_await entree.run();
}

QCoro::Task<Api::WriteOutcome> LoisirstService::creerReservationUneFois(ReservationLoisir reservation)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsReservation(reservation);
    // A booking names itself by its game, client and slot: one already there is not made again.
    const auto presente = [reservation](const QList<ReservationLoisir> &liste) {
        return std::any_of(liste.cbegin(), liste.cend(),
                           [&](const ReservationLoisir &r) { return memeReservation(r, reservation); });
    };
    const Api::WriteOnce creation(
        Api::writeKey(endpoint, cleReservation(reservation)),
        Api::Evidence::present<QList<ReservationLoisir>>(
            lectureLoisirs<ReservationLoisir>(endpoint, "reservations"_L1), presente),
        [endpoint, body] {
            return Api::write(endpoint, u"creer_reservation_loisir.php"_s, body, timeoutCreation,
                              Api::SuccessTest::Standard, refusLoisirs);
        });
    co_return co_await creation.run();
}

QCoro::Task<ResultatPaiement> LoisirstService::enregistrerSortie(qint64 accesId, std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"enregistrer_sortie_piscine.php"_s,
                        reglement(u"acces_id", accesId, mode));
}

QCoro::Task<ResultatPaiement> LoisirstService::terminerReservation(qint64 reservationId,
                                                                   std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"terminer_reservation_loisir.php"_s,
                        reglement(u"reservation_id", reservationId, mode));
}

QString LoisirstService::cleSortie(qint64 accesId) const
{
    return planSortie(Api::endpoint(_auth), accesId, {}).cle;
}

QString LoisirstService::cleFinSession(qint64 reservationId) const
{
    return planFinSession(Api::endpoint(_auth), reservationId, {}).cle;
}

QCoro::Task<Api::WriteOutcome> LoisirstService::enregistrerSortieUneFois(qint64 accesId,
                                                                         std::optional<QString> mode)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    return reglerUneFois<AccesPiscine>(endpoint, planSortie(endpoint, accesId, mode));
}

QCoro::Task<Api::WriteOutcome> LoisirstService::terminerReservationUneFois(qint64 reservationId,
                                                                           std::optional<QString> mode)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    return reglerUneFois<ReservationLoisir>(endpoint, planFinSession(endpoint, reservationId, mode));
}

QCoro::Task<LoisirstService::Reglement> LoisirstService::reglerSortie(AccesPiscine acces,
                                                                      std::optional<QString> mode)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    PlanReglement plan = planSortie(endpoint, acces.id, mode);
    plan.chambre = chambreDuReglement(mode, acces.chambreNumero, acces.reservationId, acces.tarif);
    plan.description = u"Piscine — "_s + acces.clientNom;
    plan.montant = acces.tarif;
    plan.sourceRef = u"piscine:"_s + QString::number(acces.id);
    return executerReglement<AccesPiscine>(endpoint, std::move(plan));
}

QCoro::Task<LoisirstService::Reglement> LoisirstService::terminerSession(ReservationLoisir reservation,
                                                                         std::optional<QString> mode)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    PlanReglement plan = planFinSession(endpoint, reservation.id, mode);
    plan.chambre =
        chambreDuReglement(mode, reservation.chambreNumero, reservation.reservationId, reservation.tarif);
    plan.description = u"Salle de jeux — %1 (%2)"_s.arg(reservation.equipementNom, reservation.clientNom);
    plan.montant = reservation.tarif;
    plan.sourceRef = u"loisirs:"_s + QString::number(reservation.id);
    return executerReglement<ReservationLoisir>(endpoint, std::move(plan));
}

QCoro::Task<std::optional<HistoriqueJeux>> LoisirstService::getHistoriqueJeux(QDate debut, QDate fin)
{
    return Api::readOne<HistoriqueJeux>(Api::endpoint(_auth), u"get_historique_jeux.php"_s,
                                        periode(debut, fin), timeoutHistorique);
}

QCoro::Task<std::optional<HistoriquePiscine>> LoisirstService::getHistoriquePiscine(QDate debut, QDate fin)
{
    return Api::readOne<HistoriquePiscine>(Api::endpoint(_auth), u"get_historique_piscine.php"_s,
                                           periode(debut, fin), timeoutHistorique);
}
